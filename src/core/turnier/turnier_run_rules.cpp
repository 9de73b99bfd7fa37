/*
 * Works out what the tournament view shows and allows, from matches, settings and the user's role,
 * and writes nothing back. computeTerms comes first: it condenses the inputs into one set of
 * terms, and the chips, banner, content and menu functions read those terms instead of deciding
 * anew. The remaining functions stand alone and serve the timer, the match list, result entry, the
 * pairing editor, the round log and the swap sheet. Two tests run through much of it: a match is
 * decided once it has a winner, and real once it has a second team, which a bye lacks.
 */
#include "core/turnier/turnier_run_rules.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "core/db/display_names.h"
#include "core/repositories/turnier_repository.h"
#include "core/turnier/lane_planning.h"
#include "core/turnier/system_table.h"
#include "core/turnier/turnier_logic.h"
#include "l10n/date_format.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx {

namespace trx = texts::turnierRun;

namespace {

RoundSettingsSource settingsOf(const db::Tournament& t) {
  return RoundSettingsSource{t.roundTimeLimit, t.endsAfterTimeLimit, t.pointsToWin, t.roundParams};
}

// Scores are not looked at, so a bye with a winner set is decided as well.
bool isDecided(const db::TournamentRoundMatch& m) { return m.winnerTeamId.has_value(); }
bool isReal(const db::TournamentRoundMatch& m) { return m.teamBId.has_value(); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

// A round without matches is not complete, so an undrawn round cannot pass as finished. Byes count
// here: one without a winner keeps the round incomplete.
bool roundComplete(const Matches& ms, int round) {
  bool any = false;
  for (const auto& m : ms) {
    if (m.roundNo != round) continue;
    any = true;
    if (!isDecided(m)) return false;
  }
  return any;
}

// Byes are left out, because a winner on a bye does not mean that anything was played.
bool roundHasResult(const Matches& ms, int round) {
  for (const auto& m : ms)
    if (m.roundNo == round && isReal(m) && isDecided(m)) return true;
  return false;
}

int teamsInRound(const Matches& ms, int round) {
  QSet<QString> ids;
  for (const auto& m : ms) {
    if (m.roundNo != round) continue;
    if (m.teamAId) ids.insert(*m.teamAId);
    if (m.teamBId) ids.insert(*m.teamBId);
  }
  return int(ids.size());
}

namespace {
// The set gives ascending numbers without repeats; computeTerms relies on that when it takes the
// last entry as the latest round.
std::vector<int> drawnRoundsOf(const Matches& ms) {
  std::set<int> s;
  for (const auto& m : ms) s.insert(int(m.roundNo));
  return {s.begin(), s.end()};
}
}  // namespace

std::optional<Timestamp> roundTimerStart(const Matches& ms, int round) {
  for (const auto& m : ms)
    if (m.roundNo == round && m.timerStartedAt) return m.timerStartedAt;
  return std::nullopt;
}

// The order of the steps matters, as later terms build on earlier ones: allPlannedRoundsPlayed
// needs canAdvance, and the banner terms need the counts of the games in play. Every field of the
// tournament is read behind a check, since there may be none loaded yet.
ViewTerms computeTerms(const ViewInputs& in) {
  ViewTerms t;
  const auto& tour = in.tournament;
  const auto& ms = in.matches;
  t.narrow = in.width < 600;
  t.readOnly = in.readOnly;
  t.player = in.role == 0;
  t.admin = in.role == 1 || in.role == 3;
  t.manager = in.canManage;
  // Without a tournament the status is -1, which matches none of the checks below, so nothing is
  // running, ended or open for registration.
  t.status = tour ? int(tour->status) : -1;
  t.running = t.status == 2;
  t.ended = t.status == 4 || t.status == 5;
  t.editor = t.manager && !t.ended;
  t.testTools = tour && tour->isTest.value_or(false) && t.manager && (t.status == 2 || t.status == 5);
  t.plannedRounds = tour ? int(tour->rounds.value_or(0)) : 0;
  t.system = tour ? int(tour->tournamentSystem.value_or(0)) : 0;
  t.variant = tour ? int(tour->variant.value_or(0)) : 0;
  t.supermelee = t.variant == 1;
  t.teamTournament = (tour ? tour->teamSize.value_or(1) : 1) > 1;
  // The user's setting wins; without one, names are shown unless the view is narrow.
  t.playerNamesShown = in.showNamesSetting.value_or(!t.narrow);
  t.playersEnterResults = !t.readOnly && t.running && tour && tour->resultEntryByPlayers.value_or(false);
  t.drawnRounds = drawnRoundsOf(ms);
  t.hasMatches = !ms.empty();
  if (!t.drawnRounds.empty()) t.latestRound = t.drawnRounds.back();
  // The current round is the lowest one that is open and still lacks a result, so a round further
  // on does not hide unfinished games.
  for (int n : t.drawnRounds)
    if (roundOpen(t.system, ms, n) && !roundComplete(ms, n)) {
      t.currentRound = n;
      break;
    }
  if (!t.currentRound) t.currentRound = t.latestRound;
  // The selection also carries section codes, so it picks a round only if it is positive and that
  // round has been drawn. Anything else falls back to the current round.
  if (in.selected && *in.selected > 0 && contains(t.drawnRounds, *in.selected)) t.shownRound = in.selected;
  else t.shownRound = t.currentRound;
  // Starts out false when there are no matches, so the menu does not offer to delete a draw that
  // does not exist.
  t.noMatchStarted = t.hasMatches;
  for (const auto& m : ms)
    if (isReal(m) && (isDecided(m) || m.timerStartedAt)) t.noMatchStarted = false;
  t.roundPhase = tour ? int(tour->roundPhase.value_or(0)) : 0;
  t.drawing = t.running && t.roundPhase == 1;
  t.manualPairing = tour && tour->manualPairing.value_or(false);
  t.extendable = t.supermelee || systemRow(t.system).extendable;
  const bool storeAdvance = TurnierRepository::canAdvance(ms, t.system, tour ? tour->rounds : std::nullopt, t.variant);
  // Unlike canAdvance this does not ask for edit rights, so it also holds for someone who only
  // watches.
  t.roundFinished = !t.drawing && storeAdvance;
  // Only a running tournament draws on; one set back resumes first.
  t.canAdvance = !t.readOnly && t.editor && t.running && storeAdvance;
  t.complete = TurnierRepository::isComplete(ms, t.system, tour ? tour->rounds : std::nullopt, t.variant);
  t.allPlannedRoundsPlayed = t.extendable && t.editor && !t.readOnly && t.running && t.hasMatches && t.latestRound &&
                             roundComplete(ms, *t.latestRound) && !t.canAdvance;
  // The rounds being played: open and not yet decided (several where
  // brackets advance apart), else the latest round.
  for (int n : t.drawnRounds)
    if (roundOpen(t.system, ms, n) && !roundComplete(ms, n)) t.roundsInPlay.push_back(n);
  // With every round decided the latest one stands in, so the counts below still describe
  // something.
  if (t.roundsInPlay.empty() && t.latestRound) t.roundsInPlay.push_back(*t.latestRound);
  // What is being played of those rounds: each bracket's part not yet decided
  // (a round's decided winners' games are not in play beside its losers' games).
  std::set<std::pair<int, int64_t>> open, all;
  for (const auto& m : ms)
    if (contains(t.roundsInPlay, int(m.roundNo))) {
      all.insert({int(m.roundNo), m.bracket});
      if (!isDecided(m)) open.insert({int(m.roundNo), m.bracket});
    }
  // Once nothing is open, all brackets of those rounds count, so the result counter shows them as
  // full and not as empty.
  const auto& units = open.empty() ? all : open;
  auto inPlay = [&](const db::TournamentRoundMatch& m) { return units.count({int(m.roundNo), m.bracket}) > 0; };
  bool playHasResult = false;
  const bool playOpen = !open.empty();
  for (const auto& m : ms)
    if (inPlay(m) && isReal(m)) {
      // Byes are left out of both counters, so the progress covers only games that have to be
      // played.
      ++t.roundGames;
      if (isDecided(m)) ++t.roundResults, playHasResult = true;
    }
  // The banner speaks of the round its tab shows: an older, decided round's
  // tab says nothing of the one being played.
  const bool shownInPlay = !t.shownRound || contains(t.roundsInPlay, *t.shownRound);
  t.playOpen = playOpen;
  // Holds before the first result of the games in play, and resultsComingIn from the first result
  // until the last, so the two are never true together.
  t.roundInProgress = t.editor && !t.readOnly && t.running && !t.drawing && t.latestRound && !playHasResult &&
                      !t.allPlannedRoundsPlayed && shownInPlay;
  t.resultsComingIn = t.editor && !t.readOnly && t.running && !t.drawing && t.latestRound && t.roundResults > 0 &&
                      playOpen && shownInPlay;
  if (playOpen) {
    // The rounds as they will stand with every result in: who wins does not
    // change whether another round follows.
    Matches done = ms;
    // The winners are filled into a copy, so the caller's matches keep their open results. A match
    // without team A stays undecided, as there is nobody to name.
    for (auto& m : done)
      if (inPlay(m) && !isDecided(m) && m.teamAId) {
        m.winnerTeamId = m.teamAId;
        m.scoreA = int64_t(13);
        m.scoreB = int64_t(0);
      }
    t.bannerAhead =
        t.extendable || TurnierRepository::canAdvance(done, t.system, tour ? tour->rounds : std::nullopt, t.variant);
  }
  // The check that shownRound is set is needed because two empty optionals compare equal.
  t.unannouncedRound = t.drawing && t.shownRound && t.shownRound == t.latestRound;
  if (tour && t.shownRound) {
    const auto p = RoundParams::resolve(settingsOf(*tour), *t.shownRound);
    // A limit below one minute is treated as no limit.
    if (p.timeLimit && *p.timeLimit >= 1) t.roundTimeLimit = int(*p.timeLimit);
  }
  t.helpersShown = in.helpersFeature && (!tour || tour->helpersEnabled.value_or(true));
  t.registrationOpen = t.status == 0 || t.status == 1 || t.status == 6;
  // Matches exist although the status is back before the start of play: the tournament was running
  // and has been set back.
  t.setBack = t.editor && !t.readOnly && (t.registrationOpen || t.status == 3) && t.hasMatches;
  t.teamsWithdrawable = t.editor && !t.readOnly && t.running && t.hasMatches && !t.supermelee;
  return t;
}

// Builds the chips in display order. A section chip is selected by its code, a round chip only
// when no section claims the view; the conditions have to match those in contentOf, or the
// highlighted chip and the visible content would disagree.
std::vector<Chip> chipsOf(const ViewTerms& t, const ViewInputs& in, Language lang) {
  std::vector<Chip> out;
  const auto sel = in.selected;
  const bool helpersSection = t.helpersShown && sel == section::helpers;
  // Registration is also the default while it is open and nothing has been drawn.
  const bool registrationSection = t.registrationOpen && (sel == section::registration || !t.hasMatches);
  if (t.running) out.push_back({Chip::Kind::phase, 0, {}, true, false, false});
  if (t.helpersShown) out.push_back({Chip::Kind::helpers, 0, trx::chipHelpers.in(lang), true, helpersSection, false});
  if (t.hasMatches)
    out.push_back({Chip::Kind::standings, 0, trx::chipStandings.in(lang), true, sel == section::standings, false});
  if (t.hasMatches && systemRow(t.system).engine().hasBrackets())
    out.push_back({Chip::Kind::bracket, 0, trx::chipBracket.in(lang), true, sel == section::bracket, false});
  if (t.registrationOpen)
    out.push_back({Chip::Kind::registration, 0, trx::chipRegistration.in(lang), true, registrationSection, false});
  // Planned rounds get a chip before they are drawn: with 2 rounds drawn and 5 planned there are
  // five chips, of which 3 to 5 are disabled.
  const int last = std::max(t.latestRound.value_or(0), t.plannedRounds);
  const bool sectionShown = helpersSection || registrationSection || sel == section::awards ||
                            sel == section::summary || sel == section::bracket || sel == section::standings;
  // The award ceremony also shows by itself for a finished, complete tournament.
  const bool awardsShown = sel == section::awards || (!sel && t.complete && t.status == 5);
  for (int n = 1; n <= last; ++n) {
    Chip c{Chip::Kind::round,           n, roundChipTitle(t.system, in.matches, n, lang), false, false,
           roundComplete(in.matches, n)};
    const bool drawn = contains(t.drawnRounds, n);
    // A running tournament lets the user open only the rounds that count as open, an ended one
    // every drawn round. In any other status, such as after being set back, no round chip is
    // enabled.
    c.enabled = drawn && (t.running ? roundOpen(t.system, in.matches, n) : t.ended);
    c.selected = c.enabled && !sectionShown && !awardsShown && t.shownRound == n;
    out.push_back(c);
  }
  if (t.complete) {
    out.push_back({Chip::Kind::awards, 0, trx::chipAwards.in(lang), true, awardsShown, false});
    out.push_back({Chip::Kind::summary, 0, trx::chipSummary.in(lang), true, sel == section::summary, false});
  }
  return out;
}

// The order sets the priority, as several conditions can hold at once. The drawing phase is tested
// before read-only, so an editor sees it in a read-only view too.
Banner bannerOf(const ViewTerms& t) {
  if (t.drawing && t.editor) return Banner::drawing;
  if (t.readOnly) return Banner::none;
  if (t.setBack) return Banner::setBack;
  // "Round over" only once every bracket's games of the round are in.
  if (t.canAdvance && !t.playOpen) return Banner::canAdvance;
  if (t.allPlannedRoundsPlayed) return Banner::allPlayed;
  if (t.roundInProgress) return Banner::inProgress;
  if (t.resultsComingIn) return Banner::resultsComingIn;
  return Banner::none;
}

// The first match wins, so helpers come before registration, and open registration without matches
// comes before any other section.
Content contentOf(const ViewTerms& t, std::optional<int> sel) {
  if (t.helpersShown && sel == section::helpers) return Content::helpers;
  if (t.registrationOpen && (sel == section::registration || !t.hasMatches)) return Content::registration;
  if (sel == section::awards || (!sel && t.complete && t.status == 5)) return Content::awards;
  if (sel == section::summary) return Content::summary;
  if (sel == section::bracket) return Content::bracket;
  // Without a round to show, the standings serve as the fallback.
  if (sel == section::standings || !t.shownRound) return Content::standings;
  return Content::round;
}

// ---- menu ----

bool menuOffered(const ViewTerms& t) { return !t.readOnly && ((t.manager && t.hasMatches) || t.testTools); }

std::vector<RoundMenuEntry> menuEntries(const ViewTerms& t, const ViewInputs& in) {
  std::vector<RoundMenuEntry> out;
  // Adds no divider at the top or right after another one, so groups can be left out without
  // leaving stray lines.
  auto divider = [&] {
    if (!out.empty() && out.back().kind != RoundMenuEntry::Kind::divider)
      out.push_back({RoundMenuEntry::Kind::divider, {}});
  };
  auto plain = [&](const char* key) { out.push_back({RoundMenuEntry::Kind::plain, QString::fromLatin1(key)}); };
  const bool mm = t.manager && t.hasMatches;
  if (mm) {
    plain("winLoss");
    plain("roundLog");
    if (t.teamTournament)
      out.push_back({RoundMenuEntry::Kind::check, QStringLiteral("togglePlayerNames"), t.playerNamesShown});
  }
  // The editing entries are collected apart, so that the divider before them appears only if there
  // is at least one.
  std::vector<RoundMenuEntry> block;
  auto add = [&](const char* key) { block.push_back({RoundMenuEntry::Kind::plain, QString::fromLatin1(key)}); };
  const bool edit = t.editor && !t.readOnly;
  if (mm) add("swapPlayer");
  if (t.teamsWithdrawable) add("withdrawTeam");
  // Extending disappears once all planned rounds are played, the state for which bannerOf has a
  // banner of its own.
  if (t.extendable && edit && t.hasMatches && !t.allPlannedRoundsPlayed) add("extendRound");
  // Only rounds not yet drawn can be cut: with 3 drawn and 5 planned the entry shows, with 5 drawn
  // it does not.
  if (t.extendable && edit && t.hasMatches && t.latestRound && *t.latestRound < t.plannedRounds) add("shortenRound");
  // The parameters of the shown round are open to change only until its first real result.
  if (edit && t.running && t.shownRound && !roundHasResult(in.matches, *t.shownRound)) {
    RoundMenuEntry e{RoundMenuEntry::Kind::plain, QStringLiteral("roundParams")};
    e.customParams = in.tournament && hasCustomParams(*in.tournament, *t.shownRound);
    block.push_back(e);
  }
  if (t.roundInProgress) add("editPairings");
  // Taking back a draw starts at round 2, since round 1 falls under deleting the whole draw.
  // Admins get both actions from their own group further down, where undoing does not depend on
  // missing results.
  if (!t.admin && t.manager && !t.readOnly && t.running && t.latestRound && *t.latestRound >= 2 &&
      !roundHasResult(in.matches, *t.latestRound))
    add("undoDraw");
  if (!t.admin && t.editor && t.noMatchStarted) add("deleteDraw");
  if (!block.empty()) {
    divider();
    out.insert(out.end(), block.begin(), block.end());
  }
  if (t.manager && !t.readOnly && t.complete) {
    divider();
    plain("pdfHistory");
    plain("pdfSummary");
  }
  // Being an admin is not enough: the tools must also be switched visible, and there must be
  // matches to work on.
  if (t.admin && in.adminToolsVisible && t.hasMatches) {
    divider();
    out.push_back({RoundMenuEntry::Kind::heading, QStringLiteral("adminTools")});
    auto admin = [&](const char* key) { out.push_back({RoundMenuEntry::Kind::admin, QString::fromLatin1(key)}); };
    if (t.ended) admin("annulAwards");
    if (t.latestRound && *t.latestRound >= 2) admin("undoLatestDraw");
    admin("undoRoundResults");
    if (t.noMatchStarted) admin("deleteDraw");
    if (t.testTools) {
      admin("fill");
      admin("clear");
    }
  }
  return out;
}

QString menuEntryText(const RoundMenuEntry& e, Language lang) {
  // The keys must match the strings used in menuEntries. The map stores pointers to the texts, so
  // one map built on first use serves every language.
  static const std::map<QString, const Text*> texts{
      {QStringLiteral("winLoss"), &trx::winLoss},
      {QStringLiteral("roundLog"), &trx::roundLog},
      {QStringLiteral("togglePlayerNames"), &trx::togglePlayerNames},
      {QStringLiteral("swapPlayer"), &trx::swapPlayer},
      {QStringLiteral("withdrawTeam"), &trx::withdrawTeam},
      {QStringLiteral("extendRound"), &trx::addRound},
      {QStringLiteral("shortenRound"), &trx::shortenRound},
      {QStringLiteral("roundParams"), &trx::roundParams},
      {QStringLiteral("editPairings"), &trx::adjustPairings},
      {QStringLiteral("undoDraw"), &trx::undoDraw},
      {QStringLiteral("undoLatestDraw"), &trx::undoDraw},
      {QStringLiteral("deleteDraw"), &trx::deleteDraw},
      {QStringLiteral("pdfHistory"), &trx::printHistory},
      {QStringLiteral("pdfSummary"), &trx::pdfSummary},
      {QStringLiteral("adminTools"), &trx::adminTools},
      {QStringLiteral("annulAwards"), &trx::annulAwards},
      {QStringLiteral("undoRoundResults"), &trx::undoRoundResults},
      {QStringLiteral("fill"), &trx::fillRandom},
      {QStringLiteral("clear"), &trx::clearRound},
  };
  const auto it = texts.find(e.key);
  // An unknown key is returned as it stands, so an entry missing from the map shows its key
  // instead of an empty line.
  if (it == texts.end()) return e.key;
  QString s = it->second->in(lang);
  if (e.customParams) s += QStringLiteral(" • ") + trx::customParams.in(lang);
  return s;
}

std::vector<int> roundsWithResults(const Matches& ms) {
  std::set<int> s;
  for (const auto& m : ms)
    if (isReal(m) && isDecided(m)) s.insert(int(m.roundNo));
  return {s.begin(), s.end()};
}

// withResults selects one of two disjoint lists: true gives the rounds with at least one real
// result, false those without. Their order is that of roundsToTakeBack.
std::vector<DrawRound> roundsToUndo(const Matches& ms, int64_t system, bool supermelee, bool withResults,
                                    const QSet<QString>& withdrawn) {
  std::vector<DrawRound> out;
  for (const auto& r : roundsToTakeBack(ms, system, supermelee, withdrawn)) {
    // Round and bracket must both match, so a result in one bracket does not mark another bracket
    // of the same round as played.
    const bool played = std::any_of(ms.begin(), ms.end(), [&](const auto& m) {
      return m.roundNo == r.round && m.bracket == r.bracket && isReal(m) && isDecided(m);
    });
    if (played == withResults) out.push_back(r);
  }
  return out;
}

// The bracket is added only where it has a heading; otherwise the round number stands alone.
QString drawRoundLabel(int64_t system, const DrawRound& r, Language lang) {
  const QString round = trx::round.in(lang) + QString::number(r.round);
  const QString bracket = bracketHeading(system, r.bracket, lang);
  return bracket.isEmpty() ? round : round + QStringLiteral(" · ") + bracket;
}

// ---- timer ----

int64_t timerRemaining(int limitMinutes, const std::optional<Timestamp>& start, const Timestamp& now) {
  const int64_t full = int64_t(limitMinutes) * 60;
  if (!start) return full;
  // Whole seconds, truncated towards zero: a start a fraction ahead gives the full time.
  const int64_t elapsed = (now.micros() - start->micros()) / 1000000;
  // Stops at 0 once time is up: a limit of 45 minutes is 2700 seconds, so 2000 seconds in 700
  // remain, and 3000 seconds in it is 0. There is no upper stop, so a start 10 seconds ahead gives
  // 2710.
  return std::max<int64_t>(0, full - elapsed);
}

// Minutes are not turned into hours: 4500 seconds read 75:00, and 65 seconds read 01:05. Expects a
// value that is not negative, as timerRemaining delivers.
QString timerText(int64_t r) {
  return QStringLiteral("%1:%2").arg(r / 60, 2, 10, QLatin1Char('0')).arg(r % 60, 2, 10, QLatin1Char('0'));
}

// ---- round matches view ----

int laneCompare(const std::optional<QString>& a, const std::optional<QString>& b) {
  // Matches without a lane go last, and two of them are level, so that the caller's second key
  // decides.
  if (!a && !b) return 0;
  if (!a) return 1;
  if (!b) return -1;
  // Cuts a label into runs of digits and other characters, so that numbers compare by value: "Lane
  // 2" comes before "Lane 10", which plain text order would reverse.
  static const QRegularExpression runs(QStringLiteral("\\d+|\\D+"));
  auto split = [](const QString& s) {
    QStringList out;
    auto it = runs.globalMatch(s);
    while (it.hasNext()) out << it.next().captured(0);
    return out;
  };
  const QStringList ra = split(*a), rb = split(*b);
  for (qsizetype i = 0; i < std::min(ra.size(), rb.size()); ++i) {
    bool okA = false, okB = false;
    // A run counts as a number only if it converts on both sides; text, or digits too long for 64
    // bits, is compared as text without regard to case.
    const qlonglong na = ra[i].trimmed().toLongLong(&okA), nb = rb[i].trimmed().toLongLong(&okB);
    int c = 0;
    if (okA && okB) c = na < nb ? -1 : (na > nb ? 1 : 0);
    else c = QString::compare(ra[i].toLower(), rb[i].toLower());
    if (c != 0) return c < 0 ? -1 : 1;
  }
  // If all shared runs are equal, the shorter label comes first, so "A" stands before "A1".
  if (ra.size() != rb.size()) return ra.size() < rb.size() ? -1 : 1;
  return 0;
}

Matches orderRoundMatches(const Matches& roundMatches, const QHash<QString, int>& firstSeen,
                          const QHash<QString, QString>& laneLabels, bool assignLanesOnDraw) {
  Matches out = roundMatches;
  const bool anyLane = std::any_of(out.begin(), out.end(), [](const auto& m) { return m.laneId.has_value(); });
  // A match that has not been seen before gets the largest rank and so goes to the end.
  auto seen = [&](const db::TournamentRoundMatch& m) { return firstSeen.value(m.id, INT_MAX); };
  auto label = [&](const db::TournamentRoundMatch& m) -> std::optional<QString> {
    // A lane without a known label is treated like no lane, which puts the match behind those with
    // a label.
    if (!m.laneId || !laneLabels.contains(*m.laneId)) return std::nullopt;
    return laneLabels.value(*m.laneId);
  };
  if (assignLanesOnDraw && anyLane)
    std::stable_sort(out.begin(), out.end(), [&](const auto& x, const auto& y) {
      // Matches on equal labels fall back to the order first seen, so the list does not jump when
      // lanes are assigned.
      const int c = laneCompare(label(x), label(y));
      return c != 0 ? c < 0 : seen(x) < seen(y);
    });
  else std::stable_sort(out.begin(), out.end(), [&](const auto& x, const auto& y) { return seen(x) < seen(y); });
  return out;
}

// A round is locked as soon as a later one has a real game that is decided or whose timer has
// started. Byes in later rounds do not lock it.
bool roundLocked(const Matches& ms, int round) {
  for (const auto& m : ms)
    if (m.roundNo > round && isReal(m) && (isDecided(m) || m.timerStartedAt)) return true;
  return false;
}

QString membersTooltip(const QStringList& names, int teamSize, Language lang) {
  if (names.isEmpty()) return {};
  QString s = names.join(QLatin1Char('\n'));
  // The note on balls appears only when the number of members differs from the team size: three
  // names in a team of 2 give 6 / 3 = 2 each.
  if (teamSize >= 2 && names.size() != teamSize) {
    const QString note =
        names.size() == 1 ? trx::soloBalls.in(lang) : trx::ballsEach.in(lang).arg(6 / int(names.size()));
    s += QStringLiteral("\n(") + note + QLatin1Char(')');
  }
  return s;
}

std::optional<QString> membersLine(const QStringList& names, const QString& displayName) {
  // A team of one under a name of its own shows its player too.
  if (!names.isEmpty() && names.join(QStringLiteral(" / ")) != displayName) return names.join(QStringLiteral(", "));
  return std::nullopt;
}

// Collects from two places, the player's own participant entry and the id lists kept on the teams,
// as a player may be recorded in either. The set drops a team found twice, and without a player
// the result is empty.
QSet<QString> teamsOfPlayer(const std::optional<QString>& playerId, const std::vector<TournamentWithPlayer>& parts,
                            const std::vector<db::TournamentTeam>& teams) {
  QSet<QString> out;
  if (!playerId) return out;
  for (const auto& p : parts)
    if (p.player.id == *playerId && p.participant.teamId) out.insert(*p.participant.teamId);
  for (const auto& t : teams) {
    if (!t.memberIds) continue;
    // The list is split at commas, and each id is trimmed because spaces may follow them.
    for (const auto& id : t.memberIds->split(QLatin1Char(',')))
      if (id.trimmed() == *playerId) out.insert(t.id);
  }
  return out;
}

// The order of the checks is the rule: a lock stops everyone, editors may then change decided
// results too, and players may enter only an undecided result of a team of their own.
bool resultEditable(const db::TournamentRoundMatch& m, bool locked, bool canEdit, bool allowPlayerEntry,
                    const QSet<QString>& myTeams) {
  if (locked) return false;
  if (canEdit) return true;
  if (!allowPlayerEntry || isDecided(m)) return false;
  return (m.teamAId && myTeams.contains(*m.teamAId)) || (m.teamBId && myTeams.contains(*m.teamBId));
}

QString byeSubtitle(const db::TournamentRoundMatch& m, Language lang) {
  // A missing score becomes empty text, so the brackets then hold just the colon.
  auto num = [](const std::optional<int64_t>& v) { return v ? QString::number(*v) : QString(); };
  return trx::bye.in(lang) + QStringLiteral(" (") + num(m.scoreA) + QLatin1Char(':') + num(m.scoreB) + QLatin1Char(')');
}

// ---- result dialog ----

ResultCheck checkResult(std::optional<int> a, std::optional<int> b, int n, bool hasTimeLimit, bool bump) {
  ResultCheck r;
  if (!a || !b) {
    r.error = ResultCheck::Error::required;
    return r;
  }
  int A = *a, B = *b;
  // The special case of a timed round in which time ran out before either side reached n.
  const bool timeCase = hasTimeLimit && A != n && B != n;
  if (timeCase && A == B) {
    r.error = ResultCheck::Error::draw;
    return r;
  }
  // Both scores rise by what the leader lacks, so the margin stays: with n = 13, 9:7 has a gap of
  // 4 and becomes 13:11.
  if (timeCase && bump) {
    const int gap = n - std::max(A, B);
    A += gap;
    B += gap;
  }
  bool valid;
  // Stopped by time and not raised, any two different scores from 0 to n will do, such as 9:7. In
  // all other cases the higher score must be exactly n and the lower one below it.
  if (timeCase && !bump) valid = A >= 0 && B >= 0 && A <= n && B <= n && A != B;
  else valid = A >= 0 && B >= 0 && A != B && std::max(A, B) == n && std::min(A, B) < n;
  if (!valid) {
    r.error = ResultCheck::Error::invalid;
    return r;
  }
  r.scoreA = A;
  r.scoreB = B;
  return r;
}

// Without a time limit one side must end on n, so a first entry of 7 with n = 13 fills in 13 for
// the other side. A score already entered is never replaced, and an entry of n itself leaves the
// other side open.
std::optional<int> autoOtherScore(int value, std::optional<int> other, int n, bool hasTimeLimit) {
  if (!hasTimeLimit && value != n && !other) return n;
  return std::nullopt;
}

QString resultErrorText(ResultCheck::Error e, int n, Language lang) {
  switch (e) {
    case ResultCheck::Error::required: return trx::required.in(lang);
    case ResultCheck::Error::draw: return trx::drawImpossible.in(lang);
    case ResultCheck::Error::invalid: return trx::mustReach.in(lang).arg(n);
    case ResultCheck::Error::none: break;
  }
  return {};
}

// The lane already set on the match stays in the list even if it is inactive or not chosen for the
// tournament; otherwise the current value could not be shown. An empty choice means no
// restriction, and a lane without an active flag counts as active.
std::vector<db::VenueLane> resultLaneChoices(const std::vector<db::VenueLane>& venueLanes,
                                             const std::optional<QString>& laneIds,
                                             const std::optional<QString>& current) {
  const QStringList chosen = parseLaneIds(laneIds);
  std::vector<db::VenueLane> out;
  for (const auto& l : venueLanes) {
    const bool own = current && l.id == *current;
    if (!own && !l.active.value_or(true)) continue;
    if (!own && !chosen.isEmpty() && !chosen.contains(l.id)) continue;
    out.push_back(l);
  }
  return out;
}

std::vector<db::VenueLane> laneSheetChoices(const std::vector<db::VenueLane>& venueLanes,
                                            const std::optional<QString>& laneIds) {
  // No match stands behind this list, so no lane gets the exception for a current one.
  return resultLaneChoices(venueLanes, laneIds, std::nullopt);
}

// ---- pairing editor ----

bool isRematch(const std::optional<QString>& a, const std::optional<QString>& b, const QSet<QString>& keys) {
  // A bye has no opponent and so cannot be a rematch.
  if (!a || !b) return false;
  return keys.contains(TurnierLogic::pairKey(*a, *b));
}

int rematchCount(const std::vector<Pairing>& ps, const QSet<QString>& keys) {
  int n = 0;
  for (const auto& p : ps)
    if (isRematch(p.a, p.b, keys)) ++n;
  return n;
}

// Tries each swap of one team from pairing i with one team from another pairing and keeps the one
// that leaves the fewest rematches overall. Gives nothing if i is out of range or if each swap
// leaves pairing i a rematch.
std::optional<std::pair<QString, QString>> suggestRematchSwap(const std::vector<Pairing>& ps, const QSet<QString>& keys,
                                                              int i) {
  if (i < 0 || i >= int(ps.size())) return std::nullopt;
  auto teamsOf = [](const Pairing& p) {
    QStringList out{p.a};
    if (p.b) out << *p.b;
    return out;
  };
  auto apply = [&](const QString& x, const QString& y) {
    std::vector<Pairing> trial = ps;
    // Exchanges the two ids wherever they occur, so each team still appears as often as before.
    auto sw = [&](QString& id) {
      if (id == x) id = y;
      else if (id == y) id = x;
    };
    for (auto& p : trial) {
      sw(p.a);
      if (p.b) sw(*p.b);
    }
    return trial;
  };
  std::optional<std::pair<QString, QString>> best;
  int bestCount = 1 << 30;
  const QStringList X = teamsOf(ps[size_t(i)]);
  for (int j = 0; j < int(ps.size()); ++j) {
    if (j == i) continue;
    const QStringList Y = teamsOf(ps[size_t(j)]);
    for (const auto& x : X)
      for (const auto& y : Y) {
        const auto trial = apply(x, y);
        const auto& pi = trial[size_t(i)];
        // A swap that only turns pairing i into another rematch is no help, even if it lowers the
        // total elsewhere.
        if (pi.b && keys.contains(TurnierLogic::pairKey(pi.a, *pi.b))) continue;
        const int count = rematchCount(trial, keys);
        // Among equally good swaps the first one found stays, so the suggestion is the same each
        // time for the same pairings.
        if (count < bestCount) {
          best = std::make_pair(x, y);
          bestCount = count;
        }
      }
  }
  return best;
}

std::vector<Pairing> roundPairings(const Matches& ms, int round) {
  Matches rm;
  for (const auto& m : ms)
    if (m.roundNo == round) rm.push_back(m);
  // Sorting by id makes the pairings come out in the same order however the matches were loaded.
  // assembleRoundInfo sorts the same way, so the log lists them alike.
  std::sort(rm.begin(), rm.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
  std::vector<Pairing> out;
  for (const auto& m : rm)
    if (m.teamAId) out.push_back({*m.teamAId, m.teamBId});
  return out;
}

// Takes only rounds before the given one; its own pairings would otherwise all be reported as
// rematches.
QSet<QString> earlierPairKeys(const Matches& ms, int round) {
  QSet<QString> keys;
  for (const auto& m : ms)
    if (m.roundNo < round && m.teamAId && m.teamBId) keys.insert(TurnierLogic::pairKey(*m.teamAId, *m.teamBId));
  return keys;
}

QString rematchText(int count, Language lang) {
  return count == 1 ? trx::oneRematch.in(lang) : trx::manyRematches.in(lang).arg(count);
}

// ---- round parameters ----

ParamsStart paramsStart(const db::Tournament& t, int round) {
  const auto p = RoundParams::resolve(settingsOf(t), round);
  ParamsStart s;
  if (p.timeLimit && *p.timeLimit >= 1) s.timeLimit = int(*p.timeLimit);
  // Clamps before narrowing to int, so a stored value outside 0 to 2 ends up at the nearer bound.
  s.endsAfter = int(std::clamp<int64_t>(p.endsAfterTimeLimit, 0, 2));
  s.pointsToWin = int(p.pointsToWin);
  return s;
}

bool hasCustomParams(const db::Tournament& t, int round) {
  const auto src = settingsOf(t);
  // The mere presence of an entry for the round counts, whether or not its values differ from the
  // defaults.
  for (const auto& [r, _] : RoundParams::parseOverrides(t.roundParams, RoundParams::defaultsOf(src)))
    if (r == round) return true;
  return false;
}

// ---- round log ----

std::vector<TurnierRoundInfo> assembleRoundInfo(const QHash<QString, QString>& laneLabels,
                                                const std::vector<db::TournamentRoundLogData>& log, bool manualPairing,
                                                const Matches& matches, const QHash<QString, QString>& teamNames,
                                                Language lang) {
  // Rounds come from the log and from the matches together, so a round with messages but no
  // matches still gets its section. The set puts them in ascending order.
  std::set<int> rounds;
  for (const auto& e : log) rounds.insert(int(e.roundNo));
  for (const auto& m : matches) rounds.insert(int(m.roundNo));
  // A team that is not in the map appears as a dash instead of an empty name.
  auto nameOf = [&](const QString& id) { return teamNames.value(id, QStringLiteral("—")); };
  std::vector<TurnierRoundInfo> out;
  for (int r : rounds) {
    TurnierRoundInfo info;
    info.roundNo = r;
    info.heading = trx::round.in(lang) + QString::number(r);
    for (const auto& e : log)
      if (e.roundNo == r) info.logMessages << e.message;
    Matches rm;
    for (const auto& m : matches)
      if (m.roundNo == r && m.teamAId) rm.push_back(m);
    std::sort(rm.begin(), rm.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
    for (const auto& m : rm) {
      TurnierRoundPairing p;
      p.teamA = nameOf(*m.teamAId);
      if (m.teamBId) p.teamB = nameOf(*m.teamBId);
      if (m.scoreA) p.scoreA = int(*m.scoreA);
      if (m.scoreB) p.scoreB = int(*m.scoreB);
      if (m.laneId && laneLabels.contains(*m.laneId)) p.lane = laneLabels.value(*m.laneId);
      p.playedAt = m.playedAt;
      // An update counts as a later change only if it comes more than 5 seconds after the result:
      // 3 seconds leaves changedAt empty, 6 seconds sets it. This keeps the saving of the result
      // itself from showing as a correction.
      if (m.playedAt && m.updatedAt.micros() - m.playedAt->micros() > 5 * 1000000LL) p.changedAt = m.updatedAt;
      info.pairings.push_back(p);
    }
    info.manualPairing = manualPairing;
    out.push_back(info);
  }
  return out;
}

// Gives empty text when neither stamp exists, which roundLogText uses to leave out the brackets.
QString stampLine(const TurnierRoundPairing& p, Language lang) {
  auto when = [&](const Timestamp& ts) {
    return formatDate(u"yMd", lang, ts) + QLatin1Char(' ') + formatDate(u"Hm", lang, ts);
  };
  QStringList parts;
  if (p.playedAt) parts << trx::recorded.in(lang) + QStringLiteral(": ") + when(*p.playedAt);
  if (p.changedAt) parts << trx::changed.in(lang) + QStringLiteral(": ") + when(*p.changedAt);
  return parts.join(QStringLiteral("   ·   "));
}

QString roundLogText(const std::vector<TurnierRoundInfo>& rounds, Language lang) {
  QString s;
  auto line = [&](const QString& l) { s += l + QLatin1Char('\n'); };
  for (const auto& r : rounds) {
    line(r.heading);
    if (r.manualPairing) line(QStringLiteral("• ") + trx::manualPairing.in(lang));
    for (const auto& m : r.logMessages) line(QStringLiteral("• ") + m);
    for (const auto& p : r.pairings) {
      const QString pair = p.teamB ? p.teamA + QStringLiteral(" – ") + *p.teamB : p.teamA;
      QString result;
      // The bye is tested first, as it may carry scores of its own; a game counts as open until
      // both scores are there.
      if (!p.teamB) result = trx::bye.in(lang);
      else if (p.scoreA && p.scoreB)
        result = QString::number(*p.scoreA) + QLatin1Char(':') + QString::number(*p.scoreB);
      else result = trx::open.in(lang);
      QString l = QStringLiteral("  ") + pair + QStringLiteral("  ") + result;
      const QString stamps = stampLine(p, lang);
      if (!stamps.isEmpty()) l += QStringLiteral("  (") + stamps + QLatin1Char(')');
      line(l);
    }
    // The empty line closes each section, the last one included.
    line(QString());
  }
  return s;
}

// ---- swap sheet ----

std::vector<SwapTeam> swapSheetTeams(const std::vector<db::TournamentTeam>& teams,
                                     const std::vector<TournamentWithPlayer>& parts) {
  std::vector<db::TournamentTeam> sorted;
  for (const auto& t : teams)
    if (!t.waitlisted.value_or(false)) sorted.push_back(t);
  // Orders by round and then by team number; a team without a round counts as round 0 and so comes
  // first.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
    const int64_t rx = x.roundNo.value_or(0), ry = y.roundNo.value_or(0);
    return rx != ry ? rx < ry : x.teamNo < y.teamNo;
  });
  // The pointers lead into parts, which outlives this function's use of them; the players are
  // copied when they are added to a team.
  QHash<QString, const db::Player*> byId;
  for (const auto& p : parts) byId.insert(p.player.id, &p.player);
  std::vector<SwapTeam> out;
  for (const auto& t : sorted) {
    SwapTeam s{t, {}, {}};
    // A filled id list takes precedence, and its order is kept; an id that belongs to no
    // participant is skipped. Without a list the members are found through the participants' team
    // ids.
    if (t.memberIds && !t.memberIds->trimmed().isEmpty()) {
      for (const auto& id : t.memberIds->split(QLatin1Char(',')))
        if (const auto* p = byId.value(id.trimmed())) s.members.push_back(*p);
    } else {
      for (const auto& p : parts)
        if (p.participant.teamId == t.id) s.members.push_back(p.player);
    }
    const QString name = t.name.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
      s.label = name;
    } else {
      QStringList names;
      for (const auto& p : s.members) names << db::PlayerDisplayName::displayName(p);
      // A team without a name is labelled with its members, and one without known members with its
      // number.
      s.label = names.isEmpty() ? QStringLiteral("#") + QString::number(t.teamNo) : names.join(QStringLiteral(" / "));
    }
    out.push_back(std::move(s));
  }
  return out;
}

// A replacement must be active and not deleted, and must not take part already, or the swap would
// put one player into the tournament twice.
bool swapCandidate(const db::Player& p, const QString& oldPlayerId, const QSet<QString>& participantIds) {
  return !p.deletedAt && p.active && p.id != oldPlayerId && !participantIds.contains(p.id);
}

}  // namespace kx
