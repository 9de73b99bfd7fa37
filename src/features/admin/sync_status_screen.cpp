/*
 * Shows how this device synchronises, as a column of cards. The constructor creates the empty
 * cards and keeps their inner layouts; each build method clears one layout and fills it from its
 * source, so it can run again at any time. Backend status, PowerSync and error log changes redraw
 * their cards through signals, while the local figures and the session are read again by
 * refresh(). The local card draws from stats_ and statsError_, which refresh() resets and sets.
 * Switching the backend saves a preference and shows a restart hint; the running synchroniser is
 * left as it is.
 */
#include "features/admin/sync_status_screen.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QToolButton>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/design/tokens.h"
#include "core/diagnostics/error_log.h"
#include "core/settings/preference_store.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/refused_changes.h"
#include "core/sync/sync_config.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/util/clock.h"
#include "features/admin/admin_widgets.h"
#include "features/admin/monitoring_rules.h"
#include "core/sync/home_refresh.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/admin_texts.h"
#include "l10n/texts/sync_refused_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/refused_changes_view.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::admin {

namespace yx = texts::adminSync;

namespace {

constexpr int kSyncFormWidth = 760;
constexpr int kLabelWidth = 140;

using kit::l10n;

// The theme's size is scaled by 0.75 and set in points, so a bodySmall of 12 becomes 9 points.
// Going through the theme keeps the fixed font in step with the text around it.
QFont mono(const AppThemeData& theme) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSizeF(theme.text.bodySmall.size * 0.75);
  return f;
}

// A muted label in a column 140 wide, then the value.
QWidget* kvLine(const QString& label, const QString& value, QWidget* parent, bool monospace = false, bool error = false,
                const QString& objectName = {}) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget(parent);
  // Lines without a name of their own share "KvLine", so a lookup by that name can match several.
  w->setObjectName(objectName.isEmpty() ? QStringLiteral("KvLine") : objectName);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
  auto* k = styledLabel(label, theme.text.bodySmall, theme, onSurfaceVariantOf, w);
  k->setObjectName(QStringLiteral("KvLabel"));
  k->setFixedWidth(kLabelWidth);
  k->setWordWrap(true);
  row->addWidget(k, 0, Qt::AlignTop);
  auto* v = styledLabel(value, theme.text.bodyMedium, theme,
                        error ? ThemeColor(&ColorScheme::error) : ThemeColor(&ColorScheme::onSurface), w);
  v->setObjectName(QStringLiteral("KvValue"));
  v->setWordWrap(true);
  // Values such as ids, paths and error texts can be selected with the mouse and copied.
  v->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // This has to follow styledLabel(), whose font it replaces; the colour chosen above, including
  // the error colour, is meant to stay.
  if (monospace) v->setFont(mono(theme));
  row->addWidget(v, 1);
  return w;
}

// An icon and a bold label in one colour, a value at the row's end.
QWidget* kvRow(char32_t icon, const QString& label, const ThemeColor& color, const QString& value, QWidget* parent,
               const QString& objectName) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget(parent);
  w->setObjectName(objectName);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::s);
  row->addWidget(iconLabel(icon, 20, color, theme, w));
  auto* l = styledLabel(label, theme.text.bodyMedium.withWeight(700), theme, color, w);
  l->setObjectName(QStringLiteral("RowLabel"));
  row->addWidget(l);
  row->addStretch(1);
  // An empty value creates no label at all, so RowValue exists only in rows that have something to
  // say at their end.
  if (!value.isEmpty()) {
    auto* v = styledLabel(value, theme.text.bodyMedium, theme, &ColorScheme::onSurface, w);
    v->setObjectName(QStringLiteral("RowValue"));
    row->addWidget(v);
  }
  return w;
}

QLabel* plain(const QString& text, QWidget* parent, const QString& objectName) {
  const auto& theme = currentAppTheme();
  auto* l = styledLabel(text, theme.text.bodyMedium, theme, &ColorScheme::onSurface, parent);
  l->setObjectName(objectName);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// The counted tables are the watched ones, so a table added to that list shows up in the local
// card without a change here.
const QStringList& countedTables() { return sync::watchedTables(); }

// Collects what the local card shows. Each part is guarded on its own, so an unreadable file or
// table costs only its own figure and the rest still appears. PowerSync is asked for first; the
// direct synchroniser's outbox is consulted only when there is no PowerSync database.
LocalStats loadLocalStats(providers::ProviderContainer& c) {
  LocalStats s;
  auto& db = c.databaseProvider();
  if (c.powerSyncDatabaseProvider()) {
    try {
      const QString folder = db::AppDatabase::documentsFolder();
      if (!folder.isEmpty()) {
        // The path is recorded before the file is looked for. If the file does not exist, the card
        // still names the place and shows a dash for the size, because fileSize stays unset.
        s.path = QDir(folder).filePath(db::AppDatabase::kSyncServiceFileName);
        QFileInfo info(*s.path);
        if (info.exists()) s.fileSize = info.size();
      }
    } catch (...) {
    }
  } else if (c.supabaseDirectSyncProvider()) {
    // The direct synchroniser's outbox is what waits for upload here.
    try {
      s.pendingUploads = sync::SyncTrackingSchema::pendingCount(db);
    } catch (...) {
      s.pendingUploads = 0;
    }
  }
  // SQL accepts no bound parameter for a table name, hence the joined string below. Results keep
  // the order of the list, and a table that fails still gets its entry.
  for (const QString& table : countedTables()) {
    // -1 marks a count that could not be read, which keeps it apart from 0, the count of an empty
    // table. It remains when the query returns no row or a null, and is set again when it throws.
    int64_t n = -1;
    try {
      // The names come from the list above, never from outside.
      const auto r = db.select(QStringLiteral("SELECT COUNT(*) AS c FROM ") + table);
      if (r.size() > 0 && !r.at(0).isNullAt(QStringLiteral("c"))) n = r.at(0).intValue(QStringLiteral("c"));
    } catch (...) {
      n = -1;
    }
    s.counts.emplace_back(table, n);
  }
  return s;
}

SyncStatusScreen::SyncStatusScreen(providers::ProviderContainer& c, QWidget* parent)
    : kit::Page(QStringLiteral("SyncStatusScreen"), true, parent), c_(c) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitle(l(yx::title));
  auto* refreshButton = kit::makeIconButton(kit::icons::refresh, l(yx::refresh),
                                            {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  refreshButton->setObjectName(QStringLiteral("Refresh"));
  connect(refreshButton, &QToolButton::clicked, this, &SyncStatusScreen::refresh);
  addAction(refreshButton);

  QWidget* form = addFormColumn(kSyncFormWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xl);
  col->setSpacing(Spacing::s);
  // Adds an optional heading and a card, and returns the card's inner layout, which the build
  // methods fill later. The order of the calls below is the order on the page. A null title leaves
  // the heading out, as for the usage note.
  auto section = [&](const Text* title, const QString& objectName) {
    if (title) col->addWidget(sectionTitle(l(*title), theme, form));
    QVBoxLayout* inner = nullptr;
    col->addWidget(infoCard(theme, form, &inner, objectName));
    return inner;
  };
  backendCol_ = section(&yx::backendTitle, QStringLiteral("BackendCard"));
  refusedCol_ = section(&texts::syncRefused::title, QStringLiteral("RefusedCard"));
  powerCol_ = section(&yx::powerSync, QStringLiteral("PowerSyncCard"));
  authCol_ = section(&yx::authTitle, QStringLiteral("AuthCard"));
  localCol_ = section(&yx::localTitle, QStringLiteral("LocalCard"));
  errorsCol_ = section(&yx::errorsTitle, QStringLiteral("ErrorsCard"));
  QVBoxLayout* note = section(nullptr, QStringLiteral("UsageNote"));
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(iconLabel(kit::icons::infoFilled, 20, onSurfaceVariantOf, theme, form), 0, Qt::AlignTop);
  noteRow->addWidget(plain(l(yx::usageNote), form, QStringLiteral("UsageNoteText")), 1);
  note->addLayout(noteRow);
  col->addStretch(1);
  // No loading callback is passed: refresh() does its work before it returns, so there is no
  // running state to report to the gesture.
  if (auto* scroll = bodyWidget()->findChild<QScrollArea*>()) installPullToRefresh(scroll, [this] { refresh(); });

  // All card layouts must exist by now, because each build method begins by clearing its own. The
  // refused and local cards are missing here since refresh() at the end of the constructor fills
  // them.
  buildBackend();
  buildPowerSync();
  buildAuth();
  buildErrors();
  connect(&ErrorLog::instance(), &ErrorLog::changed, this, [this] { buildErrors(); });
  // The signal's own status is passed on, so the card shows exactly the report that raised it. The
  // refused changes are read again with it, as a sync cycle may have added or settled some.
  if (auto* direct = c_.supabaseDirectSyncProvider())
    connect(direct, &sync::SupabaseDirectSync::statusChanged, this, [this](const sync::SupabaseSyncStatus& s) {
      buildDirect(s);
      buildRefused();
    });
  if (auto* ps = c_.powerSyncDatabaseProvider())
    connect(ps, &providers::Observable::changed, this, [this] { buildPowerSync(); });
  // The cards are built in the colours and texts of the moment: a switch builds them anew.
  followAppearance(this, [this] {
    buildBackend();
    buildRefused();
    buildPowerSync();
    buildAuth();
    buildLocal();
    buildErrors();
  });
  // This is the first load of the local figures, and it goes through the same path as a press of
  // the refresh button.
  refresh();
}

void SyncStatusScreen::refresh() {
  // The local figures load again; the other cards follow their sources, the session is read anew.
  stats_.reset();
  // With both optionals empty, buildLocal() draws its waiting state, and an error from an earlier
  // attempt cannot outlive a later success. After the load one of the two is set, and the second
  // buildLocal() shows it.
  statsError_.reset();
  buildLocal();
  buildAuth();
  buildRefused();
  try {
    stats_ = loadLocalStats(c_);
  } catch (const std::exception& e) {
    // A failure is turned into text right away, in the language of the moment, and kept as a
    // string. An appearance change can then redraw the card without loading again.
    statsError_ = friendlyError(l10n(), e);
  }
  buildLocal();
}

// Draws the backend in use, the button to change it and, if a direct synchroniser runs, its status
// block. The configured backend and the running direct synchroniser are asked for separately, so
// either part can appear without the other.
void SyncStatusScreen::buildBackend() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(backendCol_);
  QWidget* parent = backendCol_->parentWidget();
  const bool powerSync = sync::SyncConfig::backend() == sync::SyncBackendKind::powersync;
  if (powerSync) {
    const auto stalled = c_.powerSyncStalledProvider();
    // The warning needs a finished value that is true. A provider that is missing, still loading
    // or failed counts as not stalled, so no alarm is raised on incomplete knowledge.
    if (stalled && stalled->value().isData() && stalled->value().data.value_or(false)) {
      auto* box = new QFrame(parent);
      box->setObjectName(QStringLiteral("StalledBox"));
      box->setStyleSheet(QStringLiteral("QFrame#StalledBox{background:%1;border-radius:%2px;}")
                             .arg(theme.scheme.errorContainer.name())
                             .arg(Radii::chip));
      auto* row = new QHBoxLayout(box);
      row->addWidget(iconLabel(kit::icons::warning, 20, &ColorScheme::onErrorContainer, theme, box), 0, Qt::AlignTop);
      auto* t = styledLabel(l(yx::stalled), theme.text.bodyMedium, theme, &ColorScheme::onErrorContainer, box);
      t->setWordWrap(true);
      row->addWidget(t, 1);
      backendCol_->addWidget(box);
    }
  }
  backendCol_->addWidget(kvRow(kit::icons::checkCircle, l(yx::active), &ColorScheme::primary,
                               powerSync ? l(yx::powerSync) : l(yx::supabaseDirect), parent,
                               QStringLiteral("BackendRow")));
  // Back to the sync service only where its address is configured: otherwise
  // the next start would have no synchroniser to run.
  switch_ = nullptr;
  if (powerSync || sync::SyncConfig::powerSyncConfigured()) {
    switch_ = kit::makeButton(kit::ButtonKind::text, powerSync ? l(yx::switchToDirect) : l(yx::backToPowerSync),
                              {.icon = kit::icons::sync, .parent = parent, .look = kit::ButtonLook::plain});
    switch_->setObjectName(QStringLiteral("SwitchBackend"));
    // The direction is captured when the button is built: with PowerSync active it saves the
    // direct backend, otherwise PowerSync. Without a preference store nothing can be saved, so the
    // handler returns before it sets switched_, and no restart is announced.
    connect(switch_, &QPushButton::clicked, this, [this, powerSync] {
      auto store = PreferenceStore::shared();
      if (!store) return;
      sync::SyncBackendPreference::save(*store,
                                        powerSync ? sync::SyncBackendKind::supabase : sync::SyncBackendKind::powersync);
      switched_ = true;
      buildBackend();
    });
    backendCol_->addWidget(switch_, 0, Qt::AlignLeft);
  }
  // The flag lives in the screen, not in the card, so the hint survives each redraw of this card.
  // Nothing here sets it back, even if the user switches again.
  if (switched_) {
    auto* hint = new QWidget(parent);
    hint->setObjectName(QStringLiteral("RestartHint"));
    auto* row = new QHBoxLayout(hint);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(iconLabel(kit::icons::restart, 18, &ColorScheme::tertiary, theme, hint));
    row->addWidget(styledLabel(l(yx::restartHint), theme.text.bodySmall, theme, &ColorScheme::tertiary, hint), 1);
    backendCol_->addWidget(hint);
  }
  if (auto* direct = c_.supabaseDirectSyncProvider()) {
    backendCol_->addWidget(divider(parent));
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("DirectSyncBlock"));
    // This layout sits inside the backend card, so every buildBackend() replaces it and directCol_
    // has to be assigned again before buildDirect() runs.
    directCol_ = new QVBoxLayout(block);
    directCol_->setContentsMargins(0, 0, 0, 0);
    directCol_->setSpacing(Spacing::xs);
    backendCol_->addWidget(block);
    // The figures as they stand now, not zeros until the next report.
    buildDirect(direct->status());
  } else {
    // The old block was removed by the clearing above. Setting the pointer to null lets
    // buildDirect() recognise that it has no place to draw.
    directCol_ = nullptr;
  }
}

void SyncStatusScreen::buildDirect(const sync::SupabaseSyncStatus& s) {
  if (!directCol_) return;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(directCol_);
  QWidget* parent = directCol_->parentWidget();
  directCol_->addWidget(
      styledLabel(l(yx::directTitle), theme.text.titleSmall.withWeight(700), theme, &ColorScheme::onSurface, parent));
  // A cycle that failed is not "ready": the error stands until one succeeds.
  const QString state = QStringLiteral("DirectState");
  // While a cycle runs, the row says so even if the last error is still set; the error text itself
  // remains visible further down. The conditional matters as well: it creates only the chosen row,
  // whereas building all three beforehand would leave two stray children on the block.
  directCol_->addWidget(
      s.running     ? kvRow(kit::icons::sync, l(yx::syncing), &ColorScheme::tertiary, {}, parent, state)
      : s.lastError ? kvRow(kit::icons::syncProblem, l(yx::lastCycleFailed), &ColorScheme::error, {}, parent, state)
                    : kvRow(kit::icons::cloudDone, l(yx::ready), &ColorScheme::primary, {}, parent, state));
  directCol_->addWidget(divider(parent));
  directCol_->addWidget(kvLine(l(yx::lastSync), s.lastSyncAt ? dateTimeText(l, *s.lastSyncAt) : QStringLiteral("—"),
                               parent, false, false, QStringLiteral("DirectLastSync")));
  // A waiting queue turns the value to the error colour: 0 pending is drawn normally, 1 or more in
  // error. The dropped count below follows the same rule.
  directCol_->addWidget(kvLine(l(yx::uploadQueue), pendingText(l, s.pending), parent, false, s.pending > 0,
                               QStringLiteral("DirectQueue")));
  directCol_->addWidget(
      kvLine(l(yx::uploaded), QString::number(s.pushed), parent, false, false, QStringLiteral("DirectPushed")));
  directCol_->addWidget(
      kvLine(l(yx::downloaded), QString::number(s.pulled), parent, false, false, QStringLiteral("DirectPulled")));
  directCol_->addWidget(kvLine(l(yx::dropped), QString::number(s.dropped), parent, false, s.dropped > 0,
                               QStringLiteral("DirectDropped")));
  // Held changes and failed attempts get a line only when there are some, while the counters above
  // are shown even at 0. In a quiet state the block therefore ends with the dropped count.
  if (s.held > 0)
    directCol_->addWidget(
        kvLine(l(yx::held), QString::number(s.held), parent, false, true, QStringLiteral("DirectHeld")));
  // The number of failures is set between two pieces of text, so a translation can place words on
  // both sides of it. The label is the one the error text below also uses.
  if (s.failures > 0)
    directCol_->addWidget(kvLine(l(yx::downloadError),
                                 l(yx::backoffBefore) + QString::number(s.failures) + l(yx::backoffAfter), parent,
                                 false, true, QStringLiteral("DirectBackoff")));
  if (s.lastError)
    directCol_->addWidget(
        kvLine(l(yx::downloadError), *s.lastError, parent, false, true, QStringLiteral("DirectError")));
}

// Reads the refused changes from the local database on each call and keeps no copy, so the card is
// as fresh as its last redraw. It runs on refresh, on each report of the direct synchroniser and
// on an appearance change.
void SyncStatusScreen::buildRefused() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(refusedCol_);
  QWidget* parent = refusedCol_->parentWidget();
  const auto changes = sync::RefusedChanges::list(c_.databaseProvider());
  // The red notice with the count appears only when something was refused. The list below is added
  // in both cases and is given the empty collection too.
  if (!changes.empty()) {
    auto* notice = new QWidget(parent);
    notice->setObjectName(QStringLiteral("RefusedNotice"));
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(iconLabel(kit::icons::warning, 20, &ColorScheme::error, theme, notice), 0, Qt::AlignTop);
    auto* t = styledLabel(refusedNoticeText(l, int64_t(changes.size())), theme.text.bodyMedium, theme,
                          &ColorScheme::error, notice);
    t->setObjectName(QStringLiteral("RefusedNoticeText"));
    t->setWordWrap(true);
    row->addWidget(t, 1);
    refusedCol_->addWidget(notice);
    refusedCol_->addWidget(divider(parent));
  }
  refusedCol_->addWidget(refusedChangesList(changes, l, parent));
}

// Three cases are told apart: no PowerSync database gives the offline text, a database without a
// status gives a dash, and a status gives the full card. The first two return early, so the code
// after them can dereference the status.
void SyncStatusScreen::buildPowerSync() {
  const auto& l = l10n();
  clearLayout(powerCol_);
  QWidget* parent = powerCol_->parentWidget();
  auto* ps = c_.powerSyncDatabaseProvider();
  if (!ps) {
    powerCol_->addWidget(plain(l(yx::offline), parent, QStringLiteral("PowerSyncOffline")));
    return;
  }
  const auto status = ps->status();
  if (!status) {
    powerCol_->addWidget(plain(QStringLiteral("—"), parent, QStringLiteral("PowerSyncNone")));
    return;
  }
  // Downloading is independent of the connection, so the activity is worked out once and stands at
  // the end of the row in either state.
  const QString activity = status->downloading ? l(yx::downloading) : l(yx::idle);
  powerCol_->addWidget(status->connected ? kvRow(kit::icons::cloudDone, l(yx::connected), &ColorScheme::primary,
                                                 activity, parent, QStringLiteral("PowerSyncState"))
                                         : kvRow(kit::icons::cloudOff, l(yx::disconnected), &ColorScheme::error,
                                                 activity, parent, QStringLiteral("PowerSyncState")));
  powerCol_->addWidget(divider(parent));
  powerCol_->addWidget(kvLine(
      l(yx::lastSync), status->lastSyncedAt ? dateTimeText(l, *status->lastSyncedAt) : QStringLiteral("—"), parent));
  powerCol_->addWidget(
      plain(status->hasSynced ? l(yx::firstSyncDone) : l(yx::notSyncedYet), parent, QStringLiteral("PowerSyncFirst")));
}

void SyncStatusScreen::buildAuth() {
  const auto& l = l10n();
  clearLayout(authCol_);
  QWidget* parent = authCol_->parentWidget();
  auto* client = c_.backendClientProvider();
  // A missing client and a client without a session come to the same thing: an empty optional, and
  // the card says that there is no session.
  const auto session = client ? client->auth().session() : std::nullopt;
  if (!session) {
    authCol_->addWidget(plain(l(yx::noSession), parent, QStringLiteral("NoSession")));
    return;
  }
  authCol_->addWidget(kvLine(l(yx::userId), session->userId(), parent, true, false, QStringLiteral("SessionUser")));
  authCol_->addWidget(kvLine(l(yx::email), session->email().isEmpty() ? QStringLiteral("—") : session->email(), parent,
                             false, false, QStringLiteral("SessionEmail")));
  // An expiry of 0 or less stands for "not known" and is passed as an empty optional, so it is not
  // read as a date in 1970. tokenLine() receives the expiry and the current time but not the
  // token, so the token itself is not displayed.
  const auto token = tokenLine(l, session->expiresAt > 0 ? std::optional<int64_t>(session->expiresAt) : std::nullopt,
                               Clock::instance().nowUtc());
  authCol_->addWidget(kvLine(token.label, token.value, parent, false, token.expired, QStringLiteral("SessionToken")));
}

// The error is tested before the figures, and the figures before they are used. With neither
// present the card is waiting for refresh() and shows the spinner.
void SyncStatusScreen::buildLocal() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(localCol_);
  QWidget* parent = localCol_->parentWidget();
  // The friendly text may be empty; a dash then takes its place, so the card does not look blank.
  if (statsError_) {
    localCol_->addWidget(
        plain(statsError_->isEmpty() ? QStringLiteral("—") : *statsError_, parent, QStringLiteral("LocalFailed")));
    return;
  }
  if (!stats_) {
    localCol_->addWidget(spinnerBox(80, parent));
    return;
  }
  const LocalStats& s = *stats_;
  localCol_->addWidget(kvLine(l(yx::fileSize), s.fileSize ? formatBytes(*s.fileSize) : QStringLiteral("—"), parent,
                              false, false, QStringLiteral("LocalSize")));
  if (s.path) localCol_->addWidget(kvLine(l(yx::path), *s.path, parent, true, false, QStringLiteral("LocalPath")));
  localCol_->addWidget(divider(parent));
  // A queue above 0 is coloured as an error, as in the direct block. This figure comes from
  // stats_, so it stands still between refreshes while the direct block follows its signal.
  localCol_->addWidget(kvLine(l(yx::uploadQueue), pendingText(l, s.pendingUploads), parent, false, s.pendingUploads > 0,
                              QStringLiteral("LocalQueue")));
  localCol_->addWidget(divider(parent));
  localCol_->addWidget(
      styledLabel(l(yx::tableContents), theme.text.bodySmall.withWeight(700), theme, &ColorScheme::onSurface, parent));
  for (const auto& [table, n] : s.counts) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("CountLine"));
    // All these lines have the same object name; the property tells which table a line belongs to.
    line->setProperty("table", table);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(table, line);
    name->setFont(mono(theme));
    row->addWidget(name, 1);
    // A negative count is the mark for a failed read and becomes a dash, while 0 is printed as it
    // is: -1 gives "—", 0 gives "0".
    auto* count = styledLabel(n < 0 ? QStringLiteral("—") : QString::number(n), theme.text.bodySmall.withWeight(700),
                              theme, &ColorScheme::onSurface, line);
    count->setObjectName(QStringLiteral("Count"));
    row->addWidget(count);
    localCol_->addWidget(line);
  }
}

// Redrawn in full whenever the log reports a change. The entries are taken into a local variable
// once, so the empty check and the loop see the same list.
void SyncStatusScreen::buildErrors() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(errorsCol_);
  QWidget* parent = errorsCol_->parentWidget();
  const auto entries = ErrorLog::instance().entries();
  if (entries.empty()) {
    errorsCol_->addWidget(plain(l(yx::noErrors), parent, QStringLiteral("NoErrors")));
    return;
  }
  auto* clearButton = kit::makeButton(kit::ButtonKind::text, l(yx::clearErrors),
                                      {.parent = parent, .look = kit::ButtonLook::toolkit, .pointer = false});
  clearButton->setObjectName(QStringLiteral("ClearErrors"));
  // The handler only empties the log. Redrawing the card is left to the connection to
  // ErrorLog::changed made in the constructor, the same path that new entries take.
  connect(clearButton, &QPushButton::clicked, this, [] { ErrorLog::instance().clear(); });
  errorsCol_->addWidget(clearButton, 0, Qt::AlignRight);
  for (const auto& e : entries) {
    // The divider precedes each entry, so the first one is also set off from the button and no
    // line trails after the last.
    errorsCol_->addWidget(divider(parent));
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("ErrorEntry"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(iconLabel(kit::icons::error, 18, &ColorScheme::error, theme, w), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(dateTimeText(l, e.time) + QStringLiteral(" · ") + e.source, theme.text.bodySmall,
                                 theme, onSurfaceVariantOf, w));
    auto* m = new QLabel(e.message, w);
    m->setObjectName(QStringLiteral("ErrorMessage"));
    m->setFont(mono(theme));
    m->setWordWrap(true);
    m->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(m);
    row->addLayout(texts, 1);
    errorsCol_->addWidget(w);
  }
}

}  // namespace kx::admin

#include "moc_sync_status_screen.cpp"
