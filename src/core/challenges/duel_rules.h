#pragma once
// Duels over one or more club challenges: the stored value lists, the list of
// a duel's challenges and who wins.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenges.h"

namespace kx {

using DuelValues = std::vector<std::optional<double>>;

struct DuelChallengeResult {
  QString challengeId;
  std::optional<db::ClubChallenge> challenge;
  int64_t weight = 100;  // display points, else 100
  std::optional<double> challengerValue;
  std::optional<double> opponentValue;
  // "challenger" or "opponent"; none while a value is missing or on equal values.
  std::optional<QString> winner;
  const std::optional<QString>& winnerSide() const { return winner; }
};

struct DuelOutcome {
  std::vector<DuelChallengeResult> results;
  int64_t challengerPoints = 0;
  int64_t opponentPoints = 0;
  bool complete = false;
  std::optional<QString> winnerId;  // none while open and on a draw
};

inline const QString kDuelChallengerSide = QStringLiteral("challenger");
inline const QString kDuelOpponentSide = QStringLiteral("opponent");

// A whole number without decimals ("12"), else the shortest text that reads
// back to the same number ("12.5").
QString duelNumberText(double v);
// One field per value joined by ","; an absent value is an empty field.
QString encodeDuelValues(const DuelValues& values);
// Exactly `count` values; fields that are empty, no number or beyond the
// count are absent.
DuelValues parseDuelValues(const std::optional<QString>& text, int count);
// challenge_ids without its blank parts, or challenge_id alone when it is blank.
QStringList duelChallengeIds(const db::ClubChallengeDuel& duel);
// One side's values for `count` challenges as stored: the value list, or for
// an older row without one its single value at the first place.
DuelValues duelSideValues(const db::ClubChallengeDuel& duel, bool challengerSide, int count);
DuelOutcome computeDuelOutcome(const QHash<QString, db::ClubChallenge>& challengesById, const QStringList& challengeIds,
                               const QString& challengerId, const DuelValues& challengerValues,
                               const QString& opponentId, const DuelValues& opponentValues);
// The outcome of a stored row, recomputed from its values, never taken from
// its status or winner.
DuelOutcome duelOutcomeOf(const db::ClubChallengeDuel& duel, const QHash<QString, db::ClubChallenge>& challengesById);

}  // namespace kx
