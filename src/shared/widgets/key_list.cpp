#include "shared/widgets/key_list.h"
#include "shared/widgets/widget_helpers.h"

#include <QAbstractScrollArea>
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

// Tab goes through a row's buttons in the order they are drawn, not in the
// order they were made (a row places some of them before others); answers
// the last of them (the row itself when it has none).
QWidget* orderByPlace(QWidget* row) {
  std::vector<QWidget*> inner;
  for (auto* w : row->findChildren<QWidget*>())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(row) && !w->focusProxy()) inner.push_back(w);
  auto place = [row](const QWidget* w) { return QRect(w->mapTo(row, QPoint()), w->size()); };
  // Insertion sort: the order is not strict where pieces overlap.
  for (size_t i = 1; i < inner.size(); ++i)
    for (size_t j = i; j > 0 && readsBefore(place(inner[j]), place(inner[j - 1])); --j) std::swap(inner[j], inner[j - 1]);
  QWidget* before = row;
  for (QWidget* w : inner) {
    QWidget::setTabOrder(before, w);
    before = w;
  }
  return before;
}

// The rows of a list in the order they are drawn, each followed by its
// buttons: a row built anew (after a change) would otherwise stand at the
// end of the window's Tab order, far from its neighbours.
void orderList(QWidget* list) {
  QWidget* before = nullptr;
  for (QWidget* r : keyListRows(list)) {
    if (before) QWidget::setTabOrder(before, r);
    before = orderByPlace(r);
  }
}

QWidget* rowAround(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (p->property(kRowMark).toBool()) return p;
  return nullptr;
}

// The focus can reach a row's button without passing the row (kept on the
// button of a row built anew): its list is put in order then too.
void watchFocusInRows() {
  static QPointer<QCoreApplication> watched;
  if (watched == QCoreApplication::instance()) return;
  watched = QCoreApplication::instance();
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    if (QWidget* row = rowAround(now)) orderList(keyListOf(row));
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
        orderList(keyListOf(row));
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
          keepInViewWhileFocused(row, 0, 0);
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

}  // namespace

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
