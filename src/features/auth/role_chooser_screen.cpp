/*
 * Builds the page where a signed-in user picks the role for the session, and hands the pick on
 * through the callbacks in AccountDeps. The constructor sets up the fixed frame once, then
 * rebuild() makes everything below the bar from the current user and the hour. Each
 * AuthService::changed runs rebuild() again, which replaces the whole body, so pointers into it
 * hold only until the next run. A card leads to choose() or showRoleInfo(), the skip button to
 * skip(). Neither pick touches the page's own widgets: moving on is left to whoever receives the
 * callbacks.
 */
#include "features/auth/role_chooser_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/account/account_rules.h"
#include "core/auth/auth_service.h"
#include "core/db/display_names.h"
#include "core/util/clock.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;

namespace {

constexpr int kRoleChooserMaxWidth = 460;
constexpr int kBadgeSize = 48;
using kit::l10n;

// Used by the card and by the info dialog, so a role shows the same icon in both. A number without
// a case, such as 0 or 4, gets the person icon.
char32_t roleIcon(int role) {
  switch (role) {
    case 1: return kit::icons::adminPanel;
    case 2: return kit::icons::sports;
    case 3: return kit::icons::shieldMoon;
    case 5: return kit::icons::connectedTv;
    case 6: return kit::icons::elderly;
    default: return kit::icons::person;
  }
}

// One role: icon, label, info button and chevron; the whole card chooses.
class RoleCard : public QWidget {
 public:
  // The theme is copied into the card. onTap is kept as a member because the mouse and key
  // handlers need it, while onInfo moves straight into the button's connection.
  RoleCard(int role, const AppThemeData& theme, std::function<void()> onTap, std::function<void()> onInfo)
      : theme_(theme), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("roleCard%1").arg(role));
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab like a button; Enter or Space chooses.
    setFocusPolicy(Qt::StrongFocus);
    // The label is a separate child widget, so the focusable card needs a name of its own for
    // screen readers.
    setAccessibleName(l10n()(account::sessionRoleLabel(role)));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(Spacing::l, Spacing::m, Spacing::s, Spacing::m);
    h->setSpacing(Spacing::m);
    h->addWidget(iconLabel(roleIcon(role), 28, &ColorScheme::primary, theme, this));
    auto* label = styledLabel(l10n()(account::sessionRoleLabel(role)), theme.text.titleMedium.withWeight(600), theme,
                              &ColorScheme::onSurface, this);
    label->setObjectName(QStringLiteral("roleLabel"));
    // The stretch of 1 gives the label all spare width, which pushes the info button and the
    // chevron to the right edge.
    h->addWidget(label, 1);
    auto* info = kit::makeIconButton(kit::icons::info, l10n()(account::sessionRoleLabel(role)),
                                     {.parent = this, .color = &ColorScheme::primary, .theme = &theme});
    info->setObjectName(QStringLiteral("roleInfo"));
    QObject::connect(info, &QToolButton::clicked, this, std::move(onInfo));
    h->addWidget(info);
    h->addWidget(iconLabel(kit::icons::chevronRight, 24, onSurfaceVariantOf, theme, this));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The focus ring replaces the outline instead of being drawn around it, so the card keeps its
    // size when focus comes and goes.
    const bool ring = hasFocus();
    p.setPen(ring ? QPen(theme_.scheme.primary, 2) : QPen(theme_.scheme.outlineVariant, 1));
    p.setBrush(theme_.card.color.isValid() ? theme_.card.color : theme_.scheme.surfaceContainerLow);
    // A pen is centred on its path, so the inset is half its width. With the 2 px ring on a card
    // 200 px wide the path runs from 1 to 199 and the stroke covers 0 to 2 at the left; without
    // the inset its outer half would be cut off.
    const double in = ring ? 1.0 : 0.5;
    p.drawRoundedRect(QRectF(rect()).adjusted(in, in, -in, -in), theme_.card.radius, theme_.card.radius);
  }
  // Acting on release lets the user change their mind: a press dragged off the card and let go
  // outside chooses nothing.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap_) {
      // Returning here keeps the key from the base class, which would pass it on to the parent
      // widget.
      onTap_();
      return;
    }
    QWidget::keyPressEvent(e);
  }
  // paintEvent() picks the outline from hasFocus(), so gaining or losing focus has to bring a
  // repaint.
  void focusInEvent(QFocusEvent* e) override {
    QWidget::focusInEvent(e);
    update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QWidget::focusOutEvent(e);
    update();
  }

 private:
  AppThemeData theme_;
  std::function<void()> onTap_;
};

}  // namespace

RoleChooserScreen::RoleChooserScreen(AccountDeps deps, std::function<int()> hour, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()), hour_(std::move(hour)) {
  setObjectName(QStringLiteral("RoleChooserScreen"));
  // An hour function passed in replaces the clock, which makes the greeting independent of the
  // real time. hour_ must be set before rebuild(), which calls it without a check.
  if (!hour_) hour_ = [] { return Clock::instance().nowUtc().toLocal().fields().hour; };
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kRoleChooserMaxWidth, .theme = &theme_});
  page_->setVerticallyCentred(true);
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme_, l10n()));
  // Without an auth service the page is built once, with no user and therefore no role cards.
  if (deps_.auth) connect(deps_.auth, &auth::AuthService::changed, this, &RoleChooserScreen::rebuild);
  rebuild();
}

QString RoleChooserScreen::greetingText() const { return greeting_ ? greeting_->text() : QString(); }

// Needs page_ and hour_ to be set. Runs at the end of construction and on each change of the
// signed-in user's state.
void RoleChooserScreen::rebuild() {
  const auto& L = l10n();
  // Deletion waits for the event loop, so a handler of the old body that is still running can
  // return before its widget goes.
  if (body_) body_->deleteLater();
  body_ = new QWidget;
  page_->column()->addWidget(body_);
  auto* v = new QVBoxLayout(body_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::m);
  const auto user = deps_.auth ? deps_.auth->currentUser() : std::nullopt;
  v->addWidget(iconLabel(kit::icons::badge, kBadgeSize, &ColorScheme::primary, theme_, body_), 0, Qt::AlignHCenter);
  const QString name = user ? db::UserDisplayName::displayUsername(*user) : QString();
  const QString greet = account::greeting(name, hour_(), L);
  // The old label goes away with the old body. Without this reset an empty greeting would leave
  // greetingText() reading a deleted widget.
  greeting_ = nullptr;
  if (!greet.isEmpty()) {
    greeting_ = styledLabel(greet, theme_.text.headlineSmall.withWeight(700), theme_, &ColorScheme::onSurface, body_);
    greeting_->setObjectName(QStringLiteral("greeting"));
    greeting_->setAlignment(Qt::AlignHCenter);
    v->addWidget(greeting_);
  }
  auto* title = styledLabel(L(t::roleForSession), theme_.text.titleMedium, theme_, onSurfaceVariantOf, body_);
  title->setAlignment(Qt::AlignHCenter);
  v->addWidget(title);
  auto* text = kit::wrapLabel(L(t::roleChooserText), theme_.text.bodyMedium, theme_, onSurfaceVariantOf(theme_), body_);
  text->setAlignment(Qt::AlignHCenter);
  v->addWidget(text);
  v->addSpacing(Spacing::s);
  // Without a user the list is emptied, so roles() matches the cards on the page.
  roles_ = user ? account::offeredSessionRoles(user->role) : std::vector<int>{};
  // The role is captured by value because the loop variable is gone by the time a card is used.
  for (int role : roles_)
    v->addWidget(new RoleCard(
        role, theme_, [this, role] { choose(role); }, [this, role] { showRoleInfo(role); }));
  // Reset for the same reason as greeting_; skipButton() is null for a user whose own role is not
  // 0.
  skip_ = nullptr;
  if (user && user->role == 0) {
    skip_ = kit::makeButton(kit::ButtonKind::text, L(t::skipAsPlayer),
                            {.parent = body_, .look = kit::ButtonLook::form, .theme = &theme_});
    skip_->setObjectName(QStringLiteral("skipButton"));
    connect(skip_, &QPushButton::clicked, this, &RoleChooserScreen::skip);
    v->addWidget(skip_, 0, Qt::AlignHCenter);
  }
}

// The override goes out before the flag, so code that reacts to the flag can already find the new
// role.
void RoleChooserScreen::choose(int role) {
  if (deps_.setSessionRoleOverride) deps_.setSessionRoleOverride(role);
  if (deps_.setSessionRoleChosen) deps_.setSessionRoleChosen(true);
}

// Counts as a choice too, but clears the override instead of setting role 0, so the user's own
// role applies.
void RoleChooserScreen::skip() {
  if (deps_.setSessionRoleOverride) deps_.setSessionRoleOverride(std::nullopt);
  if (deps_.setSessionRoleChosen) deps_.setSessionRoleChosen(true);
}

void RoleChooserScreen::showRoleInfo(int role) {
  // The call returns while the dialog is still open, so the builder captures the role by value.
  showAppDialogAsync<bool>(
      this,
      [this, role](AppDialog& dialog) -> QWidget* {
        const auto& L = l10n();
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("roleInfoDialog"));
        box->setMaximumWidth(kRoleChooserMaxWidth);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l);
        v->setSpacing(Spacing::m);
        v->addWidget(iconLabel(roleIcon(role), 32, &ColorScheme::primary, theme_, box), 0, Qt::AlignHCenter);
        v->addWidget(styledLabel(L(account::sessionRoleLabel(role)), theme_.text.headlineSmall, theme_,
                                 &ColorScheme::onSurface, box),
                     0, Qt::AlignHCenter);
        v->addWidget(kit::wrapLabel(L(account::sessionRoleDescription(role)), theme_.text.bodyMedium, theme_,
                                    onSurfaceVariantOf(theme_), box));
        dialog.placeButtonRow(v);
        auto* close = dialog.addButton(L(t::close), AppDialog::Button::plain, [&dialog] { dialog.finish(true); });
        close->setObjectName(QStringLiteral("closeButton"));
        dialog.setPrimaryButton(close);
        return box;
      },
      {});
}

}  // namespace kx::authui

#include "moc_role_chooser_screen.cpp"
