/*
 * Keeps one process-wide set of name-to-callback tables and turns a name into a widget or a run
 * action. Registration fills the tables, and the make and run functions look a name up and call
 * what they find, handing the caller's container and arguments through unchanged. The has
 * functions and the name lists only read. The tables carry no lock, so registration must not
 * overlap with a lookup on another thread.
 */
#include "shared/navigation/tournament_routes.h"

#include <QHash>

namespace kx::nav {

namespace {
struct Table {
  QHash<QString, TournamentViewMaker> views;
  QHash<QString, TournamentToolMaker> tools;
  QHash<QString, TournamentAction> actions;
  QHash<QString, PlayerViewMaker> playerViews;
};

// Built on the first call, so a registration that runs during static initialisation of another
// source file already finds the tables ready.
Table& table() {
  static Table t;
  return t;
}
}  // namespace

// Inserting an existing name replaces its maker, so the last registration wins; the other three
// register functions behave the same way.
void registerTournamentView(const QString& name, TournamentViewMaker make) {
  table().views.insert(name, std::move(make));
}
void registerTournamentTool(const QString& name, TournamentToolMaker make) {
  table().tools.insert(name, std::move(make));
}
void registerTournamentAction(const QString& name, TournamentAction run) {
  table().actions.insert(name, std::move(run));
}
void registerPlayerView(const QString& name, PlayerViewMaker make) {
  table().playerViews.insert(name, std::move(make));
}

QWidget* makeTournamentView(const QString& name, providers::ProviderContainer& c, const QString& tournamentId,
                            QWidget* parent) {
  const auto& views = table().views;
  const auto it = views.constFind(name);
  // The second test catches a name registered with an empty function, which would otherwise throw
  // std::bad_function_call. The maker runs in place inside the table, so it must not register into
  // that table while it runs.
  return it != views.cend() && *it ? (*it)(c, tournamentId, parent) : nullptr;
}

QWidget* makeTournamentTool(const QString& name, providers::ProviderContainer& c, const db::Tournament& t,
                            QWidget* parent) {
  const auto& tools = table().tools;
  const auto it = tools.constFind(name);
  return it != tools.cend() && *it ? (*it)(c, t, parent) : nullptr;
}

bool runTournamentAction(const QString& name, QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  const auto& actions = table().actions;
  const auto it = actions.constFind(name);
  if (it == actions.cend() || !*it) return false;
  (*it)(from, c, t);
  // True says that the action was called, not that it succeeded, since actions return nothing.
  return true;
}

QWidget* makePlayerView(const QString& name, providers::ProviderContainer& c, const QString& playerId,
                        QWidget* parent) {
  const auto& views = table().playerViews;
  const auto it = views.constFind(name);
  return it != views.cend() && *it ? (*it)(c, playerId, parent) : nullptr;
}

// For an unknown name value() yields an empty function, so a missing name and an empty maker both
// count as absent, matching what the make functions do.
bool hasTournamentView(const QString& name) { return bool(table().views.value(name)); }
bool hasTournamentTool(const QString& name) { return bool(table().tools.value(name)); }
bool hasTournamentAction(const QString& name) { return bool(table().actions.value(name)); }
bool hasPlayerView(const QString& name) { return bool(table().playerViews.value(name)); }

namespace {
template <class Maker>
QStringList sortedNames(const QHash<QString, Maker>& makers) {
  // QHash returns its keys in no fixed order; sorting gives callers a stable list.
  QStringList names = makers.keys();
  names.sort();
  return names;
}
}  // namespace

QStringList tournamentViewNames() { return sortedNames(table().views); }
QStringList tournamentToolNames() { return sortedNames(table().tools); }
QStringList playerViewNames() { return sortedNames(table().playerViews); }

}  // namespace kx::nav
