#pragma once
// Every account's per-module rights on one page, the permissions tab of the
// master-data screen (for administrators): one collapsible card per user,
// each change written at once. Only the current organisation's accounts,
// without scoreboard and senior accounts, sorted by user name in lower case.
#include <QWidget>
#include <vector>

#include "core/providers/masterdata_providers.h"
#include "shared/masterdata/masterdata_host.h"

#include <QSet>

class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace kx {
class KeyedSectionList;
}

namespace kx::masterdata {

// The accounts the matrix lists, in its order.
std::vector<UserWithPlayer> matrixUsers(const std::vector<UserWithPlayer>& users);

// One user: avatar with the override count, name, role and e-mail; opened,
// the full-access line (admins) or the module editor.
class PermissionUserCard : public QWidget {
  Q_OBJECT
 public:
  PermissionUserCard(const UserWithPlayer& u, std::function<void(const db::User&, const QString&, int)> onChange,
                     QWidget* parent = nullptr);
  const db::User& user() const { return user_; }
  QString name() const { return name_; }
  QString avatarText() const { return avatarText_; }
  // The override count on the avatar, none while there is none.
  std::optional<int> badgeCount() const { return badge_; }
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool on);
  QToolButton* header() const { return header_; }
  QWidget* body() const { return body_; }

 private:
  // Its content is built when the card first opens: a club's matrix holds
  // hundreds of closed cards.
  void buildBody();
  db::User user_;
  QString name_, avatarText_;
  std::optional<int> badge_;
  bool expanded_ = false, built_ = false;
  std::function<void(const db::User&, const QString&, int)> onChange_;
  QToolButton* header_;
  QWidget* body_;
};

class PermissionMatrixScreen : public QWidget {
  Q_OBJECT
 public:
  explicit PermissionMatrixScreen(MasterdataContext ctx, QWidget* parent = nullptr);

  // The listed accounts; a card is built as it comes into view, card()
  // builds it at once.
  int cardCount() const;
  PermissionUserCard* card(int index);
  // The card if built, null while a placeholder stands in.
  PermissionUserCard* builtCard(int index) const;
  // Stores one area's level for the user as last delivered (−1: the role's default).
  void setLevel(const db::User& user, const QString& area, int level);

 signals:
  void rebuilt();

 private:
  void refresh();

  MasterdataContext ctx_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<UserWithPlayer>> users_;
  QStackedWidget* states_;
  QScrollArea* scroll_;
  // Kept across re-reads: a card whose account did not change stays as built.
  KeyedSectionList* list_ = nullptr;
  size_t pageStyle_ = 0;
  QSet<QString> open_;
};

}  // namespace kx::masterdata
