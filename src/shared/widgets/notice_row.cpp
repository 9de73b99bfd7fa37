/*
 * Paints a tinted, rounded background and lays an icon and a text on it, and separately picks the
 * sentence that tells a member what he lacks. TintFrame draws only its tint; noticeRow fills it
 * with child widgets that take their colour from the matching "on" role, so text and tint change
 * together with the theme. takePartHint returns text only and builds no widget.
 */
#include "shared/widgets/notice_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "l10n/app_localizations.h"
#include "l10n/texts/component_texts.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/kit_blocks.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

TintFrame::TintFrame(ThemeColor fill, std::optional<qreal> radius, const AppThemeData& theme, QWidget* parent)
    : QFrame(parent), fill_(fill), radius_(radius), theme_(theme) {
  followTheme(this, theme_);
}

void TintFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill_.of(theme_));
  // Without a radius half the height is taken: a frame 40 high gets corners of 20 and so
  // half-circle ends.
  const qreal r = radius_ ? *radius_ : height() / 2.0;
  p.drawRoundedRect(QRectF(rect()), r, r);
}

QWidget* noticeRow(char32_t icon, const QString& s, const AppThemeData& theme, QWidget* parent) {
  auto* w = new TintFrame(&ColorScheme::secondaryContainer, Radii::chip * 2, theme, parent);
  w->setObjectName(QStringLiteral("noticeRow"));
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  h->setSpacing(Spacing::s);
  h->addWidget(iconLabel(icon, 20, &ColorScheme::onSecondaryContainer, theme, w), 0, Qt::AlignTop);
  auto* label = text(s, theme.text.bodyMedium, theme, &ColorScheme::onSecondaryContainer, true, w);
  label->setObjectName(QStringLiteral("noticeText"));
  h->addWidget(label, 1);
  return w;
}

QString takePartHint(bool hasPlayer, bool mayWrite, std::optional<int64_t> role) {
  namespace wt = texts::widgets;
  // Checked first, so these two roles get no hint even when both the player and the right are
  // lacking. An absent role goes on to the checks below.
  if (role && (*role == 4 || *role == 5)) return {};
  const auto& l = l10n();
  if (!hasPlayer && !mayWrite) return l(wt::takePartNeedsBoth);
  if (!hasPlayer) return l(wt::takePartNeedsPlayer);
  if (!mayWrite) return l(wt::takePartNeedsRight);
  return {};
}

}  // namespace kx::kit
