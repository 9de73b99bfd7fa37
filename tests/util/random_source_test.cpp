/*
 * Holds the random source to repeatable behaviour: equal seeds give equal numbers and equal
 * shuffles, and upper bounds are exclusive. The identifiers are checked by length, version digit
 * and time order.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/util/random_source.h"
#include "core/util/uuid.h"

TEST(RandomSource, SameSeedSameSequence) {
  kx::RandomSource a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextInt(1000), b.nextInt(1000));
  // std::mt19937 is specified to give 4123659995 as its 10000th output for the default seed.
  kx::RandomSource c(5489);
  uint32_t v = 0;
  for (int i = 0; i < 10000; ++i) v = c.nextUint32();
  EXPECT_EQ(v, 4123659995u);
}

TEST(RandomSource, BoundsAndDoubles) {
  kx::RandomSource r(7);
  std::set<int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const auto x = r.nextInt(6);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 6);
    seen.insert(x);
    const double d = r.nextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // With a fixed seed the 2000 draws repeat on each run, so finding all six values 0 to 5 does not
  // hang on luck.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_THROW(r.nextInt(0), std::invalid_argument);
}

TEST(RandomSource, ShuffleIsAPermutationAndRepeatable) {
  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  kx::RandomSource a(3), b(3);
  auto x = a.shuffled(v), y = b.shuffled(v);
  EXPECT_EQ(x, y);
  std::sort(x.begin(), x.end());
  EXPECT_EQ(x, v);
}

TEST(Uuid, Versions) {
  const QString v4 = kx::uuidV4();
  EXPECT_EQ(v4.size(), 36);
  EXPECT_EQ(v4[14], QLatin1Char('4'));
  const QString v7 = kx::uuidV7(1741370709120);
  EXPECT_EQ(v7[14], QLatin1Char('7'));
  EXPECT_TRUE(v7.startsWith("0195"));  // 48-bit millisecond prefix
  // The time leads the text, so 1000 (hex 3e8) sorts below 2000 (hex 7d0) whatever digits follow.
  EXPECT_LT(kx::uuidV7(1000), kx::uuidV7(2000));
  const QString hex = kx::randomHexId();
  EXPECT_EQ(hex.size(), 32);
  EXPECT_EQ(hex, hex.toLower());
}
