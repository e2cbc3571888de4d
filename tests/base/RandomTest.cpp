/*
 * Pins down what callers may rely on from the random sources: a seed fixes the sequence, integer
 * ranges leave out the maximum and float ranges stay within both ends. The range cases each own a
 * generator with a fixed seed, so their statistical tolerances do not depend on luck from run to
 * run. The stream case instead reseeds the two shared generators and leaves them advanced. The
 * cryptographic case takes no seed, so it checks sizes, alphabet and layout, and that results
 * differ.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace base {
namespace {

// Takes the generator by reference, so a second call carries on where the first stopped.
std::vector<uint32_t> Draw(Random& r, int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(r.NextUInt32());
  return values;
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  const auto first = Draw(a, 64);
  EXPECT_EQ(first, Draw(b, 64));
  EXPECT_NE(first, Draw(c, 64));
  // 64 draws have moved the state on; reseeding must discard all of it to reach the first value
  // again.
  a.Seed(42);
  EXPECT_EQ(first, Draw(a, 64));
  // Seeded from the kernel: two generators do not agree.
  Random d;
  Random e;
  EXPECT_NE(Draw(d, 8), Draw(e, 8));
}

TEST(RandomTest, IntegerRangesExcludeMax) {
  Random r(7);
  struct Case {
    int min;
    int max;
  };
  for (const Case c : {Case{0, 10}, Case{1, 4}, Case{-5, 5}, Case{0, 2}, Case{-3, -1}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // 2000 draws over at most 10 values make a missed value practically impossible, so the count
    // shows that each one is reachable: -3..-1 must give exactly -3 and -2.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  // min > max counts down from min: (max, min].
  std::set<int> down;
  for (int i = 0; i < 500; ++i) down.insert(r.Range(3, 0));
  EXPECT_EQ(down, (std::set<int>{1, 2, 3}));
  // The widest ranges stay defined.
  for (int i = 0; i < 100; ++i) {
    // The span here is 2^32 - 1, which an int cannot hold.
    EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_GT(r.Range(INT_MAX, INT_MIN), INT_MIN);
  }
}

// A range of 3 x 2^30 over 32 random bits: a modulo reduction would put half the draws in the
// first third.
TEST(RandomTest, NoModuloBias) {
  Random r(11);
  const int min = INT_MIN;
  const int max = 1 << 30;  // INT_MIN + 3 x 2^30
  const int firstThird = INT_MIN + (1 << 30);
  int low = 0;
  const int n = 30000;
  for (int i = 0; i < n; ++i) low += r.Range(min, max) < firstThird;
  // The standard deviation of the share is about 0.003, so 0.02 leaves ample room while a share of
  // one half fails clearly.
  EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3, 0.02);

  std::array<int, 10> buckets{};
  for (int i = 0; i < 100000; ++i) ++buckets[static_cast<size_t>(r.Range(0, 10))];
  for (int count : buckets) EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random r(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float a = r.Range(0.9f, 1.2f);
    ASSERT_GE(a, 0.9f);
    ASSERT_LE(a, 1.2f);
    float b = r.Range(0.2f, -0.2f);
    ASSERT_GE(b, -0.2f);
    ASSERT_LE(b, 0.2f);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

// Drawing from the cosmetic stream leaves the gameplay sequence as it was.
TEST(RandomTest, StreamsAreIndependent) {
  Random::Gameplay().Seed(99);
  std::vector<int> alone;
  for (int i = 0; i < 50; ++i) alone.push_back(Random::Gameplay().Range(0, 10000));

  Random::Gameplay().Seed(99);
  Random::Cosmetic().Seed(99);
  std::vector<int> interleaved;
  for (int i = 0; i < 50; ++i) {
    // Zero to three cosmetic draws come before each gameplay draw; shared state would shift the
    // sequence from i = 1 on.
    for (int k = 0; k < i % 4; ++k) Random::Cosmetic().Range(-0.05f, 0.05f);
    interleaved.push_back(Random::Gameplay().Range(0, 10000));
  }
  EXPECT_EQ(alone, interleaved);
  EXPECT_NE(&Random::Gameplay(), &Random::Cosmetic());
}

TEST(RandomTest, CryptographicSource) {
  EXPECT_TRUE(CryptoRandomBytes(0).empty());
  EXPECT_EQ(CryptoRandomBytes(100000).size(), 100000u);
  EXPECT_NE(CryptoRandomBytes(32), CryptoRandomBytes(32));

  const std::string hex = CryptoRandomHex(16);
  EXPECT_EQ(hex.size(), 32u);
  EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);

  std::set<std::string> ids;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = CryptoRandomUuid();
    ASSERT_EQ(id.size(), 36u);
    for (size_t k = 0; k < id.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23) {
        ASSERT_EQ(id[k], '-') << id;
      } else {
        ASSERT_NE(std::string("0123456789abcdef").find(id[k]), std::string::npos) << id;
      }
    }
    // A version 4 UUID has its version digit at index 14 and its variant at 19, where the top bits
    // 10 allow only 8, 9, a or b.
    ASSERT_EQ(id[14], '4') << id;
    ASSERT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 1000u);
}

}  // namespace
}  // namespace base
