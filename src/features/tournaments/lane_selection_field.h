#pragma once
// The choice of the lanes of a venue a tournament plays on, measured against
// the lanes it needs. An empty selection means every active lane; the field
// never reports a selection holding every active lane, it reports the empty
// selection instead.
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/db/tables/venue_lanes.h"
#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"

namespace kx {

class ChoiceChips;

// What a chip tap reports: none when the result would be empty, the empty
// list when it holds every active lane, else the result.
std::optional<QStringList> laneToggle(const QStringList& effective, const QStringList& allIds, const QString& id,
                                      bool on);

class LaneSelectionField : public QWidget {
  Q_OBJECT
 public:
  LaneSelectionField(providers::ProviderContainer& c, std::optional<QString> venueId, QStringList selectedLaneIds,
                     int neededLanes, std::function<void(const QStringList&)> onChanged, bool enabled,
                     const AppThemeData& theme, QWidget* parent = nullptr);

  // For tests: the shown lanes' chips, the "Alle" button and the count line.
  QList<QAbstractButton*> laneChips() const;
  QAbstractButton* allButton() const { return all_; }
  QString countLine() const;
  bool showsWarning() const { return warning_ != nullptr; }

 private:
  void rebuild();

  providers::DerivedPtr<std::vector<db::VenueLane>> lanes_;
  std::optional<QString> venueId_;
  QStringList selected_;
  int needed_;
  std::function<void(const QStringList&)> onChanged_;
  bool enabled_;
  AppThemeData theme_;
  QAbstractButton* all_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* warning_ = nullptr;
  QList<QAbstractButton*> chips_;
};

}  // namespace kx
