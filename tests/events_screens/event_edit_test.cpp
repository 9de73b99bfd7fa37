// The event form: defaults, the time rules, validation order, pictures,
// templates and what it hands to the store.
#include <QBuffer>
#include <QSignalSpy>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/db/tables/club_event_templates.h"
#include "core/events/event_rules.h"
#include "core/repositories/club_events_repository.h"
#include "features/events/event_edit_screen.h"
#include "screens_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using events::EventEditScreen;
using test::localAt;

// Drives the event form against the fixture's database: a test opens a form, changes it through
// its setters, calls save() or saveAsTemplate(), then reads the stored rows or the message in the
// snack bar. SetUp signs in the player with the id admin, which a saved event must carry as its
// creator. The time arithmetic behind the form is also checked on its own through shiftedEnd and
// combineDateTimes. Picture encoding finishes with a signal, so those steps wait for it before
// they look at the result.
struct EventEditTest : test::ScreensFixture {
  void SetUp() override {
    ScreensFixture::SetUp();
    addPlayer(QStringLiteral("admin"), QStringLiteral("Ada"), QStringLiteral("Admin"));
    signIn(1, QStringLiteral("admin"));
  }
  // WA_DontShowOnScreen gives the form its show event and layout without a window on the display.
  // The fixed size keeps a layout that depends on width the same from run to run.
  std::unique_ptr<EventEditScreen> open(EventEditScreen::Options o = {}) {
    auto s = std::make_unique<EventEditScreen>(*c, std::move(o));
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(1100, 720);
    s->show();
    settle();
    return s;
  }
  // Gives an empty string when no bar is showing, so a missing message fails the comparison
  // instead of dereferencing null.
  QString snack(QWidget* w) {
    auto* b = KugelixSnackBar::current(w);
    return b ? b->message() : QString();
  }
  // Makes a plain picture of the wanted size in memory. The buffer writes into bytes and has to be
  // open before the image is saved to it.
  static QByteArray png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
  }
};

TEST_F(EventEditTest, DefaultsComeFromTheDateTheDayOrTomorrow) {
  const QDate tomorrow = QDate::currentDate().addDays(1);
  auto fresh = open();
  EXPECT_EQ(fresh->date(), tomorrow);
  EXPECT_EQ(fresh->from(), QTime(18, 0));
  EXPECT_EQ(fresh->to(), QTime(20, 0));
  EXPECT_EQ(fresh->recurrenceBox()->currentData().toInt(), 0);
  EXPECT_EQ(fresh->weekdays(), (QSet<int>{tomorrow.dayOfWeek()}));
  EXPECT_EQ(fresh->intervalField()->text(), QStringLiteral("1"));

  // A given day replaces the date but leaves the default time at 18:00.
  EventEditScreen::Options onDay;
  onDay.initialDate = QDate(2030, 3, 14);
  auto day = open(onDay);
  EXPECT_EQ(day->date(), QDate(2030, 3, 14));
  EXPECT_EQ(day->from(), QTime(18, 0));

  db::ClubEvent e;
  e.id = QStringLiteral("e");
  e.title = QStringLiteral("Serie");
  e.recurrenceKind = 1;
  // The stored list has a stray blank and an empty entry. Parsing must trim and skip them, so " 2,
  // ,4" becomes the set {2, 4}.
  e.recurrenceWeekdays = QStringLiteral(" 2, ,4");
  e.targetGroupIds = QStringLiteral("g1, g2");
  e.recurrenceUntil = localAt(2030, 6, 30);
  // When a date of the series is passed along with the event, day and times come from that date:
  // 19:30 to 21:15, not the default 18:00 to 20:00.
  db::ClubEventOccurrence o;
  o.startAt = localAt(2030, 5, 7, 19, 30);
  o.endAt = localAt(2030, 5, 7, 21, 15);
  EventEditScreen::Options fromDate;
  fromDate.event = e;
  fromDate.occurrence = o;
  auto edit = open(fromDate);
  EXPECT_EQ(edit->date(), QDate(2030, 5, 7));
  EXPECT_EQ(edit->from(), QTime(19, 30));
  EXPECT_EQ(edit->to(), QTime(21, 15));
  EXPECT_EQ(edit->weekdays(), (QSet<int>{2, 4}));
  EXPECT_EQ(edit->targetGroupIds(), (QStringList{"g1", "g2"}));
  EXPECT_EQ(edit->until(), std::optional<QDate>(QDate(2030, 6, 30)));
  EXPECT_EQ(edit->findChild<QLabel*>(QStringLiteral("PageTitle"))->text(), QStringLiteral("Event bearbeiten"));
  // An event without stored weekdays shows none. The fallback to the start's weekday belongs to a
  // new form.
  e.recurrenceWeekdays.reset();
  fromDate.event = e;
  EXPECT_TRUE(open(fromDate)->weekdays().isEmpty());
}

TEST_F(EventEditTest, MovingTheStartCarriesTheEndWithinTheDay) {
  auto s = open();
  // The two hours of the default 18:00 to 20:00 are kept, so a start at 19:30 gives 21:30.
  s->setFrom(QTime(19, 30));
  EXPECT_EQ(s->to(), QTime(21, 30));
  // Going back to 18:00 restores the end at 20:00. A start at 23:00 would then put the end at
  // 01:00 the next day, so the form stops it at 23:59.
  s->setFrom(QTime(18, 0));
  s->setFrom(QTime(23, 0));
  EXPECT_EQ(s->to(), QTime(23, 59));
  EXPECT_EQ(events::shiftedEnd(QTime(18, 0), QTime(20, 0), QTime(1, 0)), QTime(3, 0));
  EXPECT_EQ(events::shiftedEnd(QTime(18, 0), QTime(19, 0), QTime(0, 0)), QTime(1, 0));
  EXPECT_EQ(events::shiftedEnd(QTime(10, 0), QTime(11, 0), QTime(8, 0)), QTime(9, 0));
  // Saving: an end before the start falls on the next day; an equal one gives an hour.
  const auto [s1, e1] = events::combineDateTimes(QDate(2030, 5, 4), QTime(20, 0), QTime(1, 0));
  // The difference is in microseconds, and the division turns it into seconds. From 20:00 to 01:00
  // on the following day is five hours, or 18000 seconds.
  EXPECT_EQ((e1.micros() - s1.micros()) / 1000000, 5 * 3600);
  const auto [s2, e2] = events::combineDateTimes(QDate(2030, 5, 4), QTime(20, 0), QTime(20, 0));
  EXPECT_EQ((e2.micros() - s2.micros()) / 1000000, 3600);
}

TEST_F(EventEditTest, TheWeeklyDayMovesWithTheStartUntilTheMemberPicksDays) {
  // Reads the button itself, so that a weekday set which changes without its chips is noticed.
  auto chip = [](EventEditScreen* s, int d) {
    return s->findChild<QPushButton*>(QStringLiteral("Weekday%1").arg(d))->isChecked();
  };
  auto s = open();
  s->titleField()->setText(QStringLiteral("Training"));
  s->recurrenceBox()->setCurrentIndex(1);
  const int before = s->date().dayOfWeek();
  // Picks a weekday that differs from the default start's, whatever day the test runs on: 2, or 3
  // if the start is already on a 2.
  const int target = before == 2 ? 3 : 2;
  // The search begins a day after the start, so the new date lies one to six days later and its
  // weekday has really changed.
  QDate moved = s->date().addDays(1);
  while (moved.dayOfWeek() != target) moved = moved.addDays(1);
  s->setDate(moved);
  EXPECT_EQ(s->weekdays(), (QSet<int>{target}));
  EXPECT_TRUE(chip(s.get(), target));
  EXPECT_FALSE(chip(s.get(), before));
  // The end day counts. With one weekday, moved, moved + 7 and moved + 14 give the three dates
  // expected below.
  s->setUntil(moved.addDays(14));
  s->save();
  const auto events = db().selectRows<db::ClubEvent>();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].recurrenceWeekdays, std::optional<QString>(QString::number(target)));
  const auto dates = db().selectRows<db::ClubEventOccurrence>();
  ASSERT_EQ(dates.size(), 3u);
  for (const auto& o : dates) EXPECT_EQ(o.startAt.toLocal().toQDateTime().date().dayOfWeek(), target);

  // Days the member chose stay when the start moves again.
  auto chosen = open();
  chosen->recurrenceBox()->setCurrentIndex(1);
  // A day other than the start's own, so the toggle adds one whatever today is.
  chosen->toggleWeekday(chosen->date().dayOfWeek() == 5 ? 6 : 5);
  // The start's own weekday plus the toggled one make two. The size check proves that the toggle
  // added a day and did not remove one.
  const QSet<int> picked = chosen->weekdays();
  ASSERT_EQ(picked.size(), 2);
  // Three days is not a whole number of weeks, so the start gets another weekday, and a set that
  // still followed it would differ from picked.
  chosen->setDate(chosen->date().addDays(3));
  EXPECT_EQ(chosen->weekdays(), picked);
}

TEST_F(EventEditTest, ValidationOrderAndWhatIsSaved) {
  auto s = open();
  // The form starts with three errors at once: a blank title, a series without an end and no
  // weekday. save() reports one at a time, so mending them in turn shows the order: title, end
  // date, weekday.
  s->titleField()->setText(QStringLiteral("   "));
  s->recurrenceBox()->setCurrentIndex(1);
  s->toggleWeekday(s->date().dayOfWeek());  // no weekday left
  s->save();
  EXPECT_EQ(snack(s.get()), QStringLiteral("Bitte einen Titel eingeben."));
  s->titleField()->setText(QStringLiteral("Training"));
  s->save();
  EXPECT_EQ(snack(s.get()), QStringLiteral("Eine Serie braucht ein Enddatum."));
  s->setUntil(s->date().addDays(28));
  s->save();
  EXPECT_EQ(snack(s.get()), QStringLiteral("Bitte mindestens einen Wochentag wählen."));
  s->toggleWeekday(s->date().dayOfWeek());
  // The weekday is ticked again, so the remaining error is an end one day before the start, which
  // leaves the series without a date.
  s->setUntil(s->date().addDays(-1));
  s->save();
  EXPECT_EQ(snack(s.get()), QStringLiteral("Die Serie ergibt keinen Termin – bitte das Enddatum prüfen."));
  // None of the refused saves may have left a row behind.
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM club_events")).scalar()), 0);

  // Monthly drops the weekdays; empty fields save none, "0" saves 0, a blank interval 1.
  s->setUntil(s->date().addDays(70));
  s->recurrenceBox()->setCurrentIndex(2);
  s->capacityField()->setText(QStringLiteral("0"));
  s->intervalField()->setText(QString());
  s->respondReminderField()->setText(QStringLiteral("2"));
  s->signupBox()->setCurrentIndex(1);  // hides the field, keeps its value
  EXPECT_TRUE(s->respondReminderBox()->isHidden());
  const auto v = s->values();
  EXPECT_TRUE(v.weekdays.empty());
  // Zero is a value of its own here and must not be turned into "no limit given".
  EXPECT_EQ(v.capacity, std::optional<int64_t>(0));
  EXPECT_EQ(v.recurrenceInterval, 1);
  EXPECT_FALSE(v.reminderDaysBefore);
  // The 2 was typed before the field was hidden, and it still counts.
  EXPECT_EQ(v.respondReminderDaysBefore, std::optional<int64_t>(2));
  EXPECT_FALSE(v.targetGroupIds);
  EXPECT_TRUE(v.until);
  s->recurrenceBox()->setCurrentIndex(0);
  EXPECT_FALSE(s->values().until);  // a single date has no series end
  // Back to monthly before the one save that succeeds, so the row must hold recurrenceKind 2.
  s->recurrenceBox()->setCurrentIndex(2);
  s->save();
  const auto events = db().selectRows<db::ClubEvent>();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].createdBy, std::optional<QString>(QStringLiteral("admin")));
  EXPECT_EQ(events[0].recurrenceKind, 2);
}

TEST_F(EventEditTest, PicturesAreStoredScaledAndTemplatesKeepTheForm) {
  auto s = open();
  // The longer side is limited to 1280 and the ratio is kept: 4000 x 3000 becomes 1280 x 960, as
  // 3000 * 1280 / 4000 = 960, and the upright picture mirrors that. 800 x 600 is below the limit
  // and is not enlarged.
  for (const auto& [w, h, ew, eh] : std::vector<std::tuple<int, int, int, int>>{
           {4000, 3000, 1280, 960}, {3000, 4000, 960, 1280}, {800, 600, 800, 600}}) {
    // The spy must exist before the bytes are handed over, or the signal could be missed. A new
    // one per picture keeps an earlier signal from ending the wait.
    QSignalSpy done(s.get(), &EventEditScreen::imageEncoded);
    s->setImageBytes(png(w, h));
    ASSERT_TRUE(test::waitUntil([&] { return !done.isEmpty(); }));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(QByteArray::fromBase64(s->imageData()->toLatin1()), "JPEG"));
    EXPECT_EQ(stored.size(), QSize(ew, eh));
  }
  // Unreadable bytes also end with the signal, but the last good picture stays. Without the wait,
  // the comparison could pass before the form had tried them.
  const auto kept = s->imageData();
  QSignalSpy bad(s.get(), &EventEditScreen::imageEncoded);
  s->setImageBytes(QByteArray("no picture"));
  ASSERT_TRUE(test::waitUntil([&] { return !bad.isEmpty(); }));
  EXPECT_EQ(s->imageData(), kept);

  // Save as template: an empty title first, then the name dialog.
  s->titleField()->clear();
  s->saveAsTemplate();
  EXPECT_EQ(snack(s.get()), QStringLiteral("Bitte einen Titel eingeben."));
  s->titleField()->setText(QStringLiteral("  Sommerfest "));
  // The dialog proposes the trimmed title as its name. Accept is queued, so it runs from the event
  // loop after this handler has returned.
  onDialog = [](QDialog* d) {
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("TemplateNameField"))->text(), QStringLiteral("Sommerfest"));
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  };
  s->saveAsTemplate();
  settle();
  const auto rows = db().selectRows<db::ClubEventTemplate>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, QStringLiteral("Sommerfest"));
  const auto t = events::EventTemplateData::fromJson(rows[0].data);
  EXPECT_EQ(t.title, QStringLiteral("Sommerfest"));
  // The form is still set to a single date, yet the template carries the start's weekday.
  EXPECT_EQ(t.recurrenceWeekdays, std::optional<QString>(QString::number(s->date().dayOfWeek())));
  EXPECT_EQ(snack(s.get()), QStringLiteral("Vorlage gespeichert"));
  // An empty name saves nothing.
  onDialog = [](QDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("TemplateNameField"))->clear();
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  };
  s->saveAsTemplate();
  settle();
  // The one row is the template saved before, so the blank name added nothing.
  EXPECT_EQ(db().selectRows<db::ClubEventTemplate>().size(), 1u);
}

TEST_F(EventEditTest, Pictures) {
  db::PlayerGroupsCompanion g;
  g.id = QStringLiteral("g1");
  g.organizationId = org;
  g.name = QStringLiteral("Senioren");
  g.createdAt = Timestamp::utc(0);
  g.updatedAt = Timestamp::utc(0);
  db().insert(g);
  // Title and recurrence are set inside the callback, so the form is already filled in when shoot
  // receives it.
  shoot(QStringLiteral("EventEditScreen"), [&] {
    auto* s = new EventEditScreen(*c, {});
    s->titleField()->setText(QStringLiteral("Vereinstraining"));
    s->recurrenceBox()->setCurrentIndex(1);
    return s;
  });
}

}  // namespace
}  // namespace kx
