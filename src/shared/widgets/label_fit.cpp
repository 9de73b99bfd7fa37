/*
 * Picks one display form for a whole row, measuring each text in its own font against its place's
 * width.
 */
#include "shared/widgets/label_fit.h"

#include <QFontMetrics>

namespace kx::kit {

namespace {

bool fits(const QString& text, const PlacedLabel& place) {
  return QFontMetrics(place.font).horizontalAdvance(text) <= place.width;
}

}  // namespace

QString shownLabel(const PlacedLabel& place, LabelFit fit) {
  switch (fit) {
    case LabelFit::full: return place.label;
    case LabelFit::shortForm: return place.shortLabel.isEmpty() ? place.label : place.shortLabel;
    case LabelFit::iconsOnly: break;
  }
  return {};
}

// An empty row gives `full`. A place without a short form is measured by its full label again, so
// it can force icons alone.
LabelFit fitLabels(const std::vector<PlacedLabel>& row) {
  for (const LabelFit fit : {LabelFit::full, LabelFit::shortForm}) {
    bool all = true;
    for (const PlacedLabel& place : row) all = all && fits(shownLabel(place, fit), place);
    if (all) return fit;
  }
  return LabelFit::iconsOnly;
}

}  // namespace kx::kit
