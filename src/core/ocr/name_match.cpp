/*
 * Scores two normalised names by equality, then containment, then shared words.
 */
#include "core/ocr/name_match.h"

#include <QSet>
#include <cstdlib>

namespace kx {
namespace {

QSet<QString> wordsOf(const QString& normalized) {
  QSet<QString> out;
  for (const QString& w : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (w.size() >= 2) out.insert(w);
  return out;
}

}  // namespace

int nameMatchScore(const QString& a, const QString& b) {
  if (a == b) return 1000;
  const int gap = int(std::abs(a.size() - b.size()));
  if (a.contains(b) || b.contains(a)) return 500 - gap;
  // Sets count a repeated word once: "karl muller" and "karl miller" share only "karl", so 100 −
  // 0.
  const QSet<QString> shared = wordsOf(a) & wordsOf(b);
  if (shared.isEmpty()) return 0;
  return 100 * int(shared.size()) - gap;
}

}  // namespace kx
