// The game history and lanes pages and the small score effects, over the
// real stores.
#include <QLabel>
#include <QPainter>

#include "core/db/tables/tournament_players.h"
#include "features/turnier_results/scoreboard_effects.h"
#include "features/turnier_results/standings_views.h"
#include "features/turnier_results/turnier_awards.h"
#include "features/turnier_results/turnier_games_view.h"
#include "features/turnier_results/turnier_lanes_view.h"
#include "results_fixture.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/platform_layers.h"

namespace kx::test {
namespace {

using namespace turnierresults;

struct HistoryLanes : ResultsFixture {
  // A venue with lanes "Bahn 1" … "Bahn n" (ids l1 … ln) and the venues switch on.
  void lanes(int n, bool venuesOn = true) {
    db::VenuesCompanion v;
    v.id = QStringLiteral("v1");
    v.organizationId = org;
    v.name = QStringLiteral("Platz");
    v.createdAt = Timestamp::utc(0);
    v.updatedAt = Timestamp::utc(0);
    db().insert(v);
    db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = ? WHERE id = ?"), {venuesOn ? 1 : 0, org});
    for (int i = 1; i <= n; ++i) {
      db::VenueLanesCompanion l;
      l.id = QStringLiteral("l%1").arg(i);
      l.organizationId = org;
      l.venueId = QStringLiteral("v1");
      l.label = QString::number(i);
      l.createdAt = Timestamp::utc(0);
      l.updatedAt = Timestamp::utc(0);
      db().insert(l);
    }
  }
  void register_(const QString& player, const QString& team) {
    db::TournamentPlayersCompanion r;
    r.id = QStringLiteral("r-") + player;
    r.organizationId = org;
    r.tournamentId = tid;
    r.playerId = player;
    r.teamId = std::optional<QString>(team);
    r.currentPosition = int64_t(1);
    r.currentRow = int64_t(1);
    r.currentSlot = int64_t(1);
    r.createdAt = Timestamp::utc(0);
    r.updatedAt = Timestamp::utc(0);
    db().insert(r);
  }
};

TEST_F(HistoryLanes, HistoryListsRoundsByesPendingGamesAndMarksMyTeam) {
  signIn(1);
  addTournament(1, 3);
  {
    // The block ends this view before teams and games are added, so the list checked later belongs
    // to a new one.
    auto v = show(std::make_unique<TurnierGamesView>(*c, tid));
    EXPECT_EQ(v->lines(), QStringList{"Noch kein Spiel erfasst."});
    EXPECT_TRUE(v->findChild<QWidget*>("gamesEmpty"));
  }
  const auto t = addTeams(5);
  lanes(2);
  const QString first = addMatch(1, t[0], t[1], 13, 7);
  addMatch(1, t[2], std::nullopt);  // the bye, in draw order between the games
  addMatch(1, t[3], t[4], 5, 13);
  const QString open = addMatch(2, t[0], t[3]);
  addMatch(2, t[1], t[2]);
  repo().setMatchLane(open, QStringLiteral("l2"));
  repo().setMatchLane(first, QStringLiteral("l1"));
  // P4 plays in T4 by its member list only (no registration carries the team).
  db().execute(QStringLiteral("UPDATE tournament_teams SET member_ids = 'p4' WHERE id = ?"), {t[3]});
  // Links the signed-in user to p4, which makes T4 their team; its games in both rounds get the
  // star.
  db().execute(QStringLiteral("UPDATE users SET player_id = 'p4' WHERE id = 'u-1'"));
  signIn(1, QStringLiteral("p4"));
  settle();
  auto v = show(std::make_unique<TurnierGamesView>(*c, tid));
  // The bye keeps its place between the two games of round 1 and shows 13:7, although it was
  // stored without a score.
  EXPECT_EQ(v->lines(), (QStringList{"Runde 1", "T1 - T2 13 : 7 · Bahn 1", "Freilos (13:7): T3", "T4 - T5 5 : 13 *",
                                     "Runde 2", "T1 - T4 ausstehend · Bahn 2 *", "T2 - T3 ausstehend"}));
  testing::saveScreenshot(v.get(), "TurnierGamesView", false);

  // A new result shows at once; with the venues switch off the lane footers go.
  repo().recordRoundResult(open, 13, 0);
  db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 0 WHERE id = ?"), {org});
  settle();
  EXPECT_EQ(v->lines()[5], "T1 - T4 13 : 0 *");
  EXPECT_EQ(v->lines()[1], "T1 - T2 13 : 7");
}

TEST_F(HistoryLanes, HistoryHidesTheRoundBeingDrawnFromPlayers) {
  addTournament(1, 3);
  const auto t = addTeams(4);
  signIn(0, QStringLiteral("p1"));
  addMatch(1, t[0], t[1], 13, 7);
  addMatch(1, t[2], t[3], 13, 9);
  addMatch(2, t[0], t[2]);
  addMatch(2, t[1], t[3]);
  db::TournamentsCompanion u;
  // The phase marks the newest round, here 2, as still being drawn. For a player its heading goes
  // too, not only its games.
  u.roundPhase = std::optional<int64_t>(1);
  updateTournament(u);
  settle();
  auto v = show(std::make_unique<TurnierGamesView>(*c, tid));
  EXPECT_FALSE(v->lines().contains("Runde 2"));
  EXPECT_TRUE(v->lines().contains("Runde 1"));
}

TEST_F(HistoryLanes, LanesShowTheCurrentRoundsCourtsSortedAndColoured) {
  signIn(1);
  addTournament(1, 3);
  const auto t = addTeams(16);
  lanes(10);
  {
    addMatch(1, t[0], t[1]);
    settle();
    auto v = show(std::make_unique<TurnierLanesView>(*c, tid));
    EXPECT_TRUE(v->emptyShown()) << "no lane assigned yet";
  }
  // Round 1 with seven courts, lanes 10, 2 and none; round 2 drawn while one match of round 1 is open.
  QStringList r1{matches()[0].id};
  // Six decided games, T3-T4 to T13-T14, join the open T1-T2. With the open one on lane 2 and the
  // first decided one on lane 10, five courts are left without a lane.
  for (int i = 1; i < 7; ++i) r1 << addMatch(1, t[2 * i], t[2 * i + 1], 13, i);
  addMatch(1, t[14], std::nullopt);  // a bye has no court
  repo().setMatchLane(r1[0], QStringLiteral("l2"));
  repo().setMatchLane(r1[1], QStringLiteral("l10"));
  addMatch(2, t[0], t[2]);
  settle();
  auto v = show(std::make_unique<TurnierLanesView>(*c, tid), QSize(1300, 720));
  ASSERT_FALSE(v->emptyShown());
  ASSERT_EQ(v->cards().size(), 7u);
  // In text order "10" comes before "2", because the first characters decide. Courts without a
  // lane follow at the end with a dash.
  EXPECT_EQ(v->cards()[0].lane, "Bahn 10") << "labels compare as text";
  EXPECT_EQ(v->cards()[1].lane, "Bahn 2");
  EXPECT_EQ(v->cards()[2].lane, "—");
  EXPECT_EQ(v->cards()[1].nameA, "T1") << "round 1 stays current while it has an open match";
  EXPECT_FALSE(v->cards()[1].decided);
  EXPECT_TRUE(v->cards()[0].decided);
  // Card 6 has the colour of card 0 and card 5 doesn't, which fits a palette of six.
  EXPECT_EQ(v->cards()[6].color, v->cards()[0].color) << "seven courts: the palette wraps";
  EXPECT_NE(v->cards()[5].color, v->cards()[0].color);
  EXPECT_EQ(v->columns(), 4) << "(1300 − 16) ÷ 316 = 4.06";
  testing::saveScreenshot(v.get(), "TurnierLanesView", false);
  EXPECT_FALSE(v->cards()[1].over);
  // Finished with that match open: it was not played, it is not running.
  db::TournamentsCompanion finished;
  finished.status = int64_t(5);
  updateTournament(finished);
  settle();
  v->rebuildNow();
  // The flag over means that the tournament has ended while the game has no result. It changes the
  // card's label from "Läuft" to "nicht gespielt"; a game with a result isn't affected.
  EXPECT_TRUE(v->cards()[1].over);
  EXPECT_FALSE(v->cards()[0].over) << "a decided court stays decided";
  QStringList heads;
  for (auto* l : v->cardWidget(1)->findChildren<QLabel*>()) heads << l->text();
  EXPECT_FALSE(heads.contains(QStringLiteral("Läuft"))) << heads.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(heads.contains(QStringLiteral("nicht gespielt")));
  finished.status = int64_t(2);
  updateTournament(finished);
  settle();

  // Two courts get two columns although four would fit: (1300 - 32 - 16) / 2 = 626 each. At a
  // width of 300 the division gives (300 - 16) / 316 = 0.9, and the result is held at one column.
  EXPECT_EQ(lanesGrid(1300, 2), std::make_pair(2, (1300.0 - 32 - 16) / 2)) << "two courts stretch over the row";
  EXPECT_EQ(lanesGrid(300, 5).first, 1);

  // Everything decided: the last round, every card decided.
  playOpen();
  settle();
  // With the last game of round 1 decided, round 2 takes over, and its match never got a lane.
  EXPECT_TRUE(v->emptyShown()) << "round 2 is current and has no lanes";
  EXPECT_EQ(lanesCurrentRound(matches()), 2);
}

// A result rebuilds only the history piece it falls in; every other piece
// keeps its widget, and every lane card too, the changed one showing the
// result in its own widgets.
TEST_F(HistoryLanes, AResultKeepsTheOtherPiecesAndCards) {
  signIn(1);
  addTournament(1, 3);
  const auto t = addTeams(20);
  lanes(10);
  QStringList open;
  // Round 1 is complete with ten games; round 2 has ten open ones on lanes 1 to 10. Pairing t[i]
  // with t[19 - i] makes the tenth T10 against T11, the game whose line is checked later.
  for (int i = 0; i < 10; ++i) addMatch(1, t[2 * i], t[2 * i + 1], 13, i);
  for (int i = 0; i < 10; ++i) {
    open << addMatch(2, t[i], t[19 - i]);
    repo().setMatchLane(open.last(), QStringLiteral("l%1").arg(i + 1));
  }
  settle();
  // At a height of 4000 all six sections are built. The comparison of widgets below needs every
  // one of them to exist beforehand.
  auto games = show(std::make_unique<TurnierGamesView>(*c, tid), QSize(1100, 4000));
  auto lanesView = show(std::make_unique<TurnierLanesView>(*c, tid), QSize(1300, 720));
  auto* list = games->sections();
  ASSERT_EQ(list->sectionCount(), 6) << "per round a heading and pieces of 8 and 2 games";
  ASSERT_EQ(list->builtCount(), 6);
  // A new widget can get the address of a deleted one, which plain pointers would take for the
  // same widget. QPointer turns null on deletion, so the comparison stays right.
  std::vector<QPointer<QWidget>> pieces, cards;
  for (int i = 0; i < list->sectionCount(); ++i) pieces.emplace_back(list->sectionWidget(i));
  ASSERT_EQ(lanesView->cards().size(), 10u);
  for (size_t i = 0; i < 10; ++i) cards.emplace_back(lanesView->cardWidget(i));

  repo().recordRoundResult(open.last(), 13, 4);  // the tenth game: the last piece, lane 10
  settle();
  ASSERT_EQ(list->sectionCount(), 6);
  // The key is the round and the piece counted from 0: 2:1 holds games 9 and 10 of round 2.
  const int changedPiece = list->indexOf(QStringLiteral("2:1"));
  for (int i = 0; i < list->sectionCount(); ++i) {
    if (i == changedPiece)
      EXPECT_NE(list->sectionWidget(i), pieces[size_t(i)].data()) << "the piece with the result is built again";
    else EXPECT_EQ(list->sectionWidget(i), pieces[size_t(i)].data()) << "section " << i;
  }
  EXPECT_TRUE(games->lines().contains("T10 - T11 13 : 4 · Bahn 10"));
  for (size_t i = 0; i < 10; ++i) {
    const bool changed = lanesView->cards()[i].lane == "Bahn 10";
    EXPECT_EQ(lanesView->cards()[i].decided, changed);
    // The old card must still exist before its labels are searched. The search goes through the
    // kept pointer, so it proves that the card changed in place.
    ASSERT_TRUE(cards[i]);
    EXPECT_EQ(lanesView->cardWidget(i), cards[i].data()) << lanesView->cards()[i].lane.toStdString();
    QStringList texts;
    for (auto* l : cards[i]->findChildren<QLabel*>()) texts << l->text();
    QList<int> scores;
    for (auto* s : cards[i]->findChildren<AnimatedScore*>()) scores << s->score();
    EXPECT_EQ(texts.contains(QStringLiteral("Läuft")), !changed) << texts.join(QLatin1Char('|')).toStdString();
    const QList<int> shown = changed ? QList<int>{13, 4} : QList<int>();
    EXPECT_EQ(scores, shown) << lanesView->cards()[i].lane.toStdString();
  }
  // The card shown in place looks as one made for the result.
  auto fresh = show(std::make_unique<TurnierLanesView>(*c, tid), QSize(1300, 720));
  // A minute into the animation the numbers have stopped counting in both views; otherwise the
  // pictures could differ only because one started later.
  for (auto* v : {lanesView.get(), fresh.get()})
    for (auto* s : v->findChildren<AnimatedScore*>()) s->setElapsedForTest(60000);
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(lanesView->cardWidget(i)->grab().toImage(), fresh->cardWidget(i)->grab().toImage())
        << lanesView->cards()[i].lane.toStdString();
  testing::saveScreenshot(lanesView.get(), "TurnierLanesViewAfterResult", false);
}

// A page not shown (the presentation's pages, a tab) holds the results that
// come in and shows them as soon as it is shown again, before it paints.
TEST_F(HistoryLanes, AHiddenPageCatchesUpWhenShown) {
  signIn(1);
  addTournament(1, 3);
  const auto t = addTeams(8);
  lanes(4);
  QStringList open;
  for (int i = 0; i < 4; ++i) addMatch(1, t[2 * i], t[2 * i + 1], 13, i);
  for (int i = 0; i < 4; ++i) {
    open << addMatch(2, t[i], t[7 - i]);
    repo().setMatchLane(open.last(), QStringLiteral("l%1").arg(i + 1));
  }
  settle();
  using Shown = std::function<QString(QWidget*)>;
  // -1 stands for a missing score, so an open game reads differently from a score of 0.
  const auto cardsOf = [](QWidget* w) {
    QString out;
    for (const auto& k : static_cast<TurnierLanesView*>(w)->cards())
      out += QStringLiteral("%1 %2:%3 %4|")
                 .arg(k.lane)
                 .arg(k.scoreA.value_or(-1))
                 .arg(k.scoreB.value_or(-1))
                 .arg(k.decided);
    return out;
  };
  const auto awardsOf = [](QWidget* w) {
    QString out;
    for (const auto& a : static_cast<TurnierTrophiesView*>(w)->awards())
      out += a.title + a.winner + a.value + QLatin1Char('|');
    return out;
  };
  const auto tableOf = [](QWidget* w) {
    auto* table = static_cast<TurnierStandingsView*>(w)->table();
    QString out;
    for (int r = 0; r < table->rowCount(); ++r)
      out += table->cell(r, QStringLiteral("Spieler")) + table->cell(r, QStringLiteral("Siege"));
    return out;
  };
  // make and shown belong together: shown casts the widget to the class that make created, so the
  // pairs must not be mixed. The text it returns lets one loop check four different views.
  struct Case {
    const char* view;
    std::function<QWidget*()> make;
    Shown shown;
  } cases[] = {
      {"games", [&] { return new TurnierGamesView(*c, tid); },
       [](QWidget* w) { return static_cast<TurnierGamesView*>(w)->lines().join(QLatin1Char('|')); }},
      {"lanes", [&] { return new TurnierLanesView(*c, tid); }, cardsOf},
      {"trophies", [&] { return new TurnierTrophiesView(*c, tid); }, awardsOf},
      {"standings", [&] { return new TurnierStandingsView(*c, tid); }, tableOf},
  };
  // Case k records the result of game k. The results add up from case to case, so each case needs
  // a game that is still open.
  for (int k = 0; k < 4; ++k) {
    const auto& cs = cases[k];
    auto v = show(std::unique_ptr<QWidget>(cs.make()));
    const QString before = cs.shown(v.get());
    v->hide();
    repo().recordRoundResult(open[k], 13, 2);
    settle();
    EXPECT_EQ(cs.shown(v.get()), before) << cs.view << ": nothing is rebuilt while hidden";
    v->show();
    // A view made after the result has no old contents to keep and serves as the yardstick for the
    // one that was hidden.
    std::unique_ptr<QWidget> fresh(show(std::unique_ptr<QWidget>(cs.make())));
    EXPECT_NE(cs.shown(v.get()), before) << cs.view;
    EXPECT_EQ(cs.shown(v.get()), cs.shown(fresh.get())) << cs.view << ": shown, it shows the result at once";
  }
}

// The leader's name glows in the table's first row, over its own tint; the
// other rows are drawn as without the glow.
TEST_F(HistoryLanes, TheLeaderGlowsInTheStandingsTable) {
  swissOfEight();
  // Each picture comes from a view of its own. The glow is set to 1400 ms, its peak, so that the
  // two settings differ as much as they can. The cell's rectangle is in viewport coordinates,
  // which is why the viewport is grabbed and not the table.
  auto cellPicture = [&](bool glow, int row) {
    StandingsOptions so;
    so.leaderGlow = glow;
    auto v = show(std::make_unique<TurnierStandingsView>(*c, tid, so));
    auto* t = v->table();
    EXPECT_EQ(t->leaderGlow(), glow);
    t->setGlowElapsedForTest(1400);
    const QRect cell = t->visualRect(t->model()->index(row, 1));
    return t->viewport()->grab(cell).toImage();
  };
  EXPECT_NE(cellPicture(true, 0), cellPicture(false, 0));
  EXPECT_EQ(cellPicture(true, 1), cellPicture(false, 1));
}

TEST_F(HistoryLanes, LaneScoresCountUpOrAppearAtOnce) {
  signIn(1);
  addTournament(1, 3);
  const auto t = addTeams(2);
  lanes(1);
  const QString m = addMatch(1, t[0], t[1], 13, 4);
  repo().setMatchLane(m, QStringLiteral("l1"));
  settle();
  auto v = show(std::make_unique<TurnierLanesView>(*c, tid));
  auto scores = v->findChildren<AnimatedScore*>();
  ASSERT_EQ(scores.size(), 2);
  scores[0]->setElapsedForTest(0);
  EXPECT_EQ(scores[0]->shown(), 0) << "counting from 0";
  // The setting is stored as JSON in the organisation's row and has to reach the view that is
  // already open.
  db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = '{\"scoreCountUp\":false}' WHERE id = ?"),
               {org});
  settle();
  scores = v->findChildren<AnimatedScore*>();
  ASSERT_EQ(scores.size(), 2);
  scores[0]->setElapsedForTest(0);
  EXPECT_EQ(scores[0]->shown(), 13) << "count-up off: the score at once";
}

TEST(ScoreEffects, CountsMovementGlowAndLeaderBanner) {
  EXPECT_EQ(animatedScoreAt(0, 13, 0), 0);
  EXPECT_EQ(animatedScoreAt(0, 13, 650), 13);
  EXPECT_GT(animatedScoreAt(0, 13, 200), 6) << "ease-out: more than half after a third";
  EXPECT_EQ(animatedScoreAt(13, 7, 650), 7);
  EXPECT_EQ(animatedScoreAt(13, 7, 0), 13);
  {
    AnimatedScore s(13, QFont(), Qt::white, true);
    s.setElapsedForTest(650);
    s.setScore(7);
    // Setting a score starts a new count from the 13 on show, so time 0 gives 13 and not 0.
    s.setElapsedForTest(0);
    EXPECT_EQ(s.shown(), 13) << "a new score counts from the shown value";
    s.setElapsedForTest(650);
    EXPECT_EQ(s.shown(), 7);
  }
  // Reduced motion is a setting outside the widgets. It is switched back below, since the glow
  // checks after that need the animated values.
  MotionPreference::setReducedMotion(true);
  {
    AnimatedScore s(13, QFont(), Qt::white, true);
    s.setElapsedForTest(0);
    EXPECT_EQ(s.shown(), 13);
    EXPECT_EQ(leaderGlowAt(300, true), 1.0);
  }
  MotionPreference::setReducedMotion(false);
  // The glow rises for 1400 ms and falls for as long, a cycle of 2800 ms.
  EXPECT_NEAR(leaderGlowAt(0, false), 0, 1e-9);
  EXPECT_NEAR(leaderGlowAt(1400, false), 1, 1e-9);
  EXPECT_NEAR(leaderGlowAt(2800, false), 0, 1e-9);

  EXPECT_EQ(RankMovement(1, Qt::green, Qt::red).text(), "▲");
  // A move by one place shows the bare arrow, a move by three adds the number, and no move takes
  // up no space.
  EXPECT_EQ(RankMovement(-3, Qt::green, Qt::red).text(), "▼3");
  EXPECT_EQ(RankMovement(0, Qt::green, Qt::red).sizeHint(), QSize(0, 0));

  struct Step {
    bool enabled;
    std::optional<QString> key;
    bool banner;
  };
  // The tracker compares with the last leader it knew. A gap without a leader doesn't erase A, so
  // B after it is a change. The first leader after none isn't one. A change while disabled is
  // still taken over, without a banner, so B isn't announced later when the banner is enabled
  // again.
  struct Case {
    const char* name;
    std::optional<QString> first;
    std::vector<Step> steps;
  } cases[] = {
      {"A then A", "A", {{true, "A", false}}},
      {"A then B", "A", {{true, "B", true}}},
      {"A, none, B", "A", {{true, std::nullopt, false}, {true, "B", true}}},
      {"none then A", std::nullopt, {{true, "A", false}}},
      {"B while disabled", "A", {{false, "B", false}, {true, "B", false}}},
  };
  for (const auto& k : cases) {
    LeaderChangeTracker tr(k.first);
    for (size_t i = 0; i < k.steps.size(); ++i)
      EXPECT_EQ(tr.update(k.steps[i].enabled, k.steps[i].key), k.steps[i].banner) << k.name << " step " << i;
  }
  EXPECT_FALSE(leaderBannerAt(0).visible);
  EXPECT_FALSE(leaderBannerAt(1).visible);
  // 0 and 1 are the invisible ends. At 0.06 the banner is halfway into view and still shifted by
  // 8, at 0.5 it is fully opaque, and at 0.91 it is halfway out.
  EXPECT_NEAR(leaderBannerAt(0.06).opacity, 0.5, 1e-9);
  EXPECT_NEAR(leaderBannerAt(0.06).lift, 8, 1e-9);
  EXPECT_NEAR(leaderBannerAt(0.5).opacity, 1, 1e-9);
  EXPECT_NEAR(leaderBannerAt(0.91).opacity, 0.5, 1e-9);

  QWidget host;
  host.resize(400, 300);
  LeaderChangeFlash flash(&host, QString("A"), Qt::yellow);
  flash.setLeader(true, QString("B"), "Team B");
  EXPECT_EQ(flash.flashName(), "Team B");
  flash.setElapsedForTest(1000);
  EXPECT_TRUE(flash.running());
  // The first flash is still running at 1000 ms. The new one starts its own time, and it has ended
  // by 2800 ms.
  flash.setLeader(true, QString("C"), "Team C");
  EXPECT_EQ(flash.flashName(), "Team C") << "a second change restarts with the newest name";
  flash.setElapsedForTest(2800);
  EXPECT_FALSE(flash.running());
}

// The glow's steps are drawn once each and then copied; a new name, size or
// colour draws them anew, and a copied step looks as one drawn afresh.
TEST(ScoreEffects, TheLeadersGlowIsDrawnOnceAStepAndAnewForANewName) {
  QFont font;
  font.setPixelSize(18);
  font.setBold(true);
  const QRect cell(20, 10, 260, 40);
  const auto picture = [&](LeaderGlowPainter& glow, const QString& name, double g, QColor gold = QColor(0xF2A900)) {
    QImage img(320, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    glow.paint(p, cell, name, font, Qt::black, gold, g);
    return img;
  };
  LeaderGlowPainter glow;
  // The cycle rises and falls through the same strengths, so the way down uses the steps drawn on
  // the way up. Steps run from 0 to kGlowSteps with both ends, which gives one more than the
  // constant. A redraw in the second cycle would raise the count.
  for (int cycle = 0; cycle < 2; ++cycle)
    for (int ms = 0; ms <= 2 * kGlowMs; ms += 10) picture(glow, "Team 1", leaderGlowAt(ms, false));
  EXPECT_EQ(glow.drawn(), kGlowSteps + 1) << "every step drawn once over two cycles";

  struct Case {
    const char* what;
    QString name;
    double g;
    QColor gold;
  } cases[] = {
      {"the same", "Team 1", 0.5, QColor(0xF2A900)},
      {"another name", "Team 212", 0.5, QColor(0xF2A900)},
      {"a name past the cell", "Bouleclub Sonnenhang Oberwiesenfeld 1987", 0.5, QColor(0xF2A900)},
      {"another gold", "Team 1", 0.5, QColor(0xC0A000)},
      {"the strongest step", "Team 1", 1.0, QColor(0xF2A900)},
  };
  // glow carries its stored steps from case to case, whereas fresh starts empty. If a change of
  // name or colour left an old step in use, the two pictures would differ. The last case goes back
  // to the first name and gold after others were drawn.
  for (const auto& k : cases) {
    LeaderGlowPainter fresh;
    EXPECT_EQ(picture(glow, k.name, k.g, k.gold), picture(fresh, k.name, k.g, k.gold)) << k.what;
  }
  LeaderGlowPainter a, b;
  EXPECT_NE(picture(a, "Team 1", 0.5), picture(b, "Team 2", 0.5));
  EXPECT_NE(picture(a, "Team 1", 0.0), picture(a, "Team 1", 1.0)) << "the glow grows";
}

}  // namespace
}  // namespace kx::test
