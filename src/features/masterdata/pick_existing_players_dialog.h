#pragma once
// Choosing several existing players at once (adding them to a tournament, a
// mini tournament): a name search, member/guest, group, activity and home-town
// filters, a check box per row and "Hinzufügen (n)". Players the caller names
// are never listed. Writes nothing.
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/providers/masterdata_providers.h"
#include "features/masterdata/pick_player_dialog.h"

class QFlowLayout;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace kx {
class AppDialog;
class FlowLayout;
class PlayerPickModel;
class ProviderWatch;
class SearchField;
}  // namespace kx

namespace kx::masterdata {

// The home-town filter's "no home town" value (a leading blank keeps it from
// any town name).
inline const QString kPickNoHomeTown = QStringLiteral(" __none__");

// No filter passes; `noneValue` passes players whose trimmed home town is
// empty; a name passes the trimmed home town equal to it ignoring case.
bool matchesHomeTown(const db::Player& p, const std::optional<QString>& filter, const QString& noneValue);

struct PickExistingQuery {
  QString search;
  std::optional<QString> homeTown;
  std::optional<bool> active;  // true: active only, false: passive only
  std::optional<bool> guest;
  std::optional<QString> group;
};
std::vector<db::Player> pickExistingMatches(const std::vector<db::Player>& candidates, const PickExistingQuery& q,
                                            const QSet<QString>& activeIds, const GroupsByPlayer& groupsByPlayer);

class PickExistingPlayersDialog : public QWidget {
  Q_OBJECT
 public:
  PickExistingPlayersDialog(AppDialog& dialog, providers::ProviderContainer& c, QSet<QString> exclude);

  SearchField* searchField() const { return search_; }
  QListView* list() const { return list_; }
  QLabel* emptyLabel() const { return empty_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* selectAllButton() const { return selectAll_; }
  const std::vector<db::Player>& shown() const { return shown_; }
  const QStringList& selection() const { return selection_; }
  // Adds the id when absent, removes it when present.
  void toggle(const QString& playerId);
  void setQuery(PickExistingQuery q);
  const PickExistingQuery& query() const { return query_; }
  // The filter chips as they are now (the home-town chip only with towns).
  QWidget* homeTownChip() const { return homeTownChip_; }
  QWidget* groupChip() const { return groupChip_; }
  // Sets the content size from the window's size.
  void fitTo(const QSize& window);

 private:
  void refresh();
  void rebuildChips();
  void toggleAllShown();

  AppDialog& dialog_;
  providers::ProviderContainer& c_;
  QSet<QString> exclude_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<db::Hometown>> towns_;
  providers::DerivedPtr<QSet<QString>> active_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<GroupsByPlayer> byPlayer_;
  PickExistingQuery query_;
  QStringList selection_;
  std::vector<db::Player> shown_;
  QString chipsKey_;

  SearchField* search_;
  QWidget* chipsBox_;
  FlowLayout* chips_;
  QWidget* homeTownChip_ = nullptr;
  QWidget* groupChip_ = nullptr;
  QPushButton* selectAll_;
  QStackedWidget* body_;
  QListView* list_;
  PlayerPickModel* model_;
  QLabel* empty_;
  QPushButton* add_;
};

// Opens the dialog; `done` hears the chosen ids in the order chosen (never an
// empty list), or none when cancelled.
void showPickExistingPlayersDialog(QWidget* context, providers::ProviderContainer& c, QSet<QString> exclude,
                                   std::function<void(std::optional<QStringList>)> done);

}  // namespace kx::masterdata
