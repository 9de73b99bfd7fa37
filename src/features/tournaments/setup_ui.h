/*
 * Lets code in tsetup use the kit's widgets and icons under local names. Most names are plain
 * using declarations, while the inline functions take positional arguments and pass them on in the
 * kit's options struct.
 */
#pragma once
// The tournament setup screens' pieces moved to the kit; these names stay until every caller uses it.
#include "features/tournaments/setup_looks.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::tsetup {

namespace icon {
using namespace kx::kit::icons;
// Names that differ from the kit's. Being declared here directly, they win over a kit icon of the
// same name that the using directive would bring in, so icon::info is the filled one.
inline constexpr char32_t info = kx::kit::icons::infoFilled, helpingHands = kx::kit::icons::volunteer,
                          book = kx::kit::icons::menuBook, registration = kx::kit::icons::appRegistration,
                          sweep = kx::kit::icons::cleaning;
}  // namespace icon

inline QIcon glyph(char32_t icon, const QColor& color, int size = 18) { return glyphIcon(icon, color, size); }

using ButtonKind = kit::ButtonKind;
// Without a color, the choice is left to the kit. The theme goes on by address, so it must be an
// object that outlives the call.
inline QPushButton* makeButton(ButtonKind kind, const QString& text, char32_t icon, const AppThemeData& theme,
                               QWidget* parent = nullptr, std::optional<QColor> color = std::nullopt) {
  return kit::makeButton(kind, text, {.icon = icon, .parent = parent, .color = color, .theme = &theme});
}
using kit::setButtonContent;
// Same arguments as makeButton, but with a tooltip in place of a caption and a default icon size
// of 20.
inline QToolButton* makeIconButton(char32_t icon, const QString& tooltip, const AppThemeData& theme,
                                   QWidget* parent = nullptr, std::optional<QColor> color = std::nullopt,
                                   int size = 20) {
  return kit::makeIconButton(icon, tooltip, {.parent = parent, .size = size, .color = color, .theme = &theme});
}
using kit::AlertSpec;
using kit::boundSwitch;
using kit::clearLayout;
using kit::colOf;
using kit::column;
using kit::confirmAlert;
using kit::DropdownField;
using kit::FocusKeeper;
using kit::muted;
using kit::OutlinedBox;
using kit::pageBar;
using kit::ScrollPage;
using kit::showInfoDialog;
using kit::SwitchTile;
using kit::text;
using kit::ToggleSwitch;

}  // namespace kx::tsetup
