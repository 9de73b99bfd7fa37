#pragma once
// The two dialogs of setting templates: asking for the name to save under,
// and listing the saved templates to load or delete one.
#include <QString>
#include <optional>

#include "core/tournament_config/tournament_config_store.h"

class QWidget;

namespace kx {

// The entered name, trimmed; none when cancelled, dismissed or blank.
std::optional<QString> promptTournamentConfigName(QWidget* parent);
// The picked template's settings; none when cancelled or dismissed.
std::optional<TournamentConfig> showLoadTournamentConfig(QWidget* parent, TournamentConfigStore& store);

}  // namespace kx
