/*
 * Turns a home tab into its fixed text, one case per value.
 */
#include "core/providers/shared_ui_state.h"

namespace kx::providers {

QString toText(HomeTab tab) {
  switch (tab) {
    case HomeTab::games: return QStringLiteral("HomeTab.games");
    case HomeTab::helpers: return QStringLiteral("HomeTab.helpers");
    case HomeTab::challenges: return QStringLiteral("HomeTab.challenges");
    case HomeTab::events: return QStringLiteral("HomeTab.events");
    case HomeTab::clubChallenges: return QStringLiteral("HomeTab.clubChallenges");
    case HomeTab::chat: return QStringLiteral("HomeTab.chat");
    case HomeTab::messages: return QStringLiteral("HomeTab.messages");
  }
  // Reached only by a number cast to HomeTab that names no value; the switch has no default, so
  // compilers can warn about a missing case.
  return {};
}

}  // namespace kx::providers
