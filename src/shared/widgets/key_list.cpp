#include "shared/widgets/key_list.h"
#include "shared/widgets/widget_helpers.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>
#include <vector>

namespace kx::kit {

namespace {

const char* const kRowMark = "kxKeyListRow";

std::vector<QWidget*> keyListRows(QWidget* list) {
  std::vector<QWidget*> out;
  for (auto* w : list->findChildren<QWidget*>())
    if (w->property(kRowMark).toBool() && w->isVisible() && w->isEnabled() && keyListOf(w) == list) out.push_back(w);
  std::stable_sort(out.begin(), out.end(), [list](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(list, QPoint()), pb = b->mapTo(list, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  return out;
}

// `a` comes before `b` in reading order: above it, or beside it to its left.
bool readsBefore(const QRect& a, const QRect& b) {
  if (a.bottom() < b.top()) return true;
  if (b.bottom() < a.top()) return false;
  return a.left() < b.left();
}

// Tab goes through what `within` holds in the order it is drawn, not in the
// order it was made, from `within` on: a row's buttons (a row places some
// of them before others), or a list's whole area, where a piece built anew
// after a change (a row, the tips above the rows) would otherwise stand at
// the end of the window's Tab order, after everything else.
void orderByPlace(QWidget* within) {
  std::vector<std::pair<QWidget*, QRect>> inner;
  for (auto* w : within->findChildren<QWidget*>())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(within) && !w->focusProxy())
      inner.emplace_back(w, QRect(w->mapTo(within, QPoint()), w->size()));
  // Insertion sort: the order is not strict where pieces overlap (a row and its buttons).
  for (size_t i = 1; i < inner.size(); ++i)
    for (size_t j = i; j > 0 && readsBefore(inner[j].second, inner[j - 1].second); --j)
      std::swap(inner[j], inner[j - 1]);
  QWidget* before = (within->focusPolicy() & Qt::TabFocus) ? within : nullptr;
  for (const auto& [w, place] : inner) {
    if (before) QWidget::setTabOrder(before, w);
    before = w;
  }
}

// The list of rows `w` is in, or is.
QWidget* rowListOf(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (p->property(kRowMark).toBool()) return keyListOf(p);
    if (!qobject_cast<QAbstractScrollArea*>(p)) continue;
    for (auto* r : p->findChildren<QWidget*>())
      if (r->property(kRowMark).toBool() && keyListOf(r) == p) return p;
    return nullptr;
  }
  return nullptr;
}

// The focus can come into a list without passing a row (on the button of
// a row built anew, on the list itself): it is put in order then too.
void watchFocusInRows() {
  static QPointer<QCoreApplication> watched;
  if (watched == QCoreApplication::instance()) return;
  watched = QCoreApplication::instance();
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    if (QWidget* list = rowListOf(now)) orderByPlace(list);
  });
}

class KeyListFilter : public QObject {
 public:
  KeyListFilter(QWidget* row, std::function<void()> activate) : QObject(row), activate_(std::move(activate)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* row = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const int key = k->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
          if (!activate_) return false;
          auto f = activate_;  // the row may be made anew from here on
          f();
          return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
          const auto rows = keyListRows(keyListOf(row));
          const auto it = std::find(rows.begin(), rows.end(), row);
          if (it == rows.end()) return false;
          QWidget* next = key == Qt::Key_Down ? (it + 1 == rows.end() ? nullptr : *(it + 1))
                                              : (it == rows.begin() ? nullptr : *(it - 1));
          if (next) next->setFocus(Qt::TabFocusReason);
          return true;
        }
        return false;
      }
      case QEvent::FocusIn: {
        orderByPlace(keyListOf(row));
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) keepInViewWhileFocused(row, 0, 0);
        row->update();
        return false;
      }
      case QEvent::FocusOut: row->update(); return false;
      default: return false;
    }
  }

 private:
  std::function<void()> activate_;
};

const char* const kItemRowShown = "kxKeyItemRowShown";
const char* const kItemField = "kxKeyItemField";
const char* const kItemFilter = "kxKeyItemFilter";

void showItemRow(QAbstractItemView* list, bool shown) {
  if (list->property(kItemRowShown).toBool() == shown) return;
  list->setProperty(kItemRowShown, shown);
  list->viewport()->update();
}

// Whether `row` can be chosen: headers and other rows that are not enabled
// are passed by.
bool choosableRow(const QAbstractItemModel* m, const QModelIndex& root, int row) {
  return m->flags(m->index(row, 0, root)) & Qt::ItemIsEnabled;
}

// Moves the list's current row by `step` (1 or -1) to the next row that can
// be chosen, to the first such row when there was none (or `step` is 0).
void stepItemRow(QAbstractItemView* list, int step) {
  auto* m = list->model();
  const int n = m ? m->rowCount(list->rootIndex()) : 0;
  if (n == 0) return;
  const QModelIndex cur = list->currentIndex();
  int row = -1;
  if (cur.isValid() && step != 0) {
    for (int r = cur.row() + step; r >= 0 && r < n && row < 0; r += step)
      if (choosableRow(m, list->rootIndex(), r)) row = r;
    if (row < 0) row = cur.row();  // at the end: the row stays
  } else {
    for (int r = 0; r < n && row < 0; ++r)
      if (choosableRow(m, list->rootIndex(), r)) row = r;
    if (row < 0) return;
  }
  const QModelIndex next = m->index(row, 0, list->rootIndex());
  list->setCurrentIndex(next);
  list->scrollTo(next);
  showItemRow(list, true);
  list->viewport()->update();
}

class KeyItemListFilter : public QObject {
 public:
  KeyItemListFilter(QAbstractItemView* list, std::function<void(int)> activate)
      : QObject(list), list_(list), activate_(std::move(activate)) {}

  void setField(QLineEdit* field) {
    if (field_) field_->removeEventFilter(this);
    field_ = field;
    if (field) field->installEventFilter(this);
    list_->setProperty(kItemField, QVariant::fromValue<QObject*>(field));
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // While the list is destroyed its last events (the focus leaving it)
    // still come here, when it is a list view no longer.
    auto* list = qobject_cast<QAbstractItemView*>(list_.data());
    if (!list) return false;
    const bool inField = field_ && o == field_;
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const int key = k->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
          if (inField && !list->isVisible()) return false;
          stepItemRow(list, key == Qt::Key_Down ? 1 : -1);
          return true;
        }
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || (!inField && key == Qt::Key_Space)) {
          const QModelIndex cur = list->currentIndex();
          // In the field, Enter without a row walked to keeps its own meaning.
          if (!cur.isValid() || (inField && !list->property(kItemRowShown).toBool())) return false;
          if (!(cur.flags() & Qt::ItemIsEnabled)) return true;
          showItemRow(list, true);
          auto f = activate_;  // the list may be filled anew from here on
          f(cur.row());
          return true;
        }
        return false;
      }
      case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (!inField && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
          const QModelIndex cur = list->currentIndex();
          if (!cur.isValid() || !(cur.flags() & Qt::ItemIsEnabled)) stepItemRow(list, 0);
          showItemRow(list, true);
        }
        list->viewport()->update();
        return false;
      }
      case QEvent::FocusOut: list->viewport()->update(); return false;
      case QEvent::MouseButtonPress: showItemRow(list, false); return false;
      default: return false;
    }
  }

 private:
  // Objects only, looked at as what they are at each event: see eventFilter.
  QPointer<QObject> list_;
  // An object only: its last events reach the filter while the field is
  // destroyed, when it is a line edit no longer.
  QPointer<QObject> field_;
  std::function<void(int)> activate_;
};

}  // namespace

void makeKeyItemList(QAbstractItemView* list, std::function<void(int)> activate, QLineEdit* field) {
  list->setFocusPolicy(Qt::StrongFocus);
  auto* filter = new KeyItemListFilter(list, std::move(activate));
  list->setProperty(kItemFilter, QVariant::fromValue<QObject*>(filter));
  list->installEventFilter(filter);
  list->viewport()->installEventFilter(filter);
  if (field) filter->setField(field);
}

void setKeyItemField(QAbstractItemView* list, QLineEdit* field) {
  if (auto* f = static_cast<KeyItemListFilter*>(list->property(kItemFilter).value<QObject*>())) f->setField(field);
}

bool isKeyItemRow(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const auto* list = qobject_cast<const QAbstractItemView*>(option.widget);
  if (!list || !list->property(kItemRowShown).toBool() || list->currentIndex() != index) return false;
  auto* field = qobject_cast<QWidget*>(list->property(kItemField).value<QObject*>());
  return list->hasFocus() || (field && field->hasFocus());
}

void paintKeyItemRow(QPainter& p, const QRect& rect, const AppThemeData& theme) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath ring;
  ring.addRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 8, 8);
  p.setPen(QPen(theme.scheme.primary, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ring);
  p.restore();
}

QWidget* keyListOf(const QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QAbstractScrollArea*>(p) || p->isWindow()) return p;
  return w->window();
}

void makeKeyListRow(QWidget* row, std::function<void()> activate) {
  row->setProperty(kRowMark, true);
  row->setFocusPolicy(Qt::TabFocus);
  row->installEventFilter(new KeyListFilter(row, std::move(activate)));
  watchFocusInRows();
}

void paintKeyFocus(QPainter& p, const QWidget* w, const AppThemeData& theme, qreal radius) {
  if (!w->hasFocus()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath ring;
  ring.addRoundedRect(QRectF(w->rect()).adjusted(1, 1, -1, -1), radius, radius);
  p.setPen(QPen(theme.scheme.primary, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ring);
  p.restore();
}

}  // namespace kx::kit
