/*
 * Gives icon glyphs compile-time names, so that screens pass a name such as edit or clear to
 * helpers like iconLabel and materialIconText instead of a bare number. The values lie in
 * Unicode's private use area, where an ordinary text font has no agreed glyph, so they need the
 * Material icon font to show as icons. Being inline constexpr, they can be included from many
 * source files without clashing at link time.
 */
#pragma once
// The Material icon code points the screens draw, by one name each. A screen
// that needs a glyph not listed here adds it here rather than a table of its own.

namespace kx::kit::icons {
// One declaration holds the whole list, so a new name goes in before the final semicolon, and its
// place in the roughly alphabetical order has no effect. The compiler checks the names but not the
// numbers: a wrong code point still builds and shows another glyph or an empty box. Similar names
// can be different glyphs, as with clear (0xE14C) and close (0xE5CD), or info (0xE88F) and
// infoFilled (0xE88E). del is shortened because delete is a C++ keyword. The type is char32_t to
// match the icon parameters of the widgets; the values all fit in one UTF-16 unit.
inline constexpr char32_t accountTree = 0xE97A, add = 0xE145, adminPanel = 0xEF3D, appRegistration = 0xEF40,
                          arrowDrop = 0xE5C5, assignment = 0xE85D, assistant = 0xE39F, autoAwesome = 0xE65F,
                          autoFix = 0xE663, back = 0xE5C4, badge = 0xEA67, bakery = 0xEA53, batteryAlert = 0xE19C,
                          block = 0xE14B, bookmarkAdd = 0xE598, bookmarks = 0xE98B, build = 0xE869, butcher = 0xF1EA,
                          calculate = 0xEA5F, calendar = 0xE935, camera = 0xE412, celebration = 0xEA65,
                          check = 0xE5CA, checkCircle = 0xE86C, checklist = 0xE6B1, chevronRight = 0xE5CC,
                          cleaning = 0xF0FF, clear = 0xE14C, close = 0xE5CD, cloud = 0xE2BD, cloudDone = 0xE2BF,
                          cloudUpload = 0xE2C3, code = 0xE86F, connectedTv = 0xE998, copy = 0xE14D, del = 0xE872,
                          deleteForever = 0xE92B, deleteOutline = 0xE92E, deleteSweep = 0xE16C, description = 0xE873,
                          deselect = 0xEBB6, dice = 0xEB40, download = 0xF090, dragHandle = 0xE945, edit = 0xE3C9,
                          editNote = 0xE745, elderly = 0xF21A, event = 0xE878, eventBusy = 0xE615,
                          expandLess = 0xE5CE, expandMore = 0xE5CF, factCheck = 0xF0C5, favorite = 0xE87D,
                          flag = 0xE153, flash = 0xE3E7, folderOpen = 0xE2C8, forward = 0xE5C8, globe = 0xE80B,
                          groupAdd = 0xE7F0, groups = 0xF233, handshake = 0xEBCB, history = 0xE889, image = 0xE3F4,
                          info = 0xE88F, infoFilled = 0xE88E, insights = 0xF092, key = 0xE73C, layers = 0xE53B,
                          leaderboard = 0xF20C, lightbulb = 0xE0F0, lock = 0xE897, logout = 0xE9BA,
                          looksOne = 0xE400, luggage = 0xF235, mail = 0xE158, man = 0xE4EB, mapSearch = 0xE2DB,
                          markUnread = 0xF18A, medal = 0xEA3F, menuBook = 0xEA19, mic = 0xE029, more = 0xE5D3,
                          moreTime = 0xEA5D, moreVert = 0xE5D4, notes = 0xE26C, openInNew = 0xE89E,
                          payments = 0xEF63, pdf = 0xE415, person = 0xE7FD, personAdd = 0xE7FE, personCheck = 0xE174,
                          personOutline = 0xE7FF, photoLibrary = 0xE413, place = 0xE55F, playCircleOutline = 0xE039,
                          print = 0xE8AD, radioOff = 0xE836, radioOn = 0xE837, remove = 0xE15B,
                          removeCircle = 0xE15D, repeat = 0xE040, replay = 0xE042, refresh = 0xE5D5, report = 0xE160, restart = 0xF053,
                          restaurant = 0xE56C, restore = 0xE8B3, rocket = 0xEB9B, save = 0xE161, schedule = 0xE8B5,
                          search = 0xE8B6, seat = 0xE8F0, selectAll = 0xE162, shield = 0xE9E0, shieldMoon = 0xEAA9,
                          shuffle = 0xE043, sports = 0xEA30, storefront = 0xEA12, swap = 0xE8D4,
                          syncProblem = 0xE629, table = 0xE265, tap = 0xE913, timer = 0xE425, trophy = 0xEA23,
                          tune = 0xE429, tv = 0xE333, undo = 0xE166, visibility = 0xE8F4, visibilityOff = 0xE8F5,
                          volunteer = 0xEA70, warning = 0xE002, woman = 0xE13E, workspaces = 0xE1A0;
}  // namespace kx::kit::icons
