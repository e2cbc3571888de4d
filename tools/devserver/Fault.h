#pragma once
// A fault the server plays for the next calls of one path (see DevServer::InjectFault).
#include <optional>
#include <string>
#include <utility>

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

  static Fault Status(int status) {
    Fault f;
    f.httpStatus = status;
    return f;
  }
  static Fault Code(int code) {
    Fault f;
    f.code = code;
    return f;
  }
  static Fault Delay(int ms) {
    Fault f;
    f.delayMs = ms;
    return f;
  }
  static Fault Drop() {
    Fault f;
    f.drop = true;
    return f;
  }
  static Fault RawBody(std::string body) {
    Fault f;
    f.rawBody = std::move(body);
    return f;
  }
};

}  // namespace devserver
