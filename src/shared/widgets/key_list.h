#pragma once
// The rows of a list walked by keyboard, as the match tiles are: Tab reaches
// a row, Enter, Return or Space run its action, Up and Down go to the
// previous and next row of the same list (the rows under the same scroll
// area), and a row reached by keyboard is scrolled wholly into view. The row
// draws its ring itself with paintKeyFocus while it has the focus; a click
// gives no focus, so mouse users see no ring.
#include <QPainter>
#include <QWidget>
#include <functional>

#include "core/design/theme_data.h"

namespace kx::kit {

void makeKeyListRow(QWidget* row, std::function<void()> activate);

// The list a row belongs to: its nearest scroll area, else its window.
QWidget* keyListOf(const QWidget* row);

// The 2 px ring in the theme's primary colour just inside `w`, while it has the focus.
void paintKeyFocus(QPainter& p, const QWidget* w, const AppThemeData& theme, qreal radius = 8);

}  // namespace kx::kit
