#pragma once
// A small turning arc that stands for work in progress, and the busy look of
// a button: the circle in place of its label.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

class QAbstractButton;

namespace kx {

class LoopMotion;

class ProgressCircle : public QWidget {
  Q_OBJECT
 public:
  // `size` × `size`; the arc in `color`, else the theme's primary colour.
  explicit ProgressCircle(int size = 18, double stroke = 2, std::optional<QColor> color = std::nullopt,
                          QWidget* parent = nullptr);
  // The arc in the role `color` of `theme`, as it is after every switch.
  ProgressCircle(int size, double stroke, ThemeColor color, const AppThemeData& theme, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {size_, size_}; }
  // Keeps the circle centred on its parent while the parent resizes.
  void centreOnParent();
  // Degrees turned so far (0 up to 360). It turns as a looping motion: only
  // while it can be seen, never with reduced motion.
  double angle() const;
  const LoopMotion* motion() const { return turn_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  int size_;
  double stroke_;
  ThemeColor color_;
  std::optional<AppThemeData> theme_;
  LoopMotion* turn_;
  bool centred_ = false;
};

// While busy the button is disabled and shows a progress circle of `size`
// centred in place of its text and icon, keeping its size; afterwards the
// text and icon come back.
void setButtonBusy(QAbstractButton* button, bool busy, int size = 18);
bool buttonBusy(const QAbstractButton* button);
// The button's circle while it is busy (none otherwise).
ProgressCircle* buttonProgressCircle(const QAbstractButton* button);

}  // namespace kx
