#pragma once
// The window-layer dialogs in screen tests: the one on top once it shows,
// and closing what is left open at a test's end.
#include <QCoreApplication>
#include <QEvent>

#include "shared/widgets/app_dialog.h"
#include "support/event_loop.h"

namespace kx::test {

// The dialog layer on top, once it is there (a few turns of the loop at most).
inline AppDialog* shownDialog() {
  for (int i = 0; i < 40; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto* d = AppDialog::current(); d && d->isVisible()) return d;
    drainEvents(2);
  }
  return nullptr;
}

// Rejects the dialog layers still open, top first.
inline void closeDialogLayers() {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* d = AppDialog::current();
    if (!d) break;
    if (d->isVisible()) d->reject();
    drainEvents(5);
  }
}

}  // namespace kx::test
