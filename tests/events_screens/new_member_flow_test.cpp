// As a club would use it: an admin creates a weekly training in the form, a
// member answers on the date's tile and brings two guests, the admin checks
// the member in, prints the attendance list and exports every date.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "features/events/event_detail_screen.h"
#include "features/events/event_edit_screen.h"
#include "features/events/events_screen.h"
#include "screens_fixture.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/text/csv_export.h"

namespace kx {
namespace {

using namespace events;

// Plays one club event through the screens on a single database, with run starting the outside
// tools that read the printed list. The steps are strictly ordered: the saved form produces the
// dates, the tile's reply the signup, the detail page its guests, and a second detail page the
// check-in and the PDF. The signed-in user is switched between steps on the same container. Pages
// opened by a click are fetched with topPushed, while the PDF and the calendar file are caught
// through replaced handlers.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(-1);
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

struct NewMemberFlow : test::ScreensFixture {
  template <class W>
  W* topPushed() {
    // Newest first. An entry whose widget was deleted holds null, which qobject_cast passes
    // through as null, so it is skipped like a page of another class.
    for (auto it = pushed.rbegin(); it != pushed.rend(); ++it)
      if (auto* w = qobject_cast<W*>(it->data())) return w;
    return nullptr;
  }
};

TEST_F(NewMemberFlow, TrainingFromFormToAttendanceListAndCalendar) {
  addPlayer(QStringLiteral("p-ada"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  addPlayer(QStringLiteral("p-mia"), QStringLiteral("Mia"), QStringLiteral("Mitglied"));
  signIn(1, QStringLiteral("p-ada"));

  // The admin: new event, weekly on the day after tomorrow, four weeks long.
  auto screen = std::make_unique<EventsScreen>(*c);
  screen->setAttribute(Qt::WA_DontShowOnScreen);
  screen->resize(1100, 720);
  screen->show();
  settle();
  QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("NewEventButton")), Qt::LeftButton);
  auto* form = topPushed<EventEditScreen>();
  ASSERT_TRUE(form);
  form->titleField()->setText(QStringLiteral("Vereinstraining"));
  form->kindBox()->setCurrentIndex(1);
  const QDate first = QDate::currentDate().addDays(2);
  form->setDate(first);
  form->recurrenceBox()->setCurrentIndex(1);
  // Toggling a day already chosen would remove it, hence the check. The wanted day goes in before
  // the others come out, so the choice is at no point empty.
  if (!form->weekdays().contains(first.dayOfWeek())) form->toggleWeekday(first.dayOfWeek());
  for (int d = 1; d <= 7; ++d)
    if (d != first.dayOfWeek() && form->weekdays().contains(d)) form->toggleWeekday(d);
  // The last day counts: days 0, 7, 14 and 21 after the first give the four dates expected below.
  form->setUntil(first.addDays(21));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  settle();
  ASSERT_EQ(db().selectRows<db::ClubEventOccurrence>().size(), 4u);

  // The member answers on the tile and adds two guests in the detail.
  signIn(0, QStringLiteral("p-mia"), 2);
  settle();
  // The list was built for the admin; it is rebuilt so that the tiles are those of the member now
  // signed in.
  screen->rebuildNow();
  auto tiles = screen->findChildren<OccurrenceTile*>();
  ASSERT_EQ(tiles.size(), 4);
  QTest::mouseClick(tiles.front()->replyButton(0), Qt::LeftButton);
  settle();
  screen->rebuildNow();
  tiles = screen->findChildren<OccurrenceTile*>();
  QTest::mouseClick(tiles.front(), Qt::LeftButton, {}, QPoint(4, 4));
  settle();
  auto* detail = topPushed<EventDetailScreen>();
  ASSERT_TRUE(detail);
  for (int i = 0; i < 2; ++i) {
    // The rows are built and the button is looked up anew in each pass, so nothing depends on a
    // widget from before the last click.
    detail->column()->buildAll();
    QTest::mouseClick(detail->findChild<QToolButton*>(QStringLiteral("GuestPlus")), Qt::LeftButton);
    settle();
  }
  const QString occ = detail->occurrenceId();
  auto mia = db().selectFirst<db::ClubEventSignup>(QStringLiteral("player_id = 'p-mia'"));
  ASSERT_TRUE(mia);
  EXPECT_EQ(mia->guests, 2);
  EXPECT_EQ(mia->response, 0);

  // The admin checks her in and prints the attendance list.
  signIn(1, QStringLiteral("p-ada"));
  auto admin = std::make_unique<EventDetailScreen>(*c, occ);
  admin->setAttribute(Qt::WA_DontShowOnScreen);
  admin->resize(1100, 720);
  admin->show();
  settle();
  admin->rebuildNow();
  admin->column()->buildAll();
  // Guests stand apart from the acceptance: one reply with two guests reads 1 and +2, not 3.
  EXPECT_EQ(admin->findChild<QLabel*>(QStringLiteral("CountLine"))->text(), QStringLiteral("1 Zusage  (+2)"));
  QToolButton* checkIn = nullptr;
  for (auto* row : admin->findChildren<QWidget*>(QStringLiteral("SignupRow")))
    if (row->property("playerId").toString() == QStringLiteral("p-mia"))
      checkIn = row->findChild<QToolButton*>(QStringLiteral("AttendanceButton"));
  ASSERT_TRUE(checkIn);
  QTest::mouseClick(checkIn, Qt::LeftButton);
  settle();
  // attended is optional: the comparison fails for an unset value as well as for false.
  EXPECT_EQ(db().selectFirst<db::ClubEventSignup>(QStringLiteral("player_id = 'p-mia'"))->attended,
            std::optional<bool>(true));

  QByteArray pdf;
  QString pdfName;
  // Takes the finished document instead of a real delivery. It writes to pdf and pdfName by
  // reference, so it is removed once the bytes are here.
  PdfExportService::setDeliveryHandler([&](QWidget*, const PdfDelivery& d) {
    pdf = d.bytes;
    pdfName = d.fileName;
    return QtFuture::makeReadyFuture();
  });
  admin->runMenu(QStringLiteral("checkin"));
  ASSERT_TRUE(test::waitUntil([&] { return !pdf.isEmpty(); }, 30000));
  PdfExportService::setDeliveryHandler({});
  EXPECT_TRUE(pdfName.startsWith(QStringLiteral("Vereinstraining-Anwesenheitsliste"))) << pdfName.toStdString();
  testing::keepPdf(pdf, pdfName);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.pdf"));
  {
    // The inner block closes the file, so its content is flushed before the tools open it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
  }
  int code = -1;
  const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code);
  EXPECT_EQ(code, 0) << check.toStdString();
  // The final dash sends the text to standard output, which run returns.
  const QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Da?"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("☐"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Mia Mitglied")));
  EXPECT_FALSE(text.contains(QStringLiteral("Absagen")));

  // Every date into the calendar.
  const QString target = dir.filePath(QStringLiteral("alle"));
  setSaveDialogForTesting([&](QWidget*, const QString&, const QString& start, const QString&) {
    EXPECT_TRUE(start.endsWith(QStringLiteral("kugelix-termine.ics")));
    return target;
  });
  screen->exportAll();
  setSaveDialogForTesting({});
  // The chosen name had no extension; the export adds .ics.
  QFile ics(target + QStringLiteral(".ics"));
  ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
  const QString cal = QString::fromUtf8(ics.readAll());
  // One VEVENT per date, not a single one with a repeat rule.
  EXPECT_EQ(cal.count(QStringLiteral("BEGIN:VEVENT")), 4);
  EXPECT_EQ(cal.count(QStringLiteral("SUMMARY:Vereinstraining")), 4);
  testing::keepExport(cal.toUtf8(), QStringLiteral("kugelix-termine.ics"));
}

}  // namespace
}  // namespace kx
