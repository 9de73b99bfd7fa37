/*
 * Builds a dialog whose surface is a panel at the right edge: a head with title, subtitle and
 * close button, a divider, then the caller's content in the height that remains. placeSurface
 * derives the surface's size from the dialog's; it runs on show and after the resize events that
 * reach the filter. The slide on show starts after that, because its end point depends on the
 * final width.
 */
#include "shared/widgets/side_sheet.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/app_theme.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

QWidget* sheetDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("sheetDivider"));
  line->setFixedHeight(1);
  // A plain child widget does not fill itself from its palette, so without this the line would not
  // show. Its colour is that of the theme at creation.
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, currentAppTheme().scheme.outlineVariant);
  line->setPalette(pal);
  return line;
}

SideSheet::SideSheet(QWidget* opener, const QString& title, QWidget* content, const QString& closeTooltip, int width)
    : AppDialog(opener), width_(width), content_(content) {
  setObjectName(QStringLiteral("SideSheet"));
  const auto& theme = currentAppTheme();
  layout()->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget;
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  auto* head = new QHBoxLayout;
  auto* t = new QLabel(title, panel);
  t->setObjectName(QStringLiteral("sideSheetTitle"));
  t->setFont(theme.text.titleLarge.toFont(theme.fontFamily));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  titles->addWidget(t);
  subtitle_ = new QLabel(panel);
  subtitle_->setObjectName(QStringLiteral("sideSheetSubtitle"));
  subtitle_->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
  subtitle_->hide();
  titles->addWidget(subtitle_);
  head->addLayout(titles, 1);
  close_ = kit::makeIconButton(kit::icons::close, closeTooltip,
                               {.parent = panel, .size = 22, .look = kit::IconButtonLook::glyph});
  close_->setObjectName(QStringLiteral("sideSheetClose"));
  close_->setAccessibleName(closeTooltip);
  connect(close_, &QToolButton::clicked, this, [this] { reject(); });
  head->addWidget(close_);
  col->addLayout(head);
  col->addWidget(sheetDivider(panel));
  content->setParent(panel);
  col->addWidget(content, 1);
  setContent(panel, Spacing::l);
  // Needs the layout made by AppDialog to be a QGridLayout holding surface(), as the cast is not
  // checked.
  static_cast<QGridLayout*>(layout())->setAlignment(surface(), Qt::AlignRight);
}

void SideSheet::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

void SideSheet::placeSurface() {
  QWidget* s = surface();
  if (!s) return;
  // With width_ 460, a dialog 1000 wide gives 460 and one 599 wide gives 599; at exactly 600 the
  // caller's width applies.
  const int w = width() >= kFullWidthBelow ? width_ : width();
  // The old minimum is dropped first, so that in a shrinking window it never stands above the new
  // maximum. Equal limits then fix the size.
  s->setMinimumSize(0, 0);
  s->setMaximumSize(std::max(0, w), std::max(0, height()));
  s->setMinimumSize(std::max(0, w), std::max(0, height()));
}

bool SideSheet::eventFilter(QObject* watched, QEvent* event) {
  // The base class goes first, so any resizing it does is already in width() and height() when the
  // surface is placed.
  const bool handled = AppDialog::eventFilter(watched, event);
  if (event->type() == QEvent::Resize) placeSurface();
  return handled;
}

void SideSheet::showEvent(QShowEvent* e) {
  AppDialog::showEvent(e);
  placeSurface();
  if (!nav::Navigator::transitionsEnabled() || !surface()) return;
  // In from the right edge, one full width away.
  auto* a = new QPropertyAnimation(surface(), "pos", surface());
  // In a dialog 1000 wide with a sheet of 460, the surface moves from x = 1000 to x = 540.
  const QPoint end(width() - surface()->width(), 0);
  a->setStartValue(QPoint(width(), 0));
  a->setEndValue(end);
  a->setDuration(250);
  a->setEasingCurve(QEasingCurve::OutCubic);
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace kx

#include "moc_side_sheet.cpp"
