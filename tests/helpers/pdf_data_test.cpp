// What the roster's timetable and list print, and the documents they make.
#include <gtest/gtest.h>

#include <QProcess>

#include "core/helpers/helper_pdf_data.h"
#include "core/pdf/pdf_documents.h"
#include "helpers/helpers_fixture.h"
#include "support/test_outputs.h"

using namespace kx;
using namespace kx::helpers;
using namespace kx::test;

namespace {

// One evening shift on 13 June and five shifts on 14 June. The names map leaves out the player id
// "gone" on purpose, to show how a signup without a known name prints.
struct Roster {
  std::vector<db::HelperSlot> shifts;
  std::vector<db::HelperSlotSignup> signups;
  QHash<QString, QString> names{{QStringLiteral("p1"), QStringLiteral("Anna Berg")},
                                {QStringLiteral("p2"), QStringLiteral("Bert Vogel")}};
  Roster() {
    // Created out of date order; the store streams them by start.
    shifts.push_back(
        slotRow(QStringLiteral("k1"), at(2025, 6, 14, 9), at(2025, 6, 14, 11), 2, 0, QStringLiteral(" Kasse ")));
    // No title is given, so the printed title comes from task kind 5. Shift b2 below shares that
    // kind and has to land in the same column although k2 starts between them.
    shifts.push_back(slotRow(QStringLiteral("b1"), at(2025, 6, 14, 10), at(2025, 6, 14, 12), 2, 5));
    shifts.push_back(
        slotRow(QStringLiteral("k2"), at(2025, 6, 14, 12), at(2025, 6, 14, 13), 1, 0, QStringLiteral("Kasse")));
    shifts.push_back(slotRow(QStringLiteral("b2"), at(2025, 6, 14, 14), at(2025, 6, 14, 16), 2, 5));
    // Starts on 14 June and ends on 15 June. It must be filed under its start day and must not
    // open a third day.
    shifts.push_back(slotRow(QStringLiteral("n1"), at(2025, 6, 14, 23), at(2025, 6, 15, 1), 1, 9));
    // Has to follow the push of n1 directly, as back() means the last shift added. A place made of
    // blanks counts as no place.
    shifts.back().location = QStringLiteral("   ");
    // Put in front to keep the vector in start order, since the day before comes first. From here
    // on front() is d0, which the next line relies on.
    shifts.insert(shifts.begin(), slotRow(QStringLiteral("d0"), at(2025, 6, 13, 18), at(2025, 6, 13, 20), 3, 0));
    shifts.front().location = QStringLiteral(" Clubheim ");
    signups = {signupRow(QStringLiteral("k1"), QStringLiteral("p1")),
               signupRow(QStringLiteral("k1"), QStringLiteral("gone")),
               signupRow(QStringLiteral("b1"), QStringLiteral("p2"))};
  }
};

TEST(HelperPdfData, TimetableColumnsByTitleInFirstOccurrence) {
  Roster r;
  std::vector<db::HelperSlot> ordered(r.shifts.begin(), r.shifts.end());
  const auto days = helperGridDays(de(), ordered, r.signups, r.names);
  // Days follow the local start date: d0 alone on Friday, the other five on Saturday, n1 included.
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].dayLabel, QStringLiteral("Freitag, 13. Juni 2025"));
  ASSERT_EQ(days[0].columns.size(), 1u);
  EXPECT_EQ(days[0].columns[0].cells[0].location, QStringLiteral("Clubheim"));
  const auto& cols = days[1].columns;
  // Five shifts make three columns. " Kasse " and "Kasse" are one title after trimming, b1 and b2
  // share the label of kind 5, and n1 stands alone. The columns follow the first start: 09:00,
  // 10:00, 23:00.
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].title, QStringLiteral("Kasse"));
  EXPECT_EQ(cols[1].title, QStringLiteral("Getränke / Bar"));
  EXPECT_EQ(cols[2].title, QStringLiteral("Parkplatz"));
  ASSERT_EQ(cols[0].cells.size(), 2u);
  ASSERT_EQ(cols[1].cells.size(), 2u);
  EXPECT_EQ(cols[1].cells[0].time, QStringLiteral("10:00–12:00"));
  EXPECT_EQ(cols[1].cells[1].time, QStringLiteral("14:00–16:00"));
  // The dash stands for "gone", who signed up but has no entry in names. It is no free place: the
  // next cell has capacity 1 and no signup, and its list is empty.
  EXPECT_EQ(cols[0].cells[0].helpers, (QStringList{"Anna Berg", "—"}));
  EXPECT_TRUE(cols[0].cells[1].helpers.isEmpty());
  EXPECT_EQ(cols[2].cells[0].time, QStringLiteral("23:00–01:00"));
  EXPECT_EQ(cols[2].cells[0].location, QString());
}

TEST(HelperPdfData, ListRowsPerDay) {
  Roster r;
  const auto groups = helperListGroups(de(), r.shifts, r.signups, r.names);
  ASSERT_EQ(groups.size(), 2u);
  // Unlike the timetable, the list does not merge by title: each shift keeps its own row, so b1
  // stands between the two Kasse shifts.
  ASSERT_EQ(groups[1].rows.size(), 5u);
  EXPECT_EQ(groups[1].rows[0].task, QStringLiteral("Kasse"));
  EXPECT_EQ(groups[1].rows[1].task, QStringLiteral("Getränke / Bar"));
  EXPECT_EQ(groups[1].rows[1].helpers, QStringList{QStringLiteral("Bert Vogel")});
  EXPECT_TRUE(helperListGroups(de(), {}, {}, {}).empty());
}

// Runs a command line tool to its end, with no time limit, and returns its output and error text
// joined, so callers need not know which stream carries the message. A tool that cannot be started
// gives an empty text, and the contains checks then fail.
QString run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

TEST(HelperPdfData, DocumentsOfADayWithSevenTasks) {
  std::vector<db::HelperSlot> shifts;
  // Seven one-hour shifts back to back, 08:00–09:00 up to 14:00–15:00, with kinds 0 to 6 and no
  // titles, so the printed names come from the task labels.
  for (int k = 0; k < 7; ++k)
    shifts.push_back(slotRow(QStringLiteral("s%1").arg(k), at(2025, 6, 14, 8 + k), at(2025, 6, 14, 9 + k), 2, k));
  db::Tournament t;
  t.id = QStringLiteral("t1");
  t.name = QStringLiteral("Sommerturnier");
  t.startDate = at(2025, 6, 14, 9);
  PdfHelperGridArgs grid;
  grid.locale = QStringLiteral("de");
  grid.tournament = t;
  grid.labels = PdfHelperTimetableLabels::forLanguage(Language::de);
  grid.days = helperGridDays(de(), shifts, {}, {});
  PdfHelperListArgs list;
  list.locale = QStringLiteral("de");
  list.tournament = t;
  list.labels = PdfHelperListLabels::forLanguage(Language::de);
  list.groups = helperListGroups(de(), shifts, {}, {});
  QTemporaryDir dir;
  struct Doc {
    // Just the start of the file name is compared; what follows the last hyphen is left open.
    const char* nameMark;
    PdfDocument doc;
    bool landscape;
  };
  const Doc docs[] = {{"Sommerturnier-Helferplan-", PdfDocuments::helperGrid(grid), true},
                      {"Sommerturnier-Helferliste-", PdfDocuments::helperList(list), false}};
  for (const auto& d : docs) {
    SCOPED_TRACE(d.nameMark);
    EXPECT_TRUE(d.doc.fileName.startsWith(QString::fromLatin1(d.nameMark))) << d.doc.fileName.toStdString();
    kx::testing::keepPdf(d.doc.bytes, d.doc.fileName);
    const QString path = dir.filePath(d.doc.fileName);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d.doc.bytes);
    // Closed before the tools run, so that buffered bytes are on disk when another process opens
    // the path.
    f.close();
    EXPECT_TRUE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path})
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // A4 in points is 595 x 842; the timetable is expected with the sides swapped, the list
    // upright.
    EXPECT_TRUE(
        info.contains(d.landscape ? QStringLiteral("842 x 595 pts (A4)") : QStringLiteral("595 x 842 pts (A4)")))
        << info.toStdString();
    // The final "-" sends the extracted text to standard output, where run() collects it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Both documents carry this heading, even though the second one's file name says Helferliste.
    EXPECT_TRUE(text.contains(QStringLiteral("Helferplan — Sommerturnier"))) << text.toStdString();
    for (const char* task : {"Auf- und Abbau", "Getränke / Bar", "Grill"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(task))) << task;
  }
}

}  // namespace
