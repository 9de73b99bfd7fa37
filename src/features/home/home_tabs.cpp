/*
 * Decides which tabs appear, where a requested one sits, and how each is labelled, named and
 * drawn. tabConditions() reduces permissions, switches and the active tournament to flags, and
 * visibleTabs() turns those into the ordered list that tabRequestPosition() searches. A position
 * therefore holds only for the conditions it was computed from. The remaining functions are
 * lookups by tab and keep no state.
 */
#include "features/home/home_tabs.h"

#include <algorithm>

#include "l10n/texts/home_texts.h"
#include "shared/widgets/icons.h"

namespace kx::home {

// Missing data does not hide everything: without a tournament or organisation, challenges and
// messages stay on while chat is off. If the other inputs are off too, the bar holds games,
// challenges, evaluation and messages.
TabConditions tabConditions(const TabInputs& in) {
  TabConditions c;
  c.helpers = in.helpersEnabled;
  c.challenges = !in.activeTournament || db::typeSupportsChallenges(in.activeTournament->type);
  c.events = in.eventsTabVisible;
  // Despite its name, challengesTabVisible controls the club challenges tab; the challenges tab
  // above depends on the tournament type alone.
  c.clubChallenges = in.challengesTabVisible;
  c.masterdata = in.permissions.canAccess(auth::area::masterdata);
  c.chat = in.activeTournament.has_value() && in.chatEnabled;
  c.messages = !in.organization || db::OrganizationSwitches::internalNotifications(*in.organization);
  return c;
}

// The order of the pushes is the order in the bar. Games and evaluation are unconditional, so the
// list is never empty and games is at position 0.
std::vector<ShellTab> visibleTabs(const TabConditions& c) {
  std::vector<ShellTab> tabs{ShellTab::games};
  if (c.helpers) tabs.push_back(ShellTab::helpers);
  if (c.challenges) tabs.push_back(ShellTab::challenges);
  tabs.push_back(ShellTab::evaluation);
  if (c.events) tabs.push_back(ShellTab::events);
  if (c.clubChallenges) tabs.push_back(ShellTab::clubChallenges);
  if (c.masterdata) tabs.push_back(ShellTab::masterdata);
  if (c.chat) tabs.push_back(ShellTab::chat);
  if (c.messages) tabs.push_back(ShellTab::messages);
  return tabs;
}

// Hidden tabs shift the later ones, so the position is searched for, not fixed. With challenges
// and events on and helpers off, events is at 3 (games 0, challenges 1, evaluation 2); with
// challenges off as well it moves to 2. The switch has no case for evaluation or master data.
std::optional<int> tabRequestPosition(HomeTab tab, const TabConditions& c) {
  ShellTab target = ShellTab::games;
  switch (tab) {
    case HomeTab::games: target = ShellTab::games; break;
    case HomeTab::helpers: target = ShellTab::helpers; break;
    case HomeTab::challenges: target = ShellTab::challenges; break;
    case HomeTab::events: target = ShellTab::events; break;
    case HomeTab::clubChallenges: target = ShellTab::clubChallenges; break;
    case HomeTab::chat: target = ShellTab::chat; break;
    case HomeTab::messages: target = ShellTab::messages; break;
  }
  const auto tabs = visibleTabs(c);
  const auto it = std::find(tabs.begin(), tabs.end(), target);
  if (it == tabs.end()) return std::nullopt;
  return int(it - tabs.begin());
}

// narrow affects master data alone; the other tabs keep the same label at either width.
const Text& tabLabel(ShellTab t, bool narrow) {
  namespace tx = texts::home;
  switch (t) {
    case ShellTab::games: return tx::tabGames;
    case ShellTab::helpers: return tx::tabHelpers;
    case ShellTab::challenges: return tx::tabChallenges;
    case ShellTab::evaluation: return tx::tabEvaluation;
    case ShellTab::events: return tx::tabEvents;
    case ShellTab::clubChallenges: return tx::tabClubChallenges;
    case ShellTab::masterdata: return narrow ? tx::tabMasterdataShort : tx::tabMasterdata;
    case ShellTab::chat: return tx::tabChat;
    case ShellTab::messages: return tx::tabMessages;
  }
  // Reached only by a value outside the enum; a reference must be returned, so the games label
  // stands in.
  return tx::tabGames;
}

// Games, challenges and chat have no separate short text and reuse the full label.
const Text& tabShortLabel(ShellTab t) {
  namespace tx = texts::home;
  switch (t) {
    case ShellTab::games: return tx::tabGames;
    case ShellTab::helpers: return tx::tabHelpersShort;
    case ShellTab::challenges: return tx::tabChallenges;
    case ShellTab::evaluation: return tx::tabEvaluationShort;
    case ShellTab::events: return tx::tabEventsShort;
    case ShellTab::clubChallenges: return tx::tabClubChallengesShort;
    case ShellTab::masterdata: return tx::tabMasterdataShort;
    case ShellTab::chat: return tx::tabChat;
    case ShellTab::messages: return tx::tabMessagesShort;
  }
  return tx::tabGames;
}

QString tabScreenName(ShellTab t) {
  switch (t) {
    case ShellTab::games: return QStringLiteral("GamesListScreen");
    case ShellTab::helpers: return QStringLiteral("HelperScreen");
    case ShellTab::challenges: return QStringLiteral("ChallengesScreen");
    case ShellTab::evaluation: return QStringLiteral("EvaluationScreen");
    case ShellTab::events: return QStringLiteral("EventsScreen");
    case ShellTab::clubChallenges: return QStringLiteral("ClubChallengesScreen");
    case ShellTab::masterdata: return QStringLiteral("MasterdataScreen");
    case ShellTab::chat: return QStringLiteral("TournamentChatScreen");
    case ShellTab::messages: return QStringLiteral("MessagesScreen");
  }
  return {};
}

char32_t tabIcon(ShellTab t, bool selected) {
  // The installed icon font has one (filled) style; the bar marks the
  // selected tab by its indicator and colour instead of an outlined glyph.
  switch (t) {
    case ShellTab::games: return 0;
    case ShellTab::helpers: return kit::icons::volunteer;
    case ShellTab::challenges: return kit::icons::event;
    case ShellTab::evaluation: return kit::icons::barChart;
    // Same glyph as the challenges tab, so the icon alone does not tell the two apart.
    case ShellTab::events: return kit::icons::event;
    case ShellTab::clubChallenges: return kit::icons::trophy;
    case ShellTab::masterdata: return kit::icons::people;
    case ShellTab::chat: return kit::icons::forum;
    // The one tab whose glyph depends on selected.
    case ShellTab::messages: return selected ? kit::icons::drafts : kit::icons::email;
  }
  return 0;
}

}  // namespace kx::home
