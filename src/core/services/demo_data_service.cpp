#include "core/services/demo_data_service.h"

#include <QSet>
#include <algorithm>
#include <exception>
#include <functional>

#include "core/db/tables/messages.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/repositories/championship_repository.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/clock.h"

namespace kx {

namespace {

constexpr int kLadderPasses = 10;
constexpr int kPairAttempts = 40;

void setExpiry(db::AppDatabase& db, const QString& organizationId, std::optional<Timestamp> expiresAt) {
  db::OrganizationsCompanion c;
  c.demoDataExpiresAt = expiresAt;
  c.updatedAt = Clock::instance().nowUtc();
  db.update(c, QStringLiteral("id = ?"), {organizationId});
}

}  // namespace

const QStringList& DemoDataService::demoTournamentNames() {
  static const QStringList names{QStringLiteral("Demo Pyramide"), QStringLiteral("Demo Bagtag"),
                                 QStringLiteral("Demo Vereinsmeisterschaft"), QStringLiteral("Demo Turnier")};
  return names;
}

const QStringList& DemoDataService::demoFirstNames() {
  static const QStringList names{"Anna", "Bernd", "Clara", "Dieter", "Eva",   "Frank",   "Gisela", "Heiko",
                                 "Ines", "Jens",  "Karin", "Lars",   "Maria", "Norbert", "Olga",   "Paul"};
  return names;
}

const QStringList& DemoDataService::demoLastNames() {
  static const QStringList names{"Bauer", "Schmidt", "Weber",    "Wagner",  "Becker", "Hoffmann", "Koch",   "Richter",
                                 "Klein", "Wolf",    "Schröder", "Neumann", "Krause", "Lange",    "Walter", "Berg"};
  return names;
}

std::pair<int64_t, int64_t> DemoDataService::_score(RandomSource& random) {
  const int64_t n = random.nextInt(13);
  return random.nextBool() ? std::pair<int64_t, int64_t>{13, n} : std::pair<int64_t, int64_t>{n, 13};
}

std::vector<TeamEntry> DemoDataService::_buildTeams(const QStringList& playerIds) {
  std::vector<TeamEntry> teams;
  for (qsizetype i = 0; i + 2 <= playerIds.size(); i += 2) {
    TeamEntry t;
    t.name = QStringLiteral("Team ") + QString::number(i / 2 + 1);
    t.playerIds = {playerIds[i], playerIds[i + 1]};
    teams.push_back(std::move(t));
  }
  return teams;
}

std::vector<int64_t> DemoDataService::_groupNumbers(const QString& tournamentId) {
  const auto r = db_.select(QStringLiteral("SELECT DISTINCT group_no FROM tournament_players WHERE tournament_id = ? "
                                           "AND group_no IS NOT NULL ORDER BY group_no"),
                            {tournamentId});
  std::vector<int64_t> out;
  for (int i = 0; i < int(r.size()); ++i) out.push_back(db::toInt(r[i].value(0)));
  return out;
}

void DemoDataService::_seedLadderGames(GamesRepository& games, const QString& tournamentId, RandomSource& random,
                                       bool pyramid) {
  TournamentsRepository tournaments(db_);
  // The same two players from the same seats on one day are one challenge
  // entered twice to the server, which takes only the first: such a pair is
  // not played again until a result has moved one of them.
  QSet<QString> challenges;
  auto seats = [](const TournamentWithPlayer& x) {
    return x.player.id + QLatin1Char('@') + QString::number(x.participant.currentPosition) + QLatin1Char('/') +
           QString::number(x.participant.currentRow) + QLatin1Char('/') + QString::number(x.participant.currentSlot);
  };
  for (int pass = 0; pass < kLadderPasses; ++pass) {
    // Each game moves players: read the ladder afresh.
    const auto people = tournaments.getParticipants(tournamentId);
    if (people.size() < 2) return;
    const TournamentWithPlayer* first = nullptr;
    const TournamentWithPlayer* second = nullptr;
    for (int attempt = 0; attempt < kPairAttempts && !first; ++attempt) {
      const auto& a = people[size_t(random.nextInt(int64_t(people.size())))];
      const auto& b = people[size_t(random.nextInt(int64_t(people.size())))];
      if (a.player.id == b.player.id) continue;
      const bool fits = pyramid ? a.participant.currentRow == b.participant.currentRow + 1
                                : b.participant.currentPosition < a.participant.currentPosition;
      const QString sa = seats(a), sb = seats(b);
      if (fits && !challenges.contains(sa < sb ? sa + sb : sb + sa)) {
        first = &a;
        second = &b;
      }
    }
    if (!first) return;
    const auto [s1, s2] = _score(random);
    RecordGameArgs g;
    g.tournamentId = tournamentId;
    g.challengerId = first->player.id;
    g.opponentId = second->player.id;
    g.scoreChallenger = s1;
    g.scoreOpponent = s2;
    g.playedAt = Clock::instance().nowLocal();
    try {
      const QString sa = seats(*first), sb = seats(*second);
      games.recordGame(g);
      challenges.insert(sa < sb ? sa + sb : sb + sa);
    } catch (...) {
      // One refused game leaves the next pass to try another pair.
    }
  }
}

void DemoDataService::_seedTurnierResults(TurnierRepository& turnier, const QString& tournamentId,
                                          RandomSource& random) {
  for (const auto& m : turnier.getRoundMatches(tournamentId)) {
    if (m.roundNo != 1 || !m.teamBId || m.winnerTeamId) continue;
    const auto [a, b] = _score(random);
    try {
      turnier.recordRoundResult(m.id, a, b);
    } catch (...) {
    }
  }
}

void DemoDataService::generate(const QString& organizationId) {
  RandomSource random;
  const Timestamp now = Clock::instance().nowLocal();
  PlayersRepository players(db_, photos_);
  QStringList ids;
  const auto& first = demoFirstNames();
  const auto& last = demoLastNames();
  // One commit for the players and one per tournament: a commit per game
  // made a run take seconds. A failing step still ends only its sequence.
  db_.transaction([&] {
    for (qsizetype i = 0; i < first.size(); ++i) {
      NewPlayer p;
      p.firstName = first[i];
      p.lastName = last[i];
      p.organizationId = organizationId;
      p.autoGenerated = true;
      auto f = players.create(p);
      f.waitForFinished();
      ids << f.result();  // rethrows a failed creation
    }
  });
  TournamentsRepository tournaments(db_);
  GamesRepository games(db_);
  ChampionshipRepository championship(db_);
  TurnierRepository turnier(db_);
  auto created = [&](const QString& name, int64_t type, CreateTournamentOptions o) {
    o.isTest = true;
    o.random = &random;
    const QString id = tournaments.createAndDraw(name, organizationId, ids, now, type, o);
    tournaments.setStatus(id, db::TournamentStatus::running);
    return id;
  };
  // Each tournament on its own: a failure ends that one and the next begins;
  // what its earlier steps made stays.
  auto sequence = [this](const std::function<void()>& steps) {
    db_.transaction([&] {
      try {
        steps();
      } catch (...) {
      }
    });
  };
  sequence([&] {
    _seedLadderGames(games, created(demoTournamentNames()[0], db::TournamentType::pyramid, {}), random, true);
  });
  sequence([&] {
    _seedLadderGames(games, created(demoTournamentNames()[1], db::TournamentType::bagTag, {}), random, false);
  });
  sequence([&] {
    const QString id = created(demoTournamentNames()[2], db::TournamentType::championship, {});
    for (const int64_t g : _groupNumbers(id)) championship.fillGroupRandomResults(g, id);
    championship.advanceToNextRound(id);
  });
  sequence([&] {
    CreateTournamentOptions o;
    o.teamSize = 2;
    o.tournamentSystem = 0;
    o.variant = 0;
    o.teams = _buildTeams(ids);
    _seedTurnierResults(turnier, created(demoTournamentNames()[3], db::TournamentType::tournament, o), random);
  });
  setExpiry(db_, organizationId, Clock::instance().nowUtc().addSeconds(kLifetimeSeconds));
}

void DemoDataService::_purge(const QString& organizationId) {
  // Each step commits once; a failure ends the purge, what went before it
  // stays deleted and the expiry stays set.
  std::exception_ptr failure;
  auto step = [&](const std::function<void()>& body) {
    if (failure) return;
    db_.transaction([&] {
      try {
        body();
      } catch (...) {
        failure = std::current_exception();
      }
    });
    if (failure) std::rethrow_exception(failure);
  };
  TournamentsRepository tournaments(db_);
  step([&] {
    // Only what generate made: a test tournament of one of its names whose
    // every participant is a generated player. A director's own test
    // tournament stays.
    const QStringList names = demoTournamentNames();
    const auto tests = db_.selectRows<db::Tournament>(
        QStringLiteral("organization_id = ? AND is_test = 1 AND name IN (?, ?, ?, ?) AND NOT EXISTS ("
                       "SELECT 1 FROM tournament_players tp LEFT JOIN players p ON p.id = tp.player_id "
                       "WHERE tp.tournament_id = tournaments.id AND coalesce(p.auto_generated, 0) = 0)"),
        {organizationId, names[0], names[1], names[2], names[3]});
    for (const auto& t : tests) tournaments.deleteTournament(t.id);
  });
  QSet<QString> linked;
  for (const auto& u :
       db_.selectRows<db::User>(QStringLiteral("organization_id = ? AND player_id IS NOT NULL"), {organizationId}))
    linked.insert(*u.playerId);
  // Only the demo players: the test guests of the club-life screens carry the
  // same flag and must keep their sign-ups and attempts.
  PlayersRepository players(db_, photos_);
  step([&] {
    const auto flagged = db_.selectRows<db::Player>(
        QStringLiteral("organization_id = ? AND auto_generated = 1 AND coalesce(is_guest, 0) = 0"), {organizationId});
    for (const auto& p : flagged) {
      if (linked.contains(p.id)) continue;
      // A player removed outright takes its welcome notice along: without
      // foreign keys (the synced database) it would stay behind, here and on
      // the server.
      if (!players.isReferenced(p.id)) db_.deleteWhere<db::Message>(QStringLiteral("player_id = ?"), {p.id});
      players.deletePlayer(p.id);
    }
  });
  setExpiry(db_, organizationId, std::nullopt);
}

int DemoDataService::cleanupExpired() {
  const Timestamp now = Clock::instance().nowUtc();
  int purged = 0;
  for (const auto& o : db_.selectRows<db::Organization>(QStringLiteral("demo_data_expires_at IS NOT NULL"))) {
    if (!o.demoDataExpiresAt || !(o.demoDataExpiresAt->micros() < now.micros())) continue;
    try {
      _purge(o.id);
      ++purged;
    } catch (...) {
      // Kept with its expiry: the next start tries again.
    }
  }
  return purged;
}

}  // namespace kx
