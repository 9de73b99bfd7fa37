#pragma once
// What the championship screens decide without pixels: the stages and chips,
// the default stage and swipes, the advance bar, the "more" menu, group and
// tie facts, the grid of group cards and the aggregates of two-leg ties.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/championship/championship_logic.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournaments.h"
#include "l10n/text.h"

namespace kx::championship {

using Matches = std::vector<db::TournamentMatch>;

enum class Stage { table, group, roundOf16, quarterfinal, finals, bracket, awards, summary };

QString stageLabel(Stage s, Language lang);
// The phases a stage shows, in display order (none for the stages without).
std::vector<int64_t> stagePhases(Stage s);
bool isMatchStage(Stage s);
// Value of the stage for tests and object names ("table", "group", ...).
QString stageKey(Stage s);

bool isDecided(const db::TournamentMatch& m);
// Winner, or a played time.
bool isStarted(const db::TournamentMatch& m);
// Winner, both players and both scores.
bool isComplete(const db::TournamentMatch& m);
QString nameOf(const QHash<QString, QString>& names, const std::optional<QString>& id);

struct StageInputs {
  Matches matches;
  int64_t status = 0;      // of the tournament row; 0 when the row is missing
  int64_t roundPhase = 0;  // 1 draw in progress
  bool manualPairing = false;
  bool isTest = false;
  bool canManage = false;
  bool readOnly = false;
  int role = 0;  // the signed-in user's role; 0 without one
  bool signedIn = false;
  bool adminToolsVisible = false;
  bool ocrAvailable = false;
  int width = 1100;
  std::optional<Stage> chosen;
};

struct StageChip {
  Stage stage;
  bool enabled = true;
  bool complete = false;
  bool selected = false;
};

struct StageFacts {
  int groupCount = 0;
  bool hasKnockout = false;
  bool decided = false;  // every final match decided (phase 4 exists)
  bool drawing = false;
  bool running = false;
  bool canAdvance = false;
  std::optional<Stage> beingDrawn;
  bool hideDrawn = false;  // the drawn stage is hidden from this user
  std::vector<Stage> visible;
  std::vector<StageChip> chips;
  Stage current = Stage::table;
};

StageFacts stageFacts(const StageInputs& in);
bool stageComplete(Stage s, const Matches& matches);
// The stage a swipe reaches (positive velocity: the previous one), or none.
std::optional<Stage> swipeTarget(const StageFacts& f, double velocity);

enum class AdvanceKind { none, announce, draw, oneShot };
AdvanceKind advanceKind(const StageInputs& in, const StageFacts& f);

struct MoreEntry {
  QString value;  // "pdf", "scan", "fill", "clear", "undoDraw", "undoRound"; "" divider, "heading"
  bool danger = false;
};
std::vector<MoreEntry> moreEntries(const StageInputs& in, const StageFacts& f);
bool scoreboardOffered(const StageInputs& in);

// ---- group stage ----

// Columns and card width of the wide layout (width at least 720).
struct GroupGrid {
  int columns = 1;
  double cardWidth = 0;
};
GroupGrid groupGrid(int width, int groups);
Matches groupMatches(const Matches& matches, int64_t group);
bool groupComplete(const Matches& groupMatches);
int openCount(const Matches& groupMatches);
// Sorted by side A's name, then B's, case-insensitively code unit by unit.
Matches sortedByNames(Matches matches, const QHash<QString, QString>& names);
// Whether the tournament lets its players enter their own results: it says
// so and it runs (the server holds players to the same).
bool playersEnterResults(const db::Tournament& t);
// Managers always; otherwise a participant of the match where the players
// enter results (a decided match then opens read-only); nobody read-only.
bool canEditMatch(const db::TournamentMatch& m, bool readOnly, bool canManage,
                  const std::optional<QString>& currentPlayer, bool playersEnter);
bool groupMovesAllowed(const Matches& matches, bool canManage, bool readOnly, int groups);

// ---- knock-out ----

// The legs of one phase by slot (missing slot 0), each sorted by leg (missing 1).
std::map<int64_t, Matches> tiesOf(const Matches& matches, int64_t phase);
// At least two legs, each complete.
bool tieDecided(const Matches& legs);
std::vector<LegResult> legRecords(const Matches& legs);
// A player's sum of own scores over the legs; none without any score of his.
std::optional<int> aggregateOf(const Matches& legs, const std::optional<QString>& player);
struct TieOutcome {
  QString winner;
  QString loser;
  int winnerPoints = 0;
  int loserPoints = 0;
};
std::optional<TieOutcome> tieOutcome(const Matches& legs);
// Pairings for the editor: the leg-1 match of each slot in slot order.
Matches pairingsOf(const Matches& matches, int64_t phase);
bool phaseStarted(const Matches& matches, int64_t phase);
int distinctSlots(const Matches& matches, int64_t phase);

}  // namespace kx::championship
