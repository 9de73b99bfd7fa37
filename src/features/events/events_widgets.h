#pragma once
// The event screens' pieces moved to the kit; these names stay until every caller uses it.
#include "features/events/events_looks.h"
#include "shared/widgets/kit.h"

namespace kx::events {

using EventsPage = kit::Page;
using EventPickers = kit::Pickers;
using kit::headingLabel;
using kit::LayerDialog;
using kit::LazyColumn;
using kit::listOf;
using kit::makeLayerDialog;
using kit::PillButton;
using kit::RebuildScheduler;
using kx::discardLater;
inline EventPickers& eventPickers() { return kit::pickers(); }
inline void resetEventPickers() { kit::resetPickers(); }
inline void askConfirm(QWidget* from, const QString& objectName, const QString& title, const QString& text,
                       const QString& confirmLabel, bool destructive, std::function<void(bool)> done) {
  kit::confirm(from, objectName, title, text, confirmLabel, destructive, std::move(done));
}
inline QToolButton* iconButton(char32_t icon, const QString& tooltip, QWidget* parent, int size = 24) {
  return kit::makeIconButton(icon, tooltip, {.parent = parent, .size = size, .look = kit::IconButtonLook::glyph});
}
inline QPushButton* textButton(const QString& text, char32_t icon, QWidget* parent, QColor iconColor = {}) {
  return kit::makeButton(kit::ButtonKind::text, text,
                         {.icon = icon,
                          .parent = parent,
                          .look = kit::ButtonLook::plain,
                          .color = iconColor.isValid() ? std::optional<QColor>(iconColor) : std::nullopt});
}
inline QPushButton* filterChip(const QString& text, bool checked, const AppThemeData& theme, QWidget* parent) {
  return kit::makeChip(text, checked, {.parent = parent, .filter = true, .theme = &theme});
}

}  // namespace kx::events
