#pragma once
// What a system explains about itself beside the system field: a titled
// dialog of its explainer's paragraphs, headings, steps and lists.
#include <cstdint>

#include "core/turnier/split_rules.h"

class QWidget;

namespace kx {

// Opens the explanation of `system` and returns at once; nothing for a system without one.
void showSystemExplainer(QWidget* parent, int64_t system);
// An explanation's body (for tests and pictures).
QWidget* buildExplainerBody(const Explainer& parts);

}  // namespace kx
