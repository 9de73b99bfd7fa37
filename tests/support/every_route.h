#pragma once
// Every route a sweep over the application visits: the home tabs, and every
// screen, tournament view, tournament tool and player view the areas
// register, so that a route registered later is visited by itself.
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "features/club_challenges/challenge_pages.h"
#include "features/home/home_shell.h"
#include "features/home/home_tabs.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/tournament_routes.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"

namespace kx::test {

// One route: a home tab, selected, or a page or dialog that is made and then
// shown over what is open.
struct SweepRoute {
  QString name;                                                  // "tab/…", "screen/…", "tournament/…", "tool/…", "player/…"
  std::function<QWidget*(providers::ProviderContainer&)> make;  // none for a tab
  int tab = -1;
};

// What the tournament and player routes are opened for.
struct RouteSubjects {
  QString turnier, championship, player;
};

inline std::vector<SweepRoute> everyRoute(const home::HomeShell* shell, const RouteSubjects& ids) {
  std::vector<SweepRoute> routes;
  if (shell)
    for (size_t i = 0; i < shell->tabs().size(); ++i)
      routes.push_back({QStringLiteral("tab/") + home::tabScreenName(shell->tabs()[i]), {}, int(i)});
  for (const QString& name : nav::registeredScreenNames())
    routes.push_back({QStringLiteral("screen/") + name, [name](providers::ProviderContainer&) { return nav::makeScreen(name); }});
  auto tournamentOf = [&ids](const QString& name) {
    return name.startsWith(QLatin1String("Championship")) ? ids.championship : ids.turnier;
  };
  for (const QString& name : nav::tournamentViewNames())
    routes.push_back({QStringLiteral("tournament/") + name, [name, id = tournamentOf(name)](providers::ProviderContainer& c) {
                        return nav::makeTournamentView(name, c, id);
                      }});
  // A tool is a control: it is shown alone on a page of its own.
  for (const QString& name : nav::tournamentToolNames())
    routes.push_back({QStringLiteral("tool/") + name, [name, id = tournamentOf(name)](providers::ProviderContainer& c) -> QWidget* {
                        const auto t = c.databaseProvider().selectFirst<db::Tournament>(QStringLiteral("id = ?"), {id});
                        if (!t) return nullptr;
                        auto* page = new QWidget;
                        auto* col = new QVBoxLayout(page);
                        col->addWidget(nav::makeTournamentTool(name, c, *t, page), 0, Qt::AlignLeft | Qt::AlignTop);
                        col->addStretch(1);
                        return page;
                      }});
  for (const QString& name : nav::playerViewNames())
    routes.push_back({QStringLiteral("player/") + name,
                      [name, id = ids.player](providers::ProviderContainer& c) { return nav::makePlayerView(name, c, id); }});
  return routes;
}

// The pages the club challenge area opens from its own list, not from a
// registry: a new challenge's editor, the catalogue, every board and every section.
inline std::vector<SweepRoute> challengePageRoutes() {
  using namespace clubchallenges;
  std::vector<SweepRoute> routes;
  routes.push_back({QStringLiteral("challenges/editor"), [](providers::ProviderContainer& c) { return challengePages().editor(c, {}); }});
  routes.push_back({QStringLiteral("challenges/catalog"), [](providers::ProviderContainer& c) { return challengePages().catalog(c); }});
  for (ChallengeBoard b : kChallengeBoards)
    routes.push_back({QStringLiteral("challenges/board%1").arg(int(b)),
                      [b](providers::ProviderContainer& c) { return challengePages().board(c, b); }});
  for (ChallengeSection s : {ChallengeSection::progress, ChallengeSection::battle, ChallengeSection::badges,
                             ChallengeSection::ranking, ChallengeSection::profile})
    routes.push_back({QStringLiteral("challenges/section%1").arg(int(s)),
                      [s](providers::ProviderContainer& c) { return challengePages().section(c, s); }});
  return routes;
}

inline void settleRoutes() {
  settleAnimations();
  drainEvents();
  settleAnimations();
}

// Shows a made page or dialog above what is open; answers the widget to look at.
inline QWidget* showRoute(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w)) {
    nav::Navigator::root()->showDialog(d);
    settleRoutes();
    return d;
  }
  nav::Navigator::root()->push(w);
  settleRoutes();
  return nav::Navigator::root()->topPage();
}

inline void closeRoute(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  else nav::Navigator::root()->pop();
  settleRoutes();
}

// Visits the route's page as it is, then with each other index of the first
// tab bar shown inside it: "<route>", "<route>#<index>".
template <class Visit>
void eachInnerTab(QWidget* page, const QString& route, Visit visit) {
  QPointer<QWidget> alive(page);
  visit(route);
  if (!alive) return;  // the visit closed it
  QList<QTabBar*> bars;
  for (auto* b : page->findChildren<QTabBar*>())
    if (b->isVisible() && b->count() > 1) bars << b;
  if (bars.isEmpty()) return;
  QPointer<QTabBar> bar = bars.first();
  const int was = bar->currentIndex();
  for (int i = 0; bar && i < bar->count(); ++i) {
    if (i == was) continue;
    bar->setCurrentIndex(i);
    settleRoutes();
    visit(route + QStringLiteral("#") + QString::number(i));
    if (!alive) return;
  }
  if (bar) bar->setCurrentIndex(was);
  settleRoutes();
}

}  // namespace kx::test
