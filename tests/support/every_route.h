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
#include "core/providers/tournament_providers.h"
#include "core/repositories/club_events_repository.h"
#include "core/repositories/event_polls_repository.h"
#include "core/util/clock.h"
#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/event_polls.h"
#include "core/db/tables/messages.h"
#include "core/settings/preference_store.h"
#include "features/beamer/beamer_mode_screen.h"
#include "features/club_challenges/challenge_pages.h"
#include "features/events/event_detail_screen.h"
#include "features/events/event_poll_detail_screen.h"
#include "features/events/event_polls_screen.h"
#include "features/messages/messages_popup_dialog.h"
#include "features/home/home_shell.h"
#include "features/home/home_tabs.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/tournament_routes.h"
#include "shared/ladder/celebration.h"
#include "shared/ladder/ladder_support.h"
#include "shared/style/app_style.h"
#include "shared/widgets/account_dialogs.h"
#include "shared/widgets/app_info_dialog.h"
#include "shared/widgets/kit_buttons.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"

namespace kx::test {

// One route: a home tab, selected, or a page or dialog that is made and then
// shown over what is open.
struct SweepRoute {
  QString name;  // "tab/…", "screen/…", "tournament/…", "tool/…", "player/…"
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
    routes.push_back(
        {QStringLiteral("screen/") + name, [name](providers::ProviderContainer&) { return nav::makeScreen(name); }});
  auto tournamentOf = [&ids](const QString& name) {
    return name.startsWith(QLatin1String("Championship")) ? ids.championship : ids.turnier;
  };
  for (const QString& name : nav::tournamentViewNames())
    routes.push_back(
        {QStringLiteral("tournament/") + name, [name, id = tournamentOf(name)](providers::ProviderContainer& c) {
           return nav::makeTournamentView(name, c, id);
         }});
  // A tool is a control: it is shown alone on a page of its own.
  for (const QString& name : nav::tournamentToolNames())
    routes.push_back(
        {QStringLiteral("tool/") + name, [name, id = tournamentOf(name)](providers::ProviderContainer& c) -> QWidget* {
           const auto t = c.databaseProvider().selectFirst<db::Tournament>(QStringLiteral("id = ?"), {id});
           if (!t) return nullptr;
           auto* page = new QWidget;
           auto* col = new QVBoxLayout(page);
           col->addWidget(nav::makeTournamentTool(name, c, *t, page), 0, Qt::AlignLeft | Qt::AlignTop);
           col->addStretch(1);
           return page;
         }});
  for (const QString& name : nav::playerViewNames())
    routes.push_back({QStringLiteral("player/") + name, [name, id = ids.player](providers::ProviderContainer& c) {
                        return nav::makePlayerView(name, c, id);
                      }});
  return routes;
}

// The pages the club challenge area opens from its own list, not from a
// registry: a new challenge's editor, the catalogue, every board and every section.
inline std::vector<SweepRoute> challengePageRoutes() {
  using namespace clubchallenges;
  std::vector<SweepRoute> routes;
  routes.push_back({QStringLiteral("challenges/editor"),
                    [](providers::ProviderContainer& c) { return challengePages().editor(c, {}); }});
  routes.push_back({QStringLiteral("challenges/catalog"),
                    [](providers::ProviderContainer& c) { return challengePages().catalog(c); }});
  static const char* const boards[] = {"weekly", "season", "hallOfFame", "trophies"};
  for (ChallengeBoard b : kChallengeBoards)
    routes.push_back({QStringLiteral("challenges/board/") + QLatin1String(boards[int(b)]),
                      [b](providers::ProviderContainer& c) { return challengePages().board(c, b); }});
  static const char* const sections[] = {"progress", "battle", "badges", "ranking", "profile"};
  for (ChallengeSection s : {ChallengeSection::progress, ChallengeSection::battle, ChallengeSection::badges,
                             ChallengeSection::ranking, ChallengeSection::profile})
    routes.push_back({QStringLiteral("challenges/section/") + QLatin1String(sections[int(s)]),
                      [s](providers::ProviderContainer& c) { return challengePages().section(c, s); }});
  return routes;
}

// A dialog, popup, celebration or detail page that a screen opens over
// itself rather than through a registered route: opened over `over` as the
// application opens it, for what the club's data offers (the ladder with the
// most games, the first event and poll, the member's unread messages, the
// running tournament; the member's newest messages for the popup of unread
// ones). Answers what it opened; none when the club has
// nothing to show in it.
struct SweepOverlay {
  QString name;  // "dialog/…", "celebration/…", "page/…", "scoreboard/…"
  std::function<QWidget*(providers::ProviderContainer&, QWidget* over)> open;
};

namespace overlay_detail {
inline QString firstId(db::AppDatabase& db, const QString& sql) {
  const auto r = db.select(sql);
  return r.empty() ? QString() : db::toText(r.scalar());
}
inline QString ladderId(db::AppDatabase& db) {
  return firstId(db, QStringLiteral("SELECT t.id FROM tournaments t LEFT JOIN games g ON g.tournament_id = t.id "
                                    "WHERE t.type = %1 GROUP BY t.id ORDER BY COUNT(g.id) DESC, t.name LIMIT 1")
                         .arg(db::TournamentType::pyramid));
}
inline QWidget* pushed(QWidget* over, QWidget* page) {
  if (!page) return nullptr;
  nav::screenHost().pushScreen(over, page, {});
  return page;
}
inline QWidget* topDialog() {
  auto* d = AppDialog::current();
  return d && d->isVisible() ? d : nullptr;
}
}  // namespace overlay_detail

inline std::vector<SweepOverlay> everyOverlay() {
  using namespace overlay_detail;
  using C = providers::ProviderContainer;
  std::vector<SweepOverlay> out;
  // The celebrations after a ladder game: three awards won, a climb into the row below the top.
  out.push_back({QStringLiteral("celebration/TrophyCelebrationScreen"), [](C& c, QWidget* over) -> QWidget* {
                   const QString ladder = ladderId(c.databaseProvider());
                   if (ladder.isEmpty()) return nullptr;
                   auto awards = awardsOf(c, ladder, false);
                   if (awards.empty()) return nullptr;
                   if (awards.size() > 3) awards.resize(3);
                   return pushed(over, new TrophyCelebrationScreen(std::move(awards)));
                 }});
  out.push_back({QStringLiteral("celebration/AscentCelebrationScreen"), [](C& c, QWidget* over) -> QWidget* {
                   const QString ladder = ladderId(c.databaseProvider());
                   if (ladder.isEmpty()) return nullptr;
                   std::vector<db::Player> above;
                   for (const auto& p :
                        providers::tournamentProviders(c).tournamentsRepositoryProvider().getParticipants(ladder))
                     if (p.participant.currentRow == 1) above.push_back(p.player);
                   return pushed(over, new AscentCelebrationScreen(2, std::move(above)));
                 }});
  out.push_back({QStringLiteral("dialog/AppInfoDialog"), [](C&, QWidget* over) -> QWidget* {
                   showAppInfoDialog(over, currentAppTheme(), kit::l10n());
                   return topDialog();
                 }});
  out.push_back({QStringLiteral("dialog/WelcomeDialog"), [](C&, QWidget* over) -> QWidget* {
                   WelcomeDialog::show(over, *PreferenceStore::shared(), [] {});
                   return topDialog();
                 }});
  out.push_back({QStringLiteral("dialog/MessagesPopupDialog"), [](C& c, QWidget* over) -> QWidget* {
                   const auto& me = c.currentPlayerIdProvider().value().data;
                   if (!me || !*me) return nullptr;
                   auto newest = c.databaseProvider().selectRows<db::Message>(
                       QStringLiteral("player_id = ?"), {**me}, QStringLiteral("read_at IS NOT NULL, created_at DESC"));
                   if (newest.empty()) return nullptr;
                   if (newest.size() > 3) newest.resize(3);
                   messages::MessagesPopupDialog::showOver(over, c, newest, {});
                   return topDialog();
                 }});
  out.push_back({QStringLiteral("page/EventDetailScreen"), [](C& c, QWidget* over) {
                   const QString occ =
                       firstId(c.databaseProvider(),
                               QStringLiteral("SELECT id FROM club_event_occurrences ORDER BY start_at LIMIT 1"));
                   return occ.isEmpty() ? nullptr : pushed(over, new events::EventDetailScreen(c, occ));
                 }});
  out.push_back({QStringLiteral("page/EventPollsScreen"),
                 [](C& c, QWidget* over) { return pushed(over, new events::EventPollsScreen(c)); }});
  out.push_back({QStringLiteral("page/EventPollDetailScreen"), [](C& c, QWidget* over) {
                   const QString poll = firstId(
                       c.databaseProvider(), QStringLiteral("SELECT id FROM event_polls ORDER BY created_at LIMIT 1"));
                   return poll.isEmpty() ? nullptr : pushed(over, new events::EventPollDetailScreen(c, poll));
                 }});
  // A player's detail as the ladder opens it.
  out.push_back({QStringLiteral("page/PlayerDetailScreen"), [](C& c, QWidget* over) -> QWidget* {
                   const QString ladder = ladderId(c.databaseProvider());
                   const auto participants =
                       providers::tournamentProviders(c).tournamentsRepositoryProvider().getParticipants(ladder);
                   if (ladder.isEmpty() || participants.empty() || !ladderRoutes().playerDetail) return nullptr;
                   auto* nav = nav::Navigator::root();
                   const int depth = nav->depth();
                   ladderRoutes().playerDetail(over, c, ladder, participants.front().player.id);
                   return nav->depth() > depth ? nav->topPage() : nullptr;
                 }});
  // The scoreboard itself on the running tournament: its poll, its badges and the hosted view.
  out.push_back({QStringLiteral("scoreboard/BeamerModeScreen"), [](C& c, QWidget* over) {
                   const QString t = firstId(
                       c.databaseProvider(),
                       QStringLiteral("SELECT id FROM tournaments ORDER BY status = 1 DESC, type IN (2, 4) DESC, "
                                      "created_at DESC LIMIT 1"));
                   return t.isEmpty() ? nullptr : pushed(over, new beamer::BeamerModeScreen(c, t));
                 }});
  return out;
}

// What the overlays show that a club has besides its tournaments: a weekly
// training with its dates, a poll about the summer party and a few messages
// for the member (read: none pops up by itself).
inline void seedOverlaySubjects(db::AppDatabase& db, const QString& org, const QString& member) {
  const Timestamp now = Clock::instance().nowUtc();
  ClubEventValues v;
  v.title = QStringLiteral("Training am Mittwoch");
  v.location = QStringLiteral("Boulodrome am Stadtpark");
  v.firstStart = now.addSeconds(2 * 86400);
  v.firstEnd = v.firstStart.addSeconds(2 * 3600);
  v.recurrenceKind = 1;
  v.until = now.addSeconds(60 * 86400);
  v.organizationId = org;
  ClubEventsRepository(db).createEvent(v, std::nullopt);
  EventPollsRepository(db).createPoll(
      now.addSeconds(14 * 86400), std::nullopt, QStringLiteral("Wann passt es allen?"),
      {now.addSeconds(20 * 86400), now.addSeconds(27 * 86400), now.addSeconds(34 * 86400)}, org,
      QStringLiteral("Sommerfest"));
  for (int i = 0; i < 3; ++i) {
    db::Message m;
    m.id = QStringLiteral("overlay-message-%1").arg(i);
    m.organizationId = org;
    m.playerId = member;
    m.kind = i == 0 ? db::MessageKind::gameResult : db::MessageKind::systemNotice;
    m.title = i == 0 ? QStringLiteral("Neues Ergebnis") : QStringLiteral("Hinweis %1").arg(i);
    m.body = QStringLiteral("Dein Spiel gegen F1 L wurde eingetragen: 13:8.");
    m.readAt = now;
    m.createdAt = m.updatedAt = now.addSeconds(-3600 * (i + 1));
    db.insertRow(m);
  }
}

// Closes what an overlay opened: the dialog layers, then the pages above `depth`.
inline void closeOverlay(int depth) {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* d = AppDialog::current();
    if (!d || !d->isVisible()) break;
    d->reject();
    drainEvents(5);
  }
  auto* nav = nav::Navigator::root();
  while (nav->depth() > depth && nav->pop()) drainEvents(5);
  drainEvents(5);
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
