#pragma once
// A watched list of one table's rows (a filter and an order) that, after a
// write touching a few of its rows, re-reads only those rows and puts them in
// their place, instead of reading the whole list again. Rows that tie on the
// order stay in rowid order, as a fresh read gives them.
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/db/app_database.h"

namespace kx::db {

struct OrderColumn {
  QString column;  // one of the table's own columns
  bool descending = false;
};

template <class R>
std::shared_ptr<Watch<std::vector<R>>> watchRowsIncrementally(AppDatabase& db, const QString& where,
                                                              const SqlArgs& args, std::vector<OrderColumn> order) {
  struct State {
    std::vector<qint64> rowids;               // per listed row
    std::vector<std::vector<SqlValue>> keys;  // its order values
  };
  const TableInfo& t = R::table();
  QString select = QStringLiteral("SELECT rowid AS kx_rowid");
  QStringList orderBy;
  for (size_t i = 0; i < order.size(); ++i) {
    const QString col = QLatin1Char('"') + order[i].column + QLatin1Char('"');
    select += QStringLiteral(", %1 AS kx_k%2").arg(col).arg(i);
    orderBy << col + (order[i].descending ? QStringLiteral(" DESC") : QString());
  }
  orderBy << QStringLiteral("rowid");
  select += QStringLiteral(", * FROM \"") + t.sqlName + QLatin1Char('"');
  const QString filter = where.isEmpty() ? QStringLiteral("1") : QLatin1Char('(') + where + QLatin1Char(')');
  const QString whole = select + QStringLiteral(" WHERE ") + filter + QStringLiteral(" ORDER BY ") + orderBy.join(", ");
  const QString some =
      select + QStringLiteral(" WHERE ") + filter + QStringLiteral(" AND rowid IN (SELECT value FROM json_each(?))");
  auto state = std::make_shared<State>();
  const size_t nKeys = order.size();

  // Reads rows with their rowid and order values; `take` receives each.
  auto read = [&db, nKeys](const QString& sql, const SqlArgs& a, auto&& take) {
    const auto& table = R::table();
    std::vector<int> map;
    bool mapped = false;
    db.forEach(sql, a, [&](const RowSource& src) {
      if (!mapped) {
        map = table.mapColumns(src);
        mapped = true;
      }
      std::vector<SqlValue> keys;
      keys.reserve(nKeys);
      for (size_t k = 0; k < nKeys; ++k) keys.push_back(src.value(int(k) + 1));
      take(toInt(src.value(0)), std::move(keys), table.readRow(src, map));
    });
  };
  auto query = [read, whole, args, state]() {
    std::vector<R> rows;
    state->rowids.clear();
    state->keys.clear();
    read(whole, args, [&](qint64 rowid, std::vector<SqlValue> keys, R row) {
      state->rowids.push_back(rowid);
      state->keys.push_back(std::move(keys));
      rows.push_back(std::move(row));
    });
    return rows;
  };
  auto delta = [read, some, args, state, order, table = t.sqlName](std::vector<R>& rows, const ChangeSet& changes) {
    auto it = changes.constFind(table);
    if (it == changes.constEnd()) return true;
    if (it->all || state->rowids.size() != rows.size()) return false;
    const QSet<qint64>& changed = it->rowids;
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (changed.contains(state->rowids[i])) continue;
      if (kept != i) {
        rows[kept] = std::move(rows[i]);
        state->rowids[kept] = state->rowids[i];
        state->keys[kept] = std::move(state->keys[i]);
      }
      ++kept;
    }
    rows.resize(kept);
    state->rowids.resize(kept);
    state->keys.resize(kept);
    // Before: the order of SQLite's ORDER BY on the keys, then rowid.
    auto before = [&order](const std::vector<SqlValue>& ka, qint64 ra, const std::vector<SqlValue>& kb, qint64 rb) {
      for (size_t k = 0; k < order.size(); ++k) {
        const int c = compareSql(ka[k], kb[k]);
        if (c != 0) return order[k].descending ? c > 0 : c < 0;
      }
      return ra < rb;
    };
    struct Fresh {
      qint64 rowid;
      std::vector<SqlValue> keys;
      R row;
    };
    std::vector<Fresh> fresh;
    SqlArgs a = args;
    a.push_back(it->rowidArray());
    read(some, a, [&](qint64 rowid, std::vector<SqlValue> keys, R row) {
      fresh.push_back({rowid, std::move(keys), std::move(row)});
    });
    if (fresh.empty()) return true;
    std::sort(fresh.begin(), fresh.end(),
              [&](const Fresh& x, const Fresh& y) { return before(x.keys, x.rowid, y.keys, y.rowid); });
    // One merge of both ordered runs: a batch of new rows costs one pass over
    // the list, not one shift of its tail per row.
    std::vector<R> merged;
    std::vector<qint64> rowids;
    std::vector<std::vector<SqlValue>> keys;
    const size_t total = rows.size() + fresh.size();
    merged.reserve(total);
    rowids.reserve(total);
    keys.reserve(total);
    size_t i = 0;
    for (Fresh& f : fresh) {
      while (i < rows.size() && !before(f.keys, f.rowid, state->keys[i], state->rowids[i])) {
        merged.push_back(std::move(rows[i]));
        rowids.push_back(state->rowids[i]);
        keys.push_back(std::move(state->keys[i]));
        ++i;
      }
      merged.push_back(std::move(f.row));
      rowids.push_back(f.rowid);
      keys.push_back(std::move(f.keys));
    }
    for (; i < rows.size(); ++i) {
      merged.push_back(std::move(rows[i]));
      rowids.push_back(state->rowids[i]);
      keys.push_back(std::move(state->keys[i]));
    }
    rows = std::move(merged);
    state->rowids = std::move(rowids);
    state->keys = std::move(keys);
    return true;
  };
  return db.watch<std::vector<R>>({t.sqlName}, std::move(query), std::move(delta));
}

}  // namespace kx::db
