/*
 * Runs one time query as a small state machine driven by Poll. Begin sends at once for a numeric
 * address; for a name it starts a worker thread, and Poll sends when the lookup is done. The
 * socket lives from Send until an answer, a failure or a cancel closes it. The deadline runs on
 * the caller's clock and covers lookup and answer together, while the round trip is measured on
 * the steady clock.
 */
#include "data/SntpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "base/Log.h"

// The host-name lookup of one query, shared with its worker thread so that an abandoned query
// does not wait for the resolver.
struct SntpClient::Lookup {
  // The worker writes the two fields below before setting this flag, and Poll reads them only
  // after seeing it set. That order, with release and acquire, is what lets them be plain fields.
  std::atomic<bool> done{false};
  bool found = false;
  uint32_t addressBe = 0;
};

namespace {

uint32_t ReadBigEndian32(const uint8_t* p) {
  // Each byte is widened to unsigned first, as shifting a promoted int by 24 could reach its sign
  // bit. Bytes 0, 0, 1, 2 give 258.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// With AI_NUMERICHOST only a written-out address is accepted and no name lookup happens, so the
// main thread may call it; with 0 it can block.
bool ResolveIPv4(const std::string& host, int flags, uint32_t& addressBe) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  hints.ai_flags = flags;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return false;
  bool ok = list->ai_family == AF_INET && list->ai_addr;
  if (ok) addressBe = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr;
  ::freeaddrinfo(list);
  return ok;
}

}  // namespace

SntpClient::SntpClient() = default;

SntpClient::~SntpClient() { CloseSocket(); }

void SntpClient::Begin(const std::string& host, uint16_t serverPort, double timeoutSeconds,
                       double now) {
  // Drops the old socket and lookup first, so a late worker writes into a Lookup that is no longer
  // polled.
  Cancel();
  port = serverPort;
  deadline = now + timeoutSeconds;
  error.clear();
  result = base::DateTime::MinValue();
  uint32_t address = 0;
  if (ResolveIPv4(host, AI_NUMERICHOST, address)) {
    Send(address);
    return;
  }
  state = State::Resolving;
  lookup = std::make_shared<Lookup>();
  // Captures its own share of the Lookup and a copy of the name, never `this`, so the client may
  // be destroyed while the resolver still runs.
  std::thread([job = lookup, host] {
    job->found = ResolveIPv4(host, 0, job->addressBe);
    job->done.store(true, std::memory_order_release);
  }).detach();
}

void SntpClient::Cancel() {
  CloseSocket();
  lookup.reset();
  // A finished query keeps its Succeeded or Failed state and its result.
  if (IsBusy()) state = State::Idle;
}

void SntpClient::CloseSocket() {
  if (socketFd >= 0) ::close(socketFd);
  socketFd = -1;
}

void SntpClient::Fail(std::string why) {
  CloseSocket();
  lookup.reset();
  error = std::move(why);
  state = State::Failed;
}

bool SntpClient::Send(uint32_t addressBe) {
  // Non-blocking, so that recv in Poll returns at once when nothing has arrived.
  socketFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
  if (socketFd < 0) {
    Fail(std::string("socket: ") + std::strerror(errno));
    return false;
  }
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(port);
  server.sin_addr.s_addr = addressBe;
  // A connected socket only receives datagrams from the server asked.
  if (::connect(socketFd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    // The text is built from errno before Fail closes the socket, which could change it.
    Fail(std::string("connect: ") + std::strerror(errno));
    return false;
  }
  uint8_t request[kPacketSize] = {};
  request[0] = 0x1B;  // no leap warning, version 3, client mode
  sentAt = std::chrono::steady_clock::now();
  if (::send(socketFd, request, sizeof request, 0) != static_cast<ssize_t>(sizeof request)) {
    Fail(std::string("send: ") + std::strerror(errno));
    return false;
  }
  state = State::Waiting;
  return true;
}

// The two steps are separate ifs, so a lookup that finishes here goes on to the first receive in
// the same call. Each step looks for a result before the deadline, so one that is ready on the
// last frame still counts.
SntpClient::State SntpClient::Poll(double now) {
  if (state == State::Resolving) {
    if (lookup && lookup->done.load(std::memory_order_acquire)) {
      const bool found = lookup->found;
      const uint32_t address = lookup->addressBe;
      lookup.reset();
      if (!found) {
        Fail("the time server's name does not resolve to an IPv4 address");
      } else {
        Send(address);
      }
    } else if (now >= deadline) {
      Fail("the time server's name did not resolve in time");
    }
  }
  if (state == State::Waiting) {
    uint8_t buffer[kPacketSize];  // a longer datagram is cut to its header
    const ssize_t n = ::recv(socketFd, buffer, sizeof buffer, 0);
    if (n >= 0) {
      const auto elapsed = std::chrono::steady_clock::now() - sentAt;
      // Nanoseconds divided by 100 give ticks.
      const int64_t roundTrip =
          std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
      // The first datagram ends the query whether it parses or not; an empty one also gets here
      // and fails on its size.
      CloseSocket();
      if (auto time = ParseAnswer(buffer, static_cast<size_t>(n), roundTrip)) {
        result = *time;
        state = State::Succeeded;
      } else {
        Fail("malformed answer of " + std::to_string(n) + " bytes");
      }
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      Fail(std::string("recv: ") + std::strerror(errno));  // e.g. port unreachable
    } else if (now >= deadline) {
      Fail("no answer in time");
    }
  }
  return state;
}

// Needs at least 48 readable bytes, which ParseAnswer checks. A fraction of 0x80000000 becomes
// 5,000,000 ticks, half a second; the product stays below 2^56, so it fits. A round trip of
// 400,000 ticks adds 200,000, taking the way back as half of it.
base::DateTime SntpClient::TimeFromAnswer(const uint8_t* answer, int64_t roundTripTicks) {
  const uint64_t seconds = ReadBigEndian32(answer + 40);
  const uint64_t fraction = ReadBigEndian32(answer + 44);
  const int64_t ticks = static_cast<int64_t>(seconds * 10'000'000 + ((fraction * 10'000'000) >> 32)) +
                        roundTripTicks / 2;
  return base::DateTime(1900, 1, 1).AddTicks(ticks);
}

std::optional<base::DateTime> SntpClient::ParseAnswer(const uint8_t* data, size_t size,
                                                      int64_t roundTripTicks) {
  // Extension fields or a key and digest may follow the 48-byte header.
  if (size < kPacketSize) return std::nullopt;
  // The first byte holds leap, version and mode in 2, 3 and 3 bits: 0x1C is leap 0 and mode 4 and
  // passes, 0xDC has leap 3 and is refused.
  const int leap = data[0] >> 6;
  const int mode = data[0] & 0x7;
  const int stratum = data[1];
  if (leap == 3 || mode != 4 || stratum == 0) return std::nullopt;
  if (ReadBigEndian32(data + 40) == 0 && ReadBigEndian32(data + 44) == 0) return std::nullopt;
  if (roundTripTicks < 0) roundTripTicks = 0;
  return TimeFromAnswer(data, roundTripTicks);
}
