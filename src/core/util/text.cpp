/*
 * Trims texts, writes doubles and folds names to a comparable form. doubleToText takes the
 * shortest digits and the exponent from to_chars and places the point itself. normalizeMatchName
 * lower-cases before it folds, because fold knows lower-case letters only.
 */
#include "core/util/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace kx {
namespace {
bool isTrimmable(QChar c) { return c.isSpace() || c.unicode() == 0xFEFF; }
}  // namespace

QString trimText(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isTrimmable(s[b])) ++b;
  while (e > b && isTrimmable(s[e - 1])) --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString doubleToText(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (v == 0) return std::signbit(v) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  // sci = [-]d[.ddd]e[+-]xx
  std::string sign;
  if (sci[0] == '-') {
    sign = "-";
    sci.erase(0, 1);
  }
  const auto ePos = sci.find('e');
  std::string digits = sci.substr(0, ePos);
  const int exp10 = std::stoi(sci.substr(ePos + 1));
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int k = int(digits.size());
  const int n = exp10 + 1;  // value = 0.digits × 10^n
  std::string out;
  // Whole numbers of up to 21 digits are written out: 150 arrives as 1.5e+02, so the digits are
  // "15", n is 3 and one zero is added for "150.0". 1e21 has n = 22 and takes the exponent form.
  if (k <= n && n <= 21) {
    out = digits + std::string(size_t(n - k), '0') + ".0";
  } else if (0 < n && n <= 21) {
    // The point falls inside the digits: 12.5 has digits "125" and n = 2.
    out = digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
  } else if (-6 < n && n <= 0) {
    // 0.000001 has n = -5 and gets five zeros after the point; 1e-7 has n = -6 and goes on to the
    // exponent form.
    out = "0." + std::string(size_t(-n), '0') + digits;
  } else {
    out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += "e";
    out += (n - 1 >= 0) ? "+" : "-";
    out += std::to_string(std::abs(n - 1));
  }
  return QString::fromStdString(sign + out);
}

namespace {
// Matches single precomposed characters, so a separate combining mark becomes a blank like other
// signs.
QString fold(QChar ch) {
  switch (ch.unicode()) {
    case 0xE4:
    case 0xE1:
    case 0xE0:
    case 0xE2:
    case 0xE3:
    case 0xE5: return QStringLiteral("a");
    case 0xE9:
    case 0xE8:
    case 0xEA:
    case 0xEB: return QStringLiteral("e");
    case 0xED:
    case 0xEC:
    case 0xEE:
    case 0xEF: return QStringLiteral("i");
    case 0xF6:
    case 0xF3:
    case 0xF2:
    case 0xF4:
    case 0xF5: return QStringLiteral("o");
    case 0xFC:
    case 0xFA:
    case 0xF9:
    case 0xFB: return QStringLiteral("u");
    case 0xDF: return QStringLiteral("ss");
    case 0xE7: return QStringLiteral("c");
    case 0xF1: return QStringLiteral("n");
    default: break;
  }
  const char16_t u = ch.unicode();
  if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return QString(ch);
  return QStringLiteral(" ");
}

}  // namespace

QString normalizeMatchName(const QString& name) {
  const QString lower = name.toLower();
  QString folded;
  folded.reserve(lower.size());
  for (QChar ch : lower) folded += fold(ch);
  // The blanks left by punctuation collapse here: "Müller - Groß" ends as "muller gross".
  return folded.simplified();
}

}  // namespace kx
