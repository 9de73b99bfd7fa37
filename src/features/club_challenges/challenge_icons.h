#pragma once
// The icon of a player group's kind.

#include <cstdint>
#include <optional>

#include "shared/widgets/icons.h"

namespace kx::clubchallenges {

// The icon of a player group's kind (codes outside 0..12 read as general).
inline char32_t groupTypeIcon(std::optional<int64_t> type) {
  namespace i = kit::icons;
  static constexpr char32_t icons[] = {i::labelOutline, i::fitness, i::trophy,     i::groups,    i::childCare,
                                       i::elderly,      i::sports,  i::gavel,      i::volunteer, i::personSearch,
                                       i::cardGiftcard, i::kabaddi, i::personCheck};
  const int64_t t = type.value_or(0);
  return icons[t >= 0 && t <= 12 ? t : 0];
}

}  // namespace kx::clubchallenges
