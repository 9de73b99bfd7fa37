#pragma once
// The views, tools and actions of one tournament that an area shows without
// owning them (the standings inside the running tournament, a championship's
// tabs inside the evaluation, another area's print menu or export), and the
// views of one player (the club challenges' rewards in the player's details).
// Each is looked up by name; the areas' registration fills the table before
// the first lookup.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kx::providers {
class ProviderContainer;
}
namespace kx::db {
struct Tournament;
}

namespace kx::nav {

using TournamentViewMaker =
    std::function<QWidget*(providers::ProviderContainer& c, const QString& tournamentId, QWidget* parent)>;
using TournamentToolMaker =
    std::function<QWidget*(providers::ProviderContainer& c, const db::Tournament& t, QWidget* parent)>;
using TournamentAction = std::function<void(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t)>;
using PlayerViewMaker =
    std::function<QWidget*(providers::ProviderContainer& c, const QString& playerId, QWidget* parent)>;

void registerTournamentView(const QString& name, TournamentViewMaker make);
void registerTournamentTool(const QString& name, TournamentToolMaker make);
void registerTournamentAction(const QString& name, TournamentAction run);
void registerPlayerView(const QString& name, PlayerViewMaker make);

// A new view (or pushed screen) of that name for the tournament; none when
// no area registered it.
QWidget* makeTournamentView(const QString& name, providers::ProviderContainer& c, const QString& tournamentId,
                            QWidget* parent = nullptr);
// A control bound to the tournament (a toolbar's print menu); none when not registered.
QWidget* makeTournamentTool(const QString& name, providers::ProviderContainer& c, const db::Tournament& t,
                            QWidget* parent = nullptr);
// Runs the action of that name; false when none is registered.
bool runTournamentAction(const QString& name, QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
// A new view of that name for the player; none when not registered.
QWidget* makePlayerView(const QString& name, providers::ProviderContainer& c, const QString& playerId,
                        QWidget* parent = nullptr);

// Whether a name is registered (the suite checks every name looked up).
bool hasTournamentView(const QString& name);
bool hasTournamentTool(const QString& name);
bool hasTournamentAction(const QString& name);
bool hasPlayerView(const QString& name);
// Every registered view's and tool's name, sorted.
QStringList tournamentViewNames();
QStringList tournamentToolNames();
QStringList playerViewNames();

}  // namespace kx::nav
