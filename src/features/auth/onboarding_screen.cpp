/*
 * Lets a signed-in user join an organisation with a typed code or a pasted token. The constructor
 * builds both cards, wraps the two repositories in callbacks and gives them to an OnboardingFlow;
 * the buttons and the Return key just pass text to that flow. Its changed signal runs sync, which
 * copies the busy state and the two error texts into the widgets. State thus travels one way, from
 * the flow to the screen, and a new widget that depends on it belongs in sync.
 */
#include "features/auth/onboarding_screen.h"

#include <QFontDatabase>
#include <QHBoxLayout>

#include "core/auth/auth_service.h"
#include "core/repositories/invitations_repository.h"
#include "core/repositories/organizations_repository.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "l10n/texts/component_texts.h"

namespace kx::authui {

namespace {
constexpr int kOnboardingMaxWidth = 480;
constexpr int kCodeLetterSpacing = 6;
namespace ax = texts::account;
}  // namespace

OnboardingScreen::OnboardingScreen(AccountDeps deps, int pauseMs, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("OnboardingScreen"));
  const auto& L = kit::l10n();
  auto* page =
      kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kOnboardingMaxWidth, .theme = &theme_});
  page->setVerticallyCentred(true);
  page->setTitle(L(ax::onboardingTitle));
  signOut_ = kit::makeButton(kit::ButtonKind::text, L(ax::onboardingSignOut),
                             {.parent = nullptr, .look = kit::ButtonLook::form, .theme = &theme_});
  signOut_->setObjectName(QStringLiteral("onboardingSignOut"));
  page->addAction(signOut_);
  // Signing out is the way off this page for someone who has neither a code nor a token; without
  // an auth service the click does nothing.
  connect(signOut_, &QPushButton::clicked, this, [this] {
    if (deps_.auth) deps_.auth->logout();
  });

  auto* col = page->column();
  auto* heading = styledLabel(L(ax::onboardingHeading), theme_.text.headlineSmall, theme_, &ColorScheme::onSurface);
  heading->setAlignment(Qt::AlignHCenter);
  col->addWidget(heading);
  auto* lead = kit::wrapLabel(L(ax::onboardingLead), theme_.text.bodyMedium, theme_, theme_.scheme.outline);
  lead->setAlignment(Qt::AlignHCenter);
  col->addWidget(lead);
  // Above both ways in, where it is seen on a small window too (the token's
  // card lies below the fold there).
  saving_ = new kit::SavingNote(page->columnWidget());
  saving_->setObjectName(QStringLiteral("joinSaving"));
  saving_->setScope(page->columnWidget());
  col->addWidget(saving_, 0, Qt::AlignHCenter);

  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Shared by both cards. The stretch on the text keeps the icon at the left and gives the label
  // the rest of the width.
  auto cardTitle = [this](char32_t icon, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Spacing::s);
    h->addWidget(iconLabel(icon, 22, &ColorScheme::primary, theme_, row));
    h->addWidget(styledLabel(text, theme_.text.titleMedium, theme_, &ColorScheme::onSurface, row), 1);
    return row;
  };

  auto* codeCard = new kit::Panel(theme_, theme_.card.radius);
  codeCard->setObjectName(QStringLiteral("joinCodeCard"));
  codeCard->body()->addWidget(cardTitle(kit::icons::key, L(ax::joinCodeTitle), codeCard));
  code_ = new QLineEdit(codeCard);
  code_->setObjectName(QStringLiteral("joinCode"));
  code_->setPlaceholderText(QStringLiteral("XXXXXX"));
  code_->setAlignment(Qt::AlignCenter);
  // A copy, so that the larger size and the spacing stay with the code field; the token field
  // below uses the plain font.
  QFont codeFont = mono;
  codeFont.setPixelSize(int(theme_.text.headlineSmall.size));
  // Absolute spacing is in pixels: each letter is followed by 6 more, whatever the font size.
  codeFont.setLetterSpacing(QFont::AbsoluteSpacing, kCodeLetterSpacing);
  code_->setFont(codeFont);
  codeCard->body()->addWidget(code_);
  codeError_ = kit::errorText(theme_, codeCard);
  codeCard->body()->addWidget(codeError_);
  join_ = kit::makeButton(kit::ButtonKind::filled, L(ax::joinButton),
                          {.parent = codeCard, .look = kit::ButtonLook::form, .theme = &theme_});
  join_->setObjectName(QStringLiteral("joinButton"));
  codeCard->body()->addWidget(join_);
  col->addWidget(codeCard);

  auto* tokenCard = new kit::Panel(theme_, theme_.card.radius);
  tokenCard->setObjectName(QStringLiteral("tokenCard"));
  tokenCard->body()->addWidget(cardTitle(kit::icons::markUnread, L(ax::inviteTokenTitle), tokenCard));
  tokenCard->body()->addWidget(
      kit::wrapLabel(L(ax::inviteTokenHint), theme_.text.bodyMedium, theme_, theme_.scheme.outline, tokenCard));
  token_ = new QPlainTextEdit(tokenCard);
  token_->setObjectName(QStringLiteral("token"));
  token_->setPlaceholderText(L(ax::pasteToken));
  token_->setFont(mono);
  token_->setStyleSheet(
      QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: %3px; padding: %4px; }")
          .arg(theme_.scheme.surface.name(), theme_.scheme.outline.name())
          .arg(Radii::chip)
          .arg(Spacing::xs));
  // Room for two lines of text plus a margin above and below. With a line spacing of 17 pixels,
  // the text part comes to 34.
  token_->setFixedHeight(QFontMetrics(mono).lineSpacing() * 2 + 2 * Spacing::m);
  tokenCard->body()->addWidget(token_);
  tokenError_ = kit::errorText(theme_, tokenCard);
  tokenCard->body()->addWidget(tokenError_);
  accept_ = kit::makeButton(kit::ButtonKind::outlined, L(ax::acceptInvitation),
                            {.parent = tokenCard, .look = kit::ButtonLook::form, .theme = &theme_});
  accept_->setObjectName(QStringLiteral("acceptButton"));
  tokenCard->body()->addWidget(accept_);
  col->addWidget(tokenCard);

  account::OnboardingDeps od;
  od.auth = deps_.auth;
  od.pauseMs = pauseMs;
  od.language = L.language();
  // Captures the repository pointer, not the screen. Without a repository the caller gets a future
  // that has already failed, so the flow can treat it like a refused request and needs no null
  // check of its own.
  od.joinByCode = [orgs = deps_.organizations](const QString& code) {
    return orgs ? orgs->joinByCode(code)
                : QtFuture::makeExceptionalFuture<QString>(std::make_exception_ptr(StateError("cloud_disabled")));
  };
  od.acceptByToken = [inv = deps_.invitations](const QString& token) {
    return inv ? inv->acceptByToken(token)
               : QtFuture::makeExceptionalFuture<QString>(std::make_exception_ptr(StateError("cloud_disabled")));
  };
  // Must exist before the first sync at the end, which reads from it. As a child of the screen it
  // is deleted with it.
  flow_ = new account::OnboardingFlow(od, this);
  connect(flow_, &account::OnboardingFlow::changed, this, &OnboardingScreen::sync);
  connect(flow_, &account::OnboardingFlow::joinedPendingSync, this, [this](const QString& m) {
    KugelixSnackBar::showOnMessenger(this, m, std::nullopt, 4000, KugelixSnackBarKind::success);
  });

  // textEdited fires for the user's input only, so the setText below does not call this handler
  // again.
  connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString filtered = account::filterJoinCode(text);
    if (filtered != text) {
      // Noted before setText, which moves the cursor to the end. The limit keeps it inside the
      // shorter text: if 4 of 5 characters remain and the cursor stood at 5, it goes to 4.
      const int pos = std::min<int>(code_->cursorPosition(), int(filtered.size()));
      code_->setText(filtered);
      code_->setCursorPosition(pos);
    }
  });
  // Return comes from the field and not from the button, so the button's busy state would not hold
  // it back; hence the check here.
  connect(code_, &QLineEdit::returnPressed, this, [this] {
    if (!flow_->busy()) flow_->submitCode(code_->text());
  });
  connect(join_, &QPushButton::clicked, this, [this] { flow_->submitCode(code_->text()); });
  connect(accept_, &QPushButton::clicked, this, [this] { flow_->submitToken(token_->toPlainText()); });
  // Brings the widgets into the flow's starting state; without it the error labels would keep
  // their initial look until the first change.
  sync();
}

void OnboardingScreen::sync() {
  const bool busy = flow_->busy();
  // The element type is spelled out because the three pointers have different types and none could
  // be deduced. The join button is missing here since setButtonBusy below looks after it.
  for (QWidget* w : std::initializer_list<QWidget*>{code_, token_, accept_}) w->setEnabled(!busy);
  setButtonBusy(join_, busy);
  saving_->setSaving(busy, kit::l10n()(texts::widgets::joiningNote));
  codeError_->setText(flow_->codeError());
  // Hidden when empty, so that the label takes no room in the card.
  codeError_->setVisible(!flow_->codeError().isEmpty());
  tokenError_->setText(flow_->tokenError());
  tokenError_->setVisible(!flow_->tokenError().isEmpty());
}

}  // namespace kx::authui

#include "moc_onboarding_screen.cpp"
