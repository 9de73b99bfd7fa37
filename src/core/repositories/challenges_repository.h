#pragma once
// Match-date challenges of a tournament: one player proposes one to five dates
// to another, the opponent accepts one or declines, the challenger may withdraw
// an open one; recording a game between the two marks it done. Writes the
// members' notices of a new and of an accepted challenge.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/players.h"
#include "core/repositories/backend_access.h"

namespace kx {

// A challenge with both players and its slots (proposed time ascending).
struct ChallengeBundle {
  db::Challenge challenge;
  std::vector<db::ChallengeSlot> timeSlots;
  std::optional<db::Player> challenger;
  std::optional<db::Player> opponent;

  const db::ChallengeSlot* acceptedSlot() const;
  bool isPending() const { return challenge.status == 0; }
  bool isAccepted() const { return challenge.status == 1; }
};

namespace ChallengeStatus = db::ChallengeStatus;

// Who deletes a challenge: a player of it, or a manager of the tournament.
struct ChallengeActor {
  std::optional<QString> playerId;
  std::optional<QString> userId;
  std::optional<int64_t> role;
};

class ChallengesRepository {
 public:
  explicit ChallengesRepository(db::AppDatabase& db) : db_(db) {}
  virtual ~ChallengesRepository() = default;

  QString create(const QString& tournamentId, const QString& challengerId, const QString& opponentId,
                 const std::vector<Timestamp>& proposedAt, const std::optional<QString>& notes = std::nullopt,
                 const std::optional<QString>& venueId = std::nullopt);
  // Only the opponent of an open challenge.
  void acceptSlot(const QString& challengeId, const QString& slotId, const QString& actingPlayerId);
  // Only the challenger of an open challenge withdraws it.
  void cancel(const QString& challengeId, const QString& actingPlayerId);
  // Only the opponent of an open challenge declines it.
  void decline(const QString& challengeId, const QString& actingPlayerId);
  // A player of the challenge, an administrator or a director of its tournament.
  void deleteChallenge(const QString& challengeId, const ChallengeActor& actor);

  // By status, then newest first.
  virtual std::shared_ptr<db::Watch<std::vector<ChallengeBundle>>> watchForTournament(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::optional<ChallengeBundle>>> watchById(const QString& challengeId);
  std::optional<ChallengeBundle> getById(const QString& challengeId);

  // The body "notify-challenge" receives for a challenge.
  static Json notificationBody(const db::Challenge& c);
  // Asks the backend to send the challenge's e-mail again; `done` hears its
  // answer as text, or the failure.
  void resendNotificationEmail(BackendAccess& backend, const db::Challenge& c,
                               std::function<void(QString answer, std::exception_ptr error)> done);

  // "05.03.2026 09:07" in local time.
  static QString noticeDate(const Timestamp& t);

 private:
  std::vector<ChallengeBundle> loadBundles(const std::vector<db::Challenge>& challenges);
  db::Challenge requireOpen(const QString& challengeId);
  void setStatusAndClearSlots(const QString& challengeId, int64_t status);

  db::AppDatabase& db_;
};

}  // namespace kx
