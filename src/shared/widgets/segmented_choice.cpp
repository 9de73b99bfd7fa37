/*
 * Builds a row of checkable buttons, one per segment, that looks like a single outlined bar. The
 * selection is fixed at construction: a click only reports a value, and a new choice shows once
 * the owner builds a new widget. segments_ and buttons_ are filled in the same order, and
 * segmentFor relies on equal indexes.
 */
#include "shared/widgets/segmented_choice.h"

#include <QHBoxLayout>

#include "core/design/kugelix_colors.h"
#include "shared/style/style_sheet.h"

namespace kx {

SegmentedChoice::SegmentedChoice(std::vector<Segment> segments, std::optional<int> selected,
                                 std::function<void(int)> onSelect, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), segments_(std::move(segments)), selected_(selected) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const auto& s = theme.scheme;
  const int n = int(segments_.size());
  const QFont font = theme.text.labelLarge.toFont(theme.fontFamily);
  for (int i = 0; i < n; ++i) {
    const Segment& seg = segments_[size_t(i)];
    // Qt reads a single & in a button text as a shortcut mark, so "A & B" is passed as "A && B"
    // and shows as written.
    auto* b = new QPushButton(QString(seg.label).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    b->setCheckable(true);
    const bool on = selected && *selected == seg.value;
    b->setChecked(on);
    b->setFont(font);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!seg.tooltip.isEmpty()) b->setToolTip(seg.tooltip);
    // Only the outer ends are round: of three segments, index 0 gets the left radius, index 2 the
    // right one and index 1 none. A lone segment gets both.
    const QString left = i == 0 ? QStringLiteral("20px") : QStringLiteral("0px");
    const QString right = i == n - 1 ? QStringLiteral("20px") : QStringLiteral("0px");
    b->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; %2 border-top-left-radius: %3; "
                       "border-bottom-left-radius: %3; border-top-right-radius: %4; border-bottom-right-radius: %4; "
                       "padding: 6px 12px; color: %5; background: transparent; }"
                       "QPushButton:checked { background: %6; color: %7; }"
                       "QPushButton:disabled { color: %8; }")
            .arg(cssColor(s.outline), i > 0 ? QStringLiteral("border-left: none;") : QString(), left, right,
                 cssColor(s.onSurface), cssColor(s.secondaryContainer), cssColor(s.onSecondaryContainer),
                 cssColor(withOpacity(s.onSurface, 0.38))));
    const int value = seg.value;
    // Qt has already toggled the button when clicked arrives, so its built state is put back. This
    // comes before onSelect, since an owner that rebuilds there may delete b.
    connect(b, &QPushButton::clicked, this, [b, on, value, onSelect] {
      b->setChecked(on);
      if (onSelect) onSelect(value);
    });
    row->addWidget(b);
    buttons_.push_back(b);
  }
}

QPushButton* SegmentedChoice::segmentFor(int value) const {
  for (size_t i = 0; i < segments_.size(); ++i)
    if (segments_[i].value == value) return buttons_[i];
  return nullptr;
}

}  // namespace kx

#include "moc_segmented_choice.cpp"
