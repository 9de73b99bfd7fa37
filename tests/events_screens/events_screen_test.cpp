// The events tab on the real stores: modes, filters, week headings, columns,
// navigation, tiles and their quick reply, the templates sheet.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/events/event_rules.h"
#include "core/repositories/club_events_repository.h"
#include "features/events/event_detail_screen.h"
#include "features/events/event_edit_screen.h"
#include "features/events/events_screen.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit.h"
#include "shared/navigation/screen_host.h"
#include "screens_fixture.h"
#include "core/providers/club_life_providers.h"

namespace kx {
namespace {

using events::EventsScreen;
using events::OccurrenceTile;
using test::localAt;

// Runs the events tab on the fixture's database, from its stored filters down to single tiles, and
// also covers the confirmation, the pickers and the templates sheet. Events are created through a
// repository and compared with what the screen shows; clicks are followed into the filter
// controller, the tiles or the form that opens. Stored filters must be set before open(), as the
// screen starts from them. Tests that need upcoming events derive their days from today, while
// week numbers and month grids use fixed dates.
struct EventsScreenTest : test::ScreensFixture {
  std::unique_ptr<ClubEventsRepository> repo;
  void SetUp() override {
    ScreensFixture::SetUp();
    repo = std::make_unique<ClubEventsRepository>(db());
  }
  // Creates a two-hour event and returns the id of the event. Answers and changes to a date need
  // the id of the occurrence as well, which firstDate() looks up.
  QString single(const QString& title, Timestamp start, int64_t kind = 0, std::optional<int64_t> capacity = {},
                 std::optional<QString> location = {}) {
    ClubEventValues v;
    v.title = title;
    v.kind = kind;
    v.capacity = capacity;
    v.location = location;
    v.firstStart = start;
    v.firstEnd = start.addSeconds(7200);
    v.organizationId = org;
    return repo->createEvent(v, std::nullopt);
  }
  // Needs an event with at least one date, as the result is dereferenced directly. julianday()
  // makes SQLite order by the point in time and not by the stored text.
  QString firstDate(const QString& eventId) {
    return db()
        .selectFirst<db::ClubEventOccurrence>(QStringLiteral("event_id = ?"), {eventId},
                                              QStringLiteral("julianday(start_at)"))
        ->id;
  }
  // The explicit rebuild after settling means that a test can read the widgets straight away.
  std::unique_ptr<EventsScreen> open(QSize size = QSize(1100, 720)) {
    auto s = std::make_unique<EventsScreen>(*c);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(size);
    s->show();
    settle();
    s->rebuildNow();
    return s;
  }
  // The tiles belong to the screen and may be replaced when it rebuilds, so the list has to be
  // fetched again after a change.
  std::vector<OccurrenceTile*> tiles(QWidget* w) {
    const auto l = w->findChildren<OccurrenceTile*>();
    return std::vector<OccurrenceTile*>(l.begin(), l.end());
  }
};

TEST_F(EventsScreenTest, StoredModeAndKindOpenTheScreenAsLeft) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signIn(1, QStringLiteral("p1"));
  // The third entry stores a mode that the screen does not know; it must open as the list.
  for (const auto& [stored, mode] : std::vector<std::pair<QString, EventsScreen::ViewMode>>{
           {QStringLiteral("week"), EventsScreen::ViewMode::week},
           {QStringLiteral("month"), EventsScreen::ViewMode::month},
           {QStringLiteral("calendar"), EventsScreen::ViewMode::list}}) {
    c->listFiltersControllerProvider().setEventsMode(stored);
    EXPECT_EQ(open()->viewMode(), mode) << stored.toStdString();
  }
  c->listFiltersControllerProvider().setEventsKind(1);
  auto s = open();
  EXPECT_EQ(s->kindFilter(), std::optional<int64_t>(1));
  EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("ChipKind1"))->isChecked());
  EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("ChipKind0"))->isChecked());
  // Selecting the other kind replaces it; deselecting removes the stored key.
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("ChipKind0")), Qt::LeftButton);
  EXPECT_EQ(s->kindFilter(), std::optional<int64_t>(0));
  // The choice is checked in the screen and in the controller, because the next screen starts from
  // the stored value.
  EXPECT_EQ(c->listFiltersControllerProvider().eventsKind(), std::optional<int>(0));
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("ChipKind0")), Qt::LeftButton);
  EXPECT_FALSE(s->kindFilter());
  EXPECT_FALSE(c->listFiltersControllerProvider().eventsKind());
  // The mode choice is stored; the list's and the week's own chips swap.
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("ModeWeek")), Qt::LeftButton);
  EXPECT_EQ(*c->listFiltersControllerProvider().eventsMode(), QStringLiteral("week"));
  EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("ChipPast")));
  EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("ChipHideEmpty")));
}

TEST_F(EventsScreenTest, ListGroupsByIsoWeekWithTwoColumnsOnWideWindows) {
  // The clock stays real: the dates lie in the week after next.
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signIn(1, QStringLiteral("p1"));
  // Monday two weeks after this week's. That is far enough ahead for the heading to carry a week
  // number instead of a phrase such as "Diese Woche".
  const QDate monday = events::mondayOf(QDate::currentDate()).addDays(14);
  for (int i = 0; i < 5; ++i)
    single(QStringLiteral("Termin %1").arg(i + 1), localAt(monday.year(), monday.month(), monday.day(), 9 + i));
  // At 00:01 today's event has normally started, and may be over, when the test runs; the list
  // must still keep it under this week.
  single(QStringLiteral("Heute"),
         localAt(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day(), 0, 1));
  // 800 pixels are enough for two columns, and the 700 used further down give one.
  auto s = open(QSize(800, 540));
  const auto headings = s->findChildren<QLabel*>(QStringLiteral("WeekHeading"));
  ASSERT_EQ(headings.size(), 2);
  EXPECT_EQ(headings[0]->text(), QStringLiteral("Diese Woche"));
  EXPECT_EQ(headings[1]->text(), QStringLiteral("Woche ") + QString::number(events::isoWeek(monday)));
  // Index 1 is the second week group, matching headings[1]. Its five tiles are dealt out in turn,
  // 1, 3, 5 to the left and 2, 4 to the right, so the order by time reads across the rows.
  const auto cols = s->listColumns(1);
  ASSERT_EQ(cols.size(), 2u);
  ASSERT_EQ(cols[0].size(), 3u);
  ASSERT_EQ(cols[1].size(), 2u);
  EXPECT_EQ(cols[0][1]->findChild<QLabel*>(QStringLiteral("TileTitle"))->text(), QStringLiteral("Termin 3"));
  EXPECT_EQ(cols[1][1]->findChild<QLabel*>(QStringLiteral("TileTitle"))->text(), QStringLiteral("Termin 4"));
  auto narrow = open(QSize(700, 540));
  EXPECT_EQ(narrow->listColumns(1).size(), 1u);
  // A search narrows the list; a cancelled date never shows.
  narrow->setQuery(QStringLiteral("  TERMIN 2 "));
  EXPECT_EQ(narrow->visible().ordered.size(), 1u);
  narrow->setQuery(QString());
  // Six dates are listed once the search is cleared, and cancelling one leaves five.
  repo->cancelOccurrence(narrow->visible().ordered.front()->id);
  settle();
  EXPECT_EQ(narrow->visible().ordered.size(), 5u);
}

TEST_F(EventsScreenTest, IsoWeekNumbersAroundTheNewYearAndMonthGrids) {
  // An ISO week belongs to the year of its Thursday. This Monday's week has Thursday 1 January
  // 2026, so it is already week 1.
  EXPECT_EQ(events::isoWeek(QDate(2025, 12, 29)), 1);
  // Here the Thursday is 31 December 2026, so the year gets a week 53.
  EXPECT_EQ(events::isoWeek(QDate(2026, 12, 28)), 53);
  // A Sunday whose week has its Thursday on 31 December 2020, so it still counts as week 53 of the
  // old year.
  EXPECT_EQ(events::isoWeek(QDate(2021, 1, 3)), 53);
  // The grid has six rows of seven days, starting on the Monday on or before the 1st. 1 June 2024
  // is a Saturday, so it begins on 27 May and ends 41 days later on 7 July.
  const auto june = events::monthGrid(QDate(2024, 6, 15));
  ASSERT_EQ(june.size(), 42u);
  EXPECT_EQ(june.front(), QDate(2024, 5, 27));
  EXPECT_EQ(june.back(), QDate(2024, 7, 7));
  // October 2025 would fit into five rows, but the sixth is kept, which takes the grid to 9
  // November.
  const auto october = events::monthGrid(QDate(2025, 10, 1));
  EXPECT_EQ(october.front(), QDate(2025, 9, 29));
  EXPECT_EQ(october.back(), QDate(2025, 11, 9));
  // Central European summer time ends on 26 October 2025, inside this grid. Adding 24 hours at a
  // time could repeat a day there; the cells must advance by calendar days.
  for (size_t i = 1; i < october.size(); ++i) EXPECT_EQ(october[i - 1].daysTo(october[i]), 1);
}

TEST_F(EventsScreenTest, NavigationSitsInTheBarFrom600PixelsAndStepsByWeekAndMonth) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signIn(1, QStringLiteral("p1"));
  c->listFiltersControllerProvider().setEventsMode(QStringLiteral("week"));
  // 599 and 600 pixels lie on either side of the limit, so the test notices if it moves by a
  // single pixel.
  auto narrow = open(QSize(599, 540));
  EXPECT_FALSE(narrow->navigationInBar());
  EXPECT_TRUE(narrow->body()->findChild<QWidget*>(QStringLiteral("NavHeader")));
  auto wide = open(QSize(600, 540));
  EXPECT_TRUE(wide->navigationInBar());
  EXPECT_FALSE(wide->body()->findChild<QWidget*>(QStringLiteral("NavHeader")));
  EXPECT_TRUE(wide->findChild<QWidget*>(QStringLiteral("BarNavigation")));
  // The week of Monday 20 October 2025, then across the end of summer time.
  wide->goToday();
  while (wide->focused() > QDate(2025, 10, 20)) wide->previous();
  while (events::mondayOf(wide->focused()) < QDate(2025, 10, 20)) wide->next();
  EXPECT_EQ(events::mondayOf(wide->focused()), QDate(2025, 10, 20));
  // The event lies on the Monday after the clocks go back. A step of 7 * 24 hours could end an
  // hour short, on Sunday, and show the wrong week.
  single(QStringLiteral("Nach der Umstellung"), localAt(2025, 10, 27, 19));
  settle();
  wide->next();
  EXPECT_EQ(wide->periodTitle(), QStringLiteral("27. Okt. – 2. Nov. 2025"));
  const auto days = wide->body()->findChildren<QLabel*>(QStringLiteral("DayTitle"));
  ASSERT_EQ(days.size(), 7);
  EXPECT_EQ(days[0]->text(), QStringLiteral("Montag, 27. Oktober"));
  EXPECT_EQ(tiles(wide->body()).size(), 1u);
  // Hiding empty days leaves the full title and one hint in an empty week.
  wide->next();
  wide->setWeekHideEmpty(true);
  EXPECT_EQ(wide->body()->findChildren<QLabel*>(QStringLiteral("DayTitle")).size(), 0);
  EXPECT_EQ(wide->body()->findChildren<QWidget*>(QStringLiteral("EmptyDayHint")).size(), 1);
  EXPECT_EQ(wide->periodTitle(), QStringLiteral("3. Nov. – 9. Nov. 2025"));
  // Month: previous and next move to the 1st; the week view then shows its week.
  wide->setViewMode(EventsScreen::ViewMode::month);
  // The focus lies in the week from 3 November. One step forward gives 1 December, and two steps
  // back from there give 1 October.
  wide->next();
  EXPECT_EQ(wide->focused(), QDate(2025, 12, 1));
  EXPECT_EQ(wide->periodTitle(), QStringLiteral("Dezember 2025"));
  wide->previous();
  wide->previous();
  EXPECT_EQ(wide->focused(), QDate(2025, 10, 1));
  // Choosing a day in the month view lists its events and names the day in full, with the year.
  wide->selectDay(QDate(2025, 10, 27));
  EXPECT_EQ(tiles(wide->body()).size(), 1u);
  EXPECT_EQ(wide->findChild<QLabel*>(QStringLiteral("SelectedDay"))->text(),
            QStringLiteral("Montag, 27. Oktober 2025"));
}

TEST_F(EventsScreenTest, TilesShowCapacityAndAnswerWithTheQuickReply) {
  for (int i = 1; i <= 14; ++i)
    addPlayer(QStringLiteral("p%1").arg(i), QStringLiteral("P%1").arg(i), QStringLiteral("L"));
  signIn(0, QStringLiteral("p1"), 2);
  const QDate day = QDate::currentDate().addDays(3);
  const QString e = single(QStringLiteral("Turnier"), localAt(day.year(), day.month(), day.day(), 18), 0, 10,
                           QStringLiteral("Boulodrome"));
  const QString occ = firstDate(e);
  // p2 to p7 answer yes, which is 0, and p8 to p11 maybe, which is 1. The signed-in p1 has not
  // answered yet.
  arrange([&] {
    for (int i = 2; i <= 7; ++i) repo->setResponse(e, occ, org, QStringLiteral("p%1").arg(i), 0);
    for (int i = 8; i <= 11; ++i) repo->setResponse(e, occ, org, QStringLiteral("p%1").arg(i), 1);
  });
  // Gives this date a place of its own while the times stay 18:00 to 20:00. The event itself keeps
  // "Boulodrome".
  repo->updateOccurrence(occ, localAt(day.year(), day.month(), day.day(), 18),
                         localAt(day.year(), day.month(), day.day(), 20), QStringLiteral("Halle 2"), std::nullopt);
  auto s = open();
  auto ts = tiles(s.get());
  ASSERT_EQ(ts.size(), 1u);
  // The text counts the six yes answers and leaves the maybes out.
  EXPECT_EQ(ts[0]->yesText(), QStringLiteral("6/10"));
  // Six yes and four maybe answers together reach the capacity of 10, and the tile uses the error
  // colour although it reads 6/10.
  EXPECT_EQ(ts[0]->yesColor(), currentAppTheme().scheme.error);
  EXPECT_TRUE(ts[0]->infoLine().endsWith(QStringLiteral(" · Halle 2")));
  // This filter hides the date too, even though p1 has still to answer it.
  s->setOpenOnly(true);
  EXPECT_TRUE(tiles(s.get()).empty());
  s->setOpenOnly(false);
  // The search looks at the place that applies to the date: "halle" finds it, while the event's
  // replaced "Boulodrome" does not.
  s->setQuery(QStringLiteral("halle"));
  EXPECT_EQ(tiles(s.get()).size(), 1u);
  s->setQuery(QStringLiteral("boulodrome"));
  EXPECT_TRUE(tiles(s.get()).empty());
  s->setQuery(QString());

  // Quick reply: yes fills the yes button; a maybe fills neither.
  ts = tiles(s.get());
  EXPECT_FALSE(ts[0]->replyFilled(0));
  QTest::mouseClick(ts[0]->replyButton(0), Qt::LeftButton);
  // The reply goes through the store and back to the screen, so the tiles are read again after
  // settling; the count rises from 6 to 7.
  settle();
  ts = tiles(s.get());
  EXPECT_TRUE(ts[0]->replyFilled(0));
  EXPECT_EQ(ts[0]->yesText(), QStringLiteral("7/10"));
  // The maybe replaces the yes given by the click, so neither reply button may stay filled.
  repo->setResponse(e, occ, org, QStringLiteral("p1"), 1);
  settle();
  ts = tiles(s.get());
  EXPECT_FALSE(ts[0]->replyFilled(0));
  EXPECT_FALSE(ts[0]->replyFilled(2));

  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("TakePartHint")));

  // Without a current player no tile offers the quick reply, and the list says why.
  signIn(0, std::nullopt, 2);
  settle();
  s->rebuildNow();
  EXPECT_FALSE(tiles(s.get())[0]->replyButton(0));
  settle();
  auto* hint = s->findChild<QWidget*>(QStringLiteral("TakePartHint"));
  ASSERT_TRUE(hint);
  // isVisibleTo() tells whether the hint is hidden within the screen, so a notice that exists but
  // was switched off fails here.
  EXPECT_TRUE(hint->isVisibleTo(s.get()));
  EXPECT_TRUE(
      hint->findChild<QLabel*>(QStringLiteral("noticeText"))
          ->text()
          .startsWith(QStringLiteral("Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil.")));
}

TEST_F(EventsScreenTest, TemplatesSheetListsDeletesAndStartsAForm) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signIn(1, QStringLiteral("p1"));
  auto s = open();
  s->openTemplates();
  settle();
  ASSERT_FALSE(dialogs.empty());
  // The same sheet is kept for the whole test. It must follow the store while open: empty, one
  // row, empty again after the deletion, then one row.
  QDialog* sheet = dialogs.back();
  EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("NoTemplatesHint")));
  // The template holds three values; a form must also start from data that leaves out the rest.
  const QString id =
      repo->saveTemplate(QStringLiteral(R"({"title":"Sommerfest","recurrenceKind":1,"recurrenceWeekdays":"1,3"})"),
                         QStringLiteral("Sommerfest"), org);
  settle();
  ASSERT_EQ(sheet->findChildren<QPushButton*>(QStringLiteral("TemplateRow")).size(), 1);
  repo->deleteTemplate(id);
  settle();
  EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("NoTemplatesHint")));
  repo->saveTemplate(QStringLiteral(R"({"title":"Sommerfest","recurrenceKind":1,"recurrenceWeekdays":"1,3"})"),
                     QStringLiteral("Sommerfest"), org);
  settle();
  QTest::mouseClick(sheet->findChildren<QPushButton*>(QStringLiteral("TemplateRow")).front(), Qt::LeftButton);
  settle();
  ASSERT_FALSE(pushed.empty());
  // The cast gives null if another kind of screen was pushed, and the check below stops the test
  // before it is used.
  auto* form = qobject_cast<events::EventEditScreen*>(pushed.back().data());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->titleField()->text(), QStringLiteral("Sommerfest"));
  // The weekdays come from the template's "1,3" and not from the weekday of the form's start.
  EXPECT_EQ(form->weekdays(), (QSet<int>{1, 3}));
}

TEST_F(EventsScreenTest, WithoutManageLevelNoNewEventNorMineFilter) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Max"), QStringLiteral("Member"));
  signIn(0, QStringLiteral("p1"), 2);
  // The setting is left on although this member gets no button to turn it off. It must then have
  // no effect, or the event below would vanish without a way to bring it back.
  clubLifeProviders(*c).eventsShowMineOnlyProvider().set(true);
  const QDate day = QDate::currentDate().addDays(2);
  single(QStringLiteral("Offen"), localAt(day.year(), day.month(), day.day(), 18));
  auto s = open();
  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("NewEventButton")));
  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("MineOnly")));
  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("TemplatesButton")));
  EXPECT_EQ(tiles(s.get()).size(), 1u);
}

// The one confirmation: only its action answers yes, whether the caller
// waits for the answer or hears it later; without a text it shows none.
TEST_F(EventsScreenTest, TheConfirmationAnswersYesOnlyThroughItsAction) {
  // The dialogs here run in the application's own host, which is why they are found through
  // AppDialog::current() and not through the fixture's list.
  nav::resetScreenHost();
  auto s = open();
  const kit::ConfirmSpec spec{.title = QStringLiteral("Löschen?"),
                              .message = QStringLiteral("Weg damit."),
                              .confirm = QStringLiteral("Löschen"),
                              .destructive = true};
  // One way to answer the dialog and the result that both forms of the call must then give.
  struct Case {
    const char* name;
    std::function<void(AppDialog*)> answer;
    bool yes;
  };
  const std::vector<Case> cases = {
      {"action", [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); }, true},
      {"cancel", [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click(); }, false},
      {"Escape", [](AppDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
  };
  for (const auto& k : cases) {
    // Optional, so that "not answered yet" can be told apart from "answered no".
    std::optional<bool> heard;
    // This form returns before there is an answer, so the test waits first for the dialog and then
    // for the callback.
    kit::confirm(s.get(), spec, [&](bool yes) { heard = yes; });
    AppDialog* d = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); })) << k.name;
    EXPECT_EQ(d->objectName(), QStringLiteral("ConfirmDialog"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("ConfirmText"))->text(), QStringLiteral("Weg damit."));
    // The spec names no cancel label, so the default one must appear.
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->text(), QStringLiteral("Abbrechen"));
    k.answer(d);
    ASSERT_TRUE(test::waitUntil([&] { return heard.has_value(); })) << k.name;
    EXPECT_EQ(*heard, k.yes) << k.name;

    bool answered = false;
    // confirmNow() does not return until the dialog is answered, so the answer has to be queued
    // before the call. The timer then fires in the event loop that runs during the wait.
    QTimer::singleShot(0, s.get(), [&] {
      AppDialog* w = nullptr;
      test::waitUntil([&] { return (w = AppDialog::current()) && w->isVisible(); });
      if (w) k.answer(w);
      answered = true;
    });
    EXPECT_EQ(kit::confirmNow(s.get(), {.title = QStringLiteral("Archivieren?"),
                                        .cancel = QStringLiteral("Nein"),
                                        .confirm = QStringLiteral("Archivieren")}),
              k.yes)
        << k.name;
    // Shows that the queued answer ran before confirmNow() returned.
    EXPECT_TRUE(answered) << k.name;
    // Lets the closed dialog finish before the next case looks for the current one.
    settle();
  }
  // Without a text there is none, and a cancel label of the caller's stands.
  kit::confirm(s.get(),
               {.title = QStringLiteral("Nachricht löschen?"),
                .cancel = QStringLiteral("Nein"),
                .confirm = QStringLiteral("Löschen")},
               {});
  AppDialog* d = nullptr;
  ASSERT_TRUE(test::waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); }));
  EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("ConfirmText")));
  EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->text(), QStringLiteral("Nein"));
  d->reject();
  settle();
}

// Like every dialog of the application, the events' dialogs open inside the
// window over its dimmed content, not as windows of their own.
TEST_F(EventsScreenTest, DialogsOpenInsideTheWindow) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signIn(1, QStringLiteral("p1"));
  nav::resetScreenHost();  // the application's own host
  auto s = open();
  // The form is a second top-level widget beside the events screen, so a dialog opened from it has
  // to appear in this window and not in the other.
  auto edit = std::make_unique<events::EventEditScreen>(*c, events::EventEditScreen::Options{});
  edit->setAttribute(Qt::WA_DontShowOnScreen);
  edit->resize(1100, 720);
  edit->show();
  settle();
  // The name doubles as the object name by which the dialog is found, and from is the widget whose
  // window has to contain it.
  struct Case {
    const char* name;
    QWidget* from;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"EventTemplatesSheet", s.get(), [&] { s->openTemplates(); }},
      {"ConfirmDialog", s.get(),
       [&] {
         kit::confirm(s.get(),
                      {.title = QStringLiteral("Löschen?"),
                       .message = QStringLiteral("Weg damit."),
                       .confirm = QStringLiteral("Löschen"),
                       .destructive = true,
                       .objectName = QStringLiteral("ConfirmDialog")},
                      {});
       }},
      {"DatePickerDialog", s.get(),
       [&] {
         kit::pickers().pickDate(s.get(), QDate(2030, 5, 4), QDate(2030, 1, 1), QDate(2030, 12, 31), [](auto) {});
       }},
      {"TimePickerDialog", s.get(), [&] { kit::pickers().pickTime(s.get(), QTime(19, 0), [](auto) {}); }},
      {"TemplateNameDialog", edit.get(),
       [&] {
         // Needed first, because saveAsTemplate() refuses an empty title and would never reach the
         // name dialog.
         edit->titleField()->setText(QStringLiteral("Training"));
         edit->saveAsTemplate();
       }},
  };
  for (const auto& k : cases) {
    k.open();
    settle();
    QDialog* d = nullptr;
    // Dialogs closed in earlier rounds may still be children of the window, so just a visible one
    // counts.
    for (auto* w : k.from->window()->findChildren<QDialog*>(QLatin1String(k.name)))
      if (w->isVisible()) d = w;
    ASSERT_NE(d, nullptr) << k.name;
    // A child widget reports false here. The next check adds that it sits in the window it was
    // asked for, not merely in some window.
    EXPECT_FALSE(d->isWindow()) << k.name << " opened a window of its own";
    EXPECT_EQ(d->window(), k.from->window()) << k.name;
    // Closed before the next case, so that the dialogs do not pile up in the window.
    d->reject();
    settle();
  }
}

TEST_F(EventsScreenTest, Pictures) {
  for (int i = 1; i <= 6; ++i)
    addPlayer(QStringLiteral("p%1").arg(i), QStringLiteral("Spieler%1").arg(i), QStringLiteral("Muster"));
  signIn(1, QStringLiteral("p1"));
  const QDate d = QDate::currentDate();
  ClubEventValues v;
  v.title = QStringLiteral("Vereinstraining");
  v.kind = 1;
  v.location = QStringLiteral("Boulodrome Süd");
  v.firstStart = localAt(d.year(), d.month(), d.day(), 19);
  v.firstEnd = v.firstStart.addSeconds(7200);
  v.recurrenceKind = 1;
  // Today's weekday and the one two days later, wrapped into 1 to 7: Friday 5 gives (6 % 7) + 1 =
  // 7, Saturday 6 gives 1 and Sunday 7 gives 2.
  v.weekdays = {d.dayOfWeek(), ((d.dayOfWeek() + 1) % 7) + 1};
  // Ends the series 60 days after the start of today, so the list, week and month pictures have
  // dates to show.
  v.until = localAt(d.year(), d.month(), d.day()).addSeconds(60 * 86400);
  v.organizationId = org;
  v.respondReminderDaysBefore = 1;
  const QString training = repo->createEvent(v, std::nullopt);
  const QString fest = single(QStringLiteral("Sommerfest mit Grillabend"), v.firstStart.addSeconds(3 * 86400), 0, 12,
                              QStringLiteral("Vereinsheim"));
  // i % 3 yields 2, 0, 1, 2 for the four players, so each kind of answer occurs in the picture.
  for (int i = 2; i <= 5; ++i) repo->setResponse(fest, firstDate(fest), org, QStringLiteral("p%1").arg(i), i % 3);
  repo->setResponse(training, firstDate(training), org, QStringLiteral("p1"), 0);
  for (const char* mode : {"list", "week", "month"}) {
    // The mode is stored before the screen is built, because the screen reads it when it opens.
    c->listFiltersControllerProvider().setEventsMode(QString::fromLatin1(mode));
    shoot(QStringLiteral("EventsScreen_") + QString::fromLatin1(mode), [&] { return new EventsScreen(*c); });
  }
  auto s = open();
  s->openTemplates();
  settle();
  // The sheet is a dialog on top of the screen, so it is captured from the fixture's list of
  // dialogs and not through shoot.
  testing::saveScreenshot(dialogs.back(), QStringLiteral("EventTemplatesSheet"), false);
}

}  // namespace
}  // namespace kx
