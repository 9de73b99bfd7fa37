/*
 * Checks how an instant, held as microseconds since 1970, becomes storage text, JSON milliseconds
 * or debug text and is read back. A timestamp also has a mode, UTC or not, which decides the
 * suffix written and takes part in equality. Most cases build on one base instant, adding a few
 * microseconds or an offset in seconds. The local-zone cases take the machine's own zone, so they
 * must hold in whichever zone the tests run.
 */
#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/util/errors.h"
#include "core/util/timestamp.h"

using kx::Timestamp;

namespace {
// 2025-03-07T18:05:09.120Z
constexpr int64_t kBase = 1741370709120000;
}  // namespace

TEST(Timestamp, UtcStorageTextHasThreeOrSixFractionDigits) {
  EXPECT_EQ(Timestamp::utc(kBase).toStorageText(), "2025-03-07T18:05:09.120Z");
  EXPECT_EQ(Timestamp::utc(kBase + 456).toStorageText(), "2025-03-07T18:05:09.120456Z");
  EXPECT_EQ(Timestamp::utc(0).toStorageText(), "1970-01-01T00:00:00.000Z");
}

TEST(Timestamp, LocalStorageTextCarriesOffset) {
  EXPECT_EQ(Timestamp::withOffset(kBase, 3600).toStorageText(), "2025-03-07T19:05:09.120 +01:00");
  EXPECT_EQ(Timestamp::withOffset(kBase, -(3 * 3600 + 1800)).toStorageText(), "2025-03-07T14:35:09.120 -03:30");
  // Offset zero is not UTC mode: it is written as +00:00, never as Z, so the mode survives
  // storage.
  EXPECT_EQ(Timestamp::withOffset(kBase, 0).toStorageText(), "2025-03-07T18:05:09.120 +00:00");
}

// One instant after another in different zones: a text given again is the one
// of the same instant in the same zone.
TEST(Timestamp, StorageTextOfEachInstantAndZoneInTurn) {
  // The order matters: UTC and +00:00 share the same clock time, then an exact repeat, a new
  // offset, one microsecond more, and UTC again. A text remembered by instant or by offset alone
  // would come out wrong here.
  const std::pair<Timestamp, const char*> cases[] = {
      {Timestamp::utc(kBase), "2025-03-07T18:05:09.120Z"},
      {Timestamp::withOffset(kBase, 0), "2025-03-07T18:05:09.120 +00:00"},
      {Timestamp::withOffset(kBase, 0), "2025-03-07T18:05:09.120 +00:00"},
      {Timestamp::withOffset(kBase, 3600), "2025-03-07T19:05:09.120 +01:00"},
      {Timestamp::withOffset(kBase + 1, 3600), "2025-03-07T19:05:09.120001 +01:00"},
      {Timestamp::utc(kBase), "2025-03-07T18:05:09.120Z"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(t.toStorageText(), text);
}

// 3208 seconds is 53 minutes and 28 seconds, which an hh:mm offset cannot express; the error must
// name the argument and the value.
TEST(Timestamp, OffsetThatIsNotWholeMinutesIsRefused) {
  try {
    (void)Timestamp::withOffset(kBase, 3208).toStorageText();
    FAIL();
  } catch (const kx::ArgumentError& e) {
    EXPECT_EQ(e.name(), "offset");
    EXPECT_TRUE(e.message().contains("3208"));
  }
}

TEST(Timestamp, ReadingRules) {
  struct Case {
    const char* text;
    int64_t micros;
    bool utc;
  };
  // A text without a suffix counts as UTC, while an explicit offset, even +00:00, clears the UTC
  // flag. The offset is subtracted: 19:05 at +01:00 is 18:05 UTC, the base instant.
  const Case cases[] = {
      {"2025-03-07T18:05:09.120", kBase, true},
      {"2025-03-07T18:05:09.120Z", kBase, true},
      {"2025-03-07T18:05:09.120456Z", kBase + 456, true},
      {"2025-03-07T19:05:09.120 +01:00", kBase, false},
      {"2025-03-07T19:05:09.120+0100", kBase, false},
      {"2025-03-07T19:05:09.120+01", kBase, false},
      {"2025-03-07 18:05:09.120456+00:00", kBase + 456, false},
      {"1969-12-31T23:59:59.999Z", -1000, true},
      {"2025-03-07T14:35:09.120456 -03:30", kBase + 456, false},
      {"2025-03-07T18:05:09.120 +00:00", kBase, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = Timestamp::fromStorageText(QString::fromUtf8(c.text));
    EXPECT_EQ(t.micros(), c.micros);
    EXPECT_EQ(t.isUtc(), c.utc);
  }
  for (const char* bad : {"not a date", "2025-03-07T19:05:09.120 +01:6x", "2025-13-07T19:05:09.120 +01:00",
                          "2025-03-07T19:05:09.12x +01:00", "2025-03-07T19:05:09.120 *01:00"})
    EXPECT_FALSE(Timestamp::tryFromStorageText(QString::fromUtf8(bad)).has_value()) << bad;
}

// The local offset is remembered between the zone's transitions: around each
// clock change the answers stay those of the zone itself.
TEST(Timestamp, LocalOffsetsFollowTheZoneAcrossClockChanges) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  std::vector<int64_t> probes;
  for (int year : {1995, 2025, 2026}) {
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (const auto& tr : zone.transitions(from, from.addYears(1))) {
      const int64_t at = tr.atUtc.toMSecsSinceEpoch() * 1000;
      // An hour and one microsecond to either side, plus the change itself, catch a range boundary
      // that is off by one.
      for (int64_t d : {int64_t(-3600000000), int64_t(-1), int64_t(0), int64_t(1), int64_t(3600000000)})
        probes.push_back(at + d);
    }
    probes.push_back(from.toMSecsSinceEpoch() * 1000);
  }
  // Back and forth, so that a remembered range is left in both directions.
  for (int pass = 0; pass < 2; ++pass) {
    for (int64_t us : probes) {
      // Qt takes milliseconds, so microseconds are rounded down, not towards zero: -1 gives -(1000
      // / 1000) = -1. One microsecond before a change thus stays before it.
      const int expected = zone.offsetFromUtc(
          QDateTime::fromMSecsSinceEpoch(us >= 0 ? us / 1000 : -((-us + 999) / 1000), QTimeZone::utc()));
      EXPECT_EQ(Timestamp::localOffsetAt(us), expected) << us;
    }
    std::reverse(probes.begin(), probes.end());
  }
}

TEST(Timestamp, StorageTextRoundTripsInLocalZone) {
  for (int64_t us : {kBase, kBase + 1, int64_t(-1000), int64_t(-1), int64_t(951782400000000)}) {
    const auto local = Timestamp::local(us);
    EXPECT_EQ(Timestamp::fromStorageText(local.toStorageText()), local);
    const auto utc = Timestamp::utc(us);
    EXPECT_EQ(Timestamp::fromStorageText(utc.toStorageText()), utc);
  }
}

TEST(Timestamp, JsonMillisFloorBefore1970) {
  EXPECT_EQ(Timestamp::utc(-1).toJsonMillis(), -1);
  EXPECT_EQ(Timestamp::utc(-1000).toJsonMillis(), -1);
  // Plain integer division would give -1 here; rounding down gives -2.
  EXPECT_EQ(Timestamp::utc(-1001).toJsonMillis(), -2);
  EXPECT_EQ(Timestamp::utc(kBase + 999).toJsonMillis(), kBase / 1000);
  const auto back = Timestamp::fromJsonMillis(-1);
  EXPECT_FALSE(back.isUtc());
  EXPECT_EQ(back.micros(), -1000);
}

TEST(Timestamp, EqualityNeedsSameInstantAndMode) {
  EXPECT_EQ(Timestamp::utc(kBase), Timestamp::utc(kBase));
  // Must hold even on a machine whose local offset is zero, as the mode alone tells the two apart.
  EXPECT_NE(Timestamp::utc(kBase), Timestamp::local(kBase));
  EXPECT_TRUE(Timestamp::utc(kBase).isAtSameMomentAs(Timestamp::local(kBase)));
}

TEST(Timestamp, YearsOutsideFourDigitsUseSixWithSign) {
  EXPECT_EQ(Timestamp::fromFields({12345, 1, 1, 0, 0, 0, 0, 0}, true).toStorageText(), "+012345-01-01T00:00:00.000Z");
  // The year -44 is padded to four digits behind its sign; 12345 needs six and a plus.
  EXPECT_EQ(Timestamp::fromFields({-44, 3, 15, 0, 0, 0, 0, 0}, true).toStorageText(), "-0044-03-15T00:00:00.000Z");
}

TEST(Timestamp, DebugTextForm) {
  EXPECT_EQ(Timestamp::utc(kBase).toString(), "2025-03-07 18:05:09.120Z");
  // The debug form shows the shifted clock time but drops the offset, so unlike the storage text
  // it does not identify the instant.
  EXPECT_EQ(Timestamp::withOffset(kBase + 456, 3600).toString(), "2025-03-07 19:05:09.120456");
}
