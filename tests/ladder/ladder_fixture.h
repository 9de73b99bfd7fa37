/*
 * Gives ladder tests a seated tournament at a fixed time, on top of the base screens fixture.
 * makeLadder creates the players and the tournament, seats them and selects it; it also fills the
 * tournament id that the director sign-in, the seat and row lookups and insertGame work with, so
 * it has to run before them. The remaining helpers read back what a screen showed or pushed.
 */
#pragma once
// The ladder screens over a real database: players p1..pn seated by position
// in a pyramid (or holding tags 1..n in a bag-tag ladder), a signed-in
// member, and the games recorded through the store.
#include "core/db/tables/games.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "events_screens/screens_fixture.h"
#include "shared/ladder/ladder_support.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx::test {

struct LadderFixture : ScreensFixture {
  QString tournament;
  std::shared_ptr<FixedClock> clock;

  // The fixed clock goes in after the base set-up, so "now" is 5 March 2026, 09:07 local time for
  // the test body, and date cutoffs come out the same on each run.
  void SetUp() override {
    ScreensFixture::SetUp();
    clock = std::make_shared<FixedClock>(localAt(2026, 3, 5, 9, 7));
    Clock::setInstance(clock);
  }
  void TearDown() override {
    kx::resetLadderRoutes();
    ScreensFixture::TearDown();
  }

  // A director (role 2) of `tournament`, as the store checks the seating.
  void signInAsDirector() {
    // The user row must exist before the director row that names it. OR IGNORE keeps a user
    // already stored under that id, while the director insert is plain and reuses one id per
    // tournament.
    signIn(2, std::nullopt);
    db().execute(QStringLiteral("INSERT OR IGNORE INTO users (id, username, email, role, organization_id, created_at, "
                                "updated_at) VALUES ('u-none', 'user', 'user@example.org', 2, ?, ?, ?)"),
                 {org, Timestamp::utc(0).toStorageText(), Timestamp::utc(0).toStorageText()});
    db().execute(QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, "
                                "created_at) VALUES (?, ?, ?, 'u-none', ?)"),
                 {QStringLiteral("d-") + tournament, org, tournament, Timestamp::utc(0).toStorageText()});
  }

  TournamentsRepository& tournaments() { return providers::tournamentProviders(*c).tournamentsRepositoryProvider(); }
  GamesRepository& gamesRepo() { return providers::tournamentProviders(*c).gamesRepositoryProvider(); }

  // pK at position K (pyramid: row and slot of K; bag tag: tag K).
  QString makeLadder(int n, int64_t type = db::TournamentType::pyramid) {
    QStringList ids;
    for (int i = 1; i <= n; ++i)
      ids << addPlayer(QStringLiteral("p%1").arg(i), QStringLiteral("Spieler"), QStringLiteral("Nr%1").arg(i));
    CreateTournamentOptions o;
    // A fixed seed makes the draw repeatable. The options hold a pointer to this local, which has
    // to outlive the createAndDraw call.
    RandomSource rng(3);
    o.random = &rng;
    tournament =
        tournaments().createAndDraw(QStringLiteral("Frühjahrspyramide"), org, ids, localAt(2026, 1, 1), type, o);
    // The draw seats the players in its own order, so both branches overwrite it. Positions count
    // from 1 along the rows: position 5 is row 3, slot 2, after the three places of rows 1 and 2.
    if (type == db::TournamentType::pyramid) {
      std::vector<std::pair<QString, Cell>> cells;
      for (int i = 1; i <= n; ++i) {
        const auto [row, slot] = PyramidLogic::rowSlotOfPosition(i);
        cells.push_back({ids[i - 1], Cell{row, slot}});
      }
      tournaments().assignPositions(tournament, cells);
    } else {
      for (int i = 1; i <= n; ++i) {
        db::TournamentPlayersCompanion p;
        p.currentPosition = int64_t(i);
        db().update(p, QStringLiteral("tournament_id = ? AND player_id = ?"), {tournament, ids[i - 1]});
      }
    }
    c->selectedTournamentControllerProvider().select(tournament);
    settle();
    return tournament;
  }

  // ADD_FAILURE marks the test as failed but lets it run on, so an unknown player yields an empty
  // seat; a fatal ASSERT cannot be used in a function that returns a value.
  TournamentWithPlayer seat(const QString& playerId) {
    for (const auto& p : tournaments().getParticipants(tournament))
      if (p.participant.playerId == playerId) return p;
    ADD_FAILURE() << "no seat for " << playerId.toStdString();
    return {};
  }

  db::Tournament tournamentRow() { return *tournaments().findById(tournament); }

  // A played game as stored, without moving anyone.
  void insertGame(const QString& id, const QString& a, const QString& b, int64_t sa, int64_t sb, const Timestamp& at) {
    db::GamesCompanion g;
    g.id = id;
    g.organizationId = org;
    g.tournamentId = tournament;
    g.playedAt = at;
    g.challengerId = a;
    g.opponentId = b;
    g.scoreChallenger = sa;
    g.scoreOpponent = sb;
    // An equal score would count as a win for b.
    g.winnerId = sa > sb ? a : b;
    // Before and after are equal on each side, so the stored game records no move; the numbers do
    // not follow the real seats.
    g.posChallengerBefore = int64_t(5);
    g.posChallengerAfter = int64_t(5);
    g.posOpponentBefore = int64_t(3);
    g.posOpponentAfter = int64_t(3);
    g.createdAt = at;
    g.updatedAt = at;
    db().insert(g);
  }

  QString snackText(QWidget* host) {
    auto* bar = KugelixSnackBar::current(host);
    return bar ? bar->message() : QString();
  }

  template <class W>
  W* pushedOf() {
    // Gives the first match in the order of the list. qobject_cast turns a null pointer into null,
    // so an empty entry is passed over.
    for (auto& w : pushed)
      if (auto* x = qobject_cast<W*>(w.data())) return x;
    return nullptr;
  }
};

}  // namespace kx::test
