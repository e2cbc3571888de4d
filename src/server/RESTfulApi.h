#pragma once
// The HTTP layer of the game-server client: one call, one request on the process-wide web client,
// one callback on the main thread (from WebClient::Pump()) with a success flag and a text.
//
// * Success is a completed request with a 2xx status; the text is then the whole response body.
// * No network (the reachability query says so): the callback runs at once with (false, absent);
//   nothing is sent and nothing is logged.
// * Anything else (a status outside 2xx, a time-out, a refused connection or certificate, no
//   answer): one error log line, then (false, the status as decimal digits; "0" without an answer).
//   The body of a failed request is not passed on.
// * Every request carries "Content-Type: application/json", and "Authorization: Bearer <token>"
//   when a token is given. Log lines name the method, the address and the outcome: never a header
//   value or a body.
//
// The request starts when the operation is called (the web client runs it in the background and
// keeps its own time-out); the returned id is the web client's, 0 when nothing was sent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/WebRequest.h"

class RESTfulApi {
 public:
  using ResultCallback = std::function<void(bool success, std::optional<std::string> text)>;
  using RequestId = uint64_t;

  static RequestId Get(const std::string& url, const std::optional<std::string>& token, ResultCallback callback);
  static RequestId Post(const std::string& url, const std::optional<std::string>& token, std::string paramsJson,
                        ResultCallback callback);
  static RequestId Put(const std::string& url, const std::optional<std::string>& token, std::string paramsJson,
                       ResultCallback callback);
  static RequestId Delete(const std::string& url, const std::optional<std::string>& token, std::string paramsJson,
                          ResultCallback callback);

 private:
  static RequestId Send(platform::WebMethod method, const std::string& url, const std::optional<std::string>& token,
                        std::string body, ResultCallback callback);
};
