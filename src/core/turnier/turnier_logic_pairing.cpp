/*
 * Draws the rounds: Swiss, knock-out, Formule 4, round robin and poules, plus the cutting of a
 * ranked field into groups and brackets. A ranked Swiss or Formule 4 draw first takes out a bye
 * when the count is odd, then pairs the even rest, then appends the bye as the last pairing.
 * Neighbour pairing is greedy from the top and falls back on RematchFreeSearch only when it ended
 * in a rematch. The order of the ids handed in carries meaning nearly everywhere, as ranking or as
 * place in the tree, so reordering a list changes the draw.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/turnier/turnier_logic.h"
#include "core/util/errors.h"

namespace kx {

namespace {

// Keeps the order of the rows, because pickBye and the pairing helpers read a team's rank from its
// position.
QStringList idsOf(const std::vector<TeamStats>& rows) {
  QStringList ids;
  ids.reserve(qsizetype(rows.size()));
  for (const TeamStats& r : rows) ids.append(r.id);
  return ids;
}

}  // namespace

QString TurnierLogic::pairKey(const QString& x, const QString& y) {
  // The smaller id goes first, so pairKey("t2", "t1") and pairKey("t1", "t2") both give "t1|t2".
  return QString::compare(x, y, Qt::CaseSensitive) <= 0 ? x + u'|' + y : y + u'|' + x;
}

// Lowest-ranked team without an earlier bye; the last one when all had one.
QString TurnierLogic::pickBye(const QStringList& ids, const QSet<QString>& byeTeams) {
  // With A to E ranked and earlier byes for D and E, the walk from the end stops at C.
  for (qsizetype i = ids.size() - 1; i >= 0; --i)
    if (!byeTeams.contains(ids[i])) return ids[i];
  // Needs a non-empty list. Both callers ask only when the count is odd, which rules out zero.
  return ids.last();
}

std::vector<Pairing> TurnierLogic::swissRound1(const QStringList& teamIds, RandomSource& rng) {
  std::vector<QString> ids(teamIds.begin(), teamIds.end());
  // Nothing is ranked yet, so after the shuffle neighbours meet and an odd last team gets the bye.
  rng.shuffle(ids);
  std::vector<Pairing> round;
  size_t i = 0;
  for (; i + 1 < ids.size(); i += 2) round.push_back({ids[i], ids[i + 1]});
  if (i < ids.size()) round.push_back({ids[i], std::nullopt});
  return round;
}

std::vector<Pairing> TurnierLogic::swissNextRound(bool avoidDoubleByes, bool avoidRepeats, int pattern,
                                                  const QSet<QString>& playedKeys, const std::vector<TeamStats>& ranked,
                                                  const QSet<QString>& byeTeams, RandomSource* rng) {
  // A switched-off avoid flag is replaced by an empty set, so the code below needs no further
  // check of the flags. The set is static because the references bind to it.
  static const QSet<QString> none;
  const QSet<QString>& played = avoidRepeats ? playedKeys : none;
  const QSet<QString>& byes = avoidDoubleByes ? byeTeams : none;

  QStringList ids = idsOf(ranked);
  // The shuffle comes before the bye is chosen, so in the random pattern the bye also falls by
  // chance among the teams without one, not on the lowest ranked.
  if (pattern == 3) {
    std::vector<QString> v(ids.begin(), ids.end());
    if (rng) {
      rng->shuffle(v);
    } else {
      RandomSource fresh;
      fresh.shuffle(v);
    }
    ids = QStringList(v.begin(), v.end());
  }
  std::optional<QString> bye;
  if (ids.size() % 2 == 1) {
    // Taken out before pairing: the helpers then get an even count, and the search for a round
    // without rematches, which needs one, stays possible.
    bye = pickBye(ids, byes);
    ids.removeAt(ids.lastIndexOf(*bye));
  }
  // Any pattern other than 0 and 3 goes to the blocks, where 1 folds and the rest slide.
  std::vector<Pairing> round =
      (pattern == 0 || pattern == 3) ? _swissGreedyAdjacent(ids, played) : _swissPairInBlocks(ids, pattern, played);
  if (bye) round.push_back({*bye, std::nullopt});
  return round;
}

namespace {

// Depth-first search for a pairing without rematches that keeps the greedy's
// preferences (each team takes the best-placed unmet team that still leaves a
// complete pairing). Bounded, so a hopeless field cannot stall the draw.
class RematchFreeSearch {
 public:
  // Keeps references to both arguments, so they must outlive the object. The order of the members
  // matters too: used_ and meets_ are sized from the constructor's ids.
  RematchFreeSearch(const std::vector<QString>& ids, const QSet<QString>& played)
      : ids_(ids), played_(played), used_(ids.size()), meets_(ids.size() * ids.size(), kUnknown) {}

  // One run per object, since used_ and nodes_ are not reset. out is changed only on success, so a
  // failed search leaves the caller's list alone.
  bool run(std::vector<Pairing>& out) {
    chosen_.clear();
    if (!step(0)) return false;
    out.clear();
    for (const auto& [i, j] : chosen_) out.push_back({ids_[i], ids_[j]});
    return true;
  }

 private:
  // Pairs the first unused team at or after `from`, then recurses for the rest. All teams before
  // it are already used, so partners need to be sought only further down; true means nobody is
  // left.
  bool step(size_t from) {
    while (from < ids_.size() && used_[from]) ++from;
    if (from >= ids_.size()) return true;
    const size_t n = ids_.size();
    used_[from] = true;
    for (size_t j = from + 1; j < n; ++j) {
      if (used_[j] || met(from, j)) continue;
      // nodes_ counts tried pairs over the whole search, not per level. Once the budget is spent,
      // each level above breaks at its next try, so the recursion unwinds at once and reports
      // failure just as if no pairing existed. The check stands before used_[j] is set, so there
      // is nothing to undo.
      if (++nodes_ > kBudget) break;
      used_[j] = true;
      chosen_.emplace_back(from, j);
      if (step(from + 1)) return true;
      // Undoes the pair in full before the next partner is tried; a flag left set would hide that
      // team from the rest of the search.
      chosen_.pop_back();
      used_[j] = false;
    }
    used_[from] = false;
    return false;
  }

  // Looked up on first use: the search usually touches only a few pairs.
  bool met(size_t i, size_t j) {
    // One cell per ordered pair, row i and column j. step asks only with i below j, so the other
    // half stays unused.
    uint8_t& m = meets_[i * ids_.size() + j];
    if (m == kUnknown) m = played_.contains(TurnierLogic::pairKey(ids_[i], ids_[j])) ? kMet : kFresh;
    return m == kMet;
  }

  static constexpr size_t kBudget = 200000;
  // kUnknown has to remain the value meets_ is filled with, or untouched cells would pass for
  // answers.
  static constexpr uint8_t kUnknown = 0, kFresh = 1, kMet = 2;
  const std::vector<QString>& ids_;
  const QSet<QString>& played_;
  std::vector<bool> used_;
  std::vector<uint8_t> meets_;
  std::vector<std::pair<size_t, size_t>> chosen_;
  size_t nodes_ = 0;
};

}  // namespace

std::vector<Pairing> TurnierLogic::_swissGreedyAdjacent(const QStringList& rankedIds, const QSet<QString>& playedKeys) {
  std::vector<QString> rest(rankedIds.begin(), rankedIds.end());
  std::vector<Pairing> round;
  round.reserve(rest.size() / 2 + 1);
  bool rematch = false;
  // Moving head forward saves erasing the front each time. The opponent always lies at or behind
  // head, so erasing it leaves head on the next unpaired team.
  size_t head = 0;  // rest[head..] are still unpaired; taken opponents are erased
  while (head < rest.size()) {
    const QString first = rest[head++];
    if (head >= rest.size()) {  // only with an odd count handed in: nobody is left out
      round.push_back({first, std::nullopt});
      break;
    }
    // Falls back on the direct neighbour when every remaining team has been met: a rematch is
    // accepted rather than a team left out. With A, B, C, D and A-B played, A skips B and takes C,
    // which leaves B-D.
    size_t pick = head;
    bool fresh = false;
    for (size_t j = head; j < rest.size(); ++j) {
      if (!playedKeys.contains(pairKey(first, rest[j]))) {
        pick = j;
        fresh = true;
        break;
      }
    }
    rematch = rematch || !fresh;
    // Copied before the erase, which shifts the later elements and would change what rest[pick]
    // refers to.
    QString opponent = rest[pick];
    rest.erase(rest.begin() + long(pick));
    round.push_back({first, opponent});
  }
  // Taking the first unmet team can corner the last teams into a rematch that
  // another choice higher up avoids; look for that pairing before giving up.
  if (rematch && rankedIds.size() % 2 == 0) {
    // With A, B, C, D and only C-D played, the greedy pass gives A-B and the rematch C-D. The
    // search drops A-B, tries A-C and completes it with B-D.
    const std::vector<QString> ids(rankedIds.begin(), rankedIds.end());
    std::vector<Pairing> better;
    // When the search finds nothing or runs out of budget, the greedy round with its rematch
    // stands.
    if (RematchFreeSearch(ids, playedKeys).run(better)) return better;
  }
  return round;
}

std::vector<Pairing> TurnierLogic::_swissPairInBlocks(const QStringList& rankedIds, int pattern,
                                                      const QSet<QString>& playedKeys) {
  using Option = std::array<std::pair<int, int>, 2>;
  // Each option pairs the places 0 to 3 of a block, in order of preference. Fold starts with first
  // against fourth and second against third, slide with first against third and second against
  // fourth; between them the three options cover every way to pair four teams.
  static const std::array<Option, 3> fold = {Option{{{0, 3}, {1, 2}}}, Option{{{0, 2}, {1, 3}}},
                                             Option{{{0, 1}, {2, 3}}}};
  static const std::array<Option, 3> slide = {Option{{{0, 2}, {1, 3}}}, Option{{{0, 3}, {1, 2}}},
                                              Option{{{0, 1}, {2, 3}}}};
  const auto& options = pattern == 1 ? fold : slide;

  std::vector<Pairing> round;
  qsizetype i = 0;
  const qsizetype n = rankedIds.size();
  // Teams never change blocks, so a rematch is avoided only within the four.
  for (; i + 4 <= n; i += 4) {
    // Stays the choice when each option contains a rematch, so the pattern's own pairing wins over
    // an equally repeated one.
    const Option* chosen = &options[0];
    for (const Option& opt : options) {
      bool rematch = false;
      for (const auto& [x, y] : opt)
        if (playedKeys.contains(pairKey(rankedIds[i + x], rankedIds[i + y]))) rematch = true;
      if (!rematch) {
        chosen = &opt;
        break;
      }
    }
    for (const auto& [x, y] : *chosen) round.push_back({rankedIds[i + x], rankedIds[i + y]});
  }
  if (i + 2 <= n) {  // a last block of two is paired directly
    // With six teams the fifth meets the sixth whatever playedKeys says, as there is no other
    // partner within the block.
    round.push_back({rankedIds[i], rankedIds[i + 1]});
    i += 2;
  }
  if (i < n) round.push_back({rankedIds[i], std::nullopt});  // odd count handed in: nobody is lost
  return round;
}

QString TurnierLogic::swissPatternLabel(int pattern) {
  switch (pattern) {
    case 1: return QStringLiteral("Gegeneinander setzen (Faltung)");
    case 2: return QStringLiteral("Schiebung");
    case 3: return QStringLiteral("Zufallsmodus");
    default: return QStringLiteral("Standard (benachbart)");
  }
}

// Explains a finished draw, so pass the flags and pattern it was made with and the sets as they
// were before it. If byeTeams already held this round's bye, it would be reported as a repeated
// one; if playedKeys held the new pairs, each would read as a rematch.
std::vector<DrawLogEntry> TurnierLogic::describeSwissDraw(bool avoidDoubleByes, bool avoidRepeats,
                                                          const std::vector<Pairing>& pairings, int pattern,
                                                          const QSet<QString>& playedKeys,
                                                          const QSet<QString>& byeTeams,
                                                          const std::function<QString(const QString&)>& nameOf) {
  // Without a nameOf function the log shows the raw ids.
  auto name = [&](const QString& id) { return nameOf ? nameOf(id) : id; };
  std::vector<DrawLogEntry> log;

  QStringList options;
  if (avoidRepeats) options << QStringLiteral("Wiederholungen vermeiden");
  if (avoidDoubleByes) options << QStringLiteral("doppelte Freilose vermeiden");
  QString text = QStringLiteral("Auslosungsmuster: ") + swissPatternLabel(pattern);
  if (!options.isEmpty()) text += QStringLiteral(" (") + options.join(QStringLiteral(", ")) + u')';
  log.push_back({1, text + u'.'});

  for (const Pairing& p : pairings) {
    if (!p.isBye()) continue;
    if (avoidDoubleByes && byeTeams.contains(p.a))
      log.push_back({3, name(p.a) + QStringLiteral(" erhält erneut ein Freilos – es war kein Team ohne vorheriges "
                                                   "Freilos verfügbar (doppeltes Freilos).")});
    else log.push_back({2, name(p.a) + QStringLiteral(" erhält das Freilos.")});
  }
  bool anyRematch = false;
  bool anyGame = false;
  for (const Pairing& p : pairings) {
    if (p.isBye()) continue;
    anyGame = true;
    if (playedKeys.contains(pairKey(p.a, *p.b))) {
      anyRematch = true;
      log.push_back({4, name(p.a) + QStringLiteral(" – ") + name(*p.b) +
                            QStringLiteral(": Wiederholungspaarung, ließ sich nicht vermeiden.")});
    }
  }
  // Stays silent for a round made up of byes alone, which has no pairing to call new.
  if (avoidRepeats && !anyRematch && anyGame)
    log.push_back({0, QStringLiteral("Keine Wiederholungspaarungen – alle Paarungen sind neu.")});
  return log;
}

int TurnierLogic::recommendedSwissRounds(int teamCount) {
  // Also covers zero and negative counts.
  if (teamCount < 2) return 2;
  int k = 0;
  while ((int64_t(1) << k) < teamCount) ++k;
  // k is the number of knock-out rounds the field would need, and one more is added: 9 teams give
  // k = 4 and 5 rounds. From 65 teams on k + 1 reaches 8 and is cut to 7.
  return std::clamp(k + 1, 2, 7);
}

std::vector<Pairing> TurnierLogic::koRound1(const QStringList& teamIds, RandomSource* rng) {
  std::vector<QString> ids(teamIds.begin(), teamIds.end());
  // Without rng the given order is kept, and since byes go to the front of the list, the first ids
  // get them.
  if (rng) rng->shuffle(ids);
  std::vector<Pairing> round;
  const size_t n = ids.size();
  if (n < 2) return round;
  size_t s = 1;
  while (s < n) s *= 2;
  // Six teams give s = 8 and two byes: ids 0 and 1 advance, 2-3 and 4-5 play. That makes four
  // pairings, a power of two, so the later rounds come out even. The teams left after the byes are
  // always an even number, so the loop below misses nobody.
  const size_t byes = s - n;
  for (size_t i = 0; i < byes; ++i) round.push_back({ids[i], std::nullopt});
  for (size_t i = byes; i + 1 < n; i += 2) round.push_back({ids[i], ids[i + 1]});
  return round;
}

std::vector<Pairing> TurnierLogic::koNextRound(const QStringList& teamIds) {
  std::vector<Pairing> round;
  qsizetype i = 0;
  for (; i + 1 < teamIds.size(); i += 2) round.push_back({teamIds[i], teamIds[i + 1]});
  // An odd count gives the last team a bye instead of dropping it.
  if (i < teamIds.size()) round.push_back({teamIds[i], std::nullopt});
  return round;
}

// Draws like swissNextRound with pattern 0 and both avoid flags on: the lowest-ranked team without
// a bye sits out and the rest are paired from the top.
std::vector<Pairing> TurnierLogic::formule4NextRound(const QSet<QString>& playedKeys,
                                                     const std::vector<TeamStats>& ranked,
                                                     const QSet<QString>& byeTeams) {
  QStringList ids = idsOf(ranked);
  std::optional<QString> bye;
  if (ids.size() % 2 == 1) {
    bye = pickBye(ids, byeTeams);
    ids.removeAt(ids.lastIndexOf(*bye));
  }
  std::vector<Pairing> round = _swissGreedyAdjacent(ids, playedKeys);
  if (bye) round.push_back({*bye, std::nullopt});
  return round;
}

Schedule TurnierLogic::roundRobinSchedule(const QStringList& teamIds, RandomSource& rng) {
  std::vector<QString> ids(teamIds.begin(), teamIds.end());
  rng.shuffle(ids);
  Schedule schedule;
  if (ids.size() < 2) return schedule;
  // The free slot: a NUL character cannot start a real id.
  const QString placeholder = QString(QChar(u'\0')) + QStringLiteral("bye");
  // The extra slot makes the count even; whoever is drawn against it has the bye, and with an odd
  // field that is a different team each round.
  if (ids.size() % 2 == 1) ids.push_back(placeholder);
  const size_t m = ids.size();
  schedule.reserve(m - 1);
  // Runs m - 1 rounds. With A, B, C, D the first is A-D and B-C; the rotation gives A, D, B, C and
  // so A-C and D-B, then A-B and C-D, which is all six pairs once.
  for (size_t r = 0; r + 1 < m; ++r) {
    std::vector<Pairing> round;
    round.reserve(m / 2);
    for (size_t j = 0; j < m / 2; ++j) {
      const QString& x = ids[j];
      const QString& y = ids[m - 1 - j];
      if (x == placeholder) round.push_back({y, std::nullopt});
      else if (y == placeholder) round.push_back({x, std::nullopt});
      else round.push_back({x, y});
    }
    schedule.push_back(std::move(round));
    // Circle method: place 0 stays, the last moves to place 1.
    std::rotate(ids.begin() + 1, ids.end() - 1, ids.end());
  }
  return schedule;
}

std::vector<QStringList> TurnierLogic::splitIntoGroupsOf(const QStringList& ids, int groupSize) {
  // A step of 0 would keep the loop below from ever ending.
  if (groupSize < 1) throw ArgumentError(QStringLiteral("must be >= 1"), QStringLiteral("groupSize"));
  std::vector<QStringList> groups;
  // The last group takes what is left: seven ids in threes give groups of 3, 3 and 1.
  for (qsizetype i = 0; i < ids.size(); i += groupSize) groups.push_back(ids.mid(i, groupSize));
  return groups;
}

std::vector<Pairing> TurnierLogic::poulePairings(const QStringList& poule) {
  std::vector<Pairing> round;
  if (poule.isEmpty()) return round;
  if (poule.size() >= 2) round.push_back({poule[0], poule[1]});
  else round.push_back({poule[0], std::nullopt});
  if (poule.size() >= 4) round.push_back({poule[2], poule[3]});
  else if (poule.size() == 3) round.push_back({poule[2], std::nullopt});
  return round;
}

std::pair<QStringList, QStringList> TurnierLogic::splitOstbayerisch(const QStringList& rankedIds) {
  // Rounds up, so the middle team of an odd field goes to the upper half: seven teams split into 4
  // and 3.
  const qsizetype upper = (rankedIds.size() + 1) / 2;
  return {rankedIds.mid(0, upper), rankedIds.mid(upper)};
}

std::vector<QStringList> TurnierLogic::splitIntoBrackets(const QStringList& rankedIds, int bracketCount) {
  std::vector<QStringList> brackets;
  if (rankedIds.isEmpty()) return brackets;
  if (bracketCount < 2) {
    brackets.push_back(rankedIds);
    return brackets;
  }
  const qsizetype n = rankedIds.size();
  // The remainder goes one each to the first brackets, so sizes differ by at most one: ten teams
  // in four brackets give 3, 3, 2 and 2.
  const qsizetype base = n / bracketCount;
  const qsizetype extra = n % bracketCount;
  qsizetype pos = 0;
  for (int k = 0; k < bracketCount; ++k) {
    const qsizetype size = base + (k < extra ? 1 : 0);
    // Happens with fewer teams than brackets: three teams in four brackets give three brackets of
    // one.
    if (size == 0) continue;
    brackets.push_back(rankedIds.mid(pos, size));
    pos += size;
  }
  return brackets;
}

int TurnierLogic::maastrichtBracketCount(int teamCount) {
  // The limits keep each bracket at four teams or more when splitIntoBrackets divides the field:
  // 16 by 4 and 8 by 2. Smaller fields stay whole.
  if (teamCount >= 16) return 4;
  if (teamCount >= 8) return 2;
  return 1;
}

std::vector<std::pair<int, int>> TurnierLogic::finalRoundPairIndices(int qualifiers, int drawPattern) {
  std::vector<std::pair<int, int>> pairs;
  if (qualifiers < 2) return pairs;
  const int h = qualifiers / 2;
  for (int i = 0; i < h; ++i) {
    // Eight qualifiers give 0-7, 1-6, 2-5 and 3-4 here, and 0-5, 1-6, 2-7 and 3-4 in the other
    // branch, where the lower half is shifted by one and wraps round. Pass an even count: with
    // five, h is 2 and one place stays unpaired.
    if (drawPattern == 1) pairs.emplace_back(i, qualifiers - 1 - i);
    else pairs.emplace_back(i, h + ((i + 1) % h));
  }
  return pairs;
}

}  // namespace kx
