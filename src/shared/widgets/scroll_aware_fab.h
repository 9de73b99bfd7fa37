#pragma once
// The list screens' floating action button whose label folds away while the
// user scrolls down and unfolds when scrolling back up or stopping.
#include <QAbstractButton>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <functional>

#include "core/design/theme_data.h"
#include "shared/widgets/live_text.h"

class QAbstractScrollArea;

namespace kx {

// Whether the labels show; listeners hear only real changes.
class ScrollAwareFabController : public QObject {
  Q_OBJECT
 public:
  explicit ScrollAwareFabController(QObject* parent = nullptr) : QObject(parent) {}
  bool extended() const { return extended_; }
  void setExtended(bool on) {
    if (on == extended_) return;
    extended_ = on;
    emit changed(on);
  }

 signals:
  void changed(bool extended);

 private:
  bool extended_ = true;
};

// Watches the vertical scrolling of a scroll area: down folds, up and the end
// of a scroll (idle) unfold. Horizontal scrolling is ignored; nothing is
// consumed.
class ScrollAwareFabScope : public QObject {
  Q_OBJECT
 public:
  static constexpr int kIdleMs = 150;
  ScrollAwareFabScope(ScrollAwareFabController* controller, QAbstractScrollArea* child, QObject* parent = nullptr);

 private:
  void onValue(int value);
  QPointer<ScrollAwareFabController> controller_;
  int last_ = 0;
  QTimer idle_;
};

// The emphasized ease-in-out cubic curve as two Bézier segments.
QEasingCurve emphasizedEasingCurve();

class ScrollAwareFab : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 240;
  ScrollAwareFab(ScrollAwareFabController* controller, std::function<void()> onPressed, char32_t icon,
                 const kit::LiveText& label, const AppThemeData& theme, QWidget* parent = nullptr);
  double t() const { return t_; }
  // Width at a fold value: padding 12 + 4t each side, icon 24, gap 8t, t × label.
  int widthAt(double t) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void animateTo(double target);
  QPointer<ScrollAwareFabController> controller_;
  char32_t icon_;
  AppThemeData theme_;
  QFont font_;
  double t_ = 1;
  QVariantAnimation anim_;
};

// Owns a controller for a screen that keeps no state of its own.
class ScrollAwareFabHost : public QWidget {
  Q_OBJECT
 public:
  ScrollAwareFabHost(std::function<QWidget*(ScrollAwareFabController*)> builder, QWidget* parent = nullptr);
  ScrollAwareFabController* controller() const { return controller_; }

 private:
  ScrollAwareFabController* controller_;
};

}  // namespace kx
