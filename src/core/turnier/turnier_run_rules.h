#pragma once
// The rules of the running team tournament screen without any widget: what a
// build of the screen derives from the tournament and its round matches (the
// current and shown round, the chips, the banner, the content, the director's
// menu), and the small algorithms of its round views, dialogs and timer.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/players.h"
#include "core/db/tables/tournament_round_log.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/pdf/pdf_records.h"
#include "core/repositories/tournaments_repository.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/round_params.h"
#include "core/turnier/turnier_types.h"
#include "core/util/timestamp.h"
#include "l10n/text.h"

namespace kx {

using Matches = std::vector<db::TournamentRoundMatch>;

// What `selected` names when it is negative.
namespace section {
inline constexpr int standings = -1, awards = -2, summary = -3, registration = -4, bracket = -5, helpers = -6;
}

struct ViewInputs {
  std::optional<db::Tournament> tournament;
  Matches matches;
  std::optional<int> selected;
  bool readOnly = false;
  int role = 0;
  bool canManage = false;
  bool adminToolsVisible = false;
  bool helpersFeature = false;
  std::optional<bool> showNamesSetting;
  int width = 1100;
};

// The terms every build computes afresh.
struct ViewTerms {
  bool narrow = false, readOnly = false, player = false, admin = false, manager = false;
  bool running = false, ended = false, editor = false, testTools = false;
  int status = 0, plannedRounds = 0, system = 0, variant = 0, roundPhase = 0;
  bool supermelee = false, teamTournament = false, playerNamesShown = false, playersEnterResults = false;
  std::vector<int> drawnRounds;
  std::optional<int> latestRound, currentRound, shownRound;
  bool hasMatches = false, noMatchStarted = false, drawing = false, manualPairing = false, extendable = false;
  bool canAdvance = false, roundFinished = false, complete = false, allPlannedRoundsPlayed = false;
  bool roundInProgress = false, unannouncedRound = false, helpersShown = false, registrationOpen = false;
  // The latest round has some of its results, not all: the banner's room
  // tells how many are in instead of standing empty.
  bool resultsComingIn = false;
  // The rounds being played: those open and not decided, else the latest round.
  std::vector<int> roundsInPlay;
  int roundResults = 0, roundGames = 0;  // decided and real matches of the rounds in play
  // The latest round, once all its results are in, brings a banner (the next
  // draw or one round more): only then does it keep the banner's room.
  bool bannerAhead = false;
  // A game of the rounds in play (any bracket) is still open.
  bool playOpen = false;
  std::optional<int> roundTimeLimit;  // minutes, of the shown round
  // Paused, or set back to take registrations after its draw: the rounds
  // rest, and the director's way on is to resume it.
  bool setBack = false;
  // Standing teams can be withdrawn while the day runs.
  bool teamsWithdrawable = false;
};

ViewTerms computeTerms(const ViewInputs& in);

bool roundComplete(const Matches& ms, int round);
int teamsInRound(const Matches& ms, int round);
// One of the round's real matches (with team B) is decided.
bool roundHasResult(const Matches& ms, int round);
// The start of the round's timer: the first set start among its matches.
std::optional<Timestamp> roundTimerStart(const Matches& ms, int round);

struct Chip {
  enum class Kind { phase, helpers, standings, bracket, registration, round, awards, summary };
  Kind kind;
  int round = 0;  // round chips
  QString label;
  bool enabled = true;
  bool selected = false;
  bool complete = false;  // round chips: the check mark
};
std::vector<Chip> chipsOf(const ViewTerms& t, const ViewInputs& in, Language lang);

enum class Banner { none, drawing, canAdvance, allPlayed, inProgress, resultsComingIn, setBack };
Banner bannerOf(const ViewTerms& t);

enum class Content { helpers, registration, awards, summary, bracket, standings, round };
Content contentOf(const ViewTerms& t, std::optional<int> selected);

// ---- the director's menu ----
struct RoundMenuEntry {
  enum class Kind { plain, check, divider, heading, admin };
  Kind kind = Kind::plain;
  QString key;
  bool checked = false;       // "togglePlayerNames"
  bool customParams = false;  // "roundParams" of a round with parameters of its own
};
bool menuOffered(const ViewTerms& t);
std::vector<RoundMenuEntry> menuEntries(const ViewTerms& t, const ViewInputs& in);
// The entry's text in a language ("Rundenparameter • Eigene Parameter").
QString menuEntryText(const RoundMenuEntry& e, Language lang);
// Round numbers that have a decided real match, ascending.
std::vector<int> roundsWithResults(const Matches& ms);
// The rounds, one bracket each, that can be taken back now: those with results
// (`withResults`) or those only drawn, in the order of play.
// (`withdrawn`: the teams withdrawn, whose walkovers were not played.)
std::vector<DrawRound> roundsToUndo(const Matches& ms, int64_t system, bool supermelee, bool withResults,
                                    const QSet<QString>& withdrawn = {});
// "Runde 2 · Gewinnerbaum": the round and, where the system has them, its bracket.
QString drawRoundLabel(int64_t system, const DrawRound& r, Language lang);

// ---- round timer ----
// Whole seconds left; the full limit before the start, never below 0.
int64_t timerRemaining(int limitMinutes, const std::optional<Timestamp>& start, const Timestamp& now);
// "05:00", "120:00".
QString timerText(int64_t remainingSeconds);
inline bool timerWarning(bool started, int64_t r) { return started && r > 0 && r <= 300; }

// ---- round matches view ----
// Natural order of lane labels: "Bahn 2" before "Bahn 10", case ignored, none last.
int laneCompare(const std::optional<QString>& a, const std::optional<QString>& b);
// The round's matches in display order: by lane label when lanes are assigned
// on draw and one has a lane, else by first-seen number.
Matches orderRoundMatches(const Matches& roundMatches, const QHash<QString, int>& firstSeen,
                          const QHash<QString, QString>& laneLabels, bool assignLanesOnDraw);
// A later round has a real match with a winner or a started timer.
bool roundLocked(const Matches& ms, int round);
// The member names as tooltip, with the boules note when the count differs from the team size.
QString membersTooltip(const QStringList& names, int teamSize, Language lang);
// The member names under the team name, none when the name already is them.
std::optional<QString> membersLine(const QStringList& names, const QString& displayName);
// The teams the player plays in: his registrations' teams and teams listing him.
QSet<QString> teamsOfPlayer(const std::optional<QString>& playerId, const std::vector<TournamentWithPlayer>& parts,
                            const std::vector<db::TournamentTeam>& teams);
// Who may open a match's result dialog.
bool resultEditable(const db::TournamentRoundMatch& m, bool locked, bool canEdit, bool allowPlayerEntry,
                    const QSet<QString>& myTeams);
// "Freilos (13:7)".
QString byeSubtitle(const db::TournamentRoundMatch& m, Language lang);

// ---- result dialog ----
struct ResultCheck {
  enum class Error { none, required, draw, invalid };
  Error error = Error::none;
  int scoreA = 0, scoreB = 0;  // what is stored when there is no error
};
ResultCheck checkResult(std::optional<int> a, std::optional<int> b, int pointsToWin, bool hasTimeLimit, bool bump);
// The other side's score after picking `value` for one side, when it changes.
std::optional<int> autoOtherScore(int value, std::optional<int> other, int pointsToWin, bool hasTimeLimit);
QString resultErrorText(ResultCheck::Error e, int pointsToWin, Language lang);
// The lanes the dialog offers: the venue's active ones (within the tournament's
// selection), and always the match's own.
std::vector<db::VenueLane> resultLaneChoices(const std::vector<db::VenueLane>& venueLanes,
                                             const std::optional<QString>& laneIds,
                                             const std::optional<QString>& current);
// The lane sheet's lanes: active ones within the tournament's selection.
std::vector<db::VenueLane> laneSheetChoices(const std::vector<db::VenueLane>& venueLanes,
                                            const std::optional<QString>& laneIds);

// ---- pairing editor ----
int rematchCount(const std::vector<Pairing>& pairings, const QSet<QString>& earlierKeys);
bool isRematch(const std::optional<QString>& a, const std::optional<QString>& b, const QSet<QString>& earlierKeys);
std::optional<std::pair<QString, QString>> suggestRematchSwap(const std::vector<Pairing>& pairings,
                                                              const QSet<QString>& earlierKeys, int index);
// The round's pairings (matches sorted by id) and the keys of earlier rounds.
std::vector<Pairing> roundPairings(const Matches& ms, int round);
QSet<QString> earlierPairKeys(const Matches& ms, int round);
QString rematchText(int count, Language lang);

// ---- round parameters ----
struct ParamsStart {
  std::optional<int> timeLimit;
  int endsAfter = 2;
  int pointsToWin = 13;
};
ParamsStart paramsStart(const db::Tournament& t, int round);
bool hasCustomParams(const db::Tournament& t, int round);

// ---- round log ----
std::vector<TurnierRoundInfo> assembleRoundInfo(const QHash<QString, QString>& laneLabels,
                                                const std::vector<db::TournamentRoundLogData>& log, bool manualPairing,
                                                const Matches& matches, const QHash<QString, QString>& teamNames,
                                                Language lang);
QString stampLine(const TurnierRoundPairing& p, Language lang);
QString roundLogText(const std::vector<TurnierRoundInfo>& rounds, Language lang);

// ---- swap sheet ----
struct SwapTeam {
  db::TournamentTeam team;
  QString label;
  std::vector<db::Player> members;
};
// The teams that are not waitlisted, by round number (none as 0), then team number.
std::vector<SwapTeam> swapSheetTeams(const std::vector<db::TournamentTeam>& teams,
                                     const std::vector<TournamentWithPlayer>& parts);
// The players the replacement picker offers.
bool swapCandidate(const db::Player& p, const QString& oldPlayerId, const QSet<QString>& participantIds);

}  // namespace kx
