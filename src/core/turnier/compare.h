#pragma once
// Three-way comparisons shared by every standings order: negative when x
// ranks first, 0 when equal, positive when y ranks first.
#include <QHash>
#include <QString>

namespace kx::ranking {

template <class T>
int cmpDesc(T x, T y) {
  return x > y ? -1 : (x < y ? 1 : 0);
}

inline int cmpIdAsc(const QString& x, const QString& y) {
  const int c = QString::compare(x, y, Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The tie-break cascade of a level group (team or player rows): code 1 head-to-head
// wins (from h2h), 2 balls scored, 3 ball ratio (by `ratio`), else ball difference;
// the id decides last so the order is total.
template <class Row, class RatioCmp>
int tieBreakCascade(const Row& x, const Row& y, const QHash<QString, int>& h2h, int tieBreak, RatioCmp ratio) {
  int c = 0;
  switch (tieBreak) {
    case 1:
      if ((c = cmpDesc(h2h.value(x.id), h2h.value(y.id)))) return c;
      if ((c = cmpDesc(x.diff(), y.diff()))) return c;
      if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
      break;
    case 2:
      if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
      if ((c = cmpDesc(x.diff(), y.diff()))) return c;
      break;
    case 3:
      if ((c = ratio(x, y))) return c;
      if ((c = cmpDesc(x.diff(), y.diff()))) return c;
      if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
      break;
    default:
      if ((c = cmpDesc(x.diff(), y.diff()))) return c;
      if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
      break;
  }
  return cmpIdAsc(x.id, y.id);
}

}  // namespace kx::ranking
