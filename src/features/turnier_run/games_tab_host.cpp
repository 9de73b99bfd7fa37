/*
 * Shows one of two widgets, chosen by the active tournament: a TurnierView for types 2 and 4,
 * otherwise whatever the gamesList callback builds. The constructor subscribes to the provider and
 * then calls refresh() once itself, so the first choice and later switches take the same path.
 */
#include "features/turnier_run/games_tab_host.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/providers/tournament_providers.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "features/turnier_run/turnier_view.h"
#include "l10n/texts/home_texts.h"

namespace kx::turnierrun {

GamesTabHost::GamesTabHost(providers::ProviderContainer& c, std::function<QWidget*(QWidget* parent)> gamesList,
                           QWidget* parent)
    : QWidget(parent), c_(c), gamesList_(std::move(gamesList)) {
  setObjectName(QStringLiteral("GamesTabHost"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  auto active = providers::tournamentProviders(c_).activeTournamentProvider();
  active_ = active;
  connect(active.get(), &providers::Observable::changed, this, [this] { refresh(); });
  refresh();
}

void GamesTabHost::refresh() {
  // The cast is unchecked, so its type must match what activeTournamentProvider() returned in the
  // constructor.
  auto active = std::static_pointer_cast<providers::Derived<std::optional<db::Tournament>>>(active_);
  const auto t = active->value().valueOr(std::nullopt);
  const bool team = t && (t->type == 2 || t->type == 4);
  if (team) {
    if (list_) list_->deleteLater();
    if (view_) {
      // Switching from a type 2 to a type 4 tournament keeps the widget and only changes its id.
      view_->setTournamentId(t->id);
    } else {
      view_ = new TurnierView(c_, t->id, this);
      layout_->addWidget(view_);
    }
    return;
  }
  if (view_) view_->deleteLater();
  if (!list_ && gamesList_) {
    // Ladders, championships and no tournament: the games list decides.
    list_ = gamesList_(this);
    // A null result adds nothing and leaves list_ empty, so the next refresh without a team
    // tournament calls the callback again.
    if (list_) layout_->addWidget(list_);
  }
}

}  // namespace kx::turnierrun
