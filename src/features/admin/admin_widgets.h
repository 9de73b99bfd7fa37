#pragma once
// Building blocks the administration screens share: the small badge pill, the
// "TEST" label, cards and section titles.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "core/design/theme_data.h"

class QLayout;
class QVBoxLayout;

namespace kx::admin {

// A small icon and text in one colour on a pale rounded background of it; the
// muted text colour when none is given.
QWidget* badge(char32_t icon, const QString& text, const AppThemeData& theme, QWidget* parent,
               std::optional<QColor> color = std::nullopt);
// "TEST" in bold small letters on the tertiary container.
QLabel* testBadge(const AppThemeData& theme, QWidget* parent);
// A bold section title in the small title style.
QLabel* sectionTitle(const QString& text, const AppThemeData& theme, QWidget* parent);
// A card with 12 inner spacing and no outer margin; answers its column.
QFrame* infoCard(const AppThemeData& theme, QWidget* parent, QVBoxLayout** column, const QString& objectName = {});
// Takes every item out of `layout` (widgets go on the event loop).
void clearLayout(QLayout* layout);
// A one-pixel line in the outline colour.
QFrame* divider(QWidget* parent);
// A small indeterminate spinner `height` high.
QWidget* spinnerBox(int height, QWidget* parent);

}  // namespace kx::admin
