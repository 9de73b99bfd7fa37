#pragma once
// The club's venues: the list with lanes and weather, the edit screen with
// photo, main-venue mark, location, lanes and usage, and the lane statistics.
// Venue writes follow the "venues" level of the signed-in user.
#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kx {
class UnsavedChangesGuard;
class PullToRefresh;
class SaveShortcut;
class ScrollAwareFab;
class ScrollAwareFabController;
namespace nav {
class NewShortcutRegistrar;
}
}  // namespace kx

namespace kx::masterdata {

// ---- rules ----

bool canWriteVenues(providers::ProviderContainer& c);
QString venuesCountLine(int n, const AppLocalizations& l);
// "3 Bahnen", or "2 von 3 Bahnen aktiv"; empty without lanes. A lane without
// an active value counts as active.
QString lanesSummary(const std::vector<db::VenueLane>& lanes, const AppLocalizations& l);
QString gamesCount(int64_t n, const AppLocalizations& l);
QString lanesAddedText(int n, const AppLocalizations& l);
QString venueDeleteMessage(int64_t tournaments, int64_t lanes, const AppLocalizations& l);
QString laneDeleteQuestion(const QString& label, int64_t games, const AppLocalizations& l);

// A typed coordinate: trimmed, "," read as ".", none when empty or unreadable.
std::optional<double> parseCoordinate(const QString& text);
// "Ungültiger Wert" for unreadable text or a value beyond ±limit; none when fine or empty.
std::optional<QString> coordinateError(const QString& text, double limit, const AppLocalizations& l);
// Exactly six digits after the point.
QString formatCoordinate(double v);
// The web map search for the coordinates (both readable) or else the address; none without either.
std::optional<QUrl> mapSearchUrl(const QString& latText, const QString& lngText, const QString& address);

// The ids after moving the row at `from` to the drop position `to` (counted
// before the row is taken out).
QStringList reorderedIds(QStringList ids, int from, int to);
// The most lanes one numbered run adds.
inline constexpr int kMaxNumberedLanes = 100;
// The labels "1" … "count" not yet taken (trimmed, ignoring case).
QStringList numberedLanesToAdd(const std::vector<db::VenueLane>& lanes, int count);
// Another lane of the venue already has the label (trimmed, ignoring case).
bool laneLabelTaken(const std::vector<db::VenueLane>& lanes, const QString& label, const QString& exceptId);
// The lanes by games, most first; ties keep their order.
std::vector<std::pair<db::VenueLane, int64_t>> lanesByGames(const std::vector<db::VenueLane>& lanes,
                                                            const QHash<QString, int64_t>& counts);

// ---- screens ----

class VenuesTab : public QWidget {
  Q_OBJECT
 public:
  explicit VenuesTab(MasterdataContext ctx, QWidget* parent = nullptr);
  ~VenuesTab() override;
  enum class View { loading, error, empty, content };
  View view() const { return view_; }
  QLabel* countLabel() const { return count_; }
  const std::vector<QWidget*>& rows() const { return rows_; }
  ScrollAwareFab* fab() const { return fab_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  void open(const std::optional<db::Venue>& venue);
  // Reads the venues again (a pull on the list or on the failure).
  void reread();

 signals:
  void rebuilt();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void refresh();
  MasterdataContext ctx_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::Venue>> venues_;
  QStackedWidget* states_;
  QWidget* content_;
  QLabel* count_;
  QScrollArea* scroll_;
  QWidget* emptyState_ = nullptr;
  std::vector<QWidget*> rows_;
  ScrollAwareFabController* fabController_ = nullptr;
  ScrollAwareFab* fab_ = nullptr;
  PullToRefresh* pull_ = nullptr;
  nav::NewShortcutRegistrar* newShortcut_ = nullptr;
  View view_ = View::loading;
  bool entered_ = false;  // the rows came in once
};

class VenueEditScreen : public QWidget {
  Q_OBJECT
 public:
  VenueEditScreen(MasterdataContext ctx, std::optional<db::Venue> venue, QWidget* parent = nullptr);
  ~VenueEditScreen() override;

  bool isNew() const { return !venueId_; }
  const std::optional<QString>& venueId() const { return venueId_; }
  bool hasUnsavedChanges() const;
  QLineEdit* field(const QString& name) const;
  QString fieldError(const QString& name) const;
  QPushButton* saveButton() const { return save_; }
  QToolButton* deleteButton() const { return delete_; }
  bool writable() const { return writable_; }

  void save();
  void confirmDelete();
  void applyPhotoBytes(const QByteArray& bytes);
  void setMainVenue(bool on);
  void geocodeAddress();
  void openMap();
  void pickOnMap();
  // The small map of the point, present while the coordinates are valid.
  QWidget* miniMap() const { return miniMap_; }
  // Lane actions, written at once.
  void addOrEditLane(const std::optional<db::VenueLane>& lane, const QString& label, const QString& notes);
  void addNumberedLanes(int count);
  void toggleLaneActive(const db::VenueLane& lane);
  void deleteLane(const db::VenueLane& lane);
  void moveLane(int from, int to);
  // The lane rows in their order (each dragged by its "DragHandle").
  const std::vector<QWidget*>& laneRows() const { return laneRows_; }
  QWidget* lanesBox() const { return lanesBox_; }
  void back();

 signals:
  void rebuilt();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void rebuildDynamic();
  void rebuildLanes();
  void rebuildPhoto();
  void rebuildUsage();
  void markUnsaved();
  void close();
  std::vector<db::VenueLane> lanes() const;
  void openLaneDialog(const std::optional<db::VenueLane>& lane);
  void openNumberedDialog();
  QString orgIdForLanes() const;

  MasterdataContext ctx_;
  std::optional<db::Venue> venue_;
  std::optional<QString> venueId_;
  std::optional<QString> photo_;
  std::optional<bool> mainChoice_;
  bool saving_ = false, photoBusy_ = false, geocoding_ = false, closed_ = false, writable_ = true;
  UnsavedChangesGuard* guard_;
  SaveShortcut* saveShortcut_ = nullptr;
  ProviderWatch* watch_;
  ProviderWatch* lanesWatch_ = nullptr;
  providers::DerivedPtr<std::optional<db::Organization>> org_;
  providers::DerivedPtr<std::vector<db::VenueLane>> lanes_;
  QPushButton* save_ = nullptr;
  QToolButton* delete_ = nullptr;
  QLabel* title_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  kit::LabeledField *name_ = nullptr, *club_ = nullptr, *address_ = nullptr, *lat_ = nullptr, *lng_ = nullptr,
                    *comment_ = nullptr;
  QWidget* photoBox_ = nullptr;
  QWidget* mainRow_ = nullptr;
  QWidget* lanesBox_ = nullptr;
  std::vector<QWidget*> laneRows_;
  QWidget* usageBox_ = nullptr;
  QWidget* weatherBox_ = nullptr;
  QWidget* miniMap_ = nullptr;
  QWidget* miniMapBox_ = nullptr;
  QPushButton* pickOnMap_ = nullptr;
  QToolButton* geocode_ = nullptr;
};

class VenueStatsScreen : public QWidget {
  Q_OBJECT
 public:
  VenueStatsScreen(MasterdataContext ctx, db::Venue venue, QWidget* parent = nullptr);
  // The lane bars' labels and counts in their order.
  QStringList barTexts() const;

 signals:
  void rebuilt();

 private:
  void refresh();
  MasterdataContext ctx_;
  db::Venue venue_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::VenueLane>> lanes_;
  std::shared_ptr<providers::FutureValue<QHash<QString, int64_t>>> counts_;
  QVBoxLayout* body_;
  QWidget* content_ = nullptr;
  QStringList bars_;
};

void pushVenueEditor(QWidget* from, const MasterdataContext& ctx, const std::optional<db::Venue>& venue);
void pushVenueStats(QWidget* from, const MasterdataContext& ctx, const db::Venue& venue);

}  // namespace kx::masterdata
