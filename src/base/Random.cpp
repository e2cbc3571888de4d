/*
 * Produces repeatable pseudo-random numbers from four words of state, and bytes from the kernel
 * for seeds and identifiers. SplitMix64 stretches a seed into the state, NextUInt64 advances it,
 * and the other draws are built on that step, so adding or removing a draw shifts everything drawn
 * later from the same stream. Bytes come from getrandom, then /dev/urandom, and last from a logged
 * fallback that mixes the clock and the process id.
 */
#include "base/Random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/Log.h"

namespace base {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

bool FillFromGetrandom(uint8_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = getrandom(out + done, count - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool FillFromUrandom(uint8_t* out, size_t count) {
  int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  return done == count;
}

uint64_t CryptoSeed() {
  uint64_t seed = 0;
  auto bytes = CryptoRandomBytes(sizeof seed);
  std::memcpy(&seed, bytes.data(), sizeof seed);
  return seed;
}

}  // namespace

// ---- Random -------------------------------------------------------------------------------------

Random::Random() : Random(CryptoSeed()) {}

Random::Random(uint64_t seed) { Seed(seed); }

// From an all-zero state the generator would return zero forever. SplitMix64 maps distinct inputs
// to distinct outputs, and x differs on each of the four calls, so at most one word can be zero
// whatever the seed.
void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (auto& s : state_) s = SplitMix64(x);
}

Random& Random::Gameplay() {
  static Random stream;
  return stream;
}

Random& Random::Cosmetic() {
  static Random stream;
  return stream;
}

uint64_t Random::NextUInt64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

uint32_t Random::NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }

int Random::Range(int min, int max) {
  // Equal bounds return without a draw, so the stream does not advance.
  if (min == max) return min;
  const bool up = min < max;
  // The subtraction is done in 64 bits because the widest span, 2^32 - 1, fits uint32_t but not
  // int.
  const uint32_t range = static_cast<uint32_t>(up ? static_cast<int64_t>(max) - min
                                                  : static_cast<int64_t>(min) - max);
  // Multiply-and-shift with rejection of the short first stripe: every value equally likely.
  uint64_t m = static_cast<uint64_t>(NextUInt32()) * range;
  if (static_cast<uint32_t>(m) < range) {
    // This is 2^32 modulo range: for a range of 10 it is 6, so a low word of 0 to 5 is drawn
    // again. It is always below range, which lets the outer test skip the division when the low
    // word is range or more.
    const uint32_t threshold = (0u - range) % range;
    while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextUInt32()) * range;
  }
  // The high word is below range. Range(5, 2) has range 3 and offsets 0 to 2, giving 5, 4 or 3.
  const int64_t offset = static_cast<int64_t>(m >> 32);
  return static_cast<int>(up ? min + offset : min - offset);
}

float Random::Value() {
  // 24 bits, the precision of a float, spread over [0, 1] with both ends reachable.
  return static_cast<float>(NextUInt64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
  float value = min + (max - min) * Value();
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  // Rounding in the sum could land just outside the bounds, hence the clamp.
  return value < lo ? lo : value > hi ? hi : value;
}

// ---- cryptographic source -----------------------------------------------------------------------

std::vector<uint8_t> CryptoRandomBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  if (count == 0) return bytes;
  if (FillFromGetrandom(bytes.data(), count) || FillFromUrandom(bytes.data(), count)) return bytes;
  // Neither kernel source answered (a sandbox without /dev): identifiers still must differ between
  // runs, so mix the clock and the process id, and say so.
  Log::Error("CryptoRandomBytes: no kernel random source; identifiers are not secure");
  uint64_t x = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(getpid()) << 32);
  // Eight bytes are made at a time and the last copy is cut to fit: 20 bytes take 8, 8 and 4.
  for (size_t i = 0; i < count; i += 8) {
    uint64_t r = SplitMix64(x);
    std::memcpy(bytes.data() + i, &r, count - i < 8 ? count - i : 8);
  }
  return bytes;
}

std::string CryptoRandomHex(size_t byteCount) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(byteCount * 2);
  for (uint8_t b : CryptoRandomBytes(byteCount)) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

std::string CryptoRandomUuid() {
  auto bytes = CryptoRandomBytes(16);
  // Only the marker bits are replaced here and in byte 8 (0xAB becomes 0x4B), so 122 of the 128
  // bits stay as drawn.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace base
