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

}  // namespace

NameFault nameFault(const QString& name) {
  const auto chars = name.toUcs4();
  if (chars.size() > kMaxNameChars) return NameFault::tooLong;
  bool shows = false, any = false;
  for (char32_t c : name.normalized(QString::NormalizationForm_D).toUcs4()) {
    if (unshown(c)) return NameFault::unshown;
    if (QString::fromUcs4(&c, 1).contains(blanks())) continue;
    any = true;
    shows = shows || !mark(c);
  }
  return any && !shows ? NameFault::unshown : NameFault::none;
}

bool namesLookAlike(const QString& a, const QString& b) {
  const QString pa = plain(a), pb = plain(b);
  if (pa.isEmpty() || pb.isEmpty()) return false;
  return skeleton(pa.toLower()) == skeleton(pb.toLower()) || skeleton(pa) == skeleton(pb);
}

}  // namespace kx
