#pragma once
// What a member cannot read or reach in a shown widget tree: buttons whose
// text does not fit them, and buttons, fields and labels that lie partly
// outside what their window shows (cut by an ancestor that does not scroll).
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace kx::test {

inline QString widgetName(const QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  else if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text().left(30);
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// The part of `w` (in its own coordinates) that its ancestors let show; an
// ancestor that scrolls does not count as cutting.
inline QRect shownPart(const QWidget* w) {
  QRect r = w->rect();
  for (const QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
    const QWidget* parent = child->parentWidget();
    if (!parent) break;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    const bool viewport = area && area->viewport() == parent;
    // Along an axis the member can scroll, nothing is cut for good.
    const bool down = viewport && area->verticalScrollBar() && area->verticalScrollBar()->maximum() > 0 &&
                      area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const bool across = viewport && area->horizontalScrollBar() && area->horizontalScrollBar()->maximum() > 0 &&
                        area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    QRect clip(w->mapFrom(parent, QPoint(0, 0)), parent->size());
    if (down) clip.setTop(r.top()), clip.setBottom(r.bottom());
    if (across) clip.setLeft(r.left()), clip.setRight(r.right());
    r &= clip;
  }
  return r;
}

// One line per fault: a button narrower than its text, a control or text cut
// off by what holds it. Empty when all is readable and reachable.
inline QStringList layoutFaults(const QWidget* root) {
  QStringList out;
  const auto all = root->findChildren<QWidget*>();
  for (const QWidget* w : all) {
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
    const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w);
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!control && !(label && !label->text().isEmpty())) continue;
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty() &&
                                                          b->sizeHint().width() > b->width() + 1)
      out << widgetName(w) + QStringLiteral(": text wider than the button (%1 > %2)")
                                 .arg(b->sizeHint().width())
                                 .arg(b->width());
    if (label && !label->wordWrap() && label->textFormat() != Qt::RichText && label->pixmap().isNull() &&
        label->sizeHint().width() > label->width() + 1 && label->text().size() > 2)
      out << widgetName(w) + QStringLiteral(": text wider than its place (%1 > %2)")
                                 .arg(label->sizeHint().width())
                                 .arg(label->width());
    if (label && label->wordWrap() && label->hasHeightForWidth() &&
        label->heightForWidth(label->width()) > label->height() + 2)
      out << widgetName(w) + QStringLiteral(": wrapped text taller than its place (%1 > %2)")
                                 .arg(label->heightForWidth(label->width()))
                                 .arg(label->height());
    const QRect shown = shownPart(w);
    if (shown.width() < w->width() - 1 || shown.height() < w->height() - 1)
      out << widgetName(w) + QStringLiteral(": cut to %1x%2 of %3x%4")
                                 .arg(shown.width())
                                 .arg(shown.height())
                                 .arg(w->width())
                                 .arg(w->height());
  }
  return out;
}

}  // namespace kx::test
