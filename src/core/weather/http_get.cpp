/*
 * Picks a service's address from its possible sources and runs single GET or POST requests, each
 * on a network manager of its own. The lambdas on the head timer and the reply share one state,
 * and the first outcome among them calls finish, which tears the request down and hands over the
 * answer. The calling thread needs a running event loop.
 */
#include "core/weather/http_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/settings/preference_store.h"

namespace kx {

QUrl serviceAddress(const char* variable, const QString& key, const QUrl& fallback, const PreferenceStore* file,
                    const std::function<QString(const char*)>& environment) {
  QString url = environment ? environment(variable).trimmed() : QString();
  // The file is asked only when the environment gives nothing but blanks. An unusable value there,
  // such as one with an ftp scheme, leads straight to the fallback.
  if (url.isEmpty() && file) {
    try {
      url = file->getString(key).value_or(QString()).trimmed();
    } catch (...) {
      url.clear();  // a wrongly typed value counts as unset
    }
  }
  // Only an address a request can go to replaces the default.
  if (const QUrl parsed(url); !url.isEmpty() && parsed.isValid() && !parsed.host().isEmpty() &&
                              (parsed.scheme() == QLatin1String("https") || parsed.scheme() == QLatin1String("http")))
    return parsed;
  return fallback;
}

namespace {

// State of one request, kept alive by the lambdas that capture it. The client is parent to the
// timer and the reply, so deleting it frees both, ends the connections and with them releases this
// state.
struct PendingGet {
  QNetworkAccessManager* client = nullptr;
  QPointer<QNetworkReply> reply;
  QTimer* headTimer = nullptr;
  bool finished = false;
  std::function<void(std::optional<QByteArray>)> done;

  void finish(std::optional<QByteArray> body) {
    if (finished) return;
    finished = true;
    headTimer->stop();
    if (reply) {
      // Comes before abort(), which emits finished() and would otherwise run the handler again
      // from in here.
      QObject::disconnect(reply, nullptr, nullptr, nullptr);
      if (reply->isRunning()) reply->abort();
    }
    // Deferred, because finish runs inside a signal of the client's own timer or reply.
    client->deleteLater();
    auto callback = std::move(done);
    if (callback) callback(std::move(body));
  }
};

int statusOf(QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

}  // namespace

namespace {

void httpRequestBody(const QUrl& url, const HttpGetOptions& options, const std::optional<QByteArray>& postBody,
                     std::function<void(std::optional<QByteArray>)> done) {
  auto state = std::make_shared<PendingGet>();
  state->done = std::move(done);
  state->client = new QNetworkAccessManager();
  state->headTimer = new QTimer(state->client);
  state->headTimer->setSingleShot(true);

  QNetworkRequest request(url);
  for (const auto& [name, value] : options.headers) request.setRawHeader(name, value);
  state->reply = postBody ? state->client->post(request, *postBody) : state->client->get(request);
  QNetworkReply* reply = state->reply;

  QObject::connect(state->headTimer, &QTimer::timeout, state->client, [state] { state->finish(std::nullopt); });
  // Zero or a negative timeout becomes 1 ms.
  state->headTimer->start(std::max(1, options.headTimeoutMs));

  QObject::connect(reply, &QNetworkReply::metaDataChanged, state->client, [state, reply] {
    const int status = statusOf(reply);
    // No HTTP status has come yet, so the timer runs on.
    if (status == 0) return;
    // The timer bounds the head alone; a long body is not cut off by it.
    state->headTimer->stop();
    // A redirect is followed by the client; any other status is final and
    // its body is not worth reading.
    if (status != 200 && (status < 300 || status >= 400)) state->finish(std::nullopt);
  });
  QObject::connect(reply, &QNetworkReply::finished, state->client, [state, reply] {
    // A connection that breaks after a 200 head also ends in none, so a partial body is not handed
    // on.
    if (reply->error() != QNetworkReply::NoError || statusOf(reply) != 200) {
      state->finish(std::nullopt);
      return;
    }
    state->finish(reply->readAll());
  });
}

}  // namespace

void httpGetBody(const QUrl& url, const HttpGetOptions& options, std::function<void(std::optional<QByteArray>)> done) {
  httpRequestBody(url, options, std::nullopt, std::move(done));
}

void httpPostBody(const QUrl& url, const HttpGetOptions& options, const QByteArray& body,
                  std::function<void(std::optional<QByteArray>)> done) {
  httpRequestBody(url, options, body, std::move(done));
}

}  // namespace kx
