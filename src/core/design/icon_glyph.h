#pragma once
// One glyph of an icon font: a Material icon unless another family is named.
#include <QString>

namespace kx {

struct IconGlyph {
  char32_t codePoint = 0;
  QString fontFamily = QStringLiteral("Material Icons");

  bool operator==(const IconGlyph&) const = default;
};

}  // namespace kx
