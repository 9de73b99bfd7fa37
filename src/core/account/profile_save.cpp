/*
 * Saves account changes as a chain of steps: check the current password, set the new one, ask for
 * the new sign-in address, write the user row, refresh the signed-in user. A SaveRun shared by the
 * callbacks carries the inputs from step to step. The first failure ends the chain and is reported
 * through `done`; steps already completed are not undone.
 */
#include "core/account/profile_save.h"

#include <memory>

#include "core/account/future_util.h"
#include "core/account/sign_in.h"
#include "core/auth/auth_service.h"
#include "core/repositories/users_repository.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"

namespace kx::account {

bool BackendAccountAccess::isCloudEnabled() const {
  return client_ && client_->config().url.isValid() && !client_->config().publishableKey.isEmpty();
}

void BackendAccountAccess::verifyPassword(const QString& email, const QString& password, CheckDone done) {
  if (!client_) return done(false, std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  // A second client without a stored session, so the signed-in one stays as it is.
  auto* separate = new backend::BackendClient(client_->config());
  separate->auth().signInWithPassword(
      email, password,
      [separate, done](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>& e) {
        // Deletion is deferred because this callback is run by the very client being deleted.
        separate->deleteLater();
        // An authentication error means the credentials were refused, which is an answer and not a
        // failure. Other kinds are passed on as failures, so they don't appear as a wrong
        // password.
        if (e && e->kind() == backend::BackendError::Kind::Auth) return done(false, nullptr);
        if (e) return done(false, std::make_exception_ptr(*e));
        done(s.has_value(), nullptr);
      });
}

void BackendAccountAccess::changeSignInEmail(const QString& email, EmailDone done) {
  if (!client_) return done(std::nullopt, std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  client_->auth().updateUser(Json{{"email", email.toStdString()}}, [done](const backend::BackendResponse& r) {
    if (r.error) return done(std::nullopt, std::make_exception_ptr(*r.error));
    std::optional<QString> now;
    // A reply without a readable address leaves `now` empty, which the profile save takes as the
    // new address being in force.
    try {
      const Json j = r.json();
      if (j.is_object() && j.contains("email") && j["email"].is_string())
        now = QString::fromStdString(j["email"].get<std::string>());
    } catch (...) {
    }
    done(now, nullptr);
  });
}

namespace {

struct SaveRun {
  ProfileSaveDeps deps;
  db::User user;
  ProfileEdits edits;
  std::function<void(const ProfileSaveResult&)> done;

  void fail(std::exception_ptr e) { done(ProfileSaveResult{ProfileSaveOutcome::failed, failureText(e)}); }

  void finish() {
    try {
      // The row is already written at this point, yet an exception from the refresh still reports
      // `failed`.
      if (deps.auth) deps.auth->refresh();
    } catch (...) {
      return fail(std::current_exception());
    }
    done(ProfileSaveResult{});
  }

  void writeRow(const QString& username, const QString& rowEmail) {
    QFuture<void> f = deps.users->updateProfile(user.id, username, rowEmail, false);
    // failureOf waits for the future, so the refresh starts only after the row write has ended.
    if (auto e = failureOf(f)) return fail(e);
    finish();
  }

  // `self` is the shared pointer to this same run; the callback below captures it to keep the run
  // alive until the backend answers.
  void profile(const std::shared_ptr<SaveRun>& self) {
    const QString username = edits.username.trimmed(), email = edits.email.trimmed();
    // Nothing changed, so no row is written, but the user is still refreshed, for instance after a
    // password change.
    if (username == user.username && email == user.email) return finish();
    // Without a change of address or without the cloud there is no sign-in address to move, and
    // the row is written directly.
    if (email == user.email || !deps.backend || !deps.backend->isCloudEnabled()) return writeRow(username, email);
    deps.backend->changeSignInEmail(
        email, [self, username, email](const std::optional<QString>& signInEmail, std::exception_ptr failure) {
          if (failure) return self->fail(failure);
          // Until the backend takes the new address, the row keeps the one that signs in.
          const bool applied = !signInEmail || signInEmail->compare(email, Qt::CaseInsensitive) == 0;
          if (self->deps.prefs)
            setPendingEmailChange(*self->deps.prefs, self->user.id, applied ? std::nullopt : std::optional(email));
          self->writeRow(username, applied ? email : *signInEmail);
        });
  }
};

}  // namespace

void saveProfile(const ProfileSaveDeps& deps, const db::User& user, const ProfileEdits& edits,
                 std::function<void(const ProfileSaveResult&)> done) {
  // The run holds copies of the user and the edits, since the callbacks may come after the caller
  // has returned. The objects behind the pointers in `deps` must live until `done` is called.
  auto run = std::make_shared<SaveRun>(SaveRun{deps, user, edits, std::move(done)});
  if (edits.newPassword.isEmpty()) return run->profile(run);
  if (!deps.backend) return run->fail(std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  // The check uses the address in the stored row, not the edited one, which does not sign in yet.
  deps.backend->verifyPassword(user.email, edits.currentPassword, [run](bool accepted, std::exception_ptr failure) {
    if (failure) return run->fail(failure);
    if (!accepted) return run->done(ProfileSaveResult{ProfileSaveOutcome::wrongCurrentPassword, {}});
    // A null context makes whenFinished run the continuation unconditionally, so the remaining
    // steps follow even if the screen has closed meanwhile.
    whenFinished<void>(run->deps.users->updatePassword(run->edits.newPassword), nullptr, [run](QFuture<void> f) {
      if (auto e = failureOf(f)) return run->fail(e);
      run->profile(run);
    });
  });
}

}  // namespace kx::account
