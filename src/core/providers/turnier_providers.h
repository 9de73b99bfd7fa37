#pragma once
// Team tournaments: the team tournament store and the live views of its teams,
// round matches, standings, names and rank movement.
#include <QHash>
#include <QStringList>

#include "core/providers/provider_container.h"
#include "core/providers/turnier_views.h"
#include "core/repositories/turnier_repository.h"
#include "core/settings/on_demand_controllers.h"

namespace kx::providers {

class TurnierProviders {
 public:
  explicit TurnierProviders(ProviderContainer& c);

  TurnierRepository& turnierRepositoryProvider() { return turnier_.get(); }
  void overrideTurnierRepository(std::shared_ptr<TurnierRepository> r) { turnier_.override(std::move(r)); }

  StreamPtr<std::vector<db::TournamentTeam>> turnierTeamsProvider(const QString& t) { return turnierTeams_.get(t); }
  StreamPtr<std::vector<db::TournamentRoundMatch>> turnierRoundMatchesProvider(const QString& t) {
    return turnierRoundMatches_.get(t);
  }
  StreamPtr<std::vector<db::TournamentRoundLogData>> turnierRoundLogProvider(const QString& t) {
    return roundLog_.get(t);
  }
  DerivedPtr<std::vector<TeamStats>> turnierStandingsProvider(const QString& t) { return standings_.get(t); }
  DerivedPtr<std::vector<PlayerStanding>> turnierPlayerStandingsProvider(const QString& t) {
    return playerStandings_.get(t);
  }
  DerivedPtr<QHash<QString, QString>> turnierTeamNamesProvider(const QString& t) { return teamNames_.get(t); }
  DerivedPtr<QHash<QString, QStringList>> turnierTeamMembersProvider(const QString& t) { return teamMembers_.get(t); }
  DerivedPtr<QHash<QString, int>> turnierRankMovementProvider(const QString& t) { return rankMovement_.get(t); }

  // The round whose pairings are being revealed (kept).
  StateValue<std::optional<PairingReveal>>& turnierRevealProvider() { return turnierReveal_; }
  // Asks for the reveal of a round. The sequence counts on from every number
  // handed out before, also after a view cleared the record, so that a view
  // that played number n never mistakes a new request for the old one.
  PairingReveal requestPairingReveal(int roundNo, const QString& tournamentId);

  // Whether team lists show the member names ("settings.showTeamMemberNames").
  ShowPlayerNamesController& showTeamMemberNamesProvider();

 private:
  // A derived value over the inputs of one team tournament.
  template <class T>
  std::shared_ptr<Derived<T>> turnierDerived(const QString& id, std::function<T(const TurnierInputs&)> f);
  TurnierInputs turnierInputs(Scope& s, const QString& id);

  ProviderContainer& c_;
  Kept<TurnierRepository> turnier_;
  Family<QString, Stream<std::vector<db::TournamentTeam>>> turnierTeams_;
  Family<QString, Stream<std::vector<db::TournamentRoundMatch>>> turnierRoundMatches_;
  Family<QString, Stream<std::vector<db::TournamentRoundLogData>>> roundLog_;
  Family<QString, Derived<std::vector<TeamStats>>> standings_;
  Family<QString, Derived<std::vector<PlayerStanding>>> playerStandings_;
  Family<QString, Derived<QHash<QString, QString>>> teamNames_;
  Family<QString, Derived<QHash<QString, QStringList>>> teamMembers_;
  Family<QString, Derived<QHash<QString, int>>> rankMovement_;
  StateValue<std::optional<PairingReveal>> turnierReveal_{std::nullopt};
  int lastRevealSeq_ = 0;
  std::shared_ptr<ShowPlayerNamesController> showNames_;
};

TurnierProviders& turnierProviders(ProviderContainer& c);

}  // namespace kx::providers
