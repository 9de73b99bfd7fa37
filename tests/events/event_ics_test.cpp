// Calendar files: the text written, read back with Debian's python3-icalendar.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "events_fixture.h"
#include "features/events/event_ics.h"
#include "features/events/event_pdf.h"
#include "shared/text/csv_export.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

using events::EventIcs;
using test::localAt;

// The id takes only the first eight characters of the title: "Sommerfest 2025" becomes
// "e-Sommerfe". Titles that begin alike therefore get the same id.
db::ClubEvent eventNamed(const QString& title, std::optional<QString> location = std::nullopt,
                         std::optional<QString> description = std::nullopt) {
  db::ClubEvent e;
  e.id = QStringLiteral("e-") + title.left(8);
  e.title = title;
  e.location = location;
  e.description = description;
  return e;
}

// Status 1 is a cancelled date. A location left out falls back to the event's, while one that is
// set, even to blank, replaces it.
db::ClubEventOccurrence dateOf(const db::ClubEvent& e, const QString& id, Timestamp start, Timestamp end,
                               int64_t status = 0, std::optional<QString> location = std::nullopt) {
  db::ClubEventOccurrence o;
  o.id = id;
  o.eventId = e.id;
  o.startAt = start;
  o.endAt = end;
  o.status = status;
  o.location = location;
  return o;
}

// Reads the file with python3-icalendar and prints one line per event:
// UID|SUMMARY|LOCATION|DESCRIPTION|DTSTART (UTC ISO).
QStringList readBack(const QString& path) {
  // The path is passed as an argument of its own and not written into the script, so it needs no
  // quoting.
  QProcess py;
  py.start(QStringLiteral("/usr/bin/python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys, icalendar\n"
                           "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                           "assert cal['PRODID'] == '-//Kugelix//Events//EN'\n"
                           "for ev in cal.walk('VEVENT'):\n"
                           "  parts = [str(ev.get(k, '')) for k in ('UID', 'SUMMARY', 'LOCATION', 'DESCRIPTION')]\n"
                           "  parts.append(ev.decoded('DTSTART').strftime('%Y-%m-%dT%H:%M:%SZ'))\n"
                           "  sys.stdout.buffer.write(('|'.join(parts)).encode('utf-8') + b'\\x1e')\n"),
            path});
  // -1 waits without a limit, where the default would give up after 30 seconds and leave the
  // output incomplete.
  py.waitForFinished(-1);
  // A file that cannot be parsed, or one with another PRODID, ends the script with an error, and
  // its message is shown here.
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  // Events are parted by the byte 0x1e because a description may itself contain line breaks. Each
  // event ends with that byte, so the empty piece after the last one is skipped.
  QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split(QChar(0x1e), Qt::SkipEmptyParts);
  return out;
}

// Stores the text twice, once with the kept test outputs and once in dir for reading back. The
// returned path is good only as long as dir lives.
QString keep(const QString& text, const QString& name, QTemporaryDir& dir) {
  const QByteArray bytes = text.toUtf8();
  testing::keepExport(bytes, name);
  const QString path = dir.filePath(name);
  // Closed when the function returns, which writes out the buffer, so the reader started
  // afterwards finds the whole file.
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

TEST(EventIcs, EscapesFoldsAndEndsEveryLineWithCrLf) {
  QTemporaryDir dir;
  // The phrase has 42 characters, so eight of them make 336, cut to 300. Its umlauts take two
  // bytes each in UTF-8 and the dash three, so folding by characters would exceed the limit in
  // octets.
  const QString longText = QString(QStringLiteral("Äußerst schöne Übung für Groß und Klein – ")).repeated(8).left(300);
  ASSERT_EQ(longText.size(), 300);
  // The title holds a semicolon and a comma, the place a backslash and outer blanks, and the
  // description all three kinds of line break.
  auto e = eventNamed(QStringLiteral("Grillabend; Sommer, 2025"), QStringLiteral("  Vereinsheim\\Platz 1 "),
                      QStringLiteral("Zeile 1\nZeile 2\r\nZeile 3\rZeile 4 ") + longText);
  const auto o = dateOf(e, QStringLiteral("occ-1"), localAt(2025, 9, 7, 18), localAt(2025, 9, 7, 20));
  // The last argument is the time of writing; a fixed zero makes the DTSTAMP line predictable.
  const QString text = EventIcs::dateCalendar(e, o, Timestamp::utc(0));
  // The line breaks in the search text tie the match to a whole line, so a value that was cut
  // short or folded would not pass.
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nSUMMARY:Grillabend\\; Sommer\\, 2025\r\n")));
  // In the file this is two backslashes, the escaped form of the single one in the place; the
  // outer blanks are gone.
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nLOCATION:Vereinsheim\\\\Platz 1\r\n")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("END:VCALENDAR\r\n")));
  EXPECT_TRUE(text.startsWith(
      QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kugelix//Events//EN\r\nCALSCALE:GREGORIAN\r\n")));
  // 18:00 in Berlin is 16:00 UTC in September. In another time zone the same local time gives a
  // different stamp, so the check runs only there.
  if (test::inBerlin()) {
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nDTSTART:20250907T160000Z\r\n")));
  }
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nDTSTAMP:19700101T000000Z\r\n")));
  // Every physical line holds at most 75 octets and ends in CR LF; no bare CR or LF.
  const QByteArray bytes = text.toUtf8();
  // Splitting at LF leaves the CR at the end of each piece. The piece after the last line break is
  // empty and is skipped.
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.isEmpty()) continue;
    EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
    // The CR is still part of the piece but does not count towards the 75 octets.
    EXPECT_LE(line.size() - 1, 75) << line.toStdString();
    EXPECT_EQ(line.count('\r'), 1) << line.toStdString();
    // Half a character decodes to the replacement character, which encodes to other bytes, so the
    // round trip would no longer match.
    EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << "a line was cut inside a character";
  }
  const QString path = keep(text, EventIcs::safeName(e.title) + QStringLiteral(".ics"), dir);
  const auto back = readBack(path);
  ASSERT_EQ(back.size(), 1);
  const QStringList f = back[0].split(QLatin1Char('|'));
  // None of the texts contains the separator, so one event splits into exactly five fields.
  ASSERT_EQ(f.size(), 5);
  EXPECT_EQ(f[0], QStringLiteral("occ-1@kugelix"));
  EXPECT_EQ(f[1], e.title);
  EXPECT_EQ(f[2], QStringLiteral("Vereinsheim\\Platz 1"));
  // All three kinds of line break come back as a plain LF, and CR LF counts as one break, not two.
  EXPECT_EQ(f[3], QStringLiteral("Zeile 1\nZeile 2\nZeile 3\nZeile 4 ") + longText);
  // Turns 20250907T160000Z into 2025-09-07T16:00:00Z. Each position counts the characters inserted
  // before it, so the inserts must run from left to right.
  EXPECT_EQ(f[4], EventIcs::stamp(o.startAt)
                      .insert(4, QLatin1Char('-'))
                      .insert(7, QLatin1Char('-'))
                      .insert(13, QLatin1Char(':'))
                      .insert(16, QLatin1Char(':')));
}

TEST(EventIcs, PlacesAndDescriptions) {
  const auto e = eventNamed(QStringLiteral("Training"), QStringLiteral("Boulodrome"), QStringLiteral("   "));
  const auto own =
      dateOf(e, QStringLiteral("a"), localAt(2025, 9, 7, 18), localAt(2025, 9, 7, 20), 1, QStringLiteral("Halle 2"));
  const auto inherited = dateOf(e, QStringLiteral("b"), localAt(2025, 9, 7, 18), localAt(2025, 9, 7, 20));
  // The location is set but blank, which is not the same as left out: this date gets no place at
  // all, not even the event's.
  const auto emptyOwn = dateOf(e, QStringLiteral("c"), localAt(2025, 9, 7, 18), localAt(2025, 9, 7, 20), 0, QString());
  EXPECT_TRUE(EventIcs::dateCalendar(e, own, Timestamp()).contains(QStringLiteral("\r\nLOCATION:Halle 2\r\n")));
  EXPECT_TRUE(
      EventIcs::dateCalendar(e, inherited, Timestamp()).contains(QStringLiteral("\r\nLOCATION:Boulodrome\r\n")));
  EXPECT_FALSE(EventIcs::dateCalendar(e, emptyOwn, Timestamp()).contains(QStringLiteral("LOCATION:")));
  // A cancelled date exported alone still has its block; blanks write no description.
  const QString text = EventIcs::dateCalendar(e, own, Timestamp());
  EXPECT_TRUE(text.contains(QStringLiteral("BEGIN:VEVENT")));
  EXPECT_FALSE(text.contains(QStringLiteral("DESCRIPTION:")));
}

TEST(EventIcs, AllUpcomingDatesAndFileNames) {
  QTemporaryDir dir;
  // The end of a date is measured against this time, so the test does not depend on the real
  // clock.
  const Timestamp now = localAt(2025, 9, 10, 12);
  const auto e = eventNamed(QStringLiteral("Sommerfest 2025"));
  // The two past dates ended 11 and 13 hours before now. Only the first is expected in the file,
  // so the cut-off lies between them. The latest date stands first here to show that the output is
  // sorted.
  std::vector<db::ClubEventOccurrence> dates = {
      dateOf(e, QStringLiteral("later"), localAt(2025, 9, 20, 18), localAt(2025, 9, 20, 20)),
      dateOf(e, QStringLiteral("ended11h"), now.addSeconds(-13 * 3600), now.addSeconds(-11 * 3600)),
      dateOf(e, QStringLiteral("ended13h"), now.addSeconds(-15 * 3600), now.addSeconds(-13 * 3600)),
      dateOf(e, QStringLiteral("cancelled"), localAt(2025, 9, 12, 18), localAt(2025, 9, 12, 20), 1),
  };
  // Its event is not in the list passed on, so the date has no title to show and must be left out.
  db::ClubEventOccurrence orphan = dateOf(eventNamed(QStringLiteral("gone")), QStringLiteral("orphan"),
                                          localAt(2025, 9, 11, 18), localAt(2025, 9, 11, 20));
  dates.push_back(orphan);
  const auto text = EventIcs::allCalendar({e}, dates, now);
  ASSERT_TRUE(text);
  const QString path = keep(*text, EventIcs::kAllFileName, dir);
  const auto back = readBack(path);
  // Five dates go in and two come out: the cancelled one, the one that ended 13 hours ago and the
  // orphan are dropped.
  ASSERT_EQ(back.size(), 2);
  EXPECT_TRUE(back[0].startsWith(QStringLiteral("ended11h@kugelix|")));
  EXPECT_TRUE(back[1].startsWith(QStringLiteral("later@kugelix|")));
  // Each exported event carries the same time of writing, so the stamp appears once for each of
  // the two.
  EXPECT_EQ(text->count(QStringLiteral("DTSTAMP:") + EventIcs::stamp(now)), 2);
  // Only cancelled dates ahead: nothing to export.
  EXPECT_FALSE(EventIcs::allCalendar({e}, {dates[3]}, now));

  EXPECT_EQ(EventIcs::safeName(QStringLiteral("Sommerfest 2025")), QStringLiteral("Sommerfest_2025"));
  // Letters of every language stay; only what a file system forbids goes.
  EXPECT_EQ(EventIcs::safeName(QStringLiteral("Übung")), QStringLiteral("Übung"));
  EXPECT_EQ(EventIcs::safeName(QStringLiteral("Fête à Çà")), QStringLiteral("Fête_à_Çà"));
  // When nothing usable is left, the name falls back to "event", so the file never has an empty
  // one.
  EXPECT_EQ(EventIcs::safeName(QStringLiteral("???")), QStringLiteral("event"));
  // Outer blanks go, while each inner blank becomes its own underscore, so two blanks give two.
  EXPECT_EQ(EventIcs::safeName(QStringLiteral("  A  b_c-d! ")), QStringLiteral("A__b_c-d!"));
  // Forbidden characters vanish without a substitute, but a tab counts as a blank and becomes an
  // underscore.
  EXPECT_EQ(EventIcs::safeName(QStringLiteral("a/b\\c:d*e<f>g|h\"i\tj")), QStringLiteral("abcdefghi_j"));
  // Only the dot at the end goes; the one inside the date stays.
  EXPECT_EQ(EventIcs::safeName(QStringLiteral("Fest 12.07.")), QStringLiteral("Fest_12.07"));
  EXPECT_EQ(EventIcs::safeName(QStringLiteral(" ... ")), QStringLiteral("event"));
}

TEST(EventPdfOrder, NamesFollowTheLanguagesCollation) {
  db::ClubEvent e;
  e.title = QStringLiteral("Training");
  db::ClubEventOccurrence o;
  o.id = QStringLiteral("o");
  o.startAt = localAt(2030, 5, 4, 18);
  o.endAt = localAt(2030, 5, 4, 20);
  std::vector<db::ClubEventSignup> signups;
  // Players missing from the map show under their ids: the ids are the names here.
  for (const char* name : {"Zorro", "Özil", "anna", "Otto", "Émile", "Eva"}) {
    db::ClubEventSignup s;
    s.occurrenceId = o.id;
    s.playerId = QString::fromUtf8(name);
    // All six give the same response and so land in one group, the first, which is compared below.
    s.response = 0;
    signups.push_back(s);
  }
  for (Language lang : {Language::de, Language::en, Language::fr}) {
    const auto c = events::EventPdf::content(e, o, signups, {}, true, lang);
    ASSERT_FALSE(c.groups.empty());
    // By plain character codes "anna" would follow "Zorro", and the accented names would come
    // last. Here case and accents give way to the base letters: Émile before Eva because m
    // precedes v, Otto before Özil because t precedes z.
    EXPECT_EQ(c.groups[0].second, (QStringList{"anna", "Émile", "Eva", "Otto", "Özil", "Zorro"}));
  }
}

TEST(EventIcs, SavingAsksNothingWhenThereIsNoDateAndWritesWithoutByteOrderMark) {
  QTemporaryDir dir;
  QWidget host;
  host.resize(600, 400);
  int dialogs = 0;
  // Chosen without an extension on purpose: the file is expected under this name with .ics added.
  QString target = dir.filePath(QStringLiteral("chosen"));
  // Stands in for the save dialog. It counts the calls, checks the title and the suggested name,
  // and answers with the target path.
  setSaveDialogForTesting([&](QWidget*, const QString& title, const QString& start, const QString&) {
    ++dialogs;
    EXPECT_EQ(title, QStringLiteral("Zum Kalender (.ics)"));
    EXPECT_TRUE(start.endsWith(QStringLiteral("Sommerfest_2025.ics"))) << start.toStdString();
    return target;
  });
  const auto e = eventNamed(QStringLiteral("Sommerfest 2025"));
  const auto cancelled = dateOf(e, QStringLiteral("x"), localAt(2030, 1, 1, 18), localAt(2030, 1, 1, 20), 1);
  EventIcs::exportAll(&host, {e}, {cancelled});
  // The check for dates comes before the question for a file name, so with nothing to export the
  // user sees only the message.
  EXPECT_EQ(dialogs, 0);
  ASSERT_TRUE(KugelixSnackBar::current(&host));
  EXPECT_EQ(KugelixSnackBar::current(&host)->message(), QStringLiteral("Es stehen keine kommenden Termine an."));

  // The same cancelled date can still be saved when it is exported alone, and now the dialog opens
  // once.
  EventIcs::exportDate(&host, e, cancelled);
  EXPECT_EQ(dialogs, 1);
  QFile f(target + QStringLiteral(".ics"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared from the very first byte, so a byte order mark in front of BEGIN would fail here.
  EXPECT_TRUE(f.readAll().startsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_EQ(KugelixSnackBar::current(&host)->message(), QStringLiteral("Kalenderdatei gespeichert."));
  setSaveDialogForTesting({});
}

}  // namespace
}  // namespace kx
