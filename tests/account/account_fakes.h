/*
 * Replaces the sign-in service and the repositories' backend with accounts held in memory.
 * FakeAccess works on a FakeAccounts it holds by reference, which must outlive it, so an account
 * signed up through one can sign in through the other. Delayed answers of both go into the same
 * held list and run in order on release(). deferAnswers delays sign-ins, holdCalls the calls that
 * FakeAccess routes through answer(); the rest answer before they return.
 */
#pragma once
// Fakes of the backend for the account logic: an authentication backend whose
// accounts can wait for an e-mail confirmation, and the repositories' access.
#include <QHash>
#include <QStringList>

#include "core/account/profile_save.h"
#include "core/auth/auth_service.h"
#include "core/repositories/backend_access.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/sync_config.h"

namespace kx::test {

// The settings apply while the object lives. The destructor sets nullopt rather than the former
// settings, so with nested objects the first one destroyed ends the override for all.
struct CloudOn {
  CloudOn() {
    sync::SyncConfig::setBuildSettingsForTests(sync::SyncBuildSettings{"http://127.0.0.1:1", "key", "", "supabase"});
  }
  ~CloudOn() { sync::SyncConfig::setBuildSettingsForTests(std::nullopt); }
};

inline std::exception_ptr authRefusal() {
  return std::make_exception_ptr(backend::BackendError(backend::BackendError::Kind::Auth, 400, "invalid_credentials",
                                                       "Invalid login credentials"));
}

// Accounts by sign-in address; an e-mail change either applies at once or
// waits in `pendingEmail` until confirm() is called.
class FakeAccounts : public auth::AuthBackend, public account::AccountBackend {
 public:
  struct Account {
    QString uid, email, password;
    std::optional<QString> pendingEmail;
  };
  QList<Account> accounts;
  std::optional<QString> session;
  QStringList signIns;  // addresses tried
  bool confirmEmailChanges = true;
  int emailChanges = 0;
  bool deferAnswers = false;  // sign-in answers wait for release()
  std::vector<std::function<void()>> held;

  // Ignores case and returns nullptr if nothing matches. The pointer leads into `accounts` and may
  // dangle once an account is added, so look it up again instead of keeping it.
  Account* byEmail(const QString& e) {
    for (auto& a : accounts)
      if (a.email.compare(e, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
  }
  Account* byUid(const QString& u) {
    for (auto& a : accounts)
      if (a.uid == u) return &a;
    return nullptr;
  }
  void confirm(const QString& uid) {
    if (auto* a = byUid(uid); a && a->pendingEmail) {
      a->email = *a->pendingEmail;
      a->pendingEmail.reset();
    }
  }
  void release() {
    // The list is moved out first: an answer that causes another held call then appends to the
    // emptied member, not to the list being walked, and that call waits for the next release().
    auto h = std::move(held);
    held.clear();
    for (auto& f : h) f();
  }

  std::optional<QString> sessionUserId() const override { return session; }
  void signInWithPassword(const QString& email, const QString& pw, SignInDone done) override {
    signIns << email;
    // The account is looked up when the answer runs. A deferred sign-in therefore sees accounts
    // and passwords changed before release(), and the session is not set until then.
    auto answer = [this, email, pw, done] {
      Account* a = byEmail(email);
      if (!a || a->password != pw) return done(std::nullopt, authRefusal());
      session = a->uid;
      done(session, nullptr);
    };
    if (deferAnswers) return held.push_back(answer);
    answer();
  }
  void signOut(std::function<void()> done) override {
    session.reset();
    done();
  }
  void setListener(std::function<void(const std::optional<QString>&)>) override {}

  bool isCloudEnabled() const override { return true; }
  void verifyPassword(const QString& email, const QString& pw, CheckDone done) override {
    Account* a = byEmail(email);
    // An unknown address counts as a wrong password, not as an error, and the session stays
    // untouched.
    done(a && a->password == pw, nullptr);
  }
  void changeSignInEmail(const QString& email, EmailDone done) override {
    // Counts attempts, including those refused for lack of a session.
    ++emailChanges;
    Account* a = session ? byUid(*session) : nullptr;
    if (!a) return done(std::nullopt, std::make_exception_ptr(StateError("not_authenticated")));
    if (confirmEmailChanges) a->pendingEmail = email;
    else a->email = email;
    // With confirmation on, this still reports the old address, since `email` changes only in
    // confirm(); with it off, the new one.
    done(a->email, nullptr);
  }
};

// The repositories' backend: sign-ups create accounts in FakeAccounts.
class FakeAccess : public BackendAccess {
 public:
  explicit FakeAccess(FakeAccounts& accounts) : accounts_(accounts) {}
  std::optional<QString> failSignUp;  // the error text of a refused sign-up
  QStringList passwordsSet;
  QHash<QString, std::function<Json(const Json&)>> procedures;
  bool holdCalls = false;  // procedures, sign-ups and account changes wait in the accounts' held list

  bool isCloudEnabled() const override { return true; }
  bool hasSession() const override { return accounts_.session.has_value(); }
  void callProcedure(const QString& name, const Json& params, JsonDone done) override {
    answer([this, name, params, done] {
      // The table is consulted when the answer runs, so a procedure may still be added while the
      // call is held.
      if (!procedures.contains(name)) return done(Json(), std::make_exception_ptr(RemoteProcedureError("unknown")));
      try {
        done(procedures[name](params), nullptr);
      } catch (...) {
        done(Json(), std::current_exception());
      }
    });
  }
  void signUpSeparately(const QString& email, const QString& password, const Json&, SignUpDone done) override {
    answer([this, email, password, done] {
      if (failSignUp) return done(std::nullopt, std::make_exception_ptr(StateError(*failSignUp)));
      // Numbered by the list's size: with two accounts present the new one is auth-3. Signing up
      // does not change the session.
      const QString uid = QStringLiteral("auth-%1").arg(accounts_.accounts.size() + 1);
      accounts_.accounts.push_back({uid, email, password, std::nullopt});
      done(uid, nullptr);
    });
  }
  void invokeFunction(const QString&, const Json&, JsonDone done) override {
    answer([done] { done(Json::object(), nullptr); });
  }
  void updateSignedInEmail(const QString&, Done done) override {
    answer([done] { done(nullptr); });
  }
  void updateSignedInPassword(const QString& pw, Done done) override {
    answer([this, pw, done] {
      passwordsSet << pw;
      // Without a session no account changes, yet the password is recorded and success reported.
      if (auto* a = accounts_.session ? accounts_.byUid(*accounts_.session) : nullptr) a->password = pw;
      done(nullptr);
    });
  }
  // The storage calls bypass answer(), so holdCalls does not delay them.
  void storageUpload(const QString&, const QString&, const QByteArray&, const QString&, Done done) override {
    done(nullptr);
  }
  void storageDownload(const QString&, const QString&, BytesDone done) override { done({}, nullptr); }
  void storageRemove(const QString&, const QStringList&, Done done) override { done(nullptr); }

 private:
  void answer(std::function<void()> a) {
    if (holdCalls) return accounts_.held.push_back(std::move(a));
    a();
  }
  FakeAccounts& accounts_;
};

}  // namespace kx::test
