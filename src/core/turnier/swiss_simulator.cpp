/*
 * Plays a Swiss tournament round by round and compares two finished runs. The constructor fixes
 * team names and strengths from the seed; run then pairs each round from the table so far, plays
 * the matches and feeds the results into the next pairing. Random draws come from generators
 * seeded by value, never from shared state, so run can be repeated on the same object with other
 * rules. SimComparison works only on the two results it is given.
 */
#include "core/turnier/swiss_simulator.h"

#include <algorithm>
#include <cmath>

#include "core/turnier/compare.h"
#include "core/turnier/stable_sort.h"
#include "core/util/random_source.h"

namespace kx {

namespace {

using ranking::cmpDesc;

}  // namespace

QHash<QString, int> SimResult::placeByTeam() const {
  QHash<QString, int> places;
  for (size_t i = 0; i < standings.size(); ++i) places.insert(standings[i].id, int(i) + 1);
  return places;
}

// Names run from T1 to Tn and _indexOf reads the number back out of them, so the two must change
// together. Strength i belongs to team T(i+1).
SwissSimulator::SwissSimulator(int64_t seed, int teamCount) : seed_(seed) {
  for (int i = 1; i <= teamCount; ++i) teams_.append(QStringLiteral("T%1").arg(i));
  strengths_ = _seededStrengths(teamCount, seed);
}

std::vector<double> SwissSimulator::_seededStrengths(int teamCount, int64_t seed) {
  RandomSource rng(seed31(uint64_t(seed)));
  std::vector<double> strengths;
  // A negative count would become a huge size_t here and make reserve throw.
  strengths.reserve(size_t(std::max(teamCount, 0)));
  for (int i = 0; i < teamCount; ++i) {
    // Two draws form one 53-bit number, the precision of a double: 26 high bits and 27 low bits.
    // For example first = 2^25 and second = 0 give 2^52 / 2^53 = 0.5. Changing the order or number
    // of draws changes the strengths for a given seed.
    const auto first = uint64_t(rng.nextInt(int64_t(1) << 26));
    const auto second = uint64_t(rng.nextInt(int64_t(1) << 27));
    strengths.push_back(double((first << 27) + second) / double(uint64_t(1) << 53));
  }
  return strengths;
}

// "T7" gives 6. A name without a number after its first letter gives -1, which playMatch treats as
// strength 0.
int SwissSimulator::_indexOf(const QString& name) { return name.mid(1).toInt() - 1; }

PlayedMatch SwissSimulator::playMatch(const QString& x, const std::optional<QString>& y) const {
  if (!y) return {x, std::nullopt, 13, 7, x};
  const int ix = _indexOf(x);
  const int iy = _indexOf(*y);
  // The pair is put in index order before anything is drawn, so A against B and B against A give
  // the same result with the scores swapped.
  const bool xIsLo = ix <= iy;
  const QString& lo = xIsLo ? x : *y;
  const QString& hi = xIsLo ? *y : x;
  const int iLo = std::min(ix, iy);
  const int iHi = std::max(ix, iy);
  auto strength = [&](int i) { return i >= 0 && size_t(i) < strengths_.size() ? strengths_[size_t(i)] : 0.0; };
  const double d = strength(iLo) - strength(iHi);
  // Strengths 0.9 and 0.3 give d = 0.6 and a win chance of 0.8 for the lower index. The clamp
  // leaves even the weakest side a chance of 8 percent.
  const double p = std::clamp(0.5 + d / 2.0, 0.08, 0.92);

  // The round is not part of the seed: a pair that meets again, or meets under other rules, plays
  // the same score. The unsigned arithmetic may wrap, which is well defined.
  const uint64_t matchSeed = uint64_t(seed_) * 1000003ull + uint64_t(int64_t(iLo)) * 1009ull + uint64_t(int64_t(iHi));
  RandomSource rng(seed31(matchSeed));
  const double u = rng.nextDouble();
  const double v = rng.nextDouble();
  const bool loWins = u < p;
  // The closer the strengths, the more points the loser can reach. With v = 0.5 and d = 0.6 it is
  // 0.5 * 12 * 0.4 = 2.4, rounded to 2. The cap of 12 stays below the winner's 13, so there are no
  // draws.
  const int loserScore = int(std::clamp(std::round(v * 12.0 * (1.0 - std::fabs(d))), 0.0, 12.0));
  const QString& winner = loWins ? lo : hi;
  const bool xWins = winner == x;
  return {x, *y, xWins ? 13 : loserScore, xWins ? loserScore : 13, winner};
}

std::vector<TeamStats> sortStandingsByTieBreak(const std::vector<TeamStats>& rows,
                                               const std::vector<PlayedMatch>& matches, const std::vector<int>& order) {
  // First meeting of every pair decides head-to-head.
  QHash<QString, QString> firstWinner;
  for (const PlayedMatch& m : matches) {
    if (!m.b || !m.winner) continue;
    const QString key = TurnierLogic::pairKey(m.a, *m.b);
    // QHash::insert overwrites, so without this test the last meeting would decide instead of the
    // first.
    if (!firstWinner.contains(key)) firstWinner.insert(key, *m.winner);
  }
  auto criterion = [&](int code, const TeamStats& x, const TeamStats& y) -> int {
    switch (code) {
      case 0: return cmpDesc(x.diff(), y.diff());
      case 1: {
        // With no points against, the divisor becomes 1, so 13:0 counts as a ratio of 13.
        const double rx = double(x.pointsFor) / double(x.pointsAgainst == 0 ? 1 : x.pointsAgainst);
        const double ry = double(y.pointsFor) / double(y.pointsAgainst == 0 ? 1 : y.pointsAgainst);
        return cmpDesc(rx, ry);
      }
      case 2: {
        auto it = firstWinner.constFind(TurnierLogic::pairKey(x.id, y.id));
        if (it == firstWinner.constEnd()) return 0;
        if (*it == x.id) return -1;
        if (*it == y.id) return 1;
        return 0;
      }
      case 3: return cmpDesc(x.buchholz, y.buchholz);
      case 4: return cmpDesc(x.fineBuchholz, y.fineBuchholz);
      case 5: return cmpDesc(x.schoch, y.schoch);
      case 6: return cmpDesc(x.pointsFor, y.pointsFor);
      case 7: return cmpDesc(x.wins - x.losses, y.wins - y.losses);
      default: return 0;
    }
  };
  std::vector<TeamStats> sorted = rows;
  // Head-to-head can be circular, so the sort must tolerate an inconsistent order.
  detail::mergeSortBy(sorted, [&](const TeamStats& x, const TeamStats& y) {
    if (int c = cmpDesc(x.score(), y.score())) return c;
    for (int code : order)
      if (int c = criterion(code, x, y)) return c;
    // The id settles what the criteria leave equal, so the order doesn't depend on the input. It
    // compares as text, which puts T10 before T2.
    const int c = QString::compare(x.id, y.id, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  });
  return sorted;
}

QString simTieBreakLabel(int code) {
  switch (code) {
    case 0: return QStringLiteral("Kugeldifferenz");
    case 1: return QStringLiteral("Kugelverhältnis");
    case 2: return QStringLiteral("Direkter Vergleich");
    case 3: return QStringLiteral("Buchholzzahl");
    case 4: return QStringLiteral("Fein-Buchholz");
    case 5: return QStringLiteral("Schochzahl");
    case 6: return QStringLiteral("Erzielte Punkte");
    case 7: return QStringLiteral("Spieldifferenz");
    default: return {};
  }
}

SimResult SwissSimulator::run(const SimRules& rules) const {
  std::vector<PlayedMatch> played;
  QSet<QString> playedKeys;
  QSet<QString> byeTeams;
  QHash<QString, std::vector<int>> resultsByTeam;
  for (const QString& t : teams_) resultsByTeam.insert(t, {});

  // Rebuilt from all matches so far at each call. During the rounds it has to run before the new
  // matches are added, because the pairing needs the table as it stood after the previous round.
  auto table = [&]() {
    std::vector<TeamStats> rows = TurnierLogic::standings(teams_, played, rules.pointsWin, 0);
    if (rules.swissBuchholz) {
      TurnierLogic::applyBuchholz(rows, played);
      TurnierLogic::applyProgressive(rows, resultsByTeam);
    }
    return sortStandingsByTieBreak(rows, played, rules.tieBreakOrder);
  };

  SimResult result;
  result.teams = teams_;
  for (int j = 1; j <= rules.rounds; ++j) {
    std::vector<Pairing> pairings;
    if (j == 1) {
      RandomSource rng(seed31(uint64_t(seed_)));
      pairings = TurnierLogic::swissRound1(teams_, rng);
    } else {
      // Each round has its own generator, so the number of draws used in one round can't shift the
      // draws of the next.
      RandomSource rng(seed31(uint64_t(seed_) + uint64_t(int64_t(j))));
      pairings = TurnierLogic::swissNextRound(rules.avoidDoubleByes, rules.avoidRepeats, rules.pairingPattern,
                                              playedKeys, table(), byeTeams, &rng);
    }
    SimRound round;
    round.round = j;
    for (const Pairing& p : pairings) {
      const PlayedMatch m = playMatch(p.a, p.b);
      // These four collections are the memory of the run and have to be updated together: the next
      // round reads them for the table, repeated pairs and repeated byes.
      played.push_back(m);
      if (p.b) playedKeys.insert(TurnierLogic::pairKey(p.a, *p.b));
      else byeTeams.insert(p.a);
      resultsByTeam[p.a].push_back(m.winner == p.a ? 1 : 0);
      if (p.b) resultsByTeam[*p.b].push_back(m.winner == *p.b ? 1 : 0);
      round.matches.push_back({p, m.scoreA, m.scoreB, m.winner.value_or(QString())});
    }
    result.rounds.push_back(std::move(round));
  }
  result.standings = table();
  return result;
}

// The places are computed from the members, not from the parameters, which are already moved from.
// This relies on a_ and b_ being declared before placesA_ and placesB_.
SimComparison::SimComparison(SimResult a, SimResult b)
    : a_(std::move(a)), b_(std::move(b)), placesA_(a_.placeByTeam()), placesB_(b_.placeByTeam()) {}

// Positive means the team ends lower in b: place 2 in a and 5 in b gives 3. A team missing from a
// result counts as place 0.
int SimComparison::placeDelta(const QString& team) const { return placesB_.value(team) - placesA_.value(team); }

int SimComparison::changedPlaces() const {
  int changed = 0;
  for (auto it = placesA_.constBegin(); it != placesA_.constEnd(); ++it)
    if (placesB_.value(it.key()) != it.value()) ++changed;
  return changed;
}

bool SimComparison::championChanged() const {
  return !a_.standings.empty() && !b_.standings.empty() && a_.standings.front().id != b_.standings.front().id;
}

// Compares the set of pairings, so neither scores nor the order of the matches count. Byes get a
// prefix of their own, which makes a different bye a difference too. A round missing from both
// results gives two empty sets and no difference.
bool SimComparison::roundDiffers(int round) const {
  auto keys = [round](const SimResult& r) {
    QSet<QString> set;
    for (const SimRound& sr : r.rounds) {
      if (sr.round != round) continue;
      for (const SimMatch& m : sr.matches)
        set.insert(m.pairing.b ? TurnierLogic::pairKey(m.pairing.a, *m.pairing.b)
                               : QStringLiteral("bye:") + m.pairing.a);
      break;
    }
    return set;
  };
  return !_setEquals(keys(a_), keys(b_));
}

bool SimComparison::_setEquals(const QSet<QString>& x, const QSet<QString>& y) {
  if (x.size() != y.size()) return false;
  for (const QString& e : y)
    if (!x.contains(e)) return false;
  return true;
}

}  // namespace kx
