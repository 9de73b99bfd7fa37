#pragma once
// Reading comfort of the rulebook: text size, line spacing and page colour,
// global to the application and kept in the preference store.
#include <QColor>
#include <QString>

#include "core/settings/preference_store.h"

namespace kx {

enum class ReadingBackground { light, sepia, dark };

// "light", "sepia", "dark".
QString readingBackgroundName(ReadingBackground b);

struct ReadingBackgroundColors {
  QColor page;
  QColor foreground;  // body text
  QColor heading;     // title and headings
  QColor rule;        // the line under a section heading
  static ReadingBackgroundColors of(ReadingBackground b);
};

struct ReadingSettings {
  static inline const QString kFontScaleKey = QStringLiteral("rules.reading.fontScale");
  static inline const QString kLineHeightKey = QStringLiteral("rules.reading.lineHeight");
  static inline const QString kBackgroundKey = QStringLiteral("rules.reading.background");
  static constexpr double kMinFontScale = 0.8, kMaxFontScale = 2.2;
  static constexpr double kMinLineHeight = 1.3, kMaxLineHeight = 2.1;

  double fontScale = 1.0;
  double lineHeight = 1.55;
  ReadingBackground background = ReadingBackground::light;

  // Missing values give the defaults, values out of range are clamped and an
  // unknown background name gives the light page.
  static ReadingSettings load(PreferenceStore& store = *PreferenceStore::shared());
  void save(PreferenceStore& store = *PreferenceStore::shared()) const;
  bool operator==(const ReadingSettings&) const = default;
};

}  // namespace kx
