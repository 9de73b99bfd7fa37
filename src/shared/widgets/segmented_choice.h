#pragma once
// A segmented button with single choice and no check mark: one segment per
// value, the selected one filled. Tapping reports the segment's value (the
// owner keeps it and rebuilds).
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"

namespace kx {

class SegmentedChoice : public QWidget {
  Q_OBJECT
 public:
  struct Segment {
    QString label;
    int value = 0;
    QString tooltip;
  };
  SegmentedChoice(std::vector<Segment> segments, std::optional<int> selected, std::function<void(int)> onSelect,
                  const AppThemeData& theme, QWidget* parent = nullptr);
  int count() const { return int(buttons_.size()); }
  QPushButton* segment(int index) const { return buttons_.at(size_t(index)); }
  // The segment of a value (null when none has it).
  QPushButton* segmentFor(int value) const;
  std::optional<int> selected() const { return selected_; }

 private:
  std::vector<Segment> segments_;
  std::vector<QPushButton*> buttons_;
  std::optional<int> selected_;
};

}  // namespace kx
