/*
 * Signs a member in by e-mail address or user name and reports the outcome through a callback.
 * signIn runs signInOnce, and runs it a second time when the member agreed to drop another
 * account's changes and they were dropped. An accepted sign-in goes through settle, which brings
 * the row's address and the pending entry in line before it reports. Pending address changes share
 * one JSON object in the preference store, which the user-name path reads before logging in and
 * settle reads afterwards.
 */
#include "core/account/sign_in.h"

#include <memory>

#include "core/account/future_util.h"
#include "core/account/known_logins.h"
#include "core/settings/preference_store.h"
#include "core/sync/outbox_account.h"

namespace kx::account {

namespace {

// A missing, non-string or malformed value reads as an empty object, so callers can search and
// extend the result unchecked. The parse runs without exceptions: bad text gives a discarded
// value, which fails is_object().
Json readPending(const PreferenceStore& store) {
  try {
    const auto raw = store.value(kPendingEmailChangesKey);
    if (!raw || !raw->is_string()) return Json::object();
    Json j = Json::parse(raw->get<std::string>(), nullptr, false);
    return j.is_object() ? j : Json::object();
  } catch (...) {
    return Json::object();
  }
}

// Rethrows to recover the exception's type. Only OtherAccountsChanges carries a count of waiting
// changes; everything else becomes a plain `failed` with its text.
SignInResult failedWith(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const sync::OtherAccountsChanges& others) {
    return SignInResult{SignInOutcome::othersWaiting, failureText(e), others.waiting()};
  } catch (...) {
  }
  return SignInResult{SignInOutcome::failed, failureText(e)};
}

void signInOnce(const SignInDeps& deps, const QString& loginText, const QString& password,
                std::function<void(const SignInResult&)> done);

}  // namespace

std::function<bool(int64_t waiting)> discardOthersOf(sync::UnsentAtSignOut unsent) {
  return [unsent](int64_t waiting) {
    // The count is compared again at the moment of discarding: if the member agreed to lose 3
    // changes and 4 wait by now, nothing is thrown away.
    if (!unsent || unsent.count() != waiting) return false;
    unsent.discard();
    return true;
  };
}

void signIn(const SignInDeps& deps, const QString& login, const QString& password,
            std::function<void(const SignInResult&)> done, int64_t discardingOthers) {
  // Without a positive count or a discard function this is a single plain attempt, and a refusal
  // for waiting changes goes straight to the caller.
  if (discardingOthers <= 0 || !deps.discardOthers) return signInOnce(deps, login, password, std::move(done));
  // The refusal comes only once the password signed in: the changes go only
  // for a member who signed in now, and only as many as he was told of.
  signInOnce(deps, login, password, [deps, login, password, done, discardingOthers](const SignInResult& r) {
    // With 3 agreed, only an `othersWaiting` of exactly 3 goes on. A 4, or any other outcome, is
    // handed on unchanged, so the member sees the current number.
    if (r.outcome != SignInOutcome::othersWaiting || r.waiting != discardingOthers) return done(r);
    try {
      if (!deps.discardOthers(r.waiting)) return done(r);
    } catch (...) {
      return done(failedWith(std::current_exception()));
    }
    // The second attempt reports directly to `done`, so a renewed refusal ends here and cannot
    // start another discard.
    signInOnce(deps, login, password, done);
  });
}

std::optional<QString> pendingEmailChange(const PreferenceStore& store, const QString& userId) {
  const Json j = readPending(store);
  const auto it = j.find(userId.toStdString());
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

// No address means erase. Erasing an entry that does not exist returns before the store is
// touched.
void setPendingEmailChange(PreferenceStore& store, const QString& userId, const std::optional<QString>& email) {
  Json j = readPending(store);
  if (email) j[userId.toStdString()] = email->toStdString();
  else if (!j.contains(userId.toStdString())) return;
  else j.erase(userId.toStdString());
  try {
    // Once the last entry is gone the key itself is removed, so no empty object stays behind.
    if (j.empty()) store.remove(kPendingEmailChangesKey);
    else store.setString(kPendingEmailChangesKey, QString::fromStdString(j.dump()));
  } catch (...) {
  }
}

namespace {

void signInOnce(const SignInDeps& deps, const QString& loginText, const QString& password,
                std::function<void(const SignInResult&)> done) {
  const QString login = loginText.trimmed();
  // The @ alone picks the path: with it the text is used as the address, without it the local rows
  // are searched for a user name.
  const bool byEmail = login.contains(QLatin1Char('@'));

  // After a sign-in: the row's address follows the one the backend accepted.
  auto settle = [deps, login, done](const QString& acceptedEmail) {
    const auto& user = deps.auth->currentUser();
    if (user && !acceptedEmail.isEmpty() && deps.prefs) {
      // A difference in case alone does not rewrite the row. A failed write skips the refresh and
      // is swallowed, since the sign-in itself has already succeeded.
      if (user->email.compare(acceptedEmail, Qt::CaseInsensitive) != 0 && deps.updateRowEmail) {
        try {
          deps.updateRowEmail(*user, acceptedEmail);
          deps.auth->refresh();
        } catch (...) {
        }
      }
      // The entry goes only when the requested address was the accepted one. After a sign-in with
      // the old address it stays, so the next attempt can still try it.
      const auto pending = pendingEmailChange(*deps.prefs, user->id);
      if (pending && pending->compare(acceptedEmail, Qt::CaseInsensitive) == 0)
        setPendingEmailChange(*deps.prefs, user->id, std::nullopt);
    }
    if (deps.prefs) {
      rememberKnownLogin(*deps.prefs, login);
      const auto& now = deps.auth->currentUser();
      persistCachedOrgLogo(*deps.prefs, now ? now->organizationId : std::nullopt, deps.findOrganization);
    }
    done(SignInResult{SignInOutcome::signedIn, {}});
  };

  if (byEmail) {
    deps.auth->login(login, password, [settle, login, done](bool ok, std::exception_ptr failure) {
      if (failure) return done(failedWith(failure));
      // A default SignInResult means `refused`.
      if (!ok) return done(SignInResult{});
      settle(login);
    });
    return;
  }

  // By user name: the row's address first, then a requested address that may
  // have been confirmed since.
  std::optional<db::User> row;
  try {
    if (deps.findUserByLogin) row = deps.findUserByLogin(login);
  } catch (const StateError& e) {
    // Only this code gets its own outcome; any other StateError counts as a general failure, like
    // the exceptions below.
    if (e.code() == QStringLiteral("user_name_ambiguous"))
      return done(SignInResult{SignInOutcome::ambiguousUserName, {}});
    return done(failedWith(std::current_exception()));
  } catch (...) {
    return done(failedWith(std::current_exception()));
  }
  std::optional<QString> pending;
  if (row && deps.prefs) pending = pendingEmailChange(*deps.prefs, row->id);
  auto* auth = deps.auth;
  auth->login(login, password, [settle, row, pending, auth, password, done](bool ok, std::exception_ptr failure) {
    if (failure) return done(failedWith(failure));
    // Without a row the address passed on is empty: settle then leaves row and pending entry alone
    // but still remembers the login.
    if (ok) return settle(row ? row->email : QString());
    // An unknown name is reported only after the service refused it, so a missing row does not
    // block the attempt by itself.
    if (!row) return done(SignInResult{SignInOutcome::unknownUserName, {}});
    // The second attempt needs a requested address that differs from the row's in more than case.
    // With row address A and pending B, B is tried next; if it is accepted, settle makes B the
    // row's address and clears the entry.
    if (!pending || (row && pending->compare(row->email, Qt::CaseInsensitive) == 0)) return done(SignInResult{});
    auth->login(*pending, password, [settle, pending, done](bool ok2, std::exception_ptr failure2) {
      if (failure2) return done(failedWith(failure2));
      if (!ok2) return done(SignInResult{});
      settle(*pending);
    });
  });
}

}  // namespace

}  // namespace kx::account
