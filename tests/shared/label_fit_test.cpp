// A row of labels (a bottom bar, chips) shows them whole: in full where all
// fit, else every place in its short form, else the icons alone.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "shared/widgets/label_fit.h"

namespace kx {
namespace {

TEST(LabelFit, RowTakesFullThenShortFormsThenIconsAlone) {
  QFont f;
  f.setPixelSize(16);
  const QFontMetrics fm(f);
  const QString longer = QStringLiteral("Événements"), shorter = QStringLiteral("Agenda");
  const int full = fm.horizontalAdvance(longer), brief = fm.horizontalAdvance(shorter);
  ASSERT_LT(brief, full);
  const struct {
    const char* name;
    int room;
    kit::LabelFit fit;
    QString shown;
  } cases[] = {
      {"room for the label", full, kit::LabelFit::full, longer},
      {"room for the short form", full - 1, kit::LabelFit::shortForm, shorter},
      {"room for neither", brief - 1, kit::LabelFit::iconsOnly, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A place that fits in full keeps its label when its neighbour takes the short form.
    const std::vector<kit::PlacedLabel> row = {{longer, shorter, {}, f, c.room},
                                               {QStringLiteral("Chat"), QString(), {}, f, c.room}};
    const kit::LabelFit fit = kit::fitLabels(row);
    EXPECT_EQ(fit, c.fit);
    EXPECT_EQ(kit::shownLabel(row[0], fit), c.shown);
    EXPECT_EQ(kit::shownLabel(row[1], fit), fit == kit::LabelFit::iconsOnly ? QString() : QStringLiteral("Chat"));
  }
}

}  // namespace
}  // namespace kx
