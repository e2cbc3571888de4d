#pragma once
// The HTTP library's server (plain, or TLS with `Base` = httplib::SSLServer) with bounds on what
// one client can hold, on connections it serves itself:
//
// * a request's header section (request line and headers) must arrive within `headerDeadlineMs`
//   of its first byte being awaited, however slowly it trickles; a connection that misses it is
//   closed without an answer;
// * at most `maxHeaders` header lines and `maxHeaderBytes` bytes of header section: beyond either,
//   431 and the connection is closed (nothing more of the request is read or kept);
// * at most `maxPerPeer` connections at once from one address: further ones are closed at once;
// * every read waits at most the read time-out, every write the write time-out, and a kept-alive
//   connection waits for its next request at most the keep-alive time-out.
//
// Requests then go through the library's own parsing and routing, as before.
#include <httplib.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

struct ConnectionLimits {
  int headerDeadlineMs = 10000;
  size_t maxHeaders = 100;
  size_t maxHeaderBytes = 64 * 1024;
  size_t maxPerPeer = 256;
  int readTimeoutMs = 2000;
  int writeTimeoutMs = 2000;
  int keepAliveMs = 1000;
  size_t keepAliveMaxCount = 100;
};

template <class Base>
class GuardedServer : public Base {
 public:
  template <class... Args>
  explicit GuardedServer(ConnectionLimits limits, Args&&... args) : Base(std::forward<Args>(args)...), limits_(limits) {}

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Counts a connection of `peer` in; false when it has its share already.
  bool Admit(const std::string& peer);
  void Release(const std::string& peer);

  const ConnectionLimits limits_;
  std::mutex mutex_;
  std::map<std::string, size_t> perPeer_;
};

extern template class GuardedServer<httplib::Server>;
extern template class GuardedServer<httplib::SSLServer>;

}  // namespace devserver
