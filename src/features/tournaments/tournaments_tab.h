#pragma once
// The club's tournaments in three status groups with search, filters that
// are remembered, a one-tap start, a status menu per tile and the trash; the
// first tab of the master-data screen.
#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/tournaments/tournaments_tab_model.h"

class QMenu;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kx::kit {
class ScrollStrip;
}

namespace kx {

class ScrollAwareFab;
class ScrollAwareFabController;
class SearchField;

class TournamentsTabModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  void setRows(std::vector<TabRow> rows);
  const std::vector<TabRow>& rows() const { return rows_; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  // Only the tiles are chosen: keys pass the headers and the trash by.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  int rowOf(const QString& tournamentId) const;

 private:
  std::vector<TabRow> rows_;
};

class TournamentsTab : public QWidget {
  Q_OBJECT
 public:
  explicit TournamentsTab(providers::ProviderContainer& c, QWidget* parent = nullptr);
  ~TournamentsTab() override;

  // ---- for tests ----
  const TabFilters& filters() const { return filters_; }
  TournamentsTabModel* model() const { return model_; }
  QListView* list() const { return list_; }
  SearchField* searchField() const { return search_; }
  QWidget* filterStrip() const { return chips_; }
  QWidget* trashSection() const { return trash_; }
  ScrollAwareFab* fab() const { return fab_; }
  // Whether the tile of a tournament shows its start button / status menu.
  bool showsStartButton(const QString& tournamentId) const;
  bool statusMenuEnabled(const QString& tournamentId) const;
  // The status menu as it opens for a tile (null when not offered).
  QMenu* buildStatusMenu(const QString& tournamentId);
  // The handlers.
  void chooseStatusGroup(StatusGroup g);
  void toggleDuration(DurationFilter d);
  void setOnlyDirector(bool on);
  void setOnlyMine(bool on);
  void onStatusSelected(const db::Tournament& t, int64_t status);
  void changeStatus(const db::Tournament& t, int64_t status);
  void create();
  // The mini-tournament wizard, for creators as the app bar's menu offers it.
  void createMini();
  void openTournament(const db::Tournament& t);
  void restoreFromTrash(const db::Tournament& t);
  void purgeForGood(const db::Tournament& t);
  void emptyTrash(const std::vector<db::Tournament>& list);
  void refresh() { rebuild(); }

  // The edit screen of a tournament (none shows the placeholder page).
  static void setEditScreenFactory(std::function<QWidget*(providers::ProviderContainer&, const db::Tournament&)> f);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void scheduleRebuild();
  void rebuild();
  void rebuildChips();
  QWidget* buildTrash(const std::vector<db::Tournament>& trash, bool readOnly);
  std::optional<int> role() const;
  std::optional<db::User> user() const;
  bool readOnly() const;
  QSet<QString> managedIds() const;
  std::optional<QString> userId() const;
  std::vector<db::Tournament> trashList() const;
  void placeFab();
  void tileTapped(const QModelIndex& index, const QPoint& pos);

  providers::ProviderContainer& c_;
  TabFilters filters_;
  bool scheduled_ = false;
  providers::DerivedPtr<std::vector<db::Tournament>> visible_;
  providers::DerivedPtr<QSet<QString>> managed_;
  providers::StreamPtr<std::map<QString, int64_t>> counts_;
  providers::StreamPtr<std::vector<db::Tournament>> trashStream_;

  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* errorBox_ = nullptr;
  QWidget* emptyBox_ = nullptr;
  QVBoxLayout* emptyHost_ = nullptr;
  QWidget* main_ = nullptr;
  SearchField* search_ = nullptr;
  QWidget* chips_ = nullptr;
  kit::ScrollStrip* chipStrip_ = nullptr;
  QListView* list_ = nullptr;
  TournamentsTabModel* model_ = nullptr;
  QWidget* noMatch_ = nullptr;
  QWidget* trash_ = nullptr;
  ScrollAwareFabController* fabController_ = nullptr;
  ScrollAwareFab* fab_ = nullptr;
  QPushButton* miniButton_ = nullptr;
  QObject* newShortcut_ = nullptr;
  std::vector<qint64> entranceStart_;
};

}  // namespace kx
