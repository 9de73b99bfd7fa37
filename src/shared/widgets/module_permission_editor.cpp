/*
 * Builds a column with one row per module key, each with an icon, a name and a box of levels, and
 * reports a choice to the caller. A choice runs from the combo box through the row's callback to
 * the editor's, which adds the module's key and calls the caller's function. The rows take their
 * highlight and colours from the level they are built with and do not change them on a choice, so
 * the caller changes its own map, for instance with applyModulePermissionChange, and builds the
 * editor anew to show it.
 */
#include "shared/widgets/module_permission_editor.h"

#include "shared/style/appearance_change.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "l10n/texts/component_texts.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

ModulePermRow::ModulePermRow(const QString& moduleKey, int level, std::function<void(int)> onChanged,
                             const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), level_(level), theme_(theme) {
  followTheme(this, theme_);
  auto* row = new QHBoxLayout(this);
  // 2 of space above and below the box, 8/2 of padding inside it.
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(0);
  const bool on = level != -1;
  row->addWidget(iconLabel(moduleAreaIcon(moduleKey), 18,
                           on ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), theme, this));
  row->addSpacing(8);
  name_ =
      styledLabel(moduleAreaLabel(l10n, moduleKey), on ? theme.text.bodyMedium.withWeight(600) : theme.text.bodyMedium,
                  theme, on ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurface), this);
  row->addWidget(name_, 1);
  box_ = new QComboBox(this);
  box_->setFrame(false);
  // Dense, without underline or fill.
  box_->setStyleSheet(
      QStringLiteral("QComboBox { border: none; background: transparent; padding: 2px 6px; min-height: 0; color: %1; }")
          .arg(theme.scheme.onSurface.name()));
  using namespace texts::widgets;
  // The level travels as item data because index and level differ by one: level 2 sits at index 3.
  const std::pair<int, const Text*> levels[] = {
      {-1, &permDefault}, {0, &permNone}, {1, &permRead}, {2, &permWrite}, {3, &permManage}};
  for (const auto& [v, t] : levels) box_->addItem(l10n(*t), v);
  // findData gives −1 for a level not in the list; the box then shows its first entry.
  box_->setCurrentIndex(std::max(0, box_->findData(level)));
  // activated comes from the user's choice only, so setting the index above calls nobody. It also
  // comes when the present entry is chosen again.
  connect(box_, &QComboBox::activated, this, [this, onChanged](int index) {
    if (onChanged) onChanged(box_->itemData(index).toInt());
  });
  row->addWidget(box_);
}

void ModulePermRow::paintEvent(QPaintEvent*) {
  if (level_ == -1) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor base = theme_.scheme.primaryContainer.isValid() ? theme_.scheme.primaryContainer : theme_.scheme.primary;
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(base, 0.35));
  p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 8, 8);
}

ModulePermissionEditor::ModulePermissionEditor(const QHash<QString, int>& overrides,
                                               std::function<void(const QString&, int)> onChanged,
                                               const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // A module the map does not hold gets −1, the row without highlight.
  for (const QString& key : moduleKeys()) {
    auto* row = new ModulePermRow(
        key, overrides.value(key, -1),
        [key, onChanged](int level) {
          if (onChanged) onChanged(key, level);
        },
        theme, l10n, this);
    rows_.push_back(row);
    col->addWidget(row);
  }
}

// An absent key is the one form of "no override", so a −1 is not stored here.
void applyModulePermissionChange(QHash<QString, int>& overrides, const QString& key, int level) {
  if (level == -1) overrides.remove(key);
  else overrides.insert(key, level);
}

}  // namespace kx

#include "moc_module_permission_editor.cpp"
