#pragma once
// A tournament's final order as the result screens show it: one row per team,
// or per player in a supermêlée, in the order of the live standings. A rank is
// always the row's position plus one.
#include <QString>
#include <QStringList>
#include <vector>

#include "features/turnier_results/results_data.h"

namespace kx::turnierresults {

struct TurnierRankEntry {
  QString name;
  int wins = 0;
  int diff = 0;
  int games = 0;
  int pointsFor = 0;
  QStringList members;  // player ids
  bool operator==(const TurnierRankEntry&) const = default;
};

std::vector<TurnierRankEntry> resolveTurnierRanking(const ResultsData& d);

}  // namespace kx::turnierresults
