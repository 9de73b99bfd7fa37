#include "core/players/name_rule.h"

#include <unicode/uchar.h>
#include <unicode/uspoof.h>

#include <QRegularExpression>
#include <memory>

namespace kx {

namespace {

// As the backend's generated list of the characters no name holds.
bool unshown(char32_t c) {
  const int8_t t = u_charType(UChar32(c));
  return t == U_CONTROL_CHAR || t == U_FORMAT_CHAR || t == U_LINE_SEPARATOR || t == U_PARAGRAPH_SEPARATOR ||
         t == U_PRIVATE_USE_CHAR || t == U_SURROGATE ||
         u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800 || c == 0xFFFC ||
         c == 0xFFFD;
}

bool mark(char32_t c) {
  const int8_t t = u_charType(UChar32(c));
  return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK;
}

const QRegularExpression& blanks() {
  static const QRegularExpression re(
      QStringLiteral("[ \\t\\n\\r\\f\\v\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{202F}\\x{205F}\\x{3000}]+"));
  return re;
}

// Compatibility forms as their plain characters, nothing unshown, blanks as one, trimmed.
QString plain(const QString& name) {
  QString kept;
  for (char32_t c : name.normalized(QString::NormalizationForm_KC).toUcs4())
    if (!unshown(c)) kept += QString::fromUcs4(&c, 1);
  return kept.replace(blanks(), QStringLiteral(" ")).trimmed();
}

QString skeleton(const QString& text) {
  struct Close {
    void operator()(USpoofChecker* c) const { uspoof_close(c); }
  };
  thread_local std::unique_ptr<USpoofChecker, Close> checker = [] {
    UErrorCode e = U_ZERO_ERROR;
    return std::unique_ptr<USpoofChecker, Close>(uspoof_open(&e));
  }();
  if (!checker || text.isEmpty()) return text;
  UErrorCode e = U_ZERO_ERROR;
  const auto* in = reinterpret_cast<const UChar*>(text.utf16());
  const int32_t n = uspoof_getSkeleton(checker.get(), 0, in, int32_t(text.size()), nullptr, 0, &e);
  if (e != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(e)) return text;
  QString out(n, Qt::Uninitialized);
  e = U_ZERO_ERROR;
  uspoof_getSkeleton(checker.get(), 0, in, int32_t(text.size()), reinterpret_cast<UChar*>(out.data()), n, &e);
  return U_FAILURE(e) ? text : out;
}

// As the backend's list of what shows as an emoji.
bool emoji(char32_t c) {
  return c == 0xA9 || c == 0xAE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
         (c >= 0x2194 && c <= 0x2199) || c == 0x21A9 || c == 0x21AA || (c >= 0x231A && c <= 0x23FF) || c == 0x24C2 ||
         (c >= 0x25AA && c <= 0x25FE) || (c >= 0x2600 && c <= 0x27BF) || c == 0x2934 || c == 0x2935 ||
         (c >= 0x2B05 && c <= 0x2B55) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299 ||
         (c >= 0x1F000 && c <= 0x1FAFF);
}

// A name without what holds its emoji sequences together (a flag's tags, a
// variation selector after an emoji or a keycap's digit, a joiner between two
// emoji): each shows as part of its emoji.
QList<uint> withoutEmojiJoins(const QList<uint>& in) {
  QList<uint> out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    const char32_t before = out.isEmpty() ? 0 : out.back();
    const char32_t next = i + 1 < in.size() ? in[i + 1] : 0;
    if (c >= 0xE0020 && c <= 0xE007F && before == 0x1F3F4) {
      // A flag's tags up to their end: all of them, or none when unended.
      qsizetype end = i;
      while (end < in.size() && in[end] >= 0xE0020 && in[end] <= 0xE007E) ++end;
      if (end > i && end < in.size() && in[end] == 0xE007F) {
        i = end;
        continue;
      }
    }
    if ((c == 0xFE0E || c == 0xFE0F) && emoji(before)) continue;
    if (c == 0xFE0F && next == 0x20E3 && (before == '#' || before == '*' || (before >= '0' && before <= '9'))) continue;
    if (c == 0x200D && emoji(before) && emoji(next)) continue;
    out.push_back(c);
  }
  return out;
}

// A skeleton in small letters, mapped again where the small letter looks
// like another; a dot above a dotted letter is none.
QString foldedSkeleton(const QString& text) {
  QString s = skeleton(skeleton(text).toLower());
  static const QRegularExpression dot(QStringLiteral("([ijl])\\x{0307}"));
  return s.replace(dot, QStringLiteral("\\1"));
}

// A skeleton with each stroke (I, l, 1, | and their look-alikes, all "l"
// in a skeleton) read by its word, as a reader reads it: in a word of
// capitals an I, at the start of a word in small letters an I, inside one an
// l, after a small letter an l; else neither (a character no name holds).
// A stroke its word leaves undecided: a private-use code point no name is
// written with, not an icon; the server's rule reads it the same.
constexpr uint kUndecidedStroke = 57344;

QString readStrokes(const QString& skel) {
  if (!skel.contains(QLatin1Char('l'))) return skel;
  QList<uint> chars = skel.toUcs4();
  const auto one = [](uint c) { return QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1); };
  const auto capital = [&](uint c) { return one(c).toLower() != one(c); };
  const auto small = [&](uint c) { return one(c).toUpper() != one(c); };
  const auto inWord = [&](uint c) { return c == 'l' || capital(c) || small(c) || mark(c); };
  const qsizetype n = chars.size();
  qsizetype i = 0;
  while (i < n) {
    if (!inWord(chars[i])) {
      ++i;
      continue;
    }
    qsizetype j = i;
    int caps = 0, smalls = 0, laterCaps = 0;
    for (; j < n && inWord(chars[j]); ++j) {
      const uint c = chars[j];
      if (c == 'l') continue;
      if (capital(c)) {
        ++caps;
        if (j > i) ++laterCaps;
      } else if (small(c)) {
        ++smalls;
      }
    }
    for (qsizetype k = i; k < j; ++k) {
      if (chars[k] != 'l') continue;
      uint read = kUndecidedStroke;
      if (caps >= 2 && smalls == 0) read = 'I';
      else if (smalls > 0 && laterCaps == 0) read = k == i ? 'I' : 'l';
      else if (k == i) read = 'I';
      else if (chars[k - 1] == 'l' || small(chars[k - 1])) read = 'l';
      chars[k] = read;
    }
    i = j;
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
}

// A name's skeleton as written: strokes read by their words, then in small
// letters, mapped again after the fold; a dot above a dotted letter is none.
QString writtenSkeleton(const QString& text) {
  QString s = skeleton(readStrokes(skeleton(text)).toLower());
  static const QRegularExpression dot(QStringLiteral("([ijl\\x{E000}])\\x{0307}"));
  return s.replace(dot, QStringLiteral("\\1"));
}

}  // namespace

NameFault nameFault(const QString& name) {
  const auto chars = name.toUcs4();
  if (chars.size() > kMaxNameChars) return NameFault::tooLong;
  for (char32_t c : withoutEmojiJoins(chars))
    if (unshown(c)) return NameFault::unshown;
  bool shows = false, any = false;
  for (char32_t c : name.normalized(QString::NormalizationForm_D).toUcs4()) {
    if (unshown(c)) continue;  // (an emoji's joiner: the others were refused above)
    if (QString::fromUcs4(&c, 1).contains(blanks())) continue;
    any = true;
    shows = shows || !mark(c);
  }
  return any && !shows ? NameFault::unshown : NameFault::none;
}

bool namesLookAlike(const QString& a, const QString& b) {
  const QString pa = plain(a), pb = plain(b);
  if (pa.isEmpty() || pb.isEmpty()) return false;
  return foldedSkeleton(pa.toLower()) == foldedSkeleton(pb.toLower()) || writtenSkeleton(pa) == writtenSkeleton(pb);
}

}  // namespace kx
