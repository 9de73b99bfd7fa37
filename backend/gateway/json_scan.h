#pragma once
// Checks a JSON text in one pass before it is parsed, so that no parser (and
// no recursive walk over the result) ever meets a document nested without
// bound.
#include <QByteArray>

namespace kxgw {

enum class JsonScan { Ok, TooDeep, Nul };

// How deep `text` nests (at most `maxDepth`), and whether a string holds an
// escaped or raw NUL. Malformed texts pass here and fail in the parser.
JsonScan scanJson(const QByteArray& text, int maxDepth);

}  // namespace kxgw
