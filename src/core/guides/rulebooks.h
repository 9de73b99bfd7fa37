#pragma once
// The rulebook: eight explanatory texts on the formats a club runs, written
// in the same rule blocks as the systems catalogue but kept apart from it
// (own keys, own texts). Constant data, German only.
#include <QString>
#include <vector>

#include "core/guides/tournament_systems.h"

namespace kx {

struct Rulebook {
  const char* id;
  const char* title;
  const char* subtitle;
  const char* summary;
  char32_t icon;  // Material icon code point
  std::vector<RuleBlock> blocks;

  QString idText() const { return QString::fromUtf8(id); }
  QString titleText() const { return QString::fromUtf8(title); }
  QString subtitleText() const { return QString::fromUtf8(subtitle); }
  QString summaryText() const { return QString::fromUtf8(summary); }
};

// The eight entries in list order, the Swiss system first.
const std::vector<Rulebook>& kRulebooks();

}  // namespace kx
