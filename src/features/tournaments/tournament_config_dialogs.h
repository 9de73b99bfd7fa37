#pragma once
// The two dialogs of setting templates: asking for the name to save under,
// and listing the saved templates to load or delete one.
#include <QString>
#include <functional>
#include <optional>

#include "core/tournament_config/tournament_config_store.h"

class QWidget;

namespace kx {

// The entered name, trimmed; none when cancelled, dismissed or blank.
std::optional<QString> promptTournamentConfigName(QWidget* parent);
// The picked template's settings; none when cancelled or dismissed.
std::optional<TournamentConfig> showLoadTournamentConfig(QWidget* parent, TournamentConfigStore& store);
// Asks for a name and keeps the form's settings (`config`, read once named)
// under it in the template store; told on `screen` while it stands.
void saveSettingsAsTemplate(QWidget* screen, const std::function<TournamentConfig()>& config);
// Lets the member pick a template from the store; `apply` takes it while
// `screen` stands, which then says it was applied.
void applyPickedTemplate(QWidget* screen, const std::function<void(const TournamentConfig&)>& apply);

}  // namespace kx
