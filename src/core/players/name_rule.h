#pragma once
// The rule every name a member is shown by keeps, as the server keeps it: it
// holds nothing that does not show, is at most 100 characters long, and does
// not look like another sender's name of the club. Two names look alike when
// their skeletons agree (compatibility forms as their plain characters,
// blanks of every kind as one, each character as the one it looks like),
// without regard to case, or as written ("I" and "l" alike, "L" not).
#include <QString>

namespace kx {

inline constexpr int kMaxNameChars = 100;

enum class NameFault { none, tooLong, unshown };

// What is wrong with a name: too long, or holding controls, line breaks,
// format or direction characters, fillers and joiners, or nothing but marks.
NameFault nameFault(const QString& name);

// Whether two names would be taken for one another.
bool namesLookAlike(const QString& a, const QString& b);

}  // namespace kx
