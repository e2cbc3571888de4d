/*
 * Sends one JSON body through the platform's web client and reduces the reply to a single
 * callback, which may be empty.
 */
#include "server/QuilNetwork.h"

#include "platform/WebClient.h"

void QuilNetwork::Post(const std::string& url, const std::string& paramsJson, Callback callback) {
  if (!platform::WebClient::IsReachable()) {
    // This runs before Post returns, unlike a reply that arrives later, so the caller's state must
    // be ready before the call.
    if (callback) callback(false, "NetworkReachability is not reachable");
    return;
  }
  platform::WebClient::Current().Post(url, {{"Content-Type", "application/json"}}, paramsJson,
                                      [callback](const platform::WebResponse& response) {
                                        if (!callback) return;
                                        if (response.Succeeded()) {
                                          callback(true, response.body);
                                        } else {
                                          callback(false, std::to_string(response.status));
                                        }
                                      });
}
