/*
 * Turns the four HTTP verbs into requests on the shared web client and reports each outcome
 * through a callback. The public calls differ only in method and body and all meet in Send, which
 * gives up at once when the network is unreachable. Otherwise it builds the headers and hands the
 * request over with a lambda that sorts the reply by its status.
 */
#include "server/RESTfulApi.h"

#include <utility>

#include "base/Log.h"
#include "platform/WebClient.h"

namespace {

// Why a request failed, for the log: the web client's error text, which names the transport fault
// or the HTTP status and never carries a header or a body.
std::string ErrorText(const platform::WebResponse& response) {
  if (!response.error.empty()) return response.error;
  // Without an error text the status stands in, so a bare 404 is logged as "HTTP status 404".
  return "HTTP status " + std::to_string(response.status);
}

}  // namespace

RESTfulApi::RequestId RESTfulApi::Get(const std::string& url, const std::optional<std::string>& token,
                                      ResultCallback callback) {
  return Send(platform::WebMethod::Get, url, token, {}, std::move(callback));
}

RESTfulApi::RequestId RESTfulApi::Post(const std::string& url, const std::optional<std::string>& token,
                                       std::string paramsJson, ResultCallback callback) {
  return Send(platform::WebMethod::Post, url, token, std::move(paramsJson), std::move(callback));
}

RESTfulApi::RequestId RESTfulApi::Put(const std::string& url, const std::optional<std::string>& token,
                                      std::string paramsJson, ResultCallback callback) {
  return Send(platform::WebMethod::Put, url, token, std::move(paramsJson), std::move(callback));
}

RESTfulApi::RequestId RESTfulApi::Delete(const std::string& url, const std::optional<std::string>& token,
                                         std::string paramsJson, ResultCallback callback) {
  return Send(platform::WebMethod::Delete, url, token, std::move(paramsJson), std::move(callback));
}

RESTfulApi::RequestId RESTfulApi::Send(platform::WebMethod method, const std::string& url,
                                       const std::optional<std::string>& token, std::string body,
                                       ResultCallback callback) {
  if (!platform::WebClient::IsReachable()) {
    // This runs inside the call, before the caller has received an id, so a callback must not rely
    // on the returned id being stored yet.
    if (callback) callback(false, std::nullopt);
    return 0;
  }
  platform::WebRequest request;
  request.method = method;
  request.url = url;
  request.headers.emplace_back("Content-Type", "application/json");
  // Only an absent token drops the header; a token that is present but empty still adds one.
  if (token) request.headers.emplace_back("Authorization", "Bearer " + *token);
  if (method != platform::WebMethod::Get) request.body = std::move(body);

  // The lambda keeps its own copy of the address and owns the callback, because the caller's
  // reference may be gone when the reply arrives.
  return platform::WebClient::Current().Send(
      std::move(request), [method, url, callback = std::move(callback)](const platform::WebResponse& response) {
        bool ok = response.status >= 200 && response.status < 300;
        if (!ok) {
          std::string code = std::to_string(response.status);
          if (method == platform::WebMethod::Get) {
            base::Log::Error("Error url : " + url + " error : " + ErrorText(response) + " code : " + code);
          } else if (method == platform::WebMethod::Post) {
            base::Log::Error("Error: " + ErrorText(response) + " " + code);
          } else {
            // PUT and DELETE share this branch, so the method name tells them apart in the log.
            base::Log::Error(std::string("Error (") + platform::WebRequest::MethodName(method) + "): " +
                             ErrorText(response) + " " + code);
          }
          // The digits are moved out last, after the log lines have used them.
          if (callback) callback(false, std::move(code));
          return;
        }
        if (callback) callback(true, response.body);
      });
}
