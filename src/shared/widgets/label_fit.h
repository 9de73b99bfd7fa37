#pragma once
// Labels side by side in a row of places (a bottom bar's destinations, a
// segmented control, chips): each shows whole. The kit's rule for a row whose
// labels do not fit their places at the window's width and the text size:
// every place takes its short form from the tables; where one of those does
// not fit either, the row shows its icons alone and each label as the
// place's tooltip. Never a label cut off with an ellipsis.
#include <QFont>
#include <QString>
#include <vector>

namespace kx::kit {

// One label and the place it is drawn in.
struct PlacedLabel {
  QString label;       // the label in full
  QString shortLabel;  // its short form from the tables (empty: none)
  QString shown;       // what the piece draws (empty: its icon alone)
  QFont font;
  int width = 0;  // the room for the label
};

// A piece that draws its labels itself tells where, so that a check can find one
// that does not show whole.
class DrawsLabels {
 public:
  virtual ~DrawsLabels() = default;
  virtual std::vector<PlacedLabel> placedLabels() const = 0;
};

// How a row of labels shows: in full, all in their short forms, or as icons alone.
enum class LabelFit { full, shortForm, iconsOnly };

// The first of full, short and icons alone in which every label of the row fits its room.
LabelFit fitLabels(const std::vector<PlacedLabel>& row);
// What one place of the row shows under `fit`.
QString shownLabel(const PlacedLabel& place, LabelFit fit);

}  // namespace kx::kit
