/*
 * Connects the club challenge and friends repositories to values that follow the session. Most
 * lists take the current organisation as their key, the personal ones take the current player, and
 * a few take an id from the caller. The repositories go through checkedBySession when they are
 * built, and the reads reach them through their provider methods, so they share the same checked
 * instances.
 */
#include "core/providers/club_challenge_providers.h"

#include "core/providers/provider_helpers.h"
#include "core/providers/session_in_force.h"

namespace kx::providers {

ClubChallengeProviders& clubChallengeProviders(ProviderContainer& c) { return c.area<ClubChallengeProviders>(); }

ClubChallengeProviders::ClubChallengeProviders(ProviderContainer& c) : c_(c) {
  clubChallengesRepository_.setBuilder(
      [this] { return checkedBySession(c_, std::make_shared<ClubChallengesRepository>(c_.databaseProvider())); });
  friendsRepository_.setBuilder(
      [this] { return checkedBySession(c_, std::make_shared<FriendsRepository>(c_.databaseProvider())); });
  trophyMagnify_.setBuilder([] { return std::make_shared<TrophyMagnifyController>(); });

// Each use fills one member with a list read by organisation. The first, for example, sets
// ccChallenges_ to a guarded list of db::ClubChallenge rows from watchChallenges(org). The macro
// relies on c_ and this, so it works only inside the constructor and is undefined after its last
// use.
#define KX_CC_LIST(member, Row, method)                                 \
  member = Guarded<std::vector<db::Row>>(orgList<std::vector<db::Row>>( \
      c_, [this](const QString& org) { return clubChallengesRepositoryProvider().method(org); }));
  KX_CC_LIST(ccChallenges_, ClubChallenge, watchChallenges)
  KX_CC_LIST(ccSeasons_, ClubChallengeSeason, watchSeasons)
  KX_CC_LIST(ccAttempts_, ClubChallengeAttempt, watchAttempts)
  KX_CC_LIST(ccScores_, ClubChallengeScore, watchScores)
  KX_CC_LIST(ccAwards_, ClubChallengeAward, watchAwards)
  KX_CC_LIST(ccSeasonAwards_, ClubChallengeSeasonAward, watchSeasonAwards)
  KX_CC_LIST(ccImages_, ClubChallengeImage, watchImages)
  KX_CC_LIST(ccTemplates_, ClubChallengeTemplate, watchTemplates)
  KX_CC_LIST(ccTrophies_, ClubChallengeTrophy, watchTrophies)
  KX_CC_LIST(ccLegends_, ClubChallengeLegend, watchLegends)
  KX_CC_LIST(ccArtifacts_, ClubChallengeArtifact, watchArtifacts)
  KX_CC_LIST(ccTeamAchievements_, ClubChallengeTeamAchievement, watchTeamAchievements)
#undef KX_CC_LIST
  ccPoints_ = Guarded<QHash<QString, int64_t>>(orgList<QHash<QString, int64_t>>(
      c_, [this](const QString& org) { return clubChallengesRepositoryProvider().watchPointsByPlayer(org); }));
  // Keyed by organisation and player: another member signed in reads his own places.
  ccListSummary_ = Guarded<ChallengeListSummary>(guardedBy<ChallengeListSummary>(
      [this](Scope& s) -> std::optional<QString> {
        const auto org = s.watch(&c_.currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
        // Without an organisation there is no key, and the player is not watched at all in that
        // case.
        if (!org || org->isEmpty()) return std::nullopt;
        const auto player = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
        // The separator is a control character, so it can split the key again: "o1" and "p7"
        // become "o1", U+001F, "p7". With no player the key ends in the separator.
        return *org + QChar(0x1F) + player.value_or(QString());
      },
      std::make_shared<Family<QString, Stream<ChallengeListSummary>>>([this](const QString& key) {
        // The first section is the organisation and the rest is the player. A key that ends in the
        // separator gives an empty player, which is turned back into nullopt for the repository.
        const QString org = key.section(QChar(0x1F), 0, 0), player = key.section(QChar(0x1F), 1);
        return streamOf(clubChallengesRepositoryProvider().watchListSummary(
            org, player.isEmpty() ? std::nullopt : std::optional<QString>(player)));
      })));
  // Held by shared pointer because ccMyAttempts_ below reads through the same family, so it must
  // be assigned first. A player's own attempts and a look-up by his id then use the same entry.
  ccPlayerAttempts_ = std::make_shared<Family<QString, Stream<std::vector<db::ClubChallengeAttempt>>>>(
      [this](const QString& p) { return streamOf(clubChallengesRepositoryProvider().watchPlayerAttempts(p)); });
  ccMyAttempts_ = Guarded<std::vector<db::ClubChallengeAttempt>>(guardedBy<std::vector<db::ClubChallengeAttempt>>(
      [this](Scope& s) { return s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt); },
      ccPlayerAttempts_));
  ccAllDuels_ = Guarded<std::vector<db::ClubChallengeDuel>>(orgList<std::vector<db::ClubChallengeDuel>>(
      c_, [this](const QString& org) { return clubChallengesRepositoryProvider().watchAllDuels(org); }));
  // The key c hides the constructor's container of the same name inside these builders; the
  // repository is reached through this.
  ccChallengeScores_.setBuilder(
      [this](const QString& c) { return streamOf(clubChallengesRepositoryProvider().watchChallengeScores(c)); });
  ccDuels_.setBuilder([this](const QString& c) { return streamOf(clubChallengesRepositoryProvider().watchDuels(c)); });
  ccReactions_.setBuilder(
      [this](const QString& c) { return streamOf(clubChallengesRepositoryProvider().watchReactions(c)); });
  friends_ = Guarded<std::vector<db::PlayerFriend>>(orgList<std::vector<db::PlayerFriend>>(
      c_, [this](const QString& org) { return friendsRepositoryProvider().watchFriends(org); }));

  // Derives a set of ids from the friends list of the organisation, as seen from the current
  // player. It is worked out again when the player or the list changes.
  myFriendIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) {
      const auto player = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      // A session without a player gets a finished empty set, not a value that is still loading.
      if (!player) return dataValue(QSet<QString>{});
      // While the friends list has no data it counts as empty, so the set can start empty and fill
      // once the rows arrive.
      const auto ids = FriendQueries::acceptedFriendIds(s.watch(playerFriendsProvider()).value().dataOr({}), *player);
      return dataValue(QSet<QString>(ids.begin(), ids.end()));
    });
  });
}

}  // namespace kx::providers
