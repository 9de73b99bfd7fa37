/*
 * Works out from a list of matches and the viewer's rights what a championship can show and do:
 * its stages, actions, menu entries, group layout and knock-out results. stageFacts comes first,
 * because swipeTarget, advanceKind and moreEntries read the facts it returns. No state is kept
 * between calls, so the facts must be built again after the matches or inputs change. Stages are
 * tied to the matches' phase numbers through stagePhases. For knock-out phases, tiesOf gathers the
 * legs of each slot, and tieDecided, aggregateOf and tieOutcome then work on the legs of one such
 * tie.
 */
#include "features/championship/championship_rules.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/repositories/championship_repository.h"
#include "l10n/texts/championship_screen_texts.h"
#include "l10n/texts/championship_texts.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
namespace ph = texts::championship;

QString stageLabel(Stage s, Language lang) {
  switch (s) {
    case Stage::table: return tx::stageTable.in(lang);
    case Stage::group: return ph::phaseGroupStage.in(lang);
    case Stage::roundOf16: return ph::phaseRoundOf16.in(lang);
    case Stage::quarterfinal: return ph::phaseQuarterfinal.in(lang);
    case Stage::finals: return tx::stageFinals.in(lang);
    case Stage::bracket: return tx::stageBracket.in(lang);
    case Stage::awards: return tx::stageAwards.in(lang);
    case Stage::summary: return tx::stageSummary.in(lang);
  }
  return {};
}

// Stages without matches of their own give an empty list, which makes hasMatches and stageComplete
// false for them. A new stage with matches must be added here and in isMatchStage.
std::vector<int64_t> stagePhases(Stage s) {
  switch (s) {
    case Stage::group: return {0};
    case Stage::roundOf16: return {1};
    case Stage::quarterfinal: return {2};
    case Stage::finals: return {3, 5, 4};
    default: return {};
  }
}

bool isMatchStage(Stage s) {
  return s == Stage::group || s == Stage::roundOf16 || s == Stage::quarterfinal || s == Stage::finals;
}

QString stageKey(Stage s) {
  switch (s) {
    case Stage::table: return QStringLiteral("table");
    case Stage::group: return QStringLiteral("group");
    case Stage::roundOf16: return QStringLiteral("roundOf16");
    case Stage::quarterfinal: return QStringLiteral("quarterfinal");
    case Stage::finals: return QStringLiteral("finals");
    case Stage::bracket: return QStringLiteral("bracket");
    case Stage::awards: return QStringLiteral("awards");
    case Stage::summary: return QStringLiteral("summary");
  }
  return {};
}

// A winner alone decides a match; the scores may still be missing. isComplete is the stricter test
// that tie results need.
bool isDecided(const db::TournamentMatch& m) { return m.winnerId.has_value(); }
bool isStarted(const db::TournamentMatch& m) { return m.winnerId.has_value() || m.playedAt.has_value(); }
bool isComplete(const db::TournamentMatch& m) {
  return m.winnerId && m.playerAId && m.playerBId && m.scoreA && m.scoreB;
}

// A missing id, an id not in the map and an empty name all give the dash, so callers always get
// text to show or sort by.
QString nameOf(const QHash<QString, QString>& names, const std::optional<QString>& id) {
  if (!id) return QStringLiteral("—");
  const auto it = names.constFind(*id);
  return it == names.constEnd() || it->isEmpty() ? QStringLiteral("—") : *it;
}

namespace {
bool anyOfPhases(const Matches& ms, std::initializer_list<int64_t> phases) {
  return std::any_of(ms.begin(), ms.end(),
                     [&](const auto& m) { return std::find(phases.begin(), phases.end(), m.phase) != phases.end(); });
}
bool hasMatches(Stage s, const Matches& ms) {
  for (const auto& m : ms)
    for (int64_t p : stagePhases(s))
      if (m.phase == p) return true;
  return false;
}
}  // namespace

bool stageComplete(Stage s, const Matches& matches) {
  const auto phases = stagePhases(s);
  if (phases.empty()) return false;
  // Tells a phase without matches from a finished one: with no match the loop finds nothing open,
  // yet the stage is not complete.
  bool any = false;
  for (const auto& m : matches) {
    if (std::find(phases.begin(), phases.end(), m.phase) == phases.end()) continue;
    any = true;
    if (!isDecided(m)) return false;
  }
  return any;
}

StageFacts stageFacts(const StageInputs& in) {
  StageFacts f;
  QSet<int64_t> groups;
  for (const auto& m : in.matches)
    if (m.phase == 0 && m.groupNo) groups.insert(*m.groupNo);
  f.groupCount = int(groups.size());
  f.hasKnockout = anyOfPhases(in.matches, {1, 2, 3, 4});
  // allFinal starts out true, so anyFinal is needed to keep a championship without a phase 4 match
  // from counting as decided.
  bool anyFinal = false, allFinal = true;
  for (const auto& m : in.matches)
    if (m.phase == 4) {
      anyFinal = true;
      allFinal = allFinal && isDecided(m);
    }
  f.decided = anyFinal && allFinal;
  f.drawing = in.roundPhase == 1;
  f.running = in.status == 2;
  f.canAdvance = ChampionshipRepository::canAdvance(in.matches);

  // Kept in playing order, each with whether it has matches. The order matters twice below: for
  // finding the stage being drawn and for the fallback to the last visible stage.
  std::vector<std::pair<Stage, bool>> candidates;
  candidates.push_back({Stage::group, hasMatches(Stage::group, in.matches)});
  const bool r16 = hasMatches(Stage::roundOf16, in.matches);
  // With five groups the round of 16 is listed before it has matches; with four it is listed only
  // if such matches exist.
  if (f.groupCount > 4 || r16) candidates.push_back({Stage::roundOf16, r16});
  candidates.push_back({Stage::quarterfinal, hasMatches(Stage::quarterfinal, in.matches)});
  candidates.push_back({Stage::finals, hasMatches(Stage::finals, in.matches)});
  // Later hits overwrite earlier ones, so the last stage with matches wins: if group and
  // quarterfinal both have some, the quarterfinal is the one being drawn.
  if (f.drawing)
    for (const auto& [s, has] : candidates)
      if (has) f.beingDrawn = s;
  // Viewers who cannot manage don't see the stage until the draw is over. When this is true
  // beingDrawn is set, which the dereferences below rely on.
  f.hideDrawn = f.beingDrawn && !in.canManage;

  f.visible.push_back(Stage::table);
  if (f.hasKnockout) f.visible.push_back(Stage::bracket);
  for (const auto& [s, has] : candidates)
    if (has && !(f.hideDrawn && s == *f.beingDrawn)) f.visible.push_back(s);
  if (f.decided) {
    f.visible.push_back(Stage::awards);
    f.visible.push_back(Stage::summary);
  }
  auto visible = [&](Stage s) { return std::find(f.visible.begin(), f.visible.end(), s) != f.visible.end(); };
  // A chosen stage that is not visible, such as one hidden during its draw, is ignored. The
  // fallback is the awards once decided, otherwise the last visible stage; the list is never empty
  // because the table is always in it.
  if (in.chosen && visible(*in.chosen)) f.current = *in.chosen;
  else if (f.decided) f.current = Stage::awards;
  else f.current = f.visible.back();

  auto chip = [&](Stage s, bool enabled) {
    f.chips.push_back({s, enabled, stageComplete(s, in.matches), s == f.current});
  };
  chip(Stage::table, true);
  if (f.hasKnockout) chip(Stage::bracket, true);
  // Unlike the visible list, the chips also include stages without matches, but disabled.
  for (const auto& [s, has] : candidates)
    if (!(f.hideDrawn && s == *f.beingDrawn)) chip(s, has);
  if (f.decided) {
    chip(Stage::awards, true);
    chip(Stage::summary, true);
  }
  return f;
}

std::optional<Stage> swipeTarget(const StageFacts& f, double velocity) {
  if (velocity == 0) return std::nullopt;
  const auto it = std::find(f.visible.begin(), f.visible.end(), f.current);
  if (it == f.visible.end()) return std::nullopt;
  // A positive velocity goes one stage back, a negative one goes forward. There is no wrap-around:
  // past either end the result is empty.
  const long pos = long(it - f.visible.begin()) + (velocity > 0 ? -1 : 1);
  if (pos < 0 || pos >= long(f.visible.size())) return std::nullopt;
  return f.visible[size_t(pos)];
}

AdvanceKind advanceKind(const StageInputs& in, const StageFacts& f) {
  if (!in.canManage || in.readOnly) return AdvanceKind::none;
  // Tested before canAdvance, so a running draw has to be announced before another round can be
  // offered.
  if (f.drawing) return AdvanceKind::announce;
  if (f.canAdvance) return in.manualPairing ? AdvanceKind::draw : AdvanceKind::oneShot;
  return AdvanceKind::none;
}

std::vector<MoreEntry> moreEntries(const StageInputs& in, const StageFacts& f) {
  std::vector<MoreEntry> out;
  out.push_back({QStringLiteral("pdf")});
  if (!in.readOnly && in.ocrAvailable) out.push_back({QStringLiteral("scan")});
  const bool tools = !in.readOnly && isMatchStage(f.current);
  const bool admin = in.role == 1 || in.role == 3;
  if (tools && in.isTest) {
    out.push_back({QString()});
    if (admin) out.push_back({QStringLiteral("fill")});
    out.push_back({QStringLiteral("clear"), true});
  }
  if (admin && in.adminToolsVisible) {
    out.push_back({QString()});
    out.push_back({QStringLiteral("heading"), true});
    out.push_back({QStringLiteral("undoDraw"), true});
    out.push_back({QStringLiteral("undoRound"), true});
  }
  return out;
}

bool scoreboardOffered(const StageInputs& in) {
  return !in.matches.empty() && (!in.signedIn || in.role != 0) && in.width >= 520;
}

// ---- group stage ----

GroupGrid groupGrid(int width, int groups) {
  GroupGrid g;
  // Each column takes 346, a card of at least 330 plus a gap of 16, and one more gap closes the
  // row. Width 1100 gives 1084 / 346 = 3 columns and cards of (1100 - 64) / 3, about 345. Below
  // 362 the single column stays and its card gets narrower than 330.
  g.columns = std::clamp((width - 16) / 346, 1, 6);
  if (groups > 0) g.columns = std::min(g.columns, groups);
  g.cardWidth = double(width - (g.columns + 1) * 16) / g.columns;
  return g;
}

Matches groupMatches(const Matches& matches, int64_t group) {
  Matches out;
  for (const auto& m : matches)
    if (m.phase == 0 && m.groupNo == group) out.push_back(m);
  return out;
}

bool groupComplete(const Matches& gm) {
  // The empty check is needed because all_of is true for an empty list.
  return !gm.empty() && std::all_of(gm.begin(), gm.end(), [](const auto& m) { return isDecided(m); });
}

int openCount(const Matches& gm) {
  return int(std::count_if(gm.begin(), gm.end(), [](const auto& m) { return !isDecided(m); }));
}

Matches sortedByNames(Matches matches, const QHash<QString, QString>& names) {
  // Compares lower-cased names by character code, not by locale, so "ä" sorts after "z". Matches
  // with equal names on both sides keep their order.
  std::stable_sort(matches.begin(), matches.end(), [&](const auto& x, const auto& y) {
    const QString ax = nameOf(names, x.playerAId).toLower(), ay = nameOf(names, y.playerAId).toLower();
    if (ax != ay) return QString::compare(ax, ay, Qt::CaseSensitive) < 0;
    return QString::compare(nameOf(names, x.playerBId).toLower(), nameOf(names, y.playerBId).toLower(),
                            Qt::CaseSensitive) < 0;
  });
  return matches;
}

bool playersEnterResults(const db::Tournament& t) { return t.resultEntryByPlayers.value_or(false) && t.status == 2; }

bool canEditMatch(const db::TournamentMatch& m, bool readOnly, bool canManage,
                  const std::optional<QString>& currentPlayer, bool playersEnter) {
  if (readOnly) return false;
  if (canManage) return true;
  // The check that currentPlayer is set matters: two empty optionals compare equal, so without it
  // a match with an open seat would be editable by a viewer without a player.
  return playersEnter && currentPlayer && (m.playerAId == currentPlayer || m.playerBId == currentPlayer);
}

bool groupMovesAllowed(const Matches& matches, bool canManage, bool readOnly, int groups) {
  if (!canManage || readOnly || groups < 2) return false;
  // Moves end with the first decided match in the list passed in, whichever phase it belongs to.
  return std::none_of(matches.begin(), matches.end(), [](const auto& m) { return isDecided(m); });
}

// ---- knock-out ----

std::map<int64_t, Matches> tiesOf(const Matches& matches, int64_t phase) {
  std::map<int64_t, Matches> out;
  for (const auto& m : matches)
    if (m.phase == phase) out[m.bracketSlot.value_or(0)].push_back(m);
  // A missing leg counts as leg 1, and legs with the same number keep their list order. The map
  // itself runs through the slots in ascending order.
  for (auto& [slot, legs] : out)
    std::stable_sort(legs.begin(), legs.end(),
                     [](const auto& x, const auto& y) { return x.leg.value_or(1) < y.leg.value_or(1); });
  return out;
}

bool tieDecided(const Matches& legs) {
  // A single leg never decides a tie, even with a winner and both scores.
  return legs.size() >= 2 && std::all_of(legs.begin(), legs.end(), [](const auto& m) { return isComplete(m); });
}

std::vector<LegResult> legRecords(const Matches& legs) {
  std::vector<LegResult> out;
  for (const auto& m : legs)
    out.push_back({m.playerAId.value_or(QString()), m.playerBId.value_or(QString()), int(m.leg.value_or(1)),
                   int(m.scoreA.value_or(0)), int(m.scoreB.value_or(0)), 0});
  return out;
}

std::optional<int> aggregateOf(const Matches& legs, const std::optional<QString>& player) {
  // Without this an empty id would match an open seat and add up its scores.
  if (!player) return std::nullopt;
  std::optional<int> sum;
  for (const auto& m : legs) {
    // The player is looked up on both sides because the seats can change between legs. With A 10:7
    // B and then B 9:8 A, A gets 10 + 8 = 18 and B 7 + 9 = 16. The sum stays empty, not 0, while
    // no score is recorded.
    if (m.playerAId == player && m.scoreA) sum = sum.value_or(0) + int(*m.scoreA);
    else if (m.playerBId == player && m.scoreB) sum = sum.value_or(0) + int(*m.scoreB);
  }
  return sum;
}

std::optional<TieOutcome> tieOutcome(const Matches& legs) {
  if (!tieDecided(legs)) return std::nullopt;
  // resolveTie names the winner; the aggregates are only added for both players and are not
  // compared here.
  const auto d = ChampionshipLogic::resolveTie(legRecords(legs));
  return TieOutcome{d.winner, d.loser, aggregateOf(legs, d.winner).value_or(0), aggregateOf(legs, d.loser).value_or(0)};
}

// Gives one match per slot, in slot order, to stand for the pairing: leg 1 if there is one, with a
// missing leg number counting as 1.
Matches pairingsOf(const Matches& matches, int64_t phase) {
  Matches out;
  for (const auto& [slot, legs] : tiesOf(matches, phase)) {
    const auto it = std::find_if(legs.begin(), legs.end(), [](const auto& m) { return m.leg.value_or(1) == 1; });
    if (it != legs.end()) {
      out.push_back(*it);
    } else {
      // The first of the slot in list order.
      for (const auto& m : matches)
        if (m.phase == phase && m.bracketSlot.value_or(0) == slot) {
          out.push_back(m);
          break;
        }
    }
  }
  return out;
}

bool phaseStarted(const Matches& matches, int64_t phase) {
  // A match with a playing time counts as started even without a winner.
  return std::any_of(matches.begin(), matches.end(), [&](const auto& m) { return m.phase == phase && isStarted(m); });
}

int distinctSlots(const Matches& matches, int64_t phase) {
  QSet<int64_t> slotSet;
  // Matches without a slot count together as slot 0, the same way tiesOf groups them.
  for (const auto& m : matches)
    if (m.phase == phase) slotSet.insert(m.bracketSlot.value_or(0));
  return int(slotSet.size());
}

}  // namespace kx::championship
