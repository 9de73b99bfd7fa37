#pragma once
// A knock-out tree: one column per round, one card per match, connector lines
// from each pair of matches to the match their winners meet in; optionally a
// leading column of group tables. Narrow windows get pan and zoom.
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"

namespace kx {

class AppLocalizations;

struct BracketCompetitor {
  std::optional<QString> name;
  std::optional<int> score;
  std::optional<bool> isWinner;
};
struct BracketMatch {
  std::optional<BracketCompetitor> a;
  std::optional<BracketCompetitor> b;
  bool isBye = false;
};
struct BracketRound {
  QString title;
  std::vector<BracketMatch> matches;
};
struct BracketGroupEntry {
  QString name;
  bool advanced = false;
};
struct BracketGroup {
  QString title;
  std::vector<BracketGroupEntry> entries;
};
struct BracketGroupColumn {
  QString title;
  std::vector<BracketGroup> groups;
};

struct BracketMetrics {
  double w, g, h, s, matchText, groupText;
  static BracketMetrics of(bool compact);
};

// Geometry of the knock-out part (origin at the bracket's top left).
struct BracketGeometry {
  double width = 0, height = 0, matchAreaHeight = 0;
  std::vector<std::vector<QRectF>> cards;  // per round, per match
  std::vector<QLineF> connectors;
};
BracketGeometry bracketGeometry(const std::vector<int>& matchCounts, const BracketMetrics& m, double cardHeight);

class TournamentBracket : public QWidget {
  Q_OBJECT
 public:
  TournamentBracket(std::vector<BracketRound> rounds, std::optional<BracketGroupColumn> groupColumn, bool compact,
                    const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent = nullptr);

  bool isCompact() const;
  bool isInteractive() const;
  double zoom() const { return scale_; }
  // Double tap: to 1.8 about the top left, or back to 1.
  void toggleZoom();
  void resetView();
  QSize sizeHint() const override;
  QSizeF contentSize() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  double cardHeight() const;
  double groupColumnWidth() const;
  void paintContent(QPainter& p);
  void paintMatch(QPainter& p, const QRectF& r, const BracketMatch& m);
  void paintGroups(QPainter& p);
  QRectF fitButtonRect() const;

  std::vector<BracketRound> rounds_;
  std::optional<BracketGroupColumn> groups_;
  bool compactFlag_;
  AppThemeData theme_;
  const AppLocalizations* l10n_;
  double scale_ = 1;
  QPointF offset_;
  QPointF dragStart_;
};

}  // namespace kx
