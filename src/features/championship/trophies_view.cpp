/*
 * Fills an awards board from three watched sources: the participants, the matches and the weather
 * switch. The constructor hands all three to a scheduler and fills the board once. Each run of
 * rebuild() then reads their current values and chooses between the loading display, the notice
 * for no participants and the computed awards.
 */
#include "features/championship/trophies_view.h"

#include "core/championship/championship_awards.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "shared/widgets/kit.h"
#include "core/providers/tournament_providers.h"
#include "l10n/app_localizations.h"

namespace kx::championship {

ChampionshipTrophiesView::ChampionshipTrophiesView(providers::ProviderContainer& c, QString tournamentId,
                                                   QWidget* parent)
    : AwardsBoard(Spacing::xl * 2, true, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("ChampionshipTrophiesView"));
  auto& tp = providers::tournamentProviders(c);
  participants_ = tp.participantsStreamProvider(tid_);
  matches_ = tp.championshipMatchesProvider(tid_);
  weather_ = providers::featureProviders(c).weatherFeatureEnabledProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({participants_.get(), matches_.get(), weather_.get()});
  rebuild();
}

void ChampionshipTrophiesView::rebuildNow() { rebuilds_->rebuildNow(); }

void ChampionshipTrophiesView::rebuild() {
  // Both lists count as empty while they load.
  static const std::vector<TournamentWithPlayer> noParticipants;
  static const std::vector<db::TournamentMatch> noMatches;
  const auto& pv = participants_->value();
  const auto& mv = matches_->value();
  // An error in one list is enough to end here, even when the other already has data.
  if (pv.isError() || mv.isError()) return showLoading(true);
  const auto& participants = pv.hasData() ? *pv.data : noParticipants;
  if (participants.empty()) return showNoParticipants();
  const auto& matches = mv.hasData() ? *mv.data : noMatches;
  // One match with a winner counts as decided; with no matches the result is false.
  const bool decided =
      std::any_of(matches.begin(), matches.end(), [](const db::TournamentMatch& m) { return m.winnerId.has_value(); });
  // The weather switch counts as on until it has a value.
  showAwards(computeChampionshipAwards(participants, matches, kit::l10n().language(), weather_->value().dataOr(true)),
             !decided);
}

}  // namespace kx::championship

#include "moc_trophies_view.cpp"
