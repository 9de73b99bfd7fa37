/*
 * Builds the small styled widgets of the administration screens, each created under the parent
 * passed in. Colours are written into style sheets as text at construction, so a widget keeps the
 * theme it was built with until it is rebuilt. clearLayout is the counterpart that empties a
 * layout before it is filled again.
 */
#include "features/admin/admin_widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "shared/widgets/kit.h"
#include "shared/style/app_style.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::admin {

namespace {
constexpr int kBadgeIcon = 14;

}  // namespace

QWidget* badge(char32_t icon, const QString& text, const AppThemeData& theme, QWidget* parent,
               std::optional<QColor> color) {
  // One colour drives icon, text and background, the background being the same colour at 12 %
  // opacity.
  const QColor fg = color.value_or(onSurfaceVariantOf(theme));
  auto* w = new QFrame(parent);
  w->setObjectName(QStringLiteral("Badge"));
  // The selector names the object because QLabel derives from QFrame: a plain QFrame rule would
  // also paint the icon and text labels inside. HexArgb keeps the alpha, which the default colour
  // name drops.
  w->setStyleSheet(QStringLiteral("QFrame#Badge{background:%1;border-radius:%2px;}")
                       .arg(withOpacity(fg, 0.12).name(QColor::HexArgb))
                       .arg(Radii::chip));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(Spacing::s, Spacing::xxs, Spacing::s, Spacing::xxs);
  row->setSpacing(Spacing::xs);
  row->addWidget(iconLabel(icon, kBadgeIcon, fg, w));
  auto* label = styledLabel(text, theme.text.labelMedium, theme, fg, w);
  label->setObjectName(QStringLiteral("BadgeText"));
  row->addWidget(label);
  // Maximum stops a layout from stretching the pill beyond the width of its content.
  w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return w;
}

QLabel* testBadge(const AppThemeData& theme, QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("TEST"), parent);
  l->setObjectName(QStringLiteral("TestBadge"));
  l->setFont(theme.text.labelSmall.withWeight(700).toFont(theme.fontFamily));
  l->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:%3px;padding:1px %4px;}")
                       .arg(theme.scheme.tertiaryContainer.name(), theme.scheme.onTertiaryContainer.name())
                       .arg(Radii::chip / 2)
                       .arg(Spacing::sm));
  l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return l;
}

QLabel* sectionTitle(const QString& text, const AppThemeData& theme, QWidget* parent) {
  auto* l = styledLabel(text, theme.text.titleSmall.withWeight(700), theme, &ColorScheme::onSurface, parent);
  l->setObjectName(QStringLiteral("SectionTitle"));
  return l;
}

// The object name goes into the style sheet selector, so a custom one must be a valid identifier
// there, without spaces.
QFrame* infoCard(const AppThemeData& theme, QWidget* parent, QVBoxLayout** column, const QString& objectName) {
  auto* card = new QFrame(parent);
  card->setObjectName(objectName.isEmpty() ? QStringLiteral("InfoCard") : objectName);
  // The theme's card border is optional; the outline colour fills in.
  const QColor border = theme.card.border ? *theme.card.border : theme.scheme.outlineVariant;
  card->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:%4px;}")
                          .arg(card->objectName(), theme.card.color.name(QColor::HexArgb), border.name(QColor::HexArgb))
                          .arg(theme.card.radius));
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
  col->setSpacing(Spacing::s);
  // The card owns this layout; the caller only adds to it and may pass null when it does not need
  // it.
  if (column) *column = col;
  return card;
}

// takeAt hands the item over to the caller, hence the delete. Widgets are discarded later instead,
// so a button inside the layout can trigger the clearing from its own click handler. A nested
// layout is emptied first, since deleting it alone would leave its widgets behind on the parent.
void clearLayout(QLayout* layout) {
  while (auto* item = layout->takeAt(0)) {
    if (item->widget()) discardLater(item->widget());
    if (item->layout()) clearLayout(item->layout());
    delete item;
  }
}

QFrame* divider(QWidget* parent) {
  auto* d = new QFrame(parent);
  d->setFixedHeight(1);
  d->setStyleSheet(QStringLiteral("background:%1;").arg(currentAppTheme().scheme.outlineVariant.name()));
  return d;
}

// The fixed height holds the space whatever the size of the 24-pixel circle centred in it.
QWidget* spinnerBox(int height, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("Spinner"));
  box->setFixedHeight(height);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new ProgressCircle(24, 2.5, std::nullopt, box), 0, Qt::AlignCenter);
  return box;
}

}  // namespace kx::admin
