#pragma once
// Asynchronous HTTP(S) client on libcurl's multi interface.
//
// A worker thread runs the transfers; finished requests wait in a queue until the main thread calls
// `Pump()` (the app calls it once per frame, before the frame's updates), which runs their
// callbacks on the main thread in the order the requests finished. `Send` and `Pump` are main
// thread calls.
//
// Rules every request follows:
// * a time-out (`Settings::timeout`, default 15 s) covering the whole request; running out is
//   reported like a network error: status 0 and an error text;
// * TLS peers and host names are always verified, against the system's CAs plus the certificates
//   of `Settings::extraCaFile` when set;
// * redirects are not followed (a 302 is handed back as 302); only http and https are spoken;
// * the log gets the method, the address and the outcome, never a header value or a body.
//
// The client is not tied to any scene object: requests in flight when a scene restarts still
// complete. A callback may therefore outlive whatever started the request, so callers capture weak
// handles (engine::Ref, std::weak_ptr) and check them in the callback, never raw pointers.
// Destroying the client cancels the requests in flight; their callbacks are not called.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/WebRequest.h"
#include "platform/WebResponse.h"

namespace platform {

class WebClient {
 public:
  struct Settings {
    // Whole-request time-out; zero or less means the default.
    std::chrono::milliseconds timeout{15000};
    // PEM file of extra certificate authorities trusted besides the system's (empty: none).
    std::string extraCaFile;
  };
  using Callback = std::function<void(const WebResponse&)>;
  using Headers = std::vector<std::pair<std::string, std::string>>;
  using RequestId = uint64_t;

  WebClient();
  explicit WebClient(Settings settings);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // The process-wide client the game's transport uses. `Configure` replaces it (cancelling what the
  // old one had in flight); `Current` makes one with default settings on first use; `Shutdown`
  // destroys it (call before the program ends).
  static WebClient& Configure(Settings settings);
  static WebClient& Current();
  static void Shutdown();

  // Starts the request at once; `callback` (may be empty) runs later from Pump().
  RequestId Send(WebRequest request, Callback callback);
  RequestId Get(std::string url, Headers headers, Callback callback);
  RequestId Post(std::string url, Headers headers, std::string body, Callback callback);

  // Runs the callbacks of the requests that have finished since the last call.
  void Pump();
  // Requests sent whose callbacks have not run yet.
  size_t PendingCount() const { return callbacks_.size(); }

  // The device's network reachability (NetworkReachability, which tests can override).
  static bool IsReachable();

  const Settings& GetSettings() const { return settings_; }

 private:
  struct Transfer;
  struct Completion {
    RequestId id;
    WebMethod method;
    std::string url;
    WebResponse response;
    double seconds;
  };

  void Run();
  void StartTransfer(std::unique_ptr<Transfer> transfer);
  void FinishTransfers();

  Settings settings_;
  std::vector<void*> extraCas_;  // X509*, owned
  void* multi_ = nullptr;        // CURLM*

  // Main thread only.
  std::unordered_map<RequestId, Callback> callbacks_;
  RequestId lastId_ = 0;

  // Shared with the worker.
  std::mutex mutex_;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::deque<Completion> completed_;
  bool stop_ = false;

  // Worker only.
  std::unordered_map<void*, std::unique_ptr<Transfer>> active_;

  std::thread worker_;
};

}  // namespace platform
