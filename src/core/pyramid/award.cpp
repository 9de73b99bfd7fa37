#include "core/pyramid/award.h"

namespace kx {

IconGlyph awardIcon(AwardKind kind) {
  switch (kind) {
    case AwardKind::champion: return {0xEA23};      // emoji_events
    case AwardKind::mostWins: return {0xEA3F};      // military_tech
    case AwardKind::winRate: return {0xEB3B};       // ac_unit
    case AwardKind::topScorer: return {0xE1B3};     // gps_fixed
    case AwardKind::bestDefense: return {0xE9E0};   // shield
    case AwardKind::mostActive: return {0xEF55};    // local_fire_department
    case AwardKind::biggestWin: return {0xEA0B};    // bolt
    case AwardKind::closestGame: return {0xE87D};   // favorite
    case AwardKind::hottestGame: return {0xE430};   // wb_sunny
    case AwardKind::coldestGame: return {0xEBD3};   // severe_cold
    case AwardKind::foulWeather: return {0xEBDB};   // thunderstorm
  }
  return {0xEA23};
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
