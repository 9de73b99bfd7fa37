/*
 * Turns a message's kind number and stored text into what a reader sees. One table, read through
 * rowOf, gives icon, tone and label, and the tone becomes a colour when a theme is at hand. The
 * text functions go separate ways for private messages and the program's notices, so that a
 * member's words are not taken for the program's markup. openMessageTarget carries a tapped notice
 * into the shared providers, which hold the selected tournament and the pending tab.
 */
#include "shared/messages/message_looks.h"
#include "shared/widgets/icons.h"

#include "core/design/kugelix_colors.h"
#include "core/providers/provider_container.h"
#include <QRegularExpression>

#include "l10n/shared_texts.h"
#include "l10n/stored_text.h"
#include "l10n/texts/messages_texts.h"

namespace kx {
namespace mx = texts::messages;

namespace {
// Names a colour role instead of a colour, so the table can be static while colorOf follows the
// theme passed in. fixedAmber is the one tone that ignores the theme.
enum class Tone { red, amber, primary, tertiary, fixedAmber };

struct Row {
  char32_t icon;
  Tone tone;
  const Text* label;
};

// The position in the table is the kind number, so rows must keep their order and a new kind goes
// at the end. The 21 rows cover 0 to 20; -1 or 21 falls back to row 3. Row 15 repeats row 3's look
// and label to hold its place.
const Row& rowOf(int64_t kind) {
  static const Row rows[] = {
      {kit::icons::arrowDownward, Tone::red, &mx::kind0},
      {kit::icons::trophy, Tone::amber, &mx::kind1},
      {kit::icons::kabaddi, Tone::primary, &mx::kind2},
      {kit::icons::info, Tone::tertiary, &mx::kind3},
      {kit::icons::favorite, Tone::red, &mx::kind4},
      {kit::icons::celebration, Tone::amber, &mx::kind5},
      {kit::icons::eventAvailable, Tone::tertiary, &mx::kind6},
      {kit::icons::mailOutline, Tone::primary, &mx::kind7},
      {kit::icons::flag, Tone::primary, &mx::kind8},
      {kit::icons::trophy, Tone::amber, &mx::kind9},
      {kit::icons::campaign, Tone::primary, &mx::kind10},
      {kit::icons::dice, Tone::primary, &mx::kind11},
      {kit::icons::premium, Tone::amber, &mx::kind12},
      {kit::icons::assessment, Tone::primary, &mx::kind13},
      {kit::icons::wavingHand, Tone::amber, &mx::kind14},
      {kit::icons::info, Tone::tertiary, &mx::kind3},
      {kit::icons::eventAvailable, Tone::primary, &mx::kind16},
      {kit::icons::trophy, Tone::tertiary, &mx::kind17},
      {kit::icons::personAdd, Tone::primary, &mx::kind18},
      {kit::icons::kabaddi, Tone::primary, &mx::kind19},
      {kit::icons::trophy, Tone::fixedAmber, &mx::kind20},
  };
  if (kind < 0 || kind >= int64_t(std::size(rows))) return rows[3];
  return rows[size_t(kind)];
}

QColor colorOf(Tone t, const AppThemeData& theme) {
  const auto k = kugelixColorsOf(theme);
  switch (t) {
    case Tone::red: return k.danger;
    case Tone::amber: return k.gold;
    case Tone::primary: return theme.scheme.primary;
    case Tone::tertiary: return theme.scheme.tertiaryOrSecondary();
    case Tone::fixedAmber: return QColor(0xFF, 0xC1, 0x07);
  }
  return theme.scheme.primary;
}
}  // namespace

KindLook kindLook(int64_t kind, const AppThemeData& theme) {
  const Row& r = rowOf(kind);
  return {r.icon, colorOf(r.tone, theme), r.label};
}

// Kinds above 10 are replaced before the lookup: kind 12 has the premium icon in kindLook, but
// here it gets the look of a system notice.
KindLook inboxKindLook(int64_t kind, const AppThemeData& theme) {
  return kindLook(kind >= 0 && kind <= 10 ? kind : db::MessageKind::systemNotice, theme);
}

const Text& kindLabel(int64_t kind) { return *rowOf(kind).label; }

// Each kind picks a title and the two pieces around the name. The pointers are set in each case
// that reaches the end, and the default returns early, so a new case must set all three.
std::optional<LocalizedNotice> localizedEventMessage(Language lang, int64_t kind, const QString& tournamentName) {
  if (tournamentName.isEmpty()) return std::nullopt;
  const Text *title = nullptr, *before = nullptr, *after = nullptr;
  switch (kind) {
    case db::MessageKind::tournamentStarted:
      title = &mx::started, before = &mx::startedBefore, after = &mx::startedAfter;
      break;
    case db::MessageKind::tournamentFinished:
      title = &mx::finished, before = &mx::finishedBefore, after = &mx::finishedAfter;
      break;
    case db::MessageKind::newRoundDrawn:
      title = &mx::roundDrawn, before = &mx::roundDrawnBefore, after = &mx::roundDrawnAfter;
      break;
    case db::MessageKind::awardsCeremony:
      title = &mx::awards, before = &mx::awardsBefore, after = &mx::awardsAfter;
      break;
    case db::MessageKind::tournamentSummary:
      title = &mx::summary, before = &mx::summaryBefore, after = &mx::summaryAfter;
      break;
    case db::MessageKind::tournamentClosed:
      title = &mx::closed, before = &mx::closedBefore, after = &mx::closedAfter;
      break;
    default: return std::nullopt;
  }
  // German closes the name with a straight quote; the other languages carry
  // their closing mark in the second piece.
  const QString close = lang == Language::de ? QStringLiteral("\"") : QString();
  return LocalizedNotice{title->in(lang), before->in(lang) + tournamentName + close + after->in(lang)};
}

// The order of the tests matters: private messages leave first, then a missing stamp is told apart
// from a blank one, which is checked after trimming.
QString noticeSenderLine(const db::Message& m, Language lang) {
  if (m.kind == db::MessageKind::privateMessage) return {};
  // A stamped name is a member's words: one line, never read as markup.
  // No stamp (NULL) is the program's own notice; a blank one is a row stored
  // before senders were kept, whose sender is not known until it is pulled again.
  if (!m.senderName) return mx::sentBy.in(lang).arg(texts::shared::productName.in(lang));
  // simplified() turns line breaks and runs of spaces into single spaces, which keeps the name on
  // one line.
  QString name = m.senderName->simplified();
  if (name.isEmpty()) return {};
  // A cut between the two halves of a surrogate pair would leave a broken character. A name of 250
  // units keeps 200 plus the ellipsis; if unit 199 is a high surrogate, it keeps 199.
  if (name.size() > 200) name = name.left(name.at(199).isHighSurrogate() ? 199 : 200) + QChar(0x2026);
  // With a single arg() call, a "%1" inside the name stays as it was typed.
  return mx::sentBy.in(lang).arg(name);
}

providers::HomeTab messageTargetTab(int64_t kind) {
  if (kind == db::MessageKind::newChallenge || kind == db::MessageKind::challengeAccepted)
    return providers::HomeTab::challenges;
  if (kind == db::MessageKind::tournamentChatNotice) return providers::HomeTab::chat;
  return providers::HomeTab::games;
}

void openMessageTarget(providers::ProviderContainer& c, const db::Message& m) {
  // The tournament is selected before the tab is asked for, so the tab finds it in place. A notice
  // without one leaves the current selection alone.
  if (m.tournamentId && !m.tournamentId->isEmpty()) c.selectedTournamentControllerProvider().select(*m.tournamentId);
  c.pendingTabProvider().set(messageTargetTab(m.kind));
}

namespace {
// A private message's head (the server writes it from the sender's account,
// in the sender's words) in the reader's.
QString inReadersHead(const QString& typed, Language lang) {
  // Matches a head at the very start, on one line and followed by a blank line. In "From
  // Anna:\n\nHi" it captures "Anna" and ends at 12, so "Hi" is kept as the body. The lazy group
  // leaves a space before the colon out of the name, and lets a name hold a colon itself: "From A:
  // B:\n\n" captures "A: B".
  static const QRegularExpression head(QStringLiteral("^(?:Von|From|De) ([^\\n]*?) ?:\\n\\n"));
  const auto m = head.match(typed);
  // Text without such a head passes unchanged.
  if (!m.hasMatch()) return typed;
  return mx::fromPrefix.in(lang) + m.captured(1) + mx::fromColon.in(lang) + QStringLiteral("\n\n") +
         typed.mid(m.capturedEnd());
}
}  // namespace

QString shownNoticeText(int64_t kind, const QString& stored, Language lang) {
  QString shown =
      kind == db::MessageKind::privateMessage ? inReadersHead(typedWords(stored), lang) : shownText(stored, lang);
  // Measured after the translation, so the limit applies to the text shown: 10300 units become
  // 10200 and the ellipsis.
  if (shown.size() > kShownNoticeChars) shown = shown.left(kShownNoticeChars) + QChar(0x2026);
  return shown;
}

}  // namespace kx
