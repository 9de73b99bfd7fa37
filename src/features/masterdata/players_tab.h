#pragma once
// The club's list of players, the second tab of the master-data screen: a
// search, filters (some stored across starts), grouping by home town or
// class, an alphabet bar, and the ways to create, edit and quick-add players,
// to open the player groups, to merge duplicates, to act on a selection, to
// clear out guests and to export the list. Only the current organisation's
// players are listed.
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/masterdata_providers.h"
#include "core/db/tables/tournaments.h"
#include "shared/masterdata/masterdata_host.h"
#include "features/masterdata/players_list_rules.h"

class QLabel;
class QMenu;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kx {
class FlowLayout;
class RefreshWhenShown;
class SearchField;
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx

namespace kx::nav {
class NewShortcutRegistrar;
}

namespace kx::kit {
class ScrollStrip;
}

namespace kx::masterdata {

class PlayersListModel;
class PlayersListView;
class DuplicateList;

class PlayersTab : public QWidget {
  Q_OBJECT
 public:
  enum class View { loading, error, empty, content };

  explicit PlayersTab(MasterdataContext ctx, QWidget* parent = nullptr);
  ~PlayersTab() override;

  // ---- state, for tests ----
  View view() const { return view_; }
  const PlayersTabFilters& filters() const { return f_; }
  const std::vector<db::Player>& listed() const { return listed_; }
  const std::vector<db::Player>& allPlayers() const { return all_; }
  QStringList letters() const { return letters_; }
  bool selectionMode() const { return selectionMode_; }
  bool duplicateMode() const { return duplicateMode_; }
  bool merging() const { return merging_; }
  const QStringList& selection() const { return selected_; }
  const QSet<QString>& trophySet() const { return trophies_; }

  // ---- parts, for tests ----
  SearchField* searchField() const { return search_; }
  PlayersListView* list() const { return list_; }
  PlayersListModel* listModel() const { return model_; }
  QLabel* countLabel() const { return count_; }
  QWidget* noMatches() const { return noMatches_; }
  QWidget* alphabetBar() const { return alphabet_; }
  QWidget* selectionBar() const { return selectionBar_; }
  QWidget* toolbar() const { return toolbar_; }
  DuplicateList* duplicateList() const { return dups_; }
  ScrollAwareFab* fab() const { return fab_; }
  // The toolbar control with this object name, or null.
  QWidget* control(const QString& name) const;
  // The "Mehr" menu as it opens now (values in the actions' data).
  QMenu* buildMoreMenu();
  void chooseMore(const QString& value);

  // ---- actions ----
  void setQuery(const QString& q);
  void setGenderFilter(std::optional<QString> g);
  void setGuestFilter(std::optional<bool> g);
  void setHomeTownFilter(std::optional<QString> town);
  void setActivityFilter(std::optional<bool> a);
  void setClassFilter(std::optional<int> c);
  void setShowDeactivated(bool on);
  void setHideAuto(bool on);
  void toggleGroupByTown();
  void toggleGroupByClass();
  void toggleAlphabetBar();
  void selectLetter(const QString& letter);  // the selected letter again clears it
  void toggleSelect(const QString& playerId);
  void exitSelectionMode();
  void selectAllVisible();  // the select-all toggle
  void openEditor(const std::optional<db::Player>& player);
  void openQuickAdd();
  void openGroups();
  void deleteSelected();
  void moveSelectedToGroup();
  void deleteAllGuests();
  void deleteAutoGuests();
  void confirmAndMerge(const db::Player& keep, const std::vector<db::Player>& merge);
  void exportPdf();
  void exportCsv();

 signals:
  void rebuilt();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void placeFab();
  // Refreshes now, or once shown again while another tab hides it.
  void refreshWhenShown();
  void scheduleRefresh();
  void refresh();
  void rebuildToolbar();
  void rebuildAlphabet();
  void rebuildSelectionBar();
  void refreshTrophies();
  void storeGroup();
  void deleteGuests(bool autoOnly);
  bool canWrite() const;

  MasterdataContext ctx_;
  ProviderWatch* watch_;
  ProviderWatch* trophyWatch_;
  providers::DerivedPtr<std::vector<db::Player>> playersStream_;
  providers::DerivedPtr<std::vector<db::Hometown>> towns_;
  providers::DerivedPtr<QSet<QString>> active_;
  providers::DerivedPtr<std::optional<db::Tournament>> activeTournament_;
  providers::DerivedPtr<bool> weather_;
  QString trophyTournament_;

  PlayersTabFilters f_;
  bool selectionMode_ = false;
  QStringList selected_;
  bool duplicateMode_ = false;
  bool entered_ = false;  // the rows have made their entrance
  bool merging_ = false;
  View view_ = View::loading;
  std::vector<db::Player> all_;
  std::vector<db::Player> listed_;
  QStringList letters_;
  QSet<QString> trophies_;
  QString toolbarKey_;
  QPointer<QToolButton> groupByTownButton_, groupByClassButton_;
  QString alphabetKey_;
  bool refreshScheduled_ = false;
  RefreshWhenShown* whenShown_ = nullptr;

  QStackedWidget* states_;
  QWidget* content_;
  QWidget* emptyState_ = nullptr;
  QWidget* selectionBar_;
  QHBoxLayout* selectionRow_;
  SearchField* search_;
  QWidget* toolbar_;
  FlowLayout* toolbarRow_;
  QLabel* count_;
  QToolButton* moreButton_;
  kit::ScrollStrip* alphabetScroll_;
  QWidget* alphabet_;
  QHBoxLayout* alphabetRow_;
  QStackedWidget* body_;
  PlayersListModel* model_;
  PlayersListView* list_;
  QWidget* noMatches_;
  DuplicateList* dups_;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_;
  nav::NewShortcutRegistrar* newShortcut_;
};

// The duplicate groups as cards: the group's name and size, "Alle
// zusammenführen", and one tile per record, the best one first.
class DuplicateList : public QWidget {
  Q_OBJECT
 public:
  DuplicateList(std::function<void(const db::Player& keep, const std::vector<db::Player>& merge)> onMerge,
                std::function<void(const db::Player&)> onOpen, QWidget* parent = nullptr);
  void setPlayers(const std::vector<db::Player>& players, bool merging);
  const std::vector<std::vector<db::Player>>& groups() const { return groups_; }
  // The "Alle zusammenführen" button of a group, and the merge button of one record.
  QPushButton* mergeAllButton(int group) const;
  QPushButton* mergeButton(int group, int record) const;
  QWidget* emptyView() const { return empty_; }

 private:
  std::function<void(const db::Player&, const std::vector<db::Player>&)> onMerge_;
  std::function<void(const db::Player&)> onOpen_;
  std::vector<std::vector<db::Player>> groups_;
  std::vector<QPushButton*> mergeAll_;
  std::vector<std::vector<QPushButton*>> merge_;
  QString key_;
  QScrollArea* scroll_;
  QWidget* empty_;
};

}  // namespace kx::masterdata
