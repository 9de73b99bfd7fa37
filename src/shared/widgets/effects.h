#pragma once
// Motion pieces beyond FadeSlideIn: the cross-fade between successive
// contents of one place, a card growing into the screen it opens, and the
// one-shot confetti burst. The moving parts paint grabbed pixmaps in an
// overlay instead of running widget effects over live content.
#include <QColor>
#include <QEasingCurve>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "shared/widgets/motion.h"

namespace kx {

// Cross-fades (250 ms) to a new content of another kind or key: the new one
// fades in on ease-out-cubic over the old one, which fades out on ease-in;
// both aligned to the top centre.
class FadeThrough : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 250;
  explicit FadeThrough(QWidget* child = nullptr, const QString& key = {}, QWidget* parent = nullptr);
  // Same kind (class) and key: replaced without a fade.
  void setChild(QWidget* child, const QString& key = {});
  QWidget* child() const { return child_; }
  bool isFading() const { return anim_.state() == QAbstractAnimation::Running; }
  // Opacities at an elapsed time of the fade.
  static double incomingOpacity(int elapsedMs);
  static double outgoingOpacity(int elapsedMs);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void place();
  QPointer<QWidget> child_;
  QString key_;
  QPixmap outgoing_;
  int elapsed_ = kDurationMs;
  QVariantAnimation anim_;
};

// A card that grows into the screen it opens (350 ms, fade-through type):
// closed colour transparent, open and middle colour the surface, elevation 0
// to 4, the card's corner radius to none. The opened screen closes itself
// through the action it is built with and hands back an optional result.
class ContainerTransform : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 350;
  using CloseAction = std::function<void(std::optional<QVariant>)>;
  ContainerTransform(std::function<QWidget*(std::function<void()> open)> closedBuilder,
                     std::function<QWidget*(CloseAction close)> openBuilder, double closedRadius,
                     const AppThemeData& theme, QWidget* parent = nullptr);
  void open();
  QWidget* openedScreen() const { return opened_; }
  bool isAnimating() const { return anim_.state() == QAbstractAnimation::Running; }

  // The frame at transition value t (0 closed, 1 open) in window coordinates.
  struct Frame {
    QRectF rect;
    double radius;
    QColor background;
    double closedOpacity;
    double openOpacity;
    double elevation;
  };
  Frame frameAt(double t, const QRectF& closedRect, const QRectF& openRect) const;

 signals:
  void closed(std::optional<QVariant> result);

 private:
  class Overlay;
  void runTransition(bool opening, std::optional<QVariant> result);
  std::function<QWidget*(CloseAction)> openBuilder_;
  double radius_;
  AppThemeData theme_;
  QWidget* closed_;
  QPointer<QWidget> opened_;
  QPointer<QWidget> overlay_;
  QPixmap closedPix_, openPix_;
  QRectF closedRect_, openRect_;
  QVariantAnimation anim_;
};

// One confetti piece; the values are fixed at creation.
struct ConfettiParticle {
  double x, delay, speed, swayAmplitude, swayFrequency, size, spin;
  QColor color;
  bool circle;
};

// Where a particle is drawn at burst value t, or none while not in flight.
struct ConfettiPose {
  QPointF center;
  double rotation;  // radians
  double opacity;
};

// A one-shot burst over the child. Plays after the first frame unless reduced
// motion is asked for or its once-key has played in this run.
class ConfettiOverlay : public QWidget {
  Q_OBJECT
 public:
  ConfettiOverlay(QWidget* child, int particleCount = 70, int durationMs = 2600,
                  std::optional<QString> onceKey = std::nullopt, QWidget* parent = nullptr);
  // The generator seeded with 42 draws the values in this order: x, delay,
  // speed, sway amplitude, sway frequency, size, the spin's sign, the spin's
  // size, colour, circle.
  static std::vector<ConfettiParticle> makeParticles(int count);
  static std::optional<ConfettiPose> poseAt(const ConfettiParticle& p, double t, const QSizeF& area);
  static bool hasShown(const QString& key);
  static void resetShownForTests();

  bool isPlaying() const { return playing_; }
  double value() const { return t_; }
  const std::vector<ConfettiParticle>& particles() const { return particles_; }
  QWidget* layer() const { return layer_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  class Layer;
  void start();
  QPointer<QWidget> child_;
  std::vector<ConfettiParticle> particles_;
  std::optional<QString> onceKey_;
  bool playing_ = false;
  double t_ = 0;
  QWidget* layer_;
  QVariantAnimation anim_;
};

}  // namespace kx
