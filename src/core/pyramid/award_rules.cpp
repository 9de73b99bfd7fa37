/*
 * Works out a tournament's awards from its participants, their statistics and its games, and
 * remembers the latest results. Both game row types are reduced to GameFacts, so one set of
 * templates serves them. awardRules adds the champion, the statistics awards, the game awards and
 * the weather awards in that order, then drops awards with too many winners. computeAwards goes
 * through memoized, which compares the inputs with a small static store before it runs the rules;
 * computeAwardsUncached runs them directly. Anything the rules newly read must also enter the
 * fingerprints and sameFacts, or a stale result would be returned.
 */
#include "core/pyramid/award_rules.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

#include "core/util/name_order.h"
#include "core/db/display_names.h"
#include "core/weather/weather_info.h"
#include "l10n/texts/ladder_texts.h"

namespace kx {

namespace lx = texts::ladder;

// Texts are fixed in `lang` here, which is why the language belongs to the memo's key. Winners
// stay empty: the caller must fill them before anyone calls winner(), which takes the front
// element.
Award makeAward(AwardKind kind, const Text& title, const Text& subtitle, Language lang) {
  Award a;
  a.kind = kind;
  a.title = title.in(lang);
  a.subtitle = subtitle.in(lang);
  a.icon = awardIcon(kind);
  a.color = awardColor(kind);
  return a;
}

// The sort is stable, so players whose names compare equal keep the order in which they were
// collected.
void sortByDisplayName(std::vector<db::Player>& ps) {
  const QCollator names = nameCollator();
  std::stable_sort(ps.begin(), ps.end(), [&](const db::Player& a, const db::Player& b) {
    return names.compare(db::PlayerDisplayName::displayName(a), db::PlayerDisplayName::displayName(b)) < 0;
  });
}

namespace {

// What the rules read of a game, from a full row or an award read alike.
struct GameFacts {
  // The members are references into the game row, so a GameFacts is valid only while that row
  // lives and must not be stored.
  const QString& id;
  const QString& challengerId;
  const QString& winnerId;
  int64_t scoreChallenger;
  int64_t scoreOpponent;
  const std::optional<QString>& weather;
  const std::shared_ptr<const db::Player>& challenger;
  const std::shared_ptr<const db::Player>& opponent;
};
GameFacts facts(const GameWithPlayers& g) {
  return {g.game.id,      g.game.challengerId, g.game.winnerId, g.game.scoreChallenger, g.game.scoreOpponent,
          g.game.weather, g.challenger,        g.opponent};
}
GameFacts facts(const AwardGame& g) {
  return {g.id, g.challengerId, g.winnerId, g.scoreChallenger, g.scoreOpponent, g.weather, g.challenger, g.opponent};
}

template <class G>
const db::Player* winnerOf(const G& game) {
  // A winner id other than the challenger's counts as a win for the opponent. The result is null
  // when that side's player row is missing, so callers check it.
  const GameFacts g = facts(game);
  return g.winnerId == g.challengerId ? g.challenger.get() : g.opponent.get();
}

template <class G>
int64_t margin(const G& game) {
  // The winner's points minus the loser's: 13:7 gives 6, whichever side challenged.
  const GameFacts g = facts(game);
  const bool ch = g.winnerId == g.challengerId;
  return ch ? g.scoreChallenger - g.scoreOpponent : g.scoreOpponent - g.scoreChallenger;
}

// The winner's and the loser's points: equal pairs are equal shown values.
template <class G>
std::pair<int64_t, int64_t> gameScore(const G& game) {
  const GameFacts g = facts(game);
  const bool ch = g.winnerId == g.challengerId;
  return ch ? std::pair{g.scoreChallenger, g.scoreOpponent} : std::pair{g.scoreOpponent, g.scoreChallenger};
}

QString scoreText(const std::pair<int64_t, int64_t>& score) {
  return QString::number(score.first) + QLatin1Char(':') + QString::number(score.second);
}

}  // namespace

// Pairs whose weather does not decode or that have no winner are left out. The limit of three
// winners is not applied here but at the end of awardRules.
void weatherAwards(const std::vector<std::pair<std::optional<QString>, const db::Player*>>& pairs, Language lang,
                   std::vector<Award>& out) {
  struct Entry {
    WeatherInfo w;
    const db::Player* winner;
  };
  std::vector<Entry> entries;
  for (const auto& [text, winner] : pairs)
    if (const auto w = WeatherInfo::decode(text); w && winner) entries.push_back({*w, winner});
  if (entries.empty()) return;
  // These point into `entries`, which must not grow from here on. The comparisons are strict, so
  // among equals the first entry stays and supplies the label shown.
  const Entry *hot = &entries.front(), *cold = &entries.front(), *worst = nullptr;
  for (const auto& e : entries) {
    if (e.w.temperature() > hot->w.temperature()) hot = &e;
    if (e.w.temperature() < cold->w.temperature()) cold = &e;
    // Codes below 45 never qualify, so `worst` can stay null and the foul weather award is then
    // left out.
    if (e.w.weatherCode() >= 45 && (!worst || e.w.weatherCode() > worst->w.weatherCode())) worst = &e;
  }
  // Everyone who won under the matching conditions shares the award, and a player with several
  // such wins is listed once.
  auto winnersWhere = [&](const std::function<bool(const Entry&)>& test) {
    std::vector<db::Player> ps;
    QSet<QString> seen;
    for (const auto& e : entries)
      if (test(e) && !seen.contains(e.winner->id)) {
        seen.insert(e.winner->id);
        ps.push_back(*e.winner);
      }
    sortByDisplayName(ps);
    return ps;
  };
  // With a single reading, or the same temperature throughout, the hottest game would also be the
  // coldest, so both awards are skipped. Foul weather is judged on its own below.
  if (hot->w.temperature() != cold->w.temperature()) {
    Award h = makeAward(AwardKind::hottestGame, lx::awardHottest, lx::awardHottestSub, lang);
    const double top = hot->w.temperature();
    h.winners = winnersWhere([top](const Entry& e) { return e.w.temperature() == top; });
    h.valueText = hot->w.label();
    out.push_back(std::move(h));
    Award c = makeAward(AwardKind::coldestGame, lx::awardColdest, lx::awardColdestSub, lang);
    const double low = cold->w.temperature();
    c.winners = winnersWhere([low](const Entry& e) { return e.w.temperature() == low; });
    c.valueText = cold->w.label();
    out.push_back(std::move(c));
  }
  if (worst) {
    Award f = makeAward(AwardKind::foulWeather, lx::awardFoulWeather, lx::awardFoulWeatherSub, lang);
    const int code = worst->w.weatherCode();
    f.winners = winnersWhere([code](const Entry& e) { return e.w.weatherCode() == code; });
    f.valueText = worst->w.label();
    out.push_back(std::move(f));
  }
}

namespace {

struct Fingerprint {
  QCryptographicHash h{QCryptographicHash::Sha1};
  // Raw UTF-16 and integers: converting every field to UTF-8 text cost more
  // than the rules themselves on a long ladder.
  void add(const QString& s) {
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
    // hashes differently from "a" then "bc".
    const qint64 n = s.size();
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
    h.addData(QByteArrayView(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar))));
  }
  void num(int64_t v) { h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }
};

// A fingerprint of the games as the rules read them.
template <class G>
QByteArray gamesKey(const std::vector<G>& games) {
  Fingerprint f;
  // A game's players are shared rows: each gets a number where it first
  // shows, with its name hashed there once, and the games hash the numbers.
  // The rules read a game's winner only as challenger or not.
  QHash<const db::Player*, int64_t> seen;
  // The first player met gets 0, the next new one 1, and so on; -1 marks a missing row. If players
  // 0 and 1 meet again, that game adds just the two numbers, as their ids and names are already in
  // the hash.
  auto player = [&](const std::shared_ptr<const db::Player>& p) {
    if (!p) return f.num(-1);
    const auto it = seen.constFind(p.get());
    if (it != seen.constEnd()) return f.num(*it);
    const int64_t n = seen.size();
    seen.insert(p.get(), n);
    f.num(n);
    f.add(p->id);
    f.add(db::PlayerDisplayName::displayName(*p));
  };
  for (const auto& game : games) {
    const GameFacts g = facts(game);
    f.add(g.id);
    f.num(g.scoreChallenger);
    f.num(g.scoreOpponent);
    f.num(g.winnerId == g.challengerId ? 1 : 0);
    // The flag keeps a game without weather apart from one whose weather text is present.
    f.num(g.weather ? 1 : 0);
    if (g.weather) f.add(*g.weather);
    player(g.challenger);
    player(g.opponent);
  }
  return f.h.result();
}

// A fingerprint of everything the rules read but the games.
QByteArray inputsKey(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats, Language lang,
                     bool weather) {
  Fingerprint f;
  f.num(int(lang));
  f.num(weather);
  for (const auto& p : participants) {
    f.add(p.player.id);
    f.add(db::PlayerDisplayName::displayName(p.player));
    f.num(p.participant.currentPosition);
  }
  // Closes the participants. Each entry starts with a text length, which is never negative, so -1
  // cannot be mistaken for one more participant.
  f.num(-1);
  for (const auto& [id, s] : stats.entries) {
    f.add(id);
    f.num(s.played);
    f.num(s.wins);
    f.num(s.pointsFor);
    f.num(s.pointsAgainst);
  }
  return f.h.result();
}

template <class G>
std::vector<Award> awardRules(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats,
                              const std::vector<G>& games, Language lang, bool weather) {
  std::vector<Award> out;
  // Points into `participants`, which outlives this call's work; winners are copied into the
  // awards, so no pointer leaves the function.
  QHash<QString, const db::Player*> players;
  for (const auto& p : participants) players[p.player.id] = &p.player;
  // Looked up per game: a hash, not the statistics' linear search.
  QHash<QString, int> playedById;
  playedById.reserve(qsizetype(stats.entries.size()));
  for (const auto& [id, st] : stats.entries) playedById.insert(id, st.played);
  auto played = [&playedById](const QString& id) { return playedById.value(id, 0); };

  // Only the first participant at position 1 is considered. If that player has no game yet, there
  // is no champion award, and nobody further down takes the place.
  for (const auto& p : participants) {
    if (p.participant.currentPosition != 1) continue;
    if (played(p.player.id) >= 1) {
      Award a = makeAward(AwardKind::champion, lx::awardChampion, lx::awardChampionSub, lang);
      a.winners = {p.player};
      a.valueText = QStringLiteral("#1");
      out.push_back(std::move(a));
    }
    break;
  }

  // Finds the best measure among the entries that pass the filter and belong to a participant,
  // then gives the award to everyone who equals it. With 5, 7 and 7 wins, both players with 7
  // share it and the value is 7. `measure` ranks, while `number` is what is shown; `max` false
  // makes the lowest measure win. Nobody qualifying means no award.
  auto bestStat = [&](AwardKind kind, const Text& title, const Text& sub,
                      const std::function<bool(const PlayerStats&)>& filter,
                      const std::function<double(const PlayerStats&)>& measure, bool max,
                      const std::function<double(const PlayerStats&)>& number, int decimals, const QString& suffix) {
    const PlayerStats* best = nullptr;
    std::vector<const std::pair<QString, PlayerStats>*> qualifying;
    for (const auto& e : stats.entries) {
      if (!filter(e.second) || !players.contains(e.first)) continue;
      qualifying.push_back(&e);
      if (!best || (max ? measure(e.second) > measure(*best) : measure(e.second) < measure(*best))) best = &e.second;
    }
    if (!best) return;
    Award a = makeAward(kind, title, sub, lang);
    // Measures can be quotients, so they are compared with a small tolerance instead of exactly.
    for (const auto* e : qualifying)
      if (std::abs(measure(e->second) - measure(*best)) < 1e-9) a.winners.push_back(*players.value(e->first));
    sortByDisplayName(a.winners);
    a.value = number(*best);
    a.decimals = decimals;
    a.suffix = suffix;
    out.push_back(std::move(a));
  };
  auto games_ = [](const PlayerStats& s) { return double(s.played); };
  bestStat(
      AwardKind::mostWins, lx::awardMostWins, lx::awardMostWinsSub,
      [](const PlayerStats& s) { return s.played >= 2 && s.wins >= 1; },
      [](const PlayerStats& s) { return double(s.wins); }, true, [](const PlayerStats& s) { return double(s.wins); }, 0,
      {});
  // Ranked by the fraction but shown as a percentage: 3 wins in 4 games rank as 0.75 and show as
  // "75%". The filter also keeps the division away from zero games.
  bestStat(
      AwardKind::winRate, lx::awardWinRate, lx::awardWinRateSub, [](const PlayerStats& s) { return s.played >= 3; },
      [](const PlayerStats& s) { return double(s.wins) / s.played; }, true,
      [](const PlayerStats& s) { return double(s.wins) / s.played * 100; }, 0, QStringLiteral("%"));
  bestStat(
      AwardKind::topScorer, lx::awardTopScorer, lx::awardTopScorerSub,
      [](const PlayerStats& s) { return s.played >= 2 && s.pointsFor >= 1; },
      [](const PlayerStats& s) { return double(s.pointsFor); }, true,
      [](const PlayerStats& s) { return double(s.pointsFor); }, 0, {});
  // The lowest average of points conceded wins: 40 points against in 3 games are 13.33 and show as
  // "13.3".
  bestStat(
      AwardKind::bestDefense, lx::awardBestDefense, lx::awardBestDefenseSub,
      [](const PlayerStats& s) { return s.played >= 3; },
      [](const PlayerStats& s) { return double(s.pointsAgainst) / s.played; }, false,
      [](const PlayerStats& s) { return double(s.pointsAgainst) / s.played; }, 1, {});
  bestStat(AwardKind::mostActive, lx::awardMostActive, lx::awardMostActiveSub,
           [](const PlayerStats& s) { return s.played >= 2; }, games_, true, games_, 0, {});

  // Finds the game with the largest or smallest margin whose winner has played at least `minGames`
  // games by the statistics. The award is shared by exact score, not by margin: for the closest of
  // 13:12, 11:10 and 13:12, all have margin 1, the first one sets 13:12, and the 11:10 winner gets
  // nothing. The score is returned so the two calls can be compared.
  auto bestGame = [&](AwardKind kind, const Text& title, const Text& sub, int minGames,
                      bool max) -> std::optional<std::pair<int64_t, int64_t>> {
    const G* best = nullptr;
    std::vector<const G*> passing;
    for (const auto& g : games) {
      const db::Player* w = winnerOf(g);
      if (!w || played(w->id) < minGames) continue;
      passing.push_back(&g);
      if (!best || (max ? margin(g) > margin(*best) : margin(g) < margin(*best))) best = &g;
    }
    if (!best) return std::nullopt;
    Award a = makeAward(kind, title, sub, lang);
    // Compared as numbers: a text per game cost more than the rest of the rules.
    const auto value = gameScore(*best);
    QSet<QString> seen;
    for (auto* g : passing)
      if (gameScore(*g) == value) {
        const db::Player* w = winnerOf(*g);
        if (!seen.contains(w->id)) {
          seen.insert(w->id);
          a.winners.push_back(*w);
        }
      }
    sortByDisplayName(a.winners);
    a.valueText = scoreText(value);
    out.push_back(std::move(a));
    return value;
  };
  const auto biggest = bestGame(AwardKind::biggestWin, lx::awardBiggestWin, lx::awardBiggestWinSub, 1, true);
  const auto closest = bestGame(AwardKind::closestGame, lx::awardClosestGame, lx::awardClosestGameSub, 2, false);
  // When every eligible game ended 13:7, both awards would show the same score, so the closest
  // game is dropped. It is the last element at this point, so this must come before the weather
  // awards and before the erase below.
  if (closest && biggest && *closest == *biggest) out.pop_back();

  if (weather) {
    std::vector<std::pair<std::optional<QString>, const db::Player*>> pairs;
    for (const auto& g : games) pairs.push_back({facts(g).weather, winnerOf(g)});
    weatherAwards(pairs, lang, out);
  }
  // An award shared by more than three says little and is removed whole, not cut short: four
  // players with 5 wins each leave no award for most wins.
  out.erase(std::remove_if(out.begin(), out.end(), [](const Award& a) { return a.winners.size() > 3; }), out.end());
  return out;
}

// Whether two award reads hold the same facts for the rules, game by game:
// cheaper than fingerprinting either, and only asked where the rest of the
// inputs are equal. Player rows read anew are alike by id and name.
bool sameFacts(const std::vector<AwardGame>& a, const std::vector<AwardGame>& b) {
  if (a.size() != b.size()) return false;
  // Remembers row pairs already found equal, so a player who appears in many games has id and name
  // compared once per pair of rows rather than once per game.
  QHash<const db::Player*, const db::Player*> alike;
  auto samePlayer = [&](const std::shared_ptr<const db::Player>& x, const std::shared_ptr<const db::Player>& y) {
    if (x == y) return true;
    if (!x || !y) return false;
    if (alike.value(x.get()) == y.get()) return true;
    if (x->id != y->id || db::PlayerDisplayName::displayName(*x) != db::PlayerDisplayName::displayName(*y))
      return false;
    alike.insert(x.get(), y.get());
    return true;
  };
  for (size_t i = 0; i < a.size(); ++i) {
    const AwardGame &x = a[i], &y = b[i];
    if (x.id != y.id || x.scoreChallenger != y.scoreChallenger || x.scoreOpponent != y.scoreOpponent ||
        (x.winnerId == x.challengerId) != (y.winnerId == y.challengerId) || x.weather != y.weather ||
        !samePlayer(x.challenger, y.challenger) || !samePlayer(x.opponent, y.opponent))
      return false;
  }
  return true;
}

// One memo for every form of game list: equal facts give the stored awards.
// A shared list is known by itself and kept with its entry; its games'
// fingerprint is made only to compare it with a list of another form, as a
// long ladder's games cost more to fingerprint than the rules take.
struct Memo {
  QByteArray inputs;  // everything but the games
  std::shared_ptr<const std::vector<AwardGame>> list;
  std::optional<QByteArray> facts;  // the games' fingerprint, made when needed
  std::shared_ptr<const std::vector<Award>> awards;

  // Needs either `facts` or `list` to be set, which both memoKey forms ensure. The fingerprint is
  // stored, so later comparisons with this entry reuse it.
  const QByteArray& factsKey() {
    if (!facts) facts = gamesKey(*list);
    return *facts;
  }
  // Two shared lists are compared by pointer first, then game by game. If either side has no list,
  // both fall back to fingerprints, which also lets full game rows match award reads.
  bool sameGames(Memo& o) {
    if (list && o.list) return list == o.list || sameFacts(*list, *o.list);
    return factsKey() == o.factsKey();
  }
};
std::deque<Memo>& awardMemo() {
  static std::deque<Memo> memo;
  return memo;
}

template <class G>
Memo memoKey(const std::vector<G>& games) {
  // A plain vector may change or vanish after the call, so its fingerprint is taken now and the
  // list itself is not kept.
  return {{}, {}, gamesKey(games), {}};
}

Memo memoKey(const AwardGameList& games) {
  // A shared list is held by the entry, so its rows stay alive for a fingerprint or a comparison
  // later on.
  if (!games.shared()) return {{}, {}, gamesKey(games.rows()), {}};
  return {{}, games.shared(), std::nullopt, {}};
}

template <class G, class List>
std::shared_ptr<const std::vector<Award>> memoized(const std::vector<TournamentWithPlayer>& participants,
                                                   const StatsMap& stats, const List& list, Language lang,
                                                   bool weather) {
  // `G` names the row type because `List` may be a wrapper that converts to a vector of it.
  const std::vector<G>& games = list;
  auto& memo = awardMemo();
  Memo key = memoKey(list);
  key.inputs = inputsKey(participants, stats, lang, weather);
  // The inputs are compared first, as they are already hashed; the games are looked at only for
  // entries where those match.
  for (auto& m : memo)
    if (m.inputs == key.inputs && m.sameGames(key)) return m.awards;
  key.awards = std::make_shared<const std::vector<Award>>(awardRules(participants, stats, games, lang, weather));
  memo.push_back(std::move(key));
  // Four results are kept and the one stored longest ago goes first, since a hit does not move an
  // entry. Callers still holding its awards keep them alive through their shared pointer.
  if (memo.size() > 4) memo.pop_front();
  return memo.back().awards;
}

}  // namespace

// Runs the rules on each call and neither reads nor fills the memo.
std::vector<Award> computeAwardsUncached(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats,
                                         const std::vector<GameWithPlayers>& games, Language lang, bool weather) {
  return awardRules(participants, stats, games, lang, weather);
}

std::vector<Award> computeAwardsUncached(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats,
                                         const std::vector<AwardGame>& games, Language lang, bool weather) {
  return awardRules(participants, stats, games, lang, weather);
}

std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats,
                                                        const std::vector<GameWithPlayers>& games, Language lang,
                                                        bool weather) {
  return memoized<GameWithPlayers>(participants, stats, games, lang, weather);
}

std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats, const std::vector<AwardGame>& games,
                                                        Language lang, bool weather) {
  return memoized<AwardGame>(participants, stats, games, lang, weather);
}

std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats, const AwardGameList& games,
                                                        Language lang, bool weather) {
  return memoized<AwardGame>(participants, stats, games, lang, weather);
}

// A ready text, such as a score or a weather label, goes before the number and is shown without
// prefix or suffix. With neither set, the number shown is 0.
QString awardValueText(const Award& a) {
  if (a.valueText) return *a.valueText;
  return a.prefix + QString::number(a.value.value_or(0), 'f', a.decimals) + a.suffix;
}

}  // namespace kx
