/*
 * Short builders for match results and standings, and converters that turn engine output into id
 * strings, so that the engine tests can state expectations as plain lists.
 */
#pragma once
#include <QSet>
#include <QStringList>
#include <ostream>
#include <vector>

#include "core/turnier/turnier_logic.h"
#include "support/qt_print.h"

namespace kx::test {

// The higher score wins; equal scores would name b the winner.
inline PlayedMatch won(const QString& a, const QString& b, int sa, int sb) { return {a, b, sa, sb, sa > sb ? a : b}; }
inline PlayedMatch bye(const QString& a, int sa = 13, int sb = 7) { return {a, std::nullopt, sa, sb, a}; }

inline std::vector<TeamStats> rankedRows(const QStringList& ids) {
  std::vector<TeamStats> rows;
  // Only the id is set: the rank lies in the order of the list.
  for (const QString& id : ids) rows.push_back(TeamStats{id});
  return rows;
}

inline QStringList idsOf(const std::vector<TeamStats>& rows) {
  QStringList ids;
  for (const auto& r : rows) ids << r.id;
  return ids;
}

// "a-b" for a pairing, "a" alone for a bye.
inline QStringList show(const std::vector<Pairing>& round) {
  QStringList out;
  for (const Pairing& p : round) out << (p.b ? p.a + u'-' + *p.b : p.a);
  return out;
}

inline QSet<QString> keys(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  QSet<QString> set;
  // Uses the engine's own key, so the set matches its lookups.
  for (const auto& [x, y] : pairs) set.insert(TurnierLogic::pairKey(QString::fromUtf8(x), QString::fromUtf8(y)));
  return set;
}

}  // namespace kx::test
