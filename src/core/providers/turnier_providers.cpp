/*
 * Builds the live views of team tournaments. Streams carry teams, round matches and the round log
 * from the repository; `turnierInputs` gathers them with the participants and the tournament row,
 * and `turnierDerived` feeds them to the pure functions of the views. Rank movement sits one step
 * further on, since it follows the finished standings.
 */
#include "core/providers/turnier_providers.h"

#include "core/providers/provider_helpers.h"
#include "core/providers/tournament_providers.h"

namespace kx::providers {

TurnierProviders& turnierProviders(ProviderContainer& c) { return c.area<TurnierProviders>(); }

TurnierProviders::TurnierProviders(ProviderContainer& c)
    : c_(c), turnier_([this] { return std::make_shared<TurnierRepository>(c_.databaseProvider()); }) {
  tournamentProviders(c_);  // built first, so it outlives these views
  turnierTeams_.setBuilder([this](const QString& t) { return streamOf(turnierRepositoryProvider().watchTeams(t)); });
  turnierRoundMatches_.setBuilder(
      [this](const QString& t) { return streamOf(turnierRepositoryProvider().watchRoundMatches(t)); });
  roundLog_.setBuilder([this](const QString& t) { return streamOf(turnierRepositoryProvider().watchRoundLog(t)); });

  standings_.setBuilder(
      [this](const QString& t) { return turnierDerived<std::vector<TeamStats>>(t, turnierStandings); });
  playerStandings_.setBuilder(
      [this](const QString& t) { return turnierDerived<std::vector<PlayerStanding>>(t, turnierPlayerStandings); });
  teamNames_.setBuilder(
      [this](const QString& t) { return turnierDerived<QHash<QString, QString>>(t, turnierTeamNames); });
  teamMembers_.setBuilder(
      [this](const QString& t) { return turnierDerived<QHash<QString, QStringList>>(t, turnierTeamMembers); });
  // The movement follows the live standings (it would otherwise work them out
  // again, and once more with the old order before they are recomputed); the
  // inputs are read as they stand when the standings changed.
  rankMovement_.setBuilder([this](const QString& t) {
    // Shared by all runs of the lambda below, so the cached earlier order survives from one
    // recomputation to the next.
    auto movement = std::make_shared<RankMovement>();
    return std::make_shared<Derived<QHash<QString, int>>>([this, t, movement](Scope& s) {
      // Read without `s.watch`, so a change of the tournament row does not by itself trigger the
      // movement.
      const auto tournaments = tournamentProviders(c_).tournamentsStreamProvider();
      // Variant 1 ranks players. A missing row or variant leaves this false and the teams are
      // ranked.
      bool players = false;
      if (const auto& rows = tournaments->value().data)
        for (const auto& row : *rows)
          if (row.id == t) players = row.variant.value_or(0) == 1;
      QStringList current;
      if (players) {
        if (const auto& order = s.watch(turnierPlayerStandingsProvider(t)).value().data)
          for (const auto& st : *order) current << st.id;
      } else {
        if (const auto& order = s.watch(turnierStandingsProvider(t)).value().data)
          for (const auto& st : *order) current << st.id;
      }
      // A scope of its own: passing `s` would make the movement depend on every input as well.
      Scope unwatched;
      return dataValue((*movement)(turnierInputs(unwatched, t), current));
    });
  });
}

PairingReveal TurnierProviders::requestPairingReveal(int roundNo, const QString& tournamentId) {
  // Suppose 3 was the last number. If `nextSeq` gives 1, the result is max(3, 0) + 1 = 4; if it
  // gives 6, max(3, 5) + 1 = 6.
  lastRevealSeq_ = std::max(lastRevealSeq_, nextSeq(turnierReveal_.get()) - 1) + 1;
  PairingReveal r{roundNo, lastRevealSeq_, tournamentId};
  turnierReveal_.set(r);
  return r;
}

// Made on the first call over the store of the games-seen controller, then reused.
ShowPlayerNamesController& TurnierProviders::showTeamMemberNamesProvider() {
  if (!showNames_)
    showNames_ = std::make_shared<ShowPlayerNamesController>(c_.gamesSeenControllerProvider().storePtr());
  return *showNames_;
}

// The scope passed in decides who depends on these inputs. Missing data becomes an empty list, and
// `tournament` stays unset if the id is not found.
TurnierInputs TurnierProviders::turnierInputs(Scope& s, const QString& id) {
  auto& tournaments = tournamentProviders(c_);
  TurnierInputs in;
  in.teams = s.watch(turnierTeamsProvider(id)).value().valueOr({});
  in.matches = s.watch(turnierRoundMatchesProvider(id)).value().valueOr({});
  in.participants = s.watch(tournaments.participantsStreamProvider(id)).value().valueOr({});
  for (const auto& t : s.watch(tournaments.tournamentsStreamProvider()).value().valueOr({}))
    if (t.id == id) {
      in.tournament = t;
      break;
    }
  return in;
}

// Defined in this source file, so it can be used only here. `id` and `f` are copied because the
// lambda outlives the call.
template <class T>
std::shared_ptr<Derived<T>> TurnierProviders::turnierDerived(const QString& id,
                                                             std::function<T(const TurnierInputs&)> f) {
  return std::make_shared<Derived<T>>([this, id, f](Scope& s) { return dataValue(f(turnierInputs(s, id))); });
}

}  // namespace kx::providers
