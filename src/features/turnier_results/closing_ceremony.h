#pragma once
// The scoreboard's farewell once a tournament is over: five waving hands, a
// large title and the names of the final ranking floating gently, revealed one
// after another, the top three in gold, silver and bronze with a trophy. Three
// quick taps on the logo ask whether to leave.
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace kx {
class KioskExitTap;
}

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
  void setElapsedForTest(qint64 ms) { forced_ = ms; update(); }
  KioskExitTap* exitTap() const { return tap_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  qint64 now() const { return forced_ ? *forced_ : clock_.elapsed(); }
  QStringList names_;
  QString title_;
  KioskExitTap* tap_ = nullptr;
  QElapsedTimer clock_;
  QTimer tick_;
  std::optional<qint64> forced_;
};

}  // namespace kx::turnierresults
