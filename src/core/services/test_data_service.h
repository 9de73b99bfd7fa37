#pragma once
// Sample data an administrator can try a module with, written through the
// modules' own repositories: club challenges (season, awards, attempts,
// duels, artefacts, friendships), events (dates and sign-ups) and the helper
// roster of one tournament. Everything the clean-ups find again carries the
// auto-generated flag; each clean-up removes what its seed made, then the
// test guests nothing refers to any more, and never what the club entered.
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/db/app_database.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/repositories/club_events_repository.h"
#include "core/repositories/friends_repository.h"
#include "core/repositories/helper_repository.h"
#include "core/repositories/players_repository.h"

namespace kx {

class TestDataService {
 public:
  TestDataService(ClubEventsRepository& events, ClubChallengesRepository& challenges, HelperRepository& helpers,
                  PlayersRepository& players, FriendsRepository& friends, db::AppDatabase& db)
      : events_(events), challenges_(challenges), helpers_(helpers), players_(players), friends_(friends), db_(db) {}

  // 21 challenges with their awards, attempts, duels, artefacts and friendships.
  int seedChallenges(const QString& organizationId, const std::optional<QString>& currentPlayerId);
  // 5 events with their dates and sign-ups.
  int seedEvents(const QString& organizationId, const std::optional<QString>& currentPlayerId);
  // The built-in test run sheet on the tournament (8 slots) and test helpers in those slots.
  int seedHelperSlots(const QString& organizationId, const QString& tournamentId);

  // The clean-ups; each answers how many challenges, events or slots it found.
  int cleanupChallenges(const QString& organizationId);
  int cleanupEvents(const QString& organizationId);
  int cleanupHelperSlots(const QString& organizationId);

  // The next Tuesday at 18:00 that is not before `now` (local).
  static QDateTime nextTraining(const QDateTime& now);
  // Test guests (guest and auto-generated) that no row of any table refers to;
  // answers how many went.
  int removeUnreferencedTestGuests(const QString& organizationId);

 private:
  std::vector<QString> ensureTestPlayers(const QString& organizationId, int count);

  ClubEventsRepository& events_;
  ClubChallengesRepository& challenges_;
  HelperRepository& helpers_;
  PlayersRepository& players_;
  FriendsRepository& friends_;
  db::AppDatabase& db_;
};

}  // namespace kx
