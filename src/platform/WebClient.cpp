/*
 * Runs HTTP requests on one worker thread and gives their results back on the caller's thread.
 * `Send` stores the callback and queues a `Transfer`; the worker starts it with libcurl, and a
 * finished or failed one becomes a `Completion` that `Pump` takes to call the callback. The mutex
 * guards the two queues and the stop flag. The callback map has no lock, so `Send` and `Pump` must
 * be called from the same thread, while the active transfers belong to the worker.
 */
#include "platform/WebClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <exception>

#include "base/Log.h"
#include "platform/NetworkReachability.h"

namespace platform {
namespace {

constexpr std::chrono::milliseconds kDefaultConnectTimeout{15000};

// libcurl's global set-up must come before its other calls, and `call_once` keeps it to one run
// however many clients are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<WebClient>& CurrentClient() {
  static std::unique_ptr<WebClient> client;
  return client;
}

// Adds the extra authorities to the verification store of each new TLS context.
CURLcode AddExtraCas(CURL*, void* sslCtx, void* user) {
  auto* cas = static_cast<const std::vector<void*>*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
  // The store takes its own reference to each certificate, so `extraCas_` still owns the ones it
  // loaded and the destructor frees them.
  for (void* ca : *cas) X509_STORE_add_cert(store, static_cast<X509*>(ca));
  return CURLE_OK;
}

// Reads every certificate up to the first that cannot be parsed. A file that cannot be opened
// gives the same empty list as one without certificates; the caller owns the results.
std::vector<void*> LoadCertificates(const std::string& path) {
  std::vector<void*> certs;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return certs;
  while (X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr)) certs.push_back(cert);
  // OpenSSL keeps errors in a queue per thread, where a leftover could be taken for the failure of
  // a later call.
  ERR_clear_error();  // the loop ends on a "no start line" error
  std::fclose(f);
  return certs;
}

// A line break inside a name or value would start another header line, and a zero byte would cut
// the C string given to libcurl.
bool HasLineBreak(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

}  // namespace

// One request with all that libcurl points into while it runs: the body, the error buffer and the
// header list. It is held by `unique_ptr` so its address stays the same as it moves from the queue
// to the active map.
struct WebClient::Transfer {
  RequestId id = 0;
  WebRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  size_t maxReplyBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
  // Starts when `Send` creates the transfer, so the measured time includes the wait for the
  // worker.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  ~Transfer() {
    // The handle goes first because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Keeps the body, up to the cap; returning less than offered makes libcurl give up.
size_t WebClient::AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebClient::Transfer*>(user);
  const size_t n = size * count;
  // Subtracting avoids overflow in a sum, and cannot wrap since `received` never exceeds the cap.
  // With a cap of 1000 and 900 bytes held, a piece of 100 fits and one of 101 stops the transfer.
  if (n > t->maxReplyBytes - t->received.size()) {
    t->tooLarge = true;
    return 0;
  }
  t->received.append(data, n);
  return n;
}

WebClient::WebClient() : WebClient(Settings{}) {}

WebClient::WebClient(Settings settings) : settings_(std::move(settings)) {
  GlobalInit();
  if (settings_.connectTimeout <= std::chrono::milliseconds::zero()) settings_.connectTimeout = kDefaultConnectTimeout;
  if (settings_.maxReplyBytes == 0) settings_.maxReplyBytes = Settings::kDefaultMaxReplyBytes;
  if (!settings_.extraCaFile.empty()) {
    extraCas_ = LoadCertificates(settings_.extraCaFile);
    if (extraCas_.empty()) {
      base::Log::Error("WebClient: no certificate could be read from the CA file " +
                       settings_.extraCaFile + "; only the system's authorities are trusted");
    }
  }
  // The handle and the certificates must be ready before the worker starts, because it reads them
  // without the lock.
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Ends the worker's poll at once instead of after up to a second.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // The worker must have ended before the multi handle and the certificates go, since it uses
  // both. Requests still open are dropped without their callbacks being called.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  for (void* ca : extraCas_) X509_free(static_cast<X509*>(ca));
}

WebClient& WebClient::Configure(Settings settings) {
  auto& client = CurrentClient();
  // The old client is stopped completely before the new one is made. References from earlier calls
  // to `Current` or `Configure` are no longer valid afterwards.
  client.reset();
  client = std::make_unique<WebClient>(std::move(settings));
  return *client;
}

WebClient& WebClient::Current() {
  auto& client = CurrentClient();
  if (!client) client = std::make_unique<WebClient>();
  return *client;
}

void WebClient::Shutdown() { CurrentClient().reset(); }

bool WebClient::IsReachable() { return NetworkReachability::IsReachable(); }

WebClient::RequestId WebClient::Get(std::string url, Headers headers, Callback callback) {
  WebRequest r;
  r.method = WebMethod::Get;
  r.url = std::move(url);
  r.headers = std::move(headers);
  return Send(std::move(r), std::move(callback));
}

WebClient::RequestId WebClient::Post(std::string url, Headers headers, std::string body,
                                     Callback callback) {
  WebRequest r;
  r.method = WebMethod::Post;
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.body = std::move(body);
  return Send(std::move(r), std::move(callback));
}

WebClient::RequestId WebClient::Send(WebRequest request, Callback callback) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = ++lastId_;
  transfer->request = std::move(request);
  // Stored before the transfer is queued, so a completion finds its callback. Bad requests also
  // fail through `Pump`, never from inside `Send`.
  callbacks_.emplace(transfer->id, std::move(callback));
  RequestId id = transfer->id;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(transfer));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return id;
}

void WebClient::Pump() {
  std::deque<Completion> done;
  {
    std::lock_guard lock(mutex_);
    // Takes the whole batch, so callbacks run without the lock and may call `Send`. Whatever
    // completes meanwhile waits for the next `Pump`.
    done.swap(completed_);
  }
  for (auto& c : done) {
    std::string line = std::string("WebClient: ") + WebRequest::MethodName(c.method) + " " + c.url +
                       " -> " + std::to_string(c.response.status);
    if (!c.response.error.empty()) line += " (" + c.response.error + ")";
    base::Log::Info(line);

    auto it = callbacks_.find(c.id);
    if (it == callbacks_.end()) continue;
    Callback callback = std::move(it->second);
    // Erased before the call, so a callback that adds requests cannot disturb the iterator, and
    // each one runs at most once.
    callbacks_.erase(it);
    if (!callback) continue;
    // A callback that throws is logged and the rest of the batch still gets its answers.
    try {
      callback(c.response);
    } catch (const std::exception& e) {
      base::Log::Exception(std::string("WebClient: a request callback threw: ") + e.what());
    } catch (...) {
      base::Log::Exception("WebClient: a request callback threw");
    }
  }
}

// Returns true at once when a completion is already waiting, and false on timeout. It runs no
// callback; `Pump` still has to be called.
bool WebClient::WaitForCompletion(std::chrono::microseconds timeout) {
  std::unique_lock lock(mutex_);
  return completedChanged_.wait_for(lock, timeout, [this] { return !completed_.empty(); });
}

// ---- worker thread ----

void WebClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> fresh;
    {
      std::lock_guard lock(mutex_);
      // Leaving the loop also releases this lock, which is taken again after the clean-up.
      if (stop_) break;
      fresh.swap(incoming_);
    }
    for (auto& t : fresh) StartTransfer(std::move(t));
    int running = 0;
    curl_multi_perform(multi, &running);
    FinishTransfers();
    // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before the
    // poll begins is remembered, so a request queued since the swap above does not wait.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Cancel what is still in flight.
  for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi, transfer->easy);
  active_.clear();
  std::lock_guard lock(mutex_);
  incoming_.clear();
}

void WebClient::StartTransfer(std::unique_ptr<Transfer> t) {
  // Reports a request that never started as a completion with status 0 and no duration. The
  // callers return right after, which frees the transfer.
  auto fail = [this, &t](std::string error) {
    Completion c{t->id, t->request.method, t->request.url, {}, 0.0};
    c.response.error = std::move(error);
    {
      std::lock_guard lock(mutex_);
      completed_.push_back(std::move(c));
    }
    completedChanged_.notify_all();
  };
  const WebRequest& r = t->request;
  for (const auto& [name, value] : r.headers) {
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
        name.find(':') != std::string::npos) {
      fail("invalid header");
      return;
    }
  }
  t->easy = curl_easy_init();
  if (!t->easy) {
    fail("cannot create a request");
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed: a 302 comes back as status 302 with no error text.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals, which do not mix with threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
  // Gives up on a stalled transfer; both the speed and the window must be set for this to apply.
  if (settings_.lowSpeedBytesPerSecond > 0 && settings_.lowSpeedWindow.count() > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.lowSpeedWindow.count()));
  }
  // With no positive timeout, no limit on the total time is set here.
  if (settings_.timeout > std::chrono::milliseconds::zero()) {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.timeout.count()));
  }
  t->maxReplyBytes = settings_.maxReplyBytes;
  // A request can only lower the client's cap: against 1000, asking for 200 gives 200, while 5000
  // or 0 leaves 1000.
  if (r.maxReplyBytes > 0 && r.maxReplyBytes < t->maxReplyBytes) t->maxReplyBytes = r.maxReplyBytes;
  // A reply that announces its size is refused before its body comes.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxReplyBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!extraCas_.empty()) {
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCas);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &extraCas_);
#if LIBCURL_VERSION_NUM >= 0x075700
    // The extra authorities go into each context's store; do not share a cached store.
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
#endif
  }
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

  switch (r.method) {
    case WebMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    case WebMethod::Post:
    case WebMethod::Put:
    case WebMethod::Delete:
      // A request that changes state gets a connection of its own: when a reused connection
      // dies without an answer, libcurl silently sends the request again (up to several times),
      // so a sign-in the server did handle could run twice.
      curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
      // The explicit size lets the body contain zero bytes. libcurl does not copy the body, so it
      // must stay unchanged in the transfer until the end.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
      if (r.method != WebMethod::Post) {
        // Changes only the verb; the body is still sent as for a POST.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, WebRequest::MethodName(r.method));
      }
      break;
  }
  for (const auto& [name, value] : r.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  // No "Expect: 100-continue" round trip for larger bodies.
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    fail("cannot start a request");
    return;
  }
  // Keyed by the easy handle, which is what libcurl's completion messages carry.
  active_.emplace(e, std::move(t));
}

void WebClient::FinishTransfers() {
  auto* multi = static_cast<CURLM*>(multi_);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    // Copied now because removing the handle from the multi handle invalidates `msg`.
    CURLcode result = msg->data.result;
    auto it = active_.find(e);
    if (it == active_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    active_.erase(it);
    curl_multi_remove_handle(multi, e);

    Completion c{t->id, t->request.method, std::move(t->request.url), {}, 0.0};
    c.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t->start).count();
    // Stopping in `AppendBody` reaches here as a plain write error, so the flag is what tells it
    // apart. The other code covers a size announced in advance.
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      c.response.status = 0;
      c.response.error = "the reply is larger than " + std::to_string(t->maxReplyBytes) + " bytes";
    } else if (result != CURLE_OK) {
      c.response.status = 0;
      // Prefers libcurl's detailed message and falls back to the general text when the buffer is
      // empty.
      c.response.error = t->error[0] ? t->error : curl_easy_strerror(result);
    } else {
      long status = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      c.response.status = status;
      c.response.body = std::move(t->received);
      // The body is kept beside the error, so a callback can still read what the server said with
      // a 404.
      if (status >= 400) c.response.error = "HTTP error " + std::to_string(status);
      if (status == 0) c.response.error = "no HTTP answer";
    }
    {
      std::lock_guard lock(mutex_);
      completed_.push_back(std::move(c));
    }
    completedChanged_.notify_all();
  }
}

}  // namespace platform
