#pragma once
// Rebuilds the pairings and scores of a photographed result sheet from the
// geometry of its recognised lines: every line containing the result word
// ("Ergebnis", "Result" or "Résultat") marks a pairing, the names stand above
// it and the two scores beside it.
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "core/ocr/ocr_engine.h"

namespace kx {

struct ParsedResultLine {
  QString nameA;              // left side, may be empty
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

// Where the two scores of each pairing are written: beside its result word,
// from the column's edge up to the word and from the word to the other edge,
// about as high as the word's line and a half above and below it; in the
// order of the pairings.
struct ScoreFields {
  QRectF a, b;
  double markerHeight = 0;
  bool inMarkerLine = false;  // the result word's own line holds scores
};
std::vector<ScoreFields> scoreFieldsOf(const std::vector<OcrLine>& lines);

}  // namespace kx
