/*
 * Hides and detaches a widget before scheduling its deletion; null is ignored.
 */
#include "shared/widgets/discard_later.h"

#include <QWidget>

namespace kx {

void discardLater(QWidget* w) {
  if (!w) return;
  w->hide();
  w->setParent(nullptr);
  w->deleteLater();
}

}  // namespace kx
