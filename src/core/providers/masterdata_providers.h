#pragma once
// Master data: players, users, groups, guardians, home towns, organisations,
// invitations and player photos. Home towns, groups and invitations belong to
// the current organisation, so they are empty while none is known.
#include <QHash>
#include <QSet>

#include "core/photos/player_photo_storage.h"
#include "core/providers/provider_container.h"
#include "core/repositories/backend_access.h"
#include "core/repositories/guardians_repository.h"
#include "core/repositories/hometowns_repository.h"
#include "core/repositories/invitations_repository.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/player_groups_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"

namespace kx::providers {

class MasterDataProviders {
 public:
  explicit MasterDataProviders(ProviderContainer& c);

  // The master-data repositories' way to the hosted backend; without an
  // installed client it reports no cloud configuration.
  KX_KEPT_PROVIDER(BackendAccess, backendAccess, BackendAccess)
  KX_KEPT_PROVIDER(UsersRepository, usersRepository, UsersRepository)
  KX_KEPT_PROVIDER(PlayerGroupsRepository, playerGroupsRepository, PlayerGroupsRepository)
  KX_KEPT_PROVIDER(GuardiansRepository, guardiansRepository, GuardiansRepository)
  KX_KEPT_PROVIDER(OrganizationsRepository, organizationsRepository, OrganizationsRepository)
  KX_KEPT_PROVIDER(InvitationsRepository, invitationsRepository, InvitationsRepository)
  // Player photos in the storage bucket, cached in "player_photos" below the
  // application's data folder; the players repository stores photos through it.
  KX_KEPT_PROVIDER(PlayerPhotoStorage, playerPhotoStorage, PlayerPhotoStorage)
  PlayersRepository& playersRepositoryProvider() { return players_.get(); }
  HometownsRepository& hometownsRepositoryProvider() { return hometowns_.get(); }
  void overridePlayersRepository(std::shared_ptr<PlayersRepository> r) { players_.override(std::move(r)); }
  void overrideHometownsRepository(std::shared_ptr<HometownsRepository> r) { hometowns_.override(std::move(r)); }

  StreamPtr<std::vector<db::Player>> playersStreamProvider() { return playersStream_.get(); }
  // The current organisation's players, not deleted; empty without one. A
  // device may hold several clubs (a superadmin's): the master-data screens
  // list, pick, compare, change and export only these.
  DerivedPtr<std::vector<db::Player>> currentOrgPlayersProvider() { return currentOrgPlayers_.get(); }
  std::shared_ptr<FutureValue<PlayerActivity>> playerActivityProvider(const QString& playerId) {
    return playerActivity_.get(playerId);
  }
  StreamPtr<std::vector<UserWithPlayer>> usersStreamProvider() { return usersStream_.get(); }
  // The current organisation's accounts, in the stream's order; empty without one.
  DerivedPtr<std::vector<UserWithPlayer>> currentOrgUsersProvider() { return currentOrgUsers_.get(); }
  std::shared_ptr<FutureValue<std::optional<db::User>>> userByPlayerProvider(const QString& playerId) {
    return userByPlayer_.get(playerId);
  }
  DerivedPtr<std::vector<PlayerGroupWithMembers>> playerGroupsStreamProvider() { return playerGroups_.get(); }
  DerivedPtr<std::vector<db::Hometown>> hometownsStreamProvider() { return hometownsStream_.get(); }
  DerivedPtr<std::vector<db::PlayerGuardian>> playerGuardiansProvider() { return guardians_.get(); }
  DerivedPtr<std::vector<db::OrganizationInvitation>> currentOrgInvitationsProvider() { return invitations_.get(); }
  // A one-shot read is asked again on its next read.
  void invalidatePlayerActivity(const QString& playerId) { playerActivity_.invalidate(playerId); }
  void invalidateUserByPlayer(const QString& playerId) { userByPlayer_.invalidate(playerId); }

  // Stays with the signed-in user's own player while acting for a ward.
  DerivedPtr<QSet<QString>> myWardIdsProvider() { return myWardIds_.get(); }
  DerivedPtr<QHash<QString, std::vector<db::PlayerGroup>>> playerGroupsByPlayerProvider() {
    return groupsByPlayer_.get();
  }

 private:
  ProviderContainer& c_;
  // What a repository is built over is declared before it, so it is destroyed after it.
  Kept<BackendAccess> backendAccess_;
  Kept<PlayerPhotoStorage> playerPhotoStorage_;
  Kept<UsersRepository> usersRepository_;
  Kept<PlayerGroupsRepository> playerGroupsRepository_;
  Kept<GuardiansRepository> guardiansRepository_;
  Kept<OrganizationsRepository> organizationsRepository_;
  Kept<InvitationsRepository> invitationsRepository_;
  Kept<PlayersRepository> players_;
  Kept<HometownsRepository> hometowns_;

  Single<Stream<std::vector<db::Player>>> playersStream_;
  Guarded<std::vector<db::Player>> currentOrgPlayers_;
  Family<QString, FutureValue<PlayerActivity>> playerActivity_;
  Single<Stream<std::vector<UserWithPlayer>>> usersStream_;
  Guarded<std::vector<UserWithPlayer>> currentOrgUsers_;
  Family<QString, FutureValue<std::optional<db::User>>> userByPlayer_;
  Guarded<std::vector<PlayerGroupWithMembers>> playerGroups_;
  Guarded<std::vector<db::Hometown>> hometownsStream_;
  Guarded<std::vector<db::PlayerGuardian>> guardians_;
  Guarded<std::vector<db::OrganizationInvitation>> invitations_;
  Single<Derived<QSet<QString>>> myWardIds_;
  Single<Derived<QHash<QString, std::vector<db::PlayerGroup>>>> groupsByPlayer_;
};

MasterDataProviders& masterDataProviders(ProviderContainer& c);

// The players of `org` among `all`, deleted ones left out; none without `org`.
std::vector<db::Player> playersOfOrganization(const std::vector<db::Player>& all, const std::optional<QString>& org);

}  // namespace kx::providers
