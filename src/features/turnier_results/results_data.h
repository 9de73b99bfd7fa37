#pragma once
// What the result screens of one team tournament read, watched together:
// the tournament row, its teams, registrations, round matches, the live team
// and player standings with their names, the weather switch and who may
// manage it. A screen owns one ResultsWatch and rebuilds when it reports a
// change; `data()` is a snapshot of the current values.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "core/turnier/turnier_types.h"

class QScrollArea;

namespace kx::turnierresults {

struct ResultsData {
  QString tournamentId;
  std::optional<db::Tournament> tournament;
  std::vector<db::TournamentTeam> teams;
  std::vector<TournamentWithPlayer> participants;
  std::vector<db::TournamentRoundMatch> matches;
  std::vector<TeamStats> standings;
  std::vector<PlayerStanding> playerStandings;
  QHash<QString, QString> teamNames;
  QHash<QString, QString> playerNames;
  QHash<QString, QStringList> teamMembers;  // team id to member display names
  QHash<QString, QString> laneLabels;       // lane id to label; empty without venues
  std::optional<QString> currentPlayerId;
  bool weatherEnabled = false;
  bool canManage = false;
  bool readOnly = false;

  bool supermelee() const { return tournament && tournament->variant.value_or(0) == 1; }
  int64_t system() const { return tournament ? tournament->tournamentSystem.value_or(0) : 0; }
  // A mini tournament keeps its order secret until it is completed.
  bool hidden() const { return tournament && tournament->type == 2 && !over(); }
  // Completed or finished: no match runs any more.
  bool over() const {
    return tournament && (tournament->status == db::TournamentStatus::completed ||
                          tournament->status == db::TournamentStatus::finished);
  }
  QString teamName(const std::optional<QString>& id) const;
  // The team's members: its member list when set, else the registrations naming it.
  QStringList memberIds(const QString& teamId) const;
  // The round being drawn and not yet announced (status 2, round phase 1).
  std::optional<int64_t> unannouncedRound() const;
  // The current player's teams: by registration and by member list.
  QSet<QString> currentPlayerTeams() const;
  // The label of a lane id, none when unset or unknown.
  std::optional<QString> laneLabel(const std::optional<QString>& laneId) const;
  // The matches a viewer may see: an unannounced round only for those who manage it.
  std::vector<db::TournamentRoundMatch> visibleMatches() const;
};

class ResultsWatch : public QObject {
  Q_OBJECT
 public:
  ResultsWatch(providers::ProviderContainer& c, QString tournamentId, QObject* parent = nullptr);
  ~ResultsWatch() override;
  ResultsData data() const;
  // Whether every watched value has arrived (documents wait for it).
  bool ready() const;
  providers::ProviderContainer& container() const { return c_; }
  const QString& tournamentId() const { return id_; }
  // A page or tab that is not shown rebuilds for nothing: while `view` is
  // hidden, a change is held and reported when it shows again.
  void holdWhileHidden(QWidget* view);
  // Reports the changes of one more value (held until it is dropped or
  // another takes its place) with the others.
  void follow(std::shared_ptr<providers::DerivedBase> value);

 signals:
  // Emitted once on the event loop after one or more watched values changed.
  void changed();

 private:
  void schedule();
  void report();
  providers::ProviderContainer& c_;
  QString id_;
  std::vector<std::shared_ptr<void>> held_;
  std::vector<providers::DerivedBase*> derived_;
  std::shared_ptr<providers::DerivedBase> followed_;
  QMetaObject::Connection followedConnection_;
  std::vector<std::function<bool()>> loading_;
  std::vector<QMetaObject::Connection> connections_;
  bool scheduled_ = false;
  QPointer<QWidget> view_;
  bool heldChange_ = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

// A frameless scroll area around `inner` that lets the screen's background show.
QScrollArea* resultsScroll(QWidget* inner);

// One snapshot without watching (documents, tests).
ResultsData readResults(providers::ProviderContainer& c, const QString& tournamentId);

}  // namespace kx::turnierresults
