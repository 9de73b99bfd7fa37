#include "core/sync/supabase_rest_writer.h"

namespace kx::sync {

void SupabaseRestWriter::apply(const QString& id, const QString& table, RestWriteType kind,
                               const std::optional<Json>& data, RemoteDone done) {
  switch (kind) {
    case RestWriteType::put: {
      Json row = Json::object();
      row["id"] = id.toStdString();
      if (data && data->is_object())
        for (auto it = data->begin(); it != data->end(); ++it) row[it.key()] = it.value();
      remote_.upsert(table, row, std::move(done));
      return;
    }
    case RestWriteType::patch:
      remote_.update(table, id, data && data->is_object() ? *data : Json::object(), std::move(done));
      return;
    case RestWriteType::del: remote_.remove(table, {id}, std::move(done)); return;
  }
}

void SupabaseRestWriter::applyBulkUpsert(const QString& table, const Json& rows, RemoteDone done) {
  if (!rows.is_array() || rows.empty()) return done(std::nullopt);
  remote_.upsert(table, rows, std::move(done));
}

void SupabaseRestWriter::applyBulkDelete(const QString& table, const QStringList& ids, RemoteDone done) {
  if (ids.isEmpty()) return done(std::nullopt);
  remote_.remove(table, ids, std::move(done));
}

void SupabaseRestWriter::upsertKept(const QString& table, const Json& rows, RemoteRowsDone done) {
  remote_.pushRows(table, rows, std::move(done));
}

void SupabaseRestWriter::fetchRow(const QString& table, const QString& id, RemoteRowsDone done) {
  // The first row from `id` on in id order: the row itself when the server has it.
  RemotePage page;
  page.table = table;
  page.cursorColumn = QStringLiteral("id");
  page.range = RemotePage::Range::From;
  page.at = id;
  page.limit = 1;
  remote_.fetch(page, [id, done = std::move(done)](const std::optional<BackendError>& error, const Json& rows) {
    if (error) return done(error, Json::array());
    Json out = Json::array();
    for (const auto& r : rows)
      if (r.is_object() && r.value("id", Json()) == Json(id.toStdString())) out.push_back(r);
    done(std::nullopt, out);
  });
}

bool SupabaseRestWriter::isFatal(const BackendError& error) {
  if (error.kind() != BackendError::Kind::Rest) return false;
  const QString& c = error.code();
  // 23…: integrity violations. 22…: data exceptions (a malformed date, a
  // number out of range, a text too long): the same row fails the same way
  // every time and would otherwise hold up the whole outbox behind it.
  if (c.startsWith(QLatin1String("23")) || c.startsWith(QLatin1String("22"))) return true;
  // 54000: a text over the server's bound. A run refused for it goes again
  // row by row, so only the row that holds the text is refused.
  if (c == QLatin1String("54000")) return true;
  static const QStringList fatal = {"42501", "42P01", "42703", "PGRST116", "PGRST204", "PGRST205"};
  return fatal.contains(c);
}

}  // namespace kx::sync
