/*
 * Translates rows between the backend's JSON objects and the values SQLite stores, guided by the
 * column kinds of the local schema. The constructor builds a map from table to column to kind, and
 * both directions consult it. Incoming keys the map does not know are dropped, while outgoing
 * columns are sent whether known or not.
 */
#include "core/sync/sync_row_codec.h"

namespace kx::sync {

SyncRowCodec::SyncRowCodec() {
  for (const db::TableInfo* t : db::schemaTables()) {
    auto& cols = columnTypes_[t->sqlName];
    for (const auto& c : t->columns) cols.insert(c.sqlName, c.kind);
  }
}

bool SyncRowCodec::hasColumn(const QString& table, const QString& column) const {
  return columnKind(table, column).has_value();
}

// Answers none for an unknown table as well as for an unknown column; callers cannot tell the two
// apart.
std::optional<db::ColKind> SyncRowCodec::columnKind(const QString& table, const QString& column) const {
  auto t = columnTypes_.constFind(table);
  if (t == columnTypes_.constEnd()) return std::nullopt;
  auto c = t->constFind(column);
  if (c == t->constEnd()) return std::nullopt;
  return *c;
}

namespace {

// Goes by the JSON type alone, not the column's kind. An array or object is stored as its JSON
// text, so [1,2] becomes the text "[1,2]".
db::SqlValue jsonToSql(const Json& v) {
  if (v.is_null()) return db::sqlNull();
  if (v.is_boolean()) return db::sqlBool(v.get<bool>());
  if (v.is_number_integer()) return int64_t(v.get<int64_t>());
  if (v.is_number_unsigned()) return int64_t(v.get<uint64_t>());
  if (v.is_number_float()) return v.get<double>();
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  return QString::fromStdString(v.dump());
}

}  // namespace

namespace {

// The keys of the rows read last, by position, with the local column each
// names: a page's rows all have the same keys in the same order, so that a
// first sync looks each up once, not once a row.
struct KeyAt {
  std::string key;
  QString column;
  std::optional<db::ColKind> kind;
};
struct KeysRead {
  QString table;
  std::vector<KeyAt> keys;
};

}  // namespace

SyncRowCodec::LocalRow SyncRowCodec::toLocal(const QString& table, const Json& remote) const {
  LocalRow out;
  if (!remote.is_object()) return out;
  // One per thread, so this const method needs no lock for it. It holds the keys of one table at a
  // time; rows of alternating tables start it afresh.
  thread_local KeysRead last;
  if (last.table != table) {
    last.table = table;
    last.keys.clear();
  }
  out.columns.reserve(qsizetype(remote.size()));
  out.values.reserve(remote.size());
  size_t at = 0;
  for (auto it = remote.begin(); it != remote.end(); ++it, ++at) {
    // Two rows {id, name} in a row cost two lookups, not four. If the next row lacks id, name
    // arrives at position 0, fails the comparison and is looked up again, so a kind is not taken
    // from another key.
    if (at >= last.keys.size() || last.keys[at].key != it.key()) {
      KeyAt k{it.key(), QString::fromStdString(it.key()), std::nullopt};
      k.kind = columnKind(table, k.column);
      if (at >= last.keys.size()) last.keys.push_back(std::move(k));
      else last.keys[at] = std::move(k);
    }
    const KeyAt& key = last.keys[at];
    const auto& kind = key.kind;
    if (!kind) continue;
    const Json& v = it.value();
    db::SqlValue value;
    if (v.is_null()) {
      value = db::sqlNull();
    } else if (*kind == db::ColKind::Boolean) {
      // Only true and the number 1 count as on; 2 or the text "true" gives false. Null was handled
      // before and stays null.
      const bool on = (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() == 1.0);
      value = db::sqlBool(on);
    } else if (*kind == db::ColKind::Timestamp) {
      value = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
    } else {
      value = jsonToSql(v);
    }
    // Both lists grow together: values[i] belongs to columns[i].
    out.columns << key.column;
    out.values.push_back(std::move(value));
  }
  return out;
}

Json SyncRowCodec::toRemote(const QString& table, const db::RowSource& local) const {
  Json out = Json::object();
  // A row's column names are distinct: append in order rather than look each
  // key up in the ordered object first.
  auto& fields = out.get_ref<Json::object_t&>();
  fields.reserve(size_t(local.columnCount()));
  for (int i = 0; i < local.columnCount(); ++i) {
    const QString name = local.columnName(i);
    const db::SqlValue v = local.value(i);
    std::string key = name.toStdString();
    Json value;
    if (db::isNull(v)) {
      value = nullptr;
    } else if (columnKind(table, name) == db::ColKind::Boolean && std::holds_alternative<int64_t>(v)) {
      // Any nonzero integer goes out as true. Without a known kind the column would go out as a
      // plain number.
      value = std::get<int64_t>(v) != 0;
    } else if (std::holds_alternative<int64_t>(v)) {
      value = std::get<int64_t>(v);
    } else if (std::holds_alternative<double>(v)) {
      value = std::get<double>(v);
    } else {
      value = std::get<QString>(v).toStdString();
    }
    fields.emplace_back(std::move(key), std::move(value));
  }
  return out;
}

}  // namespace kx::sync
