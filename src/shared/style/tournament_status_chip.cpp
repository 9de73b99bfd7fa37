/*
 * Paints a tournament's state as a rounded chip with an icon and, unless compact, a label. The
 * size hint and the painting use the same metrics and label font, so a change to one must be
 * matched in the other. Colours and fonts are looked up from the current theme whenever they are
 * needed, so a theme change takes only a new layout and repaint. The phase chip builds its label
 * from the translations and renews it when the language changes.
 */
#include "shared/style/tournament_status_chip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "core/design/tokens.h"
#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"

namespace kx {

TournamentStatusChip::TournamentStatusChip(int status, QString label, int roundPhase, bool roundDone, bool compact,
                                           QWidget* parent)
    : QWidget(parent),
      status_(status),
      label_(std::move(label)),
      roundPhase_(roundPhase),
      roundDone_(roundDone),
      compact_(compact) {
  // Layouts keep a fixed widget at its size hint, so whatever changes the hint must call
  // updateGeometry.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  refreshToolTip();
}

StatusVisual TournamentStatusChip::visual() const {
  const AppThemeData& theme = currentAppTheme();
  // On a dark ground under a light theme the colours come from a dark theme of the same platform,
  // built anew on each call.
  if (onDarkGround_ && !theme.isDark())
    return tournamentStatusVisual(buildAppTheme(Brightness::dark, theme.platform), status_, roundPhase_, roundDone_);
  return tournamentStatusVisual(theme, status_, roundPhase_, roundDone_);
}

void TournamentStatusChip::setOnDarkGround(bool dark) {
  onDarkGround_ = dark;
  // Only colours depend on the ground, so a repaint is enough.
  update();
}

void TournamentStatusChip::setState(int status, const QString& label, int roundPhase, bool roundDone) {
  status_ = status;
  label_ = label;
  roundPhase_ = roundPhase;
  roundDone_ = roundDone;
  refreshToolTip();
  updateGeometry();
  update();
}

// A compact chip draws no label, so the tooltip carries it; a full chip clears the tooltip.
void TournamentStatusChip::refreshToolTip() { setToolTip(compact_ ? label_ : QString()); }

QFont TournamentStatusChip::labelFont() const {
  const AppThemeData& t = currentAppTheme();
  return t.text.labelMedium.withWeight(StatusChipStyle::labelWeight).toFont(t.fontFamily);
}

QSize TournamentStatusChip::sizeHint() const {
  const int icon = StatusChipStyle::iconSize;
  if (compact_) {
    const int side = icon + 2 * StatusChipStyle::compactPadding;
    return {side, side};
  }
  const QFontMetrics fm(labelFont());
  const int w = StatusChipStyle::paddingH * 2 + icon + StatusChipStyle::gap + fm.horizontalAdvance(label_);
  const int h = StatusChipStyle::paddingV * 2 + std::max(icon, fm.height());
  return {w, h};
}

void TournamentStatusChip::paintEvent(QPaintEvent*) {
  const StatusVisual v = visual();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A 1px pen is centred on its path, so the half-pixel inset keeps the border inside the widget:
  // at height 24 the path runs from 0.5 to 23.5 and the stroke covers 0 to 24.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(withOpacity(v.color, StatusChipStyle::borderOpacity), 1));
  p.setBrush(withOpacity(v.color, StatusChipStyle::fillOpacity));
  p.drawRoundedRect(box, StatusChipStyle::radius, StatusChipStyle::radius);

  const int icon = StatusChipStyle::iconSize;
  const int left = compact_ ? StatusChipStyle::compactPadding : StatusChipStyle::paddingH;
  const QRect iconRect(left, (height() - icon) / 2, icon, icon);
  p.setPen(v.color);
  p.setFont(materialIconFont(icon));
  p.drawText(iconRect, Qt::AlignCenter, materialIconText(v.icon.codePoint));
  if (compact_) return;
  p.setFont(labelFont());
  // QRect::right() is the last pixel inside, hence the + 1: an icon 16 wide at left 8 has right()
  // 23, and the gap starts at 24. At the hinted width the room left equals the label's advance.
  const QRect textRect(iconRect.right() + 1 + StatusChipStyle::gap, 0,
                       width() - iconRect.right() - 1 - StatusChipStyle::gap - StatusChipStyle::paddingH, height());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, label_);
}

void TournamentStatusChip::changeEvent(QEvent* event) {
  // A new font can change the label's width, so the size is asked for again along with the
  // repaint.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

// The base is constructed before phase_ and done_, so the label is made from the parameters.
TournamentPhaseChip::TournamentPhaseChip(int roundPhase, bool roundDone, bool compact, QWidget* parent)
    : TournamentStatusChip(2, tournamentPhaseLabel(AppLocalizations::of(), roundDone, roundPhase), roundPhase,
                           roundDone, compact, parent),
      phase_(roundPhase),
      done_(roundDone) {}

void TournamentPhaseChip::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && AppLocalizations::isInstalled()) {
    setState(2, tournamentPhaseLabel(AppLocalizations::of(), done_, phase_), phase_, done_);
  }
  TournamentStatusChip::changeEvent(event);
}

}  // namespace kx

#include "moc_tournament_status_chip.cpp"
