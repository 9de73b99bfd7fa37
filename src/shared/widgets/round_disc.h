#pragma once
// A filled circle with an icon or a short text centred in it: the phase and
// system badges, the group numbers and places, the rulebooks' icons. Its
// colours are roles of the theme it was built in, taken anew after a switch.
#include <QFont>
#include <QString>
#include <QWidget>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

namespace kx::kit {

class RoundDisc : public QWidget {
 public:
  RoundDisc(const QString& text, const QFont& font, ThemeColor fill, ThemeColor fg, int diameter,
            QWidget* parent = nullptr);
  // The icon drawn `iconSize` pixels high.
  static RoundDisc* icon(char32_t icon, int iconSize, ThemeColor fill, ThemeColor fg, int diameter,
                         QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QFont font_;
  ThemeColor fill_, fg_;
  AppThemeData theme_;
};

}  // namespace kx::kit
