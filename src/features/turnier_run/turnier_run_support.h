#pragma once
// What the running tournament's screens have beyond the kit: the golden
// reveal of the closing chip.
#include <QString>
#include <QWidget>
#include <exception>

#include "core/design/theme_data.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kit_page.h"

namespace kx::turnierrun {

using kit::failureText;
using kit::l10n;
using kit::lang;
using kit::reportFailure;
using kit::theme;

// Makes a closing chip spring into view with a golden glow once the
// tournament is complete: after `delayMs` it scales in with an elastic
// overshoot, fades in over the first third and glows, then keeps a faint glow.
// Without `enter` it stands at rest with its faint glow from the start.
class GoldReveal : public QWidget {
  Q_OBJECT
 public:
  GoldReveal(QWidget* child, const QColor& color, int delayMs, bool enter = true, QWidget* parent = nullptr);
  double progress() const { return v_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QWidget* child_;
  QColor color_;
  double v_ = 0;
};

}  // namespace kx::turnierrun
