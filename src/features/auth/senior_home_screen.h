#pragma once
// The whole application for a senior: large type, the player number and, per
// running tournament, whom the player plays next. It only reads.
#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/tournaments_repository.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

// What the page reads; the gate's registration fills it from the providers.
struct SeniorHomeSource {
  std::function<std::optional<db::Player>()> currentPlayer;
  std::function<std::optional<int64_t>()> ownRole;  // the signed-in user's own role
  std::function<std::vector<db::Tournament>()> headerTournaments;
  std::function<QSet<QString>()> playerTournamentIds;
  std::function<std::vector<TournamentWithPlayer>(const QString& tournamentId)> participants;
  std::function<std::vector<db::TournamentRoundMatch>(const QString& tournamentId)> roundMatches;
  std::function<QHash<QString, QString>(const QString& tournamentId)> teamNames;
  std::function<std::vector<db::TournamentMatch>(const QString& tournamentId)> championshipMatches;
  std::function<QHash<QString, QString>(const QString& tournamentId)> championshipNames;
  // The account menu of the top bar (none: left out).
  std::function<QWidget*()> accountButton;
};

class SeniorHomeScreen : public QWidget {
  Q_OBJECT
 public:
  SeniorHomeScreen(AccountDeps deps, SeniorHomeSource source, QWidget* parent = nullptr);

  QPushButton* switchRoleButton() const { return switchRole_; }
  QString greetingText() const;
  // One entry per card: the tournament name and the names listed.
  QStringList cardSummaries() const { return summaries_; }
  // The page's text scale against unscaled text.
  double textScale() const;
  QLabel* greetingLabel() const { return greeting_; }

 public slots:
  void refresh();

 private:
  AccountDeps deps_;
  SeniorHomeSource source_;
  AppThemeData theme_;
  TextStyle scaled(TextStyle s) const;

  double appScale_ = 1.0;
  double pageFactor_ = 1.0;
  kit::Page* page_;
  QPushButton* switchRole_ = nullptr;
  QWidget* body_ = nullptr;
  QLabel* greeting_ = nullptr;
  QStringList summaries_;
};

}  // namespace kx::authui
