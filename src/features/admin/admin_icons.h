/*
 * Gives names to icon glyphs as char32_t constants, the type the badge helper takes for its icon.
 */
#pragma once
// Material icon code points of the administration screens.
namespace kx::admin::icons {
// The values lie in Unicode's private use area, so they show the intended picture only in a
// Material icon font. The name del stands in for delete, which is a C++ keyword.
inline constexpr char32_t sort = 0xE164, add = 0xE145, organisation = 0xF1D0, searchOff = 0xEA76, checkCircle = 0xE86C,
                          block = 0xE14B, groups = 0xF233, trophy = 0xEA23, person = 0xE7FD, chevron = 0xE5CC,
                          personAdd = 0xE7FE, lockReset = 0xEADE, personRemove = 0xEF66, history = 0xE889,
                          addPhoto = 0xE43E, play = 0xE1C4, calendar = 0xE935, key = 0xE73C, copy = 0xE14D,
                          mail = 0xE158, place = 0xE55F, forum = 0xE0BF, del = 0xE872, cloudDone = 0xE2BF,
                          cloudOff = 0xE2C1, cloud = 0xE2BD, restart = 0xF053, openInNew = 0xE89E, folder = 0xE2C7,
                          warning = 0xE002, error = 0xE000, sync = 0xE627, info = 0xE88E, upload = 0xF09B,
                          cleaning = 0xF0FF, check = 0xE5CA, science = 0xEA4B, deleteSweep = 0xE16C, storage = 0xE1DB,
                          refresh = 0xE5D5;
}  // namespace kx::admin::icons
