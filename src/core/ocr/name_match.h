#pragma once
// Maps a recognised or imported name onto the best-fitting candidate,
// tolerant of case, accents, misspellings and partial names.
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
// Index of the first candidate with the highest score above 0, else none.
std::optional<int> bestNameMatch(const QString& name, const QStringList& candidates);
// The same over names already normalised (a long list matched many times).
std::optional<int> bestNormalizedNameMatch(const QString& normalizedName, const QStringList& normalizedCandidates);

}  // namespace kx
