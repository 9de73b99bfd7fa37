#pragma once
// How a split system divides the field after its Swiss qualifying rounds: one
// row per rule, chosen once (findSplit), with how it forms the brackets, what
// the draw log calls it and what the forms explain about it.
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

enum class SplitRule {
  none,          // not a split system
  ostbayerisch,  // an A and a B tournament
  maastricht,    // brackets by the field's size
  nunkirchen,    // brackets of eight
};

// What an info button beside the system field explains: its parts in order,
// each text with **bold** pieces marked.
struct ExplainerPart {
  enum class Kind {
    paragraph,  // `text`
    heading,    // `text`
    step,       // `text` numbered, with `items` as its bullets
    bullets,    // `items`
  };
  Kind kind;
  QString text;
  QStringList items;
};
using Explainer = std::vector<ExplainerPart>;

struct SplitRow {
  SplitRule rule;
  QString logTitle;  // the system as the draw log names it
  // The field, ranked after the qualifying rounds, as brackets 1, 2, ...
  std::vector<QStringList> (*brackets)(const QStringList& ranked);
  const Explainer* explainer;  // none: no info button
};

// The row of a rule; none for SplitRule::none and a value without a row.
const SplitRow* findSplit(SplitRule rule);

}  // namespace kx
