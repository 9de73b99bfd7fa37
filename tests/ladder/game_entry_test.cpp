#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "core/pyramid/award_rules.h"
#include "shared/ladder/celebration.h"
#include "shared/widgets/platform_layers.h"
#include "features/games/game_entry_screen.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/navigator.h"
#include "ladder_fixture.h"
#include "core/providers/feature_providers.h"
#include "core/providers/venue_providers.h"
#include "core/weather/weather_service.h"
#include "services/loopback_http_server.h"
#include "shared/widgets/score_picker.h"
#include "support/event_loop.h"

namespace kx::test {
using namespace kx::games;

struct GameEntry : LadderFixture {
  std::unique_ptr<GameEntryScreen> entry;
  GameEntryScreen* open(std::optional<QString> challenger, std::optional<QString> opponent) {
    entry = std::make_unique<GameEntryScreen>(*c, tournamentRow(), challenger, opponent);
    entry->setAttribute(Qt::WA_DontShowOnScreen);
    entry->resize(1100, 720);
    entry->show();
    settle();
    entry->rebuildNow();
    return entry.get();
  }
  // Four games, after which p5 beating p2 makes him the new most-wins holder.
  void playFourGames() {
    insertGame(QStringLiteral("g1"), "p2", "p4", 13, 5, localAt(2026, 2, 1));
    insertGame(QStringLiteral("g2"), "p2", "p6", 13, 6, localAt(2026, 2, 2));
    insertGame(QStringLiteral("g3"), "p5", "p7", 13, 8, localAt(2026, 2, 3));
    insertGame(QStringLiteral("g4"), "p6", "p5", 13, 2, localAt(2026, 2, 4));
  }
  // Saves and waits past the celebration's delay.
  void saveAndWait() {
    entry->save();
    settle();
    kx::test::runFor(400);  // the delay's timer has run
    settle();
  }
};

TEST_F(GameEntry, OpponentsFollowTheRowRules) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  auto* e = open(std::nullopt, std::nullopt);
  EXPECT_EQ(e->challengerId(), QStringLiteral("p8"));  // the member, when none is preset
  // Row 4 while row 3 is full: only row 3.
  EXPECT_EQ(e->opponentOptions(), (QStringList{"p4", "p5", "p6"}));
  EXPECT_TRUE(e->opponentTexts().front().endsWith(QStringLiteral("— Eine Reihe höher")));
  // The top of the pyramid has nobody to challenge (the director enters any game).
  signInAsDirector();
  auto* d = open(QStringLiteral("p1"), std::nullopt);
  EXPECT_TRUE(d->opponentOptions().isEmpty());
  EXPECT_FALSE(d->opponentBox()->isEnabled());
  EXPECT_TRUE(d->body()->findChild<QLabel*>(QStringLiteral("NoValidOpponent")));
}

// A member is offered only the games the server takes from him: one he or
// his ward plays in; "Speichern" only once both players and a valid score are chosen.
TEST_F(GameEntry, AMemberIsOfferedOnlyGamesHeOrHisWardPlays) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  db().execute(QStringLiteral("INSERT INTO player_guardians (id, organization_id, guardian_player_id, "
                              "child_player_id, created_at, updated_at) VALUES ('g-p8-p5', ?, 'p8', 'p5', ?, ?)"),
               {org, Timestamp::utc(0).toStorageText(), Timestamp::utc(0).toStorageText()});
  auto* e = open(std::nullopt, std::nullopt);
  // Himself and his ward p5; p9 and p10 (row 4) may challenge p5 (row 3),
  // p7 (row 4) too; row 2 may challenge nobody of theirs.
  EXPECT_EQ(e->challengerOptions(), (QStringList{"p5", "p7", "p8", "p9", "p10"}));
  const struct {
    const char* challenger;
    QStringList opponents;
  } cases[] = {
      {"p8", {"p4", "p5", "p6"}},  // his own games: the row rule alone
      {"p5", {"p2", "p3"}},        // his ward's likewise
      {"p9", {"p5"}},              // another's game only against the ward
      {"p7", {"p5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.challenger);
    e->setChallenger(QString::fromLatin1(c.challenger));
    EXPECT_EQ(e->opponentOptions(), c.opponents);
  }
  e->setChallenger(QStringLiteral("p8"));
  EXPECT_FALSE(e->saveEnabled());  // no opponent yet
  e->setOpponent(QStringLiteral("p5"));
  EXPECT_FALSE(e->saveEnabled());  // no score yet
  e->pickChallengerScore(13);
  e->rebuildNow();
  EXPECT_EQ(e->opponentScore(), std::nullopt);
  EXPECT_FALSE(e->saveEnabled());
  e->pickOpponentScore(7);
  e->rebuildNow();
  EXPECT_TRUE(e->saveEnabled());
}

TEST_F(GameEntry, ChangingTheChallengerDropsAnOpponentHeMayNotPlay) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  auto* e = open(QStringLiteral("p8"), QStringLiteral("p5"));
  EXPECT_EQ(e->opponentBox()->currentData().toString(), QStringLiteral("p5"));
  e->setChallenger(QStringLiteral("p9"));  // also row 4: p5 stays
  EXPECT_EQ(e->opponentId(), QStringLiteral("p5"));
  e->setChallenger(QStringLiteral("p3"));  // row 2: p5 is below him
  EXPECT_EQ(e->opponentId(), std::nullopt);
}

// A pick by keys keeps the keys where they were: the rebuilt form gives the
// focus to the field picked in, not to the back arrow.
TEST_F(GameEntry, APickByKeysKeepsTheFocusOnItsField) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  auto* e = open(QStringLiteral("p8"), std::nullopt);
  QApplication::setActiveWindow(e);
  for (const char* name : {"OpponentField", "ChallengerField"}) {
    SCOPED_TRACE(name);
    auto* box = e->body()->findChild<QComboBox*>(QLatin1String(name));
    ASSERT_TRUE(box && box->isEnabled());
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QLatin1String(name));
    EXPECT_TRUE(e->body()->isAncestorOf(f));
  }
}

TEST_F(GameEntry, ScoreRuleMissingFieldsAndTarget) {
  makeLadder(3);
  signIn(0, QStringLiteral("p2"));
  auto* e = open(QStringLiteral("p2"), QStringLiteral("p1"));
  e->save();
  EXPECT_EQ(e->errorText(), QStringLiteral("Pflichtfeld"));
  e->pickChallengerScore(12);
  EXPECT_EQ(e->opponentScore(), 13);  // the other side gets the target
  e->pickOpponentScore(10);
  e->rebuildNow();
  e->save();
  EXPECT_EQ(e->errorText(), QStringLiteral("Ein Spieler muss 13 Punkte erreichen und mehr als der Gegner."));
  EXPECT_TRUE(gamesRepo().getForTournament(tournament).empty());

  db::TournamentsCompanion eleven;
  eleven.pointsToWin = std::optional<int64_t>(11);
  db().update(eleven, QStringLiteral("id = ?"), {tournament});
  auto* f = open(QStringLiteral("p2"), QStringLiteral("p1"));
  EXPECT_EQ(f->target(), 11);
  EXPECT_EQ(f->scorePicker()->buttonCount(), 12);
}

TEST_F(GameEntry, ARefusalOfTheStoreShowsItsSentence) {
  makeLadder(3);
  signIn(0, QStringLiteral("p2"));
  auto* e = open(QStringLiteral("p2"), QStringLiteral("p1"));
  e->pickChallengerScore(13);
  e->pickOpponentScore(5);
  // Meanwhile the opponent left the tournament.
  tournaments().removeParticipant(QStringLiteral("p1"), tournament);
  e->save();
  settle();
  EXPECT_EQ(e->errorText(), QStringLiteral("Dieser Spieler nimmt nicht mehr am Turnier teil."));
  EXPECT_FALSE(e->saving());
  EXPECT_TRUE(e->hasUnsavedChanges());
}

TEST_F(GameEntry, AReadOnlyUserIsOfferedNoSaveAndToldWhyInHisLanguage) {
  makeLadder(3);
  signIn(4, QStringLiteral("p2"));
  auto* e = open(QStringLiteral("p2"), QStringLiteral("p1"));
  e->pickChallengerScore(13);
  e->pickOpponentScore(5);
  EXPECT_TRUE(e->hasUnsavedChanges());
  EXPECT_FALSE(e->saveEnabled());
  e->save();
  settle();
  EXPECT_EQ(e->errorText(), QStringLiteral("Im Lesemodus können keine Ergebnisse gespeichert werden."));
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM games")).scalar()), 0);
}

TEST_F(GameEntry, AClimbIntoRowThreeIsCelebratedWithRowTwo) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  auto* e = open(QStringLiteral("p8"), QStringLiteral("p5"));
  e->pickChallengerScore(13);
  e->pickOpponentScore(0);
  saveAndWait();
  EXPECT_EQ(seat(QStringLiteral("p8")).participant.currentRow, 3);
  EXPECT_EQ(seat(QStringLiteral("p5")).participant.currentRow, 4);
  EXPECT_EQ(popped.size(), 1u);  // the entry closed
  auto* ascent = pushedOf<AscentCelebrationScreen>();
  ASSERT_TRUE(ascent);
  EXPECT_EQ(ascent->subtitle(), QStringLiteral("Willkommen in Reihe 3."));
  QStringList ids;
  for (const auto& p : ascent->opponents()) ids << p.id;
  EXPECT_EQ(ids, (QStringList{"p2", "p3"}));
  EXPECT_EQ(ascent->revealDurationMs(), 600 * 2 + 700);
  EXPECT_EQ(pushedOf<TrophyCelebrationScreen>(), nullptr);
}

// With the application's own host the celebration is a page of the main
// window's navigator, not a window of its own.
TEST_F(GameEntry, TheAscentOpensInsideTheMainWindow) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  nav::resetScreenHost();
  nav::Navigator::setTransitionsEnabled(false);
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* nav = new nav::Navigator(&window);
  nav::Navigator::setRoot(nav);
  nav->push(new QWidget, QStringLiteral("/"));
  window.resize(1100, 720);
  nav->resize(window.size());
  window.show();
  auto* e = new GameEntryScreen(*c, tournamentRow(), QStringLiteral("p8"), QStringLiteral("p5"));
  nav->push(e, QStringLiteral("entry"));
  settle();
  e->rebuildNow();
  e->pickChallengerScore(13);
  e->pickOpponentScore(0);
  e->save();
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<AscentCelebrationScreen*>(nav->topPage()) != nullptr; }, 5000));
  auto* ascent = nav->topPage();
  EXPECT_FALSE(ascent->isWindow());
  EXPECT_EQ(ascent->window(), &window);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<CelebrationScreen*>(w) && w->isVisible());
  nav::Navigator::setRoot(nullptr);
  nav::Navigator::setTransitionsEnabled(true);
}

TEST_F(GameEntry, ANewMostWinsHolderGetsHisTrophy) {
  makeLadder(10);
  signIn(0, QStringLiteral("p5"));
  playFourGames();
  auto* e = open(QStringLiteral("p5"), QStringLiteral("p2"));
  e->pickChallengerScore(13);
  e->pickOpponentScore(7);
  saveAndWait();
  auto* trophy = pushedOf<TrophyCelebrationScreen>();
  ASSERT_TRUE(trophy);
  ASSERT_EQ(trophy->awards().size(), 1u);
  EXPECT_EQ(trophy->awards().front().title, QStringLiteral("Seriensieger"));
  EXPECT_TRUE(trophy->findChild<QLabel*>(QStringLiteral("CelebrationTitle"))->text() ==
              QStringLiteral("Pokal erreicht!"));
  EXPECT_EQ(pushedOf<AscentCelebrationScreen>(), nullptr);  // the trophy comes first
}

// The game is written before the weather answers; the celebration waits for
// that answer, so that a weather award the new game wins is celebrated, and
// comes all the same when the weather service never answers.
struct GameEntryWeather : GameEntry, ::testing::WithParamInterface<bool> {};

TEST_P(GameEntryWeather, TheCelebrationSeesTheWeatherThatArrivesAfterTheSave) {
  const bool answers = GetParam();
  LoopbackHttpServer weatherHost;
  if (answers)
    weatherHost.respond(200, R"({"current":{"time":"2026-03-05T09:00","temperature_2m":35.0,"weather_code":0}})");
  else weatherHost.stall();
  WeatherServiceConfig config;
  config.baseUrl = weatherHost.baseUrl();
  config.headTimeoutMs = 300;
  providers::venueProviders(*c).overrideWeatherService(std::make_shared<WeatherService>(config));
  db().execute(QStringLiteral("INSERT INTO venues (id, organization_id, name, latitude, longitude, created_at, "
                              "updated_at) VALUES ('v1', ?, 'Boulodrome', 48.1, 11.5, ?, ?)"),
               {org, Timestamp::utc(0).toStorageText(), Timestamp::utc(0).toStorageText()});
  makeLadder(10);
  signIn(0, QStringLiteral("p5"));
  playFourGames();
  // The hottest and the coldest so far (both p2's): a weather award has a winner.
  db().execute(QStringLiteral("UPDATE games SET weather = '0|20' WHERE id = 'g1'"));
  db().execute(QStringLiteral("UPDATE games SET weather = '0|10' WHERE id = 'g2'"));
  const auto weatherOn = providers::featureProviders(*c).weatherFeatureEnabledProvider();
  ASSERT_TRUE(waitUntil([&] { return weatherOn->value().dataOr(false); })) << "the club records the weather";
  auto* e = open(QStringLiteral("p5"), QStringLiteral("p2"));
  e->setVenue(QStringLiteral("v1"));
  e->pickChallengerScore(13);
  e->pickOpponentScore(7);
  e->save();
  ASSERT_EQ(gamesRepo().getForTournament(tournament).size(), 5u) << "the game is written before any answer";
  ASSERT_TRUE(waitUntil([&] { return pushedOf<TrophyCelebrationScreen>() != nullptr; }));
  QStringList titles;
  for (const auto& a : pushedOf<TrophyCelebrationScreen>()->awards()) titles << a.title;
  const QStringList expected = answers ? QStringList{QStringLiteral("Seriensieger"), QStringLiteral("Heißestes Spiel")}
                                       : QStringList{QStringLiteral("Seriensieger")};
  EXPECT_EQ(titles, expected);
  std::optional<QString> stored;
  for (const auto& g : gamesRepo().getForTournament(tournament))
    if (g.game.challengerId == QLatin1String("p5") && g.game.opponentId == QLatin1String("p2")) stored = g.game.weather;
  EXPECT_EQ(stored, answers ? std::optional<QString>(QStringLiteral("0|35")) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(AnsweredOrNot, GameEntryWeather, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Answered" : "NeverAnswered";
                         });

TEST_F(GameEntry, WithFourGamesNothingOpensForABystander) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Bea"), QStringLiteral("Boss"));
  makeLadder(10);
  signIn(1, QStringLiteral("boss"));
  insertGame(QStringLiteral("g1"), "p2", "p4", 13, 5, localAt(2026, 2, 1));
  insertGame(QStringLiteral("g2"), "p2", "p6", 13, 6, localAt(2026, 2, 2));
  insertGame(QStringLiteral("g3"), "p5", "p7", 13, 8, localAt(2026, 2, 3));
  auto* e = open(QStringLiteral("p5"), QStringLiteral("p2"));
  e->pickChallengerScore(13);
  e->pickOpponentScore(7);
  saveAndWait();
  EXPECT_EQ(gamesRepo().getForTournament(tournament).size(), 4u);
  EXPECT_EQ(pushedOf<TrophyCelebrationScreen>(), nullptr);
  EXPECT_EQ(pushedOf<AscentCelebrationScreen>(), nullptr);
}

// A save reads the award inputs once and adds the recorded game in place:
// the result must be what a fresh read gives, wherever the game falls in the list.
TEST_F(GameEntry, AwardInputsAfterARecordedGameEqualAFreshRead) {
  makeLadder(10);
  insertGame(QStringLiteral("g1"), "p2", "p4", 13, 5, localAt(2026, 2, 1));
  insertGame(QStringLiteral("g2"), "p2", "p6", 13, 12, localAt(2026, 2, 2));
  insertGame(QStringLiteral("g3"), "p5", "p7", 0, 13, localAt(2026, 2, 3));
  insertGame(QStringLiteral("g4"), "p6", "p5", 13, 2, localAt(2026, 2, 4));
  struct Case {
    const char* name;
    const char *challenger, *opponent;
    Timestamp playedAt;
    std::optional<QString> weather;
  };
  for (const auto& k : std::vector<Case>{{"latest", "p5", "p2", clock->nowLocal(), QStringLiteral("61|31.5")},
                                         {"between older games", "p8", "p4", localAt(2026, 2, 2, 12), std::nullopt},
                                         {"tied with the oldest", "p9", "p6", localAt(2026, 2, 1), std::nullopt}}) {
    AwardInputs kept = readAwardInputs(*c, tournament, true);
    RecordGameArgs args{tournament, k.challenger, k.opponent, 13, 0, k.playedAt};
    args.weather = k.weather;
    const QString id = gamesRepo().recordGame(args);
    addRecordedGame(*c, kept, id);
    const AwardInputs fresh = readAwardInputs(*c, tournament, true);
    QStringList keptIds, freshIds;
    for (const auto& g : kept.games) keptIds << g.id;
    for (const auto& g : fresh.games) freshIds << g.id;
    EXPECT_EQ(keptIds, freshIds) << k.name;
    EXPECT_EQ(kept.stats.entries, fresh.stats.entries) << k.name;
    ASSERT_EQ(kept.participants.size(), fresh.participants.size());
    for (size_t i = 0; i < fresh.participants.size(); ++i)
      EXPECT_EQ(kept.participants[i].participant, fresh.participants[i].participant) << k.name;
    const auto a = awardsOf(kept), b = awardsOf(*c, tournament, true);
    ASSERT_EQ(a.size(), b.size()) << k.name;
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].kind, b[i].kind) << k.name;
      EXPECT_EQ(awardValueText(a[i]), awardValueText(b[i])) << k.name;
      EXPECT_EQ(a[i].winners.size(), b[i].winners.size()) << k.name;
    }
  }
  // A save keeps its inputs for the next one as long as nothing else is written.
  auto inputs = awardInputsForSave(*c, tournament, true);
  awardsAfterSave(*c, inputs, gamesRepo().recordGame({tournament, "p7", "p8", 13, 9, clock->nowLocal()}));
  EXPECT_EQ(awardInputsForSave(*c, tournament, true), inputs);
  EXPECT_TRUE(awardInputsCurrent(*c, *inputs));
  EXPECT_NE(awardInputsForSave(*c, tournament, false), inputs);  // another weather switch reads afresh
  insertGame(QStringLiteral("g5"), "p10", "p9", 13, 1, localAt(2026, 3, 1));
  EXPECT_FALSE(awardInputsCurrent(*c, *inputs));
  const auto reread = awardInputsForSave(*c, tournament, true);
  EXPECT_NE(reread, inputs);
  EXPECT_EQ(reread->games.size(), readAwardInputs(*c, tournament, true).games.size());
}

// The new opponents slide in one after the other, even ones from the left and
// odd ones from the right, and settle in their places; with reduced motion
// they stand there at once.
TEST_F(GameEntry, NewOpponentsSlideIntoTheirPlaces) {
  makeLadder(6);
  const auto ps = tournaments().getParticipants(tournament);
  const std::vector<db::Player> above{ps[1].player, ps[2].player};
  EXPECT_DOUBLE_EQ(AscentCelebrationScreen::revealShare(1, 0.18), 0.0);
  EXPECT_DOUBLE_EQ(AscentCelebrationScreen::revealShare(1, 0.50), 1.0);
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    MotionPreference::setReducedMotion(reduced);
    AscentCelebrationScreen s(3, above);
    s.resize(800, 540);
    s.show();
    if (!reduced) {
      EXPECT_EQ(s.cardOffset(0), QPoint(-48, 8));
      EXPECT_EQ(s.cardOffset(1), QPoint(48, 8));
      EXPECT_DOUBLE_EQ(s.cardOpacity(0), 0.0);
      ASSERT_TRUE(test::waitUntil([&] { return s.revealing(); }, 5000));
      ASSERT_TRUE(test::waitUntil([&] { return !s.revealing(); }, 10000));
    } else {
      test::drainEvents();
      EXPECT_FALSE(s.revealing());
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(s.cardOffset(i), QPoint());
      EXPECT_DOUBLE_EQ(s.cardOpacity(i), 1.0);
    }
  }
  MotionPreference::setReducedMotion(false);
}

TEST_F(GameEntry, CelebrationScreenshots) {
  makeLadder(6);
  const auto ps = tournaments().getParticipants(tournament);
  std::vector<db::Player> above{ps[1].player, ps[2].player};
  Award a;
  a.kind = AwardKind::mostWins;
  a.title = QStringLiteral("Seriensieger");
  a.subtitle = QStringLiteral("Die meisten Siege");
  a.icon = awardIcon(a.kind);
  a.color = awardColor(a.kind);
  a.winners = {ps[0].player, ps[3].player};
  a.value = 4;
  shoot(QStringLiteral("TrophyCelebrationScreen"), [a] {
    auto* s = new TrophyCelebrationScreen({a});
    s->finishEntry();
    return s;
  });
  shoot(QStringLiteral("AscentCelebrationScreen"), [above] {
    auto* s = new AscentCelebrationScreen(3, above);
    s->finishEntry();
    return s;
  });
}

}  // namespace kx::test
