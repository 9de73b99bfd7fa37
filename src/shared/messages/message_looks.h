#pragma once
// How a notice shows in the inbox and the popup: the kind's icon, colour and
// label, the lifecycle texts in the reader's language, and where a tapped
// notice leads.
#include <QColor>
#include <QString>
#include <optional>

#include "core/db/tables/messages.h"
#include "core/design/theme_data.h"
#include "core/providers/shared_ui_state.h"
#include "l10n/text.h"

namespace kx::providers {
class ProviderContainer;
}

namespace kx {

struct KindLook {
  char32_t icon;
  QColor color;
  const Text* label;
};

// The whole catalogue (the popup); any unknown kind looks like kind 3.
KindLook kindLook(int64_t kind, const AppThemeData& theme);
// The inbox's variant: kinds 0 to 10 their own look, every other one kind 3's.
KindLook inboxKindLook(int64_t kind, const AppThemeData& theme);
const Text& kindLabel(int64_t kind);

struct LocalizedNotice {
  QString title;
  QString body;
};
// The lifecycle notices (kinds 8, 9, 11 to 14) rewritten in `lang` around the
// tournament's name; none for other kinds and for an empty name.
std::optional<LocalizedNotice> localizedEventMessage(Language lang, int64_t kind, const QString& tournamentName);

// The most of a notice's title or body a screen shows: a private message's
// words as the send dialog takes them, with the sender's head.
inline constexpr qsizetype kShownNoticeChars = 10200;
// A notice's title or body (`stored`) for the reader of `lang`: the program's
// notices in his words, a private message as its sender wrote it (never read
// as the program's markup); cut with "…" beyond kShownNoticeChars.
QString shownNoticeText(int64_t kind, const QString& stored, Language lang);

// Who sent a notice, for its small line under the head: the name the server
// stamped from the sending account, the program's own name for what no member
// sent; empty for a private message, whose head names its sender, and for a
// blank stamp (a row stored before senders were kept, until it is pulled again).
QString noticeSenderLine(const db::Message& m, Language lang);

// The tab a tapped notice opens: challenges for 2 and 6, chat for 10, else games.
providers::HomeTab messageTargetTab(int64_t kind);
// Selects the notice's tournament (when it has one), then asks for its tab.
void openMessageTarget(providers::ProviderContainer& c, const db::Message& m);

}  // namespace kx
