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

class QAbstractItemView;
class QLineEdit;
class QModelIndex;
class QStyleOptionViewItem;

#include "core/design/theme_data.h"

namespace kx::kit {

void makeKeyListRow(QWidget* row, std::function<void()> activate);

// The list a row belongs to: its nearest scroll area, else its window.
QWidget* keyListOf(const QWidget* row);

// A list view of painted rows walked by keys: Tab reaches it and a row
// becomes current, Up and Down move the current row (also from `field`, its
// search field, which keeps the focus), and Enter, Return or Space in the
// list, Enter or Return in the field, run `activate` with the current row.
// The current row shows its ring once a key moved to it; a click hides it.
// Rows whose flags lack Qt::ItemIsEnabled (headers) are passed by.
void makeKeyItemList(QAbstractItemView* list, std::function<void(int row)> activate, QLineEdit* field = nullptr);
// The search field of a list made by makeKeyItemList, given later.
void setKeyItemField(QAbstractItemView* list, QLineEdit* field);
// Whether a delegate of such a list paints `index` as its current row now.
bool isKeyItemRow(const QStyleOptionViewItem& option, const QModelIndex& index);
// The current row's 2 px ring in the theme's primary colour, inside `rect`.
void paintKeyItemRow(QPainter& p, const QRect& rect, const AppThemeData& theme);

// The 2 px ring in the theme's primary colour just inside `w`, while it has the focus.
void paintKeyFocus(QPainter& p, const QWidget* w, const AppThemeData& theme, qreal radius = 8);

}  // namespace kx::kit
