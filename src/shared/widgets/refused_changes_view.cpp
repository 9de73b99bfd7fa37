#include "shared/widgets/refused_changes_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/sync/supabase_direct_sync.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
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

QString refusedReasonText(const AppLocalizations& l, const QString& code) {
  if (code == sync::RefusedChanges::kOverruled) return l(srx::reasonOverruled);
  if (code == sync::RefusedChanges::kDeleted) return l(srx::reasonDeleted);
  if (code == sync::RefusedChanges::kResultEntered) return l(srx::reasonResultEntered);
  if (code == sync::RefusedChanges::kDeadlineProcessed) return l(srx::reasonDeadlineProcessed);
  if (code == sync::RefusedChanges::kParentGone) return l(srx::reasonParentGone);
  if (code == sync::RefusedChanges::kStillUsed) return l(srx::reasonStillUsed);
  if (code == sync::RefusedChanges::kParentMissing) return l(srx::reasonMissing);
  if (code == sync::RefusedChanges::kClosed) return l(srx::reasonClosed);
  if (code == QLatin1String("42501")) return l(srx::reasonDenied);
  if (code.startsWith(QLatin1String("23"))) return l(srx::reasonInvalid);
  return l(srx::reasonUnknown);
}

QString refusedKindText(const AppLocalizations& l, const QString& op) {
  return op == QLatin1String("delete") ? l(srx::kindDelete) : l(srx::kindChange);
}

QString refusedThingText(const AppLocalizations& l, const sync::RefusedChange& c) {
  const QString table = c.subject.table.isEmpty() ? c.table : c.subject.table;
  const Text* noun = &texts::syncThings::unknownThing;
  for (const Text* t : texts::syncThings::table)
    if (table == QLatin1String(t->key)) noun = t;
  const QString thing = l(*noun);
  if (!c.subject.name.isEmpty()) return thing + l(srx::subjectOpen) + c.subject.name + l(srx::subjectClose);
  if (const auto at = Timestamp::parseIso(c.subject.at))
    return thing + l(srx::subjectFrom) + formatDate(u"yMd", l.language(), at->toLocal());
  return thing;
}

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
  return l(srx::snackBefore) + refusedThingText(l, c) + l(srx::snackAfter) + refusedReasonText(l, c.code);
}

QString refusedNoticeText(const AppLocalizations& l, int64_t count) {
  if (count < 1) return {};
  return l.countPlural(count, srx::noticeOne, srx::noticeMany);
}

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
    const Timestamp at = c.refusedAt.toLocal();
    auto* head =
        styledLabel(refusedThingText(l, c) + QStringLiteral(" · ") + refusedKindText(l, c.op) + QStringLiteral(" · ") +
                        formatDate(u"yMd", l.language(), at) + QLatin1Char(' ') + formatDate(u"Hm", l.language(), at),
                    theme.text.bodySmall, theme, onSurfaceVariantOf, w);
    head->setObjectName(QStringLiteral("RefusedHead"));
    texts->addWidget(head);
    auto* reason = styledLabel(refusedReasonText(l, c.code), theme.text.bodyMedium, theme, &ColorScheme::onSurface, w);
    reason->setObjectName(QStringLiteral("RefusedReason"));
    reason->setWordWrap(true);
    texts->addWidget(reason);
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
  d->setBody(refusedChangesList(sync::RefusedChanges::list(db), l));
  d->addButton(l(texts::widgets::close), AppDialog::Button::primary);
  d->openOver(from);
}

RefusedChangesNotifier::RefusedChangesNotifier(sync::SupabaseDirectSync* sync, db::AppDatabase& db,
                                               std::function<QWidget*()> host, QObject* parent)
    : QObject(parent), db_(db), host_(std::move(host)) {
  if (sync) connect(sync, &sync::SupabaseDirectSync::statusChanged, this, &RefusedChangesNotifier::onStatus);
}

void RefusedChangesNotifier::onStatus(const sync::SupabaseSyncStatus& status) {
  if (status.dropped <= seen_) return;
  seen_ = status.dropped;
  const auto newest = sync::RefusedChanges::list(db_, 1);
  QWidget* host = host_ ? host_() : nullptr;
  if (newest.empty() || !host) return;
  const auto& l = l10n();
  QPointer<QWidget> from(host);
  db::AppDatabase* db = &db_;
  KugelixSnackBar::showOnMessenger(host, refusedSnackText(l, newest.front()),
                                   SnackBarAction{l(srx::show),
                                                  [from, db] {
                                                    if (from) showRefusedChangesDialog(from, *db);
                                                  }},
                                   8000, KugelixSnackBarKind::error);
}

}  // namespace kx

#include "moc_refused_changes_view.cpp"
