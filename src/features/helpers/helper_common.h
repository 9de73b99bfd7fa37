#pragma once
// What the roster view and its dialogs share: the texts, who may write, the
// organisation a write carries, the status colours and the assignable players.
#include <QColor>
#include <QString>
#include <vector>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/players.h"
#include "core/design/theme_data.h"
#include "core/helpers/helper_rules.h"

namespace kx {
class AppLocalizations;
}
namespace kx::providers {
class ProviderContainer;
}

namespace kx::helpers {

const AppLocalizations& helpersL10n();
// The current organisation, or the default one.
QString organizationIdOrDefault(providers::ProviderContainer& c);
// Write level in the helpers area.
bool helpersWritable(providers::ProviderContainer& c);

// Uncapped: the muted text colour; empty: error; partial: amber; full: green.
QColor statusColor(const AppThemeData& theme, SlotStatus status);
// The group header's bar colour: amber while partly filled, error when
// nothing is filled, green when full.
QColor groupColor(const AppThemeData& theme, const GroupCoverage& g);

struct AssignablePlayers {
  // Active, not on the slot, matching the query; by lower-cased display name.
  std::vector<const db::Player*> players;
  // A typed name that no player (inactive ones included) bears exactly.
  bool guestOffered = false;
};
AssignablePlayers assignablePlayers(const std::vector<db::Player>& players,
                                    const std::vector<db::HelperSlotSignup>& signups, const QString& slotId,
                                    const QString& search);

}  // namespace kx::helpers
