/*
 * Stores the reader's text size, line spacing and page colour, restores them, and supplies the
 * colours for each page. save writes the background under the name from readingBackgroundName and
 * load looks it up through the same function, so changing a name there makes choices already
 * stored fall back to light.
 */
#include "core/guides/rulebook_reading.h"

#include <algorithm>

#include "core/settings/safe_prefs.h"

namespace kx {

QString readingBackgroundName(ReadingBackground b) {
  switch (b) {
    case ReadingBackground::sepia: return QStringLiteral("sepia");
    case ReadingBackground::dark: return QStringLiteral("dark");
    // Light leaves the switch, so the final return also covers a value outside the enumerators.
    case ReadingBackground::light: break;
  }
  return QStringLiteral("light");
}

ReadingBackgroundColors ReadingBackgroundColors::of(ReadingBackground b) {
  switch (b) {
    case ReadingBackground::sepia:
      return {QColor(0xF4, 0xEC, 0xD8), QColor(0x4B, 0x3B, 0x2A), QColor(0x3A, 0x2C, 0x1C),
              QColor(0x71, 0x5A, 0x3C, 0x33)};
    case ReadingBackground::dark:
      return {QColor(0x14, 0x16, 0x1A), QColor(0xE4, 0xE2, 0xDD), QColor(0xF3, 0xF1, 0xEC),
              QColor(255, 255, 255, 0x24)};
    case ReadingBackground::light: break;
  }
  return {QColor(0xFC, 0xFC, 0xFA), QColor(0x1F, 0x23, 0x29), QColor(0x12, 0x23, 0x3B), QColor(0, 0, 0, 0x1A)};
}

ReadingSettings ReadingSettings::load(PreferenceStore& store) {
  ReadingSettings s;
  // The default goes in before the clamp: a stored 3.0 becomes 2.2, a missing value stays 1.0.
  s.fontScale = std::clamp(SafePrefs::doubleOrNone(store, kFontScaleKey).value_or(1.0), kMinFontScale, kMaxFontScale);
  s.lineHeight =
      std::clamp(SafePrefs::doubleOrNone(store, kLineHeightKey).value_or(1.55), kMinLineHeight, kMaxLineHeight);
  const QString name = SafePrefs::stringOrNone(store, kBackgroundKey).value_or(QString());
  // When no name matches, including the empty one, s keeps its initial light background.
  for (ReadingBackground b : {ReadingBackground::light, ReadingBackground::sepia, ReadingBackground::dark})
    if (readingBackgroundName(b) == name) s.background = b;
  return s;
}

void ReadingSettings::save(PreferenceStore& store) const {
  store.setDouble(kFontScaleKey, fontScale);
  store.setDouble(kLineHeightKey, lineHeight);
  store.setString(kBackgroundKey, readingBackgroundName(background));
}

}  // namespace kx
