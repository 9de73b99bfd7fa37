#pragma once
// The parts names are compared with: the comparable form of a name and how
// near a misread name is to a candidate (PlayerNameMatcher decides whom a
// name fits).
#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// Lower case, accents folded ("ß" to "ss"), every other character than a–z,
// 0–9 and the blank a blank, blanks collapsed and trimmed.
QString normalizeMatchName(const QString& name);
// The score of one candidate: 1000 equal, 500 − length gap when one contains
// the other, else 100 per shared word of two or more letters − gap (0 without one).
int nameMatchScore(const QString& normalizedName, const QString& normalizedCandidate);

}  // namespace kx
