// The club challenges tab on the real store: cadence tabs, who sees what,
// the challenge of the week, the rank card and streak, the bulk actions and
// the cards' log button and flames.
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "cc_screens_fixture.h"
#include "core/challenges/challenge_templates.h"
#include "core/design/branded_theme.h"
#include "core/events/event_rules.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/club_challenges/club_challenges_screen.h"
#include "shared/widgets/kit.h"
#include "features/home/home_shell.h"
#include "features/menus/account_button.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"

namespace kx {
namespace {

using clubchallenges::ChallengeCard;
using clubchallenges::ClubChallengesScreen;
using clubchallenges::kugelixThemeData;
using test::contrast;
using test::localAt;

// Sets up players, challenges and scores through the fixture, opens the tab on them and reads the
// widgets back by object name, in places by the pixels of a grabbed picture. `open` shows the
// screen alone; `challengesShell` puts it into a home shell, where `openChallengesTab` has to
// select it first. Two plain tests call the rule functions without a screen. After a change to the
// store or the date, `settle` and `rebuildNow` bring the screen up to date, and widgets are looked
// up again because a rebuild can replace them. The application theme is shared state that outlives
// a test.
struct ClubChallengesScreenTest : test::ChallengeScreensFixture {
  std::unique_ptr<ClubChallengesScreen> open(QSize size = QSize(1100, 720)) {
    return openScreen<ClubChallengesScreen>(size);
  }
  // The home shell with the club challenges as its tab, the account button in its app bar.
  std::unique_ptr<home::HomeShell> challengesShell() {
    home::HomeShellHooks hooks;
    hooks.tabScreen = [this](home::ShellTab t, QWidget* p) -> QWidget* {
      // For the other tabs the hook answers null; it supplies a screen for the club challenges
      // alone.
      if (t != home::ShellTab::clubChallenges) return nullptr;
      menus::AccountContext ctx;
      ctx.providers = c.get();
      return new ClubChallengesScreen(*c, new menus::AccountButton(ctx), p);
    };
    return std::make_unique<home::HomeShell>(*c, std::move(hooks));
  }
  // Goes to the tab once the shell offers it; its screen.
  ClubChallengesScreen* openChallengesTab(home::HomeShell& shell) {
    // Answers the tab's index, or the number of tabs when it is not there, since `std::find` then
    // gives the end. The list is read anew on each call because the shell can gain the tab while
    // the test waits.
    const auto offered = [&] {
      const auto& tabs = shell.tabs();
      return std::find(tabs.begin(), tabs.end(), home::ShellTab::clubChallenges) - tabs.begin();
    };
    // A tab that never appears gives null after the wait, so callers check the pointer before they
    // use it.
    if (!test::waitUntil([&] { return offered() < qsizetype(shell.tabs().size()); })) return nullptr;
    shell.selectDestination(int(offered()));
    settle();
    return qobject_cast<ClubChallengesScreen*>(shell.tabScreen(home::ShellTab::clubChallenges));
  }
  QStringList titles(ClubChallengesScreen& s) {
    QStringList out;
    // The order of the titles is the order in which the screen answers its cards, and the sorting
    // checks rest on that.
    for (auto* card : s.cards()) out << card->findChild<QLabel*>(QStringLiteral("CardTitle"))->text();
    return out;
  }
};

TEST(ChallengeGamification, CadenceBucketsTargetsStepsAndStreaks) {
  const Timestamp start = localAt(2026, 5, 1, 10);
  // A cadence from 1 to 3 wins over the window: cadence 3 with 24 hours stays 3. With cadence 0 or
  // none the length decides in whole days: 2 days and 23 hours is still 1, 3 to 10 days are 2, and
  // 11 days are 3. A missing end gives 2, and an end before the start gives 1.
  const std::vector<std::tuple<std::optional<int64_t>, std::optional<int64_t>, int64_t>> buckets = {
      // cadence, window in hours (none: no end), bucket
      {3, 24, 3},      {0, 7 * 24, 2},  {std::nullopt, 2 * 24 + 23, 1}, {0, 3 * 24, 2},
      {0, 10 * 24, 2}, {0, 11 * 24, 3}, {0, std::nullopt, 2},           {0, -48, 1}};
  for (const auto& [cadence, hours, bucket] : buckets) {
    db::ClubChallenge c;
    c.cadence = cadence;
    c.startsAt = start;
    // No hours leaves `endsAt` unset. The row with -48 puts the end two days before the start.
    if (hours) c.endsAt = start.addSeconds(*hours * 3600);
    EXPECT_EQ(clubchallenges::challengeCadenceBucket(c), bucket) << (hours ? *hours : -1);
  }
  db::ClubChallenge t;
  // The tiers are deliberately out of order, so taking the last one would give 20. The target is
  // the highest value, 30, and in scoring mode 1, where lower is better, the lowest, 10.
  t.scoreTiers = QStringLiteral(R"([{"value":10,"points":1},{"value":30,"points":3},{"value":20,"points":2}])");
  EXPECT_EQ(clubchallenges::challengeTarget(t), 30.0);
  t.scoringMode = 1;
  EXPECT_EQ(clubchallenges::challengeTarget(t), 10.0);
  // Without tiers the target is read from the label: the number after "von" or "aus", or the one
  // after the slash, so "7/10" gives 10. The decimal comma in "7,5" is understood, and a label
  // without a number gives no target.
  for (const auto& [label, target] :
       std::vector<std::pair<QString, std::optional<double>>>{{QStringLiteral("Treffer von 20"), 20.0},
                                                              {QStringLiteral("cm (aus 7,5)"), 7.5},
                                                              {QStringLiteral("7/10"), 10.0},
                                                              {QStringLiteral("Sekunden"), std::nullopt}}) {
    db::ClubChallenge m;
    m.measureLabel = label;
    EXPECT_EQ(clubchallenges::challengeTarget(m), target) << label.toStdString();
  }
  db::ClubChallenge h;
  // Blank lines drop out, both kinds of line ending work, and a leading "1.", "2)" or "-" is cut
  // off. A bare leading number goes as well, so "3 Kugeln werfen" becomes "Kugeln werfen".
  h.howToSteps = QStringLiteral("1. Aufstellen\r\n\r\n2) Werfen\n- Messen\n3 Kugeln werfen");
  EXPECT_EQ(clubchallenges::challengeHowToSteps(h), (QStringList{"Aufstellen", "Werfen", "Messen", "Kugeln werfen"}));
  // With no steps stored, the description takes their place. It is split at the full stop, the
  // exclamation mark and the question mark, here into three parts.
  h.howToSteps.reset();
  h.description = QStringLiteral("Stell dich auf. Wirf drei Kugeln! Wie nah bist du?");
  EXPECT_EQ(clubchallenges::challengeHowToSteps(h).size(), 3);
  // Eight lines go in and six come out: the list of steps is capped.
  h.description = QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh");
  EXPECT_EQ(clubchallenges::challengeHowToSteps(h).size(), 6);

  const QDate today(2026, 3, 29);  // the spring clock change
  auto at = [](QDate d, int h) { return localAt(d.year(), d.month(), d.day(), h); };
  // A streak counts calendar days, not spans of 24 hours: results on the 29th, 28th and 27th make
  // 3 whatever their hour. It may end yesterday, so two days without one today still count 2, but
  // a last result two days ago gives 0. Two results on the same day count once.
  const std::vector<std::pair<std::vector<Timestamp>, int>> streaks = {
      {{at(today, 9), at(today.addDays(-1), 23), at(today.addDays(-2), 0)}, 3},
      {{at(today.addDays(-1), 8), at(today.addDays(-2), 8)}, 2},
      {{at(today.addDays(-2), 8)}, 0},
      {{at(today, 8), at(today, 20)}, 1},
      {{}, 0}};
  for (const auto& [times, n] : streaks) EXPECT_EQ(clubchallenges::currentStreakDays(times, today), n);
}

TEST(ChallengeGamification, IsoWeeksAcrossYearEnds) {
  // An ISO week belongs to the year that holds its Thursday. Friday, 1 January 2021 therefore
  // still falls in week 53 of 2020, and Monday, 29 December 2025 already in week 1 of 2026.
  EXPECT_EQ(events::isoWeek(QDate(2021, 1, 1)), 53);
  EXPECT_EQ(events::isoWeek(QDate(2025, 12, 29)), 1);
  EXPECT_EQ(events::isoWeek(QDate(2026, 7, 2)), 27);
}

TEST_F(ClubChallengesScreenTest, OpensOnTheFirstFilledCadenceUntilATabIsChosen) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  // The last two arguments are the status, 1 for active, and the cadence. Tab numbers match the
  // cadence buckets, so a challenge of cadence 2 opens tab 2.
  challenge(QStringLiteral("Woche"), 1, 2);
  auto s = open();
  EXPECT_EQ(s->shownTab(), 2);
  EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("CadenceTab2"))->isChecked());
  // A window of two days counts as daily: the screen follows it.
  challenge(QStringLiteral("Tag"), 1, std::nullopt, [&](CreateChallengeArgs& a) {
    // From the 1st at 8 to the 3rd at 8 is 48 hours, and with no cadence set the window puts the
    // challenge in bucket 1. Tab 1 comes before tab 2, and nobody has chosen a tab yet, so the
    // screen moves there.
    a.startsAt = localAt(2026, 4, 1, 8);
    a.endsAt = localAt(2026, 4, 3, 8);
  });
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->shownTab(), 1);
  EXPECT_EQ(titles(*s), QStringList{QStringLiteral("Tag")});
  // Tab 3 holds no challenge. A click is a choice, though, so the screen stays there and shows its
  // empty state instead of jumping to a filled tab.
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("CadenceTab3")), Qt::LeftButton);
  EXPECT_EQ(s->shownTab(), 3);
  EXPECT_TRUE(s->findChild<QWidget*>(QStringLiteral("EmptyState")));
  // The chosen tab survives a restart, empty or not.
  EXPECT_EQ(open()->shownTab(), 3);
}

// The "Neue Challenge" sheet stands in its own colours over the dimmed
// screen: the scrim dims the screen below it, never the sheet itself, and
// its entries' texts and icons are drawn in the area's inks, readable on
// the sheet in a light application as in a dark one.
TEST_F(ClubChallengesScreenTest, TheNewChallengeSheetIsNotDimmedByItsScrim) {
  addPlayer(QStringLiteral("p2"), QStringLiteral("Olaf"), QStringLiteral("Other"));
  signInAs(1, QStringLiteral("p2"));
  for (const bool dark : {false, true})
    for (const QSize size : {QSize(1280, 800), QSize(800, 540)}) {
      SCOPED_TRACE(std::to_string(size.width()) + (dark ? " dark" : " light"));
      // The theme is set before the screen is opened, so screen and sheet are both built under it.
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      auto screen = open(size);
      auto* fab = screen->findChild<QAbstractButton*>(QStringLiteral("NewChallengeButton"));
      ASSERT_NE(fab, nullptr);
      fab->click();
      settle();
      auto* dialog = AppDialog::current();
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->objectName(), QStringLiteral("NewChallengeSheet"));
      // Entrances are brought to their end before the picture is taken; a sheet still fading in
      // would have blended colours and fail the pixel checks.
      endEntrances(screen.get());
      settle();
      auto* entry = dialog->findChild<QWidget*>(QStringLiteral("FromCatalogEntry"));
      ASSERT_NE(entry, nullptr);
      // The whole window is grabbed, not the dialog alone, because only the composed picture shows
      // whether the scrim lies over the sheet.
      const QImage shot = screen->window()->grab().toImage();
      testing::saveScreenshot(screen->window(), QStringLiteral("NewChallengeSheet_%1").arg(size.width()), dark);
      // Beside the entry's text, inside the sheet: the sheet's own colour.
      const QPoint inside = entry->mapTo(screen->window(), QPoint(entry->width() - 4, entry->height() / 2));
      // Widget positions are in logical pixels and the picture is in device pixels. At a ratio of
      // 2 the point (100, 50) is read at (200, 100).
      const QColor seen = shot.pixelColor(inside * shot.devicePixelRatio());
      // The expected colour comes from the area's own theme and not from the application's, so it
      // is the same in the light and the dark round.
      const QColor sheet = kugelixThemeData().scheme.surfaceContainerHigh;
      EXPECT_LT(std::abs(seen.lightness() - sheet.lightness()), 12)
          << seen.name().toStdString() << " where the sheet is " << sheet.name().toStdString();
      // Each label of the entries (icon, title, subtitle) shows its own ink:
      // the pixel of its text farthest from the sheet is near that ink.
      for (auto* label : dialog->findChildren<QLabel*>()) {
        // The labels of an entry are direct children of a button. Other labels of the dialog, such
        // as a heading, are passed over, as are hidden ones.
        if (!label->isVisible() || !qobject_cast<QAbstractButton*>(label->parentWidget())) continue;
        const QColor ink = label->palette().color(QPalette::WindowText);
        const QRect r(label->mapTo(screen->window(), QPoint()), label->size());
        // Edges of letters are blends of ink and background, so an arbitrary pixel says little.
        // The one that differs most from the sheet, summed over red, green and blue, comes closest
        // to the pure ink. Starting at the sheet's colour means that a label with nothing drawn is
        // compared as sheet against ink.
        int farthest = 0;
        QColor drawn = sheet;
        for (int x = r.left(); x <= r.right(); ++x)
          for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
            const int d = std::abs(c.red() - sheet.red()) + std::abs(c.green() - sheet.green()) +
                          std::abs(c.blue() - sheet.blue());
            // The comma joins both assignments under the one `if`; distance and colour have to
            // change together.
            if (d > farthest) farthest = d, drawn = c;
          }
        const int off = std::abs(drawn.red() - ink.red()) + std::abs(drawn.green() - ink.green()) +
                        std::abs(drawn.blue() - ink.blue());
        EXPECT_LT(off, 60) << label->text().toStdString() << " drawn in " << drawn.name().toStdString()
                           << ", its ink is " << ink.name().toStdString();
      }
      // The sheet is closed within its round, so that `AppDialog::current()` finds the new one in
      // the next.
      dialog->reject();
      settle();
    }
  // The theme belongs to the application and not to the screen, so light is put back for the tests
  // that follow.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST_F(ClubChallengesScreenTest, MembersSeeNoDraftsAndOnlyTheirGroupsChallenges) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Olaf"), QStringLiteral("Other"));
  addGroup(QStringLiteral("g2"), QStringLiteral("Zwei"), {QStringLiteral("p1")});
  challenge(QStringLiteral("Entwurf"), 0);
  // The list of groups has a blank entry and a space in it on purpose. Mia is in g2 alone, so she
  // sees the challenge only if the blank entry does no harm and the last one is still matched.
  challenge(QStringLiteral("Gruppen"), 1, 2,
            [](CreateChallengeArgs& a) { a.targetGroupIds = QStringLiteral("g1, ,g2"); });
  // Neither player is put into g3, so members miss this challenge while a manager sees it.
  challenge(QStringLiteral("Fremd"), 1, 2, [](CreateChallengeArgs& a) { a.targetGroupIds = QStringLiteral("g3"); });
  challenge(QStringLiteral("Alle"), 2);
  signInAs(0, QStringLiteral("p1"));
  auto member = open();
  EXPECT_EQ(titles(*member), (QStringList{"Gruppen", "Alle"}));
  // Members get no filter for drafts either, as it could show them nothing.
  EXPECT_FALSE(member->findChild<QPushButton*>(QStringLiteral("StatusChip0")));
  EXPECT_FALSE(member->findChild<QWidget*>(QStringLiteral("NewChallengeButton")));
  // Olaf is not in g2, which leaves him the challenge without target groups. The same player
  // signed in as a manager below sees all four, so there the role decides and not the group.
  signInAs(0, QStringLiteral("p2"));
  EXPECT_EQ(titles(*open()), QStringList{QStringLiteral("Alle")});
  signInAs(1, QStringLiteral("p2"));
  auto manager = open();
  // Active first, then drafts, then finished; newest first within each.
  EXPECT_EQ(titles(*manager), (QStringList{"Fremd", "Gruppen", "Entwurf", "Alle"}));
  EXPECT_TRUE(manager->findChild<QPushButton*>(QStringLiteral("StatusChip0")));
  EXPECT_TRUE(manager->findChild<QWidget*>(QStringLiteral("NewChallengeButton")));
  // A stored status filter comes back after a restart.
  QTest::mouseClick(manager->findChild<QPushButton*>(QStringLiteral("StatusChip2")), Qt::LeftButton);
  settle();
  // This is a new screen on the same store. Nothing was clicked on it, so the filter for finished
  // challenges must have been read back.
  EXPECT_EQ(titles(*open()), QStringList{QStringLiteral("Alle")});
}

TEST_F(ClubChallengesScreenTest, ChallengeOfTheWeekRotatesByIsoWeekAndHidesWhileFiltering) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  QStringList ids;
  for (const char* t : {"Eins", "Zwei", "Drei"}) ids << challenge(QString::fromUtf8(t));
  challenge(QStringLiteral("Entwurf"), 0);
  // The rotation runs over the ids in sorted order, not in the order of creation, so the expected
  // ids are sorted too.
  ids.sort();
  auto s = open();
  ASSERT_EQ(events::isoWeek(QDate(2026, 4, 2)), 14);
  // The results fit the week number modulo the three active challenges: 14 % 3 is 2, and a week
  // later 15 % 3 is 0. If the draft were counted, week 15 would give 15 % 4, which is 3.
  EXPECT_EQ(s->weekChallengeId(), ids[2]);
  setToday(2026, 4, 9);  // week 15
  s->rebuildNow();
  EXPECT_EQ(s->weekChallengeId(), ids[0]);
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("WeekLine"))->text(),
            QStringLiteral("Sei die Erste oder der Erste – jetzt mitmachen!"));
  // The first result turns the line from an invitation to be the first into a count of those
  // taking part.
  score(ids[0], QStringLiteral("p1"), 3);
  s->rebuildNow();
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("WeekLine"))->text(),
            QStringLiteral("1 machen schon mit – mach mit!"));
  // A query of blanks lets all four challenges through, the draft included, yet it already counts
  // as searching and hides the challenge of the week.
  s->setQuery(QStringLiteral("   "));
  EXPECT_FALSE(s->weekChallengeId());
  EXPECT_EQ(s->passingIds().size(), 4u);
  s->setQuery(QString());
  s->setStatusFilter(1);
  EXPECT_FALSE(s->weekChallengeId());
  // An empty optional means no status filter. With the query cleared as well, the challenge of the
  // week returns.
  s->setStatusFilter(std::nullopt);
  EXPECT_TRUE(s->weekChallengeId());
}

TEST_F(ClubChallengesScreenTest, RankCardAndStreakFollowTheMembersResults) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  const QString a = challenge(QStringLiteral("A"));
  const QString b = challenge(QStringLiteral("B"));
  auto s = open();
  // Without a result of the signed-in member there is no rank card at all.
  EXPECT_FALSE(s->rankCardShown());
  // A score takes the day the fixture is set to, so the date moves before each one. That gives 31
  // March, 1 April and 2 April, a streak of 3 across the end of a month.
  setToday(2026, 3, 31);
  score(a, QStringLiteral("p1"), 5);
  setToday(2026, 4, 1);
  score(b, QStringLiteral("p1"), 5);
  setToday(2026, 4, 2);
  // A weaker attempt today leaves the best result's day as it was, and still keeps the streak alive.
  score(b, QStringLiteral("p1"), 2);
  s->rebuildNow();
  EXPECT_TRUE(s->rankCardShown());
  EXPECT_EQ(s->streakShown(), 3);
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("StreakTitle"))->text(), QStringLiteral("3-Tage-Serie"));
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("RankName"))->text(), QStringLiteral("Starter"));
  // Nothing passes: only the empty state.
  s->setQuery(QStringLiteral("nichts"));
  EXPECT_FALSE(s->rankCardShown());
  EXPECT_TRUE(s->findChild<QWidget*>(QStringLiteral("EmptyState")));
}

TEST_F(ClubChallengesScreenTest, BulkActionsReachHiddenSelectedChallenges) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  const QString a = challenge(QStringLiteral("Alpha"));
  const QString b = challenge(QStringLiteral("Beta"));
  const QString keep = challenge(QStringLiteral("Gamma"));
  auto s = open();
  QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("MultiSelectButton")), Qt::LeftButton);
  ASSERT_TRUE(s->selectionMode());
  // Nothing is selected yet, so the action has nothing to work on and stays disabled.
  EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("BulkFinish"))->isEnabled());
  s->toggleSelect(a);
  s->toggleSelect(b);
  // The query hides Beta but does not deselect it: the count stays at 2. Alpha is the one
  // challenge in view and is already selected, so the button now offers to deselect.
  s->setQuery(QStringLiteral("alpha"));
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("SelectionCount"))->text(), QStringLiteral("2 ausgewählt"));
  EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("SelectAllButton"))->text(), QStringLiteral("Keiner"));
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("BulkFinish")), Qt::LeftButton);
  settle();
  EXPECT_FALSE(s->selectionMode());
  // Both selected challenges are finished, status 2, including the hidden one. Running a bulk
  // action also ends the selection mode.
  for (const auto& id : {a, b}) EXPECT_EQ(store()._challenge(id)->status, 2);
  EXPECT_EQ(store()._challenge(keep)->status, 1);

  // Alpha is finished by now and Gamma still active, so the deletion runs over a mixed selection.
  s->setQuery(QString());
  s->startSelection();
  s->toggleSelect(a);
  s->toggleSelect(keep);
  // The screen is rebuilt first, so that the button looked up next reflects the two selected
  // challenges.
  s->rebuildNow();
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("BulkDelete")), Qt::LeftButton);
  auto* dialog = AppDialog::current();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("ConfirmText"))->text(),
            QStringLiteral("2 Challenge(s) wirklich löschen?"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ConfirmButton")), Qt::LeftButton);
  settle();
  // Deleted challenges are no longer found in the store. Beta was selected for the first action
  // but not for this one and must survive.
  EXPECT_FALSE(store()._challenge(a));
  EXPECT_FALSE(store()._challenge(keep));
  EXPECT_TRUE(store()._challenge(b));
}

TEST_F(ClubChallengesScreenTest, LogButtonUntilTheEndDateAndFlamesByDifficulty) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  challenge(QStringLiteral("Leicht"), 1, 2, [](CreateChallengeArgs& a) {
    // Flames stay between 1 and 5: difficulty 0 still shows one, in green, and 7 shows five, in
    // red.
    a.difficulty = 0;
    a.endsAt = localAt(2026, 4, 2, 8);
  });
  challenge(QStringLiteral("Schwer"), 1, 2, [](CreateChallengeArgs& a) { a.difficulty = 7; });
  auto s = open();
  // Keyed by title, so the checks do not depend on how the two cards are sorted. The pointers are
  // good until the next rebuild, after which the cards are fetched again.
  std::map<QString, ChallengeCard*> byTitle;
  for (auto* card : s->cards()) byTitle[card->findChild<QLabel*>(QStringLiteral("CardTitle"))->text()] = card;
  ASSERT_EQ(byTitle.size(), 2u);
  EXPECT_EQ(byTitle["Leicht"]->flameCount(), 1);
  EXPECT_EQ(byTitle["Leicht"]->flameColor(), QColor(0x4C, 0xAF, 0x50));
  EXPECT_EQ(byTitle["Schwer"]->flameCount(), 5);
  EXPECT_EQ(byTitle["Schwer"]->flameColor(), QColor(0xE5, 0x39, 0x35));
  // On its end date a challenge is still open; a member who can take part sees the highlight.
  ASSERT_TRUE(byTitle["Leicht"]->logButton());
  EXPECT_EQ(byTitle["Leicht"]->borderKind(), QStringLiteral("open"));
  setToday(2026, 4, 3);
  s->rebuildNow();
  for (auto* card : s->cards())
    if (card->findChild<QLabel*>(QStringLiteral("CardTitle"))->text() == QLatin1String("Leicht")) {
      EXPECT_FALSE(card->logButton());
    }
  // In read-only mode (a view-only user) no card offers it.
  signInAs(4, QStringLiteral("p1"));
  auto reader = open();
  // Without a card the loop below would check nothing and still pass.
  ASSERT_FALSE(reader->cards().empty());
  for (auto* card : reader->cards()) EXPECT_FALSE(card->logButton());
}

TEST_F(ClubChallengesScreenTest, BuildsCardsAsTheyScrollNearAndSwapsOnlyAChangedOne) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(0, QStringLiteral("p1"), 2);
  // The number is padded to two digits, from "00" to "29", which keeps the titles the same length.
  for (int i = 0; i < 30; ++i) challenge(QStringLiteral("Challenge %1").arg(i, 2, 10, QLatin1Char('0')));
  auto s = open();
  // The pointer is kept to show later that the list itself was not replaced, which would also lose
  // the scroll position.
  auto* list = s->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeList"));
  ASSERT_TRUE(list);
  const auto first = s->cards();
  ASSERT_GE(first.size(), 3u);
  // Thirty challenges exist, but cards are built near the visible part alone, so fewer must be
  // there at first.
  EXPECT_LT(first.size(), 30u);
  // Another member's result on a card that is not the week's: that card alone is built again.
  QPointer<ChallengeCard> target;
  // The challenge of the week is left out because its result also changes the head of the list.
  // The loop has no break, so the last suitable card is taken.
  for (auto* card : first)
    if (card->challengeId() != s->weekChallengeId()) target = card;
  ASSERT_TRUE(target);
  const QString id = target->challengeId();
  // The participant count is recognised as a label reading exactly "1". No card may show one
  // before the score, or the check after it would prove nothing.
  auto participants = [](ChallengeCard* card) {
    for (auto* l : card->findChildren<QLabel*>())
      if (l->text() == QLatin1String("1")) return true;
    return false;
  };
  EXPECT_FALSE(participants(target));
  score(id, QStringLiteral("p2"), 5);
  settle();
  // The `QPointer` turns null when its widget is destroyed, which shows that the old card was
  // really replaced.
  EXPECT_FALSE(target);
  EXPECT_EQ(s->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeList")), list);
  const auto after = s->cards();
  ASSERT_EQ(after.size(), first.size());
  for (auto* card : after) {
    if (card->challengeId() == id) {
      EXPECT_TRUE(participants(card));
    } else {
      // The pointers in `first` are compared and not followed, as one of them now points to a
      // destroyed card. An equal address shows that a card was left alone.
      EXPECT_NE(std::find(first.begin(), first.end(), card), first.end()) << card->challengeId().toStdString();
    }
  }
  // Scrolled to the end, the rest is built.
  for (int i = 0; i < list->rowCount() && list->builtRows() < list->rowCount(); ++i) {
    // Building rows at the end can make the list longer and move its maximum, so one jump may not
    // be enough. The row count limits the attempts, so the loop ends even if nothing more is
    // built.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    settle();
  }
  EXPECT_EQ(s->cards().size(), 30u);
}

TEST_F(ClubChallengesScreenTest, TemplatesSheetDeletesInPlaceAndRefusesUnreadableTemplates) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  ChallengeTemplateData t;
  t.title = QStringLiteral("Legen");
  // The names begin with A, B and C so that the entries have a known order: the broken template is
  // the second and the one to delete the third.
  store().saveTemplate(t.toJson(), QStringLiteral("A Legen"), org);
  store().saveTemplate(QStringLiteral("{kaputt"), QStringLiteral("B Kaputt"), org);
  store().saveTemplate(t.toJson(), QStringLiteral("C Weg"), org);
  settle();
  auto s = open();
  QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("TemplatesButton")), Qt::LeftButton);
  settle();
  auto* sheet = AppDialog::current();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->findChildren<QPushButton*>(QStringLiteral("TemplateEntry")).size(), 3);
  QTest::mouseClick(sheet->findChildren<QToolButton*>(QStringLiteral("DeleteTemplateButton")).at(2), Qt::LeftButton);
  settle();
  // The sheet must still be open after the deletion. It is fetched again together with its
  // entries, since the list has changed.
  sheet = AppDialog::current();
  ASSERT_TRUE(sheet);
  const auto entries = sheet->findChildren<QPushButton*>(QStringLiteral("TemplateEntry"));
  ASSERT_EQ(entries.size(), 2);
  // An unreadable template opens nothing.
  QTest::mouseClick(entries.at(1), Qt::LeftButton);
  settle();
  EXPECT_TRUE(pushed.empty());
  // The sheet is asked for again, this time to pick the readable first entry, which must push
  // exactly one screen.
  QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("TemplatesButton")), Qt::LeftButton);
  settle();
  QTest::mouseClick(AppDialog::current()->findChildren<QPushButton*>(QStringLiteral("TemplateEntry")).at(0),
                    Qt::LeftButton);
  settle();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0]->objectName(), QStringLiteral("ChallengeEditScreen"));
}

TEST_F(ClubChallengesScreenTest, Screenshots) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(1, QStringLiteral("p1"));
  // The data is chosen to fill the picture: a card with type, points and classes, a draft, a
  // finished challenge, and results on two days in a row for the streak.
  const QString a = challenge(QStringLiteral("Schießen auf 7 Meter"), 1, 2, [](CreateChallengeArgs& x) {
    x.difficulty = 3;
    x.displayPoints = 25;
    x.catalogType = QStringLiteral("Technik");
    x.performanceClasses = QStringLiteral("1,2");
  });
  const QString b =
      challenge(QStringLiteral("Legen auf den Punkt"), 1, 2, [](CreateChallengeArgs& x) { x.difficulty = 1; });
  challenge(QStringLiteral("Entwurf für den Sommer"), 0);
  const QString f =
      challenge(QStringLiteral("Zielwurf 10 Kugeln"), 2, 2, [](CreateChallengeArgs& x) { x.scoringMode = 1; });
  setToday(2026, 4, 1);
  score(a, QStringLiteral("p1"), 12);
  score(f, QStringLiteral("p2"), 4);
  setToday(2026, 4, 2);
  score(b, QStringLiteral("p1"), 8);
  // Two themes in two sizes make four pictures. They are saved for looking at; this test compares
  // nothing.
  for (const bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (const QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto s = open(size);
      endEntrances(s.get());
      settle();
      testing::saveScreenshot(s.get(), "ClubChallengesScreen", dark);
    }
  }
}

// The question before a bulk delete stands on the area's colours in either mode.
TEST_F(ClubChallengesScreenTest, BulkDeleteQuestionScreenshots) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  const QString a = challenge(QStringLiteral("Alpha"));
  for (const bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto s = open(QSize(800, 540));
    s->startSelection();
    s->toggleSelect(a);
    s->rebuildNow();
    QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("BulkDelete")), Qt::LeftButton);
    // The question is given time to appear before it is looked up and photographed.
    settle();
    auto* dialog = AppDialog::current();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("BulkDeleteDialog"));
    testing::saveScreenshot(s.get(), QStringLiteral("BulkDeleteDialog"), dark);
    // Cancelling closes the dialog and leaves the challenge in the store, which the next round
    // needs to select it again.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(store()._challenge(a));
  }
}

// The tab as a member reaches it, in the home shell with the account button in
// its app bar. The area stays dark in a light application, so the account
// name and the titles must take the area's colours, not the application's.
TEST_F(ClubChallengesScreenTest, InTheHomeShellTheAppBarAndTitlesAreReadableInBothModes) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  // The club has to have challenges switched on before the shell offers the tab, and
  // `openChallengesTab` waits for that.
  db().execute(QStringLiteral("UPDATE organizations SET challenges_enabled = 1 WHERE id = ?"), {org});
  const QString a =
      challenge(QStringLiteral("Schießen auf 7 Meter"), 1, 2, [](CreateChallengeArgs& x) { x.difficulty = 3; });
  challenge(QStringLiteral("Legen auf den Punkt"), 1, 2);
  score(a, QStringLiteral("p1"), 12);
  for (const bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto shell_ = challengesShell();
    auto& shell = *shell_;
    // The shell counts as shown, so layout and visibility are real, but no window appears on the
    // screen.
    shell.setAttribute(Qt::WA_DontShowOnScreen);
    shell.resize(1100, 720);
    shell.show();
    auto* screen = openChallengesTab(shell);
    ASSERT_TRUE(screen);
    auto* account = screen->findChild<menus::AccountButton*>();
    ASSERT_TRUE(account && account->isVisible());
    int checked = 0;
    for (const QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      shell.resize(size);
      settle();
      screen->rebuildNow();
      settle();
      endEntrances(screen);
      const QImage img = shell.grab().toImage();
      // The account name and the titles the application's colours used to reach.
      QList<QLabel*> labels = screen->findChildren<QLabel*>(QStringLiteral("CardTitle"));
      // A missing week title comes back as null and joins the list all the same; the assertion in
      // the loop then reports it.
      labels << account->nameLabel() << screen->findChild<QLabel*>(QStringLiteral("WeekTitle"));
      for (QLabel* label : labels) {
        ASSERT_TRUE(label);
        const QPoint at = label->mapTo(&shell, QPoint(0, 0));
        const QRect tab(screen->mapTo(&shell, QPoint(0, 0)), screen->size());
        // Labels that are hidden, scrolled out or outside the tab are skipped, because the pixel
        // at their place would belong to something else.
        if (!label->isVisible() || label->visibleRegion().isEmpty() || !tab.contains(at)) continue;
        // A style sheet reaches the palette when the widget is polished, so this must come before
        // the palette is read.
        label->ensurePolished();
        // 4.5 to 1 is the WCAG minimum for normal text. The ink comes from the palette and the
        // background from the pixel at the label's top left corner.
        EXPECT_GE(contrast(label->palette().color(QPalette::WindowText), img.pixelColor(at)), 4.5)
            << label->text().toStdString() << (dark ? " dark" : " light");
        ++checked;
      }
      testing::saveScreenshot(img, QStringLiteral("HomeShellClubChallenges"), dark, size);
    }
    // Since labels out of view are skipped, this makes sure that the contrast check ran at all in
    // each mode.
    EXPECT_GE(checked, 3);  // the name and titles in view were looked at
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// In the home shell at a small and a large window, a manager with a result
// (rank card, challenge of the week, the "new" button): the header leaves the
// list room for the head cards and a challenge, the button stays folded to
// its icon in the low window, and with the list scrolled to its end the
// button covers no card's controls.
TEST_F(ClubChallengesScreenTest, TheHeaderLeavesRoomForCardsAndTheButtonCoversNone) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("p1"));
  db().execute(QStringLiteral("UPDATE organizations SET challenges_enabled = 1 WHERE id = ?"), {org});
  QString first;
  for (const char* t : {"Schießen auf 7 Meter", "Legen auf den Punkt", "Zielkreis", "Weitwurf", "Kopfball"}) {
    const QString id = challenge(QString::fromUtf8(t), 1, 2, [](CreateChallengeArgs& x) { x.difficulty = 3; });
    // One id is enough: a single result of the manager brings up the rank card.
    if (first.isEmpty()) first = id;
  }
  score(first, QStringLiteral("p1"), 12);
  // A window as a member has it (under the window manager when the tests run with one).
  auto shell_ = challengesShell();
  auto& shell = *shell_;
  shell.resize(1280, 800);
  shell.show();
  auto* screen = openChallengesTab(shell);
  ASSERT_TRUE(screen);
  for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    SCOPED_TRACE(std::to_string(size.width()));
    shell.resize(size);
    // A window manager may apply a new size late or in steps, so measuring waits until the shell
    // really has it.
    ASSERT_TRUE(test::waitUntil([&] { return shell.size() == size; }));
    settle();
    screen->rebuildNow();
    settle();
    endEntrances(screen);
    settle();
    auto* list = screen->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeList"));
    ASSERT_TRUE(list);
    // Positions of list, cards and button are all translated to the screen's coordinates, so that
    // their rectangles can be compared.
    const QRect view(list->mapTo(screen, QPoint(0, 0)), list->size());
    EXPECT_GE(view.height(), 220);  // the rank card and a challenge's card
    auto* fab = screen->findChild<QWidget*>(QStringLiteral("NewChallengeButton"));
    ASSERT_TRUE(fab && fab->isVisible());
    // The limit lies between the two heights: at 540 the button must be folded, at 800 it shows
    // its label.
    if (size.height() < 640) EXPECT_LE(fab->width(), 64);
    else EXPECT_GT(fab->width(), 100);  // with its label
    EXPECT_TRUE(QRect(QPoint(0, 0), screen->size()).contains(QRect(fab->mapTo(screen, QPoint(0, 0)), fab->size())));
    testing::saveScreenshot(shell.grab().toImage(), QStringLiteral("ClubChallengesHeader"), false, size);
    // With all rows built the list has its full length, so the maximum below is the real end and
    // does not move while scrolling.
    list->buildAll();
    settle();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    settle();
    // The button is measured again, because scrolling may have changed its place or width.
    const QRect fabRect(fab->mapTo(screen, QPoint(0, 0)), fab->size());
    int shown = 0;
    for (auto* card : screen->cards()) {
      const QRect r(card->mapTo(screen, QPoint(0, 0)), card->size());
      // A card outside the visible part of the list cannot be covered, even if its rectangle
      // reaches under the button.
      if (!view.intersects(r)) continue;
      ++shown;
      for (auto* w : card->findChildren<QWidget*>()) {
        // The button may overlap a card's empty space. What it must not cover are the card's own
        // buttons and its status pill.
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || w->objectName() == QStringLiteral("StatusPill"))) {
          EXPECT_FALSE(fabRect.intersects(QRect(w->mapTo(screen, QPoint(0, 0)), w->size())))
              << w->objectName().toStdString();
        }
      }
    }
    // At least one card has to be in view, or the overlap check would pass without having compared
    // anything.
    EXPECT_GE(shown, 1);
    testing::saveScreenshot(shell.grab().toImage(), QStringLiteral("ClubChallengesHeaderAtTheEnd"), false, size);
  }
}

}  // namespace
}  // namespace kx
