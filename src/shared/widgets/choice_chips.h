#pragma once
// A row of choice chips of which at most one is selected. Tapping the
// selected chip deselects it when the row allows that (the change reports
// none), otherwise it reports the same value again. The owner keeps the value
// and rebuilds; a tap never changes a chip's look by itself.
#include <QColor>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"

namespace kx {

class ChoiceChips : public QWidget {
  Q_OBJECT
 public:
  struct Chip {
    QString label;
    QVariant value;
    QColor dot;         // a small dot before the label when valid
    char32_t icon = 0;  // an icon before the label when set
    QString tooltip;
  };
  enum class Layout { wrap, singleLine };

  ChoiceChips(std::vector<Chip> chips, std::optional<QVariant> selected, bool deselectable,
              std::function<void(std::optional<QVariant>)> onChanged, const AppThemeData& theme,
              Layout layout = Layout::wrap, QWidget* parent = nullptr);

  int count() const { return int(buttons_.size()); }
  QPushButton* chip(int index) const { return buttons_.at(size_t(index)); }
  // The chip of a value (null when none has it).
  QPushButton* chipFor(const QVariant& value) const;
  void setChipsEnabled(bool enabled);

 private:
  std::vector<Chip> chips_;
  std::vector<QPushButton*> buttons_;
};

}  // namespace kx
