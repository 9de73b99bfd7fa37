#pragma once
// The club's user accounts, the users tab of the master-data screen (for
// administrators): a search, role chips with their counts, the counter, one
// row per account, and the ways to a new or an existing account and to the
// quick add. Only the current organisation's accounts are listed.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/masterdata_providers.h"
#include "shared/masterdata/masterdata_host.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace kx {
class SearchField;
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx

namespace kx::nav {
class NewShortcutRegistrar;
}

namespace kx::masterdata {

// The order roles are offered and listed in: player, senior, director, admin,
// superadmin, view only, scoreboard.
const std::vector<int>& roleOrder();

// The list filter: the role, then the query (trimmed, any case) in the user
// name, the e-mail or the linked player's names.
bool userMatches(const UserWithPlayer& u, const QString& query, std::optional<int> role);
// "12 Benutzer", "1 Benutzer", or "3 von 12 Benutzern".
QString usersCountLine(int listed, int all, const AppLocalizations& l);
// The roles some user has, in the offered order, with their counts.
std::vector<std::pair<int, int>> roleCounts(const std::vector<UserWithPlayer>& users);
char32_t roleIcon(int role);

class UsersTab : public QWidget {
  Q_OBJECT
 public:
  enum class View { loading, error, empty, content };

  explicit UsersTab(MasterdataContext ctx, QWidget* parent = nullptr);
  ~UsersTab() override;

  // ---- state and parts, for tests ----
  View view() const { return view_; }
  const std::vector<UserWithPlayer>& listed() const { return listed_; }
  std::optional<int> roleFilter() const { return role_; }
  SearchField* searchField() const { return search_; }
  QLabel* countLabel() const { return count_; }
  QLabel* noMatches() const { return noMatches_; }
  ScrollAwareFab* fab() const { return fab_; }
  // The chips as shown: "Alle" first, each with its checked state.
  std::vector<QPushButton*> chips() const { return chips_; }
  // Row i of the listed users (title and subtitle labels inside).
  QWidget* row(int i) const;

  // ---- actions ----
  void setQuery(const QString& q);
  void setRoleFilter(std::optional<int> role);
  void open(const std::optional<UserWithPlayer>& user);
  void openQuickAdd();

 signals:
  void rebuilt();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void refresh();
  void placeFab();

  MasterdataContext ctx_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<UserWithPlayer>> users_;
  View view_ = View::loading;
  bool entered_ = false;  // the rows came in once
  QString query_;
  std::optional<int> role_;
  std::vector<UserWithPlayer> listed_;

  QStackedWidget* states_;
  QWidget* content_;
  QWidget* emptyState_ = nullptr;
  SearchField* search_;
  QWidget* chipBox_;
  QHBoxLayout* chipRow_;
  std::vector<QPushButton*> chips_;
  QLabel* count_;
  QScrollArea* scroll_;
  QWidget* rowsBox_ = nullptr;
  std::vector<QWidget*> rows_;
  QLabel* noMatches_;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_;
  nav::NewShortcutRegistrar* newShortcut_;
};

}  // namespace kx::masterdata
