#pragma once
// What the roster's two documents print: the timetable's days with one
// column per task title, and the list's days with one row per shift.
#include <QHash>
#include <QString>
#include <vector>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/pdf/pdf_records.h"
#include "l10n/app_localizations.h"

namespace kx::helpers {

// Days in date order, shifts in the given (stream) order inside each day;
// a helper no longer among `names` prints as "—".
std::vector<PdfHelperGridDay> helperGridDays(const AppLocalizations& l, const std::vector<db::HelperSlot>& shifts,
                                             const std::vector<db::HelperSlotSignup>& signups,
                                             const QHash<QString, QString>& names);
std::vector<PdfHelperListGroup> helperListGroups(const AppLocalizations& l, const std::vector<db::HelperSlot>& shifts,
                                                 const std::vector<db::HelperSlotSignup>& signups,
                                                 const QHash<QString, QString>& names);

}  // namespace kx::helpers
