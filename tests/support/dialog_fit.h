#pragma once
// Whether an open dialog shows all of itself: every button and field of its
// surface lies inside what the member sees. A control may run out of view
// only along a scroll area that can scroll that way; sideways it must fit.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>

#include "shared/widgets/app_dialog.h"

namespace kx::test {

inline bool isDialogControl(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

inline QString describeControl(const QWidget* w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) s += QLatin1Char('#') + w->objectName();
  if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
    s += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
  if (auto* e = qobject_cast<const QLineEdit*>(w); e && !e->placeholderText().isEmpty())
    s += QStringLiteral(" [") + e->placeholderText() + QLatin1Char(']');
  return s;
}

// The controls of `d` that are cut off, each with where it is and what held
// it; empty when the dialog shows all of itself.
inline QStringList controlsOutside(const AppDialog& d, int slack = 1) {
  QStringList out;
  const QWidget* surface = d.surface();
  if (!surface || !surface->isVisible()) return {QStringLiteral("no visible surface")};
  auto box = [](const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  const QWidget* win = d.window();
  const QRect surfaceInWindow(surface->mapTo(win, QPoint()), surface->size());
  if (!win->rect().adjusted(-slack, -slack, slack, slack).contains(surfaceInWindow))
    out << QStringLiteral("surface %1 outside the window %2").arg(box(surfaceInWindow), box(win->rect()));
  for (const QWidget* w : surface->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(surface) || !isDialogControl(w)) continue;
    // A control inside another one (a spin box's field, a combo's edit) is
    // checked with it.
    bool inner = false;
    for (const QWidget* p = w->parentWidget(); p && p != surface; p = p->parentWidget())
      if (isDialogControl(p)) inner = true;
    if (inner) continue;
    QRect r(w->mapTo(surface, QPoint()), w->size());
    if (r.width() < 4 || r.height() < 4) {
      out << describeControl(w) + QStringLiteral(" squeezed to ") + box(r);
      continue;
    }
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      const QRect pr(p->mapTo(surface, QPoint()), p->size());
      auto* area = p->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) : nullptr;
      const bool viewport = area && area->viewport() == p;
      const bool scrollsDown = viewport && area->verticalScrollBar()->isVisible();
      const bool scrollsAcross = viewport && area->horizontalScrollBar()->isVisible();
      const bool across = r.left() >= pr.left() - slack && r.right() <= pr.right() + slack;
      const bool down = r.top() >= pr.top() - slack && r.bottom() <= pr.bottom() + slack;
      if ((!across && !scrollsAcross) || (!down && !scrollsDown)) {
        out << QStringLiteral("%1 at %2 cut by %3 %4")
                   .arg(describeControl(w), box(r), QString::fromLatin1(p->metaObject()->className()), box(pr));
        break;
      }
      // What a scroll area holds further in counts as shown along it.
      if (viewport) r = r.intersected(pr).isEmpty() ? QRect(pr.topLeft(), QSize(1, 1)) : r.intersected(pr);
      if (p == surface) break;
    }
  }
  return out;
}

}  // namespace kx::test
