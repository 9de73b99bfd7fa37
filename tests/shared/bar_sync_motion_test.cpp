// Sync button, app bar title and tournament title content, the scroll-aware
// button, the motion effects, the compact standings and the system diagram.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "core/util/cadence.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/guides_tools_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "widget_theme.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/compact_standings.h"
#include "shared/widgets/count_up_label.h"
#include "shared/widgets/effects.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/scale_pop.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/sync_button.h"
#include "shared/widgets/system_diagram.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

using test::de;
using test::en;
using test::theme;

// ---- sync button ----

TEST(SyncButtonTest, AbsentSynchroniserTakesNoSpaceAndPollsNothing) {
  // An empty source stands for an application without a synchroniser. The size hint of 0 by 0 lets
  // a layout give the button no room.
  SupabaseSyncButton b(std::optional<SyncButtonSource>{}, theme(), de());
  EXPECT_EQ(b.face(), SupabaseSyncButton::Face::none);
  EXPECT_EQ(b.sizeHint(), QSize(0, 0));
  EXPECT_FALSE(b.isPolling());
  // The cast picks the constructor that takes a pointer. A null synchroniser must behave like the
  // empty source and start no polling.
  SupabaseSyncButton direct(static_cast<sync::SupabaseDirectSync*>(nullptr), theme(), de());
  EXPECT_FALSE(direct.isPolling());
}

// The rows fix which state wins when several hold. Running beats an error, and an error beats
// pending changes: with 4 pending and "timeout" the face is failed, yet the badge still says 4.
// With a cycle running, 5 pending and an error, the face is running, without a badge and disabled.
TEST(SyncButtonTest, FacesTooltipsAndBadges) {
  struct Case {
    bool running;
    int64_t pending;
    std::optional<QString> error;
    SupabaseSyncButton::Face face;
    const char* tooltip;
    std::optional<int64_t> badge;
    bool enabled;
  } cases[] = {
      {false, 0, std::nullopt, SupabaseSyncButton::Face::synced, "Alles synchronisiert — tippen zum Sync", std::nullopt,
       true},
      {false, 1, std::nullopt, SupabaseSyncButton::Face::pending, "1 Änderung zu synchronisieren — tippen", 1, true},
      {false, 7, std::nullopt, SupabaseSyncButton::Face::pending, "7 Änderungen zu synchronisieren — tippen", 7, true},
      {false, 4, QString("timeout"), SupabaseSyncButton::Face::failed, "Sync-Fehler — tippen für erneuten Versuch", 4,
       true},
      {true, 5, QString("x"), SupabaseSyncButton::Face::running, "Synchronisiert …", std::nullopt, false},
  };
  for (const auto& c : cases) {
    int requests = 0, syncs = 0;
    SupabaseSyncButton b(SyncButtonSource{[&] { ++requests; }, [&] { ++syncs; }}, theme(), de());
    // The button asks for a status while it is being built, so a screen need not wait for the
    // first beat.
    EXPECT_EQ(requests, 1);  // one at once
    EXPECT_TRUE(b.isPolling());
    sync::SupabaseSyncStatus s;
    s.running = c.running;
    s.pending = c.pending;
    s.lastError = c.error;
    b.applyStatus(s);
    EXPECT_EQ(b.face(), c.face) << c.tooltip;
    EXPECT_EQ(b.toolTip(), QString::fromUtf8(c.tooltip));
    EXPECT_EQ(b.badge(), c.badge) << c.tooltip;
    EXPECT_EQ(b.isEnabled(), c.enabled);
    EXPECT_EQ(b.findChild<ProgressCircle*>() != nullptr, c.running) << "a circle turns while a cycle runs";
    // A click on a disabled button does nothing in Qt, so the running row must leave the count of
    // syncs at 0.
    b.click();
    EXPECT_EQ(syncs, c.enabled ? 1 : 0);
  }
  // The callbacks are empty here: a button must take statuses handed to it even when it has nobody
  // to ask.
  SupabaseSyncButton en1(SyncButtonSource{{}, {}}, theme(), en());
  sync::SupabaseSyncStatus s;
  s.pending = 2;
  en1.applyStatus(s);
  EXPECT_EQ(en1.toolTip(), "2 changes to sync — tap");
  // The same button now goes through a start and an end. The rows above each built a new one and
  // so could not show that the circle is removed again.
  s.running = true;
  en1.applyStatus(s);
  ASSERT_TRUE(en1.findChild<ProgressCircle*>());
  s.running = false;
  en1.applyStatus(s);
  // The circle has to be out of the button's children as soon as applyStatus returns. A mere
  // deleteLater would leave it to be found until the event loop runs.
  EXPECT_FALSE(en1.findChild<ProgressCircle*>()) << "the circle goes with the cycle's end";
}

TEST(SyncButtonTest, AsksForAFreshStatusEveryThreeSeconds) {
  // Made before the button, so the button's beats follow this hand from the first one and no real
  // time passes.
  Cadence::Hand hand;  // the test moves the button's beats on
  int requests = 0;
  auto b = std::make_unique<SupabaseSyncButton>(SyncButtonSource{[&] { ++requests; }, {}}, theme(), de());
  EXPECT_EQ(requests, 1);  // at once
  // One millisecond short of the interval, then that last one: 2999 + 1 = 3000 brings the second
  // request, and 3000 more the third.
  hand.moveOn(std::chrono::milliseconds(2999));
  EXPECT_EQ(requests, 1) << "asked again before its three seconds";
  hand.moveOn(std::chrono::milliseconds(1));
  EXPECT_EQ(requests, 2);
  hand.moveOn(std::chrono::milliseconds(3000));
  EXPECT_EQ(requests, 3);
  b.reset();  // disposal stops the timer
  // Time for two more beats. The callback refers to a local counter, so a beat outliving its
  // button would still show up here.
  hand.moveOn(std::chrono::milliseconds(6000));
  EXPECT_EQ(requests, 3);
}

// A tap says how its cycle ended: at the cycle's final status, or at once
// when no cycle could start; a cycle already running is waited for.
TEST(SyncButtonTest, ATapSaysHowItsCycleEnded) {
  // The two flags span the ways a tap can go: it starts a cycle, it meets one that is already
  // running, or nothing starts at all.
  struct Case {
    const char* name;
    bool starts;          // the tap starts a cycle (running at once)
    bool alreadyRunning;  // a cycle runs that the button has not shown yet
    std::optional<QString> error;
    const char* message;  // at once when nothing runs, else at the cycle's end
  } cases[] = {
      {"synced", true, false, std::nullopt, "Synchronisation abgeschlossen."},
      {"failed", true, false, QString("timeout"), "Sync fehlgeschlagen — bitte später erneut versuchen."},
      {"running", false, true, std::nullopt, "Synchronisation abgeschlossen."},
      {"no session", false, false, std::nullopt, "Sync nicht gestartet — nicht beim Server angemeldet."},
  };
  for (const auto& c : cases) {
    QWidget window;
    window.resize(400, 300);
    auto* col = new QVBoxLayout(&window);
    SupabaseSyncButton* b = nullptr;
    bool running = false;
    auto status = [&](bool run, std::optional<QString> error) {
      sync::SupabaseSyncStatus s;
      s.running = run;
      s.lastError = error;
      return s;
    };
    b = new SupabaseSyncButton(SyncButtonSource{[&] {
                                                  // The constructor asks for a status at once, before
                                                  // its result is assigned to b. The check keeps that
                                                  // first call from going through a null pointer.
                                                  if (b) b->applyStatus(status(running, std::nullopt));
                                                },
                                                [&] {
                                                  if (!c.starts) return;
                                                  // The flag changes before the status is applied, so
                                                  // any status the button asks for in between agrees
                                                  // with the one it is given.
                                                  running = true;
                                                  b->applyStatus(status(true, std::nullopt));
                                                }},
                               theme(), de());
    col->addWidget(b);
    window.show();
    b->applyStatus(status(false, std::nullopt));
    // Set without telling the button. It still looks idle and accepts the click, although a cycle
    // is under way.
    running = c.alreadyRunning;
    // No events run between the click and the checks below. The button must therefore ask for a
    // status within the click itself: that is how it comes to show a cycle it had not seen, and
    // how it learns that nothing started.
    b->click();
    auto* bar = KugelixSnackBar::current(&window);
    // No cycle will end later, so the message has to be there already.
    if (!c.starts && !c.alreadyRunning) {
      ASSERT_NE(bar, nullptr) << c.name;
      EXPECT_EQ(bar->message(), QString::fromUtf8(c.message)) << c.name;
      continue;
    }
    EXPECT_EQ(bar, nullptr) << c.name << ": nothing before the cycle ends";
    EXPECT_EQ(b->face(), SupabaseSyncButton::Face::running) << c.name;
    running = false;
    b->applyStatus(status(false, c.error));
    bar = KugelixSnackBar::current(&window);
    ASSERT_NE(bar, nullptr) << c.name;
    EXPECT_EQ(bar->message(), QString::fromUtf8(c.message)) << c.name;
    // Later cycles of the timer pass without a message.
    b->applyStatus(status(true, std::nullopt));
    b->applyStatus(status(false, std::nullopt));
    // The tap was answered by the first ending. The same bar must still be the current one;
    // another message would have put a new bar in its place.
    EXPECT_EQ(KugelixSnackBar::current(&window), bar) << c.name;
  }
}

// ---- app bar ----

TEST(AppBarTest, BatteryChipAtFifteenPercentAndBelow) {
  AppBarTitle bar(nullptr, 15, theme(), de());
  // Asks isHidden and not isVisible, because the bar itself is never shown and its children would
  // count as invisible in any case.
  EXPECT_FALSE(bar.batteryChip()->isHidden());
  EXPECT_EQ(bar.batteryChip()->toolTip(), "Akku niedrig: 15%");
  bar.setBatteryLevel(16);
  EXPECT_TRUE(bar.batteryChip()->isHidden());
  bar.setBatteryLevel(std::nullopt);
  EXPECT_TRUE(bar.batteryChip()->isHidden());
  AppBarTitle english(nullptr, 3, theme(), en());
  EXPECT_EQ(english.batteryChip()->toolTip(), "Battery low: 3%");
}

// A moment in June 2026, at noon unless an hour is given. The title tests take the 10th as today,
// so a day of 14 reads as "in 4 days".
QDateTime at(int day, int hour = 12) { return QDateTime(QDate(2026, 6, day), QTime(hour, 0)); }

// Starts on 1 June. That date matters for the deadline rules: without a past deadline, games count
// as played from the start on.
db::Tournament tournament(const QString& id, int type = 4, bool test = false) {
  db::Tournament t;
  t.id = id;
  t.name = "Sommerturnier " + id;
  t.startDate = Timestamp::fromQDateTime(at(1));
  t.status = 2;
  t.type = type;
  t.isTest = test;
  return t;
}

db::TournamentDeadline deadline(const QDateTime& when, bool processed = false) {
  db::TournamentDeadline d;
  d.deadlineAt = Timestamp::fromQDateTime(when);
  if (processed) d.processedAt = Timestamp::fromQDateTime(when);
  return d;
}

// The plainest case: one active tournament that is also the only one to switch to, no role and no
// right to manage, and noon on 10 June as the present. Each test changes just what it is about.
TournamentTitleInput input(std::vector<db::TournamentDeadline> deadlines = {}) {
  TournamentTitleInput in;
  in.active = tournament("a");
  in.deadlines = std::move(deadlines);
  in.switchable = {*in.active};
  in.now = at(10);
  return in;
}

// The next date is the earliest one still ahead and not processed, taken from deadlines, phase
// dates and the tournament's end. It is urgent up to three days ahead, unless a game was played
// since the last past deadline or, without one, since the start.
TEST(TournamentTitleTest, DeadlineIndicatorRules) {
  struct Case {
    const char* name;
    TournamentTitleInput in;
    std::optional<QDate> next;
    std::optional<QString> dayText;
    bool urgent;
  };
  std::vector<Case> cases;
  cases.push_back({"today", input({deadline(at(10, 20))}), QDate(2026, 6, 10), QString("heute"), true});
  cases.push_back({"tomorrow, nothing played", input({deadline(at(5), true), deadline(at(11))}), QDate(2026, 6, 11),
                   QString("morgen"), true});
  {
    auto in = input({deadline(at(5), true), deadline(at(11))});
    in.gamesPlayedAt = {Timestamp::fromQDateTime(at(6))};  // played since the last past deadline
    cases.push_back({"tomorrow, played", in, QDate(2026, 6, 11), QString("morgen"), false});
  }
  {
    auto in = input({deadline(at(11))});
    in.gamesPlayedAt = {Timestamp::fromQDateTime(at(3))};  // after the start: counts
    cases.push_back({"played since start", in, QDate(2026, 6, 11), QString("morgen"), false});
  }
  cases.push_back({"four days", input({deadline(at(14))}), QDate(2026, 6, 14), QString("in 4 Tagen"), false});
  // Together with the row before, this fixes the limit: three days ahead is urgent, four is not.
  cases.push_back({"three days", input({deadline(at(13))}), QDate(2026, 6, 13), QString("in 3 Tagen"), true});
  // The 12th lies ahead but is processed, the 9th is open but past, and there is no end date to
  // fall back on. So there is no indicator at all.
  cases.push_back({"processed and past ignored", input({deadline(at(12), true), deadline(at(9))}), std::nullopt,
                   std::nullopt, false});
  {
    auto in = input();
    // From noon on the 10th to 9 o'clock on the 17th is less than seven full days, yet the text
    // says 7: calendar days are counted, not hours.
    in.active->endDate = Timestamp::fromQDateTime(at(17, 9));
    cases.push_back({"end date only", in, QDate(2026, 6, 17), QString("in 7 Tagen"), false});
  }
  {
    auto in = input({deadline(at(20))});
    in.active->type = 1;
    db::TournamentPhaseDate phase;
    // The phase ends on the 15th, before the deadline of the 20th, so it becomes the next date
    // although a regular deadline exists.
    phase.endAt = Timestamp::fromQDateTime(at(15, 8));
    phase.startAt = Timestamp::fromQDateTime(at(2));  // past: ignored
    in.phaseDates = {phase};
    cases.push_back({"championship phase end first", in, QDate(2026, 6, 15), QString("in 5 Tagen"), false});
  }
  {
    auto in = input({deadline(at(15))});
    // The narrow form shortens the wording alone; the date and the urgency follow the same rules.
    in.narrow = true;
    cases.push_back({"narrow short form", in, QDate(2026, 6, 15), QString("in 5 Tg."), false});
  }
  for (const auto& c : cases) {
    const TournamentTitleModel m = computeTournamentTitle(c.in, de());
    // Compares the day without the time, since nextDate also carries the hour of the deadline.
    EXPECT_EQ(m.nextDate ? std::optional<QDate>(m.nextDate->date()) : std::nullopt, c.next) << c.name;
    EXPECT_EQ(m.dayText, c.dayText) << c.name;
    EXPECT_EQ(m.urgent, c.urgent) << c.name;
  }
  EXPECT_EQ(relativeDayText(en(), 5, true), "in 5 d");
  EXPECT_EQ(relativeDayText(en(), 5, false), "in 5 days");
  // A negative count reads as today and not as "in -2 days".
  EXPECT_EQ(relativeDayText(en(), -2, false), "today");
}

TEST(TournamentTitleTest, TooltipListsUpcomingDatesAndTheEnd) {
  auto in = input();
  in.active->endDate = Timestamp::fromQDateTime(at(17));
  auto m = computeTournamentTitle(in, de());
  // The expected date is formatted with the same locale object as the tooltip, so the test doesn't
  // depend on how the installed locale data writes a short date.
  const QString endLine = de().locale().toString(QDate(2026, 6, 17), QLocale::ShortFormat) + " (in 7 Tagen)";
  EXPECT_EQ(deadlineTooltipHtml(m, QDate(2026, 6, 10), de()),
            "<b>Kommende Stichtage</b><br>•&nbsp;&nbsp;Turnierende: " + endLine);
  in.deadlines = {deadline(at(11)), deadline(at(12))};
  // The model is a result and not a view of its input, so it has to be computed again after the
  // deadlines are added.
  m = computeTournamentTitle(in, en());
  const QString html = deadlineTooltipHtml(m, QDate(2026, 6, 10), en());
  EXPECT_TRUE(html.startsWith("<b>Upcoming deadlines</b><br>•&nbsp;&nbsp;"));
  EXPECT_TRUE(html.contains("(tomorrow)<br>")) << html.toStdString();
  EXPECT_TRUE(html.contains("(in 2 days)<br>"));  // always the long form
  EXPECT_TRUE(html.contains("Tournament end: "));
}

TEST(TournamentTitleTest, SwitcherStatusAndMenus) {
  auto a = tournament("a"), b = tournament("b", 4, true), c = tournament("c");
  {  // one tournament, no manage right: no switcher
    auto in = input();
    const auto m = computeTournamentTitle(in, de());
    EXPECT_FALSE(m.showSwitcher);
    EXPECT_FALSE(m.statusButton);
    EXPECT_FALSE(m.editButton);
  }
  {  // a director who may manage gets the switcher even with one tournament
    auto in = input();
    // Role, right and managed ids each add something to the menu: the director filter stands first
    // and the edit entry last, recognised by its data and not by its translated text.
    in.role = 2;
    in.canManage = true;
    in.managedIds = {"a"};
    TournamentTitleContent content(in, {}, theme(), de());
    EXPECT_TRUE(content.model().showSwitcher);
    ASSERT_NE(content.switcherButton(), nullptr);
    std::unique_ptr<QMenu> menu(content.buildSwitcherMenu());
    const auto actions = menu->actions();
    EXPECT_EQ(actions.first()->text(), "Nur Turnierleiter");
    EXPECT_EQ(actions.last()->data().toString(), kEditTournamentItem);
    EXPECT_TRUE(actions.last()->text().endsWith("Turnier bearbeiten"));
  }
  {  // the director filter
    auto in = input();
    in.role = 2;
    in.switchable = {a, b, c};
    in.managedIds = {"b"};
    in.onlyDirector = true;
    auto m = computeTournamentTitle(in, de());
    ASSERT_EQ(m.switcherList.size(), 1u);
    EXPECT_EQ(m.switcherList[0].id, "b");
    EXPECT_TRUE(m.showSwitcher);  // more than one before the filter
    // With nothing managed the filter setting is ignored, although it is still on. Otherwise the
    // list would be empty, and with the filter's menu entry gone nobody could switch it off.
    in.managedIds = {};
    m = computeTournamentTitle(in, de());
    EXPECT_EQ(m.switcherList.size(), 3u);
    EXPECT_FALSE(m.directorFilterItem);
  }
  {  // admins: the badge before real tournaments; the status menu only on a test tournament
    auto in = input();
    in.role = 1;
    in.switchable = {a, b};
    TournamentTitleContent content(in, {}, theme(), de());
    EXPECT_FALSE(content.model().statusButton);
    std::unique_ptr<QMenu> menu(content.buildSwitcherMenu());
    // Exactly two entries: without managed tournaments or the right to manage, neither the filter
    // nor the edit entry joins the tournaments. The real one carries the badge and, as the active
    // one, the check mark.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->text().startsWith("ECHT"));
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_FALSE(menu->actions()[1]->text().startsWith("ECHT"));
    // The status menu needs both conditions: role 1 and an active test tournament. The next lines
    // take the role away again and the button goes with it.
    in.active = b;
    EXPECT_TRUE(computeTournamentTitle(in, de()).statusButton);
    in.role = 2;
    EXPECT_FALSE(computeTournamentTitle(in, de()).statusButton);
  }
  {  // narrow: no edit button; wide with the right: one
    auto in = input();
    in.canManage = true;
    in.narrow = true;
    EXPECT_FALSE(computeTournamentTitle(in, de()).editButton);
    in.narrow = false;
    EXPECT_TRUE(computeTournamentTitle(in, de()).editButton);
  }
  // An input without an active tournament must be accepted, as a bar may be built before one is
  // chosen.
  EXPECT_FALSE(computeTournamentTitle(TournamentTitleInput{}, de()).nextDate.has_value());
}

TEST(TournamentTitleTest, SwitcherSearchIgnoresCaseAccentsAndPunctuation) {
  struct Case {
    const char* name;
    const char* query;
    bool fits;
  };
  // The query must be contained in the name, after both are reduced to plain letters: "Été-Cup"
  // becomes "ete cup" and "Straßen" becomes "strassen". Blank queries fit everything. The last
  // rows show the direction: a query longer than the name does not fit.
  const Case cases[] = {
      {"Sommerturnier 2026", "", true},      {"Sommerturnier 2026", "   ", true}, {"SOMMERTURNIER", "sommer", true},
      {"Été-Cup Lyon", "ete cup", true},     {"Coupe de l'Été", "ÉTÉ", true},     {"Straßen-Pokal", "strassen", true},
      {"Müller Gedenkturnier", "mul", true}, {"Pokal 2026", "2026", true},        {"Herbstturnier", "sommer", false},
      {"Pokal", "pokal 2026", false},        {"Sommer", "sommerturnier", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(switcherNameFits(QString::fromUtf8(c.name), QString::fromUtf8(c.query)), c.fits)
        << c.name << " / " << c.query;
}

// 301 tournaments as a big club has them, every tenth a summer cup.
TournamentTitleInput bigSwitcherInput() {
  auto in = input();
  in.role = 1;
  in.switchable.clear();
  for (int i = 0; i < 301; ++i) {
    // All of them are test tournaments. With role 1 a real one would carry the badge before its
    // name, and the row texts checked below would not match. The ids equal the numbers in the
    // names.
    auto t = tournament(QString::number(i), 4, true);
    // The cups are the numbers ending in 3, such as 3, 13 and 103, thirty among the 301.
    t.name = (i % 10 == 3 ? QStringLiteral("Été-Cup %1") : QStringLiteral("Vereinsturnier %1")).arg(i);
    in.switchable.push_back(t);
  }
  // From the middle of the list, so the active row can't be in view unless the popup scrolls to
  // it.
  in.active = in.switchable[150];
  return in;
}

TEST(TournamentTitleTest, SwitcherFiltersAsTypedAndIsWalkedByKeys) {
  QStringList chosen;
  TournamentTitleActions actions;
  actions.select = [&](const QString& id) { chosen << id; };
  QWidget host;
  host.resize(800, 540);
  auto* lay = new QVBoxLayout(&host);
  auto* content = new TournamentTitleContent(bigSwitcherInput(), actions, theme(), de(), &host);
  lay->addWidget(content, 0, Qt::AlignTop);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  // The popup deletes itself some time after closing. The QPointer then turns null, which is what
  // the waits below look for.
  QPointer<TournamentSwitcherPopup> popup = content->openSwitcher();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  EXPECT_EQ(popup->shownIds().size(), 301);
  // Bounded: ten rows at most, the rest scroll; and inside the screen.
  const int rowH = popup->list()->sizeHintForRow(0);
  EXPECT_LE(popup->list()->height(), 10 * rowH + 8);
  // A maximum above 0 means that rows lie outside the view and can be scrolled to.
  EXPECT_TRUE(popup->list()->verticalScrollBar()->maximum() > 0);
  EXPECT_TRUE(popup->screen()->availableGeometry().contains(popup->frameGeometry()));
  // The active one is current, and in view.
  ASSERT_NE(popup->list()->currentItem(), nullptr);
  EXPECT_EQ(popup->list()->currentItem()->text(), "Vereinsturnier 150");
  EXPECT_TRUE(
      popup->list()->viewport()->rect().intersects(popup->list()->visualItemRect(popup->list()->currentItem())));
  // Takes the picture from the screen and not from the host, since the popup is a window of its
  // own and a grab of the host would miss it.
  if (auto* sc = host.screen(); sc && QGuiApplication::platformName() == "xcb")
    testing::saveScreenshot(sc->grabWindow(0, host.frameGeometry().x(), host.frameGeometry().y(), 800, 540).toImage(),
                            "TournamentSwitcher", false, QSize(800, 540));

  // Typing filters (accents and case ignored); Down twice and Enter takes the second fit.
  QTest::keyClicks(popup->search()->edit(), "ETE-cup 1");
  const QStringList fits = popup->shownIds();
  // The query reduces to "ete cup 1", so it fits cup 13 and the ten from 103 to 193, but not cup
  // 3. The list keeps the order of the tournaments.
  EXPECT_EQ(fits, QStringList({"13", "103", "113", "123", "133", "143", "153", "163", "173", "183", "193"}));
  // After filtering, 13 is the current row. The keys then walk to 103, 113, back to 103 and to 113
  // again, which Return takes. They are sent to the search field, so the walk must work without
  // the list having the focus.
  QTest::keyClick(popup->search()->edit(), Qt::Key_Down);
  QTest::keyClick(popup->search()->edit(), Qt::Key_Down);
  QTest::keyClick(popup->search()->edit(), Qt::Key_Up);
  QTest::keyClick(popup->search()->edit(), Qt::Key_Down);
  QTest::keyClick(popup->search()->edit(), Qt::Key_Return);
  EXPECT_EQ(chosen, QStringList({"113"}));
  EXPECT_TRUE(test::waitUntil([&] { return !popup; }));

  // Nothing fits: the list gives way to a note; Escape closes without a choice.
  popup = content->openSwitcher();
  ASSERT_TRUE(popup);
  // No name contains this word. The popup must bear an empty list, in which there is no current
  // row.
  QTest::keyClicks(popup->search()->edit(), "winterpokal");
  EXPECT_TRUE(popup->shownIds().isEmpty());
  QTest::keyClick(popup->search()->edit(), Qt::Key_Escape);
  EXPECT_TRUE(test::waitUntil([&] { return !popup; }));
  EXPECT_EQ(chosen.size(), 1);

  // Enter without walking takes the first fit; the active one itself is no change.
  popup = content->openSwitcher();
  QTest::keyClicks(popup->search()->edit(), "turnier 299");
  // One name fits and becomes current by itself, so Return works without an arrow key.
  QTest::keyClick(popup->search()->edit(), Qt::Key_Return);
  popup = content->openSwitcher();
  QTest::keyClicks(popup->search()->edit(), "turnier 150");
  // Enter on the number pad is another key code than Return; both must choose. Number 150 is
  // already active, so nothing is added to the choices.
  QTest::keyClick(popup->search()->edit(), Qt::Key_Enter);
  EXPECT_EQ(chosen, QStringList({"113", "299"}));
}

TEST(TournamentTitleTest, SwitcherPictureOnAWideWindow) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "pictures under a window system only";
  QWidget host;
  host.resize(1280, 800);
  auto* lay = new QVBoxLayout(&host);
  auto in = bigSwitcherInput();
  in.role = 2;
  in.canManage = true;
  // Listed here as 150 before 13, while the filtered list shows 13 first: the order comes from the
  // tournaments and not from the managed ids.
  in.managedIds = {"150", "13"};
  auto* content = new TournamentTitleContent(in, {}, theme(), de(), &host);
  lay->addWidget(content, 0, Qt::AlignTop | Qt::AlignHCenter);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QPointer<TournamentSwitcherPopup> popup = content->openSwitcher();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  ASSERT_NE(popup->directorFilter(), nullptr);
  // No actions were given to the content, so the popup has to filter its own rows and can't rely
  // on a caller to store the setting and rebuild it.
  popup->directorFilter()->setChecked(true);
  EXPECT_EQ(popup->shownIds(), QStringList({"13", "150"}));
  popup->directorFilter()->setChecked(false);
  EXPECT_EQ(popup->shownIds().size(), 301);
  testing::saveScreenshot(
      host.screen()->grabWindow(0, host.frameGeometry().x(), host.frameGeometry().y(), 1280, 800).toImage(),
      "TournamentSwitcher", false, QSize(1280, 800));
  popup->close();
}

TEST(TournamentTitleTest, ChoicesRunTheirActions) {
  QStringList log;
  TournamentTitleActions act;
  act.select = [&](const QString& id) { log << "select " + id; };
  act.edit = [&] { log << "edit"; };
  act.setOnlyDirector = [&](bool on) { log << QString("only %1").arg(on); };
  act.setStatus = [&](int s) {
    // Stands for a server or rule that refuses the change. The content must catch the error and
    // turn its code into a message, and not let it leave the click handler.
    if (s == 2) throw StateError("not_drawn");
    log << QString("status %1").arg(s);
  };
  auto in = input();
  in.role = 1;
  in.active = tournament("a", 4, true);
  in.switchable = {*in.active, tournament("b")};
  QWidget window;
  window.resize(700, 300);
  auto* col = new QVBoxLayout(&window);
  auto* content = new TournamentTitleContent(in, act, theme(), de());
  col->addWidget(content);
  window.show();
  // Tournaments and the fixed menu entries go through the same function; the entry's id decides
  // between them.
  content->choose("b");
  content->choose("a");  // the active one: nothing
  content->choose(kEditTournamentItem);
  // The filter is off in the input, so choosing the entry asks for the opposite, logged as "only
  // 1".
  content->choose(kOnlyDirectorItem);
  content->chooseStatus(6);
  content->chooseStatus(2);  // refused: snack bar, no select
  // The refused status is missing from the log because the action throws before it writes there.
  EXPECT_EQ(log, (QStringList{"select b", "edit", "only 1", "status 6"}));
  auto* bar = KugelixSnackBar::current(&window);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), "Bitte zuerst die erste Runde auslosen, bevor das Turnier gestartet wird.");
  std::unique_ptr<QMenu> status(content->buildStatusMenu());
  QList<int> order;
  for (QAction* a : status->actions()) order << a->data().toInt();
  // The order is that of the menu and not of the numbers, so it has to be kept by hand when a
  // status is added.
  EXPECT_EQ(order, (QList<int>{0, 6, 1, 2, 5, 4}));
}

TEST(TournamentTitleTest, LongPressOpensTheEditorForManagersOnly) {
  for (bool manage : {true, false}) {
    int edits = 0, selects = 0;
    TournamentTitleActions act;
    act.edit = [&] { ++edits; };
    act.select = [&](const QString&) { ++selects; };
    auto in = input();  // one tournament: a switcher only for a manager
    in.canManage = manage;
    TournamentTitleContent content(in, act, theme(), de());
    content.resize(500, 44);
    content.show();
    test::drainEvents();
    QWidget* part = content.titlePart();
    ASSERT_NE(part, nullptr);
    // For a manager the title is the switcher button itself; otherwise it is a plain part without
    // a menu. The long press has to be handled on both.
    EXPECT_EQ(part == content.switcherButton(), manage);
    // Press and release are sent apart, with the event loop running in between. A plain sleep
    // would not let the long press timer fire.
    QTest::mousePress(part, Qt::LeftButton, {}, QPoint(10, 10));
    test::runFor(550);  // past the long press, and its timer has run
    QTest::mouseRelease(part, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(edits, manage ? 1 : 0) << manage;
  }
}

// The band gives way to the bar's own title and actions: centred between
// them, off centre where that shows more of it, narrower (its name elided)
// only where the free room ends, or not shown at all.
TEST(TournamentTitleTest, TheBandLeavesTheBarsTitleAndActionsFree) {
  struct Case {
    // The first two are the free room between title and actions, the others the expected place.
    // The content keeps 8 pixels from either side. In an 800 wide bar it is centred at (800 − 400)
    // / 2 = 200. With the actions at 560 it moves to 560 − 8 − 400 = 152. Between 160 and 520
    // there are 360 − 16 = 344 pixels, so it shrinks. Between 360 and 440 there are 64, under the
    // least width of 80, so it is not shown.
    int left, right, x, width;
  } cases[] = {
      {100, 700, 200, 400},  // within the usual insets: whole and centred
      {120, 560, 152, 400},  // actions reach further in than 168: whole, off centre
      {300, 740, 308, 400},  // room only off centre
      {160, 520, 168, 344},  // less room than the whole: all there is
      {360, 440, 0, 0},      // no room for the content's least width
  };
  for (const Case& c : cases) {
    const QRect at = AppBarTournamentTitle::placeContent(800, c.left, c.right, QSize(400, 36), 80);
    EXPECT_EQ(at.width(), c.width) << c.left << ".." << c.right;
    if (at.isNull()) continue;
    EXPECT_EQ(at.left(), c.x) << c.left << ".." << c.right;
    EXPECT_GE(at.left(), c.left + 1) << c.left;
    EXPECT_LE(at.right(), c.right - 1) << c.right;
  }
  // In a bar whose title, like a page's, takes all the room the actions
  // leave: only what it shows counts, and a right action added later
  // pushes the content aside.
  QWidget bar;
  bar.resize(800, 56);
  auto* row = new QHBoxLayout(&bar);
  auto* title = new QWidget(&bar);
  auto* titleRow = new QHBoxLayout(title);
  auto* name = new QLabel(QStringLiteral("Kugelix"), title);
  titleRow->addWidget(name);
  // The stretch makes the title widget far wider than its word. Measured by the widget, there
  // would be no free room left; measured by the label, nearly the whole bar is free.
  titleRow->addStretch(1);
  row->addWidget(title, 1);
  auto* band = new AppBarTournamentTitle(new TournamentTitleContent(input(), {}, theme(), de()), &bar);
  // The band lies over the row and is not part of its layout, so it gets its place by hand and has
  // to follow the row's changes on its own.
  band->setGeometry(0, 0, 800, 56);
  bar.show();
  const auto* content = band->findChild<TournamentTitleContent*>();
  ASSERT_TRUE(test::waitUntil([&] { return content->isVisible(); })) << "the band gave way to the title's empty room";
  EXPECT_GT(content->geometry().left(), name->mapTo(&bar, QPoint(name->width(), 0)).x());
  EXPECT_LE(std::abs(content->geometry().center().x() - 400), 1) << "centred while it can be";
  auto* action = new QToolButton(&bar);
  // With 260 pixels at the right end of an 800 wide bar, the action starts at 540 or further left.
  action->setFixedSize(260, 40);
  row->addWidget(action);
  action->show();
  // The move takes some turns of the event loop. The result of the wait is left to the checks
  // below, which show the coordinate that is wrong.
  test::waitUntil(
      [&] { return action->geometry().left() < 560 && content->geometry().right() < action->geometry().left(); });
  EXPECT_LT(action->geometry().left(), 560);
  EXPECT_LT(content->geometry().right(), action->geometry().left());
  EXPECT_TRUE(content->isVisible());
}

TEST(TournamentTitleTest, BandsByWidth) {
  EXPECT_EQ(AppBarTournamentTitle::sideInset(200), 64);
  EXPECT_EQ(AppBarTournamentTitle::sideInset(500), 120);
  EXPECT_EQ(AppBarTournamentTitle::sideInset(1000), 168);
  // The two widths lie on either side of the limit: 520 is the first at which the content is
  // shown.
  for (int width : {519, 520}) {
    QWidget window;
    auto* band = new AppBarTournamentTitle(new TournamentTitleContent(input(), {}, theme(), de()), &window);
    band->resize(width, 56);
    window.resize(width, 100);
    window.show();
    test::drainEvents();
    const auto* content = band->findChild<TournamentTitleContent*>();
    EXPECT_EQ(content->isVisible(), width >= 520) << width;
  }
  QWidget window;
  // Wide enough, but without an active tournament there is nothing to show, so the content stays
  // hidden.
  auto* empty =
      new AppBarTournamentTitle(new TournamentTitleContent(TournamentTitleInput{}, {}, theme(), de()), &window);
  empty->resize(800, 56);
  window.show();
  test::drainEvents();
  EXPECT_FALSE(empty->findChild<TournamentTitleContent*>()->isVisible());
  auto* tabs = new QWidget;
  tabs->setFixedHeight(48);
  AppBarTournamentBottom bottom(new TournamentTitleContent(input(), {}, theme(), de()), tabs);
  EXPECT_EQ(bottom.preferredHeight(), 44 + tabs->sizeHint().height());
}

// ---- scroll-aware button ----

TEST(ScrollAwareFabTest, ControllerScopeAndWidths) {
  ScrollAwareFabController controller;
  int changes = 0;
  QObject::connect(&controller, &ScrollAwareFabController::changed, [&] { ++changes; });
  // The controller starts out extended, so this sets what already holds and must not notify.
  controller.setExtended(true);
  EXPECT_EQ(changes, 0);  // no change, no notice

  QScrollArea area;
  auto* tall = new QWidget;
  // Larger than the area in both directions, so that both scroll bars have a range. Without one,
  // setValue would stay at 0 and no scroll would be noticed.
  tall->setFixedSize(2000, 3000);
  area.setWidget(tall);
  area.resize(300, 300);
  area.show();
  ScrollAwareFabScope scope(&controller, &area);
  area.verticalScrollBar()->setValue(200);
  EXPECT_FALSE(controller.extended());
  area.verticalScrollBar()->setValue(250);
  // The fold at 200 is the one change so far; going on to 250 in the same direction adds none.
  EXPECT_EQ(changes, 1);  // continuous scrolling notifies once
  // Scrolling back towards the top unfolds the button, even though the page is not at its top.
  area.verticalScrollBar()->setValue(100);
  EXPECT_TRUE(controller.extended());
  area.verticalScrollBar()->setValue(400);
  EXPECT_FALSE(controller.extended());
  area.horizontalScrollBar()->setValue(300);  // a horizontal scroll changes nothing
  EXPECT_FALSE(controller.extended());
  EXPECT_TRUE(test::waitUntil([&] { return controller.extended(); }, 1000));  // idle unfolds

  ScrollAwareFab fab(&controller, {}, 0xE145, QStringLiteral("Neuer Spieler"), theme());
  const int label = QFontMetrics(theme().text.labelLarge.toFont(theme().fontFamily)).horizontalAdvance("Neuer Spieler");
  // Folded, the button is 24 wide with 12 of padding on either side, 48 in all. Unfolded, the
  // padding is 16 and a gap of 8 and the words are added: 64 plus the width of the label.
  EXPECT_EQ(fab.widthAt(0), 2 * 12 + 24);
  EXPECT_EQ(fab.widthAt(1), 2 * 16 + 24 + 8 + label);
  controller.setExtended(false);
  EXPECT_TRUE(test::waitUntil([&] { return fab.t() == 0; }, 600));
  EXPECT_EQ(fab.sizeHint().width(), 48);
  // Reversing mid-way continues from the current value.
  controller.setExtended(true);
  // A loaded machine may not run the first frame within any fixed wait.
  EXPECT_TRUE(test::waitUntil([&] { return fab.t() > 0; }, 2000));
  const double mid = fab.t();
  EXPECT_LT(mid, 1);
  // Looked at before any frame: a frame after a stall may run it out.
  controller.setExtended(false);
  // Turning round must start from the value reached, not jump to 1 and fall from there. The tiny
  // allowance is for rounding.
  EXPECT_LE(fab.t(), mid + 1e-9);
  EXPECT_GT(fab.t(), 0);
}

// A button floating over its screen, placed at the screen's right edge, is as
// wide as its new words after a switch of language, and stays at that edge.
TEST(ScrollAwareFabTest, AFloatingButtonTakesTheWidthOfItsNewWords) {
  // The language belongs to the whole process. The destructor puts German back however the test
  // ends, so later tests find the texts they expect.
  struct BackToGerman {
    ~BackToGerman() { AppLocalizations::install(AppLocalizations::forLanguage(Language::de)); }
  } back;
  AppLocalizations::install(AppLocalizations::forLanguage(Language::en));
  QWidget screen;
  screen.resize(500, 300);
  auto* fab = new ScrollAwareFab(nullptr, {}, 0xE145, texts::guidesVoting::submitIdea, theme(), &screen);
  fab->resize(fab->sizeHint());
  // Placed 16 pixels from the right and bottom edges, without a layout. Nobody but the button
  // itself can adjust its width or position later.
  fab->move(screen.width() - 16 - fab->width(), screen.height() - 16 - fab->height());
  const int right = fab->geometry().right(), wasWidth = fab->width();
  screen.show();
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  AppearanceChange change;
  // The theme is the same before and after, so the language is the one thing that changes here.
  change.themeBefore = change.themeAfter = currentAppTheme();
  change.languageBefore = Language::en;
  change.languageAfter = Language::de;
  applyAppearanceChange(&screen, change);
  EXPECT_EQ(fab->text(), QStringLiteral("Vorschlag einreichen"));
  EXPECT_TRUE(test::waitUntil([&] { return fab->width() == fab->sizeHint().width(); }, 2000))
      << fab->width() << " of " << fab->sizeHint().width();
  EXPECT_GT(fab->width(), wasWidth);
  // The button became wider, so its left edge must have moved by the same amount. Growing to the
  // right would push it towards the screen's edge.
  EXPECT_EQ(fab->geometry().right(), right);
}

TEST(MotionTest, CurvesAreTheGivenBeziers) {
  const QEasingCurve emph = emphasizedEasingCurve();
  // A point the curve has to pass through: two fifths of the way are done after a sixth of the
  // time.
  EXPECT_NEAR(emph.valueForProgress(0.166666), 0.4, 0.01);
  EXPECT_NEAR(emph.valueForProgress(1.0), 1.0, 1e-9);
  EXPECT_NEAR(emph.valueForProgress(0.0), 0.0, 1e-9);
  // A cubic Bézier evaluated by hand: x(s), y(s) with the control points.
  auto bez = [](double a, double b, double s) {
    return 3 * (1 - s) * (1 - s) * s * a + 3 * (1 - s) * s * s * b + s * s * s;
  };
  // The curve is asked by time and answers with progress, while a Bézier gives both from s. For s
  // = 0.5 the first curve has x = 0.33875 and y = 0.72875, so asking for 0.33875 must give about
  // 0.72875.
  for (double s : {0.1, 0.3, 0.5, 0.8}) {
    EXPECT_NEAR(easeOutCubicCurve().valueForProgress(bez(0.215, 0.355, s)), bez(0.61, 1.0, s), 2e-3) << s;
    EXPECT_NEAR(easeInCurve().valueForProgress(bez(0.42, 1.0, s)), bez(0.0, 1.0, s), 2e-3) << s;
    EXPECT_NEAR(fastOutSlowInCurve().valueForProgress(bez(0.4, 0.2, s)), bez(0.0, 1.0, s), 2e-3) << s;
  }
}

// The display's steady animations share one beat: its members are called on
// the same turns, joining again replaces the call, and a member that left or
// is gone is called no more.
TEST(MotionTest, OneFrameBeatCallsItsMembersTogetherUntilTheyLeave) {
  auto a = std::make_unique<QObject>(), b = std::make_unique<QObject>(), c = std::make_unique<QObject>();
  int na = 0, nb = 0, nc = 0, replaced = 0;
  FrameBeat::join(a.get(), [&] { ++na; });
  FrameBeat::join(b.get(), [&] { ++nb; });
  ASSERT_TRUE(test::waitUntil([&] { return na >= 3; }));
  // Equal counts mean that both are called in the same turn. With timers of their own they would
  // drift apart.
  EXPECT_EQ(na, nb) << "one beat for both";
  FrameBeat::leave(a.get());
  EXPECT_FALSE(FrameBeat::joined(a.get()));
  const int left = na;
  FrameBeat::join(b.get(), [&] { ++replaced; });
  const int before = nb;
  // Waiting for the new call proves that beats went on meanwhile; without that, the unchanged
  // counts below would say nothing.
  ASSERT_TRUE(test::waitUntil([&] { return replaced >= 2; }));
  EXPECT_EQ(nb, before) << "joining again replaces the call";
  EXPECT_EQ(na, left) << "a member that left is not called";
  const int last = replaced;
  // Destroyed without leaving first. The beat must notice this itself, or it would go on calling
  // for an object that is gone.
  b.reset();
  // With b gone nobody would be left to show that the beat is running, so a third member joins and
  // is counted.
  FrameBeat::join(c.get(), [&] { ++nc; });
  ASSERT_TRUE(test::waitUntil([&] { return nc >= 2; }));
  EXPECT_EQ(replaced, last) << "a member that is gone is not called";
  FrameBeat::leave(c.get());
}

TEST(MotionTest, FadeThroughCrossFades) {
  // The two functions take milliseconds within a fade of 250, so the curves can be checked without
  // running one.
  EXPECT_DOUBLE_EQ(FadeThrough::incomingOpacity(0), 0);
  EXPECT_DOUBLE_EQ(FadeThrough::incomingOpacity(250), 1);
  EXPECT_DOUBLE_EQ(FadeThrough::outgoingOpacity(0), 1);
  EXPECT_DOUBLE_EQ(FadeThrough::outgoingOpacity(250), 0);
  EXPECT_GT(FadeThrough::incomingOpacity(125), 0.5);  // ease-out: ahead of linear
  EXPECT_LT(FadeThrough::outgoingOpacity(125), 0.5);  // ease-in backwards: falls fast

  FadeThrough ft(new QLabel("Laden …"), "loading");
  ft.resize(200, 100);
  ft.show();
  test::drainEvents();
  // Another key means other content, so the old child fades out while the new one comes in.
  ft.setChild(new QLabel("Fehler"), "error");
  EXPECT_TRUE(ft.isFading());
  EXPECT_TRUE(test::waitUntil([&] { return !ft.isFading(); }, 1000));
  ft.setChild(new QLabel("Fehler 2"), "error");  // same kind and key: no fade
  EXPECT_FALSE(ft.isFading());
  // Even without a fade the child is exchanged, so a changed text under the same key is not lost.
  EXPECT_EQ(static_cast<QLabel*>(ft.child())->text(), "Fehler 2");
}

TEST(MotionTest, ContainerTransformGrowsAndReturnsTheResult) {
  QWidget window;
  window.resize(400, 600);
  auto* col = new QVBoxLayout(&window);
  // Both builders receive functions from the transform. The test keeps them, so it can open and
  // close as a tap in the card or in the opened screen would.
  ContainerTransform::CloseAction closeIt;
  std::function<void()> openIt;
  auto* ct = new ContainerTransform(
      [&](std::function<void()> open) {
        openIt = open;
        auto* card = new QLabel("Umfrage");
        card->setFixedHeight(80);
        return card;
      },
      [&](ContainerTransform::CloseAction close) {
        closeIt = close;
        return new QLabel("Umfrage offen");
      },
      12, theme());
  col->addWidget(ct);
  col->addStretch(1);
  window.show();
  test::drainEvents();
  // The frames are computed from a progress and two rectangles, so start and end can be checked
  // without an animation: at 0 the card in its place with its radius of 12, at 1 the whole window
  // with square corners.
  const auto f0 = ct->frameAt(0, QRectF(10, 10, 100, 80), QRectF(0, 0, 400, 600));
  EXPECT_EQ(f0.rect, QRectF(10, 10, 100, 80));
  EXPECT_DOUBLE_EQ(f0.radius, 12);
  EXPECT_EQ(f0.background.alpha(), 0);
  EXPECT_DOUBLE_EQ(f0.closedOpacity, 1);
  EXPECT_DOUBLE_EQ(f0.openOpacity, 0);
  const auto f1 = ct->frameAt(1, QRectF(10, 10, 100, 80), QRectF(0, 0, 400, 600));
  EXPECT_EQ(f1.rect, QRectF(0, 0, 400, 600));
  EXPECT_DOUBLE_EQ(f1.radius, 0);
  EXPECT_EQ(f1.background, theme().scheme.surface);
  EXPECT_DOUBLE_EQ(f1.elevation, 4);
  // At 0.3 neither side is visible. The card has faded out before the screen starts to fade in, so
  // the two never mix.
  EXPECT_DOUBLE_EQ(ct->frameAt(0.3, {}, {}).closedOpacity, 0);
  EXPECT_DOUBLE_EQ(ct->frameAt(0.3, {}, {}).openOpacity, 0);

  // The outer optional tells whether the screen was closed, the inner one whether it handed back a
  // result. A single one could not tell "closed without a result" from "not closed yet".
  std::optional<std::optional<QVariant>> got;
  QObject::connect(ct, &ContainerTransform::closed, [&](std::optional<QVariant> r) { got = r; });
  openIt();
  EXPECT_TRUE(ct->isAnimating());
  ASSERT_TRUE(test::waitUntil([&] { return !ct->isAnimating(); }, 1500));
  ASSERT_NE(ct->openedScreen(), nullptr);
  EXPECT_TRUE(ct->openedScreen()->isVisible());
  EXPECT_EQ(ct->openedScreen()->geometry(), window.rect());
  closeIt(QVariant(7));
  // The signal comes after the closing animation and not from the call itself, hence the wait.
  ASSERT_TRUE(test::waitUntil([&] { return got.has_value(); }, 1500));
  EXPECT_EQ(got->value().toInt(), 7);
}

TEST(MotionTest, ConfettiParticlesPosesAndOnceKeys) {
  const auto a = ConfettiOverlay::makeParticles(70), b = ConfettiOverlay::makeParticles(70);
  ASSERT_EQ(a.size(), 70u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);  // the same burst every time
    EXPECT_GE(a[i].x, 0);
    EXPECT_LT(a[i].x, 1);
    EXPECT_LT(a[i].delay, 0.45);
    EXPECT_GE(a[i].speed, 0.9);
    EXPECT_LT(a[i].speed, 1.6);
    EXPECT_GE(std::abs(a[i].spin), 2);
    EXPECT_LT(std::abs(a[i].spin), 6);
    EXPECT_GE(a[i].size, 6);
    EXPECT_LT(a[i].size, 13);
  }
  // With a delay of 0.2 and a speed of 1.25, the particle's own time is (t − 0.2) × 1.25. At 0.1
  // it is still negative, at 0.6 it is 0.5, and at 1.0 it is used up.
  ConfettiParticle p{0.5, 0.2, 1.25, 0.05, 3, 8, 4, QColor(0xFFFFC83D), true};
  const QSizeF area(400, 300);
  EXPECT_FALSE(ConfettiOverlay::poseAt(p, 0.1, area));      // not yet started
  EXPECT_FALSE(ConfettiOverlay::poseAt(p, 1.0, area));      // (1 − 0.2) × 1.25 = 1: gone before the end
  const auto pose = ConfettiOverlay::poseAt(p, 0.6, area);  // local 0.5
  ASSERT_TRUE(pose);
  EXPECT_NEAR(pose->center.x(), 200 + std::sin(2 * M_PI * (1.5 + 0.2)) * 0.05 * 400, 1e-9);
  // The fall reaches from 20 above the area to 20 below it, 340 for a height of 300. Half way that
  // is 170 − 20 = 150, the middle.
  EXPECT_NEAR(pose->center.y(), 0.5 * 340 - 20, 1e-9);
  EXPECT_NEAR(pose->rotation, (4 * 0.6 + 6 * 0.2) * M_PI, 1e-9);
  EXPECT_DOUBLE_EQ(pose->opacity, 1);
  // The moment is 0.2 + 0.7 = 0.9, which gives the particle a time of its own of exactly 0.875.
  // There it has faded to half, while at 0.5 it was still opaque.
  EXPECT_NEAR(ConfettiOverlay::poseAt(p, 0.2 + 0.875 / 1.25, area)->opacity, 0.5, 1e-9);

  // The keys already shown are remembered for the whole process, so they are forgotten first and
  // the overlay below is free to play.
  ConfettiOverlay::resetShownForTests();
  {
    ConfettiOverlay first(new QLabel("Sieger"), 70, 300, QString("awards-t1"));
    first.resize(200, 200);
    first.show();
    test::drainEvents();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_TRUE(test::waitUntil([&] { return !first.isPlaying(); }, 2000));
    // The confetti lies above the content, so it must let clicks through to what is below.
    EXPECT_TRUE(first.layer()->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
  ConfettiOverlay again(new QLabel("Sieger"), 70, 300, QString("awards-t1"));
  test::drainEvents();
  EXPECT_FALSE(again.isPlaying());
  MotionPreference::setReducedMotion(true);
  ConfettiOverlay reduced(nullptr, 70, 300);
  test::drainEvents();
  EXPECT_FALSE(reduced.isPlaying());
  // The preference is shared by the whole process. Left on, it would stop the animations that
  // later tests wait for.
  MotionPreference::setReducedMotion(false);
}

// ---- compact standings ----

TEST(MotionTest, CountUpRunsToItsValueAndStandsStillWithReducedMotion) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    MotionPreference::setReducedMotion(reduced);
    CountUpLabel label(87.5, 1, QString(), QStringLiteral("%"));
    EXPECT_EQ(label.finalText(), QStringLiteral("87.5%"));
    // Half of 87.5 is 43.75, shown with one decimal as 43.8. The text in between is rounded in the
    // same way as the final one.
    EXPECT_EQ(label.textAt(0.5), QStringLiteral("43.8%"));
    EXPECT_EQ(label.isCounting(), !reduced);
    if (reduced) {
      EXPECT_EQ(label.text(), QStringLiteral("87.5%"));
    } else {
      EXPECT_EQ(label.text(), QStringLiteral("0.0%"));
      // The place of the final text is held from the start.
      EXPECT_GE(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(QStringLiteral("87.5%")));
    }
    // With reduced motion nothing counts, so this is met at once; otherwise it waits for the
    // animation to end.
    ASSERT_TRUE(test::waitUntil([&] { return !label.isCounting(); }, 5000));
    EXPECT_EQ(label.text(), QStringLiteral("87.5%"));
  }
  MotionPreference::setReducedMotion(false);
}

TEST(MotionTest, APopGrowsFromNothingAndLeavesNoEffectBehind) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    MotionPreference::setReducedMotion(reduced);
    QWidget w;
    w.resize(110, 110);
    QVariantAnimation* pop = popIn(&w, 600, elasticOutCurve());
    // With reduced motion there is no animation to return, so callers have to expect null. The
    // widget then simply stands at its full size.
    EXPECT_EQ(pop != nullptr, !reduced);
    EXPECT_EQ(isPopping(&w), !reduced);
    if (!reduced) {
      auto* effect = qobject_cast<ScaleEffect*>(w.graphicsEffect());
      ASSERT_TRUE(effect);
      EXPECT_LT(effect->scale(), 0.5);
      // Another pop while one runs adds nothing.
      EXPECT_EQ(popIn(&w, 600, elasticOutCurve()), nullptr);
    }
    ASSERT_TRUE(test::waitUntil([&] { return !isPopping(&w); }, 5000));
    // The effect must be taken off when the pop ends. A widget that keeps one goes on being drawn
    // through an extra picture at every repaint.
    EXPECT_EQ(w.graphicsEffect(), nullptr);
  }
  MotionPreference::setReducedMotion(false);
}

TEST(CompactStandingsTest, BadgesSubtitlesAndTints) {
  const AppThemeData& t = theme();
  // A theme may come without colours of its own; then those for its brightness are used, as the
  // badges are expected to do.
  const KugelixColors c = t.kugelixColors.value_or(KugelixColors::of(t.brightness()));
  struct Case {
    int rank;
    bool show;
    QColor fill;
    const char* label;
  } cases[] = {{1, true, c.gold, "1"},
               {2, true, c.silver, "2"},
               {3, true, c.bronze, "3"},
               {4, true, t.scheme.surfaceContainerHighest, "4"},
               {1, false, t.scheme.surfaceContainerHighest, "–"}};
  // Medal colours go to the first three ranks. The last row is a rank of 1 that is not to be
  // shown: it gets the neutral fill and a dash, so the colour doesn't give the rank away.
  for (const auto& k : cases) {
    CompactStanding s;
    s.rank = k.rank;
    s.showRank = k.show;
    const auto look = rankBadgeLook(s, t);
    EXPECT_EQ(look.fill, k.fill) << k.rank;
    EXPECT_EQ(look.label, QString::fromUtf8(k.label));
  }
  CompactStanding gold;
  gold.rank = 1;
  EXPECT_EQ(rankBadgeLook(gold, t).text, QColor(0, 0, 0, 222));
  EXPECT_EQ(compactStandingSubtitle({{"Sp.", "7"}, {"S", "5"}, {"N", "2"}, {"Diff", "+12"}}),
            QString::fromUtf8("Sp. 7  ·  S 5  ·  N 2  ·  Diff +12"));
  EXPECT_EQ(compactStandingSubtitle({}), "");
  CompactStanding plain, hl;
  hl.highlight = true;
  // Rows with an even index have no background, which an invalid colour stands for, and odd ones
  // are tinted. A highlighted row takes its own tint even where the stripe would be.
  EXPECT_FALSE(compactRowBackground(plain, 0, t).isValid());
  EXPECT_EQ(compactRowBackground(plain, 1, t), withOpacity(t.scheme.surfaceContainerHighest, 0.4));
  EXPECT_EQ(compactRowBackground(hl, 1, t), withOpacity(t.scheme.primaryContainer, 0.4));
  int taps = 0;
  CompactStanding tappable;
  tappable.onTap = [&] { ++taps; };
  CompactStandingsList list({plain, tappable}, t);
  // The first row has no tap action. Tapping it must be harmless, and the count of 1 comes from
  // the second row.
  list.tapRow(0);
  list.tapRow(1);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(list.count(), 2);
}

// ---- system diagram ----

SystemDiagram sampleDiagram() {
  // Positions are fractions of the drawing area, so the same diagram fits any size. The third edge
  // leads to a node that doesn't exist, as a slip in the data might.
  SystemDiagram d;
  d.title = "Aufbau";
  d.nodes = {{"cloud", "Cloud", 0xE2BD, {0.5, 0.16}, "Speichert alles.", true},
             {"pc", "Turnier-PC", 0xE30A, {0.25, 0.6}, "Leitet das Turnier.", false},
             {"tv", "Anzeigetafel", 0xE333, {0.75, 0.6}, "Zeigt Ergebnisse.", false}};
  d.edges = {
      {"cloud", "pc", QString("Sync"), false}, {"pc", "tv", std::nullopt, true}, {"pc", "ghost", std::nullopt, false}};
  return d;
}

TEST(SystemDiagramTest, GeometryDashesAndTaps) {
  const QRectF box = diagramNodeBox(sampleDiagram().nodes[0], QSizeF(360, 360));
  // The node's centre is at 0.5 × 360 = 180 across and 0.16 × 360 = 57.6 down. Half of the 132 by
  // 60 box taken off gives 114 and 27.6.
  EXPECT_DOUBLE_EQ(box.left(), 114);
  EXPECT_NEAR(box.top(), 27.6, 1e-9);
  EXPECT_EQ(box.size(), QSizeF(132, 60));
  const auto dashes = dashSegments(QPointF(0, 0), QPointF(25, 0));
  // Dashes are 6 long with gaps of 4, so they start at 0, 10 and 20. The last is cut to 5 at the
  // end of the line and does not run past it.
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[0], std::make_pair(QPointF(0, 0), QPointF(6, 0)));
  EXPECT_EQ(dashes[1], std::make_pair(QPointF(10, 0), QPointF(16, 0)));
  EXPECT_EQ(dashes[2], std::make_pair(QPointF(20, 0), QPointF(25, 0)));
  // A line without length has no direction to lay dashes along, so it yields none.
  EXPECT_TRUE(dashSegments(QPointF(3, 3), QPointF(3, 3)).empty());
  EXPECT_EQ(drawnDiagramEdges(sampleDiagram()), (std::vector<int>{0, 1}));  // the edge to a missing node is skipped

  QWidget window;
  window.resize(600, 500);
  auto* col = new QVBoxLayout(&window);
  auto* view = new SystemDiagramView(sampleDiagram(), theme(), de());
  col->addWidget(view);
  window.show();
  test::drainEvents();
  EXPECT_FALSE(view->isZoomable());
  // At this width the diagram is not zoomable, and a request to zoom is ignored rather than kept
  // for later.
  view->zoomBy(2);
  EXPECT_DOUBLE_EQ(view->zoom(), 1);
  EXPECT_FALSE(view->canvas()->tapAt(QPoint(5, 5)));
  // The tap uses the box worked out above for an area of 360 by 360, so it depends on the canvas
  // laying out its nodes at about that size.
  EXPECT_TRUE(view->canvas()->tapAt(box.center().toPoint()));
  test::drainEvents();
  ASSERT_NE(view->canvas()->openDialog(), nullptr);
  // Closes the dialog before the window is resized, so it doesn't stay open over the zoom checks.
  static_cast<QDialog*>(view->canvas()->openDialog())->reject();
  window.resize(500, 500);
  test::drainEvents();
  EXPECT_TRUE(view->isZoomable());
  view->zoomBy(10);
  // The zoom is held between 0.4 and 2.5. Ten times 1 stops at 2.5, and a hundredth of that,
  // 0.025, comes back up to 0.4.
  EXPECT_DOUBLE_EQ(view->zoom(), 2.5);
  view->zoomBy(0.01);
  EXPECT_DOUBLE_EQ(view->zoom(), 0.4);
}

}  // namespace
}  // namespace kx
