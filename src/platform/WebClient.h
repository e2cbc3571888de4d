#pragma once
// Asynchronous HTTP(S) client on libcurl's multi interface.
//
// A worker thread runs the transfers; finished requests wait in a queue until the main thread calls
// `Pump()` (the app calls it once per frame, before the frame's updates), which runs their
// callbacks on the main thread in the order the requests finished. `Send` and `Pump` are main
// thread calls.
//
// Rules every request follows:
// * a connect time-out (`Settings::connectTimeout`, default 15 s), and for the transfer a
//   low-speed limit in place of a total time-out: a transfer slower than
//   `Settings::lowSpeedBytesPerSecond` for `Settings::lowSpeedWindow` is given up, so a large
//   download on a slow but live line still finishes; giving up is reported like a network error:
//   status 0 and an error text;
// * a size cap on every reply body (`Settings::maxReplyBytes`, default 32 MB): a larger one is
//   given up, reported as status 0 with an error text, and its bytes are not handed on;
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
    static constexpr size_t kDefaultMaxReplyBytes = size_t{32} << 20;

    // Time-out of making the connection (and the TLS handshake); zero or less means the default.
    std::chrono::milliseconds connectTimeout{15000};
    // A transfer that moves fewer bytes per second than this over the window is given up.
    long lowSpeedBytesPerSecond = 1024;
    std::chrono::seconds lowSpeedWindow{30};
    // Whole-request time-out on top of the above; zero or less means none (tests set one).
    std::chrono::milliseconds timeout{0};
    // Largest reply body accepted; zero means the default.
    size_t maxReplyBytes = kDefaultMaxReplyBytes;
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

  static size_t AppendBody(char* data, size_t size, size_t count, void* user);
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
