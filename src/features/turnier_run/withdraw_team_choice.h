#pragma once
// Which team withdraws: the teams still drawn, each named as the tables name
// it and by its players, in a list that scrolls, filters as one types and is
// walked by keys; a choice names the team by its id, never by its place in
// the list.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/db/tables/tournament_teams.h"

class QWidget;

namespace kx::turnierrun {

struct WithdrawChoice {
  QString teamId;
  QString label;  // the team's name and its players
};

// One choice per team, by team number.
std::vector<WithdrawChoice> withdrawChoices(std::vector<db::TournamentTeam> teams, const QHash<QString, QString>& names,
                                            const QHash<QString, QStringList>& members);
// The choice holds every word of `filter` (letter case and accents aside).
bool choiceMatches(const WithdrawChoice& choice, const QString& filter);

// Opens the list over `from`; `done` hears the team chosen (not when closed otherwise).
void chooseTeamToWithdraw(QWidget* from, std::vector<WithdrawChoice> choices,
                          std::function<void(const WithdrawChoice&)> done);

}  // namespace kx::turnierrun
