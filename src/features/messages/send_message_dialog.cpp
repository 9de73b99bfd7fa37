/*
 * Builds the form for one inbox message to one player and hands the finished text to the messages
 * repository. The constructor settles once whether the user may choose the kind, creates the
 * fields and only then fills them through showRecipient() and applyTemplate(). A later choice of
 * kind or recipient runs through applyTemplate() again, so title and body follow the choice.
 * send() checks recipient, organization and length in that order, locks the controls, creates the
 * message and closes the dialog; after a failure it unlocks them and keeps the text. Pickers and
 * repository calls can outlast the dialog, so their follow-up work goes through watched pointers.
 */
#include "features/messages/send_message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/repositories/messages_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/store_support.h"
#include "core/sync/supabase_direct_sync.h"
#include "shared/navigation/screen_host.h"
#include "shared/messages/message_looks.h"
#include "shared/messages/messages_common.h"
#include "l10n/app_localizations.h"
#include "l10n/stored_text.h"
#include "shared/widgets/kit.h"
#include "l10n/texts/messages_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/text_bound.h"

namespace kx::messages {
namespace tx = texts::messages;

namespace {
constexpr int kContentWidth = 480;

QLabel* fieldLabel(const QString& text, const AppThemeData& theme, QWidget* parent) {
  return styledLabel(text, theme.text.labelMedium, theme, onSurfaceVariantOf, parent);
}
}  // namespace

// A private message gets an empty template, which is not the same as none: applyTemplate() writes
// the empty strings and so clears the text of the kind chosen before, while nullopt makes it leave
// both fields alone.
std::optional<MessageTemplate> messageTemplate(Language lang, int64_t kind, const std::optional<db::Player>& recipient,
                                               const QString& organizationName) {
  if (kind == db::MessageKind::privateMessage) return MessageTemplate{};
  const QString name = recipient ? store::greetingName(*recipient) : QString();
  // Without a recipient, or with one whose greeting name is empty, the body starts directly with
  // the template's text. With the name "Anna" it starts with the greeting word, then "Anna, ",
  // then the text.
  const QString greeting = name.isEmpty() ? QString() : tx::greeting.in(lang) + name + QStringLiteral(", ");
  auto make = [&](const Text& title, const Text& text) {
    return MessageTemplate{title.in(lang), greeting + text.in(lang)};
  };
  switch (kind) {
    case 0: return make(tx::tpl0Title, tx::tpl0Text);
    case 1: return make(tx::tpl1Title, tx::tpl1Text);
    case 2: return make(tx::tpl2Title, tx::tpl2Text);
    case 3: return make(tx::tpl3Title, tx::tpl3Text);
    case 4: return make(tx::tpl4Title, tx::tpl4Text);
    case 5:
      // The one title that carries the organization's name, set between a beginning and an end.
      // With an empty name the two parts simply meet.
      return MessageTemplate{tx::tpl5Title.in(lang) + organizationName.trimmed() + tx::tpl5TitleEnd.in(lang),
                             greeting + tx::tpl5Text.in(lang)};
    case 6: return make(tx::tpl6Title, tx::tpl6Text);
    default: return std::nullopt;
  }
}

// The heading depends on the kind and on a sender name that is more than blanks; otherwise the
// trimmed text goes out alone. For the sender "Anna" and the typed "  Hi  " a private message
// becomes the prefix, "Anna", the colon text, an empty line and "Hi".
QString sentBody(Language lang, int64_t kind, const QString& senderName, const QString& body) {
  const QString trimmed = typedWords(body).trimmed();
  if (kind != db::MessageKind::privateMessage || senderName.trimmed().isEmpty()) return trimmed;
  return tx::fromPrefix.in(lang) + senderName + tx::fromColon.in(lang) + QStringLiteral("\n\n") + trimmed;
}

SendMessageDialog::SendMessageDialog(providers::ProviderContainer& c, std::optional<db::Player> player,
                                     std::optional<QString> tournamentId, QWidget* parent)
    : AppDialog(parent), c_(c), recipient_(std::move(player)), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("SendMessageDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  const auto& perms = c.permissionsProvider().value().data;
  // Permissions that have not arrived, or that hold no user, count as not being an administrator.
  // The answer is taken once: permissions that change while the dialog is open do not add or
  // remove the choice of kind.
  privateOnly_ = !(perms && perms->user() && perms->isAdmin());
  // An administrator who opens the dialog for a given player also starts with a private message,
  // but can still change the kind in the menu. Without a player the start is a system notice.
  kind_ = privateOnly_ || recipient_ ? db::MessageKind::privateMessage : db::MessageKind::systemNotice;

  auto* content = new QWidget;
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(Spacing::l);
  auto* heading = styledLabel(l(tx::sendTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, content);
  heading->setWordWrap(true);
  outer->addWidget(heading);

  auto* scroll = new QScrollArea(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* form = new QWidget;
  form->setFixedWidth(kContentWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  col->addWidget(fieldLabel(l(tx::recipient), theme, form));
  // The selector needs the object name because a QLabel is a QFrame too: a plain QFrame rule would
  // also draw the border around the labels inside the field. The name filled in here must equal
  // the frame's objectName.
  const QString fieldStyle = QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 8px; }");
  recipientButton_ = new ClickableFrame(form);
  recipientButton_->setObjectName(QStringLiteral("RecipientField"));
  recipientButton_->setStyleSheet(fieldStyle.arg(QStringLiteral("RecipientField"), theme.scheme.outline.name()));
  recipientButton_->setMinimumHeight(48);
  // Left empty here. showRecipient() takes this layout, casts it to QHBoxLayout and fills it, so
  // it has to exist, and be of this type, before the first call.
  new QHBoxLayout(recipientButton_);
  connect(recipientButton_, &ClickableFrame::clicked, this, &SendMessageDialog::pickRecipient);
  col->addWidget(recipientButton_);
  // In a private-only dialog kindBox_, kindButton_ and kindText_ stay null, which is why the other
  // methods test them before use.
  if (!privateOnly_) {
    kindBox_ = new QWidget(form);
    auto* kc = new QVBoxLayout(kindBox_);
    kc->setContentsMargins(0, Spacing::s, 0, 0);
    kc->setSpacing(Spacing::s);
    kc->addWidget(fieldLabel(l(tx::messageType), theme, kindBox_));
    kindButton_ = new ClickableFrame(kindBox_);
    kindButton_->setObjectName(QStringLiteral("KindField"));
    kindButton_->setStyleSheet(fieldStyle.arg(QStringLiteral("KindField"), theme.scheme.outline.name()));
    kindButton_->setMinimumHeight(44);
    auto* kr = new QHBoxLayout(kindButton_);
    kr->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::xs);
    kindText_ = styledLabel(QString(), theme.text.bodyLarge, theme, &ColorScheme::onSurface, kindButton_);
    kindText_->setObjectName(QStringLiteral("KindText"));
    kr->addWidget(kindText_, 1);
    kr->addWidget(iconLabel(kit::icons::arrowDrop, 24, onSurfaceVariantOf, theme, kindButton_));
    connect(kindButton_, &ClickableFrame::clicked, this, &SendMessageDialog::openKindMenu);
    kc->addWidget(kindButton_);
    col->addWidget(kindBox_);
  }
  col->addSpacing(Spacing::s);
  col->addWidget(fieldLabel(l(tx::titleField), theme, form));
  title_ = new QLineEdit(form);
  title_->setObjectName(QStringLiteral("TitleField"));
  kit::boundText(title_, "messages", "title");
  col->addWidget(title_);
  col->addSpacing(Spacing::s);
  col->addWidget(fieldLabel(l(tx::bodyField), theme, form));
  body_ = new QPlainTextEdit(form);
  body_->setObjectName(QStringLiteral("BodyField"));
  // The body field is three to four text lines high, plus twice Spacing::s. At a line spacing of
  // 20 that is 60 to 80 pixels plus the two margins; longer text scrolls inside the field.
  const int line = QFontMetrics(body_->font()).lineSpacing();
  body_->setMinimumHeight(3 * line + 2 * Spacing::s);
  body_->setMaximumHeight(4 * line + 2 * Spacing::s);
  col->addWidget(body_);
  scroll->setWidget(form);
  // Room for the form and the bar beside it: a bar over the form would make it scroll sideways.
  scroll->setMinimumWidth(kContentWidth + scroll->verticalScrollBar()->sizeHint().width());
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  form->setAutoFillBackground(false);
  // The height the form may claim: what a visible parent window leaves after 240 scaled pixels for
  // everything around the form, or 420 when there is no such window. At scale 1 a window 900 high
  // gives 660, so a form of 500 gets its 500; a window 360 high gives 120, which the next
  // statement raises to 160.
  const int roomy =
      parent && parent->window()->isVisible() ? parent->window()->height() - int(240 * appTextScale()) : 420;
  scroll->setMinimumHeight(std::max(160, std::min(form->sizeHint().height(), roomy)));
  outer->addWidget(scroll, 1);

  cancel_ = addButton(l(tx::cancel), Button::plain);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  send_ = addButton(l(tx::send), Button::primary, [this] { send(); });
  send_->setObjectName(QStringLiteral("SendButton"));
  // The ring is a child of the send button and stays hidden until setSending(true) shows it there.
  progress_ = new ProgressCircle(16, 2, &ColorScheme::onPrimary, theme, send_);
  progress_->hide();
  placeButtonRow(outer);
  setContent(content);

  // Filling comes after all the fields are built, since applyTemplate() writes into title_ and
  // body_.
  showRecipient();
  if (kindText_) kindText_->setText(l(kindLabel(kind_)));
  applyTemplate();

  // The sender's name arrives without holding the dialog up.
  if (const auto me = signedInPlayerId(c_)) {
    // The lookup runs on the next turn of the event loop, and senderName_ is empty until then. The
    // name does not appear in the body field; sentBody() puts it in front when the message is
    // sent.
    QPointer<SendMessageDialog> self(this);
    const QString id = *me;
    QTimer::singleShot(0, this, [self, id] {
      if (!self) return;
      try {
        if (const auto p = providers::masterDataProviders(self->c_).playersRepositoryProvider().findById(id))
          self->senderName_ = db::PlayerDisplayName::displayName(*p);
      } catch (const std::exception&) {
        // Without the name the private message goes without its heading.
      }
    });
  }
}

void SendMessageDialog::showOver(QWidget* from, providers::ProviderContainer& c, std::optional<db::Player> player,
                                 std::optional<QString> tournamentId) {
  // `from` becomes the parent, which matters twice: the constructor sizes the form by its window,
  // and send() shows its closing note there.
  auto* d = new SendMessageDialog(c, std::move(player), std::move(tournamentId), from);
  nav::screenHost().showDialog(from, d, {});
}

// Rebuilds the field's content from recipient_, either avatar and name or a hint, followed by the
// arrow. It is called once on construction and again after each choice.
void SendMessageDialog::showRecipient() {
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  auto* row = static_cast<QHBoxLayout*>(recipientButton_->layout());
  // takeAt() hands the layout item over to the caller, so it is deleted here. Its widget goes by
  // deleteLater(), so that one whose event is still being handled is not destroyed under it.
  while (auto* item = row->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  row->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::xs);
  row->setSpacing(Spacing::m);
  if (recipient_) {
    row->addWidget(
        PlayerInitialsAvatar::forPlayer(*recipient_, 16, theme, PlayerPhotoSource::standard(), recipientButton_));
    auto* name = styledLabel(db::PlayerDisplayName::listName(*recipient_), theme.text.bodyLarge, theme,
                             &ColorScheme::onSurface, recipientButton_);
    name->setObjectName(QStringLiteral("RecipientName"));
    row->addWidget(name, 1);
  } else {
    auto* hint =
        styledLabel(l(tx::pickRecipientFirst), theme.text.bodyMedium, theme, onSurfaceVariantOf, recipientButton_);
    hint->setObjectName(QStringLiteral("RecipientName"));
    row->addWidget(hint, 1);
  }
  row->addWidget(iconLabel(kit::icons::arrowDrop, 24, onSurfaceVariantOf, theme, recipientButton_));
}

// Replaces title and body with the template of the current kind and recipient, including anything
// typed so far. The organization's name is read as it stands and not waited for: while none is
// loaded, the template is built with an empty one.
void SendMessageDialog::applyTemplate() {
  const auto& l = messagesL10n();
  QString orgName;
  const auto org = c_.currentOrganizationProvider()->value();
  if (org.isData() && org.data && *org.data) orgName = (*org.data)->name;
  const auto t = messageTemplate(l.language(), kind_, recipient_, orgName);
  if (!t) return;
  title_->setText(t->title);
  body_->setPlainText(t->body);
}

void SendMessageDialog::chooseKind(int64_t kind) {
  kind_ = kind;
  if (kindText_) kindText_->setText(messagesL10n()(kindLabel(kind_)));
  applyTemplate();
}

void SendMessageDialog::chooseRecipient(const db::Player& p) {
  recipient_ = p;
  showRecipient();
  applyTemplate();
}

// The menu deletes itself on closing, so each click builds a new one. It opens at the lower left
// corner of the field.
void SendMessageDialog::openKindMenu() {
  if (!kindButton_ || sending_) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (int64_t k : kSendKinds) {
    auto* a = menu->addAction(messagesL10n()(kindLabel(k)));
    connect(a, &QAction::triggered, this, [this, k] { chooseKind(k); });
  }
  menu->popup(kindButton_->mapToGlobal(QPoint(0, kindButton_->height())));
}

void SendMessageDialog::pickRecipient() {
  if (sending_) return;
  QPointer<SendMessageDialog> self(this);
  // The answer may come after the dialog has closed, hence the watched pointer. An answer without
  // a player leaves the recipient and the text unchanged.
  kit::pickers().pickPlayer(this, c_, messagesL10n()(tx::recipient), {}, [self](std::optional<db::Player> p) {
    if (self && p) self->chooseRecipient(*p);
  });
}

// sending_ is the actual guard, tested by send(), openKindMenu() and pickRecipient(); the disabled
// controls and the ring make it visible.
void SendMessageDialog::setSending(bool on) {
  sending_ = on;
  send_->setEnabled(!on);
  cancel_->setEnabled(!on);
  recipientButton_->setEnabled(!on);
  if (kindButton_) kindButton_->setEnabled(!on);
  progress_->setVisible(on);
  if (on) progress_->centreOnParent();
}

// An offline state that is not known yet counts as online. A missing direct synchroniser is no
// sign of trouble either; one that exists counts as out of reach while its status holds an error.
bool SendMessageDialog::backendOutOfReach() {
  if (c_.offlineProvider()->value().dataOr(false)) return true;
  // The direct synchroniser's last cycle failed: its outbox waits for the next one that gets through.
  const auto* direct = c_.supabaseDirectSyncProvider();
  return direct && direct->status().lastError.has_value();
}

void SendMessageDialog::send() {
  if (sending_) return;
  const auto& l = messagesL10n();
  if (!recipient_) {
    KugelixSnackBar::showOnMessenger(this, l(tx::pickRecipientFirst), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  const auto& org = c_.currentOrganizationIdProvider().value().data;
  // Covers three cases: no value yet, a value without an organization, and an empty id.
  if (!org || !*org || (*org)->isEmpty()) {
    KugelixSnackBar::showOnMessenger(this, l(tx::noOrganization), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  // Counts the trimmed typed text without the sender's heading, which is added later. Exactly
  // kMaxTypedChars characters pass, one more is refused, and the text stays in the field for
  // shortening.
  if (typedWords(body_->toPlainText()).trimmed().size() > kMaxTypedChars) {
    KugelixSnackBar::showOnMessenger(this, l(tx::bodyTooLong).arg(kMaxTypedChars), std::nullopt, 4000,
                                     KugelixSnackBarKind::error);
    return;
  }
  // Locks before the repository is called; both the failure branch and the normal end below unlock
  // again.
  setSending(true);
  const QString body = sentBody(l.language(), kind_, senderName_, body_->toPlainText());
  const QString title = typedWords(title_->text()).trimmed();
  const QString organizationId = **org;
  const QString to = recipient_->id;
  // If the dialog is destroyed during the repository calls, self turns null and the function
  // leaves without touching a member. The messenger is the parent's window, because the note has
  // to stay visible after the dialog closes.
  QPointer<SendMessageDialog> self(this);
  QPointer<QWidget> messenger(parentWidget() ? parentWidget()->window() : nullptr);
  bool delivered = false;
  try {
    auto& inbox = providers::clubLifeProviders(c_).messagesRepositoryProvider();
    // The inbox writes nothing for one who muted the kind: that is no message sent.
    delivered = inbox.internalRecipients({to}, kind_).contains(to);
    // Also called when `delivered` is false; that flag only decides which note is shown
    // afterwards.
    inbox.create(body, kind_, organizationId, to, title, tournamentId_);
  } catch (const std::exception& e) {
    if (!self) return;
    // The dialog stays open with what was written.
    KugelixSnackBar::showOnMessenger(this, friendlyError(l, e), std::nullopt, 4000, KugelixSnackBarKind::error);
    setSending(false);
    return;
  }
  if (!self) return;
  // Without a connection the message waits in the outbox: saying it was sent would not be true.
  const bool queued = delivered && backendOutOfReach();
  // Three outcomes, and the dialog closes after each: nobody received it (info), it waits in the
  // outbox (info), or it was sent (success). Without a parent window the note falls back to the
  // dialog itself.
  KugelixSnackBar::showOnMessenger(messenger ? messenger.data() : this,
                                   !delivered ? l(tx::messageSentNobody)
                                   : queued   ? l(tx::messageQueued)
                                              : l(tx::messageSent),
                                   std::nullopt, 4000,
                                   delivered && !queued ? KugelixSnackBarKind::success : KugelixSnackBarKind::info);
  setSending(false);
  accept();
}

}  // namespace kx::messages

#include "moc_send_message_dialog.cpp"
