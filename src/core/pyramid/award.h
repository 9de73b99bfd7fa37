#pragma once
// The honours of a pyramid tournament: which award, who holds it and the
// number or text it shows. Computed from the tournament's results; read by
// the trophies views, the celebrations and the trophies document.
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/design/icon_glyph.h"

namespace kx {

enum class AwardKind {
  champion,
  mostWins,
  winRate,
  topScorer,
  bestDefense,
  mostActive,
  biggestWin,
  closestGame,
  hottestGame,
  coldestGame,
  foulWeather,
};

struct Award {
  AwardKind kind = AwardKind::champion;
  QString title;
  QString subtitle;
  IconGlyph icon;
  QColor color;
  std::vector<db::Player> winners;  // one to three
  std::optional<double> value;
  std::optional<QString> valueText;  // shown instead of the number
  QString prefix;
  QString suffix;
  int decimals = 0;

  // The first winner; an award always has one.
  const db::Player& winner() const { return winners.front(); }
};

// Each kind's Material icon and accent colour.
IconGlyph awardIcon(AwardKind kind);
QColor awardColor(AwardKind kind);

}  // namespace kx
