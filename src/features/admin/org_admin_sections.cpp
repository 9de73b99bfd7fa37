/*
 * Draws the cards under the organisation editor and the counters its delete dialog shows too. Each
 * data view holds an observable from the admin providers, redraws itself from the current value
 * when that changes, and, except for the running tournaments, fetches a new observable when its
 * organisation is invalidated. Calls that change data go the other way: they lock their controls,
 * wait for a future, unlock, and on success invalidate the users, which makes the users card load
 * again. Failures of such calls end in reportCall. The container is kept by reference and has to
 * outlive the widgets and their pending calls.
 */
#include "features/admin/org_admin_sections.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account/future_util.h"
#include "core/design/tokens.h"
#include "features/admin/admin_rules.h"
#include "features/admin/admin_widgets.h"
#include "shared/widgets/kit.h"
#include "core/auth/role_label.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::admin {

namespace ex = texts::adminEditor;
namespace sx = texts::adminSections;

namespace {

using kit::l10n;

QLabel* mutedText(const QString& text, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* l = styledLabel(text, theme.text.bodySmall, theme, &ColorScheme::outline, parent);
  l->setWordWrap(true);
  return l;
}

// The three states of a card's data; answers true when `v` holds data.
template <class T>
bool showState(const providers::AsyncValue<T>& v, QVBoxLayout* into, QWidget* parent) {
  // Only a first load shows the spinner; while a reload runs, the data already there stays on
  // screen. An error takes the place of the rows even if older data is present. Callers read
  // v.data without another check after a true answer.
  if (v.isLoading() && !v.data) {
    into->addWidget(spinnerBox(44, parent));
    return false;
  }
  if (v.isError()) {
    auto* e = new ErrorState(currentAppTheme(), l10n(), parent);
    e->setObjectName(QStringLiteral("SectionError"));
    into->addWidget(e);
    return false;
  }
  return true;
}

// Lays out icon, title with an optional badge, subtitle and an optional control at the right end.
// The two optional widgets may come without a parent: the line takes them over, so they go when it
// goes. An empty subtitle adds no label, which keeps the line at a single row of text.
QWidget* listLine(char32_t icon, const QString& title, const QString& subtitle, QWidget* parent,
                  QWidget* trailing = nullptr, QWidget* titleExtra = nullptr) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  row->setSpacing(Spacing::m);
  row->addWidget(iconLabel(icon, 20, onSurfaceVariantOf, theme, w), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* t = styledLabel(title, theme.text.bodyMedium, theme, &ColorScheme::onSurface, w);
  t->setObjectName(QStringLiteral("LineTitle"));
  t->setWordWrap(true);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(Spacing::s);
  titleRow->addWidget(t, 0);
  if (titleExtra) {
    titleExtra->setParent(w);
    titleRow->addWidget(titleExtra, 0, Qt::AlignVCenter);
  }
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  if (!subtitle.isEmpty()) {
    auto* s = styledLabel(subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf, w);
    s->setObjectName(QStringLiteral("LineSubtitle"));
    s->setWordWrap(true);
    texts->addWidget(s);
  }
  row->addLayout(texts, 1);
  if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter);
  return w;
}

// Hands back two things: the frame as the result and, through col, the layout for the content,
// with the title already in it. col must not be null.
QFrame* card(const QString& objectName, const QString& title, QWidget* parent, QVBoxLayout** col) {
  const auto& theme = currentAppTheme();
  QFrame* f = infoCard(theme, parent, col, objectName);
  (*col)->addWidget(sectionTitle(title, theme, f));
  return f;
}

// One user with the role drop-down, the password mail and the removal.
class UserRow : public QWidget {
 public:
  // The row works on its own copy of the user. It never updates that copy; after a successful call
  // the list is loaded again and a new row takes its place.
  UserRow(providers::ProviderContainer& c, const QString& orgId, const OrgUserView& user, QWidget* parent)
      : QWidget(parent), c_(c), orgId_(orgId), user_(user) {
    setObjectName(QStringLiteral("UserRow"));
    setProperty("userId", user.id);
    const auto& l = l10n();
    auto* trailing = new QWidget(this);
    auto* tr = new QHBoxLayout(trailing);
    tr->setContentsMargins(0, 0, 0, 0);
    tr->setSpacing(Spacing::xs);
    role_ = new QComboBox(trailing);
    role_->setObjectName(QStringLiteral("UserRole"));
    role_->setFrame(false);
    for (int r : userRoleChoices()) role_->addItem(roleLabel(kit::l10n(), r), r);
    // A role outside the choices gives -1 from findData and so shows the first entry.
    role_->setCurrentIndex(std::max(0, role_->findData(int(user.role))));
    // activated fires only for a choice made by the user, so setting the index above sends
    // nothing.
    connect(role_, &QComboBox::activated, this, [this](int index) {
      const int r = role_->itemData(index).toInt();
      // Picking the role the user already has is no change and costs no request.
      if (r == user_.role) return;
      const auto l = &l10n();
      run([this, r] { return providers::adminProviders(c_).superadminRepositoryProvider().setUserRole(user_.id, r); },
          (*l)(sx::roleChanged));
    });
    tr->addWidget(role_);
    auto* mail = kit::makeIconButton(kit::icons::lockReset, l(sx::sendPassword),
                                     {.parent = trailing, .size = 24, .look = kit::IconButtonLook::glyph});
    mail->setObjectName(QStringLiteral("SendPassword"));
    connect(mail, &QToolButton::clicked, this, [this] {
      run(
          [this] {
            return providers::adminProviders(c_).superadminRepositoryProvider().resendPasswordReset(user_.email);
          },
          l10n()(sx::passwordSent));
    });
    tr->addWidget(mail);
    auto* remove = kit::makeIconButton(kit::icons::personRemove, l(sx::removeUser),
                                       {.parent = trailing, .size = 24, .look = kit::IconButtonLook::glyph});
    remove->setObjectName(QStringLiteral("RemoveUser"));
    connect(remove, &QToolButton::clicked, this, [this] {
      const auto& l = l10n();
      // The list can reload while the question is open and take this row with it, so the answer
      // checks the pointer before it runs anything.
      QPointer<UserRow> self(this);
      kit::confirm(
          this,
          {.title = l(sx::removeUser),
           .message = l(sx::removeQuestion),
           .confirm = l(ex::remove),
           .destructive = true,
           .objectName = QStringLiteral("RemoveUserDialog")},
          [self](bool yes) {
            if (!yes || !self) return;
            self->run(
                [self] {
                  return providers::adminProviders(self->c_).superadminRepositoryProvider().deleteUser(self->user_.id);
                },
                l10n()(sx::userRemoved));
          });
    });
    tr->addWidget(remove);
    spinner_ = new kit::SavingNote(trailing);
    tr->addWidget(spinner_);
    controls_ = {role_, mail, remove};
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        listLine(kit::icons::person, user.username.isEmpty() ? user.email : user.username, user.email, this, trailing));
  }

 private:
  // Hides the controls and shows the spinner in their place. This covers the role box, the
  // password mail and the removal together, so one row has at most one call under way.
  void setBusy(bool on) {
    busy_ = on;
    for (QWidget* w : controls_) w->setVisible(!on);
    spinner_->setSaving(on);
  }
  // Runs one server call for this row; the three controls differ only in the call and the success
  // text. The callback may outlive the row, so it holds the organisation's id, the window and the
  // container separately and reaches the row through a QPointer.
  void run(std::function<QFuture<void>()> call, QString success) {
    if (busy_) return;
    setBusy(true);
    QFuture<void> f;
    // A call that throws before giving a future becomes a failed future, so the row is unlocked
    // and the failure reported in the same place as any other.
    try {
      f = call();
    } catch (...) {
      f = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    QPointer<UserRow> self(this);
    providers::ProviderContainer* c = &c_;
    const QString org = orgId_;
    QPointer<QWidget> host(window());
    account::whenFinished<void>(f, nullptr, [self, c, org, host, success](QFuture<void> done) {
      const auto failure = account::failureOf(done);
      // Has to come before the invalidation, which rebuilds the list and discards this row, and
      // before reportCall, which may throw.
      if (self) self->setBusy(false);
      if (!failure) {
        // The whole list reloads; this row goes with it.
        providers::adminProviders(*c).invalidateOrgUsers(org);
        if (host) KugelixSnackBar::showOnMessenger(host, success, std::nullopt, 4000, KugelixSnackBarKind::success);
        return;
      }
      // The message goes to the row if it still exists, else to the window it was in, and to
      // nobody if that is gone too.
      reportCall(self ? static_cast<QWidget*>(self) : host.data(), failure);
    });
  }

  providers::ProviderContainer& c_;
  QString orgId_;
  OrgUserView user_;
  QComboBox* role_;
  kit::SavingNote* spinner_;
  std::vector<QWidget*> controls_;
  bool busy_ = false;
};

}  // namespace

// Answers true when there is no failure and false after a StateError has been handled. Any other
// exception isn't caught and leaves through the caller, so nothing after the call runs then.
// Callers therefore clear their busy state first. host may be null, in which case the refusal is
// not shown.
bool reportCall(QWidget* host, std::exception_ptr failure) {
  if (!failure) return true;
  try {
    std::rethrow_exception(failure);
  } catch (const StateError& e) {
    // The server's refusal code, in the member's words.
    const QString text = friendlyError(l10n(), e.message());
    if (host) KugelixSnackBar::showOnMessenger(host, text, std::nullopt, 4000, KugelixSnackBarKind::error);
    return false;
  }
  // Anything else went on to the error boundary: the log and its own message.
  return false;
}

// ---- counters ----

OrgCountsBadges::OrgCountsBadges(providers::ProviderContainer& c, const QString& orgId, bool compact, QWidget* parent)
    : QWidget(parent), compact_(compact) {
  setObjectName(QStringLiteral("OrgCounts"));
  // The pills wrap on narrow windows.
  auto* row = new FlowLayout(Spacing::sm, Spacing::sm, this);
  row->setContentsMargins(0, 0, 0, 0);
  counts_ = providers::adminProviders(c).orgCountsProvider(orgId);
  connect(counts_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  // The container is captured by reference and the id by value. Signals for other organisations
  // are ignored, because all open counters listen to the same object.
  connect(&providers::adminProviders(c).invalidations(), &providers::AdminInvalidations::countsChanged, this,
          [this, &c, orgId](const QString& id) {
            if (id != orgId) return;
            // The old observable has to be let go before counts_ is replaced: afterwards there is
            // no pointer left to disconnect it by, and its later changes would still trigger a
            // rebuild here.
            disconnect(counts_.get(), nullptr, this, nullptr);
            counts_ = providers::adminProviders(c).orgCountsProvider(orgId);
            connect(counts_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
            rebuild();
          });
  // The value may already be there, and then no change signal would follow to draw it.
  rebuild();
}

// Throws the old pills away and lays out new ones from the current value, so it can be called at
// any time and any number of times.
void OrgCountsBadges::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(layout());
  QLayout* row = layout();
  const auto& v = counts_->value();
  // On the first load the delete dialog gets a thin bar 3 pixels high and at least 240 wide, the
  // editor a spinner.
  if (v.isLoading() && !v.data) {
    if (compact_) {
      auto* bar = new QFrame(this);
      bar->setObjectName(QStringLiteral("CountsLoading"));
      bar->setFixedHeight(3);
      bar->setStyleSheet(QStringLiteral("background:%1;").arg(theme.scheme.primary.name()));
      bar->setMinimumWidth(240);
      row->addWidget(bar);
    } else {
      row->addWidget(spinnerBox(44, this));
    }
    return;
  }
  // Without data, for instance after an error, the strip just stays empty; unlike the cards it
  // shows no error view.
  if (!v.isData() || !v.data) return;
  const OrgCounts& n = *v.data;
  auto add = [&](char32_t icon, const Text& label, int64_t count) {
    row->addWidget(badge(icon, l(label) + QStringLiteral(": ") + QString::number(count), theme, this));
  };
  // The compact form has three pills with the users first. The full form starts with the active
  // players, adds this year's count, and shows the running ones only if there are some: with 0
  // running it has four pills, with 2 running five.
  if (compact_) {
    add(kit::icons::person, ex::countUsers, n.members);
    add(kit::icons::groups, ex::countActivePlayers, n.activePlayers);
    add(kit::icons::trophy, ex::countTournaments, n.tournaments);
  } else {
    add(kit::icons::groups, ex::countActivePlayers, n.activePlayers);
    add(kit::icons::person, ex::countUsers, n.members);
    add(kit::icons::trophy, ex::countTournaments, n.tournaments);
    add(kit::icons::calendar, ex::countYear, n.tournamentsYear);
    if (n.running > 0) add(kit::icons::playAlt, ex::countRunning, n.running);
  }
}

// ---- first administrator ----

AdminSection::AdminSection(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("AdminSection"));
  const auto& l = l10n();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* col = nullptr;
  outer->addWidget(card(QStringLiteral("AdminCard"), l(sx::adminTitle), this, &col));
  hint_ = mutedText(l(sx::saveFirst), this);
  hint_->setObjectName(QStringLiteral("SaveFirstHint"));
  col->addWidget(hint_);
  username_ = new QLineEdit(this);
  username_->setObjectName(QStringLiteral("AdminUsername"));
  username_->setPlaceholderText(l(sx::username));
  // textEdited is sent for typing but not for setText, so the texts copied in by setContact don't
  // count as the user's own. textChanged would set the mark on the first copy and end the
  // mirroring.
  connect(username_, &QLineEdit::textEdited, this, [this] { usernameEdited_ = true; });
  col->addWidget(username_);
  email_ = new QLineEdit(this);
  email_->setObjectName(QStringLiteral("AdminEmail"));
  email_->setPlaceholderText(l(ex::email));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  connect(email_, &QLineEdit::textEdited, this, [this] { emailEdited_ = true; });
  col->addWidget(email_);
  auto* buttons = new QHBoxLayout;
  create_ = kit::makeButton(kit::ButtonKind::text, l(sx::createAdmin),
                            {.icon = kit::icons::personAdd, .parent = this, .look = kit::ButtonLook::plain});
  create_->setObjectName(QStringLiteral("CreateAdmin"));
  connect(create_, &QPushButton::clicked, this, &AdminSection::create);
  buttons->addWidget(create_);
  spinner_ = new kit::SavingNote(this);
  spinner_->setObjectName(QStringLiteral("CreateAdminSaving"));
  buttons->addWidget(spinner_);
  buttons->addStretch(1);
  col->addLayout(buttons);
  // No id is known yet, so the fields start disabled under the hint to save first, until setOrgId
  // brings one.
  updateEnabled();
}

void AdminSection::setOrgId(const std::optional<QString>& id) {
  orgId_ = id;
  updateEnabled();
}

// Copies the organisation's contact into the two fields until the user types in one; from then on
// that field keeps its own text while the other still follows. For a contact name of "  Office "
// the field gets "Office".
void AdminSection::setContact(const QString& name, const QString& email) {
  auto mirror = [](QLineEdit* field, bool edited, const QString& text) {
    // An equal text isn't set again, so typing a trailing blank in the contact's name leaves this
    // field alone.
    if (edited || field->text() == text) return;
    field->setText(text);
    field->setCursorPosition(int(text.size()));
  };
  mirror(username_, usernameEdited_, name.trimmed());
  mirror(email_, emailEdited_, email.trimmed());
}

// The fields need both an id and no call under way. The hint depends on the id alone, and the
// button gives its place to the spinner during a call.
void AdminSection::updateEnabled() {
  const bool on = orgId_.has_value() && !busy_;
  hint_->setVisible(!orgId_);
  username_->setEnabled(on);
  email_->setEnabled(on);
  create_->setEnabled(on);
  create_->setVisible(!busy_);
  spinner_->setSaving(busy_);
}

void AdminSection::create() {
  const auto& l = l10n();
  if (!orgId_) {
    KugelixSnackBar::showOnMessenger(this, l(sx::saveFirst), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  if (busy_) return;
  // Checked before busy_ is set, so a refused input leaves the form open for correction. The first
  // problem found is shown as a message and nothing is sent.
  if (const auto error = adminFieldsError(l, username_->text(), email_->text())) {
    KugelixSnackBar::showOnMessenger(this, *error, std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  busy_ = true;
  updateEnabled();
  QFuture<bool> f;
  try {
    f = providers::adminProviders(c_).superadminRepositoryProvider().createOrgAdmin(email_->text().trimmed(), *orgId_,
                                                                                    username_->text().trimmed());
  } catch (...) {
    f = QtFuture::makeExceptionalFuture<bool>(std::current_exception());
  }
  QPointer<AdminSection> self(this);
  account::whenFinished<bool>(f, nullptr, [self](QFuture<bool> done) {
    const auto failure = account::failureOf(done);
    // With the editor closed there is nowhere to show a message, but the failure still goes
    // through reportCall, so that an unexpected exception isn't swallowed here.
    if (!self) {
      if (failure) reportCall(nullptr, failure);
      return;
    }
    self->busy_ = false;
    self->updateEnabled();
    if (failure) return (void)reportCall(self, failure);
    // The users card shows the new administrator at once.
    if (self->orgId_) providers::adminProviders(self->c_).invalidateOrgUsers(*self->orgId_);
    // clear() doesn't send textEdited, so the edited marks stay as they were: a field the user
    // never typed in is filled again at the next change of the contact.
    self->username_->clear();
    self->email_->clear();
    const auto& l = l10n();
    // The administrator exists in both cases; the result only tells whether the text is the usual
    // one or the one for a missing mail. It is read after the failure check because result() would
    // throw for a failed future.
    KugelixSnackBar::showOnMessenger(self, done.result() ? l(sx::adminCreated) : l(sx::adminCreatedNoMail),
                                     std::nullopt, 4000, KugelixSnackBarKind::success);
  });
}

// ---- users ----

UsersSection::UsersSection(providers::ProviderContainer& c, const QString& orgId, QWidget* parent)
    : QWidget(parent), c_(c), orgId_(orgId) {
  setObjectName(QStringLiteral("UsersSection"));
  const auto& l = l10n();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* col = nullptr;
  outer->addWidget(card(QStringLiteral("UsersCard"), l(sx::usersTitle), this, &col));
  search_ = new SearchField(
      l(texts::adminConsole::searchHint),
      [this](const QString& text) {
        // Blanks at the ends don't count: going from "an" to "an " gives the same query and leaves
        // the rows as they are.
        const QString q = text.trimmed();
        if (q == query_) return;
        query_ = q;
        rebuild();
      },
      currentAppTheme(), l, this);
  search_->setObjectName(QStringLiteral("UsersSearch"));
  search_->setBlanksAreEmpty(true);
  search_->hide();
  col->addWidget(search_);
  // The rows have a widget of their own, so a rebuild clears only them and the search field keeps
  // its text and focus.
  rows_ = new QWidget(this);
  rows_->setObjectName(QStringLiteral("UserRows"));
  auto* rc = new QVBoxLayout(rows_);
  rc->setContentsMargins(0, 0, 0, 0);
  rc->setSpacing(0);
  col->addWidget(rows_);
  connect(&providers::adminProviders(c_).invalidations(), &providers::AdminInvalidations::usersChanged, this,
          [this](const QString& id) {
            if (id == orgId_) watch();
          });
  watch();
}

// Fetches the observable for the organisation again and draws it. Called at construction, when
// there is no old one yet, and after each invalidation, for example when a row's call has
// succeeded. The old one is disconnected first so that it can't redraw the new list.
void UsersSection::watch() {
  if (users_) disconnect(users_.get(), nullptr, this, nullptr);
  users_ = providers::adminProviders(c_).orgUsersProvider(orgId_);
  connect(users_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  rebuild();
}

void UsersSection::rebuild() {
  const auto& l = l10n();
  clearLayout(rows_->layout());
  auto* col = static_cast<QVBoxLayout*>(rows_->layout());
  const auto& v = users_->value();
  // Set before the rows are chosen, because the filter below asks whether the field is visible. It
  // is hidden while loading without data, after an error and for a list too short to search.
  search_->setVisible(v.isData() && v.data && usersSearchShown(v.data->size()));
  if (!showState(v, col, rows_)) return;
  const auto& all = *v.data;
  if (all.empty()) {
    auto* none = mutedText(l(sx::noUsers), rows_);
    none->setObjectName(QStringLiteral("NoUsers"));
    col->addWidget(none);
    return;
  }
  // The query counts only while its field is on screen. If removals make the list so short that
  // the field disappears, everyone is listed and no unseen text filters the rows.
  const auto shown = filteredUsers(all, search_->isVisible() ? query_ : QString());
  // Kept apart from the empty list above: here there are users, only none that match the search.
  if (shown.empty()) {
    auto* none = mutedText(l(texts::adminConsole::noMatches), rows_);
    none->setObjectName(QStringLiteral("NoUserMatches"));
    col->addWidget(none);
    return;
  }
  for (const auto& u : shown) col->addWidget(new UserRow(c_, orgId_, u, rows_));
}

// ---- change log ----

AuditSection::AuditSection(providers::ProviderContainer& c, const QString& orgId, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AuditSection"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* col = nullptr;
  outer->addWidget(card(QStringLiteral("AuditCard"), l10n()(sx::auditTitle), this, &col));
  body_ = new QWidget(this);
  auto* bc = new QVBoxLayout(body_);
  bc->setContentsMargins(0, 0, 0, 0);
  bc->setSpacing(0);
  col->addWidget(body_);
  // The lambda is copied into the connection below and used again for each invalidation, so it
  // holds the id by value and the container by reference. As this is the connection's context, it
  // ends with the section.
  auto watch = [this, &c, orgId] {
    if (audit_) disconnect(audit_.get(), nullptr, this, nullptr);
    audit_ = providers::adminProviders(c).orgAuditProvider(orgId);
    connect(audit_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
    rebuild();
  };
  connect(&providers::adminProviders(c).invalidations(), &providers::AdminInvalidations::auditChanged, this,
          [watch, orgId](const QString& id) {
            if (id == orgId) watch();
          });
  watch();
}

// Replaces all lines with those of the current value, in the order the provider gives them. An
// empty log gets a text of its own, so it can be told from one still loading.
void AuditSection::rebuild() {
  const auto& l = l10n();
  clearLayout(body_->layout());
  auto* col = static_cast<QVBoxLayout*>(body_->layout());
  const auto& v = audit_->value();
  if (!showState(v, col, body_)) return;
  if (v.data->empty()) {
    auto* none = mutedText(l(sx::noEntries), body_);
    none->setObjectName(QStringLiteral("NoAuditEntries"));
    col->addWidget(none);
    return;
  }
  for (const auto& e : *v.data) {
    auto* line = listLine(kit::icons::history, auditTitle(l, e), auditSubtitle(l, e), body_);
    line->setObjectName(QStringLiteral("AuditLine"));
    col->addWidget(line);
  }
}

// ---- running tournaments ----

RunningTournamentsSection::RunningTournamentsSection(providers::ProviderContainer& c, const QString& orgId,
                                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("RunningSection"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* col = nullptr;
  outer->addWidget(card(QStringLiteral("RunningCard"), l10n()(sx::runningTitle), this, &col));
  body_ = new QWidget(this);
  auto* bc = new QVBoxLayout(body_);
  bc->setContentsMargins(0, 0, 0, 0);
  bc->setSpacing(0);
  col->addWidget(body_);
  // Fetched once for the life of the section. It redraws when this observable changes but listens
  // to no invalidation, unlike the users and the change log.
  running_ = providers::adminProviders(c).orgRunningTournamentsProvider(orgId);
  connect(running_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  rebuild();
}

void RunningTournamentsSection::rebuild() {
  const auto& l = l10n();
  clearLayout(body_->layout());
  auto* col = static_cast<QVBoxLayout*>(body_->layout());
  const auto& v = running_->value();
  if (!showState(v, col, body_)) return;
  if (v.data->empty()) {
    auto* none = mutedText(l(sx::noneRunning), body_);
    none->setObjectName(QStringLiteral("NoneRunning"));
    col->addWidget(none);
    return;
  }
  for (const auto& t : *v.data) {
    // The test badge is made without a parent and handed to the line, which adopts it. Other
    // tournaments pass null and get the plain title.
    auto* line = listLine(kit::icons::trophy, t.name, runningSubtitle(l, t), body_, nullptr,
                          t.isTest ? testBadge(currentAppTheme(), nullptr) : nullptr);
    line->setObjectName(QStringLiteral("RunningLine"));
    col->addWidget(line);
  }
}

}  // namespace kx::admin

#include "moc_org_admin_sections.cpp"
