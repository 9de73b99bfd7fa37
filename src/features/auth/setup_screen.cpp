/*
 * Collects the data for a club's first administrator, checks it and hands it to FirstRunSetup,
 * which does the actual work. submit() runs validate(), then asks clubHasAdministrator if that
 * callback is set, and only then starts the setup. The results come back through the signals
 * changed, which drives the saving note and the messages, and finished, which leaves the screen.
 * Meanwhile a database watch feeds the player list, and its updates are held back while the setup
 * is busy. Without the players, users and auth services there is no setup object, and submitting
 * does nothing.
 */
#include "features/auth/setup_screen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "core/account/account_rules.h"
#include "core/account/sign_in.h"
#include "core/db/display_names.h"
#include "core/players/incoming_names.h"
#include "core/players/name_rule.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "features/auth/others_waiting_offer.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;

namespace {
constexpr int kSetupMaxWidth = 560;
// How long keepInView() goes on following the form's changes of length.
constexpr int kSettleMs = 600;
using kit::l10n;
}  // namespace

SetupScreen::SetupScreen(AccountDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("SetupScreen"));
  const auto& L = l10n();
  auto* page = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kSetupMaxWidth, .theme = &theme_});
  page_ = page;
  page->setTitle(L(t::setupTitle));

  auto* body = new QWidget;
  auto* v = new QVBoxLayout(body);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::m);
  v->addWidget(kit::wrapLabel(L(t::setupIntro), theme_.text.bodyLarge, theme_, theme_.scheme.onSurface, body));
  // Only where there are players to choose from.
  heading_ = styledLabel(L(t::selectPlayerRecord), theme_.text.titleMedium, theme_, &ColorScheme::onSurface, body);
  heading_->setObjectName(QStringLiteral("playerHeading"));
  v->addWidget(heading_);

  choiceBox_ = new QWidget(body);
  auto* cv = new QVBoxLayout(choiceBox_);
  cv->setContentsMargins(0, 0, 0, 0);
  cv->setSpacing(Spacing::xs);
  cv->addWidget(styledLabel(L(t::selectPlayerRecord), theme_.text.bodySmall, theme_, onSurfaceVariantOf, choiceBox_));
  choice_ = new QComboBox(choiceBox_);
  choice_->setObjectName(QStringLiteral("playerChoice"));
  cv->addWidget(choice_);
  cv->addWidget(styledLabel(L(t::selectPlayerHelp), theme_.text.bodySmall, theme_, onSurfaceVariantOf, choiceBox_));
  v->addWidget(choiceBox_);

  newPlayer_ = new QWidget(body);
  auto* nv = new QVBoxLayout(newPlayer_);
  nv->setContentsMargins(0, 0, 0, 0);
  nv->setSpacing(Spacing::m);
  firstName_ = new kit::LabeledField(L(t::firstName), theme_, newPlayer_);
  lastName_ = new kit::LabeledField(L(t::lastName), theme_, newPlayer_);
  nv->addWidget(firstName_);
  nv->addWidget(lastName_);
  v->addWidget(newPlayer_);

  username_ = new kit::LabeledField(L(t::usernameLabel), theme_, body);
  email_ = new kit::LabeledField(L(t::emailLabel), theme_, body);
  password_ = new kit::PasswordField(L(t::passwordLabel), theme_, L, false, body);
  repeat_ = new kit::PasswordField(L(t::repeatPassword), theme_, L, false, body);
  for (QWidget* w : std::initializer_list<QWidget*>{username_, email_, password_, repeat_}) v->addWidget(w);
  error_ = kit::errorText(theme_, body);
  v->addWidget(error_);
  others_ = new OthersWaitingOffer(this, body, theme_);
  v->addWidget(others_->button());
  submit_ = kit::makeButton(kit::ButtonKind::filled, L(t::createAdmin),
                            {.parent = body, .look = kit::ButtonLook::form, .theme = &theme_});
  submit_->setObjectName(QStringLiteral("createAdmin"));
  v->addWidget(submit_);
  saving_ = new kit::SavingNote(body);
  saving_->setObjectName(QStringLiteral("setupSaving"));
  saving_->setScope(body);
  v->addWidget(saving_);
  signIn_ = kit::makeButton(kit::ButtonKind::text, L(t::goToSignIn),
                            {.parent = body, .look = kit::ButtonLook::form, .theme = &theme_});
  signIn_->setObjectName(QStringLiteral("goToSignIn"));
  // Stays hidden until the form is no longer the way on: when the club turns out to have an
  // administrator, or when the sign-in is held back by others' changes.
  signIn_->hide();
  connect(signIn_, &QPushButton::clicked, this, [this] {
    if (deps_.administratorCreated) deps_.administratorCreated();
  });
  v->addWidget(signIn_, 0, Qt::AlignHCenter);
  page->column()->addWidget(kit::entrance(body));

  QList<QLineEdit*> chain{firstName_->edit(), lastName_->edit(), username_->edit(),
                          email_->edit(),     password_->edit(), repeat_->edit()};
  // Enter moves on to the next field: six fields give five links, from the first name to the last
  // name and so on up to the repeated password.
  for (int i = 0; i + 1 < chain.size(); ++i)
    connect(chain[i], &QLineEdit::returnPressed, chain[i + 1], qOverload<>(&QWidget::setFocus));
  // Enter in the last field sends the form, as the button does.
  connect(chain.last(), &QLineEdit::returnPressed, this, &SetupScreen::submit);
  connect(choice_, &QComboBox::currentIndexChanged, this, [this] { updateNewPlayerFields(); });
  connect(submit_, &QPushButton::clicked, this, &SetupScreen::submit);
  // The scroll range changes once the layout has taken in the form's new length, and only then can
  // the target be scrolled to correctly. With no target set, the user's scroll position is left
  // alone.
  connect(page->scrollArea()->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
    if (keepInView_) page_->scrollArea()->ensureWidgetVisible(keepInView_, 0, Spacing::xl);
  });

  // All three are dereferenced below. If one is missing, setup_ stays null, which submit() checks
  // for.
  if (deps_.players && deps_.users && deps_.auth) {
    setup_ = new account::FirstRunSetup(*deps_.players, *deps_.users, *deps_.auth, this);
    setup_->setDiscardOthers(account::discardOthersOf(deps_.unsent));
    connect(others_, &OthersWaitingOffer::confirmed, setup_, &account::FirstRunSetup::signInDiscardingOthers);
    // Handles each state from the top down: busy clears the old messages and stops there;
    // otherwise the held players are shown first and then at most one message, with waiting
    // changes ahead of a refused sign-in and that ahead of a general failure.
    connect(setup_, &account::FirstRunSetup::changed, this, [this] {
      saving_->setSaving(setup_->busy());
      const auto& L = l10n();
      if (setup_->busy()) {
        others_->withdraw();
        return error_->hide();
      }
      if (heldPlayers_) {
        // Taken out and reset before use, so that the next change does not apply a moved-from list
        // and empty the choice.
        const auto players = std::move(*heldPlayers_);
        heldPlayers_.reset();
        setPlayers(players);
      }
      if (setup_->othersWaiting() > 0) {
        // The administrator exists: the way on is his sign-in, here or on the login screen.
        others_->offer(setup_->othersWaiting(), error_, nullptr);
        signIn_->show();
        // The players that came meanwhile lengthen the form after this.
        keepInView(others_->button());
      } else if (setup_->signInRefused()) {
        error_->setText(L(t::signInFailed));
        error_->show();
      } else if (!setup_->failure().isEmpty()) {
        error_->setText(friendlyError(L, setup_->failure()));
        error_->show();
      }
    });
    connect(setup_, &account::FirstRunSetup::finished, this, [this] {
      // Held back by another account's changes, the screen stays with its way on.
      if (setup_->othersWaiting() > 0) return;
      // finished alone is not enough to leave: the setup must also report that the administrator
      // was created.
      if (setup_->administratorCreated() && deps_.administratorCreated) deps_.administratorCreated();
    });
    // The member keeps the watch alive for as long as the screen exists.
    watch_ = deps_.players->watchAll();
    connect(watch_.get(), &db::WatchBase::updated, this, [this] {
      // A later update replaces the one already held, so only the newest list is shown when the
      // setup is done.
      if (setup_->busy()) heldPlayers_ = watch_->value();
      else setPlayers(watch_->value());
    });
    // Fills the list at once instead of waiting for the first update.
    setPlayers(watch_->current());
  } else {
    // The empty list hides the choice and leaves the fields for a new player.
    setPlayers({});
  }
}

QPushButton* SetupScreen::discardOthersButton() const { return others_->button(); }

// Replaces the list but keeps the user's selection, which is remembered by player id because rows
// can shift: a player chosen in row 3 is found again in row 4 when another is listed before it.
void SetupScreen::setPlayers(const std::vector<db::Player>& players) {
  const QVariant selected = choice_->currentData();
  // Clearing and filling would otherwise report index changes and make the name fields flicker.
  // updateNewPlayerFields() is called once at the end instead.
  QSignalBlocker block(choice_);
  choice_->clear();
  // The invalid value marks "new player"; the other methods test for it rather than for row 0.
  choice_->addItem(QStringLiteral("— ") + l10n()(t::newPlayer) + QStringLiteral(" —"), QVariant());
  for (const auto& p : players) choice_->addItem(db::PlayerDisplayName::listName(p), p.id);
  // If the chosen player has gone, findData() gives -1 and the selection falls back to "new
  // player".
  const int at = selected.isValid() ? choice_->findData(selected) : 0;
  choice_->setCurrentIndex(at < 0 ? 0 : at);
  choiceBox_->setVisible(!players.empty());
  heading_->setVisible(!players.empty());
  updateNewPlayerFields();
}

void SetupScreen::updateNewPlayerFields() { newPlayer_->setVisible(!choice_->currentData().isValid()); }

// Checks all fields in one pass, so the user sees every message together. Each field's error is
// set even when there is none, which clears the message of an earlier attempt. For a chosen player
// both name errors stay empty, as those fields are hidden.
bool SetupScreen::validate() {
  const auto& L = l10n();
  const bool newPlayer = !choice_->currentData().isValid();
  // The server's name rule before the account is made: a name it refuses
  // would leave the account without its player (and its notices).
  const auto nameError = [&](const QString& text) -> std::optional<QString> {
    return nameFault(text) == NameFault::none ? std::nullopt : std::optional<QString>(L(texts::shared::errInvalidName));
  };
  std::optional<QString> firstError = newPlayer ? account::requiredError(firstName_->text(), L) : std::nullopt;
  std::optional<QString> lastError;
  // An empty first name shows only the message that it is required; the last name is not checked
  // until that is settled.
  if (newPlayer && !firstError) {
    firstError = nameError(firstName_->text());
    lastError = nameError(lastName_->text());
    // Two parts that pass on their own can still make a full name that does not, so the joined
    // name is checked as well. Its message appears at the last name.
    if (!firstError && !lastError)
      lastError = nameError(shownPlayerName({firstName_->text(), lastName_->text(), std::nullopt}));
  }
  firstName_->setError(firstError);
  lastName_->setError(lastError);
  std::optional<QString> userError = account::requiredError(username_->text(), L);
  // Checked only when something was entered, so "required" is not overwritten.
  if (!userError) userError = nameError(username_->text());
  username_->setError(userError);
  email_->setError(validateEmailField(email_->text(), L, true));
  password_->setError(account::passwordLengthError(password_->text(), L));
  repeat_->setError(account::passwordRepeatError(password_->text(), repeat_->text(), L));
  return !firstName_->error() && !lastName_->error() && !username_->error() && !email_->error() &&
         !password_->error() && !repeat_->error();
}

// Scrolls to w now and again with each change of the form's length until the time is up. A later
// call with another widget takes over, and the timers of the earlier one then do nothing.
void SetupScreen::keepInView(QWidget* w) {
  keepInView_ = w;
  QPointer<SetupScreen> self(this);
  // Waits for the event loop, because the new messages have no place in the layout yet.
  // keepInView_ turns null when its widget is destroyed, so the comparison also keeps a deleted w
  // from being used.
  QTimer::singleShot(0, this, [self, w] {
    if (self && self->keepInView_ == w) self->page_->scrollArea()->ensureWidgetVisible(w, 0, Spacing::xl);
  });
  // Letting go matters: otherwise any later change of length would pull the user back to this
  // widget.
  QTimer::singleShot(kSettleMs, this, [self, w] {
    if (self && self->keepInView_ == w) self->keepInView_ = nullptr;
  });
}

void SetupScreen::submit() {
  // During the question to clubHasAdministrator the setup is not busy yet, so the saving note is
  // what stops a second press from sending the form twice.
  if (!setup_ || setup_->busy() || saving_->saving()) return;
  if (!validate()) {
    // The messages lengthen the form: the button the user pressed stays in
    // view while the form settles into its new length.
    return keepInView(submit_);
  }
  account::SetupInput in;
  // Left unset for a new player. The name fields are copied in either case, even while they are
  // hidden.
  if (choice_->currentData().isValid()) in.playerId = choice_->currentData().toString();
  in.firstName = firstName_->text();
  in.lastName = lastName_->text();
  in.username = username_->text();
  in.email = email_->text();
  in.password = password_->text();
  if (!deps_.clubHasAdministrator) return setup_->submit(in);
  // Another device may have set the club up since this screen was shown: a
  // second administrator here would be one the server refuses.
  saving_->begin();
  error_->hide();
  QPointer<SetupScreen> self(this);
  // The answer may come after the screen has closed, hence the guarded pointer. The input is
  // captured by value, so what is sent is what was validated, whatever the fields hold by then.
  deps_.clubHasAdministrator([self, in](bool hasAdmin) {
    if (!self) return;
    // Ends the note for the question first; if the setup starts, its changed signal sets the note
    // again.
    self->saving_->end();
    if (!hasAdmin) return self->setup_->submit(in);
    self->error_->setText(l10n()(t::clubHasAdmin));
    self->error_->show();
    self->signIn_->show();
  });
}

}  // namespace kx::authui

#include "moc_setup_screen.cpp"
