#pragma once
// A tinted row that says what a screen leaves out and why: a view without
// the right to change it, a member without what taking part needs.
#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

namespace kx::kit {

// A frame that paints its own rounded tint, so that the style sheets of the
// screens around it stay out (and a list of many builds quickly); without a
// radius its ends are round, as a pill's. The tint is a role of `theme`,
// taken anew after a switch.
class TintFrame : public QFrame {
 public:
  TintFrame(ThemeColor fill, std::optional<qreal> radius, const AppThemeData& theme, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ThemeColor fill_;
  std::optional<qreal> radius_;
  AppThemeData theme_;
};

QWidget* noticeRow(char32_t icon, const QString& text, const AppThemeData& theme, QWidget* parent = nullptr);

// What a member lacks to take part (answer, vote, help) and who gives it;
// empty when he has both a linked player and the right to write, and for the
// view-only and scoreboard roles, which never take part.
QString takePartHint(bool hasPlayer, bool mayWrite, std::optional<int64_t> role);

}  // namespace kx::kit
