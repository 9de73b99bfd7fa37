/*
 * Fills the field once at binding and again on each change of the lanes, and writes the user's
 * choice back through `laneId`. Both connections end with the field, so the caller's `laneId` must
 * live at least as long as the field does.
 */
#include "shared/turnier/result_lane_field.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/turnier/turnier_run_rules.h"

namespace kx {

void bindResultLaneField(QComboBox* field, QWidget* row, providers::DerivedPtr<std::vector<db::VenueLane>> lanes,
                         std::optional<QString> laneIds, std::optional<QString>* laneId, const QString& noLane) {
  auto fill = [field, row, lanes, laneIds, laneId, noLane] {
    const auto choices = resultLaneChoices(lanes->value().valueOr({}), laneIds, *laneId);
    // Clearing the field would otherwise emit currentIndexChanged and overwrite `*laneId` before
    // the old choice is selected again.
    const QSignalBlocker block(field);
    field->clear();
    field->addItem(noLane, QString());
    int selected = 0;
    for (const auto& lane : choices) {
      field->addItem(lane.label, lane.id);
      if (*laneId && **laneId == lane.id) selected = field->count() - 1;
    }
    field->setCurrentIndex(selected);
    row->setVisible(!choices.empty());
  };
  fill();
  QObject::connect(lanes.get(), &providers::Observable::changed, field, fill);
  QObject::connect(field, &QComboBox::currentIndexChanged, field, [field, laneId](int i) {
    const QString id = field->itemData(i).toString();
    *laneId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
  });
}

}  // namespace kx
