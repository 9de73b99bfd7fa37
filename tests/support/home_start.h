#pragma once
// The dialogs a home shell opens as it starts: welcome, what's new, and the
// unread messages, which pop up a moment after the shell shows.
#include <QWidget>

#include "core/providers/club_life_providers.h"
#include "features/home/home_shell.h"
#include "shared/widgets/app_dialog.h"
#include "support/animation_clock.h"

namespace kx::test {

inline bool dialogOpen() { return AppDialog::current() && AppDialog::current()->isVisible(); }

// Closes the dialogs open now (at most six), each as the user dismisses it.
inline void closeOpenDialogs() {
  for (int i = 0; i < 6 && dialogOpen(); ++i) {
    AppDialog::current()->reject();
    settleAnimations();
  }
}

// Whether the start's dialogs are over: the unread messages read, none of
// them waiting to pop up, and no dialog open.
inline bool startDialogsOver(providers::ProviderContainer& c, QWidget* shown) {
  auto* shell = qobject_cast<home::HomeShell*>(shown);
  if (!shell) return false;
  const auto& queue = shell->popupQueue();
  return providers::clubLifeProviders(c).unreadMessagesProvider()->value().data.has_value() && !queue.popupOpen() &&
         queue.pending().empty() && !dialogOpen();
}

}  // namespace kx::test
