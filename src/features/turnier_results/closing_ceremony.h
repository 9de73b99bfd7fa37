#pragma once
// The scoreboard's farewell once a tournament is over: five waving hands, a
// large title and the names of the final ranking floating gently, revealed one
// after another, the top three in gold, silver and bronze with a trophy. Three
// quick taps on the logo ask whether to leave.
#include <QElapsedTimer>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kx {
class KioskExitTap;
class LoopMotion;
}  // namespace kx

namespace kx::turnierresults {

inline constexpr int kWaveMs = 1600, kNamesRevealMs = 3500, kFloatMs = 5000;

double closingScale(double width);  // width / 900 within 0.45 … 1.0
// How far name i of n has appeared at reveal value r (0 … 1).
double closingNameAppear(int index, int count, double reveal);
struct ClosingNameStyle {
  QColor color;
  double baseSize = 22;
  int weight = 500;
  bool trophy = false;
};
ClosingNameStyle closingNameStyle(int rank);

class ClosingCeremonyView : public QWidget {
  Q_OBJECT
 public:
  ClosingCeremonyView(QStringList names, QString title, std::function<void()> onExit, QWidget* parent = nullptr);
  void setNames(const QStringList& names);  // keeps the reveal where it is
  void setElapsedForTest(qint64 ms) {
    forced_ = ms;
    update();
  }
  KioskExitTap* exitTap() const { return tap_; }
  // Names that overflow the screen scroll (wheel or drag); 0 while all fit.
  int maxScroll() const;
  int scrollOffset() const { return scroll_; }
  void scrollTo(int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  struct Item {
    int rank;
    QString name;
    QFont font;
    ClosingNameStyle style;
    double w, h;
  };
  struct Layout {
    double k = 1, pad = 0, handW = 0, handH = 0, titleH = 0, total = 0;
    QFont hand, title;
    std::vector<std::vector<Item>> lines;
  };
  // Laid out anew only when the width or the names change.
  const Layout& layout() const;
  // Where the moving hands and names can reach, at the scroll now.
  QRegion movingArea() const;
  qint64 now() const { return forced_ ? *forced_ : clock_.elapsed(); }
  int scroll_ = 0;
  std::optional<int> dragFrom_;
  QStringList names_;
  QString title_;
  KioskExitTap* tap_ = nullptr;
  QElapsedTimer clock_;
  LoopMotion* motion_ = nullptr;
  std::optional<qint64> forced_;
  mutable std::optional<Layout> layout_;
  mutable int layoutWidth_ = -1;
};

}  // namespace kx::turnierresults
