/*
 * Checks the date texts that formatDate builds from a skeleton and a language, for plain dates,
 * QDateTime instants and Timestamps. A table of fixed texts covers the skeletons; the instants are
 * compared with what the local date gives, so that test holds in any time zone. The last test
 * covers how a locale name picks the language.
 */
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "core/util/timestamp.h"
#include "l10n/date_format.h"

namespace kx {
namespace {

// One skeleton with its expected text per language; the texts are read as UTF-8, the skeleton as
// Latin-1.
struct Case {
  const char* skeleton;
  const char* de;
  const char* en;
  const char* fr;
};

// ICU 72's texts for Saturday, 3 May 2025, 09:05.
const Case kCases[] = {
    {"yMMMd", "3. Mai 2025", "May 3, 2025", "3 mai 2025"},
    {"yMMMM", "Mai 2025", "May 2025", "mai 2025"},
    {"yMMMEd", "Sa., 3. Mai 2025", "Sat, May 3, 2025", "sam. 3 mai 2025"},
    {"yMd", "3.5.2025", "5/3/2025", "03/05/2025"},
    {"EEEE", "Samstag", "Saturday", "samedi"},
    {"yMMMMd", "3. Mai 2025", "May 3, 2025", "3 mai 2025"},
    {"yMEd", "Sa., 3.5.2025", "Sat, 5/3/2025", "sam. 03/05/2025"},
    {"Hm", "09:05", "09:05", "09:05"},
    {"jm", "09:05", "9:05\u202fAM", "09:05"},
    {"yMMMMEEEEd", "Samstag, 3. Mai 2025", "Saturday, May 3, 2025", "samedi 3 mai 2025"},
    {"MMMd", "3. Mai", "May 3", "3 mai"},
    {"Md", "3.5.", "5/3", "03/05"},
};

TEST(DateFormatTest, SkeletonsInEachLanguage) {
  // Day, month and hour have one digit, so padding shows: 3.5.2025 in German but 03/05/2025 in
  // French.
  const QDate date(2025, 5, 3);
  const QTime time(9, 5);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.skeleton);
    const QString sk = QString::fromLatin1(c.skeleton);
    EXPECT_EQ(formatDate(sk, Language::de, date, time), QString::fromUtf8(c.de));
    EXPECT_EQ(formatDate(sk, Language::en, date, time), QString::fromUtf8(c.en));
    EXPECT_EQ(formatDate(sk, Language::fr, date, time), QString::fromUtf8(c.fr));
  }
  // A single y still prints the full year, as 2025 in the table shows.
  EXPECT_EQ(datePattern(u"yMd", Language::de), QStringLiteral("d.M.y"));
  EXPECT_EQ(datePattern(u"yMd", Language::fr), QStringLiteral("dd/MM/y"));
}

TEST(DateFormatTest, InstantsShowTheirLocalWallClock) {
  // An instant near midnight UTC falls on another local day in many zones;
  // the text follows the local day whatever TZ the test runs under.
  const QDateTime utc(QDate(2024, 12, 31), QTime(23, 30), Qt::UTC);
  const QDateTime local = utc.toLocalTime();
  // One hour east of UTC, for example, this is already Wednesday, 1 January 2025, not Tuesday the
  // 31st.
  const QString expectedDate = formatDate(u"yMMMMEEEEd", Language::de, local.date());
  EXPECT_EQ(formatDate(u"yMMMMEEEEd", Language::de, utc), expectedDate);
  // Milliseconds times 1000, as Timestamp::utc counts in microseconds.
  const Timestamp ts = Timestamp::utc(utc.toMSecsSinceEpoch() * 1000);
  EXPECT_EQ(formatDate(u"yMMMMEEEEd", Language::de, ts), expectedDate);
  EXPECT_EQ(formatDate(u"Hm", Language::en, ts), local.time().toString(QStringLiteral("HH:mm")));

  // A local timestamp keeps its own fields.
  const Timestamp noon = Timestamp::fromFields({2025, 5, 3, 12, 0, 0, 0, 0}, false);
  EXPECT_EQ(formatDate(u"yMd", Language::de, noon), QStringLiteral("3.5.2025"));
  EXPECT_EQ(formatDate(u"Hm", Language::fr, noon), QStringLiteral("12:00"));
  // An invalid QDateTime gives an empty text, not a made-up date.
  EXPECT_TRUE(formatDate(u"yMd", Language::de, QDateTime()).isEmpty());
}

TEST(DateFormatTest, LocaleNamesCountByLanguage) {
  EXPECT_EQ(dateLanguage(u"de"), Language::de);
  EXPECT_EQ(dateLanguage(u"en_GB"), Language::en);
  EXPECT_EQ(dateLanguage(u"fr-CA"), Language::fr);
  EXPECT_EQ(dateLanguage(u"EN"), Language::en);
  // A language without texts of its own falls back to German, as does an empty name.
  EXPECT_EQ(dateLanguage(u"es"), Language::de);
  EXPECT_EQ(dateLanguage(u""), Language::de);
}

}  // namespace
}  // namespace kx
