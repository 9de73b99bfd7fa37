/*
 * Paints an antialiased disc that fills a square widget of fixed size and centres one string on
 * it, an icon being a string drawn in the icon font. Both colours are resolved from theme_ at
 * paint time, so no colour is cached.
 */
#include "shared/widgets/round_disc.h"

#include <QPainter>

#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"

namespace kx::kit {

RoundDisc::RoundDisc(const QString& text, const QFont& font, ThemeColor fill, ThemeColor fg, int diameter,
                     QWidget* parent)
    : QWidget(parent), text_(text), font_(font), fill_(fill), fg_(fg), theme_(themeOf(nullptr)) {
  setFixedSize(diameter, diameter);
  followTheme(this, theme_);
}

RoundDisc* RoundDisc::icon(char32_t icon, int iconSize, ThemeColor fill, ThemeColor fg, int diameter, QWidget* parent) {
  return new RoundDisc(materialIconText(icon), materialIconFont(iconSize), fill, fg, diameter, parent);
}

void RoundDisc::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Without a pen the ellipse is fill alone, with no outline in the text colour.
  p.setPen(Qt::NoPen);
  p.setBrush(fill_.of(theme_));
  p.drawEllipse(rect());
  p.setPen(fg_.of(theme_));
  p.setFont(font_);
  p.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace kx::kit
