#pragma once
// One HTTP request as the web client sends it.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class WebMethod { Get, Post, Put, Delete };

struct WebRequest {
  WebMethod method = WebMethod::Get;
  std::string url;
  // Sent in this order. Values are never logged.
  std::vector<std::pair<std::string, std::string>> headers;
  // Raw bytes; sent for every method but GET. Never logged.
  std::string body;
  // A reply body cap of this request below the client's own (0: the client's); a larger reply
  // is stopped during the transfer and fails.
  size_t maxReplyBytes = 0;

  static const char* MethodName(WebMethod method) {
    switch (method) {
      case WebMethod::Get: return "GET";
      case WebMethod::Post: return "POST";
      case WebMethod::Put: return "PUT";
      case WebMethod::Delete: return "DELETE";
    }
    return "?";
  }
};

}  // namespace platform
