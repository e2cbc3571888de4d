#pragma once
// One Simple Network Time Protocol query (RFC 4330) over UDP that never blocks its caller: the
// request goes out from Begin, the answer is picked up by Poll (called once a frame), and a time
// server that stays silent is given up after a time-out counted on the caller's clock. A host
// name that is not a numeric IPv4 address is resolved on a worker thread.
//
// An answer counts only when it is at least 48 bytes long, comes from the address asked, is a
// server's answer (mode 4) of a synchronised server (leap indicator not 3, stratum not 0) and
// carries a transmit time; anything else fails the query. Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"

class SntpClient {
 public:
  enum class State { Idle, Resolving, Waiting, Succeeded, Failed };
  static constexpr size_t kPacketSize = 48;

  SntpClient();
  ~SntpClient();
  SntpClient(const SntpClient&) = delete;
  SntpClient& operator=(const SntpClient&) = delete;

  // Starts a query (abandoning one under way). `now` is the caller's clock in seconds; the query
  // fails once `timeoutSeconds` have passed on it without an answer.
  void Begin(const std::string& host, uint16_t port, double timeoutSeconds, double now);
  // Advances the query; returns the state after the step.
  State Poll(double now);
  // Abandons a query under way (the state goes back to Idle).
  void Cancel();

  State GetState() const { return state; }
  bool IsBusy() const { return state == State::Resolving || state == State::Waiting; }
  // The server's time in UTC after success (the minimum date otherwise).
  base::DateTime Result() const { return result; }
  // Why the last query failed, for the log.
  const std::string& Error() const { return error; }

  // The time an answer gives: 1900-01-01 plus its transmit timestamp (seconds, and a fraction in
  // 2^-32 s, both big-endian at bytes 40 and 44) plus half the round trip (in 100-ns ticks).
  static base::DateTime TimeFromAnswer(const uint8_t* answer, int64_t roundTripTicks);
  // Absent when the datagram is no valid server answer (see the file comment).
  static std::optional<base::DateTime> ParseAnswer(const uint8_t* data, size_t size,
                                                   int64_t roundTripTicks);

 private:
  struct Lookup;
  bool Send(uint32_t addressBe);
  void Fail(std::string why);
  void CloseSocket();

  State state = State::Idle;
  int socketFd = -1;
  uint16_t port = 0;
  double deadline = 0;
  std::chrono::steady_clock::time_point sentAt;
  std::shared_ptr<Lookup> lookup;
  base::DateTime result;
  std::string error;
};
