#pragma once
// Pseudo-random numbers with the engine's semantics, and a cryptographic source for identifiers.
//
// Random draws from a seeded generator (xoshiro256**), so a seed gives the same sequence on every
// machine. Two process-wide streams keep what the battle draws apart from what the display draws:
// Gameplay() for everything that changes the game's state (hits, drops, spawns, upgrades) and
// Cosmetic() for looks alone (shakes, effect offsets), so a display setting never shifts a battle.
// Both are seeded from the cryptographic source at first use; tests seed them. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace base {

class Random {
 public:
  // Seeded from the cryptographic source.
  Random();
  explicit Random(uint64_t seed);
  void Seed(uint64_t seed);

  static Random& Gameplay();
  static Random& Cosmetic();

  uint32_t NextUInt32();
  uint64_t NextUInt64();

  // A whole number in [min, max): max is never returned. min == max gives min. When min > max the
  // range counts down from min: a number in (max, min]. Uniform, without modulo bias.
  int Range(int min, int max);
  // A number in [min, max], both ends included (either order).
  float Range(float min, float max);
  // A number in [0, 1], both ends included.
  float Value();

 private:
  uint64_t state_[4] = {};
};

// `count` bytes from the kernel's cryptographic generator (getrandom, else /dev/urandom).
std::vector<uint8_t> CryptoRandomBytes(size_t count);
// `byteCount` such bytes as lower-case hexadecimal (two digits a byte).
std::string CryptoRandomHex(size_t byteCount);
// A random version-4 UUID: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by
// hyphens.
std::string CryptoRandomUuid();

}  // namespace base
