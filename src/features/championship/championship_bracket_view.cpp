/*
 * Turns match lists and standings into the plain rounds and group column that the shared
 * TournamentBracket widget draws. Two free functions do the conversion without touching widgets or
 * providers, and the view subscribes, feeds them the current values and places the result. Without
 * a single knock-out tie it shows an empty state instead and does not build the group column.
 */
#include "features/championship/championship_bracket_view.h"

#include <QSet>

#include "core/providers/tournament_providers.h"
#include "features/championship/bracket_view.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "l10n/texts/championship_texts.h"
#include "shared/widgets/state_views.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;

std::vector<BracketRound> bracketRounds(const Matches& matches, const QHash<QString, QString>& names, Language lang) {
  std::vector<BracketRound> rounds;
  // A phase without ties is left out altogether, so the tree can start at a later phase, and a
  // championship with no drawn phase yields an empty vector.
  for (int64_t phase : {1, 2, 3, 4}) {
    const auto ties = tiesOf(matches, phase);
    if (ties.empty()) continue;
    BracketRound r;
    r.title = BracketView::phaseLabel(phase, lang);
    for (const auto& [slot, tieLegs] : ties) {
      const auto& legs = tieLegs;  // clang 14 lets no lambda name a structured binding
      // The first leg fixes who stands on which side. Score and winner are then looked up by
      // player id, so a return leg that lists the two the other way round does not mix them up.
      const auto& first = legs.front();
      const auto outcome = tieOutcome(legs);
      auto side = [&](const std::optional<QString>& id) {
        BracketCompetitor comp;
        comp.name = nameOf(names, id);
        comp.score = aggregateOf(legs, id);
        // An open side has no id and can never win, and before there is an outcome neither side is
        // marked.
        comp.isWinner = outcome && id && outcome->winner == *id;
        return comp;
      };
      r.matches.push_back({side(first.playerAId), side(first.playerBId), false});
    }
    rounds.push_back(std::move(r));
  }
  return rounds;
}

std::optional<BracketGroupColumn> bracketGroups(const Matches& matches,
                                                const std::map<int64_t, std::vector<PlayerStats>>& standings,
                                                const QHash<QString, QString>& names, Language lang) {
  if (standings.empty()) return std::nullopt;
  // Collects everyone named in a match outside phase 0. A player is therefore marked as soon as
  // they are drawn into a knock-out match, whether or not it has been played.
  QSet<QString> knockout;
  for (const auto& m : matches)
    if (m.phase != 0) {
      if (m.playerAId) knockout.insert(*m.playerAId);
      if (m.playerBId) knockout.insert(*m.playerBId);
    }
  BracketGroupColumn col;
  col.title = texts::championship::phaseGroupStage.in(lang);
  for (const auto& [g, rows] : standings) {
    BracketGroup group;
    group.title = tx::group.in(lang).arg(g);
    for (const auto& r : rows) group.entries.push_back({nameOf(names, r.id), knockout.contains(r.id)});
    col.groups.push_back(std::move(group));
  }
  return col;
}

ChampionshipBracketView::ChampionshipBracketView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("ChampionshipBracketView"));
  auto& tp = providers::tournamentProviders(c_);
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  hold(tp.championshipStandingsProvider(tid_));
  rebuild();
}

void ChampionshipBracketView::rebuild() {
  auto& tp = providers::tournamentProviders(c_);
  const auto matches = tp.championshipMatchesProvider(tid_)->value().valueOr({});
  const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  const auto lang = l10n().language();
  auto rounds = bracketRounds(matches, names, lang);
  // Also the state before the matches have loaded, since missing data is read as an empty list
  // above.
  if (rounds.empty()) {
    auto* e =
        new EmptyState(kit::icons::accountTree, l10n()(tx::stageBracket), l10n()(tx::knockoutLater), nullptr, theme());
    e->setObjectName(QStringLiteral("bracketEmpty"));
    setBody(e);
    return;
  }
  auto groups = bracketGroups(matches, tp.championshipStandingsProvider(tid_)->value().valueOr({}), names, lang);
  auto* tree = new TournamentBracket(std::move(rounds), std::move(groups), false, theme(), l10n());
  tree->setObjectName(QStringLiteral("TournamentBracket"));
  setBody(tree);
}

}  // namespace kx::championship

#include "moc_championship_bracket_view.cpp"
