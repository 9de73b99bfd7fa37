/*
 * Shows a list of account rows and turns each filled one into a player with an invited login.
 * Edits flow through onChanged into refresh, which alone decides error texts and enabled states
 * from the rows and busy_. submit checks all open rows first, then runRow works through them one
 * at a time, its callback starting the next row until finish closes the dialog with a summary. A
 * row's playerId marks it as done: such rows are locked, skipped and not made again when submit
 * runs a second time.
 */
#include "features/masterdata/quick_add_users_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account/future_util.h"
#include "core/sync/sync_config.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_admin_texts.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/saving_note.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;
namespace mtx = texts::masterdata;

namespace {
constexpr int kFieldWidth = 140;
constexpr int kUsersContentWidth = 720;
}  // namespace

bool QuickUserEntry::emailInvalid() const { return !email.isEmpty() && !isValidEmail(email); }

// Asks `taken` once per candidate and stops at the first free one: with "Anna" and "Anna2" taken,
// n reaches 3 and the answer is "Anna3". The loop has no upper limit, so `taken` must say no at
// some point. An exception from `taken` passes through to the caller, which runRow counts on.
QString uniqueUsername(const QString& base, const std::function<bool(const QString&)>& taken) {
  QString candidate = base;
  for (int n = 2; taken(candidate); ++n) candidate = base + QString::number(n);
  return candidate;
}

// Zero takes the plural form like any number but 1, and the failure part is left out when nothing
// failed. With 1 created and 3 failed, the singular text comes first, then the separator and "3"
// with its suffix.
QString quickUsersSummary(int created, int failed, const AppLocalizations& l) {
  QString out = created == 1 ? l(cax::oneUserCreated) : QString::number(created) + l(cax::usersCreatedSuffix);
  if (failed > 0)
    out += QStringLiteral(" · ") + (failed == 1 ? l(cax::oneFailed) : QString::number(failed) + l(cax::failedSuffix));
  return out;
}

QuickAddUsersDialog::QuickAddUsersDialog(AppDialog& dialog, providers::ProviderContainer& c, QWidget* messenger)
    : dialog_(dialog), c_(c), messenger_(messenger) {
  setObjectName(QStringLiteral("QuickAddUsersDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  setFixedWidth(kUsersContentWidth);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  auto* head = new QHBoxLayout;
  head->addWidget(styledLabel(l(mtx::quickAddTitle), theme.text.titleLarge, theme, &ColorScheme::onSurface, this), 1);
  create_ = kit::makeButton(kit::ButtonKind::save, l(mtx::create),
                            {.parent = this, .look = kit::ButtonLook::form, .pointer = false});
  create_->setObjectName(QStringLiteral("CreateButton"));
  connect(create_, &QPushButton::clicked, this, &QuickAddUsersDialog::submit);
  head->addWidget(create_);
  // The button in the head is the one Enter presses.
  dialog_.setPrimaryButton(create_);
  col->addLayout(head);
  auto* help = styledLabel(l(cax::quickAddUsersHelp), theme.text.bodySmall, theme, onSurfaceVariantOf, this);
  help->setWordWrap(true);
  col->addWidget(help);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* box = new QWidget(scroll);
  rowsLayout_ = new QVBoxLayout(box);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  // This stretch must stay the last item: makeRow inserts at count() - 1, just above it, which
  // keeps the rows packed at the top.
  rowsLayout_->addStretch(1);
  scroll->setWidget(box);
  col->addWidget(scroll, 1);
  saving_ = new kit::SavingNote(this);
  col->addWidget(saving_);
  addRow_ = dialog_.addAsideButton(l(mtx::addRow), [this] { addRow(); });
  addRow_->setObjectName(QStringLiteral("AddRowButton"));
  cancel_ = addCancelButton(dialog_);
  dialog_.placeButtonRow(col);
  // makeRow neither numbers nor enables anything, so one refresh after the loop does it for all
  // rows. It must come after the buttons are made, because refresh touches create_, addRow_ and
  // cancel_.
  for (int i = 0; i < kInitialRows; ++i) makeRow();
  refresh();
}

QLineEdit* QuickAddUsersDialog::rowField(int row, int field) const { return rows_[size_t(row)].fields[field]; }
QToolButton* QuickAddUsersDialog::rowDelete(int row) const { return rows_[size_t(row)].remove; }

// Reads what is on screen, not the validation itself: isVisible is also false while a parent is
// hidden, so the answer is empty until the dialog is shown. Any field other than 0 gives the
// e-mail error.
QString QuickAddUsersDialog::rowError(int row, int field) const {
  const Row& r = rows_[size_t(row)];
  QLabel* e = field == 0 ? r.nameError : r.emailError;
  return e->isVisible() ? e->text() : QString();
}

// The order of the braces must match the members of QuickUserEntry and the order in which makeRow
// creates the fields. Trimming here means a row holding only blanks counts as empty everywhere.
QuickUserEntry QuickAddUsersDialog::entry(int row) const {
  const Row& r = rows_[size_t(row)];
  return {r.fields[0]->text().trimmed(), r.fields[1]->text().trimmed(), r.fields[2]->text().trimmed(),
          r.fields[3]->text().trimmed()};
}

// Builds one row's widgets and appends it; callers must run refresh afterwards to give it a number
// and its enabled state. The push_back can move the vector's storage, so no Row reference may be
// kept across this call.
void QuickAddUsersDialog::makeRow() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  Row r{};
  r.box = new QWidget;
  r.box->setObjectName(QStringLiteral("UserRow"));
  auto* h = new QHBoxLayout(r.box);
  h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  r.number = styledLabel(QString(), theme.text.labelLarge, theme, onSurfaceVariantOf, r.box);
  r.number->setFixedWidth(28);
  h->addWidget(r.number, 0, Qt::AlignTop);
  auto* fieldsBox = new QWidget(r.box);
  auto* flow = new FlowLayout(Spacing::s, Spacing::xs, fieldsBox);
  flow->setContentsMargins(0, 0, 0, 0);
  // Position in this array is the field index used throughout; 0 and 3 are the two with an error
  // label below.
  const Text* labels[] = {&mtx::colNickname, &mtx::colFirstName, &mtx::colLastName, &cax::email};
  for (int f = 0; f < 4; ++f) {
    auto* cell = new QWidget(fieldsBox);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    r.fields[f] = new QLineEdit(cell);
    r.fields[f]->setPlaceholderText(l(*labels[f]));
    r.fields[f]->setFixedWidth(kFieldWidth);
    v->addWidget(r.fields[f]);
    if (f == 0 || f == 3) {
      auto* e = styledLabel(QString(), theme.text.bodySmall, theme, &ColorScheme::error, cell);
      e->hide();
      v->addWidget(e);
      (f == 0 ? r.nameError : r.emailError) = e;
    }
    flow->addWidget(cell);
  }
  h->addWidget(fieldsBox, 1);
  r.remove = kit::makeIconButton(kit::icons::del, l(mtx::deleteRow),
                                 {.parent = r.box, .size = 20, .look = kit::IconButtonLook::text});
  r.remove->setFocusPolicy(Qt::NoFocus);
  h->addWidget(r.remove, 0, Qt::AlignTop);
  // The handlers keep the box pointer, not the row's index, because indices shift when a row goes:
  // after deleting row 0, the former row 2 sits at 1. Each signal therefore looks up the current
  // position first.
  QWidget* box = r.box;
  connect(r.remove, &QToolButton::clicked, this, [this, box] {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].box == box) return removeRow(int(i));
  });
  for (QLineEdit* e : r.fields)
    connect(e, &QLineEdit::textChanged, this, [this, box] {
      for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].box == box) return onChanged(int(i));
    });
  rowsLayout_->insertWidget(rowsLayout_->count() - 1, r.box);
  rows_.push_back(r);
}

void QuickAddUsersDialog::addRow() {
  makeRow();
  refresh();
}

// Refused while busy, since a run is walking the rows, and for the last remaining row, so the list
// is never emptied.
void QuickAddUsersDialog::removeRow(int index) {
  if (busy_ || rows_.size() <= 1 || index < 0 || index >= int(rows_.size())) return;
  // The click comes from a button inside this box, so the box may only be destroyed once the
  // handler has returned. The row leaves rows_ at once.
  rows_[size_t(index)].box->deleteLater();
  rows_.erase(rows_.begin() + index);
  refresh();
}

// Only text in the last row adds another one: typing into row 8 of 8 creates row 9, while blanks
// or an edit further up add nothing.
void QuickAddUsersDialog::onChanged(int index) {
  if (index == int(rows_.size()) - 1 && !entry(index).isEmpty()) makeRow();
  refresh();
}

// Recomputes everything from the current texts, so it can be called after any change. Empty and
// finished rows show no errors and do not count: with one empty, one finished and one valid row,
// create is enabled; one more half-filled row disables it.
void QuickAddUsersDialog::refresh() {
  const auto& l = mdL10n();
  bool any = false, allValid = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& r = rows_[i];
    r.number->setText(QString::number(i + 1) + QLatin1Char('.'));
    const QuickUserEntry e = entry(int(i));
    const bool done = r.playerId.has_value();
    const bool shown = !e.isEmpty() && !done;
    r.nameError->setText(l(cax::nameMissing));
    r.nameError->setVisible(shown && e.nameMissing());
    r.emailError->setText(e.emailMissing() ? l(cax::required) : l(cax::invalidEmail));
    r.emailError->setVisible(shown && (e.emailMissing() || e.emailInvalid()));
    for (QLineEdit* f : r.fields) f->setEnabled(!busy_ && !done);
    r.remove->setEnabled(!busy_ && rows_.size() > 1);
    // Skipping here keeps a finished or empty row from deciding whether create is enabled.
    if (e.isEmpty() || done) continue;
    any = true;
    allValid = allValid && e.isValid();
  }
  create_->setEnabled(!busy_ && any && allValid);
  addRow_->setEnabled(!busy_);
  cancel_->setEnabled(!busy_);
}

// busy_ has to change before refresh, which reads it to lock or release the fields and buttons.
void QuickAddUsersDialog::setBusy(bool on) {
  busy_ = on;
  setButtonBusy(create_, on);
  saving_->setSaving(on);
  refresh();
}

// All or nothing at the start: one invalid open row stops the whole submit before anything is
// created. Rows with a playerId are passed over, so after an interrupted run only the rest is
// made.
void QuickAddUsersDialog::submit() {
  if (busy_) return;
  const auto& l = mdL10n();
  bool any = false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const auto e = entry(int(i));
    if (e.isEmpty() || rows_[i].playerId) continue;
    if (!e.isValid()) return;
    any = true;
  }
  if (!any) return;
  if (!sync::SyncConfig::isCloudEnabled()) return showError(messenger_, l(cax::cloudMissing));
  const auto org = currentOrgId(c_);
  if (!org) return showError(messenger_, l(mtx::noOrganization));
  if (!canWriteMasterdata(c_) || !isAdminRole(effectiveRole(c_))) return;
  setBusy(true);
  runRow(0, *org, 0, 0);
}

// One row after the other, each new account stored before the next name is looked up.
void QuickAddUsersDialog::runRow(size_t index, QString org, int created, int failed) {
  while (index < rows_.size() && (entry(int(index)).isEmpty() || rows_[index].playerId)) ++index;
  // Past the end also covers the case where the trailing rows were all empty or finished.
  if (index >= rows_.size()) return finish(created, failed);
  const QuickUserEntry e = entry(int(index));
  auto& players = masterDataProviders(c_).playersRepositoryProvider();
  auto& users = masterDataProviders(c_).usersRepositoryProvider();
  QString username, playerId;
  try {
    // One of the two is filled, as submit let through only rows with a name, and the fields stay
    // locked during the run.
    username = uniqueUsername(e.nick.isEmpty() ? e.first : e.nick,
                              [&users](const QString& name) { return users.findByLogin(name).has_value(); });
  } catch (const std::exception& ex) {
    // Not a row's failure: say so and let the dialog be used again; the
    // rows already made stay made and are not made twice.
    reportFailure(messenger_, ex);
    setBusy(false);
    return;
  }
  try {
    // A player's first name falls back to the nickname. Nickname "Ace" with first name "Tom" gives
    // first name Tom, nickname and username Ace; "Ace" alone gives Ace for all three.
    NewPlayer np{e.first.isEmpty() ? e.nick : e.first, e.last, org};
    if (!e.nick.isEmpty()) np.nickname = e.nick;
    playerId = players.create(np).result();
  } catch (const std::exception&) {
    // No player came about, so there is nothing to undo: the row counts as failed, stays without a
    // playerId, and the next one starts.
    return runRow(index + 1, org, created, failed + 1);
  }
  // The account is made asynchronously and the dialog may be gone by then; the callback checks
  // this pointer before touching any member.
  QPointer<QuickAddUsersDialog> self(this);
  QWidget* box = rows_[index].box;
  account::whenFinished<QString>(users.createWithInvite(e.email, org, playerId, username), this,
                                 [self, box, playerId, org, created, failed](QFuture<QString> f) {
                                   if (!self) return;
                                   // The row is found again by its box. Should it be missing, `at`
                                   // equals the size and the next runRow goes straight to finish.
                                   size_t at = 0;
                                   while (at < self->rows_.size() && self->rows_[at].box != box) ++at;
                                   if (account::failureOf(f)) {
                                     guarded(self->messenger_, [&] {
                                       // The player was created only for this account, so it is
                                       // removed again when the account fails.
                                       masterDataProviders(self->c_).playersRepositoryProvider().deletePlayer(playerId);
                                     });
                                     return self->runRow(at + 1, org, created, failed + 1);
                                   }
                                   // Set only now, with player and account both there, because a
                                   // playerId takes the row out of every later run.
                                   if (at < self->rows_.size()) self->rows_[at].playerId = playerId;
                                   self->runRow(at + 1, org, created + 1, failed);
                                 });
}

// Text and messenger are copied before dialog_.finish, so nothing here needs this object once the
// dialog closes. A single failure is enough to show the summary as an error.
void QuickAddUsersDialog::finish(int created, int failed) {
  const QString text = quickUsersSummary(created, failed, mdL10n());
  QPointer<QWidget> messenger = messenger_;
  dialog_.finish(QVariant(created));
  if (failed > 0) showError(messenger, text);
  else showSuccess(messenger, text);
}

// The builder captures by reference and so relies on running before this call returns; `done` is
// copied because it runs later, whatever the result was.
void showQuickAddUsersDialog(QWidget* context, providers::ProviderContainer& c, std::function<void()> done) {
  showAppDialogAsync<int>(
      context,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("QuickAddUsersDialogWindow"));
        auto* content = new QuickAddUsersDialog(d, c, context);
        const QSize window = windowSizeOf(context);
        // Leaves 96 pixels of the window free: a 700 by 600 window gives 604 by 504. Height never
        // drops below 360, even if the window is lower than that.
        content->setFixedSize(std::min(kUsersContentWidth, window.width() - 96),
                              std::max(360, std::min(640, window.height() - 96)));
        return content;
      },
      [done](std::optional<int>) {
        if (done) done();
      });
}

}  // namespace kx::masterdata

#include "moc_quick_add_users_dialog.cpp"
