/*
 * Gives each award kind its glyph and its accent colour through two parallel switches without
 * state. makeAward asks both, so icon and colour follow from the kind alone, and a new kind needs
 * a case in each.
 */
#include "core/pyramid/award.h"

#include "core/design/glyphs.h"

namespace kx {

IconGlyph awardIcon(AwardKind kind) {
  switch (kind) {
    case AwardKind::champion: return {glyphs::trophy};
    case AwardKind::mostWins: return {glyphs::medal};
    case AwardKind::winRate: return {glyphs::acUnit};
    case AwardKind::topScorer: return {glyphs::gpsFixed};
    case AwardKind::bestDefense: return {glyphs::shield};
    case AwardKind::mostActive: return {glyphs::fire};
    case AwardKind::biggestWin: return {glyphs::bolt};
    case AwardKind::closestGame: return {glyphs::favorite};
    case AwardKind::hottestGame: return {glyphs::sunny};
    case AwardKind::coldestGame: return {glyphs::severeCold};
    case AwardKind::foulWeather: return {glyphs::thunderstorm};
  }
  // Reached by a value without a case above. Such an award looks like the champion's: the trophy
  // here, and the champion's colour from the matching last line of awardColor.
  return {glyphs::trophy};
}

QColor awardColor(AwardKind kind) {
  switch (kind) {
    case AwardKind::champion: return QColor(0xB8, 0x86, 0x0B);
    case AwardKind::mostWins: return QColor(0xB2, 0x6A, 0x00);
    case AwardKind::winRate: return QColor(0x02, 0x77, 0xBD);
    case AwardKind::topScorer: return QColor(0xC6, 0x28, 0x28);
    case AwardKind::bestDefense: return QColor(0x15, 0x65, 0xC0);
    case AwardKind::mostActive: return QColor(0x6A, 0x1B, 0x9A);
    case AwardKind::biggestWin: return QColor(0xE6, 0x51, 0x00);
    case AwardKind::closestGame: return QColor(0x39, 0x49, 0xAB);
    case AwardKind::hottestGame: return QColor(0xE5, 0x39, 0x35);
    case AwardKind::coldestGame: return QColor(0x00, 0x83, 0x8F);
    case AwardKind::foulWeather: return QColor(0x45, 0x5A, 0x64);
  }
  return QColor(0xB8, 0x86, 0x0B);
}

}  // namespace kx
