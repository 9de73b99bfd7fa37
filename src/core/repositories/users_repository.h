#pragma once
// Application user accounts: each row belongs to an account of the hosted
// backend, which is created first through a separate client.
#include <QFuture>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "core/repositories/backend_access.h"

namespace kx {

struct UserWithPlayer {
  db::User user;
  std::optional<db::Player> player;
};

struct NewUser {
  QString email;
  std::optional<QString> organizationId;
  QString password;
  std::optional<QString> playerId;
  int64_t role = 0;
  QString username;
  // An account of this e-mail that an earlier attempt made but could not give
  // its user row (the first administrator's setup) gets its row now, once
  // its password proves it is the same person's.
  bool resumeUnfinished = false;
};

class UsersRepository {
 public:
  static constexpr int kPasswordLength = 20;
  static const QString kPasswordAlphabet;  // 56 characters, no I, O, l, o, 0, 1

  // `signedInUser` answers the local row of the signed-in account (none when
  // nobody is signed in); role, permission and player-link writes need it.
  UsersRepository(db::AppDatabase& db, BackendAccess* backend, std::function<std::optional<db::User>()> signedInUser)
      : db_(db), backend_(backend), signedInUser_(std::move(signedInUser)) {}

  QFuture<QString> create(const NewUser& u);
  QFuture<QString> createWithInvite(const QString& email, const QString& organizationId, const QString& playerId,
                                    const QString& username);
  QFuture<QString> createInvited(const QString& email, const QString& organizationId, const QString& playerId,
                                 int64_t role, const QString& username);
  QFuture<void> updateProfile(const QString& id, const QString& username, const QString& email,
                              bool syncAuthEmail = false);
  QFuture<void> updatePassword(const QString& newPassword);
  // Refused with "permission_denied" unless the signed-in user administers the
  // target's organisation; nobody changes their own role.
  void updateRole(const QString& userId, int64_t role);
  void updateModulePermissions(const QString& userId, const std::optional<QString>& json);
  void setPlayerLink(const QString& userId, const std::optional<QString>& playerId);
  void deleteUser(const QString& userId);

  std::optional<db::User> findById(const QString& id);
  std::optional<db::User> findBySupabaseUserId(const QString& authId);
  std::optional<db::User> findByPlayer(const QString& playerId);
  std::optional<db::User> findByLogin(const QString& login);
  int64_t count();
  std::vector<UserWithPlayer> allWithPlayers();
  std::shared_ptr<db::Watch<std::vector<UserWithPlayer>>> watchAll();

  static QString randomPassword();
  static QString welcomeTitle(int64_t usersInOrganization);
  static QString welcomeBody(int64_t usersInOrganization, const QString& greetingName, const QString& username);

 private:
  void checkMayAdminister(const QString& userId, bool roleChange);
  QString insertRow(const NewUser& u, const QString& authId);

  db::AppDatabase& db_;
  BackendAccess* backend_;
  std::function<std::optional<db::User>()> signedInUser_;
};

}  // namespace kx
