#pragma once
// Leaving a staged form: at once when nothing is unsaved, otherwise after the
// guard's question whether to save first or to leave without saving.
#include <QPointer>
#include <functional>

#include "shared/widgets/unsaved_changes_guard.h"

namespace kx {

// Neither `save` nor `close` runs once `screen` is gone.
inline void leaveAskingFirst(QObject* screen, UnsavedChangesGuard* guard, std::function<void()> save,
                             std::function<void()> close) {
  if (!guard->hasUnsavedChanges()) {
    close();
    return;
  }
  QPointer<QObject> self(screen);
  guard->handleUnsavedPop(
      false,
      [self, save] {
        if (self) save();
      },
      [self, close] {
        if (self) close();
      });
}

}  // namespace kx
