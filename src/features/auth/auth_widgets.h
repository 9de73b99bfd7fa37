#pragma once
// The sign-in and account screens' pieces moved to the kit; these names stay until every caller uses it.
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

namespace icons {
using namespace kx::kit::icons;
inline constexpr char32_t deleteIcon = kx::kit::icons::del;
}  // namespace icons

using AuthPage = kit::ColumnPage;
using kit::buttonOfAction;
using kit::entrance;
using kit::errorText;
using kit::LabeledField;
using kit::literal;
using kit::Panel;
using kit::PasswordField;
using kit::setButtonIcon;
using kit::wrapLabel;
inline QPushButton* filledButton(const QString& text, const AppThemeData& theme, QWidget* parent = nullptr) {
  return kit::makeButton(kit::ButtonKind::filled, text, {.parent = parent, .look = kit::ButtonLook::form, .theme = &theme});
}
inline QPushButton* outlinedButton(const QString& text, const AppThemeData& theme, QWidget* parent = nullptr,
                                   std::optional<QColor> color = std::nullopt) {
  return kit::makeButton(kit::ButtonKind::outlined, text,
                         {.parent = parent, .look = kit::ButtonLook::form, .color = color, .theme = &theme});
}
inline QPushButton* textButton(const QString& text, const AppThemeData& theme, QWidget* parent = nullptr) {
  return kit::makeButton(kit::ButtonKind::text, text, {.parent = parent, .look = kit::ButtonLook::form, .theme = &theme});
}
inline QToolButton* iconButton(char32_t icon, const QString& tooltip, const AppThemeData& theme,
                               QWidget* parent = nullptr, std::optional<QColor> color = std::nullopt) {
  return kit::makeIconButton(icon, tooltip, {.parent = parent, .color = color, .theme = &theme});
}
inline QIcon materialIcon(char32_t icon, const QColor& color, int size) { return glyphIcon(icon, color, size); }

}  // namespace kx::authui
