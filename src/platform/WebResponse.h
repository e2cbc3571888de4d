#pragma once
// The outcome of one request. `status` is the HTTP status, or 0 when no complete answer came
// (connection failure, refused certificate, time-out); `error` then says why, and is also set for
// statuses of 400 and above. `body` holds the response bytes exactly as received (empty when
// `status` is 0).
#include <string>

namespace platform {

struct WebResponse {
  long status = 0;
  std::string body;
  std::string error;

  bool IsNetworkError() const { return status == 0; }
  bool IsHttpError() const { return status >= 400; }
  // A completed request with a status below 400.
  bool Succeeded() const { return status > 0 && status < 400; }
};

}  // namespace platform
