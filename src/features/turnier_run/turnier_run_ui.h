/*
 * Passes this namespace's names on to the kit: using-declarations where the call is the same,
 * inline wrappers where the kit wants its arguments in another order or in an options struct. The
 * wrappers keep no state and add only fixed choices such as the pill look.
 */
#pragma once
// The running tournament's pieces moved to the kit; these names stay until every caller uses it.
#include "features/turnier_run/turnier_run_support.h"
#include "shared/widgets/kit.h"

namespace kx::turnierrun {

namespace icons {
using namespace kx::kit::icons;
// Second names for kit glyphs; both names give the same code point.
inline constexpr char32_t casino = kx::kit::icons::dice, tree = kx::kit::icons::accountTree, clock = kx::kit::icons::schedule,
                          tips = kx::kit::icons::lightbulb, settings = kx::kit::icons::tune,
                          registration = kx::kit::icons::assignment, sweep = kx::kit::icons::deleteSweep;
}  // namespace icons

using ButtonKind = kit::ButtonKind;
using kit::DialogFrame;
using kit::discardChildren;
using kit::makeDialogFrame;
using kit::openDialog;
using kit::transparentScroll;
inline QPushButton* makeButton(const QString& text, ButtonKind kind, char32_t icon = 0, QWidget* parent = nullptr) {
  // The kit takes the kind before the text, the reverse of this wrapper's order.
  return kit::makeButton(kind, text, {.icon = icon, .parent = parent, .look = kit::ButtonLook::pill});
}
inline QPushButton* makeIconButton(char32_t icon, const QString& tooltip, bool filled = false,
                                   QWidget* parent = nullptr) {
  return kit::makeRoundIconButton(icon, tooltip, filled, parent);
}
inline void confirm(QWidget* from, const QString& title, const QString& text, const QString& yes, bool destructive,
                    std::function<void(bool)> done) {
  kit::confirmInFrame(from, title, text, yes, destructive, std::move(done));
}
inline QPushButton* chipButton(const QString& label, char32_t icon, const QColor& iconColor, bool selected,
                               bool enabled, const std::optional<QColor>& selectedFill = std::nullopt) {
  // Label and selection go by position, the rest by name; designated initializers must follow the
  // member order of the kit's struct.
  return kit::makeChip(label, selected,
                       {.icon = icon, .iconColor = iconColor, .enabled = enabled, .selectedFill = selectedFill});
}

}  // namespace kx::turnierrun
