#pragma once
// One GET request on a client of its own, for the small web look-ups (weather,
// geocoding). The answer is the body of a 200 response or none: every failure
// (no connection, a head that does not arrive in time, another status) ends in
// none, and the client is torn down on every path.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kx {

class PreferenceStore;

// A web service's address for this run: the environment's `variable` when set
// and not blank, else the settings file's `key`, else `fallback`. Only an
// http(s) address with a host replaces the fallback.
QUrl serviceAddress(const char* variable, const QString& key, const QUrl& fallback, const PreferenceStore* file,
                    const std::function<QString(const char*)>& environment);

struct HttpGetOptions {
  // Time until the response head must have arrived. Qt does not report the
  // connect phase on its own, so opening the connection counts toward it.
  int headTimeoutMs = 10000;
  QList<QPair<QByteArray, QByteArray>> headers;
};

// `done` is called exactly once, always from the event loop.
void httpGetBody(const QUrl& url, const HttpGetOptions& options, std::function<void(std::optional<QByteArray>)> done);
// The same for a POST of `body` (the headers give its content type).
void httpPostBody(const QUrl& url, const HttpGetOptions& options, const QByteArray& body,
                  std::function<void(std::optional<QByteArray>)> done);

}  // namespace kx
