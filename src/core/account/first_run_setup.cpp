#include "core/account/first_run_setup.h"

#include "core/account/future_util.h"
#include "core/account/sign_in.h"
#include "core/auth/auth_service.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"

namespace kx::account {

void FirstRunSetup::submit(const SetupInput& in) {
  if (busy_) return;
  busy_ = true;
  failure_.clear();
  refused_ = false;
  othersWaiting_ = 0;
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
    created_ = in;
    signIn(in);
  });
}

void FirstRunSetup::signInDiscardingOthers(int64_t waiting) {
  if (busy_ || !created_ || waiting <= 0 || waiting != othersWaiting_) return;
  busy_ = true;
  failure_.clear();
  refused_ = false;
  emit changed();
  signIn(*created_, waiting);
}

void FirstRunSetup::signIn(const SetupInput& in, int64_t discardingOthers) {
  SignInDeps deps;
  deps.auth = &auth_;
  deps.findUserByLogin = [&users = users_](const QString& login) { return users.findByLogin(login); };
  deps.discardOthers = discardOthers_;
  QPointer<FirstRunSetup> self(this);
  account::signIn(
      deps, in.username, in.password,
      [self](const SignInResult& r) {
        if (!self) return;
        switch (r.outcome) {
          case SignInOutcome::signedIn: return self->end(true, {}, false);
          case SignInOutcome::othersWaiting: return self->end(false, {}, false, r.waiting);
          case SignInOutcome::failed: return self->end(false, r.failure, false);
          case SignInOutcome::refused:
          case SignInOutcome::unknownUserName:
          case SignInOutcome::ambiguousUserName: return self->end(false, {}, true);
        }
      },
      discardingOthers);
}

void FirstRunSetup::end(bool signedIn, const QString& failure, bool refused, int64_t othersWaiting) {
  busy_ = false;
  failure_ = failure;
  refused_ = refused;
  othersWaiting_ = othersWaiting;
  emit changed();
  emit finished(signedIn);
}

}  // namespace kx::account

#include "moc_first_run_setup.cpp"
