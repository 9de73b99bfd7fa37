#pragma once
// The narrow form of a standings table: one dense row per competitor with a
// round rank badge (gold, silver, bronze for the first three), the name and
// one line of label/value pairs.
#include <QListWidget>
#include <QString>
#include <functional>
#include <vector>

#include "core/design/theme_data.h"

namespace kx {

struct CompactStat {
  QString label;
  QString value;
};

struct CompactStanding {
  int rank = 0;
  QString name;
  bool showRank = true;
  bool medal = true;  // the first three in gold, silver, bronze (off while nothing is decided)
  std::vector<CompactStat> stats;
  bool highlight = false;
  std::function<void()> onTap;
};

// "label value" pairs joined by "  ·  ".
QString compactStandingSubtitle(const std::vector<CompactStat>& stats);
// The badge's fill and text colour for a standing.
struct RankBadgeLook {
  QColor fill;
  QColor text;
  QString label;
};
RankBadgeLook rankBadgeLook(const CompactStanding& s, const AppThemeData& theme);
// The row background: none (invalid colour), the highlight or the alternate tint.
QColor compactRowBackground(const CompactStanding& s, int index, const AppThemeData& theme);

class CompactStandingsList : public QListWidget {
  Q_OBJECT
 public:
  CompactStandingsList(std::vector<CompactStanding> standings, const AppThemeData& theme, QWidget* parent = nullptr);
  const std::vector<CompactStanding>& standings() const { return standings_; }
  // Runs the row's tap action (as a click on it does).
  void tapRow(int index);
  const AppThemeData& theme() const { return theme_; }

 protected:
  bool event(QEvent* e) override;

 private:
  std::vector<CompactStanding> standings_;
  AppThemeData theme_;
};

}  // namespace kx
