/*
 * Puts refused sync changes into words and brings them to the member as a list, a dialog or a
 * snack bar. Screens that save a row are entered in a process-wide register of places; when the
 * feed reports refusals, the notifier looks up each row's screen there, falls back to the host
 * window, and shows one bar per window. The bar's action opens the dialog, which reads the
 * refusals from the database again. A save must be marked before it writes, or its rows are not
 * found afterwards.
 */
#include "shared/widgets/refused_changes_view.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/sync/supabase_direct_sync.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/stored_text.h"
#include "l10n/texts/component_texts.h"
#include "l10n/texts/sync_refused_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx {

namespace srx = texts::syncRefused;

namespace {
using kit::l10n;
}  // namespace

// With no message the name rules cannot match, so such a refusal gets the text of its code or code
// class.
QString refusedReasonText(const AppLocalizations& l, const QString& code) { return refusedReasonText(l, code, {}); }

// The first match wins, so the order runs from narrow to broad: exact codes, then message
// prefixes, then two-digit code classes. Code 23505 with a message starting "name_taken" gives the
// name text; the same code with another message falls through to the general text for class 23.
QString refusedReasonText(const AppLocalizations& l, const QString& code, const QString& message) {
  if (code == sync::RefusedChanges::kOverruled) return l(srx::reasonOverruled);
  if (code == sync::RefusedChanges::kDeleted) return l(srx::reasonDeleted);
  if (code == sync::RefusedChanges::kResultEntered) return l(srx::reasonResultEntered);
  if (code == sync::RefusedChanges::kDeadlineProcessed) return l(srx::reasonDeadlineProcessed);
  if (code == sync::RefusedChanges::kParentGone) return l(srx::reasonParentGone);
  if (code == sync::RefusedChanges::kStillUsed) return l(srx::reasonStillUsed);
  if (code == sync::RefusedChanges::kParentMissing) return l(srx::reasonMissing);
  if (code == sync::RefusedChanges::kClosed) return l(srx::reasonClosed);
  if (code == QLatin1String("42501")) return l(srx::reasonDenied);
  // The server names the rule in its message where one code serves several.
  if (message.startsWith(QLatin1String("name_taken"))) return l(srx::reasonNameTaken);
  if (message.startsWith(QLatin1String("invalid_name"))) return l(srx::reasonInvalidName);
  if (code == QLatin1String("54000")) return l(srx::reasonTooLarge);
  if (code.startsWith(QLatin1String("22"))) return l(srx::reasonInvalidValue);
  if (code.startsWith(QLatin1String("23"))) return l(srx::reasonInvalid);
  return l(srx::reasonUnknown);
}

QString refusedReasonText(const AppLocalizations& l, const sync::RefusedChange& c) {
  return refusedReasonText(l, c.code, c.message);
}

QString refusedUndoneText(const AppLocalizations& l, const sync::RefusedChange& c) {
  if (c.undone == sync::RefusedChanges::kRemoved) return l(srx::undoneRemoved);
  if (c.undone == sync::RefusedChanges::kRestored) return l(srx::undoneRestored);
  if (c.undone == sync::RefusedChanges::kReturned) return l(srx::undoneReturned);
  // An unknown value gives no text, which callers take as a sign to leave the sentence out.
  return {};
}

QString refusedKindText(const AppLocalizations& l, const QString& op) {
  // Any operation other than "delete" counts as a change, an empty one included.
  return op == QLatin1String("delete") ? l(srx::kindDelete) : l(srx::kindChange);
}

QString refusedThingText(const AppLocalizations& l, const sync::RefusedChange& c) {
  // The subject is what the reader is told about and may lie in another table than the refused
  // row; the row's own table serves when no subject table is set.
  const QString table = c.subject.table.isEmpty() ? c.table : c.subject.table;
  // Stays in place when no key matches, so a table without a noun still gets a readable word.
  const Text* noun = &texts::syncThings::unknownThing;
  for (const Text* t : texts::syncThings::table)
    if (table == QLatin1String(t->key)) noun = t;
  const QString thing = l(*noun);
  // A notice's title is the program's stored text: shown in the reader's words, never as its key.
  if (!c.subject.name.isEmpty())
    return thing + l(srx::subjectOpen) + shownText(c.subject.name, l.language()) + l(srx::subjectClose);
  // Reached only without a name. A missing or unreadable time yields no value, and the noun then
  // stands alone.
  if (const auto at = Timestamp::parseIso(c.subject.at))
    return thing + l(srx::subjectFrom) + formatDate(u"yMd", l.language(), at->toLocal());
  return thing;
}

// Codes with an opening of their own need only the thing after it. The rest are put together as
// thing, reason and, if known, what was undone; without that last part a full stop closes the
// sentence.
QString refusedSnackText(const AppLocalizations& l, const sync::RefusedChange& c) {
  if (c.code == sync::RefusedChanges::kOverruled) return l(srx::overruledSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kDeleted) return l(srx::deletedSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kResultEntered) return l(srx::resultEnteredSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kDeadlineProcessed)
    return l(srx::deadlineProcessedSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kParentGone) return l(srx::parentGoneSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kStillUsed) return l(srx::stillUsedSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kParentMissing) return l(srx::missingSnackBefore) + refusedThingText(l, c);
  if (c.code == sync::RefusedChanges::kClosed) return l(srx::closedSnackBefore) + refusedThingText(l, c);
  const QString undone = refusedUndoneText(l, c);
  return refusedThingText(l, c) + l(srx::thingEnd) + refusedReasonText(l, c) +
         (undone.isEmpty() ? QStringLiteral(".") : l(srx::reasonEnd) + undone);
}

QString refusedNoticeText(const AppLocalizations& l, int64_t count) {
  if (count < 1) return {};
  return l.countPlural(count, srx::noticeOne, srx::noticeMany);
}

// Rows follow the order of `changes`, as nothing is sorted here. The list is a snapshot: its
// labels hold finished texts and do not follow later refusals. Object names mark the parts so they
// can be found from outside.
QWidget* refusedChangesList(const std::vector<sync::RefusedChange>& changes, const AppLocalizations& l,
                            QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("RefusedChanges"));
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  if (changes.empty()) {
    auto* none = styledLabel(l(srx::none), theme.text.bodyMedium, theme, onSurfaceVariantOf, box);
    none->setObjectName(QStringLiteral("NoRefusedChanges"));
    col->addWidget(none);
    return box;
  }
  for (const auto& c : changes) {
    auto* w = new QWidget(box);
    w->setObjectName(QStringLiteral("RefusedChange"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(iconLabel(kit::icons::syncProblem, 18, &ColorScheme::error, theme, w), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // Converted once, so the date and the time of day in the heading are both local and belong to
    // the same moment.
    const Timestamp at = c.refusedAt.toLocal();
    auto* head =
        styledLabel(refusedThingText(l, c) + QStringLiteral(" · ") + refusedKindText(l, c.op) + QStringLiteral(" · ") +
                        formatDate(u"yMd", l.language(), at) + QLatin1Char(' ') + formatDate(u"Hm", l.language(), at),
                    theme.text.bodySmall, theme, onSurfaceVariantOf, w);
    head->setObjectName(QStringLiteral("RefusedHead"));
    texts->addWidget(head);
    auto* reason = styledLabel(refusedReasonText(l, c), theme.text.bodyMedium, theme, &ColorScheme::onSurface, w);
    reason->setObjectName(QStringLiteral("RefusedReason"));
    reason->setWordWrap(true);
    texts->addWidget(reason);
    // The line is added only when there is something to say, so no empty label takes up space.
    if (const QString undone = refusedUndoneText(l, c); !undone.isEmpty()) {
      auto* u = styledLabel(undone, theme.text.bodySmall, theme, onSurfaceVariantOf, w);
      u->setObjectName(QStringLiteral("RefusedUndone"));
      u->setWordWrap(true);
      texts->addWidget(u);
    }
    row->addLayout(texts, 1);
    col->addWidget(w);
  }
  return box;
}

void showRefusedChangesDialog(QWidget* from, db::AppDatabase& db) {
  const auto& l = l10n();
  auto* d = new AppDialog(from);
  d->setObjectName(QStringLiteral("RefusedChangesDialog"));
  d->setTitle(l(srx::title));
  // Read at opening time, so the dialog can show more refusals than the snack bar that led to it.
  d->setBody(refusedChangesList(sync::RefusedChanges::list(db), l));
  d->addButton(l(texts::widgets::close), AppDialog::Button::primary);
  d->openOver(from);
}

namespace {

// Ties a row to the screen that saved it. The guarded pointer turns null when the screen is
// deleted, so an entry may outlive its widget.
struct Place {
  QPointer<QWidget> where;
  QString table, rowId;
};

// One list for the whole process, created at first use. It has no lock, so its callers must stay
// on one thread, as the widgets it points to require anyway.
std::vector<Place>& places() {
  static std::vector<Place> all;
  return all;
}

}  // namespace

void tellRefusalsOn(QWidget* where, const QString& table, const QString& rowId) {
  // A row without an id could not be matched to a refusal later, so it is not entered.
  if (!where || rowId.isEmpty()) return;
  auto& all = places();
  // Clears entries of deleted screens and the earlier entry of the same row. Each row thus has one
  // entry at most: if screen A and then screen B save row 7 of a table, only B remains.
  std::erase_if(all, [&](const Place& p) { return !p.where || (p.table == table && p.rowId == rowId); });
  all.push_back({where, table, rowId});
}

// The mark is taken here, so build this before the save writes to the outbox; rows written earlier
// are not counted. Copies share the mark and the database address, and the database must outlive
// them.
RefusalsToldHere::RefusalsToldHere(QWidget* where, db::AppDatabase& db)
    : where_(where), db_(&db), mark_(sync::RefusedChanges::outboxMark(db)) {}

void RefusalsToldHere::saved() const {
  // With the screen gone there is no place to name, and its refusals go to the fallback window.
  if (!where_) return;
  for (const auto& [table, rowId] : sync::RefusedChanges::rowsWrittenSince(*db_, mark_))
    tellRefusalsOn(where_, table, rowId);
}

// Matches the refused row's own table and id, not its subject. A hidden screen is passed over but
// stays in the register, so it is found again once shown.
QWidget* refusalPlace(const sync::RefusedChange& c) {
  for (const auto& p : places())
    if (p.where && p.table == c.table && p.rowId == c.rowId && p.where->isVisible()) return p.where;
  return nullptr;
}

RefusedChangesNotifier::RefusedChangesNotifier(sync::SupabaseDirectSync* sync, db::AppDatabase& db,
                                               std::function<QWidget*()> host, QObject* parent)
    : QObject(parent), db_(db), host_(std::move(host)), feed_(new sync::RefusalFeed(sync, db, this)) {
  connect(feed_, &sync::RefusalFeed::refused, this, &RefusedChangesNotifier::tell);
}

// The status content is not used: each report is just the occasion to ask the feed for new
// refusals.
void RefusedChangesNotifier::onStatus(const sync::SupabaseSyncStatus&) { feed_->poll(); }

void RefusedChangesNotifier::tell(const std::vector<sync::RefusedChange>& changes) {
  // Asked once per batch, so every refusal without a place in it goes to the same widget.
  QWidget* fallback = host_ ? host_() : nullptr;
  // Each refusal where the member made the change, while that is on screen;
  // the rest where he is now. One bar per window: several become the count.
  std::vector<std::pair<QPointer<QWidget>, std::vector<const sync::RefusedChange*>>> told;
  for (const auto& c : changes) {
    QWidget* at = refusalPlace(c);
    if (!at) at = fallback;
    // Neither a screen nor a host window: no bar is shown for this refusal.
    if (!at) continue;
    // Two screens in one window share a group, since the comparison is by window and not by
    // widget. The groups hold pointers into `changes`, which stays alive until this function
    // returns.
    auto it = std::find_if(told.begin(), told.end(),
                           [&](const auto& t) { return t.first && t.first->window() == at->window(); });
    if (it == told.end()) told.push_back({at, {&c}});
    else {
      // A screen that saved a row is a better anchor than the fallback. If the first refusal went
      // to the fallback and the second has a screen in the same window, the bar moves to that
      // screen and counts 2.
      if (at != fallback) it->first = at;
      it->second.push_back(&c);
    }
  }
  const auto& l = l10n();
  // The action below takes this address instead of the notifier, so it still works after the
  // notifier is gone, provided the database lives.
  db::AppDatabase* db = &db_;
  for (const auto& [at, list] : told) {
    // The widget may have been deleted since grouping, for instance while an earlier bar was being
    // shown.
    if (!at) continue;
    QPointer<QWidget> from(at);
    // A single refusal is told in full; two or more are reduced to their number, with the details
    // left to the dialog.
    const QString text =
        list.size() == 1 ? refusedSnackText(l, *list.front()) : refusedNoticeText(l, int64_t(list.size())).trimmed();
    KugelixSnackBar::showOnMessenger(at, text,
                                     SnackBarAction{l(srx::show),
                                                    [from, db] {
                                                      // The bar can outlast the widget it was shown for;
                                                      // the press then does nothing.
                                                      if (from) showRefusedChangesDialog(from, *db);
                                                    }},
                                     8000, KugelixSnackBarKind::error);
  }
}

}  // namespace kx

#include "moc_refused_changes_view.cpp"
