#pragma once
// The lane drop-down of a result dialog (a round's match, a championship's match).
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/venue_lanes.h"
#include "core/providers/provider_container.h"

class QComboBox;
class QWidget;

namespace kx {

// Fills a result dialog's lane field with the venue's lanes, again whenever they
// change (they may still be loading), hides `row` while none is offered and keeps
// `laneId` on the choice ("none" for the first entry, labelled `noLane`).
void bindResultLaneField(QComboBox* field, QWidget* row, providers::DerivedPtr<std::vector<db::VenueLane>> lanes,
                         std::optional<QString> laneIds, std::optional<QString>* laneId, const QString& noLane);

}  // namespace kx
