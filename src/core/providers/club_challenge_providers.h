/*
 * Gives the screens one access point for club challenge and friend data. Getters without an
 * argument return one shared value, such as the season list, while those that take an id look up a
 * stream in a family keyed by that id. The getters do no work of their own: each hands the call on
 * to a private holder, and the holders sit in the same object as the repositories. Callers reach
 * the object through the container.
 */
#pragma once
// Club challenges and friends of the current organisation; empty without one.
#include <QSet>

#include "core/providers/provider_container.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/repositories/friends_repository.h"
#include "core/settings/on_demand_controllers.h"

namespace kx::providers {

// A new list needs both parts here: a holder among the private members and a getter that returns
// what the holder's get gives. Screens should go through the getter, as the holders are private.
class ClubChallengeProviders {
 public:
  // The container is kept by reference, so it has to outlive this object.
  explicit ClubChallengeProviders(ProviderContainer& c);

  KX_KEPT_PROVIDER(ClubChallengesRepository, clubChallengesRepository, ClubChallengesRepository)
  KX_KEPT_PROVIDER(FriendsRepository, friendsRepository, FriendsRepository)
  // The trophy magnification factor, kept for the life of the application.
  KX_KEPT_PROVIDER(TrophyMagnifyController, trophyMagnify, TrophyMagnify)

  DerivedPtr<std::vector<db::ClubChallenge>> clubChallengesProvider() { return ccChallenges_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeSeason>> clubChallengeSeasonsProvider() { return ccSeasons_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeAttempt>> clubChallengeAttemptsProvider() { return ccAttempts_.get(); }
  // One player's attempts, and the current player's (empty without one): a
  // screen about the member's own results need not hold the club's.
  StreamPtr<std::vector<db::ClubChallengeAttempt>> playerChallengeAttemptsProvider(const QString& playerId) {
    // This family sits behind a shared pointer, unlike the others, so the pointer must be set
    // before the first call here.
    return ccPlayerAttempts_->get(playerId);
  }
  DerivedPtr<std::vector<db::ClubChallengeAttempt>> myClubChallengeAttemptsProvider() { return ccMyAttempts_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeScore>> clubChallengeScoresProvider() { return ccScores_.get(); }
  // Each player's summed points, read as sums (the leaderboards).
  DerivedPtr<QHash<QString, int64_t>> clubChallengePointsProvider() { return ccPoints_.get(); }
  // What the challenges list shows of the scores, for the current player.
  DerivedPtr<ChallengeListSummary> clubChallengeListSummaryProvider() { return ccListSummary_.get(); }
  // One challenge's scores, for its page.
  StreamPtr<std::vector<db::ClubChallengeScore>> challengeScoresProvider(const QString& clubChallengeId) {
    // The id is the family's key: two screens that pass the same challenge id ask for the same
    // entry, and another id asks for another one.
    return ccChallengeScores_.get(clubChallengeId);
  }
  DerivedPtr<std::vector<db::ClubChallengeAward>> clubChallengeAwardsProvider() { return ccAwards_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeSeasonAward>> clubChallengeSeasonAwardsProvider() {
    return ccSeasonAwards_.get();
  }
  DerivedPtr<std::vector<db::ClubChallengeImage>> clubChallengeImagesProvider() { return ccImages_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeTemplate>> clubChallengeTemplatesProvider() { return ccTemplates_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeTrophy>> clubChallengeTrophiesProvider() { return ccTrophies_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeLegend>> clubChallengeLegendsProvider() { return ccLegends_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeArtifact>> clubChallengeArtifactsProvider() { return ccArtifacts_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeTeamAchievement>> clubChallengeTeamAchievementsProvider() {
    return ccTeamAchievements_.get();
  }
  // All duels in one list, from a holder of its own; the getter below it uses the separate family
  // keyed by challenge, so the two do not share an entry.
  DerivedPtr<std::vector<db::ClubChallengeDuel>> clubChallengeDuelsProvider() { return ccAllDuels_.get(); }
  StreamPtr<std::vector<db::ClubChallengeDuel>> challengeDuelsProvider(const QString& clubChallengeId) {
    return ccDuels_.get(clubChallengeId);
  }
  StreamPtr<std::vector<db::ClubChallengeReaction>> challengeReactionsProvider(const QString& clubChallengeId) {
    return ccReactions_.get(clubChallengeId);
  }
  DerivedPtr<std::vector<db::PlayerFriend>> playerFriendsProvider() { return friends_.get(); }
  // A set rather than a list, so a screen can ask whether one player is a friend without walking
  // through the rows.
  DerivedPtr<QSet<QString>> myFriendIdsProvider() { return myFriendIds_.get(); }

 private:
  ProviderContainer& c_;
  // The repositories are declared before the lists. C++ destroys members in reverse order, so the
  // lists go first and the repositories after them; keep new lists below this group.
  Kept<ClubChallengesRepository> clubChallengesRepository_;
  Kept<FriendsRepository> friendsRepository_;
  Kept<TrophyMagnifyController> trophyMagnify_;

  Guarded<std::vector<db::ClubChallenge>> ccChallenges_;
  Guarded<std::vector<db::ClubChallengeSeason>> ccSeasons_;
  Guarded<std::vector<db::ClubChallengeAttempt>> ccAttempts_;
  // Shared ownership lets another holder of the pointer keep the family alive independently of
  // this object. The remaining families are plain members and end with it.
  std::shared_ptr<Family<QString, Stream<std::vector<db::ClubChallengeAttempt>>>> ccPlayerAttempts_;
  Guarded<std::vector<db::ClubChallengeAttempt>> ccMyAttempts_;
  Guarded<std::vector<db::ClubChallengeScore>> ccScores_;
  // The sums are 64 bits wide. QHash::value gives 0 for a key that is not there, so a player
  // without an entry reads the same as one with 0 points.
  Guarded<QHash<QString, int64_t>> ccPoints_;
  Guarded<ChallengeListSummary> ccListSummary_;
  Family<QString, Stream<std::vector<db::ClubChallengeScore>>> ccChallengeScores_;
  Guarded<std::vector<db::ClubChallengeAward>> ccAwards_;
  Guarded<std::vector<db::ClubChallengeSeasonAward>> ccSeasonAwards_;
  Guarded<std::vector<db::ClubChallengeImage>> ccImages_;
  Guarded<std::vector<db::ClubChallengeTemplate>> ccTemplates_;
  Guarded<std::vector<db::ClubChallengeTrophy>> ccTrophies_;
  Guarded<std::vector<db::ClubChallengeLegend>> ccLegends_;
  Guarded<std::vector<db::ClubChallengeArtifact>> ccArtifacts_;
  Guarded<std::vector<db::ClubChallengeTeamAchievement>> ccTeamAchievements_;
  Guarded<std::vector<db::ClubChallengeDuel>> ccAllDuels_;
  Family<QString, Stream<std::vector<db::ClubChallengeDuel>>> ccDuels_;
  Family<QString, Stream<std::vector<db::ClubChallengeReaction>>> ccReactions_;
  Guarded<std::vector<db::PlayerFriend>> friends_;
  // Held as a Single of a Derived, as it is a value computed from others and not a list read for
  // itself.
  Single<Derived<QSet<QString>>> myFriendIds_;
};

ClubChallengeProviders& clubChallengeProviders(ProviderContainer& c);

}  // namespace kx::providers
