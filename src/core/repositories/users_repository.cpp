/*
 * Creates, changes and looks up user rows and ties each new one to an account at the auth backend.
 * Creation runs from local checks over an optional server check to the sign-up, and only then
 * writes the row and its welcome notice. Its outcome arrives through a future, because the backend
 * answers by callback. Changes of role, permissions and player link, as well as deletion, first
 * pass a shared permission check that throws on refusal. The callbacks hold a plain pointer to the
 * repository, so it must outlive requests still under way.
 */
#include "core/repositories/users_repository.h"

#include <QPromise>
#include <QRandomGenerator>

#include "core/diagnostics/error_log.h"
#include "core/repositories/welcome_notice.h"
#include "core/util/clock.h"
#include "core/util/text.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

using db::User;
using db::UsersCompanion;

const QString UsersRepository::kPasswordAlphabet =
    QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");

namespace {
// Gives a future that has already ended with the error, so that a refusal before any backend call
// reaches the caller the same way as a later failure.
template <class T>
QFuture<T> failed(const KxError& e) {
  return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(e));
}
}  // namespace

QString UsersRepository::randomPassword() {
  QString out;
  // The system generator draws from the operating system's random source, not from a seed that
  // could be repeated.
  auto* rng = QRandomGenerator::system();
  // bounded() excludes its upper limit, so with 56 characters the index runs from 0 to 55.
  for (int i = 0; i < kPasswordLength; ++i)
    out += kPasswordAlphabet[int(rng->bounded(quint32(kPasswordAlphabet.size())))];
  return out;
}

// The count must already include the new user: 1 means the first one of the organization, 2 or
// more means others were there before.
QString UsersRepository::welcomeTitle(int64_t usersInOrganization) {
  return storedText(usersInOrganization > 1 ? texts::notices::accountReadyTitle : texts::notices::firstUserTitle);
}

// Stored as what it says, so that each member reads it in his own language.
QString UsersRepository::welcomeBody(int64_t usersInOrganization, const QString& greetingName,
                                     const QString& username) {
  StoredLines body;
  // The name is empty when the player was not found or has no usable name; the greeting line is
  // then dropped instead of greeting nobody.
  if (!greetingName.isEmpty()) body.add(texts::notices::greeting, {greetingName});
  if (usersInOrganization > 1) return body.add(texts::notices::accountReadyBody, {trimText(username)}).stored();
  return body.add(texts::notices::firstUserBody).stored();
}

// The caller must already hold the id of a backend account. Row and notice are written in one
// transaction, so that a failing notice does not leave a half-finished user behind.
QString UsersRepository::insertRow(const NewUser& u, const QString& authId) {
  const QString id = uuidV4();
  const Timestamp now = Clock::instance().nowUtc();
  return db_.transaction([&] {
    UsersCompanion c;
    c.id = id;
    c.organizationId = u.organizationId;
    c.supabaseUserId = std::optional<QString>(authId);
    c.username = trimText(u.username);
    c.email = trimText(u.email);
    c.role = u.role;
    c.playerId = u.playerId;
    c.createdAt = now;
    c.updatedAt = now;
    db_.insert(c);
    // The notice is addressed to a player within an organization, so a user lacking either one
    // gets a row but no notice.
    if (u.playerId && !u.playerId->isEmpty() && u.organizationId) {
      const auto player = db_.byId<db::Player>(*u.playerId);
      QString name;
      // A nickname wins over the first name unless it is blank: nickname "  " with first name
      // "Eva" greets "Eva".
      if (player)
        name =
            player->nickname && !isBlank(*player->nickname) ? trimText(*player->nickname) : trimText(player->firstName);
      // Counted after the insert and inside the same transaction, so the new row is included and
      // the very first user yields 1.
      const int64_t users = db::toInt(
          db_.select(QStringLiteral("SELECT COUNT(*) FROM users WHERE organization_id = ?"), {*u.organizationId})
              .scalar());
      insertWelcomeNotice(db_, *u.organizationId, *u.playerId, welcomeTitle(users),
                          welcomeBody(users, name, u.username), now);
    }
    return id;
  });
}

namespace {
// The sign-up was refused because an account of that address exists.
bool alreadyRegistered(const std::exception_ptr& e) {
  // An exception_ptr can only be read by throwing it again. It must not be null here, which the
  // caller ensures by testing the error first. The match is on the message text, so "User already
  // registered" gives true, and anything not derived from std::exception gives false.
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what()).contains(QLatin1String("already"), Qt::CaseInsensitive);
  } catch (...) {
  }
  return false;
}
}  // namespace

// Steps that can refuse without side effects come first, the sign-up after them, the local row
// last. A refusal ends the future with a short code such as "email_taken" as its message.
QFuture<QString> UsersRepository::create(const NewUser& u) {
  if (!backend_ || !backend_->isCloudEnabled()) {
    return failed<QString>(
        StateError(QStringLiteral("User-Anlage erfordert Cloud-Konfiguration (SUPABASE_URL/PUBLISHABLE_KEY).")));
  }
  // The backend account cannot be taken back from here: refuse what the local
  // row would refuse before the account exists.
  const QString username = trimText(u.username), email = trimText(u.email);
  // names are unique per club
  if (db::toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM users WHERE lower(username) = lower(?) AND "
                                          "organization_id IS ?"),
                           {username, u.organizationId ? db::sqlText(*u.organizationId) : db::sqlNull()})
                    .scalar()) > 0)
    return failed<QString>(StateError(QStringLiteral("username_taken")));
  // Unlike the name, the address must be free across all organizations.
  if (db::toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM users WHERE email = ?"), {email}).scalar()) > 0)
    return failed<QString>(StateError(QStringLiteral("email_taken")));
  // findByPlayer returns a single row, so a second user on the same player would leave it to
  // chance which one is found.
  if (u.playerId &&
      db::toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM users WHERE player_id = ?"), {*u.playerId}).scalar()) >
          0)
    return failed<QString>(StateError(QStringLiteral("player_already_linked")));
  // Only a superadmin makes another superadmin.
  if (u.role == 3) {
    // With no callback set or nobody signed in there is no actor, and the request is refused.
    const auto actor = signedInUser_ ? signedInUser_() : std::nullopt;
    if (!actor || actor->role != 3) return failed<QString>(StateError(QStringLiteral("permission_denied")));
  }

  Json metadata = Json::object();
  metadata["username"] = username.toStdString();
  metadata["display_name"] = username.toStdString();
  metadata["role"] = u.role;
  // QPromise can't be copied, but several callbacks need it, so they share one. Each path through
  // them must end in exactly one finish(); a promise destroyed before that cancels the future.
  auto promise = std::make_shared<QPromise<QString>>();
  promise->start();
  QFuture<QString> future = promise->future();
  // Takes the outcome of the sign-up, whichever way it came about, and completes the promise. It
  // captures u by value because the caller's reference may be gone by the time the backend
  // answers.
  auto finish = [this, promise, u](const std::optional<QString>& authId, std::exception_ptr error) {
    try {
      if (error) std::rethrow_exception(error);
      // No error but no id either still counts as a failure, since the row could not be tied to an
      // account.
      if (!authId || authId->isEmpty()) throw StateError(QStringLiteral("Supabase signUp lieferte keine User-ID."));
      try {
        promise->addResult(insertRow(u, *authId));
      } catch (const std::exception& e) {
        // The account exists but has no row: say so where an admin looks.
        ErrorLog::instance().record(QStringLiteral("Benutzerkonto %1 angelegt, lokaler Datensatz fehlgeschlagen: %2")
                                        .arg(*authId, QString::fromUtf8(e.what())),
                                    QStringLiteral("users"));
        // Thrown on to the outer catch, so the caller's future fails too and the log is not the
        // only trace.
        throw;
      }
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  };
  auto signUp = [this, u, email, metadata, finish] {
    backend_->signUpSeparately(
        email, u.password, metadata,
        [this, u, email, finish](const std::optional<QString>& authId, std::exception_ptr error) {
          // Signing in is tried only when the caller asked to resume and the refusal says the
          // account exists. Success and every other error go straight to finish.
          if (!error || !u.resumeUnfinished || !alreadyRegistered(error)) return finish(authId, error);
          // The earlier attempt made the account; no user row names it here.
          backend_->signInSeparately(email, u.password,
                                     [finish, error](const std::optional<QString>& id, std::exception_ptr) {
                                       // The id is taken over only if the given password opens the
                                       // existing account. Otherwise the caller gets the first
                                       // sign-up error, which names the real obstacle, and not the
                                       // error of this second try.
                                       if (id && !id->isEmpty()) return finish(id, nullptr);
                                       finish(std::nullopt, error);
                                     });
        });
  };
  // The advance check needs an organization to ask about and a session to ask with; without
  // either, the sign-up starts at once.
  if (!u.organizationId || !backend_->hasSession()) {
    signUp();
    return future;
  }
  // The server says first whether it would take the users row: a login made
  // for a row it refuses would stay without one. Without an answer (offline,
  // an older server) the row's push tells later.
  Json check = Json::object();
  check["p_org"] = u.organizationId->toStdString();
  check["p_username"] = username.toStdString();
  // A missing player is sent as an explicit null, so the parameter is present in every call.
  check["p_player_id"] = u.playerId ? Json(u.playerId->toStdString()) : Json(nullptr);
  backend_->callProcedure(
      QStringLiteral("check_new_user"), check, [signUp, promise](const Json& answer, std::exception_ptr error) {
        // Only a non-empty string is a refusal, and its text becomes the error message. Null, an
        // empty string or a failed call lets the sign-up go ahead.
        if (!error && answer.is_string() && !answer.get<std::string>().empty()) {
          promise->setException(std::make_exception_ptr(StateError(QString::fromStdString(answer.get<std::string>()))));
          promise->finish();
          return;
        }
        signUp();
      });
  return future;
}

// The random password is not handed to the caller; the reset mail lets the invited person choose
// one. The continuation runs only if create succeeded, so a refused invitation sends no mail and
// its error passes through to the returned future.
QFuture<QString> UsersRepository::createInvited(const QString& email, const QString& organizationId,
                                                const QString& playerId, int64_t role, const QString& username) {
  // The values are matched to the fields by position, so a reordering of NewUser must be followed
  // here. An empty playerId becomes nullopt; otherwise create would look up and store "" as a
  // link.
  NewUser u{
      email, organizationId, randomPassword(), playerId.isEmpty() ? std::nullopt : std::optional<QString>(playerId),
      role,  username};
  return create(u).then([this, email](const QString& id) {
    if (backend_) {
      Json body = Json::object();
      body["email"] = trimText(email).toStdString();
      // The mail is best effort: the account and its row exist by now, so a failure, thrown or
      // reported to the callback, must not turn the creation into an error.
      try {
        backend_->invokeFunction(QStringLiteral("send-password-reset"), body, [](const Json&, std::exception_ptr) {});
      } catch (...) {
      }
    }
    return id;
  });
}

QFuture<QString> UsersRepository::createWithInvite(const QString& email, const QString& organizationId,
                                                   const QString& playerId, const QString& username) {
  // Role 0 is neither organization admin (1) nor superadmin (3), so create asks for no superadmin
  // here.
  return createInvited(email, organizationId, playerId, 0, username);
}

// The local row is written first and keeps its new values even if the backend then rejects the
// address; a failed future speaks of the backend part only.
QFuture<void> UsersRepository::updateProfile(const QString& id, const QString& username, const QString& email,
                                             bool syncAuthEmail) {
  UsersCompanion c;
  c.username = trimText(username);
  c.email = trimText(email);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {id});
  // updateSignedInEmail gets no user id and acts on the signed-in account, so syncAuthEmail
  // belongs only to a change of one's own profile.
  if (!syncAuthEmail || !backend_ || !backend_->isCloudEnabled()) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  backend_->updateSignedInEmail(trimText(email), [promise](std::exception_ptr e) {
    // A null pointer means success; finish() is needed in both cases, or the future would stay
    // open.
    if (e) promise->setException(e);
    promise->finish();
  });
  return future;
}

// No user row is touched, as the password is kept with the backend account; without cloud there is
// nothing to change.
QFuture<void> UsersRepository::updatePassword(const QString& newPassword) {
  if (!backend_ || !backend_->isCloudEnabled())
    return failed<void>(StateError(QString::fromUtf8("Passwortänderung erfordert Cloud-Konfiguration.")));
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  backend_->updateSignedInPassword(newPassword, [promise](std::exception_ptr e) {
    if (e) promise->setException(e);
    promise->finish();
  });
  return future;
}

// Returns quietly if the signed-in user may change the target and throws permission_denied
// otherwise, so callers must run it before they write.
void UsersRepository::checkMayAdminister(const QString& userId, bool roleChange) {
  const auto actor = signedInUser_ ? signedInUser_() : std::nullopt;
  const auto target = findById(userId);
  if (!target) return;  // an unknown id changes nothing anyway
  const bool superadmin = actor && actor->role == 3;
  // The test that the actor has an organization matters: two empty optionals compare equal, and an
  // admin without one would otherwise match every user without one.
  const bool orgAdmin =
      actor && actor->role == 1 && actor->organizationId && actor->organizationId == target->organizationId;
  if (!superadmin && !orgAdmin) throw StateError(QStringLiteral("permission_denied"));
  // Nobody changes his own role, so a superadmin cannot demote himself by mistake. The actor is
  // set at this point, because the line before threw without one.
  if (roleChange && actor->id == target->id) throw StateError(QStringLiteral("permission_denied"));
  // A superadmin's account is changed only by a superadmin.
  if (target->role == 3 && !superadmin) throw StateError(QStringLiteral("permission_denied"));
}

void UsersRepository::updateRole(const QString& userId, int64_t role) {
  checkMayAdminister(userId, true);
  const auto actor = signedInUser_ ? signedInUser_() : std::nullopt;
  // The check above judges the target's present role, this one the new role. An organization admin
  // may raise a member from 0 to 1, but asking for 3 throws.
  if (role == 3 && !(actor && actor->role == 3)) throw StateError(QStringLiteral("permission_denied"));
  UsersCompanion c;
  c.role = role;
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {userId});
}

void UsersRepository::updateModulePermissions(const QString& userId, const std::optional<QString>& json) {
  // Passing false lets an admin edit his own row here, unlike in updateRole.
  checkMayAdminister(userId, false);
  UsersCompanion c;
  c.modulePermissions = json;
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {userId});
}

void UsersRepository::setPlayerLink(const QString& userId, const std::optional<QString>& playerId) {
  checkMayAdminister(userId, false);
  UsersCompanion c;
  c.playerId = playerId;
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {userId});
}

void UsersRepository::deleteUser(const QString& userId) {
  checkMayAdminister(userId, false);
  // Removes the local row only and makes no call to the backend account.
  db_.deleteWhere<User>(QStringLiteral("id = ?"), {userId});
}

std::optional<User> UsersRepository::findById(const QString& id) { return db_.byId<User>(id); }
std::optional<User> UsersRepository::findBySupabaseUserId(const QString& authId) {
  return db_.selectFirst<User>(QStringLiteral("supabase_user_id = ?"), {authId});
}
std::optional<User> UsersRepository::findByPlayer(const QString& playerId) {
  return db_.selectFirst<User>(QStringLiteral("player_id = ?"), {playerId});
}
// Looks for an address first and for a user name second, both regardless of case. Nobody found
// gives nullopt, while a name that fits several accounts throws, so the caller must handle both.
std::optional<User> UsersRepository::findByLogin(const QString& login) {
  const QString l = trimText(login).toLower();
  if (const auto byEmail = db_.selectFirst<User>(QStringLiteral("lower(email) = ?1"), {l})) return byEmail;
  // A user name of several accounts (two clubs on one device, or names
  // stored before they were one of a kind) names none of them.
  const auto named = db_.selectRows<User>(QStringLiteral("lower(username) = ?1"), {l});
  // Rows count as one account when their addresses differ at most in case. "max" held by a@x and
  // A@x returns the first row; held by a@x and b@x it throws. An empty result skips the loop, so
  // front() is not reached.
  for (const auto& u : named)
    if (u.email.compare(named.front().email, Qt::CaseInsensitive) != 0)
      throw StateError(QStringLiteral("user_name_ambiguous"));
  if (named.empty()) return std::nullopt;
  return named.front();
}
int64_t UsersRepository::count() {
  return db::toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM users")).scalar());
}

// The outer join keeps users without a player. Both tables have an id column, so each is read
// under its own prefix, "u" or "p".
std::vector<UserWithPlayer> UsersRepository::allWithPlayers() {
  std::vector<UserWithPlayer> out;
  const QString sql =
      QStringLiteral("SELECT ") + db::User::table().aliasedColumns(QStringLiteral("u")) + QStringLiteral(", ") +
      db::Player::table().aliasedColumns(QStringLiteral("p")) +
      QStringLiteral(" FROM users u LEFT OUTER JOIN players p ON p.id = u.player_id ORDER BY u.username ASC");
  db_.forEach(sql, {}, [&](const db::RowSource& src) {
    UserWithPlayer w{db::User::table().readRow(src, QStringLiteral("u")), std::nullopt};
    // A NULL p.id means that no player row was joined, be it for want of a link or because the
    // linked player is gone; player then stays empty.
    const int pid = src.indexOf(QStringLiteral("p.id"));
    if (pid >= 0 && !db::isNull(src.value(pid))) w.player = db::Player::table().readRow(src, QStringLiteral("p"));
    out.push_back(std::move(w));
  });
  return out;
}

std::shared_ptr<db::Watch<std::vector<UserWithPlayer>>> UsersRepository::watchAll() {
  // Both tables are named because the list shows data of both: a changed player must refresh it
  // just as a changed user does.
  return db_.watch<std::vector<UserWithPlayer>>({QStringLiteral("users"), QStringLiteral("players")},
                                                [this] { return allWithPlayers(); });
}

}  // namespace kx
