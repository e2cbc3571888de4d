#pragma once
// A fault the server plays for the next calls of one path (see DevServer::InjectFault).
#include <optional>
#include <string>

namespace devserver {

struct Fault {
  // Non-zero: answer this HTTP status (with an error envelope) without handling the request.
  int httpStatus = 0;
  // Set: handle the request as usual, then answer with this `code` in the envelope.
  std::optional<int> code;
  // Wait this long before answering (after handling the request, when it is handled).
  int delayMs = 0;
  // Close the connection without an answer; the request is not handled.
  bool drop = false;
  // Set: answer exactly these bytes (status 200 unless httpStatus is set); the request is not
  // handled.
  std::optional<std::string> rawBody;
};

}  // namespace devserver
