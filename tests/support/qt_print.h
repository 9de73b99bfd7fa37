#pragma once
// Readable Qt texts in failure messages: GoogleTest finds these by argument
// lookup, as QString and QStringList live in the global namespace.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
