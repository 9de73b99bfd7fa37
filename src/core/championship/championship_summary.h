#pragma once
// The statistics of a club championship for its summary: decided matches,
// balls, the awards, notable matches, finalists, group winners and the
// busiest lane. Only decided matches (winner, both players, both scores) count.
#include <QString>
#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_matches.h"

namespace kx {

enum class SummaryAwardKind { champion, mostWins, topScorer, bestDefense, bestDiff };

struct SummaryAward {
  SummaryAwardKind kind = SummaryAwardKind::champion;
  QString playerId;
  // The champion's name, else the figure (the best difference with "+" when not negative).
  QString value;
};

// For the biggest win the higher-scoring side comes first; the closest game
// keeps the match's own order.
struct SummaryMatch {
  QString firstName;
  QString secondName;
  int firstScore = 0;
  int secondScore = 0;
};

struct ChampionshipSummary {
  int decidedMatches = 0;
  int totalBalls = 0;
  double averageBalls = 0.0;
  // In the order champion, most wins, top scorer, best defence, best difference;
  // each only when it has a winner.
  std::vector<SummaryAward> awards;
  QStringList finalists;     // the final's winner, then its loser; empty while undecided
  QStringList groupWinners;  // one per group with decided matches, groups ascending
  std::optional<QString> mostGamesPlayerId;
  std::optional<SummaryMatch> biggestWin;
  std::optional<SummaryMatch> closestGame;
  std::optional<QString> topLaneLabel;
  int topLaneMatches = 0;

  // From the matches in the caller's order; `nameOf` gives the shown name of a
  // player id, `laneLabels` the label of a lane id. A group's winner is the
  // first of that group's own table (its decided group matches, ranked with
  // the tournament's tie-break).
  static ChampionshipSummary compute(const std::vector<db::TournamentMatch>& matches,
                                     const std::function<QString(const std::optional<QString>&)>& nameOf,
                                     const QHash<QString, QString>& laneLabels, int tieBreak = 0);
};

}  // namespace kx
