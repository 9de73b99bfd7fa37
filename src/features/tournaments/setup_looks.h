#pragma once
// What the tournament setup screens have beyond the kit: their texts and the
// templates menu button.
#include <QToolButton>
#include <functional>

#include "core/design/theme_data.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::tsetup {

using kit::l10n;

// The templates menu button: "Vorlage laden" and "Als Vorlage speichern",
// each run after the menu has closed.
QToolButton* templatesButton(const AppThemeData& theme, QWidget* parent, std::function<void()> onLoad,
                             std::function<void()> onSave);

}  // namespace kx::tsetup
