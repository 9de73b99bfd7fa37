/*
 * Turns the matches of a championship into a list of awards in a fixed order. One pass over the
 * matches fills counters per player and collects the final's legs; the champion then comes from
 * ChampionshipLogic::resolveTie, the player records from the best lambda and the match records
 * from bestMatch. Awards are collected in one list, and those with too many winners are removed
 * only at the end. The cached entry point hashes the inputs and searches a small memo before it
 * starts the calculation.
 */
#include "core/championship/championship_awards.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <cmath>
#include <deque>
#include <functional>

#include "core/championship/championship_logic.h"
#include "core/db/display_names.h"
#include "core/pyramid/award_rules.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"

namespace kx {

namespace ex = texts::evaluation;
namespace lx = texts::ladder;

namespace {

// Scores, players and winner are dereferenced without further checks in scoreText, credit and
// bestMatch, so a match has to pass this test first.
bool counted(const db::TournamentMatch& m) { return m.winnerId && m.playerAId && m.playerBId && m.scoreA && m.scoreB; }

// Every leg of the final's tie holds a result and there are at least two.
bool finalDecided(const std::vector<const db::TournamentMatch*>& legs) {
  if (legs.size() < 2) return false;
  for (const auto* m : legs)
    if (!counted(*m)) return false;
  return true;
}

// The winner's score comes first whichever side won: A with 7 and B with 13 gives "13:7". This
// lets equal results compare as equal text.
QString scoreText(const db::TournamentMatch& m) {
  const bool aWon = *m.winnerId == *m.playerAId;
  const int64_t w = aWon ? *m.scoreA : *m.scoreB, l = aWon ? *m.scoreB : *m.scoreA;
  return QString::number(w) + QLatin1Char(':') + QString::number(l);
}

QByteArray inputsKey(const std::vector<TournamentWithPlayer>& participants,
                     const std::vector<db::TournamentMatch>& matches, Language lang, bool weather) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  // The separator byte after each value keeps neighbours apart; without it "ab", "c" and "a", "bc"
  // would hash alike.
  auto add = [&h](const QString& s) {
    h.addData(s.toUtf8());
    h.addData(QByteArrayView("\x1f", 1));
  };
  // A missing number is hashed as "-", so an unplayed leg differs from a score of 0.
  auto num = [&add](std::optional<int64_t> v) { add(v ? QString::number(*v) : QStringLiteral("-")); };
  num(int(lang));
  num(weather);
  for (const auto& p : participants) {
    // The display name belongs in the key because winners are sorted by it: a renamed player leads
    // to a new calculation.
    add(p.player.id);
    add(db::PlayerDisplayName::displayName(p.player));
  }
  add(QStringLiteral("|"));
  for (const auto& m : matches) {
    add(m.id);
    num(m.phase);
    num(m.bracketSlot);
    num(m.leg);
    add(m.playerAId.value_or(QString()));
    add(m.playerBId.value_or(QString()));
    num(m.scoreA);
    num(m.scoreB);
    add(m.winnerId.value_or(QStringLiteral("-")));
    add(m.weather.value_or(QString()));
  }
  return h.result();
}

}  // namespace

std::vector<Award> computeChampionshipAwardsUncached(const std::vector<TournamentWithPlayer>& participants,
                                                     const std::vector<db::TournamentMatch>& matches, Language lang,
                                                     bool weather) {
  QHash<QString, const db::Player*> players;
  // These pointers refer into participants, which does not change during the call. A player
  // missing from this map cannot win an award, but matches against them still count for the
  // opponent.
  for (const auto& p : participants) players.insert(p.player.id, &p.player);
  // Counters in the order players were first met.
  struct Counts {
    int games = 0, wins = 0, pointsFor = 0, pointsAgainst = 0;
  };
  QStringList order;
  QHash<QString, Counts> counts;
  auto credit = [&](const QString& id, int64_t own, int64_t other, bool won) {
    // This must run before counts[id] below, which creates the entry and would make every player
    // look known.
    if (!counts.contains(id)) order << id;
    auto& c = counts[id];
    c.games += 1;
    c.pointsFor += int(own);
    c.pointsAgainst += int(other);
    if (won) c.wins += 1;
  };
  std::vector<LegResult> finalLegs;
  std::map<int64_t, std::vector<const db::TournamentMatch*>> finalTies;
  for (const auto& m : matches) {
    // Final matches are stored before the counted check, so an unplayed leg stays in its tie and
    // finalDecided can reject it. finalLegs receives only legs with a complete result.
    if (m.phase == db::ChampionshipPhase::final) finalTies[m.bracketSlot.value_or(0)].push_back(&m);
    if (!counted(m)) continue;
    credit(*m.playerAId, *m.scoreA, *m.scoreB, *m.winnerId == *m.playerAId);
    credit(*m.playerBId, *m.scoreB, *m.scoreA, *m.winnerId == *m.playerBId);
    if (m.phase == db::ChampionshipPhase::final)
      finalLegs.push_back({*m.playerAId, *m.playerBId, int(m.leg.value_or(1)), int(*m.scoreA), int(*m.scoreB),
                           int(m.bracketSlot.value_or(0))});
  }
  // bestMatch dereferences the scores and looks up the winner's player record, so both of its
  // filters include this test.
  auto decided = [&](const db::TournamentMatch& m) { return counted(m) && players.contains(*m.winnerId); };

  std::vector<Award> out;
  // 1. The champion: only once the final's tie is decided.
  if (!finalLegs.empty() && !finalTies.empty() && finalDecided(finalTies.begin()->second)) {
    const TieDecision d = ChampionshipLogic::resolveTie(finalLegs);
    if (players.contains(d.winner)) {
      Award a = makeAward(AwardKind::champion, ex::champChampion, ex::champChampionSub, lang);
      a.winners = {*players.value(d.winner)};
      a.valueText = QStringLiteral("#1");
      out.push_back(std::move(a));
    }
  }
  // 2 to 6: the best player by a measure.
  auto best = [&](AwardKind kind, const Text& title, const Text& sub, const std::function<bool(const Counts&)>& keys,
                  const std::function<bool(const Counts&)>& eligible, const std::function<double(const Counts&)>& value,
                  bool largest, int decimals, const QString& suffix) {
    std::optional<double> top;
    // The first pass finds the best value and the second collects everyone who reaches it, so ties
    // share the award. Both must apply the same conditions, or the value could come from a player
    // who is then not listed.
    for (const auto& id : order) {
      const auto& c = counts[id];
      if (!keys(c) || !eligible(c) || !players.contains(id)) continue;
      const double v = value(c);
      if (!top || (largest ? v > *top : v < *top)) top = v;
    }
    if (!top) return;
    Award a = makeAward(kind, title, sub, lang);
    for (const auto& id : order) {
      const auto& c = counts[id];
      // The tolerance treats values that differ only by floating-point rounding as equal.
      if (keys(c) && eligible(c) && players.contains(id) && std::abs(value(c) - *top) < 1e-9)
        a.winners.push_back(*players.value(id));
    }
    sortByDisplayName(a.winners);
    a.value = *top;
    a.decimals = decimals;
    a.suffix = suffix;
    out.push_back(std::move(a));
  };
  auto any = [](const Counts&) { return true; };
  best(
      AwardKind::mostWins, lx::awardMostWins, lx::awardMostWinsSub, [](const Counts& c) { return c.wins >= 1; },
      [](const Counts& c) { return c.games >= 2; }, [](const Counts& c) { return double(c.wins); }, true, 0, {});
  // Two wins in three games give about 66.67; the value is stored unrounded, together with
  // decimals 0 and the percent sign.
  best(
      AwardKind::winRate, lx::awardWinRate, lx::awardWinRateSub, any, [](const Counts& c) { return c.games >= 3; },
      [](const Counts& c) { return double(c.wins) / c.games * 100; }, true, 0, QStringLiteral("%"));
  best(
      AwardKind::topScorer, lx::awardTopScorer, lx::awardTopScorerSub, any,
      [](const Counts& c) { return c.games >= 2 && c.pointsFor >= 1; },
      [](const Counts& c) { return double(c.pointsFor); }, true, 0, {});
  // Here the smallest value wins: 20 points against in 4 games gives 5.0 and beats 18 in 3 games
  // with 6.0.
  best(
      AwardKind::bestDefense, lx::awardBestDefense, lx::awardBestDefenseSub, any,
      [](const Counts& c) { return c.games >= 3; }, [](const Counts& c) { return double(c.pointsAgainst) / c.games; },
      false, 1, {});
  best(
      AwardKind::mostActive, lx::awardMostActive, lx::awardMostActiveSub, any,
      [](const Counts& c) { return c.games >= 2; }, [](const Counts& c) { return double(c.games); }, true, 0, {});

  // 7 and 8: the most one-sided and the closest match.
  auto bestMatch = [&](AwardKind kind, const Text& title, const Text& sub,
                       const std::function<bool(const db::TournamentMatch&)>& filter,
                       bool largest) -> std::optional<QString> {
    const db::TournamentMatch* kept = nullptr;
    auto margin = [](const db::TournamentMatch& m) { return std::abs(*m.scoreA - *m.scoreB); };
    for (const auto& m : matches) {
      if (!filter(m)) continue;
      // The strict comparison keeps the earliest of equal margins. If 13:5 comes before 11:3, both
      // eight apart, 13:5 becomes the award's score.
      if (!kept || (largest ? margin(m) > margin(*kept) : margin(m) < margin(*kept))) kept = &m;
    }
    if (!kept) return std::nullopt;
    const QString text = scoreText(*kept);
    Award a = makeAward(kind, title, sub, lang);
    QSet<QString> seen;
    // Winners share the award only with exactly the same score, not merely the same margin. A
    // player who won twice by that score is listed once.
    for (const auto& m : matches)
      if (filter(m) && scoreText(m) == text && !seen.contains(*m.winnerId)) {
        seen.insert(*m.winnerId);
        a.winners.push_back(*players.value(*m.winnerId));
      }
    sortByDisplayName(a.winners);
    a.valueText = text;
    out.push_back(std::move(a));
    return text;
  };
  const auto biggest = bestMatch(AwardKind::biggestWin, lx::awardBiggestWin, lx::awardBiggestWinSub, decided, true);
  const size_t beforeClosest = out.size();
  const auto closest = bestMatch(
      AwardKind::closestGame, lx::awardClosestGame, lx::awardClosestGameSub,
      [&](const db::TournamentMatch& m) { return decided(m) && counts.value(*m.winnerId).games >= 2; }, false);
  // If every decided match ended 13:9, both searches return that text and the second award would
  // repeat the first. Cutting back to the earlier size removes just the closest-match award.
  if (closest && biggest && *closest == *biggest) out.resize(beforeClosest);

  // 9. Weather, as the matches come.
  if (weather) {
    std::vector<std::pair<std::optional<QString>, const db::Player*>> pairs;
    // Only a known winner is required here, so a match without scores also takes part.
    for (const auto& m : matches)
      if (m.winnerId && players.contains(*m.winnerId)) pairs.push_back({m.weather, players.value(*m.winnerId)});
    weatherAwards(pairs, lang, out);
  }
  // This runs after the comparison above, so a biggest win removed here has still suppressed a
  // closest match with the same score.
  out.erase(std::remove_if(out.begin(), out.end(), [](const Award& a) { return a.winners.size() > 3; }), out.end());
  return out;
}

std::shared_ptr<const std::vector<Award>> computeChampionshipAwards(
    const std::vector<TournamentWithPlayer>& participants, const std::vector<db::TournamentMatch>& matches,
    Language lang, bool weather) {
  // Keyed on the inputs' content: a list rebuilt from the same rows hits, and
  // a list that reuses an old address does not.
  static std::deque<std::pair<QByteArray, std::shared_ptr<const std::vector<Award>>>> memo;
  const QByteArray key = inputsKey(participants, matches, lang, weather);
  // A hit does not move its entry, so the entry inserted first is dropped first, however often it
  // was used.
  for (const auto& [k, v] : memo)
    if (k == key) return v;
  auto result = std::make_shared<const std::vector<Award>>(
      computeChampionshipAwardsUncached(participants, matches, lang, weather));
  // Callers share ownership of the list, so it stays alive for them after it leaves the memo.
  memo.emplace_back(key, result);
  if (memo.size() > 4) memo.pop_front();
  return result;
}

}  // namespace kx
