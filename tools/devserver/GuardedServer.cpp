#include "tools/devserver/GuardedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <type_traits>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char kHeadersTooLarge[] =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// The connection as the library reads and writes it: over the socket (or its TLS session) with
// every wait bounded, and the header section of each request watched as it is handed out.
class GuardedStream : public httplib::Stream {
 public:
  GuardedStream(socket_t sock, SSL* ssl, const ConnectionLimits& limits) : sock_(sock), ssl_(ssl), limits_(limits) {}

  // A request begins: its header section is due by the deadline.
  void BeginRequest() {
    inHeaders_ = true;
    headerLines_ = 0;
    headerBytes_ = 0;
    lineLength_ = 0;
    headerDeadline_ = Clock::now() + std::chrono::milliseconds(limits_.headerDeadlineMs);
  }
  bool Refused() const { return refused_; }
  bool Failed() const { return failed_; }
  // Waits up to `ms` for the next request's first byte.
  bool WaitForRequest(int ms) {
    if (start_ < end_ || (ssl_ && SSL_pending(ssl_) > 0)) return true;
    return Wait(POLLIN, Clock::now() + std::chrono::milliseconds(ms));
  }
  // The TLS handshake, bounded by the header deadline.
  bool Handshake() {
    while (true) {
      const int rc = SSL_accept(ssl_);
      if (rc == 1) return true;
      if (!WaitFor(SSL_get_error(ssl_, rc), headerDeadline_)) return false;
    }
  }

  bool is_readable() const override {
    if (start_ < end_ || (ssl_ && SSL_pending(ssl_) > 0)) return true;
    return const_cast<GuardedStream*>(this)->Wait(POLLIN, ReadDeadline());
  }
  bool is_writable() const override {
    return !failed_ &&
           const_cast<GuardedStream*>(this)->Wait(POLLOUT, Clock::now() + std::chrono::milliseconds(limits_.writeTimeoutMs));
  }

  ssize_t read(char* ptr, size_t size) override {
    if (refused_ || failed_) return -1;
    if (start_ == end_) {
      const ssize_t n = RawRead(buffer_, sizeof buffer_, ReadDeadline());
      if (n <= 0) return n;
      start_ = 0;
      end_ = static_cast<size_t>(n);
    }
    size_t n = std::min(size, end_ - start_);
    if (inHeaders_) n = WatchHeaders(n);
    if (refused_) return -1;
    std::memcpy(ptr, buffer_ + start_, n);
    start_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (refused_) return static_cast<ssize_t>(size);  // the 431 went out; the library's own answer does not
    return RawWrite(ptr, size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  Clock::time_point ReadDeadline() const {
    const auto timeout = Clock::now() + std::chrono::milliseconds(limits_.readTimeoutMs);
    return inHeaders_ ? std::min(timeout, headerDeadline_) : timeout;
  }

  // How many of the `n` buffered bytes may go out: up to the end of the header section (after
  // which the body follows), counting its lines and bytes; refuses with 431 past the caps.
  size_t WatchHeaders(size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const char c = buffer_[start_ + i];
      if (++headerBytes_ > limits_.maxHeaderBytes) return Refuse();
      if (c != '\n') {
        if (c != '\r') ++lineLength_;
        continue;
      }
      if (lineLength_ == 0 && headerLines_ > 0) {  // the empty line: the header section ends
        inHeaders_ = false;
        return i + 1;
      }
      if (lineLength_ > 0) ++headerLines_;  // (an empty line before the request line is skipped)
      lineLength_ = 0;
      if (headerLines_ > limits_.maxHeaders + 1) return Refuse();  // the request line and the headers
    }
    return n;
  }

  size_t Refuse() {
    RawWrite(kHeadersTooLarge, sizeof kHeadersTooLarge - 1);
    refused_ = true;
    return 0;
  }

  // Waits for the socket as the TLS error asks; false when it is no wait or the deadline passes.
  bool WaitFor(int sslError, Clock::time_point deadline) {
    if (sslError == SSL_ERROR_WANT_READ) return Wait(POLLIN, deadline);
    if (sslError == SSL_ERROR_WANT_WRITE) return Wait(POLLOUT, deadline);
    return false;
  }

  bool Wait(short events, Clock::time_point deadline) {
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{sock_, events, 0};
      const int rc = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
      if (rc > 0) return true;
      if (rc < 0 && errno != EINTR) return false;
    }
  }

  ssize_t RawRead(char* ptr, size_t size, Clock::time_point deadline) {
    while (true) {
      if (ssl_) {
        const int rc = SSL_read(ssl_, ptr, static_cast<int>(size));
        if (rc > 0) return rc;
        const int error = SSL_get_error(ssl_, rc);
        if (error == SSL_ERROR_ZERO_RETURN) return 0;
        if (!WaitFor(error, deadline)) return Fail();
      } else {
        const ssize_t rc = recv(sock_, ptr, size, 0);
        if (rc >= 0) return rc;
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLIN, deadline)) return Fail();
      }
    }
  }

  ssize_t RawWrite(const char* ptr, size_t size) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(limits_.writeTimeoutMs);
    size_t sent = 0;
    while (sent < size) {
      if (ssl_) {
        const int rc = SSL_write(ssl_, ptr + sent, static_cast<int>(size - sent));
        if (rc > 0) {
          sent += static_cast<size_t>(rc);
          continue;
        }
        if (!WaitFor(SSL_get_error(ssl_, rc), deadline)) return Fail();
      } else {
        const ssize_t rc = send(sock_, ptr + sent, size - sent, MSG_NOSIGNAL);
        if (rc >= 0) {
          sent += static_cast<size_t>(rc);
          continue;
        }
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLOUT, deadline)) return Fail();
      }
    }
    return static_cast<ssize_t>(size);
  }

  ssize_t Fail() {
    failed_ = true;
    return -1;
  }

  const socket_t sock_;
  SSL* const ssl_;
  const ConnectionLimits& limits_;
  char buffer_[4096];
  size_t start_ = 0;
  size_t end_ = 0;
  bool inHeaders_ = false;
  size_t headerLines_ = 0;
  size_t headerBytes_ = 0;
  size_t lineLength_ = 0;
  Clock::time_point headerDeadline_{};
  bool refused_ = false;
  bool failed_ = false;
};

void Drain(socket_t sock) {
  shutdown(sock, SHUT_WR);
  const auto deadline = Clock::now() + std::chrono::milliseconds(500);
  char sink[16384];
  size_t drained = 0;
  while (drained < (size_t{8} << 20) && Clock::now() < deadline) {
    pollfd p{sock, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = recv(sock, sink, sizeof sink, 0);
    if (n <= 0) {
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      return;
    }
    drained += static_cast<size_t>(n);
  }
}

}  // namespace

template <class Base>
bool GuardedServer<Base>::Admit(const std::string& peer) {
  std::lock_guard lock(mutex_);
  size_t& count = perPeer_[peer];
  if (count >= limits_.maxPerPeer) return false;
  ++count;
  return true;
}

template <class Base>
void GuardedServer<Base>::Release(const std::string& peer) {
  std::lock_guard lock(mutex_);
  auto it = perPeer_.find(peer);
  if (it != perPeer_.end() && --it->second == 0) perPeer_.erase(it);
}

template <class Base>
bool GuardedServer<Base>::process_and_close_socket(socket_t sock) {
  std::string peer;
  int port = 0;
  {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, peer, port);
  }
  bool served = false;
  if (Admit(peer)) {
    // Every wait is a poll of our own.
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL) | O_NONBLOCK);
    SSL* ssl = nullptr;
    if constexpr (std::is_same_v<Base, httplib::SSLServer>) {
      ssl = SSL_new(this->ssl_context());
      if (ssl) SSL_set_fd(ssl, sock);
    }
    if (!std::is_same_v<Base, httplib::SSLServer> || ssl) {
      GuardedStream stream(sock, ssl, limits_);
      stream.BeginRequest();
      if (!ssl || stream.Handshake()) {
        for (size_t count = limits_.keepAliveMaxCount; count > 0; --count) {
          if (count != limits_.keepAliveMaxCount) {
            // A stopping server takes no further requests on kept-alive connections.
            if (this->svr_sock_ == INVALID_SOCKET || !stream.WaitForRequest(limits_.keepAliveMs)) break;
            stream.BeginRequest();
          }
          bool closed = false;
          const bool ok = this->process_request(stream, count == 1, closed, [ssl](httplib::Request& req) { req.ssl = ssl; });
          served = served || ok;
          if (!ok || closed || stream.Refused() || stream.Failed()) break;
        }
        if (ssl) SSL_shutdown(ssl);
        // After a 431 the client may still be sending: drain a little before closing, or the
        // close would reset the connection and lose the answer on its way.
        if (stream.Refused()) Drain(sock);
      }
    }
    if (ssl) SSL_free(ssl);
    Release(peer);
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return served;
}

template class GuardedServer<httplib::Server>;
template class GuardedServer<httplib::SSLServer>;

}  // namespace devserver
