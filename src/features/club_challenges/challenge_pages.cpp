/*
 * Creates the area's screens and opens the attempt sheet and the editor, so that callers need not
 * include a header for each screen. The factory methods only build a widget and leave showing it
 * to the caller; openTemplate goes further and pushes the editor it built onto the screen host. No
 * method keeps state here, so the order of calls does not matter.
 */
#include "features/club_challenges/challenge_pages.h"

#include "features/club_challenges/boule_catalog_screen.h"
#include "features/club_challenges/challenge_badges_screen.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_edit_screen.h"
#include "features/club_challenges/challenge_profile_screen.h"
#include "features/club_challenges/challenge_progress_screen.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/club_challenges/duel_battle_screen.h"
#include "features/club_challenges/hall_of_fame_screen.h"
#include "features/club_challenges/rankings_screen.h"
#include "features/club_challenges/season_standings_screen.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "features/club_challenges/weekly_leaderboard_screen.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/widgets/error_boundary.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;

// One shared object, made at the first call. It has no fields, so sharing it carries nothing
// between callers.
ChallengePages& challengePages() {
  static ChallengePages pages;
  return pages;
}

QWidget* ChallengePages::detail(providers::ProviderContainer& c, const QString& challengeId) {
  return new ChallengeDetailScreen(c, challengeId);
}

QWidget* ChallengePages::editor(providers::ProviderContainer& c, const EditorStart& start) {
  return new ChallengeEditScreen(c, start);
}

QWidget* ChallengePages::catalog(providers::ProviderContainer& c) { return new BouleCatalogScreen(c); }

QWidget* ChallengePages::board(providers::ProviderContainer& c, ChallengeBoard b) {
  switch (b) {
    case ChallengeBoard::weekly: return new WeeklyLeaderboardScreen(c);
    case ChallengeBoard::season: return new ChallengeSeasonStandingsScreen(c);
    case ChallengeBoard::hallOfFame: return new HallOfFameScreen(c);
    // Leaves the switch for the return below, so that each path gives a widget, a value outside
    // the enum included.
    case ChallengeBoard::trophies: break;
  }
  return new TrophyBoardScreen(c);
}

QWidget* ChallengePages::section(providers::ProviderContainer& c, ChallengeSection s) {
  switch (s) {
    case ChallengeSection::progress: return new ChallengeProgressScreen(c);
    case ChallengeSection::battle: return new ChallengeBattleScreen(c);
    case ChallengeSection::badges: return new ChallengeBadgesScreen(c);
    case ChallengeSection::ranking: return new ChallengeRankingScreen(c);
    case ChallengeSection::profile: break;
  }
  return new ChallengeProfileScreen(c);
}

void ChallengePages::recordSheet(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                                 const QString& playerId) {
  showChallengeRecordSheet(from, c, challenge, playerId);
}

void ChallengePages::openTemplate(QWidget* from, providers::ProviderContainer& c, const QString& data) {
  EditorStart start;
  try {
    auto t = ChallengeTemplateData::fromJson(data);
    // Copied before the move below, which may leave t's own strings empty.
    start.diagramAsset = t.diagramAsset;
    start.catalogType = t.catalogType;
    start.templateData = std::move(t);
  } catch (...) {
    // std::current_exception has a value only while the exception is handled, so the report is
    // made here; returning leaves no page pushed.
    kx::reportEscapedFailure(std::current_exception(), QStringLiteral("ChallengeTemplate"));
    return;
  }
  // Outside the try, so an error while building the editor is not reported as an unreadable
  // template.
  nav::screenHost().pushScreen(from, editor(c, start), {});
}

}  // namespace kx::clubchallenges
