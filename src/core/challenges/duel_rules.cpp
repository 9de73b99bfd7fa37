/*
 * Decides duels from stored rows. The id list fixes the number of places, both sides' values are
 * read into lists of that length, and index i means the same challenge in all three. A place with
 * two different values gives its weight to one side, and the sums name a winner once no value is
 * missing.
 */
#include "core/challenges/duel_rules.h"

#include <algorithm>
#include <cmath>

#include "core/util/text.h"

namespace kx {

QString duelNumberText(double v) {
  if (std::isfinite(v) && std::round(v) == v) {
    // Negative zero also equals 0 and is written without its sign.
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'f', 0);
  }
  return doubleToText(v);
}

QString encodeDuelValues(const DuelValues& values) {
  QStringList fields;
  fields.reserve(qsizetype(values.size()));
  // The values 12, none and 7 give "12,,7": the empty field holds the place, so later values keep
  // their index.
  for (const auto& v : values) fields << (v ? duelNumberText(*v) : QString());
  return fields.join(QLatin1Char(','));
}

DuelValues parseDuelValues(const std::optional<QString>& text, int count) {
  // A negative count is raised to 0, because converting it to size_t would ask for an enormous
  // vector.
  DuelValues out(size_t(std::max(count, 0)));
  if (!text) return out;
  const QStringList parts = text->split(QLatin1Char(','));
  // Reading "12,,x" for a count of 4 gives 12 and three absent values; a field that cannot be read
  // does not shift those after it.
  for (int i = 0; i < count && i < parts.size(); ++i) {
    const QString part = trimText(parts[i]);
    if (part.isEmpty()) continue;
    bool ok = false;
    const double d = part.toDouble(&ok);
    if (ok) out[size_t(i)] = d;
  }
  return out;
}

QStringList duelChallengeIds(const db::ClubChallengeDuel& duel) {
  const QString ids = trimText(duel.challengeIds.value_or(QString()));
  if (ids.isEmpty()) return {duel.challengeId};
  QStringList out;
  for (const QString& part : ids.split(QLatin1Char(',')))
    if (!isBlank(part)) out << part;
  return out;
}

DuelValues duelSideValues(const db::ClubChallengeDuel& duel, bool challengerSide, int count) {
  const auto& list = challengerSide ? duel.challengerValues : duel.opponentValues;
  // A stored list is used even if none of its fields can be read; the single value matters only
  // when there is no list.
  if (list) return parseDuelValues(list, count);
  DuelValues values(size_t(std::max(count, 0)));
  const auto& single = challengerSide ? duel.challengerValue : duel.opponentValue;
  if (single && count > 0) values[0] = single;
  return values;
}

DuelOutcome duelOutcomeOf(const db::ClubChallengeDuel& duel, const QHash<QString, db::ClubChallenge>& challengesById) {
  const QStringList ids = duelChallengeIds(duel);
  const int n = int(ids.size());
  return computeDuelOutcome(challengesById, ids, duel.challengerId, duelSideValues(duel, true, n), duel.opponentId,
                            duelSideValues(duel, false, n));
}

DuelOutcome computeDuelOutcome(const QHash<QString, db::ClubChallenge>& challengesById, const QStringList& challengeIds,
                               const QString& challengerId, const DuelValues& challengerValues,
                               const QString& opponentId, const DuelValues& opponentValues) {
  DuelOutcome out;
  // Starts true only when there are challenges, and one missing value clears it. An empty duel
  // thus stays open and does not count as a draw.
  out.complete = !challengeIds.isEmpty();
  for (qsizetype i = 0; i < challengeIds.size(); ++i) {
    DuelChallengeResult r;
    r.challengeId = challengeIds[i];
    // A challenge missing from the map still takes part, with weight 100 and the higher value
    // winning.
    auto it = challengesById.constFind(r.challengeId);
    if (it != challengesById.constEnd()) r.challenge = *it;
    r.weight = r.challenge && r.challenge->displayPoints ? *r.challenge->displayPoints : 100;
    if (size_t(i) < challengerValues.size()) r.challengerValue = challengerValues[size_t(i)];
    if (size_t(i) < opponentValues.size()) r.opponentValue = opponentValues[size_t(i)];
    if (!r.challengerValue || !r.opponentValue) {
      // The loop goes on, so an open duel still reports the points won so far.
      out.complete = false;
    } else if (*r.challengerValue != *r.opponentValue) {
      const bool lower = r.challenge && db::isLowerBetter(r.challenge->scoringMode);
      const bool challengerTakes =
          lower ? *r.challengerValue < *r.opponentValue : *r.challengerValue > *r.opponentValue;
      if (challengerTakes) {
        out.challengerPoints += r.weight;
        r.winner = kDuelChallengerSide;
      } else {
        out.opponentPoints += r.weight;
        r.winner = kDuelOpponentSide;
      }
    }
    out.results.push_back(std::move(r));
  }
  // If the challenger takes one place of weight 100 and the opponent two of 50, the sums are equal
  // and winnerId stays empty although the duel is complete.
  if (out.complete) {
    if (out.challengerPoints > out.opponentPoints) out.winnerId = challengerId;
    else if (out.challengerPoints < out.opponentPoints) out.winnerId = opponentId;
  }
  return out;
}

}  // namespace kx
