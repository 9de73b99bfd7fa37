/*
 * Runs the administration calls for organisations and their users against the backend and parses
 * the JSON answers into view structs. Nearly all of them go through one shared call method, which
 * checks that the cloud is enabled, turns the callback into a future and maps procedure errors; a
 * continuation then parses the answer. An exception thrown in a continuation fails the returned
 * future, so parsers simply throw. Creating an organisation admin chains three steps: a separate
 * sign-up, the user row, and a password reset mail, which uses its own sending function.
 */
#include "core/repositories/superadmin_repository.h"

#include <QPromise>
#include <QUuid>
#include <cmath>
#include <memory>

#include "core/sync/backend/backend_client.h"

namespace kx {

namespace superadmin_rows {

// Strict where the other readers are lenient: a value that is neither null nor a text throws. An
// empty text is returned as a value, not as absent.
std::optional<QString> text(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key) || row[key].is_null()) return std::nullopt;
  const Json& v = row[key];
  if (!v.is_string()) throw InvalidDataException(QStringLiteral("%1 is not a text").arg(QLatin1String(key)));
  return QString::fromStdString(v.get<std::string>());
}

// Accepts whole numbers beside booleans, so 1 reads as true and 0 as false. Null, a text such as
// "true" or the float 1.0 gives no value.
std::optional<bool> flag(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return std::nullopt;
  const Json& v = row[key];
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<int64_t>() != 0;
  return std::nullopt;
}

// 3.9 gives 3 and -3.9 gives -3; null, a text such as "3" and a float that is not finite give no
// value instead of an error.
std::optional<int64_t> integer(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return std::nullopt;
  const Json& v = row[key];
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return int64_t(std::trunc(d));
  }
  return std::nullopt;
}

std::optional<Timestamp> dateTime(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return std::nullopt;
  const Json& v = row[key];
  // A missing date and one of the wrong type look the same to the caller, so a bad date does not
  // cost the whole row.
  if (!v.is_string() || v.get<std::string>().empty()) return std::nullopt;
  return Timestamp::parseIso(QString::fromStdString(v.get<std::string>()));
}

}  // namespace superadmin_rows

namespace {

namespace rows = superadmin_rows;

// An absent or null id fails here, and an id that is not a text already fails in the text reader.
QString requiredId(const Json& row) {
  const auto id = rows::text(row, "id");
  if (!id) throw InvalidDataException(QStringLiteral("row without id"));
  return *id;
}

// Whole numbers count too, so a coordinate sent as 48 reads as 48.0. Null is not a number and
// gives no value.
std::optional<double> real(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key) || !row[key].is_number()) return std::nullopt;
  return row[key].get<double>();
}

// Lets a method refuse before any call is made and still report through its future, so callers
// handle errors in one place.
template <class T>
QFuture<T> failedFuture(std::exception_ptr e) {
  return QtFuture::makeExceptionalFuture<T>(std::move(e));
}

// R needs a static fromMap. Null counts as an empty list, but one bad row throws and fails the
// whole list, so a caller does not take a partial list for a full one.
template <class R>
std::vector<R> listOf(const Json& answer) {
  std::vector<R> out;
  if (answer.is_null()) return out;
  if (!answer.is_array()) throw InvalidDataException(QStringLiteral("expected a list"));
  out.reserve(answer.size());
  for (const Json& row : answer) {
    if (!row.is_object()) throw InvalidDataException(QStringLiteral("row is not an object"));
    out.push_back(R::fromMap(row));
  }
  return out;
}

// A refused password mail becomes "reset_email_failed_<status>"; a network
// failure passes on as it is.
std::exception_ptr resetFailure(std::exception_ptr e) {
  // An exception_ptr shows its type only when rethrown, hence the throw and catch just to look at
  // it.
  try {
    std::rethrow_exception(e);
  } catch (const backend::BackendError& b) {
    // A status of 429 becomes "reset_email_failed_429"; a network failure keeps its type, so
    // callers can still recognise it.
    if (b.isNetwork()) return e;
    return std::make_exception_ptr(StateError(QStringLiteral("reset_email_failed_") + QString::number(b.status())));
  } catch (const StateError&) {
    return e;
  } catch (...) {
    return e;
  }
}

// A free function taking the backend, so that the last step of creating an admin can use it
// without the repository object.
QFuture<void> sendReset(BackendAccess* backend, const QString& email) {
  if (!backend || !backend->isCloudEnabled())
    return failedFuture<void>(std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  // Shared because the callback and the catch below both need the promise, and QPromise cannot be
  // copied.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  Json body = Json::object();
  body["email"] = email.trimmed().toStdString();
  try {
    backend->invokeFunction(QStringLiteral("send-password-reset"), body, [promise](const Json&, std::exception_ptr e) {
      // A void promise carries no result, so finishing without an exception is the success signal.
      if (e) promise->setException(resetFailure(e));
      promise->finish();
    });
  } catch (...) {
    promise->setException(std::current_exception());
    promise->finish();
  }
  return future;
}

}  // namespace

// Only the id is required and the name falls back to an empty text. The other fields keep "not
// sent" apart from false, zero or empty.
OrgAdminView OrgAdminView::fromMap(const Json& r) {
  OrgAdminView v;
  v.id = requiredId(r);
  v.name = rows::text(r, "name").value_or(QString());
  v.venuesEnabled = rows::flag(r, "venues_enabled");
  v.emailNotificationsEnabled = rows::flag(r, "email_notifications_enabled");
  v.chatEnabled = rows::flag(r, "chat_enabled");
  v.selfServiceSignup = rows::flag(r, "self_service_signup");
  v.defaultMemberRole = rows::integer(r, "default_member_role");
  v.joinCode = rows::text(r, "join_code");
  v.joinCodeActive = rows::flag(r, "join_code_active");
  v.responsibleName = rows::text(r, "responsible_name");
  v.responsibleEmail = rows::text(r, "responsible_email");
  v.logoData = rows::text(r, "logo_data");
  v.mainVenueName = rows::text(r, "main_venue_name");
  v.mainVenueLat = real(r, "main_venue_lat");
  v.mainVenueLng = real(r, "main_venue_lng");
  v.suspended = rows::flag(r, "suspended");
  v.activePlayers = rows::integer(r, "active_players");
  v.memberCount = rows::integer(r, "member_count");
  v.tournamentsYear = rows::integer(r, "tournaments_year");
  v.lastActivityAt = rows::dateTime(r, "last_activity_at");
  return v;
}

// Unlike the organisation view, a count that is missing or not a number becomes 0 here, so the
// difference is lost.
OrgCounts OrgCounts::fromMap(const Json& r) {
  OrgCounts c;
  c.activePlayers = rows::integer(r, "active_players").value_or(0);
  c.tournaments = rows::integer(r, "tournaments").value_or(0);
  c.tournamentsYear = rows::integer(r, "tournaments_year").value_or(0);
  c.running = rows::integer(r, "running").value_or(0);
  c.members = rows::integer(r, "members").value_or(0);
  return c;
}

// Needs no id, and an entry without a readable date is kept with createdAt unset.
OrgAuditEntry OrgAuditEntry::fromMap(const Json& r) {
  OrgAuditEntry e;
  e.createdAt = rows::dateTime(r, "created_at");
  e.action = rows::text(r, "action").value_or(QString());
  e.actorName = rows::text(r, "actor_name");
  e.detail = rows::text(r, "detail");
  return e;
}

OrgUserView OrgUserView::fromMap(const Json& r) {
  OrgUserView u;
  u.id = requiredId(r);
  u.username = rows::text(r, "username").value_or(QString());
  u.email = rows::text(r, "email").value_or(QString());
  // Only a whole number is a role; anything else reads as a player.
  u.role = r.contains("role") && r["role"].is_number_integer() ? r["role"].get<int64_t>() : 0;
  u.playerId = rows::text(r, "player_id");
  return u;
}

OrgRunningTournament OrgRunningTournament::fromMap(const Json& r) {
  OrgRunningTournament t;
  t.id = requiredId(r);
  t.name = rows::text(r, "name").value_or(QString());
  t.type = rows::integer(r, "type").value_or(0);
  t.participants = rows::integer(r, "participants").value_or(0);
  t.startDate = rows::dateTime(r, "start_date");
  t.endDate = rows::dateTime(r, "end_date");
  t.venueName = rows::text(r, "venue_name");
  // Only a real boolean true marks a test; a 1, which the flag reader would accept, reads as false
  // here.
  t.isTest = r.contains("is_test") && r["is_test"].is_boolean() && r["is_test"].get<bool>();
  return t;
}

// Every key is sent each time. An unset optional goes out as JSON null, while name and the
// responsible person's fields are trimmed texts and may be empty.
Json OrgUpsert::params() const {
  auto opt = [](const auto& v) -> Json { return v ? Json(*v) : Json(); };
  auto optText = [](const std::optional<QString>& v) -> Json { return v ? Json(v->toStdString()) : Json(); };
  Json p = Json::object();
  p["p_id"] = optText(id);
  p["p_name"] = name.trimmed().toStdString();
  p["p_venues_enabled"] = opt(venuesEnabled);
  p["p_email_notifications_enabled"] = opt(emailNotificationsEnabled);
  p["p_chat_enabled"] = opt(chatEnabled);
  p["p_self_service_signup"] = opt(selfServiceSignup);
  p["p_default_member_role"] = opt(defaultMemberRole);
  p["p_join_code_active"] = opt(joinCodeActive);
  p["p_responsible_name"] = responsibleName.trimmed().toStdString();
  p["p_responsible_email"] = responsibleEmail.trimmed().toStdString();
  p["p_logo_data"] = optText(logoData);
  // Travels beside the logo text, so a null logo with the flag set differs from a null logo
  // without it.
  p["p_set_logo"] = setLogo;
  p["p_suspended"] = opt(suspended);
  return p;
}

// A UUID without braces has 36 characters, so the result has 40. The prefix supplies an upper-case
// letter, a lower-case letter, a digit and a sign whatever the UUID contains.
QString SuperadminRepository::throwawayPassword() {
  return QStringLiteral("Kx9!") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QFuture<Json> SuperadminRepository::call(const QString& procedure, const Json& params) {
  // Also covers a null backend, which is tested first because the second test dereferences it.
  if (!backend_ || !backend_->isCloudEnabled())
    return failedFuture<Json>(std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  auto promise = std::make_shared<QPromise<Json>>();
  promise->start();
  QFuture<Json> future = promise->future();
  try {
    backend_->callProcedure(procedure, params, [promise](const Json& answer, std::exception_ptr error) {
      // Either an exception or a result is set, never both, and the single finish below completes
      // the future in both cases.
      if (error) {
        try {
          std::rethrow_exception(error);
        } catch (const RemoteProcedureError& e) {
          // The server's message becomes the text of a StateError, the type the local refusals
          // such as "cloud_disabled" use as well. Other errors pass on unchanged.
          promise->setException(std::make_exception_ptr(StateError(e.message())));
        } catch (...) {
          promise->setException(error);
        }
      } else {
        promise->addResult(answer);
      }
      promise->finish();
    });
  } catch (...) {
    // Reached when the call throws before it is under way; without this the exception would leave
    // the method instead of arriving in the future.
    promise->setException(std::current_exception());
    promise->finish();
  }
  return future;
}

QFuture<std::vector<OrgAdminView>> SuperadminRepository::listOrganizations() {
  // The continuation runs only on success; a failure of the call skips it and moves on to the
  // returned future.
  return call(QStringLiteral("admin_list_organizations"), Json::object()).then([](const Json& a) {
    return listOf<OrgAdminView>(a);
  });
}

QFuture<QString> SuperadminRepository::upsertOrganization(const OrgUpsert& org) {
  return call(QStringLiteral("admin_upsert_organization"), org.params()).then([](const Json& a) {
    // An answer without a usable id counts as a failure, even though the procedure itself reported
    // no error.
    if (!a.is_string() || a.get<std::string>().empty())
      throw InvalidDataException(QStringLiteral("admin_upsert_organization answered no id"));
    return QString::fromStdString(a.get<std::string>());
  });
}

QFuture<std::vector<OrgAuditEntry>> SuperadminRepository::orgAudit(const QString& organizationId) {
  // Asks for 50 entries at most and keeps them in the order the answer has.
  return call(QStringLiteral("admin_org_audit"), Json{{"p_org_id", organizationId.toStdString()}, {"p_limit", 50}})
      .then([](const Json& a) { return listOf<OrgAuditEntry>(a); });
}

QFuture<OrgCounts> SuperadminRepository::orgCounts(const QString& organizationId) {
  return call(QStringLiteral("admin_org_counts"), Json{{"p_org_id", organizationId.toStdString()}})
      .then([](const Json& a) {
        // The counts may come as a list of rows or as a bare object. Only the first row of a list
        // is read; an empty list, null or any other answer gives a default OrgCounts.
        if (a.is_array()) return a.empty() ? OrgCounts{} : OrgCounts::fromMap(a.front());
        if (a.is_object()) return OrgCounts::fromMap(a);
        return OrgCounts{};
      });
}

QFuture<void> SuperadminRepository::deleteOrganization(const QString& organizationId) {
  // Drops the answer but still passes a failure on, so the void future tells whether the call
  // succeeded.
  return call(QStringLiteral("admin_delete_organization"), Json{{"p_org_id", organizationId.toStdString()}})
      .then([](const Json&) {});
}

// The future has three outcomes: true when the admin exists and the mail request succeeded, false
// when the admin exists but the mail failed, and an exception when the sign-up or the user row
// failed. After false, resendPasswordReset can repeat the mail alone.
QFuture<bool> SuperadminRepository::createOrgAdmin(const QString& email, const QString& organizationId,
                                                   const QString& username) {
  // Checked here as well as in the shared call, since the sign-up comes first and does not go
  // through it.
  if (!backend_ || !backend_->isCloudEnabled())
    return failedFuture<bool>(std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  // Trimmed before the test, so blanks count as missing, and the sign-up, the user row and the
  // mail all use the same trimmed address.
  const QString mail = email.trimmed(), name = username.trimmed();
  if (mail.isEmpty() || name.isEmpty())
    return failedFuture<bool>(std::make_exception_ptr(StateError(QStringLiteral("name_email_required"))));
  Json metadata = Json::object();
  metadata["username"] = name.toStdString();
  metadata["display_name"] = name.toStdString();
  // The same role value is sent as p_role below, so the sign-up data and the user row agree.
  metadata["role"] = 1;
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> future = promise->future();
  BackendAccess* backend = backend_;
  // Sets the error and finishes in one go; a promise left unfinished would keep its watchers
  // waiting.
  auto fail = [promise](std::exception_ptr e) {
    promise->setException(std::move(e));
    promise->finish();
  };
  backend->signUpSeparately(mail, throwawayPassword(), metadata,
                            [this, backend, promise, fail, mail, name, organizationId](
                                const std::optional<QString>& authId, std::exception_ptr error) {
                              if (error) return fail(error);
                              // Stops before the user row is requested, because that row has to be
                              // tied to the id of the new login.
                              if (!authId || authId->isEmpty())
                                return fail(std::make_exception_ptr(StateError(QStringLiteral("signup_no_user_id"))));
                              Json p = Json::object();
                              p["p_supabase_user_id"] = authId->toStdString();
                              p["p_org_id"] = organizationId.toStdString();
                              p["p_username"] = name.toStdString();
                              p["p_email"] = mail.toStdString();
                              p["p_role"] = 1;
                              auto created = call(QStringLiteral("admin_create_org_user"), p);
                              // The mail's future is not returned from the continuation, so its
                              // failure lands in the inner handler as false. The outer handler
                              // gets a failed user row, and current_exception works there because
                              // Qt runs a handler without arguments inside a catch block.
                              created
                                  .then([backend, promise, mail](const Json&) {
                                    // The admin exists now; only whether the mail went out is left to say.
                                    sendReset(backend, mail)
                                        .then([promise] {
                                          promise->addResult(true);
                                          promise->finish();
                                        })
                                        .onFailed([promise] {
                                          promise->addResult(false);
                                          promise->finish();
                                        });
                                  })
                                  .onFailed([fail] { fail(std::current_exception()); });
                            });
  return future;
}

QFuture<std::vector<OrgUserView>> SuperadminRepository::listOrgUsers(const QString& organizationId) {
  return call(QStringLiteral("admin_list_org_users"), Json{{"p_org_id", organizationId.toStdString()}})
      .then([](const Json& a) { return listOf<OrgUserView>(a); });
}

QFuture<void> SuperadminRepository::deleteUser(const QString& userId) {
  return call(QStringLiteral("admin_delete_user"), Json{{"p_user_id", userId.toStdString()}}).then([](const Json&) {});
}

QFuture<void> SuperadminRepository::setUserRole(const QString& userId, int64_t role) {
  // The role goes out as given, without a range check on this side.
  return call(QStringLiteral("admin_set_user_role"), Json{{"p_user_id", userId.toStdString()}, {"p_role", role}})
      .then([](const Json&) {});
}

// Skips the shared call, as this is a backend function and not a procedure; the sending function
// makes the same cloud check itself.
QFuture<void> SuperadminRepository::resendPasswordReset(const QString& email) { return sendReset(backend_, email); }

QFuture<std::vector<OrgRunningTournament>> SuperadminRepository::orgRunningTournaments(const QString& organizationId) {
  // Each row must carry an id, otherwise the whole list fails; a missing type or participant count
  // reads as 0.
  return call(QStringLiteral("admin_org_running_tournaments"), Json{{"p_org_id", organizationId.toStdString()}})
      .then([](const Json& a) { return listOf<OrgRunningTournament>(a); });
}

}  // namespace kx
