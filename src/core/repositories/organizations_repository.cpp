/*
 * Reads the organisation's row locally and sends each change to the server as a named procedure
 * with JSON parameters. The setters and the join-code calls all go through one helper, which turns
 * the backend's callback into a future and its refusals into error codes. Nothing here writes the
 * local row, so a finished future does not mean that the watch already shows the change.
 */
#include "core/repositories/organizations_repository.h"

#include <QPromise>

#include "core/util/text.h"

namespace kx {

namespace {
// Drops the text only. On failure the continuation is skipped and the exception passes into the
// returned future.
QFuture<void> asVoid(QFuture<QString> f) {
  return f.then([](const QString&) {});
}
}  // namespace

QFuture<QString> callRemoteProcedure(BackendAccess* backend, const QString& name, const Json& params,
                                     const std::optional<QString>& refusal) {
  if (!backend || !backend->isCloudEnabled()) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  }
  // QPromise can be moved but not copied; the shared pointer lets the callback hold it and keeps
  // it alive after this function has returned.
  auto promise = std::make_shared<QPromise<QString>>();
  promise->start();
  QFuture<QString> future = promise->future();
  backend->callProcedure(name, params, [promise, refusal](const Json& answer, std::exception_ptr error) {
    try {
      if (error) {
        // The inner try translates refusals alone; any other exception leaves it and reaches the
        // outer catch unchanged.
        try {
          std::rethrow_exception(error);
        } catch (const RemoteProcedureError& e) {
          throw StateError(e.message());
        }
      }
      QString text;
      // An answer that is not a string, such as null or a number, counts as empty text: an error
      // with `refusal`, a plain empty result without.
      if (answer.is_string()) text = QString::fromStdString(answer.get<std::string>());
      if (refusal && text.isEmpty()) throw StateError(*refusal);
      promise->addResult(text);
    } catch (...) {
      promise->setException(std::current_exception());
    }
    // Has to run after success and failure alike, or whoever waits on the future would never be
    // released.
    promise->finish();
  });
  return future;
}

std::optional<db::Organization> OrganizationsRepository::findById(const QString& id) {
  return db_.byId<db::Organization>(id);
}

std::shared_ptr<db::Watch<std::optional<db::Organization>>> OrganizationsRepository::watchById(const QString& id) {
  return db_.watch<std::optional<db::Organization>>({QStringLiteral("organizations")},
                                                    [this, id] { return findById(id); });
}

// Every setting is sent on each call, so the caller must fill the whole struct from the current
// values; a field left alone sends its default, for example false for `helpersEnabled`.
QFuture<void> OrganizationsRepository::setSettings(const OrganizationSettings& s) {
  Json p = Json::object();
  p["p_venues_enabled"] = s.venuesEnabled;
  p["p_email_notifications_enabled"] = s.emailNotificationsEnabled;
  p["p_chat_enabled"] = s.chatEnabled;
  p["p_weather_enabled"] = s.weatherEnabled;
  p["p_internal_notifications_enabled"] = s.internalNotificationsEnabled;
  p["p_helpers_enabled"] = s.helpersEnabled;
  p["p_events_enabled"] = s.eventsEnabled;
  p["p_challenges_enabled"] = s.challengesEnabled;
  // No main venue is sent as an explicit null, so the key is present either way.
  p["p_main_venue_id"] = s.mainVenueId ? Json(s.mainVenueId->toStdString()) : Json(nullptr);
  return asVoid(callRemoteProcedure(backend_, QStringLiteral("set_organization_settings"), p, std::nullopt));
}

QFuture<void> OrganizationsRepository::setScoreboardConfig(const QString& configJson, const QString& baseJson) {
  Json p = Json::object();
  p["p_base"] = baseJson.toStdString();
  p["p_config"] = configJson.toStdString();
  return asVoid(callRemoteProcedure(backend_, QStringLiteral("merge_organization_scoreboard_config"), p, std::nullopt));
}

QFuture<void> OrganizationsRepository::setLogo(const std::optional<QString>& base64) {
  Json p = Json::object();
  // None and an empty text reach the server as the same empty string.
  p["p_data"] = base64.value_or(QString()).toStdString();
  return asVoid(callRemoteProcedure(backend_, QStringLiteral("set_organization_logo"), p, std::nullopt));
}

QFuture<QString> OrganizationsRepository::regenerateJoinCode() {
  return callRemoteProcedure(backend_, QStringLiteral("regenerate_join_code"), Json::object(),
                             QStringLiteral("code_generation_exhausted"));
}

QFuture<void> OrganizationsRepository::setJoinCodeActive(bool active) {
  Json p = Json::object();
  p["p_active"] = active;
  return asVoid(callRemoteProcedure(backend_, QStringLiteral("set_join_code_active"), p, std::nullopt));
}

QFuture<QString> OrganizationsRepository::joinByCode(const QString& code) {
  // Comes before the check of the code, so a missing cloud is reported even for blank input.
  if (!backend_ || !backend_->isCloudEnabled()) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  }
  // Typed codes may differ in case and outer spaces: " ab12 " is sent as "AB12".
  const QString normalized = trimText(code).toUpper();
  if (normalized.isEmpty()) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("invalid_join_code"))));
  }
  Json p = Json::object();
  p["p_code"] = normalized.toStdString();
  return callRemoteProcedure(backend_, QStringLiteral("join_organization_by_code"), p,
                             QStringLiteral("invalid_join_code"));
}

}  // namespace kx
