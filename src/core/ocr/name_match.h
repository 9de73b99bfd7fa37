#pragma once
// The parts names are compared with: the comparable form of a name and how
// near a misread name is to a candidate (PlayerNameMatcher decides whom a
// name fits).
#include <QString>
#include <QStringList>
#include <optional>

#include "core/util/text.h"  // normalizeMatchName

namespace kx {

// The score of one candidate: 1000 equal, 500 − length gap when one contains
// the other, else 100 per shared word of two or more letters − gap (0 without one).
int nameMatchScore(const QString& normalizedName, const QString& normalizedCandidate);

}  // namespace kx
