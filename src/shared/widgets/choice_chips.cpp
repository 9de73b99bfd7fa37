/*
 * Builds one push button per chip and stores the buttons in chip order, so an index found in one
 * list addresses the other. The look of the row is settled in the constructor. A click only
 * reports a value through the callback, and a changed selection shows once the owner builds a new
 * row.
 */
#include "shared/widgets/choice_chips.h"

#include <QHBoxLayout>
#include <QPainter>

#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {

// Draws on a pixmap of twice the size with a pixel ratio of 2, so a size of 10 gives 20 by 20 real
// pixels and stays sharp on dense screens. The circle is inset by 1 so its smoothed edge is not
// cut off.
QIcon dotIcon(const QColor& c, int size) {
  QPixmap pm(size * 2, size * 2);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  return QIcon(pm);
}

}  // namespace

ChoiceChips::ChoiceChips(std::vector<Chip> chips, std::optional<QVariant> selected, bool deselectable,
                         std::function<void(std::optional<QVariant>)> onChanged, const AppThemeData& theme,
                         Layout layout, QWidget* parent)
    : QWidget(parent), chips_(std::move(chips)) {
  QLayout* lay = nullptr;
  if (layout == Layout::wrap) {
    lay = new FlowLayout(Spacing::s, Spacing::xs, this);
  } else {
    auto* h = new QHBoxLayout(this);
    h->setSpacing(Spacing::s);
    lay = h;
  }
  lay->setContentsMargins(0, 0, 0, 0);
  const QString css = chipStyle(theme);
  const QFont font = theme.text.labelLarge.toFont(theme.fontFamily);
  for (const Chip& c : chips_) {
    // A push button takes a single ampersand as a shortcut mark, so it is doubled to be shown. The
    // replacement works on a copy and leaves the stored label as given.
    auto* b = new QPushButton(QString(c.label).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    b->setCheckable(true);
    const bool on = selected && *selected == c.value;
    b->setChecked(on);
    b->setStyleSheet(css);
    b->setFont(font);
    b->setCursor(Qt::PointingHandCursor);
    if (!c.tooltip.isEmpty()) b->setToolTip(c.tooltip);
    if (c.dot.isValid()) {
      b->setIcon(dotIcon(c.dot, 10));
      b->setIconSize(QSize(10, 10));
    } else if (c.icon) {
      kit::bindGlyphIcon(b, c.icon, on ? &ColorScheme::onSecondaryContainer : &ColorScheme::onSurfaceVariant, theme,
                         18);
      b->setIconSize(QSize(18, 18));
    }
    const QVariant value = c.value;
    connect(b, &QPushButton::clicked, this, [b, on, value, deselectable, onChanged] {
      // A checkable button has already toggled itself when clicked arrives, so this puts the state
      // from construction back.
      b->setChecked(on);  // the owner's rebuild decides
      if (!onChanged) return;
      if (on && deselectable) onChanged(std::nullopt);
      else onChanged(value);
    });
    lay->addWidget(b);
    buttons_.push_back(b);
  }
  // The stretch takes the spare width, keeping the chips together at the start of a single line.
  if (auto* h = qobject_cast<QHBoxLayout*>(lay)) h->addStretch(1);
}

QPushButton* ChoiceChips::chipFor(const QVariant& value) const {
  for (size_t i = 0; i < chips_.size(); ++i)
    if (chips_[i].value == value) return buttons_[i];
  return nullptr;
}

void ChoiceChips::setChipsEnabled(bool enabled) {
  for (auto* b : buttons_) b->setEnabled(enabled);
}

}  // namespace kx

#include "moc_choice_chips.cpp"
