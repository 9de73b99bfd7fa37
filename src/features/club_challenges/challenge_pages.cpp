#include "features/club_challenges/challenge_pages.h"

#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/menus/menu_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "features/shell/error_boundary.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;

ChallengePages& challengePages() {
  static ChallengePages pages;
  return pages;
}

QWidget* ChallengePages::detail(providers::ProviderContainer& c, const QString& challengeId) {
  return new ChallengeDetailScreen(c, challengeId);
}

QWidget* ChallengePages::editor(providers::ProviderContainer&, const EditorStart&) {
  return menus::placeholderPage(QStringLiteral("ChallengeEditScreen"), ccL10n()(tx::newChallenge));
}

QWidget* ChallengePages::catalog(providers::ProviderContainer&) {
  return menus::placeholderPage(QStringLiteral("BouleCatalogScreen"), ccL10n()(tx::fromCatalog));
}

QWidget* ChallengePages::board(providers::ProviderContainer&, ChallengeBoard b) {
  const auto& l = ccL10n();
  switch (b) {
    case ChallengeBoard::weekly: return menus::placeholderPage(QStringLiteral("WeeklyLeaderboardScreen"), l(tx::thisWeek));
    case ChallengeBoard::season:
      return menus::placeholderPage(QStringLiteral("ChallengeSeasonStandingsScreen"), l(tx::seasonStandings));
    case ChallengeBoard::hallOfFame: return menus::placeholderPage(QStringLiteral("HallOfFameScreen"), l(tx::hallOfFame));
    case ChallengeBoard::trophies: break;
  }
  return menus::placeholderPage(QStringLiteral("TrophyBoardScreen"), l(tx::trophyBoard));
}

QWidget* ChallengePages::section(providers::ProviderContainer&, ChallengeSection s) {
  const auto& l = ccL10n();
  switch (s) {
    case ChallengeSection::progress:
      return menus::placeholderPage(QStringLiteral("ChallengeProgressScreen"), l(tx::sectionProgress));
    case ChallengeSection::battle:
      return menus::placeholderPage(QStringLiteral("ChallengeBattleScreen"), l(tx::sectionBattle));
    case ChallengeSection::badges:
      return menus::placeholderPage(QStringLiteral("ChallengeBadgesScreen"), l(tx::sectionBadges));
    case ChallengeSection::ranking:
      return menus::placeholderPage(QStringLiteral("ChallengeRankingScreen"), l(tx::sectionRanking));
    case ChallengeSection::profile: break;
  }
  return menus::placeholderPage(QStringLiteral("ChallengeProfileScreen"), l(tx::sectionProfile));
}

void ChallengePages::recordSheet(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                                 const QString& playerId) {
  showChallengeRecordSheet(from, c, challenge, playerId);
}

void ChallengePages::openTemplate(QWidget* from, providers::ProviderContainer& c, const QString& data) {
  EditorStart start;
  try {
    auto t = ChallengeTemplateData::fromJson(data);
    start.diagramAsset = t.diagramAsset;
    start.catalogType = t.catalogType;
    start.templateData = std::move(t);
  } catch (...) {
    shell::reportEscapedFailure(std::current_exception(), QStringLiteral("ChallengeTemplate"));
    return;
  }
  menus::menuHost().pushScreen(from, editor(c, start), {});
}

}  // namespace kx::clubchallenges
