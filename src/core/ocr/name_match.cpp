#include "core/ocr/name_match.h"

#include <QSet>
#include <cstdlib>

namespace kx {
namespace {

QString fold(QChar ch) {
  switch (ch.unicode()) {
    case 0xE4: case 0xE1: case 0xE0: case 0xE2: case 0xE3: case 0xE5: return QStringLiteral("a");
    case 0xE9: case 0xE8: case 0xEA: case 0xEB: return QStringLiteral("e");
    case 0xED: case 0xEC: case 0xEE: case 0xEF: return QStringLiteral("i");
    case 0xF6: case 0xF3: case 0xF2: case 0xF4: case 0xF5: return QStringLiteral("o");
    case 0xFC: case 0xFA: case 0xF9: case 0xFB: return QStringLiteral("u");
    case 0xDF: return QStringLiteral("ss");
    case 0xE7: return QStringLiteral("c");
    case 0xF1: return QStringLiteral("n");
    default: break;
  }
  const char16_t u = ch.unicode();
  if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return QString(ch);
  return QStringLiteral(" ");
}

QSet<QString> wordsOf(const QString& normalized) {
  QSet<QString> out;
  for (const QString& w : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (w.size() >= 2) out.insert(w);
  return out;
}

}  // namespace

QString normalizeMatchName(const QString& name) {
  const QString lower = name.toLower();
  QString folded;
  folded.reserve(lower.size());
  for (QChar ch : lower) folded += fold(ch);
  return folded.simplified();
}

int nameMatchScore(const QString& a, const QString& b) {
  if (a == b) return 1000;
  const int gap = int(std::abs(a.size() - b.size()));
  if (a.contains(b) || b.contains(a)) return 500 - gap;
  const QSet<QString> shared = wordsOf(a) & wordsOf(b);
  if (shared.isEmpty()) return 0;
  return 100 * int(shared.size()) - gap;
}

}  // namespace kx
