// An answer is whole or it is a failure: for every request the backend
// client makes, and for the rows the synchroniser reads from it.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "core/sync/backend_sync_remote.h"
#include "support/event_loop.h"

using namespace kx;
using kx::backend::BackendClient;
using kx::backend::BackendError;
using kx::backend::BackendResponse;

namespace {

// With an empty type no Content-Type header is appended, so those cases stand for an answer that
// names no type rather than one with an empty header.
BackendResponse answerOf(int status, const QByteArray& type, const QByteArray& body) {
  BackendResponse r;
  r.status = status;
  r.body = body;
  if (!type.isEmpty()) r.headers.append({"Content-Type", type});
  return r;
}

// Calls wholeOrError directly on hand-made responses. Status, transport error and length are set
// independently, so breaks such as a 200 that is cut off after its status need no real connection.
TEST(NothingLostWholeAnswers, OnlyAWholeReadableAnswerIsOne) {
  struct Case {
    const char* what;
    int status;
    QNetworkReply::NetworkError network;
    QByteArray type, body;
    // The announced length of the body. An invalid QVariant means none was announced, and then the
    // length cannot be held against the answer.
    QVariant length;
    // When set, the length counts the compressed bytes on the wire and must not be compared with
    // the decoded body: 7 against 34 bytes still passes.
    bool encoded;
    bool ok;
    // Compared only when an error comes back, so in the successful cases the value is a filler.
    BackendError::Kind kind;
  };
  using E = QNetworkReply::NetworkError;
  using K = BackendError::Kind;
  // These 34 bytes are cut in several ways below. The 20-byte cut breaks the JSON as well, but the
  // version with one extra space is still valid JSON, so there the length alone must cause the
  // refusal.
  const QByteArray rows = R"([{"id":"a","overruled_fields":[]}])";
  const Case cases[] = {
      {"whole rows", 200, E::NoError, "application/json", rows, rows.size(), false, true, K::Network},
      {"no content", 204, E::NoError, {}, {}, QVariant(), false, true, K::Network},
      {"closed after the status", 200, E::RemoteHostClosedError, "application/json", rows.left(9), rows.size(), false,
       false, K::Network},
      {"stalled past the limit", 200, E::OperationCanceledError, "application/json", rows.left(9), rows.size(), false,
       false, K::Network},
      {"timed out", 200, E::TimeoutError, "application/json", {}, rows.size(), false, false, K::Network},
      {"short of its length", 200, E::NoError, "application/json", rows.left(20), rows.size(), false, false,
       K::Network},
      {"longer than its length", 200, E::NoError, "application/json", rows + " ", rows.size(), false, false,
       K::Network},
      {"compressed: length of the wire", 200, E::NoError, "application/json", rows, 7, true, true, K::Network},
      {"unreadable JSON", 200, E::NoError, "application/json", "[{\"id\":", QVariant(), false, false, K::Network},
      {"object answer", 200, E::NoError, "application/vnd.pgrst.object+json", R"({"id":"a"})", QVariant(), false, true,
       K::Network},
      {"bytes of a file", 200, E::NoError, "application/octet-stream", "\x89PNG[", QVariant(), false, true, K::Network},
      {"no answer at all", 0, E::ConnectionRefusedError, {}, {}, QVariant(), false, false, K::Network},
      {"refusal", 403, E::ContentAccessDenied, "application/json", R"({"code":"42501","message":"no"})", QVariant(),
       false, false, K::Rest},
      {"refusal cut short", 500, E::RemoteHostClosedError, "application/json", R"({"code":"23)", QVariant(), false,
       false, K::Rest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh, non-const copy for each case, because wholeOrError stores the parsed JSON in the
    // response it is given.
    BackendResponse r = answerOf(c.status, c.type, c.body);
    const auto error = BackendClient::wholeOrError(BackendClient::ErrorShape::Rest, r, c.network, QStringLiteral("net"),
                                                   c.length, c.encoded);
    EXPECT_EQ(!error.has_value(), c.ok);
    if (error) {
      // The status outranks the transport error here: 403 and a 500 that breaks off both stay
      // Rest, while status 0 and a damaged 200 are Network.
      EXPECT_EQ(int(error->kind()), int(c.kind));
    }
    // The test for "json" also matches application/vnd.pgrst.object+json. It leaves out the file
    // bytes and the empty 204, for which no parsed value is demanded.
    if (c.ok && c.type.contains("json") && !c.body.isEmpty()) {
      ASSERT_TRUE(r.parsed);
      EXPECT_EQ(*r.parsed, Json::parse(c.body.toStdString()));
    }
  }
}

// A server of one canned answer for every request.
struct CannedServer {
  QTcpServer server;
  // Read when a request arrives, not when the server is built, so a test can change it between
  // requests but must set it before sending one.
  QByteArray answer;
  CannedServer() {
    // Port 0 lets the system choose a free port. url() reads the choice back and is therefore only
    // usable after this call.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          // The reply goes out on the read that holds the blank line ending the request headers; a
          // request body arriving later is not waited for.
          if (!s->readAll().contains("\r\n\r\n")) return;
          s->write(answer);
          // Closes only after the pending bytes are written, so the client receives the full
          // answer before the connection ends.
          s->disconnectFromHost();
        });
      }
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())); }
};

// The length is taken from the body itself, so each answer is whole on the wire and a failure
// below can only come from what the body says.
QByteArray http(const QByteArray& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Rows the synchroniser would settle, delete or take as read must come as a
// list of rows, each pushed one naming its id; anything else says nothing.
TEST(NothingLostWholeAnswers, TheRowsAnsweredAreAListOfRowsOrAFailure) {
  CannedServer canned;
  backend::BackendConfig config;
  config.url = canned.url();
  config.publishableKey = QStringLiteral("key");
  BackendClient client(config);
  sync::BackendSyncRemote remote(client);
  struct Case {
    QByteArray body;
    // A push is stricter than a fetch: a row without an id, or with the number 7 as its id, is
    // refused after a push but accepted as a fetched row.
    bool pushOk, fetchOk;
  };
  const Case cases[] = {
      {R"([{"id":"a","overruled_fields":[]}])", true, true},
      {"[]", true, true},
      {R"({"id":"a"})", false, false},
      {R"([{"overruled_fields":[]}])", false, true},
      {R"([{"id":7}])", false, true},
      {R"(["a"])", false, false},
      {"null", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    canned.answer = http(c.body);
    for (const bool push : {true, false}) {
      // The outer optional tells whether done has run, the inner one whether it reported an error.
      // Both start empty for each request.
      std::optional<std::optional<BackendError>> error;
      Json rows;
      auto done = [&](const std::optional<BackendError>& e, const Json& r) {
        // Assigning an empty e still fills the outer optional, so a success ends the wait below
        // just as a failure does.
        error = e;
        rows = r;
      };
      if (push) {
        remote.pushRows(QStringLiteral("players"), Json::array({Json{{"id", "a"}}}), done);
      } else {
        sync::RemotePage page;
        page.table = QStringLiteral("players");
        page.cursorColumn = QStringLiteral("synced_at");
        remote.fetch(page, done);
      }
      // ASSERT rather than EXPECT, because the lines below dereference error and must not run if
      // the callback never came.
      ASSERT_TRUE(test::waitUntil([&] { return error.has_value(); }, 10000));
      const bool ok = push ? c.pushOk : c.fetchOk;
      EXPECT_EQ(!error->has_value(), ok) << (push ? "push" : "fetch");
      if (!ok) {
        EXPECT_TRUE((*error)->isNetwork());
        // A failure must hand over an empty list, so that code acting on the rows finds nothing to
        // settle or delete.
        EXPECT_TRUE(rows.is_array() && rows.empty());
      }
    }
  }
}

}  // namespace
