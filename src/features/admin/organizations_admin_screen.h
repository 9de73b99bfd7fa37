#pragma once
// The superadmin's console of every organisation on the hosted backend:
// search, filter chips, sort, a dashboard of counts and one tile per club,
// each leading to the organisation editor.
#include <QPointer>
#include <QHash>
#include <memory>

#include "core/providers/admin_providers.h"
#include "features/admin/admin_rules.h"
#include "shared/widgets/kit.h"

class QToolButton;

namespace kx {
class SearchField;
class ChoiceChips;
}  // namespace kx

namespace kx::nav {
class NewShortcutRegistrar;
}

namespace kx::kit {
class ScrollStrip;
}

namespace kx::admin {

class OrganizationsAdminScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit OrganizationsAdminScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);

  // Opens the editor for a new organisation (also Ctrl+Insert).
  void openCreate();
  void openOrganization(const OrgAdminView& org);
  // Fetches the list again.
  void reload();

  // ---- for tests ----
  SearchField* searchField() const { return search_; }
  ChoiceChips* filterChips() const { return chips_; }
  QToolButton* sortButton() const { return sortButton_; }
  kit::LazyColumn* list() const { return list_; }
  const std::vector<OrgAdminView>& visible() const { return visible_; }
  void setFilter(OrgFilter f);
  void setSort(OrgSort s);
  nav::NewShortcutRegistrar* newShortcut() const { return newShortcut_; }

 private:
  void watch();
  void rebuild();
  QWidget* tile(const OrgAdminView& org, QWidget* parent);
  // Built tiles are kept per club while the list is the same, so that a
  // keystroke only rearranges them.
  QWidget* cachedTile(const OrgAdminView& org, QWidget* parent);
  void dropTiles();

  providers::ProviderContainer& c_;
  std::shared_ptr<providers::FutureValue<std::vector<OrgAdminView>>> orgs_;
  QString query_;
  OrgFilter filter_ = OrgFilter::all;
  OrgSort sort_ = OrgSort::name;
  std::vector<OrgAdminView> visible_;
  SearchField* search_ = nullptr;
  ChoiceChips* chips_ = nullptr;
  QToolButton* sortButton_ = nullptr;
  kit::ScrollStrip* dashboard_ = nullptr;
  QWidget* placeholder_ = nullptr;
  kit::LazyColumn* list_ = nullptr;
  nav::NewShortcutRegistrar* newShortcut_ = nullptr;
  bool refreshing_ = false;
  bool dataChanged_ = true;
  QHash<QString, QPointer<QWidget>> tiles_;
};

}  // namespace kx::admin
