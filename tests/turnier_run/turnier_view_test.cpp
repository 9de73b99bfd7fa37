// The running tournament screen on the real stores: advancing round by round
// to the award ceremony, the two-step draw, the round plan corrections, the
// director's and administrators' tools, and failures.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "core/providers/tournament_providers.h"
#include "core/util/errors.h"
#include "features/turnier_run/round_matches_view.h"
#include "features/turnier_run/turnier_run_support.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_run_texts.h"
#include "run_fixture.h"
#include "support/test_outputs.h"
#include "shared/style/tournament_status_chip.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/search_field.h"

namespace kx::test {
namespace {

using kx::Content;
namespace tx = texts::turnierRun;

// The row of the team choice that stands for `teamId`; none when not offered.
QListWidgetItem* itemOf(QListWidget& list, const QString& teamId) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->data(Qt::UserRole).toString() == teamId) return list.item(i);
  return nullptr;
}
// A click on the row where it shows, scrolled to first.
void clickItem(QListWidget& list, QListWidgetItem* item) {
  list.scrollToItem(item);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

struct TurnierViewTest : RunFixture {
  void clickBanner(turnierrun::TurnierView& v, const QString& name) {
    auto* b = child(&v, name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    ASSERT_TRUE(b->isEnabled());
    b->click();
    ASSERT_TRUE(waitUntil([&] { return !v.busy(); }, 8000));
    settle();
  }
  // Dora directs a running Swiss of eight teams and three rounds, round 1 drawn.
  void startSwissOfEight() {
    addPlayer("pd", "Dora");
    signIn(2, QStringLiteral("pd"));
    addTournament(1, 3, 0, 1, 1);
    addTeams(8);
    repo().generateFirstRound(tid);
    providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  }
  // Dora directs a running knock-out of two: round 1 is the final.
  void startFinalOfTwo() {
    addPlayer("pd", "Dora");
    signIn(2, QStringLiteral("pd"));
    addTournament(2, 1, 0, 1, 1);
    addTeams(2);
    repo().generateFirstRound(tid);
    providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  }
  QString snack(QWidget* w) {
    auto* s = KugelixSnackBar::current(w);
    return s ? s->message() : QString();
  }
};

TEST_F(TurnierViewTest, TheCardsStayPutWhileTheRoundsResultsComeIn) {
  startSwissOfEight();
  auto v = makeView(QSize(1280, 800));
  ASSERT_NE(v->roundView(), nullptr);
  ASSERT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::inProgress));
  const int top = v->roundView()->mapTo(v.get(), QPoint(0, 0)).y();
  // The results change the notice, the last brings the advance banner: the
  // round's cards stay where the pointer is.
  const auto ms = round(1);
  for (size_t i = 0; i < ms.size(); ++i) {
    repo().recordRoundResult(ms[i].id, 13, int(i));
    settle();
    ASSERT_NE(v->roundView(), nullptr);
    EXPECT_EQ(v->roundView()->mapTo(v.get(), QPoint(0, 0)).y(), top) << "after result " << i + 1;
    // Between the first result and the last the room tells how many are in.
    if (i + 1 < ms.size()) {
      EXPECT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::resultsIn).arg(i + 1).arg(ms.size()));
    }
  }
  EXPECT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::roundFinished));
}

// After a final no banner can come: its room stays only while the pointer is
// over the screen, and goes once it leaves, so no blank strip is left.
TEST_F(TurnierViewTest, AFinalGivesTheBannerRoomBackOnceThePointerLeaves) {
  startFinalOfTwo();
  auto v = makeView(QSize(1280, 800));
  ASSERT_NE(v->roundView(), nullptr);
  ASSERT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::inProgress));
  EXPECT_FALSE(v->terms().bannerAhead);
  settle();
  const int top = v->roundView()->mapTo(v.get(), QPoint(0, 0)).y();
  QCursor::setPos(v->roundView()->mapToGlobal(QPoint(40, 20)));
  repo().recordRoundResult(round(1)[0].id, 13, 5);
  settle();
  EXPECT_EQ(v->roundView()->mapTo(v.get(), QPoint(0, 0)).y(), top) << "the pointer is over the cards";
  QCursor::setPos(v->mapToGlobal(QPoint(-40, -40)));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(v.get(), &leave);
  settle();
  EXPECT_LT(v->roundView()->mapTo(v.get(), QPoint(0, 0)).y(), top) << "no blank strip once it has left";
  EXPECT_FALSE(child<QWidget>(v.get(), "statusBanner") && child<QWidget>(v.get(), "statusBanner")->isVisible());
}

// The room kept under the pointer after a final is for the round's cards:
// the ceremony or another section chosen takes it back at once.
TEST_F(TurnierViewTest, AnotherSectionChosenAfterTheFinalTakesNoBlankStrip) {
  startFinalOfTwo();
  auto v = makeView(QSize(1280, 800));
  ASSERT_NE(v->roundView(), nullptr);
  settle();
  QCursor::setPos(v->roundView()->mapToGlobal(QPoint(40, 20)));
  repo().recordRoundResult(round(1)[0].id, 13, 5);
  settle();
  auto* banner = child<QWidget>(v.get(), "statusBanner");
  ASSERT_TRUE(banner && banner->isVisible()) << "the room under the pointer";
  for (const char* chip : {"chip-awards", "chip-standings"}) {
    auto* b = v->findChild<QPushButton*>(QString::fromLatin1(chip));
    ASSERT_NE(b, nullptr) << chip;
    b->click();
    settle();
    EXPECT_TRUE(v->rect().contains(v->mapFromGlobal(QCursor::pos())));
    EXPECT_FALSE(banner->isVisible()) << "a blank strip above " << chip;
  }
}

// The closing chips enter once, with the result that completes the
// tournament; a rebuild after that (a resize across a width step, another
// result) shows them at rest, never again from nothing.
TEST_F(TurnierViewTest, TheClosingChipsEnterOnceAndStayAfterAResize) {
  startFinalOfTwo();
  auto v = makeView(QSize(1280, 800));
  repo().recordRoundResult(round(1)[0].id, 13, 5);
  settle();
  const auto reveals = [&] {
    std::vector<turnierrun::GoldReveal*> out;
    for (auto* g : v->findChildren<turnierrun::GoldReveal*>())
      if (g->isVisibleTo(v.get())) out.push_back(g);
    return out;
  };
  ASSERT_EQ(reveals().size(), 2u) << "the award and summary chips";
  for (const QSize size : {QSize(500, 700), QSize(1280, 800)}) {
    v->resize(size);
    settle();
    const auto now = reveals();
    ASSERT_EQ(now.size(), 2u) << size.width();
    for (auto* g : now) {
      EXPECT_EQ(g->progress(), 1.0) << size.width();
      for (auto* b : g->findChildren<QPushButton*>()) {
        auto* fx = qobject_cast<QGraphicsOpacityEffect*>(b->graphicsEffect());
        EXPECT_TRUE(!fx || fx->opacity() == 1.0) << b->objectName().toStdString() << " drawn faded";
      }
    }
  }
}

TEST_F(TurnierViewTest, SwissRunOfThreeRoundsToTheAwardCeremony) {
  startSwissOfEight();
  auto v = makeView();
  EXPECT_EQ(v->content(), Content::round);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(v->terms().currentRound, r);
    playOpen();
    settle();
    if (r < 3) {
      EXPECT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::roundFinished));
      clickBanner(*v, QStringLiteral("bannerAdvance"));
      EXPECT_EQ(lastDrawMs, 3000);
      EXPECT_EQ(round(r + 1).size(), 4u);
      EXPECT_FALSE(v->selected().has_value());
      // The presentation is asked to reveal the new round.
      const auto reveal = providers::turnierProviders(*c).turnierRevealProvider().get();
      ASSERT_TRUE(reveal);
      EXPECT_EQ(reveal->roundNo, r + 1);
    }
  }
  EXPECT_EQ(drawRequests, 2);
  ASSERT_TRUE(v->terms().complete);
  auto* awards = v->findChild<QPushButton*>("chip-awards");
  ASSERT_NE(awards, nullptr);
  awards->click();
  settle();
  EXPECT_EQ(tournament().status, 5);
  EXPECT_EQ(v->content(), Content::awards);
  EXPECT_EQ(messages(9), 8);
  EXPECT_EQ(messages(12), 8);
  // Annulled by an administrator with the admin tools; then finished again without second notices.
  signIn(1);
  v->runMenuKey(QStringLiteral("annulAwards"));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_EQ(tournament().status, 2);
  EXPECT_FALSE(v->selected().has_value());
  v->findChild<QPushButton*>("chip-awards")->click();
  settle();
  EXPECT_EQ(tournament().status, 5);
  EXPECT_EQ(messages(9), 8);
  EXPECT_EQ(messages(12), 8);
}

TEST_F(TurnierViewTest, AFailedMatchLoadShowsTheErrorNotTheRegistration) {
  addPlayer("pd", "Dora");
  signIn(2, QStringLiteral("pd"));
  addTournament(1, 3, 0, 1, 1);
  addTeams(8);
  repo().generateFirstRound(tid);
  providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  db().execute(QStringLiteral("ALTER TABLE tournament_round_matches RENAME TO round_matches_away"));
  auto v = makeView();
  ASSERT_TRUE(test::waitUntil([&] { return child<QWidget>(v.get(), "turnierFailed") != nullptr; }));
  EXPECT_EQ(child<QWidget>(v.get(), "registrationTabs"), nullptr);
  db().execute(QStringLiteral("ALTER TABLE round_matches_away RENAME TO tournament_round_matches"));
  child(v.get(), "turnierRetry")->click();
  ASSERT_TRUE(test::waitUntil([&] {
    settle();
    return v->content() == Content::round;
  }));
}

// Beside a wide side panel the view is narrow, but its thresholds follow the window.
TEST_F(TurnierViewTest, WidthThresholdsFollowTheWindow) {
  signIn(2);
  addTournament(1, 3, 0, 1, 1);
  addTeams(8);
  repo().generateFirstRound(tid);
  providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* row = new QHBoxLayout(&window);
  row->setContentsMargins(0, 0, 0, 0);
  auto* side = new QWidget(&window);
  row->addWidget(side);
  auto* v = new turnierrun::TurnierView(*c, tid, quickHooks(), &window);
  row->addWidget(v, 1);
  struct Case {
    int window, side;
    bool narrow, tv, compactChip;
  };
  // The view is narrower than 480 in both: by its own width it would be
  // narrow, lose the TV button and compact its chip.
  for (const Case& k : {Case{1100, 700, false, true, false}, Case{1300, 900, false, true, false}}) {
    SCOPED_TRACE(k.window);
    side->setFixedWidth(k.side);
    window.resize(k.window, 720);
    window.show();
    settle();
    ASSERT_LT(v->width(), 480);
    EXPECT_EQ(v->terms().narrow, k.narrow);
    EXPECT_EQ(v->findChild<QWidget*>(QStringLiteral("scoreboardButton")) != nullptr, k.tv);
    auto* chip = v->findChild<TournamentPhaseChip*>(QStringLiteral("phaseChip"));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->compact(), k.compactChip);
  }
}

TEST_F(TurnierViewTest, EachAdvanceLastsAtLeastTheAnimation) {
  signIn(1);
  addTournament(1, 3);
  addTeams(4);
  repo().generateFirstRound(tid);
  playOpen();
  auto v = makeView(QSize(1100, 720), false);
  QElapsedTimer t;
  t.start();
  clickBanner(*v, QStringLiteral("bannerAdvance"));
  EXPECT_GE(t.elapsed(), 3000);
  EXPECT_EQ(round(2).size(), 2u);
}

TEST_F(TurnierViewTest, ManualPairingDrawsUnannouncedThenAnnounces) {
  addPlayer("pd", "Dora");
  addPlayer("pp", "Paul");
  signIn(2, QStringLiteral("pd"));
  addTournament(1, 3, 0, 1, 2, true);
  addTeams(4);
  repo().generateFirstRound(tid);
  playOpen();
  auto v = makeView();
  EXPECT_EQ(child(v.get(), "bannerAdvance")->text(), kit::l10n()(tx::startDraw));
  const int before = messages(11);
  clickBanner(*v, QStringLiteral("bannerAdvance"));
  EXPECT_EQ(tournament().roundPhase, 1);
  EXPECT_EQ(messages(11), before);
  EXPECT_TRUE(v->terms().unannouncedRound);
  EXPECT_NE(child(v.get(), "bannerAnnounce"), nullptr);
  // Someone who does not edit sees only the notice on the round being drawn.
  {
    signIn(0, QStringLiteral("pp"));
    auto other = makeView();
    EXPECT_EQ(other->content(), Content::round);
    auto* notice = child<QLabel>(other.get(), "unannouncedText");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Verlosung läuft — diese Paarungen sind noch nicht bekanntgegeben."));
    EXPECT_EQ(other->roundView(), nullptr);
    signIn(2, QStringLiteral("pd"));
  }
  settle();
  clickBanner(*v, QStringLiteral("bannerAnnounce"));
  EXPECT_EQ(tournament().roundPhase, 2);
  EXPECT_GT(messages(11), before);
  EXPECT_FALSE(v->terms().unannouncedRound);
}

TEST_F(TurnierViewTest, SupermeleeExtendAndShorten) {
  signIn(1);
  addTournament(1, 2, 1, 2);
  for (int i = 1; i <= 8; ++i) addPlayer(QStringLiteral("s%1").arg(i), QStringLiteral("S%1").arg(i));
  QStringList ids;
  for (int i = 1; i <= 8; ++i) ids << QStringLiteral("s%1").arg(i);
  repo().registerPlayers(org, ids, tid);
  repo().generateFirstRound(tid);
  ASSERT_FALSE(matches().empty());
  auto v = makeView();
  v->runMenuKey(QStringLiteral("extendRound"));
  settle();
  EXPECT_EQ(tournament().rounds, 3);
  // Shortening below the drawn round is refused with its explanation.
  updateTournament([] {
    db::TournamentsCompanion u;
    u.rounds = std::optional<int64_t>(1);
    return u;
  }());
  settle();
  v->runMenuKey(QStringLiteral("shortenRound"));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_EQ(snack(v.get()), QStringLiteral("Die laufende Runde kann hier nicht entfernt werden – nimm dafür die "
                                           "Auslosung zurück."));
  EXPECT_EQ(tournament().rounds, 1);
  // Answering no changes nothing.
  updateTournament([] {
    db::TournamentsCompanion u;
    u.rounds = std::optional<int64_t>(3);
    return u;
  }());
  v->runMenuKey(QStringLiteral("shortenRound"));
  ASSERT_TRUE(answer(QStringLiteral("CancelButton")));
  EXPECT_EQ(tournament().rounds, 3);
  v->runMenuKey(QStringLiteral("shortenRound"));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_EQ(tournament().rounds, 2);
}

// A team leaves while the day runs: the director withdraws it from the
// running screen, what it played stays, and the next draw leaves it out.
TEST_F(TurnierViewTest, ATeamIsWithdrawnWhereTheDayRuns) {
  startSwissOfEight();
  const auto teams = repo().getTeams(tid);
  playOpen();
  auto v = makeView();
  const size_t played = matches().size();
  const auto menu = v->currentMenu();
  ASSERT_TRUE(std::any_of(menu.begin(), menu.end(),
                          [](const RoundMenuEntry& e) { return e.key == QStringLiteral("withdrawTeam"); }));
  v->runMenuKey(QStringLiteral("withdrawTeam"));
  settle();
  auto* choice = AppDialog::current();
  ASSERT_TRUE(choice);
  auto* list = choice->findChild<QListWidget*>(QStringLiteral("withdrawTeamList"));
  ASSERT_TRUE(list);
  QListWidgetItem* first = itemOf(*list, teams.front().id);
  ASSERT_TRUE(first);
  QString asked;
  QTimer::singleShot(0, [&] {
    if (auto* d = AppDialog::current()) {
      for (auto* t : d->findChildren<QLabel*>()) asked += t->text();
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))) b->click();
    }
  });
  clickItem(*list, first);
  settle();
  EXPECT_TRUE(asked.contains(QStringLiteral("schon gespielt"))) << asked.toStdString();
  EXPECT_EQ(snack(v.get()), QStringLiteral("Team abgemeldet."));
  EXPECT_EQ(matches().size(), played) << "what was played stays";
  EXPECT_EQ(tournament().status, 2);
  const auto t1 = *db().byId<db::TournamentTeam>(teams.front().id);
  EXPECT_TRUE(TurnierRepository::isWithdrawn(t1, matches()));
  settle();
  clickBanner(*v, QStringLiteral("bannerAdvance"));
  for (const auto& m : round(2)) {
    EXPECT_NE(m.teamAId, t1.id);
    EXPECT_NE(m.teamBId, std::optional<QString>(t1.id));
  }
  // Withdrawn once, it is offered no more.
  v->runMenuKey(QStringLiteral("withdrawTeam"));
  settle();
  ASSERT_TRUE(AppDialog::current());
  auto* again = AppDialog::current()->findChild<QListWidget*>(QStringLiteral("withdrawTeamList"));
  ASSERT_TRUE(again);
  EXPECT_EQ(itemOf(*again, t1.id), nullptr);
  EXPECT_EQ(again->count(), 7);
  AppDialog::current()->finish(QVariant());
  settle();
}

// "Team abmelden" on a running Swiss of 64 teams: the choice names each team
// by its players, lies inside the window and scrolls, filters as one types,
// and withdraws exactly the team chosen, by mouse or by keys; the question
// names that team.
TEST_F(TurnierViewTest, TheTeamChoiceOfSixtyFourTeamsWithdrawsTheTeamChosen) {
  addPlayer("pd", "Dora");
  signIn(2, QStringLiteral("pd"));
  addTournament(1, 3, 0, 1, 1);
  std::vector<TeamDraft> drafts;
  for (int i = 1; i <= 64; ++i) {
    TeamDraft d;
    // every other team has a name of its own; the rest are called by their players
    if (i % 2) d.name = QStringLiteral("Kugelblitz %1").arg(i);
    d.playerIds = {addPlayer(QStringLiteral("q%1").arg(i), QStringLiteral("Vorname%1").arg(i),
                             QStringLiteral("Nachname%1").arg(i))};
    drafts.push_back(d);
  }
  repo().createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
  const auto teams = repo().getTeams(tid);
  ASSERT_EQ(teams.size(), 64u);
  repo().generateFirstRound(tid);
  providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  // The team of player `i`.
  auto teamOf = [&](int i) {
    const auto regs =
        db().selectRows<db::TournamentPlayer>(QStringLiteral("player_id = ?"), {QStringLiteral("q%1").arg(i)});
    return regs.empty() ? QString() : regs.front().teamId.value_or(QString());
  };
  // Answers the question that the choice asks next (noting what it says).
  QString asked;
  auto answerNext = [&] {
    asked.clear();
    QTimer::singleShot(0, [&] {
      if (auto* d = AppDialog::current()) {
        for (auto* t : d->findChildren<QLabel*>()) asked += t->text();
        if (auto* b = d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))) b->click();
      }
    });
  };
  // The teams off the draw: withdrawn, waiting on the list for good.
  auto withdrawn = [&] {
    QStringList out;
    for (const auto& t : repo().getTeams(tid))
      if (t.waitlisted.value_or(false)) out << t.id;
    return out;
  };
  struct Case {
    QSize size;
    bool byKeys;
    int player;  // whose team is chosen
  };
  int gone = 0;
  for (const Case& k : {Case{QSize(800, 540), false, 64}, Case{QSize(1280, 800), true, 37},
                        Case{QSize(800, 540), true, 47}, Case{QSize(1280, 800), false, 63}}) {
    SCOPED_TRACE(std::to_string(k.size.width()) + (k.byKeys ? " by keys, player " : " by mouse, player ") +
                 std::to_string(k.player));
    auto v = makeView(k.size);
    v->runMenuKey(QStringLiteral("withdrawTeam"));
    settle();
    auto* d = AppDialog::current();
    ASSERT_TRUE(d);
    auto* list = d->findChild<QListWidget*>(QStringLiteral("withdrawTeamList"));
    auto* search = d->findChild<SearchField*>(QStringLiteral("withdrawTeamSearch"));
    ASSERT_TRUE(list && search);
    EXPECT_EQ(list->count(), 64 - gone);
    // Each row names its team's player; a named team keeps its name beside.
    for (int i = 0; i < list->count(); ++i) {
      const QString label = list->item(i)->text();
      const QString id = list->item(i)->data(Qt::UserRole).toString();
      const auto team = std::find_if(teams.begin(), teams.end(), [&](const auto& t) { return t.id == id; });
      ASSERT_NE(team, teams.end());
      const int n = int(team->teamNo);
      EXPECT_TRUE(label.contains(QStringLiteral("Vorname%1 Nachname%1").arg(n))) << label.toStdString();
      if (n % 2) {
        EXPECT_TRUE(label.startsWith(QStringLiteral("Kugelblitz %1").arg(n))) << label.toStdString();
      }
    }
    // The list lies inside the window and scrolls.
    QWidget* win = v->window();
    if (!gone || gone == 1) {
      test::settleAnimations();
      testing::saveScreenshot(d->isWindow() ? static_cast<QWidget*>(d) : win, QStringLiteral("WithdrawTeamChoice64"),
                              false);
    }
    const QRect shown(list->mapTo(win, QPoint(0, 0)), list->size());
    EXPECT_TRUE(win->rect().contains(shown)) << "the list reaches past the window";
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    const QString chosen = teamOf(k.player);
    QString label;
    if (k.byKeys) {
      // A part of the player's or the team's name (any case) leaves one row;
      // Down walks to it, Enter takes it.
      QTest::keyClicks(search->edit(), k.player % 2 ? QStringLiteral("KUGELBLITZ %1").arg(k.player)
                                                    : QStringLiteral("nachname%1").arg(k.player));
      settle();
      ASSERT_EQ(list->count(), 1);
      label = list->item(0)->text();
      QTest::keyClick(search->edit(), Qt::Key_Down);
      answerNext();
      QTest::keyClick(search->edit(), Qt::Key_Return);
    } else {
      QListWidgetItem* item = itemOf(*list, chosen);
      ASSERT_TRUE(item);
      label = item->text();
      answerNext();
      clickItem(*list, item);
    }
    settle();
    ASSERT_TRUE(withdrawn().contains(chosen));
    settle();
    ++gone;
    EXPECT_EQ(withdrawn().size(), gone) << "another team went too";
    EXPECT_TRUE(asked.contains(label)) << asked.toStdString();
  }
  // A filter that matches nobody says so.
  auto v = makeView(QSize(800, 540));
  v->runMenuKey(QStringLiteral("withdrawTeam"));
  settle();
  auto* d = AppDialog::current();
  ASSERT_TRUE(d);
  QTest::keyClicks(d->findChild<SearchField*>(QStringLiteral("withdrawTeamSearch"))->edit(), QStringLiteral("zzz"));
  settle();
  EXPECT_EQ(d->findChild<QListWidget*>(QStringLiteral("withdrawTeamList"))->count(), 0);
  EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("withdrawTeamNone"))->isVisibleTo(d));
  d->finish(QVariant());
  settle();
}

// Paused, or set back to take registrations after games were played, the
// screen says so and offers the way on: no draw from there, and no dead end.
TEST_F(TurnierViewTest, ASetBackTournamentResumesFromItsBanner) {
  startSwissOfEight();
  playOpen();
  auto& tours = providers::tournamentProviders(*c).tournamentsRepositoryProvider();
  for (int64_t back : {int64_t(6), int64_t(1), int64_t(0), int64_t(3)}) {
    SCOPED_TRACE(back);
    tours.setStatus(tid, back);
    auto v = makeView();
    EXPECT_FALSE(v->terms().canAdvance);
    EXPECT_EQ(child(v.get(), QStringLiteral("bannerAdvance")), nullptr) << "a draw while registrations are open";
    EXPECT_EQ(bannerOf(v->terms()), Banner::setBack);
    clickBanner(*v, QStringLiteral("bannerResume"));
    EXPECT_EQ(tournament().status, 2);
    EXPECT_EQ(round(2).size(), 0u);
    EXPECT_NE(child(v.get(), QStringLiteral("bannerAdvance")), nullptr) << "running again, the round goes on";
  }
}

// Every destructive step of the director's and the administrator's menu,
// each answered "yes" all the way, leaves a way on (a banner that draws,
// resumes or adds a round, open games that take results, or the
// registration with its draw) and keeps what was played unless taking
// results back is what it does.
struct DestructiveStep {
  const char* key;
  int role;
  bool roundTwoDrawn;  // round 1 played and round 2 drawn; else round 1 drawn only
  bool takesResults;
};
struct WayOnAfterEveryStep : TurnierViewTest, ::testing::WithParamInterface<DestructiveStep> {};

TEST_P(WayOnAfterEveryStep, TheDayGoesOn) {
  const auto step = GetParam();
  addPlayer("pd", "Dora");
  signIn(step.role, QStringLiteral("pd"));
  addTournament(1, 3, 0, 1, 1);
  addTeams(8);
  repo().generateFirstRound(tid);
  providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  if (step.roundTwoDrawn) {
    playOpen();
    ASSERT_TRUE(repo().generateNextRound(tid));
  }
  auto decided = [&] {
    int n = 0;
    for (const auto& m : matches()) n += m.teamBId && m.winnerTeamId ? 1 : 0;
    return n;
  };
  const int before = decided();
  auto v = makeView();
  const auto menu = v->currentMenu();
  // The administrator's tools show where the tools are switched on; the director's entries always.
  if (step.role == 2) {
    ASSERT_TRUE(std::any_of(menu.begin(), menu.end(), [&](const RoundMenuEntry& e) {
      return e.key == QLatin1String(step.key);
    })) << "not offered";
  }
  // Every question on the way is answered with its confirming choice.
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [] {
    auto* d = AppDialog::current();
    if (!d || !d->isVisible()) return;
    if (auto* yes = d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))) return yes->click();
    if (auto* list = d->findChild<QListWidget*>(QStringLiteral("withdrawTeamList")); list && list->count() > 0)
      return clickItem(*list, list->item(0));
    for (auto* b : d->findChildren<QPushButton*>())
      if (b->objectName().startsWith(QLatin1String("undoRound-"))) return b->click();
  });
  answering.start(0);
  v->runMenuKey(QString::fromLatin1(step.key));
  ASSERT_TRUE(waitUntil([&] {
    auto* d = AppDialog::current();
    return !v->busy() && (!d || !d->isVisible());
  }));
  answering.stop();
  settle();
  v->rebuildNow();
  const auto t = v->terms();
  const Banner b = bannerOf(t);
  const bool wayOn = b == Banner::canAdvance || b == Banner::allPlayed || b == Banner::drawing ||
                     b == Banner::setBack || (t.running && t.playOpen) || v->content() == Content::registration;
  EXPECT_TRUE(wayOn) << "dead end: status " << t.status << ", banner " << int(b);
  if (!step.takesResults) {
    EXPECT_EQ(decided(), before) << "a played game was lost";
  }
  EXPECT_TRUE(ErrorLog::instance().entries().empty());
}

INSTANTIATE_TEST_SUITE_P(DirectorsMenu, WayOnAfterEveryStep,
                         ::testing::Values(DestructiveStep{"withdrawTeam", 2, true, false},
                                           DestructiveStep{"undoDraw", 2, true, false},
                                           DestructiveStep{"deleteDraw", 2, false, false},
                                           DestructiveStep{"undoLatestDraw", 1, true, false},
                                           DestructiveStep{"undoRoundResults", 1, true, true},
                                           DestructiveStep{"deleteDraw", 1, false, false}),
                         [](const ::testing::TestParamInfo<DestructiveStep>& info) {
                           return std::string(info.param.key) + (info.param.role == 1 ? "ByAdmin" : "ByDirector");
                         });

TEST_F(TurnierViewTest, DeleteDrawRefusedOrReopensTheRegistration) {
  signIn(2, std::nullopt);
  addTournament(1, 3);
  addTeams(4);
  repo().generateFirstRound(tid);
  auto v = makeView();
  ASSERT_TRUE(v->terms().noMatchStarted);
  // A result arrives after the menu was built: refused, status kept.
  v->runMenuKey(QStringLiteral("deleteDraw"));
  settle();
  const auto m = round(1).front();
  repo().recordRoundResult(m.id, 13, 4);
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_EQ(snack(v.get()), QStringLiteral("Neu auslosen nicht möglich — es wurden bereits Spiele erfasst."));
  EXPECT_EQ(tournament().status, 2);
  EXPECT_FALSE(matches().empty());
  repo().clearMatchResult(m.id);
  v->runMenuKey(QStringLiteral("deleteDraw"));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_EQ(tournament().status, 6);
  EXPECT_TRUE(matches().empty());
  EXPECT_EQ(v->selected(), kx::section::registration);
  EXPECT_EQ(v->content(), Content::registration);
  EXPECT_EQ(snack(v.get()), QStringLiteral("Gelöscht"));
}

TEST_F(TurnierViewTest, DeletingTheDrawAndReopeningFailTogether) {
  signIn(2, std::nullopt);
  addTournament(1, 3);
  addTeams(4);
  repo().generateFirstRound(tid);
  auto v = makeView();
  // The status write fails: the draw must still be there.
  db().execute(
      QStringLiteral("CREATE TRIGGER no_reopen BEFORE UPDATE OF status ON tournaments WHEN NEW.status = 6 "
                     "BEGIN SELECT RAISE(ABORT, 'reopen refused'); END"));
  v->runMenuKey(QStringLiteral("deleteDraw"));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_EQ(tournament().status, 2);
  EXPECT_EQ(matches().size(), 2u);
  EXPECT_FALSE(v->busy());
  ASSERT_FALSE(ErrorLog::instance().entries().empty());
  EXPECT_EQ(ErrorLog::instance().entries().back().source, QStringLiteral("async"));
}

TEST_F(TurnierViewTest, UndoLatestDrawAndUndoRoundResults) {
  signIn(1);
  addTournament(1, 4);
  addTeams(4);
  repo().generateFirstRound(tid);
  playOpen();
  repo().generateNextRound(tid);
  auto v = makeView();
  v->runMenuKey(QStringLiteral("undoLatestDraw"));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_TRUE(round(2).empty());
  EXPECT_FALSE(v->selected().has_value());
  // Round 3 rests on round 2, which rests on round 1: only the latest is
  // offered, and it is taken back after the question.
  repo().generateNextRound(tid);
  playOpen();
  repo().generateNextRound(tid);
  playOpen();
  try {
    repo().clearRoundResults(tid, 2);
    ADD_FAILURE() << "round 2 cleared under the results of round 3";
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("round_locked"));
  }
  settle();
  v->runMenuKey(QStringLiteral("undoRoundResults"));
  settle();
  auto* d = AppDialog::current();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->objectName(), QStringLiteral("ConfirmTakeBackRound"));
  EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("ConfirmText"))->text().contains(QStringLiteral("Runde 3")));
  ASSERT_TRUE(answer(QStringLiteral("ConfirmButton")));
  EXPECT_TRUE(round(3).empty());
  EXPECT_FALSE(round(2).empty());
  EXPECT_EQ(snack(v.get()), QStringLiteral("Gelöscht"));
}

TEST_F(TurnierViewTest, NoRoundResultsToUndo) {
  signIn(1);
  addTournament(1, 3);
  addTeams(3);  // one bye
  repo().generateFirstRound(tid);
  auto v = makeView();
  v->runMenuKey(QStringLiteral("undoRoundResults"));
  settle();
  EXPECT_EQ(AppDialog::current(), nullptr);
  EXPECT_EQ(snack(v.get()), QStringLiteral("Keine Rundenergebnisse zum Zurücknehmen vorhanden."));
}

TEST_F(TurnierViewTest, AFailingDrawClearsBusyAndIsLogged) {
  signIn(1);
  addTournament(1, 3);
  addTeams(4);
  repo().generateFirstRound(tid);
  playOpen();
  auto v = makeView();
  db().execute(
      QStringLiteral("CREATE TRIGGER no_draw BEFORE INSERT ON tournament_round_matches "
                     "BEGIN SELECT RAISE(ABORT, 'draw refused'); END"));
  clickBanner(*v, QStringLiteral("bannerAdvance"));
  EXPECT_FALSE(v->busy());
  EXPECT_TRUE(round(2).empty());
  ASSERT_FALSE(ErrorLog::instance().entries().empty());
  EXPECT_EQ(ErrorLog::instance().entries().back().source, QStringLiteral("async"));
  EXPECT_TRUE(child(v.get(), "bannerAdvance")->isEnabled());
}

TEST_F(TurnierViewTest, RevealSequenceCountsOnAfterTheListClearedIt) {
  signIn(1);
  addTournament(1, 3);
  addTeams(4);
  repo().generateFirstRound(tid);
  auto& tp = providers::turnierProviders(*c);
  EXPECT_EQ(tp.requestPairingReveal(1, tid).seq, 1);
  tp.turnierRevealProvider().set(std::nullopt);  // a list played it and cleared the record
  // A presentation list that played number 1 sees the redraw's request as new.
  kx::RoundMatchesOptions opt;
  opt.revealPairings = true;
  turnierrun::RoundMatchesView list(*c, tid, 1, opt);
  list.rebuildNow();
  tp.requestPairingReveal(1, tid);
  settle();
  EXPECT_EQ(list.revealSeq(), 2);
}

// A double knock-out after its first round: the losers' games are played in
// round 1 under their heading while the winners' round 2 is open beside them,
// and the banner counts what is being played.
TEST_F(TurnierViewTest, DoubleKnockOutPlaysLosersAndWinnersSideBySide) {
  addPlayer("pd", "Dora");
  signIn(2, QStringLiteral("pd"));
  addTournament(9, 0, 0, 1, 1);
  addTeams(8);
  repo().generateFirstRound(tid);
  providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 2);
  playOpen();
  ASSERT_TRUE(repo().generateNextRound(tid));
  auto v = makeView(QSize(1280, 800));
  for (int n : {1, 2}) {
    auto* chip = child(v.get(), QStringLiteral("chip-round-%1").arg(n));
    ASSERT_NE(chip, nullptr) << n;
    EXPECT_TRUE(chip->isEnabled()) << "round " << n;
  }
  EXPECT_EQ(v->terms().currentRound, std::optional<int>(1));
  ASSERT_NE(v->roundView(), nullptr);
  EXPECT_EQ(v->roundView()->headings(), (QStringList{"Gewinnerbaum", "Verliererbaum"}));
  EXPECT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::inProgress));
  // One losers' game decided: one of the four games in play (two losers', two winners').
  std::optional<QString> losersGame;
  for (const auto& m : round(1))
    if (m.bracket == 2 && m.teamBId) losersGame = m.id;
  ASSERT_TRUE(losersGame);
  repo().recordRoundResult(*losersGame, 13, 4);
  settle();
  EXPECT_EQ(child<QLabel>(v.get(), "bannerText")->text(), kit::l10n()(tx::resultsIn).arg(1).arg(4));
  for (QSize size : {QSize(1280, 800), QSize(800, 540)}) {
    v->resize(size);
    settle();
    kx::testing::saveScreenshot(v.get(), QStringLiteral("TurnierView-doubleKnockoutRound1"), false);
  }
  v->resize(1280, 800);
  v->choose(2);
  settle();
  ASSERT_NE(v->roundView(), nullptr);
  EXPECT_EQ(v->roundView()->shownMatchIds().size(), 2);
  EXPECT_EQ(v->roundView()->headings(), QStringList{"Gewinnerbaum"});
  kx::testing::saveScreenshot(v.get(), QStringLiteral("TurnierView-doubleKnockout"), false);
  v->resize(800, 540);
  settle();
  kx::testing::saveScreenshot(v.get(), QStringLiteral("TurnierView-doubleKnockout"), false);
}

}  // namespace
}  // namespace kx::test
