#pragma once
// Rule blocks on screen: headings in the primary colour (a rule line under a
// section heading), paragraphs, bulleted, numbered and definition lists, each
// followed by a gap. The systems' rules, the rulebook and the learning texts
// are drawn with it.
#include <QWidget>
#include <vector>

#include "core/guides/tournament_systems.h"

namespace kx::guides {

// A column of the blocks in reading order.
QWidget* ruleBlocksView(const std::vector<RuleBlock>& blocks, QWidget* parent = nullptr);

}  // namespace kx::guides
