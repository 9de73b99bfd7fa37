// Writes the backend's table of look-alike characters and the characters no
// name may hold, from ICU's spoof checker, as a migration:
//
//   c++ -O1 tools/name_skeleton/main.cpp -licui18n -licuuc -o /tmp/kx-name-skeleton
//   /tmp/kx-name-skeleton > backend/migrations/0190_name_skeleton.sql
//
// (A later change of the table comes as a new migration that also rebuilds
// the name indexes the skeleton feeds.)
//
// The server builds a name's skeleton as ICU does (decomposed, each character
// replaced by the one it looks like), in SQL: NFKD first, so only characters
// that stay as they are under NFKD need an entry.
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const UChar* s, int32_t n) {
  std::string out(size_t(n) * 4 + 4, '\0');
  int32_t len = 0;
  UErrorCode e = U_ZERO_ERROR;
  u_strToUTF8(out.data(), int32_t(out.size()), &len, s, n, &e);
  out.resize(size_t(len));
  return out;
}

// A character as SQL text: quotes doubled; the few that would read badly
// (quotes, backslash) are plain in a standard string.
std::string sqlText(const std::string& s) {
  std::string out = "'";
  for (char ch : s) {
    if (ch == '\'') out += "''";
    else out += ch;
  }
  return out + "'";
}

// What no name shows: controls, format characters, line and paragraph
// separators, private use, the default-ignorable characters (fillers,
// joiners, variation selectors, tags) and the blank braille pattern.
// (A combining mark shows on what stands before it; a name of marks alone
// shows nothing, which the backend checks with the marks' list.)
bool refused(UChar32 c) {
  const int8_t t = u_charType(c);
  return t == U_CONTROL_CHAR || t == U_FORMAT_CHAR || t == U_LINE_SEPARATOR || t == U_PARAGRAPH_SEPARATOR ||
         t == U_PRIVATE_USE_CHAR || t == U_SURROGATE || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         c == 0x2800 || c == 0xFFFC || c == 0xFFFD;
}

std::string escape(UChar32 c) {
  char buf[16];
  if (c < 0x10000) std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
  else std::snprintf(buf, sizeof buf, "\\U%08X", unsigned(c));
  return buf;
}

}  // namespace

int main() {
  UErrorCode e = U_ZERO_ERROR;
  USpoofChecker* checker = uspoof_open(&e);
  const UNormalizer2* nfkd = unorm2_getNFKDInstance(&e);
  if (U_FAILURE(e)) return 1;

  std::vector<std::pair<std::string, std::string>> looks;
  std::string ranges, marks;
  UChar32 start = -1, markStart = -1;
  auto extend = [](std::string& out, UChar32& from, UChar32 c, bool in) {
    if (in && from < 0) from = c;
    if (!in && from >= 0) {
      out += escape(from);
      if (c - 1 > from) out += "-" + escape(c - 1);
      from = -1;
    }
  };
  for (UChar32 c = 0; c <= 0x110000; ++c) {
    const bool bad = c <= 0x10FFFF && refused(c);
    const int8_t type = c <= 0x10FFFF ? u_charType(c) : int8_t(U_UNASSIGNED);
    extend(ranges, start, c, bad);
    extend(marks, markStart, c,
           !bad && (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK));
    if (c > 0x10FFFF || bad || !u_isdefined(c) || (c >= 0xD800 && c <= 0xDFFF)) continue;
    UChar in[3];
    int32_t n = 0;
    U16_APPEND_UNSAFE(in, n, c);
    e = U_ZERO_ERROR;
    if (!unorm2_isNormalized(nfkd, in, n, &e)) continue;
    UChar out[64];
    e = U_ZERO_ERROR;
    const int32_t m = uspoof_getSkeleton(checker, 0, in, n, out, 64, &e);
    if (U_FAILURE(e) || (m == n && u_strncmp(in, out, n) == 0)) continue;
    looks.emplace_back(utf8(in, n), utf8(out, m));
  }
  uspoof_close(checker);

  std::printf(
      "-- Written by tools/name_skeleton from ICU %s (Unicode %s); not edited by hand.\n"
      "--\n"
      "-- The characters that look like others, each with the decomposed text it\n"
      "-- looks like (a name's skeleton replaces every character by its entry),\n"
      "-- and the characters no name holds because nothing of them shows. The name\n"
      "-- indexes of 0191 are built from them: a change wants them rebuilt.\n\n",
      U_ICU_VERSION, U_UNICODE_VERSION);
  std::printf(
      "CREATE TABLE IF NOT EXISTS public.kx_name_looks (ch text PRIMARY KEY, looks_like text NOT NULL);\n"
      "REVOKE ALL ON public.kx_name_looks FROM PUBLIC, anon, authenticated;\n"
      "DELETE FROM public.kx_name_looks;\n"
      "INSERT INTO public.kx_name_looks (ch, looks_like) VALUES\n");
  for (size_t i = 0; i < looks.size(); ++i)
    std::printf("  (%s, %s)%s\n", sqlText(looks[i].first).c_str(), sqlText(looks[i].second).c_str(),
                i + 1 < looks.size() ? "," : ";");
  std::printf(
      "\n-- A bracket expression of the characters no name holds.\n"
      "CREATE OR REPLACE FUNCTION public.kx_unshown_chars() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT '[%s]'::text $kx$;\n",
      ranges.c_str());
  std::printf(
      "\n-- A bracket expression of the combining marks, which show only on a character before them.\n"
      "CREATE OR REPLACE FUNCTION public.kx_mark_chars() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT '[%s]'::text $kx$;\n",
      marks.c_str());
  // For speed the server replaces the characters that look like one other
  // character by translate() (of the Latin letters and marks alone where the
  // name has no other), the three ASCII ones that look like two by replace(),
  // and reads the table only for a name with one of the rest.
  std::string from, to, latinFrom, latinTo, multi;
  for (const auto& [ch, like] : looks) {
    UChar32 c = 0, l = 0;
    int32_t i = 0, n = 0;
    U8_NEXT(ch.data(), i, int32_t(ch.size()), c);
    U8_NEXT(like.data(), n, int32_t(like.size()), l);
    if (n == int32_t(like.size())) {
      from += ch;
      to += like;
      if (c < 0x370) {
        latinFrom += ch;
        latinTo += like;
      }
    } else if (c >= 0x80) {
      multi += escape(c);
    }
  }
  std::printf(
      "\n-- The characters that look like one other character, and those.\n"
      "CREATE OR REPLACE FUNCTION public.kx_looks_from() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT %s::text $kx$;\n"
      "CREATE OR REPLACE FUNCTION public.kx_looks_to() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT %s::text $kx$;\n"
      "-- The same below U+0370.\n"
      "CREATE OR REPLACE FUNCTION public.kx_looks_latin_from() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT %s::text $kx$;\n"
      "CREATE OR REPLACE FUNCTION public.kx_looks_latin_to() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT %s::text $kx$;\n"
      "-- A bracket expression of the characters beyond ASCII that look like several.\n"
      "CREATE OR REPLACE FUNCTION public.kx_looks_several() RETURNS text\n"
      "LANGUAGE sql IMMUTABLE AS $kx$ SELECT '[%s]'::text $kx$;\n",
      sqlText(from).c_str(), sqlText(to).c_str(), sqlText(latinFrom).c_str(), sqlText(latinTo).c_str(), multi.c_str());
  return 0;
}
