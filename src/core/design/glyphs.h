#pragma once
// The Material icon code points that core names (helper tasks, statuses,
// tournament systems, awards, PDF marks), by one name each. The kit's table
// (kit::icons) takes the same glyphs from here, so a code point has one name.

namespace kx::glyphs {
inline constexpr char32_t accountTree = 0xE97A, acUnit = 0xEB3B, apps = 0xE5C3, autorenew = 0xE863, bolt = 0xEA0B,
                          cake = 0xE7E9, callSplit = 0xE0B6, camera = 0xE412, campaign = 0xEF49, cleaning = 0xF0FF,
                          construction = 0xEA3C, dice = 0xEB40, editNote = 0xE745, favorite = 0xE87D, fire = 0xEF55,
                          flag = 0xE153, flagCircle = 0xEAF8, gavel = 0xE90E, gpsFixed = 0xE1B3, grid = 0xE3EC,
                          gridAlt = 0xE9B0, group = 0xE7EF, groups = 0xF233, inventory2 = 0xE1A1, localBar = 0xE540,
                          localParking = 0xE54F, medal = 0xEA3F, medicalServices = 0xF109, more = 0xE5D3,
                          outdoorGrill = 0xEA47, pauseCircle = 0xE1A2, personCheck = 0xE174, playAlt = 0xE1C4,
                          premium = 0xE7AF, restaurant = 0xE56C, ruler = 0xE41C, scoreboard = 0xEBD0,
                          severeCold = 0xEBD3, shield = 0xE9E0, sunny = 0xE430, swap = 0xE8D4, swapVert = 0xE8D5,
                          tag = 0xE54E, thunderstorm = 0xEBDB, timer = 0xE425, triangle = 0xE86B, trophy = 0xEA23,
                          viewModule = 0xE8F0;
}  // namespace kx::glyphs
