/*
 * One pass over the raw bytes tracks only string state and bracket depth, and stops at the first
 * NUL in a string or bracket beyond the limit.
 */
#include "json_scan.h"

namespace kxgw {

JsonScan scanJson(const QByteArray& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  const char* p = text.constData();
  const char* end = p + text.size();
  for (; p < end; ++p) {
    const char c = *p;
    if (inString) {
      if (c == '\\') {
        if (p + 5 < end && p[1] == 'u' && p[2] == '0' && p[3] == '0' && p[4] == '0' && p[5] == '0')
          return JsonScan::Nul;
        // Steps over the escaped character, so that an escaped quote does not end the string.
        ++p;
      } else if (c == '"') {
        inString = false;
      } else if (c == '\0') {
        return JsonScan::Nul;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return JsonScan::TooDeep;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return JsonScan::Ok;
}

}  // namespace kxgw
