#pragma once
// The question before signing out while changes of the member have not been
// sent: they belong to his account and no other account sends them, so he
// sends them first, or throws them away after a second question, or stays.
#include <functional>

#include "core/sync/unsent_at_sign_out.h"

class QWidget;

namespace kx {

// Answers false, and asks nothing, when no change waits: the caller asks its
// own plain question then. Otherwise `signOut` runs once the changes were
// sent or discarded; a failed send keeps the member signed in and says so.
bool askAboutUnsentBeforeSignOut(QWidget* over, const sync::UnsentAtSignOut& unsent, std::function<void()> signOut);

}  // namespace kx
