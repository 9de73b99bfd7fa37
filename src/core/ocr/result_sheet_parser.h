#pragma once
// Rebuilds the pairings and scores of a photographed result sheet from the
// geometry of its recognised lines: every line containing the result word
// ("Ergebnis", "Result" or "Résultat") marks a pairing, the names stand above
// it and the two scores beside it.
#include <QString>
#include <optional>
#include <vector>

#include "core/ocr/ocr_engine.h"

namespace kx {

struct ParsedResultLine {
  QString nameA;  // left side, may be empty
  std::optional<int> scoreA;  // 0..13
  std::optional<int> scoreB;
  QString nameB;  // right side
  bool operator==(const ParsedResultLine&) const = default;
};

// What the recognised lines hold: the result word of a pairing, words but no
// result word (a picture of another page: better light would not help), or
// no words at all.
enum class ResultSheetReading { resultWords, otherWords, nothing };
ResultSheetReading readingOf(const std::vector<OcrLine>& lines);

// Column by column from left to right, top to bottom within a column.
std::vector<ParsedResultLine> parseResultSheet(const std::vector<OcrLine>& lines);

}  // namespace kx
