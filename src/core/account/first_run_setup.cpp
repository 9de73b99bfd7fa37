#include "core/account/first_run_setup.h"

#include "core/account/future_util.h"
#include "core/auth/auth_service.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"

namespace kx::account {

void FirstRunSetup::submit(const SetupInput& in) {
  if (busy_) return;
  busy_ = true;
  failure_.clear();
  refused_ = false;
  emit changed();
  if (in.playerId) return createUser(in, *in.playerId, false);
  NewPlayer p;
  p.firstName = in.firstName.trimmed();
  p.lastName = in.lastName.trimmed();
  p.organizationId = kDefaultOrganizationId;
  QFuture<QString> created;
  try {
    created = players_.create(p);
  } catch (...) {
    return end(false, failureText(std::current_exception()), false);
  }
  whenFinished<QString>(created, this, [this, in](QFuture<QString> f) {
    if (auto e = failureOf(f)) return end(false, failureText(e), false);
    createUser(in, f.result(), true);
  });
}

void FirstRunSetup::createUser(const SetupInput& in, const QString& playerId, bool playerIsNew) {
  NewUser u;
  u.email = in.email.trimmed();
  u.organizationId = kDefaultOrganizationId;
  u.password = in.password;
  u.playerId = playerId;
  u.role = 1;
  u.username = in.username.trimmed();
  // A failed earlier attempt may have left the account without its row.
  u.resumeUnfinished = true;
  QFuture<QString> created;
  try {
    created = users_.create(u);
  } catch (...) {
    created = QtFuture::makeExceptionalFuture<QString>(std::current_exception());
  }
  whenFinished<QString>(created, this, [this, in, playerId, playerIsNew](QFuture<QString> f) {
    if (auto e = failureOf(f)) {
      // The player was made only for this account: take it back.
      if (playerIsNew) {
        try {
          players_.deletePlayer(playerId);
        } catch (...) {
        }
      }
      return end(false, failureText(e), false);
    }
    adminCreated_ = true;
    signIn(in);
  });
}

void FirstRunSetup::signIn(const SetupInput& in) {
  QPointer<FirstRunSetup> self(this);
  auth_.login(in.username.trimmed(), in.password, [self](bool ok, std::exception_ptr failure) {
    if (!self) return;
    if (failure) return self->end(false, failureText(failure), false);
    self->end(ok, {}, !ok);
  });
}

void FirstRunSetup::end(bool signedIn, const QString& failure, bool refused) {
  busy_ = false;
  failure_ = failure;
  refused_ = refused;
  emit changed();
  emit finished(signedIn);
}

}  // namespace kx::account
