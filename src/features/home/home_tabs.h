#pragma once
// Which tabs the home shell shows, in which order, and where a requested tab
// sits: plain functions over the conditions, so they can be checked without
// building the shell.
#include <QString>
#include <optional>
#include <vector>

#include "core/auth/permissions.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/shared_ui_state.h"
#include "l10n/text.h"

namespace kx::home {

// The tabs another screen may ask the home shell for.
using providers::HomeTab;

// Every tab of the shell, in bar order.
enum class ShellTab { games, helpers, challenges, evaluation, events, clubChallenges, masterdata, chat, messages };

struct TabConditions {
  bool helpers = false;
  bool challenges = true;
  bool events = false;
  bool clubChallenges = false;
  bool masterdata = false;
  bool chat = false;
  bool messages = true;
};

// What decides the conditions. The active tournament is none while its
// provider loads or failed; the organisation is none when none is known.
struct TabInputs {
  bool helpersEnabled = false;
  bool eventsTabVisible = false;
  bool challengesTabVisible = false;
  bool chatEnabled = false;
  auth::Permissions permissions;
  std::optional<db::Tournament> activeTournament;
  std::optional<db::Organization> organization;
};

TabConditions tabConditions(const TabInputs& in);
std::vector<ShellTab> visibleTabs(const TabConditions& c);
// The position of a requested tab among the shown ones; none when it is hidden.
std::optional<int> tabRequestPosition(HomeTab tab, const TabConditions& c);

// Tab labels; master data has a short label under 520 logical pixels.
const Text& tabLabel(ShellTab t, bool narrow = false);
// The short form a tab takes when the bottom bar has no room for the labels.
const Text& tabShortLabel(ShellTab t);
// The screen class a tab holds ("GamesListScreen", ...).
QString tabScreenName(ShellTab t);
// Material icon code points, unselected and selected (0 for the games tab,
// which paints its own icon).
char32_t tabIcon(ShellTab t, bool selected);

// Labels show from this window width on; narrower windows show icons only.
inline constexpr int kLabelMinWidth = 520;

}  // namespace kx::home
