/*
 * Carries the sync layer's reads and writes to the backend client and translates the answers back.
 * Writes and page reads become REST queries or the push_rows procedure, and their callbacks pass
 * through answer() or rowsAnswer(), which reduce a response to an optional error and, for the
 * latter, checked rows. Two flags remember which procedures the backend lacks, so that a missing
 * one is asked for once and then bypassed. Change notices come over a realtime channel, and
 * sign-in events reach a single listener.
 */
#include "core/sync/backend_sync_remote.h"

#include <memory>

#include "core/sync/backend/realtime_client.h"

namespace kx::sync {

namespace {

backend::BackendCallback answer(RemoteDone done) {
  return [done = std::move(done)](const backend::BackendResponse& r) { done(r.error); };
}

// The rows answered, or a failure: an answer that is no list of rows (each
// naming its id where `ids`) says nothing of any row, so nothing may be
// settled, deleted or counted as read from it.
void answerRows(const backend::BackendResponse& r, const RemoteRowsDone& done, bool ids) {
  // Static, so that the reference handed over with a failure refers to a list that still exists.
  static const Json none = Json::array();
  if (r.error) return done(r.error, none);
  const Json* rows = r.parsed.get();
  // An empty body leaves nothing parsed and fails here as well. One bad row fails the whole
  // answer: with `ids` set, [{"id":"a"},{"id":5}] gives an error and no rows.
  bool whole = rows && rows->is_array();
  if (whole)
    for (const auto& row : *rows) {
      if (!row.is_object()) {
        whole = false;
        break;
      }
      if (!ids) continue;
      const auto id = row.find("id");
      if (id == row.end() || !id->is_string()) {
        whole = false;
        break;
      }
    }
  if (!whole)
    return done(BackendError(BackendError::Kind::Network, 0, {}, QStringLiteral("answer is no list of rows")), none);
  done(std::nullopt, *rows);
}

backend::BackendCallback rowsAnswer(RemoteRowsDone done, bool ids) {
  return [done = std::move(done), ids](const backend::BackendResponse& r) { answerRows(r, done, ids); };
}

}  // namespace

BackendSyncRemote::BackendSyncRemote(backend::BackendClient& client, QObject* parent)
    : QObject(parent), client_(&client) {
  connect(&client.auth(), &backend::AuthClient::authStateChanged, this, [this](backend::AuthEvent e) {
    // Looked up at each event, so the listener may be set, replaced or emptied long after this
    // connection is made.
    if (!listener_) return;
    listener_(e == backend::AuthEvent::SignedIn         ? RemoteAuthEvent::SignedIn
              : e == backend::AuthEvent::TokenRefreshed ? RemoteAuthEvent::TokenRefreshed
                                                        : RemoteAuthEvent::Other);
  });
}

bool BackendSyncRemote::hasSession() const { return client_ && client_->auth().session().has_value(); }

std::optional<QString> BackendSyncRemote::sessionUserId() const {
  if (!client_) return std::nullopt;
  const auto s = client_->auth().session();
  // A session without a user id counts as none here, although hasSession() still says true.
  if (!s || s->userId().isEmpty()) return std::nullopt;
  return s->userId();
}

void BackendSyncRemote::upsert(const QString& table, const Json& rows, RemoteDone done) {
  client_->from(table).upsert(rows, answer(std::move(done)));
}

void BackendSyncRemote::upsertReturning(const QString& table, const Json& rows, const QString& columns,
                                        RemoteRowsDone done) {
  // Ids are checked only if "id" stands by itself between commas: "id,name" asks for the check,
  // "*" does not.
  client_->from(table).select(columns).returnRows().upsert(
      rows, rowsAnswer(std::move(done), columns.split(QLatin1Char(',')).contains(QLatin1String("id"))));
}

void BackendSyncRemote::pushRows(const QString& table, const Json& rows, RemoteRowsDone done) {
  // The procedure takes a list, so a single row {"id":"a"} is sent as [{"id":"a"}].
  if (!pushProcedure_) return SyncRemote::pushRows(table, rows, std::move(done));
  // The parameters written out as they stand: a copy of the rows into a
  // parameters object would cost as much as the writing, while the next
  // request waits for it.
  const QByteArray body =
      "{\"p_table\":" + QByteArray::fromStdString(Json(table.toStdString()).dump()) +
      ",\"p_rows\":" + QByteArray::fromStdString(rows.is_array() ? rows.dump() : Json::array({rows}).dump()) + '}';
  // The answer may come after this object is gone; the guarded pointer then keeps the fallback
  // from touching it, and the error is passed on instead.
  QPointer<BackendSyncRemote> self(this);
  client_->rpc(QStringLiteral("push_rows"), body,
               [self, table, body, done = std::move(done)](const backend::BackendResponse& r) mutable {
                 // A backend of earlier migrations: the plain upsert does the same, slower.
                 if (r.error && r.error->code() == QLatin1String("PGRST202") && self) {
                   // From now on pushes skip the procedure. The rows are read back out of the
                   // body, because the caller's reference need not be valid any more.
                   self->pushProcedure_ = false;
                   return self->SyncRemote::pushRows(table, Json::parse(body.constData())["p_rows"], std::move(done));
                 }
                 answerRows(r, done, true);
               });
}

void BackendSyncRemote::update(const QString& table, const QString& id, const Json& values, RemoteDone done) {
  client_->from(table).eq(QStringLiteral("id"), id).update(values, answer(std::move(done)));
}

void BackendSyncRemote::remove(const QString& table, const QStringList& ids, RemoteDone done) {
  auto q = client_->from(table);
  if (ids.size() == 1) q.eq(QStringLiteral("id"), ids.front());
  else q.in(QStringLiteral("id"), ids);
  q.remove(answer(std::move(done)));
}

void BackendSyncRemote::fetch(const RemotePage& page, RemoteRowsDone done) {
  auto q = client_->from(page.table);
  q.select(QStringLiteral("*"));
  // Take rows (5,a), (5,b) and (6,c) as cursor and tie values. TieAfter with 5 and a gives (5,b),
  // After with 5 gives (6,c), and From with 5 gives all three. TieAfter stays within one cursor
  // value, so After has to follow it to reach the rest.
  switch (page.range) {
    case RemotePage::Range::All: break;
    case RemotePage::Range::From: q.gte(page.cursorColumn, page.at); break;
    case RemotePage::Range::After: q.gt(page.cursorColumn, page.at); break;
    case RemotePage::Range::TieAfter:
      q.eq(page.cursorColumn, page.at);
      q.gt(page.tieColumn, page.tieAfter);
      break;
  }
  // The upper bound is exclusive: From 5 with a bound of 8 reads 5 up to but not including 8.
  if (!page.below.isEmpty()) q.lt(page.cursorColumn, page.below);
  // Ascending with nulls last. The tie column then orders rows that share a cursor value, which
  // resuming with TieAfter depends on.
  q.order(page.cursorColumn, true, false);
  if (!page.tieColumn.isEmpty()) q.order(page.tieColumn, true);
  q.offset(page.offset).limit(page.limit);
  q.get(rowsAnswer(std::move(done), false));
}

void BackendSyncRemote::horizon(RemoteTimeDone done) {
  // Neither an error nor a time means that the backend offers no horizon; the caller must tell
  // this from a failure. Here the answer comes before the call returns.
  if (!horizonProcedure_) return done(std::nullopt, std::nullopt);
  QPointer<BackendSyncRemote> self(this);
  client_->rpc(QStringLiteral("sync_horizon"), Json::object(),
               [self, done = std::move(done)](const backend::BackendResponse& r) {
                 // A backend of earlier migrations reads every row it has committed.
                 if (r.error && r.error->code() == QLatin1String("PGRST202")) {
                   if (self) self->horizonProcedure_ = false;
                   return done(std::nullopt, std::nullopt);
                 }
                 if (r.error) return done(r.error, std::nullopt);
                 // The parse is told not to throw: unreadable text gives a discarded value, which
                 // is no string and ends as an error below.
                 const Json at = r.parsed ? *r.parsed : Json::parse(r.body.toStdString(), nullptr, false);
                 if (!at.is_string() || at.get<std::string>().empty())
                   return done(
                       BackendError(BackendError::Kind::Network, 0, {}, QStringLiteral("answer is no server time")),
                       std::nullopt);
                 done(std::nullopt, QString::fromStdString(at.get<std::string>()));
               });
}

bool BackendSyncRemote::subscribeChanges(const QString& channel, const QStringList& tables,
                                         std::function<void()> onChange) {
  if (!client_) return false;
  auto* c = client_->realtime().channel(channel);
  for (const QString& t : tables)
    c->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), t, [onChange](const Json&) { onChange(); });
  // Comes after the bindings, because on an open connection the join is sent at once with those
  // present. The true returned below means that the subscription was requested, not that the
  // server has accepted it.
  c->subscribe();
  return true;
}

void BackendSyncRemote::removeChannel(const QString& channel) {
  if (!client_) return;
  // channel() makes a channel when none has the name, so the pointer is never null; one made only
  // for this call is erased again at once.
  client_->realtime().removeChannel(client_->realtime().channel(channel));
}

void BackendSyncRemote::setAuthListener(std::function<void(RemoteAuthEvent)> listener) {
  listener_ = std::move(listener);
}

}  // namespace kx::sync

#include "moc_backend_sync_remote.cpp"
