/*
 * Filters and queries match rows held in memory without touching the database; the lists it
 * returns are copies that keep the order of the input.
 */
#pragma once
// Small helpers shared by the files of the team tournament store.
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/turnier/round_params.h"
#include "core/util/clock.h"

namespace kx::turnier_detail {

// Missing, empty and all-blank text come out alike as nullopt, while "  A " becomes "A".
inline std::optional<QString> cleanText(const std::optional<QString>& s) {
  if (!s) return std::nullopt;
  const QString t = s->trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

inline RoundSettingsSource settingsOf(const db::Tournament& t) {
  return RoundSettingsSource{t.roundTimeLimit, t.endsAfterTimeLimit, t.pointsToWin, t.roundParams};
}

inline bool isDecided(const db::TournamentRoundMatch& m) { return m.winnerTeamId.has_value(); }
// A row without a second team is no real pairing, yet allDecided still wants a winner on it.
inline bool isReal(const db::TournamentRoundMatch& m) { return m.teamBId.has_value(); }

using Matches = std::vector<db::TournamentRoundMatch>;

// An empty list gives 0.
inline int64_t highestRound(const Matches& ms) {
  int64_t r = 0;
  for (const auto& m : ms) r = std::max(r, m.roundNo);
  return r;
}

inline Matches ofRound(const Matches& ms, int64_t round) {
  Matches out;
  for (const auto& m : ms)
    if (m.roundNo == round) out.push_back(m);
  return out;
}

inline Matches ofBracket(const Matches& ms, int64_t bracket) {
  Matches out;
  for (const auto& m : ms)
    if (m.bracket == bracket) out.push_back(m);
  return out;
}

// An empty list counts as decided, so check for matches first where that matters.
inline bool allDecided(const Matches& ms) {
  for (const auto& m : ms)
    if (!isDecided(m)) return false;
  return true;
}

// Undecided matches are skipped, so the result can be shorter than ms.
inline QStringList winnersOf(const Matches& ms) {
  QStringList out;
  for (const auto& m : ms)
    if (m.winnerTeamId) out << *m.winnerTeamId;
  return out;
}

}  // namespace kx::turnier_detail
