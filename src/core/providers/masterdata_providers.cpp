/*
 * Provides the master data the other areas build on: players, users, groups, guardians, hometowns,
 * organisations and invitations. Repositories are built from the container's database, some with
 * the backend access or photo storage held here too. Streams read the tables, and derived values
 * narrow them to the current organisation or turn them into lookups. Readers that must find a
 * player outside the current organisation use the full player stream, the others the narrowed
 * list.
 */
#include "core/providers/masterdata_providers.h"

#include <QDir>
#include <QStandardPaths>

#include "core/providers/provider_helpers.h"
#include "core/providers/session_rules.h"
#include "core/repositories/backend_client_access.h"

namespace kx::providers {

MasterDataProviders& masterDataProviders(ProviderContainer& c) { return c.area<MasterDataProviders>(); }

// Keeps the input order and drops players marked as deleted. With three rows, one of org A, one of
// org A but deleted and one of org B, asking for A returns one player.
std::vector<db::Player> playersOfOrganization(const std::vector<db::Player>& all, const std::optional<QString>& org) {
  std::vector<db::Player> out;
  // An empty id is treated like none; otherwise it would match players whose own organisation id
  // is empty.
  if (!org || org->isEmpty()) return out;
  out.reserve(all.size());
  for (const auto& p : all)
    if (p.organizationId == *org && !p.deletedAt) out.push_back(p);
  return out;
}

MasterDataProviders::MasterDataProviders(ProviderContainer& c) : c_(c) {
  backendAccess_.setBuilder([this] { return std::make_shared<BackendClientAccess>(c_.backendClientProvider()); });
  // The photo storage gets its builder further down. That works because this lambda runs when the
  // repository is asked for, not while the constructor does. The repository receives a plain
  // pointer, so the storage must live as long as it does.
  players_.setBuilder(
      [this] { return std::make_shared<PlayersRepository>(c_.databaseProvider(), &playerPhotoStorageProvider()); });
  hometowns_.setBuilder([this] { return std::make_shared<HometownsRepository>(c_.databaseProvider()); });
  // The signed-in user is passed as a function, not as a value, so the repository sees the user at
  // the time of each call, even after another sign-in.
  usersRepository_.setBuilder([this] {
    return std::make_shared<UsersRepository>(c_.databaseProvider(), &backendAccessProvider(),
                                             [this] { return c_.authServiceProvider().currentUser(); });
  });
  playerGroupsRepository_.setBuilder(
      [this] { return std::make_shared<PlayerGroupsRepository>(c_.databaseProvider()); });
  guardiansRepository_.setBuilder([this] { return std::make_shared<GuardiansRepository>(c_.databaseProvider()); });
  organizationsRepository_.setBuilder(
      [this] { return std::make_shared<OrganizationsRepository>(c_.databaseProvider(), &backendAccessProvider()); });
  invitationsRepository_.setBuilder(
      [this] { return std::make_shared<InvitationsRepository>(c_.databaseProvider(), &backendAccessProvider()); });
  // filePath only joins the names; it does not create the folder.
  playerPhotoStorage_.setBuilder([this] {
    return std::make_shared<PlayerPhotoStorage>(&backendAccessProvider(),
                                                QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                                    .filePath(QStringLiteral("player_photos")));
  });

  playersStream_ =
      Single<Stream<std::vector<db::Player>>>([this] { return streamOf(playersRepositoryProvider().watchAll()); });
  // Narrows the full player stream in memory instead of opening a second query.
  currentOrgPlayers_ = Guarded<std::vector<db::Player>>([this] {
    auto d =
        std::make_shared<Derived<std::vector<db::Player>>>([this](Scope& s) -> AsyncValue<std::vector<db::Player>> {
          const auto org = s.watch(&c_.currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
          // Returns an empty list with data, not a loading state, so a screen without an
          // organisation does not wait.
          if (!org || org->isEmpty()) return dataValue(std::vector<db::Player>{});
          AsyncValue<std::vector<db::Player>> out = s.watch(playersStreamProvider()).value();
          // Only the data is replaced. A loading or error state in the copied value passes through
          // to the reader as it is.
          if (out.data) out.data = playersOfOrganization(*out.data, org);
          return out;
        });
    // The narrowed list reads nothing itself, so a request to read again has to be passed on to
    // the stream beneath it.
    setRereadSource(*d, [this] { playersStreamProvider()->reread(); });
    return d;
  });
  // Goes through reading rather than streamOf, as activity is a single read for one player and not
  // a watched query.
  playerActivity_.setBuilder([this](const QString& id) {
    return reading<PlayerActivity>([this, id] { return playersRepositoryProvider().activity(id); });
  });
  usersStream_ =
      Single<Stream<std::vector<UserWithPlayer>>>([this] { return streamOf(usersRepositoryProvider().watchAll()); });
  currentOrgUsers_ = Guarded<std::vector<UserWithPlayer>>([this] {
    return std::make_shared<Derived<std::vector<UserWithPlayer>>>(
        [this](Scope& s) -> AsyncValue<std::vector<UserWithPlayer>> {
          const auto org = s.watch(&c_.currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
          if (!org || org->isEmpty()) return dataValue(std::vector<UserWithPlayer>{});
          // This is a copy of the stream's value, which is why the loop below may move the users
          // out of it without emptying the list other readers see.
          AsyncValue<std::vector<UserWithPlayer>> out = s.watch(usersStreamProvider()).value();
          if (out.data) {
            std::vector<UserWithPlayer> ours;
            for (auto& u : *out.data)
              if (u.user.organizationId == *org) ours.push_back(std::move(u));
            out.data = std::move(ours);
          }
          return out;
        });
  });
  userByPlayer_.setBuilder([this](const QString& id) {
    return reading<std::optional<db::User>>([this, id] { return usersRepositoryProvider().findByPlayer(id); });
  });
  playerGroups_ = Guarded<std::vector<PlayerGroupWithMembers>>(orgList<std::vector<PlayerGroupWithMembers>>(
      c_, [this](const QString& org) { return playerGroupsRepositoryProvider().watchGroups(org); }));
  hometownsStream_ = Guarded<std::vector<db::Hometown>>(orgList<std::vector<db::Hometown>>(
      c_, [this](const QString& org) { return hometownsRepositoryProvider().watchAll(org); }));
  // The organisation's id is not used in the query. orgList still matters here, as it keeps the
  // list empty without an organisation.
  guardians_ = Guarded<std::vector<db::PlayerGuardian>>(orgList<std::vector<db::PlayerGuardian>>(
      c_, [this](const QString&) { return guardiansRepositoryProvider().watchAll(); }));
  invitations_ = Guarded<std::vector<db::OrganizationInvitation>>(orgList<std::vector<db::OrganizationInvitation>>(
      c_, [this](const QString& org) { return invitationsRepositoryProvider().watchForOrganization(org); }));

  myWardIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) {
      // Starts from the self player id, not from the current player id that the personal values of
      // other areas use. Keep the two apart when changing this.
      const auto self = s.watch(&c_.selfPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!self) return dataValue(QSet<QString>{});
      return dataValue(GuardianQueries::childIdsOf(s.watch(playerGuardiansProvider()).value().dataOr({}), *self));
    });
  });
  // Builds the lookup in one place from the current organisation's groups, so readers need not
  // search the groups for each player. Until the groups are there it is built from an empty list.
  groupsByPlayer_ = Single<Derived<QHash<QString, std::vector<db::PlayerGroup>>>>([this] {
    return std::make_shared<Derived<QHash<QString, std::vector<db::PlayerGroup>>>>([this](Scope& s) {
      return dataValue(groupsByPlayer(s.watch(playerGroupsStreamProvider()).value().valueOr({})));
    });
  });
}

}  // namespace kx::providers
