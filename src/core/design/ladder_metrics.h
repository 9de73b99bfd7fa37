#pragma once
// Sizes and fixed colours of the ladder screens: the pyramid cards, the game
// tiles, the bag-tag lines and the celebration backgrounds.
#include <QColor>
#include <array>

namespace kx {

struct LadderMetrics {
  static constexpr int slotWidth = 84;
  static constexpr int slotRadius = 10;
  static constexpr int slotGap = 6;
  static constexpr int rowHeaderHeight = 18;
  static constexpr int rowHeaderGap = 4;
  static constexpr int rowGap = 12;
  static constexpr int contentMarginH = 6;
  static constexpr int contentMarginV = 12;
  static constexpr int avatarRadius = 14;
  static constexpr int pillRadius = 10;
  static constexpr int pillIcon = 12;
  static constexpr int personIcon = 22;
  static constexpr int trophyIcon = 11;
  static constexpr int longPressMs = 500;
  static constexpr int tooltipMs = 8000;
  static constexpr int tooltipGames = 12;
  static constexpr double dashLength = 5;
  static constexpr double dashGap = 4;
  static constexpr double dashWidth = 1.8;
  static constexpr int placeholderHeight = 180;
  static constexpr int narrowWidth = 520;
  static constexpr int historyLoadingHeight = 120;
  static constexpr int fabSpace = 88;
  static constexpr int tileAvatar = 18;
  static constexpr int tileAvatarNarrow = 16;
  static constexpr int scoreCellWidth = 32;
  static constexpr int trophyBox = 24;
  static constexpr int trophySize = 16;
  static constexpr int deltaIcon = 13;
  static constexpr int ribbonWidth = 18;
  static constexpr int ribbonFont = 10;
  static constexpr int tagCircle = 36;
  static constexpr int maxFormWidth = 720;
  static constexpr int celebrationMs = 280;
  static constexpr int assignAvatarRadius = 18;
  static constexpr int assignFieldWidth = 64;
};

// The celebrations' fixed backgrounds.
struct CelebrationColors {
  static QColor trophyTop() { return QColor(0x3A, 0x2E, 0x63); }
  static QColor trophyBottom() { return QColor(0x1B, 0x15, 0x30); }
  static QColor ascentTop() { return QColor(0x0E, 0x1B, 0x3D); }
  static QColor ascentBottom() { return QColor(0x05, 0x08, 0x18); }
};

}  // namespace kx

namespace kx {

// The demotion warning's box, by theme brightness.
struct WarningBannerColors {
  QColor background, text, icon;
  static WarningBannerColors of(bool dark) {
    if (dark) return {QColor(0x6A, 0x3A, 0x00), QColor(0xFF, 0xE0, 0xB2), QColor(0xFF, 0xB7, 0x4D)};
    return {QColor(0xFF, 0xE0, 0xB2), QColor(0x6A, 0x3A, 0x00), QColor(0xE6, 0x51, 0x00)};
  }
};

// The celebrations' trophy and badge gold, and the confetti colours.
struct CelebrationPalette {
  static QColor trophyGold() { return QColor(0xFF, 0xC8, 0x3D); }
  static QColor ascentGold() { return QColor(0xFF, 0xD2, 0x4A); }
  static std::array<QColor, 6> confetti(bool ascent) {
    return {ascent ? ascentGold() : trophyGold(),
            QColor(0xE8, 0x55, 0x4E),
            QColor(0x4D, 0xB6, 0xAC),
            QColor(0x7E, 0x9C, 0xF3),
            QColor(0xB3, 0x88, 0xFF),
            QColor(Qt::white)};
  }
};

}  // namespace kx

namespace kx {

// The champion card of the trophies tab: its night-blue gradient (top left
// to bottom right), the gold of its trophy, ring and label, and its sizes.
struct ChampionCardLook {
  static std::array<QColor, 3> gradient() {
    return {QColor(0x4A, 0x3B, 0x73), QColor(0x2A, 0x21, 0x42), QColor(0x1C, 0x17, 0x30)};
  }
  static QColor gold() { return CelebrationPalette::trophyGold(); }
  static constexpr int radius = 22;
  static constexpr int watermark = 140;
  static constexpr int trophy = 48;
  static constexpr int avatarRadius = 38;
  static constexpr int shineMs = 2800;
  static constexpr int glowMs = 1700;
  static constexpr double shineBand = 0.26;
  static constexpr double shineSkew = -0.32;
  static constexpr double shineTravel = 0.45;
};

}  // namespace kx

namespace kx {

// The rank numbers of the season leaderboard's first three places.
struct SeasonMedalColors {
  static std::array<QColor, 3> of() {
    return {QColor(0xFF, 0xD7, 0x00), QColor(0xC0, 0xC0, 0xC0), QColor(0xCD, 0x7F, 0x32)};
  }
};

}  // namespace kx
