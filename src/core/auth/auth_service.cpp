/*
 * Keeps currentUser_ in step with the backend's session and emits changed() for the screens. A
 * session's user id is turned into the local user row in restoreSession, login, reloadProfile and
 * the listener for backend events; the row may be absent, so a session can exist without a current
 * user. Backend answers can arrive late, so the callbacks that touch the service first test a weak
 * reference to alive_.
 */
#include "core/auth/auth_service.h"

#include "core/sync/outbox_account.h"
#include "core/sync/sync_config.h"
#include "core/util/errors.h"

namespace kx::auth {

std::optional<db::User> DbAuthUserLookup::findBySupabaseUserId(const QString& id) {
  return db_.selectFirst<db::User>(QStringLiteral("\"supabase_user_id\" = ?"), {id});
}

// An e-mail match wins over a user name. " Anna " is looked up as "anna"; blank input finds
// nobody.
std::optional<db::User> DbAuthUserLookup::findByLogin(const QString& login) {
  const QString key = login.trimmed().toLower();
  if (key.isEmpty()) return std::nullopt;
  if (const auto byEmail = db_.selectFirst<db::User>(QStringLiteral("lower(\"email\") = ?"), {key})) return byEmail;
  // A user name of several accounts names none of them: the e-mail address does.
  const auto named = db_.selectRows<db::User>(QStringLiteral("lower(\"username\") = ?"), {key});
  // Rows sharing the name pass only if their e-mails are equal apart from case; otherwise the
  // throw reaches login, which hands it to its caller as a failure.
  for (const auto& u : named)
    if (u.email.compare(named.front().email, Qt::CaseInsensitive) != 0)
      throw StateError(QStringLiteral("user_name_ambiguous"));
  if (named.empty()) return std::nullopt;
  return named.front();
}

std::optional<db::User> DbAuthUserLookup::findById(const QString& id) { return db_.byId<db::User>(id); }

AuthService::AuthService(AuthUserLookup& users, AuthBackend* backend, SyncServiceLink* syncService, QObject* parent)
    : QObject(parent), users_(users), backend_(backend), syncService_(syncService) {
  // Without cloud there are no sessions to follow, so no listener is set.
  if (cloudEnabled()) {
    std::weak_ptr<bool> alive = alive_;
    backend_->setListener([this, alive](const std::optional<QString>& uid) {
      if (!alive.expired()) handleAuthChange(uid);
    });
  }
}

AuthService::~AuthService() { dispose(); }

bool AuthService::cloudEnabled() const { return backend_ && sync::SyncConfig::isCloudEnabled(); }

bool AuthService::hasSession() const { return cloudEnabled() && backend_->sessionUserId().has_value(); }

// Runs for every backend event, so an unchanged user id emits nothing. A refused session is only
// ignored here; ending it is left to login and restoreSession.
void AuthService::handleAuthChange(const std::optional<QString>& uid) {
  if (uid) {
    // A session the account check refuses never counts as signed in.
    if (accountCheck_) try {
        if (accountCheck_(*uid) > 0) return;
      } catch (...) {
        // A check that throws counts as a refusal, since its answer is unknown.
        return;
      }
    auto user = users_.findBySupabaseUserId(*uid);
    if (user && (!currentUser_ || currentUser_->id != user->id)) {
      currentUser_ = user;
      emit changed();
    }
  } else if (currentUser_) {
    currentUser_.reset();
    emit changed();
  }
}

// Sets initialized_ and emits changed() even when nobody is signed in, so that listeners learn the
// start is over.
void AuthService::restoreSession() {
  if (cloudEnabled())
    if (auto uid = backend_->sessionUserId()) {
      if (accountCheck_ && accountCheck_(*uid) > 0) backend_->signOut([] {});
      else currentUser_ = users_.findBySupabaseUserId(*uid);
    }
  initialized_ = true;
  emit changed();
}

void AuthService::login(const QString& loginText, const QString& password, LoginDone done) {
  if (!cloudEnabled())
    return done(false, std::make_exception_ptr(StateError(
                           QStringLiteral("Cloud-Login nicht möglich — SUPABASE_URL/PUBLISHABLE_KEY fehlen."))));
  // Text with an "@" goes to the backend as typed, apart from trimming. A plain user name needs a
  // local row with an e-mail; without one the answer is the same as for a wrong password.
  QString email = loginText.trimmed();
  if (!email.contains(QLatin1Char('@'))) {
    std::optional<db::User> user;
    try {
      user = users_.findByLogin(email);
    } catch (...) {
      return done(false, std::current_exception());
    }
    if (!user || user->email.isEmpty()) return done(false, nullptr);
    email = user->email;
  }
  std::weak_ptr<bool> alive = alive_;
  backend_->signInWithPassword(email, password,
                               [this, alive, done](const std::optional<QString>& uid, std::exception_ptr failure) {
                                 if (alive.expired()) return;
                                 if (failure) {
                                   try {
                                     // Rethrown only to read its type: refused credentials become
                                     // a plain false, while other failures, such as a network
                                     // error, reach the caller unchanged.
                                     std::rethrow_exception(failure);
                                   } catch (const backend::BackendError& e) {
                                     if (e.kind() == backend::BackendError::Kind::Auth) return done(false, nullptr);
                                     return done(false, failure);
                                   } catch (...) {
                                     return done(false, failure);
                                   }
                                 }
                                 if (!uid) return done(false, nullptr);
                                 if (accountCheck_) {
                                   std::exception_ptr refused;
                                   try {
                                     // Three waiting changes of another account, for example,
                                     // refuse the sign-in with OtherAccountsChanges(3).
                                     if (const int64_t waiting = accountCheck_(*uid); waiting > 0)
                                       refused = std::make_exception_ptr(sync::OtherAccountsChanges(waiting));
                                   } catch (...) {
                                     refused = std::current_exception();
                                   }
                                   // Signed in at the backend already: undone before anything runs under it.
                                   if (refused)
                                     return backend_->signOut([alive, done, refused] {
                                       if (!alive.expired()) done(false, refused);
                                     });
                                 }
                                 // Comes after the account check, so that a refused account never
                                 // starts the sync from here.
                                 if (syncService_ && !syncService_->isConnected()) syncService_->connect();
                                 try {
                                   currentUser_ = users_.findBySupabaseUserId(*uid);
                                 } catch (...) {
                                   return done(false, std::current_exception());
                                 }
                                 emit changed();
                                 // Success means the backend accepted the account; currentUser_
                                 // may still be empty if its row is not here yet, and
                                 // reloadProfile can fill it in later. Listeners have run before
                                 // the caller hears.
                                 done(true, nullptr);
                               });
}

// Picks up a user row that was missing at sign-in. Edits to the same user's row are not taken over
// here, as only the id is compared; refresh does that.
void AuthService::reloadProfile() {
  if (!cloudEnabled()) return;
  auto uid = backend_->sessionUserId();
  if (!uid) return;
  auto user = users_.findBySupabaseUserId(*uid);
  if (user && (!currentUser_ || currentUser_->id != user->id)) {
    currentUser_ = user;
    emit changed();
  }
}

void AuthService::refresh() {
  if (!currentUser_) return;
  // If the row is gone, currentUser_ becomes empty although the backend session goes on.
  currentUser_ = users_.findById(currentUser_->id);
  emit changed();
}

void AuthService::logout(std::function<void()> done) {
  // Cleared first, so that the backend's own sign-out event finds no user and emits no extra
  // changed().
  currentUser_.reset();
  auto finish = [this, done] {
    emit changed();
    if (done) done();
  };
  if (!cloudEnabled()) return finish();
  std::weak_ptr<bool> alive = alive_;
  backend_->signOut([this, alive, finish] {
    if (alive.expired()) return;
    // The sync link is closed after the backend sign-out, and changed() and `done` wait for both.
    if (syncService_) return syncService_->disconnect(finish);
    finish();
  });
}

// Also run by the destructor, so the backend must outlive the service; a second call does no harm.
void AuthService::dispose() {
  if (backend_ && cloudEnabled()) backend_->setListener(nullptr);
}

}  // namespace kx::auth

#include "moc_auth_service.cpp"
