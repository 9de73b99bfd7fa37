#pragma once
// The preview of where the players without a team would go: one line per
// move, revealed one after the other, applied or cancelled as a whole.
#include <vector>

#include "features/turnier/registration_values.h"

class QWidget;

namespace kx {

// Every 450 ms one more line shows.
inline constexpr int kDistributeRevealMs = 450;

// True to apply; the dialog cannot be dismissed by a click beside it.
bool showDistributeLeftoversDialog(QWidget* parent, const std::vector<turnier::DistributeRow>& rows, int teamSize);

}  // namespace kx
