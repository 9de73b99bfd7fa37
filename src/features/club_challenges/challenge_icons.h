#pragma once
// The Material icons of the club challenge screens.

#include <cstdint>
#include <optional>

namespace kx::clubchallenges {

inline constexpr char32_t kIconAdd = 0xE145;
inline constexpr char32_t kIconAddPhoto = 0xE439;
inline constexpr char32_t kIconBadge = 0xEA3F;
inline constexpr char32_t kIconBattle = 0xEA34;
inline constexpr char32_t kIconBook = 0xEA19;
inline constexpr char32_t kIconBookmark = 0xE866;
inline constexpr char32_t kIconBookmarks = 0xE98B;
inline constexpr char32_t kIconBulb = 0xE0F0;
inline constexpr char32_t kIconCheck = 0xE5CA;
inline constexpr char32_t kIconChecklist = 0xE6B1;
inline constexpr char32_t kIconChevron = 0xE5CC;
inline constexpr char32_t kIconClose = 0xE5CD;
inline constexpr char32_t kIconCopy = 0xE14D;
inline constexpr char32_t kIconDelete = 0xE872;
inline constexpr char32_t kIconDeselect = 0xEBB6;
inline constexpr char32_t kIconDown = 0xE5DB;
inline constexpr char32_t kIconEdit = 0xE3C9;
inline constexpr char32_t kIconFire = 0xEF55;
inline constexpr char32_t kIconFlag = 0xE153;
inline constexpr char32_t kIconGroup = 0xE7EF;
inline constexpr char32_t kIconInfo = 0xE88E;
inline constexpr char32_t kIconLeaderboard = 0xF20C;
inline constexpr char32_t kIconLeaderboardAlt = 0xE26B;
inline constexpr char32_t kIconLockClock = 0xEF57;
inline constexpr char32_t kIconMore = 0xE5D4;
inline constexpr char32_t kIconNotes = 0xE26C;
inline constexpr char32_t kIconPdf = 0xE415;  // picture_as_pdf
inline constexpr char32_t kIconPerson = 0xE7FD;
inline constexpr char32_t kIconPersonPin = 0xE55A;
inline constexpr char32_t kIconPlay = 0xE037;
inline constexpr char32_t kIconProgress = 0xE8E5;
inline constexpr char32_t kIconReplay = 0xE042;
inline constexpr char32_t kIconRuler = 0xE41C;
inline constexpr char32_t kIconScore = 0xE8E5;
inline constexpr char32_t kIconSelectAll = 0xE162;
inline constexpr char32_t kIconSports = 0xEA30;
inline constexpr char32_t kIconStar = 0xE838;
inline constexpr char32_t kIconTarget = 0xE55C;
inline constexpr char32_t kIconTrophy = 0xEA23;
inline constexpr char32_t kIconUp = 0xE5D8;
inline constexpr char32_t kIconVerified = 0xEF76;
inline constexpr char32_t kIconWitness = 0xE8E8;
inline constexpr char32_t kIconWorkspaces = 0xE1A0;

// The icon of a player group's kind (codes outside 0..12 read as general).
inline char32_t groupTypeIcon(std::optional<int64_t> type) {
  static constexpr char32_t icons[] = {0xE893 /* label_outline */, 0xEB43 /* fitness_center */,
                                       0xEA23 /* emoji_events */,  0xF233 /* groups */,
                                       0xEB41 /* child_care */,    0xF21A /* elderly */,
                                       0xEA30 /* sports */,        0xE90E /* gavel */,
                                       0xEA70 /* volunteer_activism */, 0xF106 /* person_search */,
                                       0xE8F6 /* card_giftcard */, 0xEA34 /* sports_kabaddi */,
                                       0xE174 /* how_to_reg */};
  const int64_t t = type.value_or(0);
  return icons[t >= 0 && t <= 12 ? t : 0];
}

}  // namespace kx::clubchallenges
