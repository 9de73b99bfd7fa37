#pragma once
// The single-player picker every screen uses: a name search, the guest/member
// and group filters and the club's players (of the current organisation),
// narrowed by the caller's filter. Answers the chosen player or none.
#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/repositories/player_groups_repository.h"

class QHBoxLayout;
class QLabel;
class QListView;
class QStackedWidget;

namespace kx {
class AppDialog;
class PlayerPickModel;
class SearchField;
}  // namespace kx

namespace kx::masterdata {

using GroupsByPlayer = QHash<QString, std::vector<db::PlayerGroup>>;

// Sorted by list name in plain code-unit order ("Zoe" before "dora").
void sortByListName(std::vector<db::Player>& players);
// By list name in the language's collation, case set aside (the multi-picker and the master CSV).
void sortByLowerListName(std::vector<db::Player>& players);

struct PickPlayerQuery {
  QString search;
  std::optional<bool> guest;
  std::optional<QString> group;
};
// The candidates that pass the search, guest and group tests, in their order.
std::vector<db::Player> pickPlayerMatches(const std::vector<db::Player>& candidates, const PickPlayerQuery& q,
                                          const GroupsByPlayer& groupsByPlayer);
// True without a group id, else when one of the player's groups has it.
bool inGroup(const GroupsByPlayer& groupsByPlayer, const QString& playerId, const std::optional<QString>& groupId);

// The dialog's content.
class PickPlayerDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 460;
  PickPlayerDialog(AppDialog& dialog, const QString& title, std::vector<db::Player> candidates, QSet<QString> activeIds,
                   std::vector<PlayerGroupWithMembers> groups, GroupsByPlayer groupsByPlayer);

  SearchField* searchField() const { return search_; }
  QListView* list() const { return list_; }
  QLabel* emptyLabel() const { return empty_; }
  const std::vector<db::Player>& shown() const { return shown_; }
  void setGuestFilter(std::optional<bool> guest);
  void setGroupFilter(std::optional<QString> group);
  // Closes with the listed player at `row`.
  void pick(int row);

 private:
  void refresh();
  void rebuildChips();
  AppDialog& dialog_;
  std::vector<db::Player> candidates_;
  QSet<QString> activeIds_;
  std::vector<PlayerGroupWithMembers> groups_;
  GroupsByPlayer groupsByPlayer_;
  PickPlayerQuery query_;
  std::vector<db::Player> shown_;
  SearchField* search_;
  QHBoxLayout* chips_;
  QWidget* chipsBox_;
  QStackedWidget* body_;
  QListView* list_;
  PlayerPickModel* model_;
  QLabel* empty_;
};

// Opens the picker over `context` once the players and active ids are read;
// `done` hears the choice (none when cancelled or when the context went away).
// Without a filter every player not archived is a candidate.
void showPickPlayerDialog(QWidget* context, providers::ProviderContainer& c, const QString& title,
                          std::function<void(std::optional<db::Player>)> done,
                          std::function<bool(const db::Player&)> filter = {});

// Runs `then` with the active-player ids once they are loaded (at once when
// they are); `context` going away cancels.
void withActivePlayerIds(QObject* context, providers::ProviderContainer& c, std::function<void(QSet<QString>)> then);

}  // namespace kx::masterdata
