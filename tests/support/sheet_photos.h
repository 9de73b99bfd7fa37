#pragma once
// Photographed result sheets of a club championship, made from a seed: the
// printed sheet (names above "Ergebnis:", a box for each score beside it)
// with scores written in by hand, then photographed the way a club does it:
// a little turned, out of focus, lit from one side, saved as JPEG.
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/ocr/result_sheet_parser.h"

namespace kx::test {

struct SheetPairing {
  QString nameA, nameB;
  int scoreA = 0, scoreB = 0;
};

struct SheetPhoto {
  std::vector<SheetPairing> pairings;  // left column first, top to bottom
  QImage image;
};

// Pairings of `names` (used in order, two per pairing) with the scores of a
// day: a winner's 13 beside mostly one-digit losing scores, now and then 10,
// 11 or 12.
std::vector<SheetPairing> sheetPairings(const QStringList& names, quint32 seed);
// An A4 sheet at 300 dpi with the championship's headings and nothing else.
QImage sheetWithHeadings();
// The printed sheet at 300 dpi with the scores written in.
QImage printedSheet(const std::vector<SheetPairing>& pairings, quint32 seed);
// The same sheet ruled: each pairing framed by rules that its boxes stand
// on, all of them one piece, and the scores written down onto the rule.
QImage ruledSheet(const std::vector<SheetPairing>& pairings, quint32 seed);
// The photo of a printed sheet: turned by up to 1.5 degrees, blurred, lit
// unevenly, with sensor noise, at a phone's resolution, through JPEG.
QImage photographed(const QImage& sheet, quint32 seed);
// How one photo is taken: the sheet turned by `angle` degrees (clockwise as
// shown), blurred by `blur` pixels, `width` pixels across, and `shade`
// darker in the far corner than where the light comes from.
struct PhotoTake {
  double angle = 0;
  int blur = 1;
  int width = 2200;
  double shade = 0.3;
};
QImage photographed(const QImage& sheet, const PhotoTake& take, quint32 seed);
SheetPhoto sheetPhoto(const QStringList& names, quint32 seed);

// How a reading of a sheet compares with what is written on it. A pairing is
// found when a read line names both its members; a found pairing's scores
// are each right, wrong or missing.
struct SheetJudgement {
  int pairings = 0;  // on the sheet
  int found = 0;
  int right = 0;                       // found with both scores right
  int wrongScores = 0;                 // scores read as another number
  int missingScores = 0;               // scores of found pairings not read
  int oneDigit = 0, oneDigitRead = 0;  // one-digit scores of found pairings, and of them read right
  QStringList wrong;                   // "name: read x, written y", to tell what went wrong
  SheetJudgement& operator+=(const SheetJudgement& o);
};
SheetJudgement judgeReading(const std::vector<SheetPairing>& truth, const std::vector<ParsedResultLine>& read);

// The sheets' default members, with umlauts and double names as clubs have them.
QStringList sheetMemberNames();

}  // namespace kx::test
