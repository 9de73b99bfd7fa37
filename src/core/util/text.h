#pragma once
#include <QString>

namespace kx {

// Trims every Unicode white-space character and the byte-order mark at both ends.
QString trimText(const QString& s);
// Trimmed, or no value when nothing is left (free texts are stored that way).
inline bool isBlank(const QString& s) { return trimText(s).isEmpty(); }

// The comparable form of a name: lower case, accents folded ("ß" to "ss"),
// every other character than a–z, 0–9 and the blank a blank, blanks
// collapsed and trimmed.
QString normalizeMatchName(const QString& name);

// A double as the shortest text that reads back to it; integral values keep ".0"
// ("1.0", "0.1", "1e+21", "1.5e-7").
QString doubleToText(double v);

}  // namespace kx
