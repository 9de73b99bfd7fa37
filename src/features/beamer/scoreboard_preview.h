#pragma once
// A small, fixed mock-up of a scoreboard that shows what nine settings do
// (text size, stage, clock, round progress, featured match, leader glow,
// table movement, ticker and the first sponsor line), always with the same
// sample content, its few words in the member's language.
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/scoreboard/scoreboard_config.h"

namespace kx::beamer {

// "Anna führt · ★ <first sponsor line>", else "Anna führt · Letztes: 13:7"
// (in German; the member's language otherwise).
QString previewTickerText(const QString& sponsorText);

// Where everything of the mock-up lies for a configuration and a width.
struct PreviewLayout {
  static constexpr double kAspect = 16.0 / 9.0;
  static constexpr double kRadius = 10;
  // The least width the mock-up is drawn for at its sizes; a narrower one
  // shrinks all of it alike, so that nothing runs into its neighbour.
  static constexpr double kLeastWidth = 280;
  double scale = 1;
  QSizeF frame;
  double margin = 8;
  double titleFont = 11;
  QRectF title;
  std::optional<QRectF> progress, banner, ticker;
  QRectF standings;
  struct Row {
    QRectF rect;
    int movement = 0;  // +1 up, -1 down
    bool leader = false;
    double nameX = 0;
  };
  std::vector<Row> rows;
  QString tickerText;
};
PreviewLayout previewLayout(const ScoreboardConfig& config, double width);

class ScoreboardPreview : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreboardPreview(ScoreboardConfig config, QWidget* parent = nullptr);
  void setConfig(const ScoreboardConfig& config);
  const ScoreboardConfig& config() const { return config_; }
  PreviewLayout layoutNow() const { return previewLayout(config_, width()); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ScoreboardConfig config_;
};

// A heading ("Vorschau") over the preview.
class ScoreboardPreviewCard : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreboardPreviewCard(ScoreboardConfig config, QWidget* parent = nullptr);
  void setConfig(const ScoreboardConfig& config);
  ScoreboardPreview* preview() const { return preview_; }

 private:
  ScoreboardPreview* preview_;
};

}  // namespace kx::beamer
