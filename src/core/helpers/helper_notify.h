#pragma once
// Tells every assigned helper of a tournament their shifts: one kind-15
// notice each through the inbox store, which leaves out members who muted
// the kind.
#include <QString>
#include <vector>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "l10n/app_localizations.h"

namespace kx {
class HelperRepository;
class MessagesRepository;
}  // namespace kx

namespace kx::helpers {

// Writes the notices one after the other in one transaction; a failing write
// ends the run there and reaches the caller, the earlier notices stay. Answers the number of
// notices written: helpers who muted the kind are not counted.
int notifyAssignedHelpers(MessagesRepository& inbox, const AppLocalizations& l, const QString& organizationId,
                          const QString& tournamentId, const std::vector<db::HelperSlot>& shifts,
                          const std::vector<db::HelperSlotSignup>& signups);

// Takes the helper off the shift and tells him so (unless he muted the kind),
// both in one transaction. Answers whether the notice reached his inbox.
bool removeAndNotifyHelper(MessagesRepository& inbox, HelperRepository& roster, const AppLocalizations& l,
                           const QString& organizationId, const db::HelperSlot& shift, const QString& playerId);

}  // namespace kx::helpers
