/*
 * Builds the title widget for the active tournament and puts it in one of two places: an overlay
 * on the app bar, or a band in the screen's column that also takes over the tab bar. place()
 * starts with clear(), so at most one of the two exists and it can be called again at will. The
 * optional actions come from one set of hooks shared by all placements. In the overlay form, fit()
 * matches the app bar's size and has a follower object recompute the mask from the overlay's
 * children.
 */
#include "shared/widgets/tournament_title_placement.h"

#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/auth/permissions.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::kit {

namespace {
// place() copies what it needs from here into the title it builds, so hooks set later take effect
// at the next place().
TournamentTitleHooks& titleHooks() {
  static TournamentTitleHooks hooks;
  return hooks;
}

// Keeps the overlay's mask on its children as they grow or move. The mask
// also clips painting, so one taken once would cut off a title that gets
// longer later, and the menu or pill beside it.
class MaskFollower : public QObject {
 public:
  // As a child of the overlay the follower dies with it, so the plain pointer stays valid. It
  // watches the direct children present now, so it has to be made after the content is in.
  explicit MaskFollower(QWidget* overlay) : QObject(overlay), overlay_(overlay) {
    setObjectName(QStringLiteral("TitleMaskFollower"));
    for (auto* child : overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->installEventFilter(this);
  }
  void schedule() {
    if (pending_) return;
    pending_ = true;
    // Waiting for the event loop turns a burst of moves and resizes into one new mask.
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      const QRegion r = overlay_->childrenRegion();
      // Qt treats an empty region as no mask at all, and the overlay would then take clicks across
      // the whole bar; one pixel keeps it masked while no child is visible.
      overlay_->setMask(r.isEmpty() ? QRegion(0, 0, 1, 1) : r);
    });
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::Show:
      case QEvent::Hide: schedule(); break;
      default: break;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QWidget* overlay_;
  bool pending_ = false;
};

// Empty without a user, which place() turns into role 0.
std::optional<int> signedInRole(providers::ProviderContainer& c) {
  const auto perms = c.permissionsProvider().value().valueOr(auth::Permissions());
  if (!perms.user()) return std::nullopt;
  return int(perms.user()->role);
}
}  // namespace

void setTournamentTitleHooks(TournamentTitleHooks hooks) { titleHooks() = std::move(hooks); }

TournamentTitlePlacement::TournamentTitlePlacement(QWidget* owner, QVBoxLayout* column, QWidget* appBar,
                                                   QWidget* tabBar)
    : owner_(owner), column_(column), appBar_(appBar), tabBar_(tabBar) {}

void TournamentTitlePlacement::clear() {
  delete overlay_;
  overlay_ = nullptr;
  if (band_) {
    // The tab bar stays; only the band around it goes.
    if (tabBar_) column_->insertWidget(column_->indexOf(band_), tabBar_);
    // Deleted last: a tab bar still inside the band would go with it.
    delete band_;
    band_ = nullptr;
  }
}

void TournamentTitlePlacement::place(providers::ProviderContainer& c, const db::Tournament& active,
                                     const std::vector<db::Tournament>& switchable, bool narrow) {
  clear();
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  TournamentTitleInput input;
  input.active = active;
  input.switchable = switchable;
  input.role = signedInRole(c).value_or(0);
  input.now = QDateTime::currentDateTime();
  input.narrow = narrow;
  const auto& hooks = titleHooks();
  input.canCreate = hooks.canCreate && hooks.canCreate(c);
  TournamentTitleActions actions;
  // A plain pointer, so the container must outlive the title. The owner is held by QPointer
  // instead: create and edit do nothing once it is gone.
  providers::ProviderContainer* cp = &c;
  actions.select = [cp](const QString& id) { cp->selectedTournamentControllerProvider().select(id); };
  // Any tab screen carries the title: the container comes along, not from the owner's type.
  if (hooks.create)
    actions.create = [owner = QPointer<QWidget>(owner_), cp, create = hooks.create](int type) {
      if (owner) create(owner, *cp, type);
    };
  actions.statusLabel = hooks.statusLabel;
  // Counts as false while the provider has no value.
  input.canManage = providers::tournamentProviders(c).canManageTournamentProvider(active.id)->value().valueOr(false);
  if (hooks.edit)
    actions.edit = [owner = QPointer<QWidget>(owner_), cp, edit = hooks.edit, t = active] {
      if (owner) edit(owner, *cp, t);
    };
  auto* content = new TournamentTitleContent(input, actions, theme, l);
  if (narrow) {
    // Taken before the band takes over the tab bar, since indexOf() gives -1 for a widget no
    // longer in the column. With the app bar at 0 and the tab bar at 1 the band goes to 1; without
    // a tab bar, 0 + 1 gives the same place.
    const int at = tabBar_ ? column_->indexOf(tabBar_) : column_->indexOf(appBar_) + 1;
    band_ = new AppBarTournamentBottom(content, tabBar_, owner_);
    band_->setObjectName(QStringLiteral("AppBarTournamentBottom"));
    column_->insertWidget(at, band_);
  } else {
    overlay_ = new AppBarTournamentTitle(content, appBar_);
    overlay_->setObjectName(QStringLiteral("AppBarTournamentTitle"));
    overlay_->show();
    overlay_->raise();
    fit();
  }
}

void TournamentTitlePlacement::fit() {
  if (!overlay_) return;
  overlay_->setGeometry(0, 0, appBar_->width(), appBar_->height());
  // Only the centred title takes clicks; the buttons beside it stay reachable.
  auto* follower = static_cast<MaskFollower*>(
      overlay_->findChild<QObject*>(QStringLiteral("TitleMaskFollower"), Qt::FindDirectChildrenOnly));
  // The follower is found by object name, so the cast relies on no other direct child using that
  // name.
  if (!follower) follower = new MaskFollower(overlay_);
  follower->schedule();
}

}  // namespace kx::kit
