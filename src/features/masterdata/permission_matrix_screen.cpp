/*
 * Builds one collapsible card per account and writes each changed permission level straight to the
 * users repository. Data runs from the watched user list through `refresh`, which filters, sorts
 * and hashes the accounts into keyed sections. A section's factory makes its card later, and a
 * card makes its editor only when first opened. An edit travels back from the editor through the
 * card's callback to `setLevel`. Nothing is patched on screen there; the provider's next delivery
 * brings the new state. `open_` remembers by user id which cards are open, so they reopen after a
 * rebuild.
 */
#include "features/masterdata/permission_matrix_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/util/name_order.h"
#include "core/auth/permissions.h"
#include "core/db/display_names.h"
#include "features/masterdata/user_edit_screen.h"
#include "core/auth/role_label.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_admin_texts.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/module_permission_editor.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/refresh_when_shown.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;

namespace {

// Also feeds the section signature in `refresh`, so a renamed player counts as a change to the
// card.
QString cardName(const UserWithPlayer& u) {
  return u.player ? db::PlayerDisplayName::displayName(*u.player) : u.user.username;
}

}  // namespace

// Sorts by user name although a card may be titled with the player's name, so the titles
// themselves can look out of order. Roles 5 and 6 are left out.
std::vector<UserWithPlayer> matrixUsers(const std::vector<UserWithPlayer>& users) {
  std::vector<UserWithPlayer> out;
  for (const auto& u : users)
    if (u.user.role != 5 && u.user.role != 6) out.push_back(u);
  const QCollator names = nameCollator();
  // Stable, so accounts whose names the collator treats as equal keep the order they were
  // delivered in.
  std::stable_sort(out.begin(), out.end(), [&](const UserWithPlayer& a, const UserWithPlayer& b) {
    return names.compare(a.user.username, b.user.username) < 0;
  });
  return out;
}

// Builds only the head; `body_` gets an empty layout and stays hidden until `buildBody` fills it.
// The account is copied, so the card keeps showing the state it was built from.
PermissionUserCard::PermissionUserCard(const UserWithPlayer& u,
                                       std::function<void(const db::User&, const QString&, int)> onChange,
                                       QWidget* parent)
    : QWidget(parent), user_(u.user) {
  const auto& theme = currentAppTheme();
  setObjectName(QStringLiteral("PermissionUserCard"));
  name_ = cardName(u);
  avatarText_ = name_.isEmpty() ? QStringLiteral("?") : name_.left(1).toUpper();
  const auto overrides = moduleOverridesOf(u.user.modulePermissions);
  // Left unset for zero overrides, and the head then gets no badge at all; three overrides give a
  // badge reading "3".
  if (!overrides.isEmpty()) badge_ = int(overrides.size());

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::xs);
  col->setSpacing(0);
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardSurface"));
  card->setAutoFillBackground(true);
  QPalette pal = card->palette();
  pal.setColor(QPalette::Window, theme.scheme.surfaceContainerLow);
  card->setPalette(pal);
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  // The card's whole head row is the button; its labels lie on it.
  header_ = kit::makeIconButton(0, QString(), {.parent = card, .pointer = false});
  header_->setObjectName(QStringLiteral("CardHeader"));
  header_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* headRow = new QHBoxLayout(header_);
  headRow->setContentsMargins(0, 0, 0, 0);
  headRow->setSpacing(Spacing::m);
  auto* avatar = styledLabel(avatarText_, theme.text.titleMedium, theme, &ColorScheme::onPrimaryContainer, header_);
  avatar->setObjectName(QStringLiteral("Avatar"));
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setFixedSize(40, 40);
  avatar->setAutoFillBackground(true);
  QPalette ap = avatar->palette();
  ap.setColor(QPalette::Window, theme.scheme.primaryContainer);
  avatar->setPalette(ap);
  headRow->addWidget(avatar);
  if (badge_) {
    auto* b = styledLabel(QString::number(*badge_), theme.text.labelSmall, theme, &ColorScheme::onError, header_);
    b->setObjectName(QStringLiteral("OverrideBadge"));
    b->setAlignment(Qt::AlignCenter);
    b->setAutoFillBackground(true);
    QPalette bp = b->palette();
    bp.setColor(QPalette::Window, theme.scheme.error);
    b->setPalette(bp);
    b->setMinimumWidth(18);
    headRow->addWidget(b, 0, Qt::AlignTop);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* title = styledLabel(name_, theme.text.titleMedium.withWeight(600), theme, &ColorScheme::onSurface, header_);
  title->setObjectName(QStringLiteral("CardTitle"));
  texts->addWidget(title);
  auto* sub = styledLabel(roleLabel(kit::l10n(), int(u.user.role)) + QStringLiteral(" · ") + u.user.email,
                          theme.text.bodySmall, theme, onSurfaceVariantOf, header_);
  sub->setObjectName(QStringLiteral("CardSubtitle"));
  texts->addWidget(sub);
  headRow->addLayout(texts, 1);
  // A QToolButton takes its size hint from its own text and icon, not from a layout placed on it.
  // The explicit minimum keeps room for the 40-pixel avatar and the two text lines.
  header_->setMinimumHeight(56);
  connect(header_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
  inner->addWidget(header_);

  onChange_ = std::move(onChange);
  body_ = new QWidget(card);
  auto* bv = new QVBoxLayout(body_);
  bv->setContentsMargins(0, Spacing::xs, 0, 0);
  body_->hide();
  inner->addWidget(body_);
  col->addWidget(card);
}

// Runs its work once per card: without `built_`, every reopening would add another editor below
// the first. Roles 1 and 3 get the full-access line and no editor, so such a card never calls
// `onChange_`.
void PermissionUserCard::buildBody() {
  if (built_) return;
  built_ = true;
  auto* bv = static_cast<QVBoxLayout*>(body_->layout());
  if (user_.role == 1 || user_.role == 3) {
    bv->addWidget(adminFullAccessLine(body_));
    return;
  }
  // The editor's callback holds copies of the account and the handler instead of the card, so it
  // does not reach into the card's members.
  const db::User user = user_;
  auto onChange = onChange_;
  auto* editor = new ModulePermissionEditor(
      moduleOverridesOf(user_.modulePermissions),
      [user, onChange](const QString& key, int level) {
        if (onChange) onChange(user, key, level);
      },
      currentAppTheme(), mdL10n(), body_);
  editor->setObjectName(QStringLiteral("ModuleEditor"));
  bv->addWidget(editor);
}

// The body is built before it is made visible. Closing only hides it, so the editor stays for the
// next opening.
void PermissionUserCard::setExpanded(bool on) {
  if (on) buildBody();
  expanded_ = on;
  body_->setVisible(on);
}

PermissionMatrixScreen::PermissionMatrixScreen(MasterdataContext ctx, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("PermissionMatrixScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // Hidden behind another tab or screen, the cards wait until shown again.
  auto* whenShown = new RefreshWhenShown(this, [this] { refresh(); });
  watch_ = new ProviderWatch(this, [whenShown] { whenShown->request(); });
  users_ = watch_->hold(masterDataProviders(ctx_.c()).currentOrgUsersProvider());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // `refresh` picks the first two pages by number, so the order in which they are added matters: 0
  // is loading, 1 is the error, and the scroll area follows.
  states_ = new QStackedWidget(this);
  outer->addWidget(states_);
  auto* loading = new QLabel(QStringLiteral("…"), states_);
  loading->setAlignment(Qt::AlignCenter);
  states_->addWidget(loading);
  states_->addWidget(new ErrorState(theme, l, states_));
  scroll_ = new QScrollArea(states_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  states_->addWidget(scroll_);
  // The cards are built from the texts and colours of the moment.
  followAppearance(this, [whenShown] { whenShown->request(); });
  // Called directly, not through `whenShown`, so the first state is set during construction. It
  // has to come last because it uses `users_`, `states_` and `scroll_`.
  refresh();
}

int PermissionMatrixScreen::cardCount() const { return list_ ? list_->sectionCount() : 0; }

// The cast holds because the section factory in `refresh` creates nothing but
// `PermissionUserCard`.
PermissionUserCard* PermissionMatrixScreen::builtCard(int index) const {
  return list_ ? static_cast<PermissionUserCard*>(list_->sectionWidget(index)) : nullptr;
}

PermissionUserCard* PermissionMatrixScreen::card(int index) {
  return list_ ? static_cast<PermissionUserCard*>(list_->ensureBuilt(index)) : nullptr;
}

// Without data it switches to the loading or error page and leaves the list as it is. With data it
// saves the open cards, replaces the page if the style changed, then hands the list fresh
// sections. `rebuilt` is emitted on either path.
void PermissionMatrixScreen::refresh() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  const auto& value = users_->value();
  if (!value.hasData()) {
    states_->setCurrentIndex(value.isError() ? 1 : 0);
    emit rebuilt();
    return;
  }
  // Built cards tell whether they are open; the others keep what they had.
  for (int i = 0; i < cardCount(); ++i)
    if (auto* c = builtCard(i)) {
      // Has to happen before the page or the sections are replaced, since the cards holding this
      // state may go then. Ids are used because an index can shift when accounts come, go or are
      // renamed.
      if (c->isExpanded()) open_.insert(c->user().id);
      else open_.remove(c->user().id);
    }
  // Hashes the brightness, language and text size a page was built with. If any of them differs,
  // the whole page is made anew, because unchanged accounts alone would leave their cards as
  // built.
  const size_t style = qHashMulti(0, int(theme.brightness()), int(l.language()), theme.text.bodyMedium.size);
  if (!list_ || style != pageStyle_) {
    pageStyle_ = style;
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, Spacing::s, 0, Spacing::l);
    col->setSpacing(0);
    auto* header = new QWidget(page);
    header->setObjectName(QStringLiteral("MatrixHeader"));
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, surfaceHighestOf(theme));
    header->setPalette(hp);
    auto* hr = new QHBoxLayout(header);
    hr->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
    hr->addWidget(iconLabel(kit::icons::adminPanel, 24, &ColorScheme::primary, theme, header), 0, Qt::AlignTop);
    auto* text = styledLabel(l(cax::matrixHeader), theme.text.bodyMedium, theme, &ColorScheme::onSurface, header);
    text->setWordWrap(true);
    hr->addWidget(text, 1);
    auto* headerBox = new QWidget(page);
    auto* hb = new QVBoxLayout(headerBox);
    hb->setContentsMargins(Spacing::m, 0, Spacing::m, Spacing::s);
    hb->addWidget(header);
    col->addWidget(headerBox);
    list_ = new KeyedSectionList(scroll_, page);
    col->addWidget(list_);
    col->addStretch(1);
    // QScrollArea deletes its previous widget here, and the old list goes with it; `list_` already
    // points to the new one.
    scroll_->setWidget(page);
  }
  std::vector<KeyedSection> sections;
  for (const auto& u : matrixUsers(*value.data)) {
    const auto& a = u.user;
    // Covers what the card shows or edits; a field newly shown on the card belongs in here too, or
    // its changes would not reach a built card. Hashing `has_value` separately keeps a NULL
    // permission column distinct from an empty text.
    const size_t sig = qHashMulti(0, cardName(u), a.role, a.email, a.modulePermissions.has_value(),
                                  a.modulePermissions.value_or(QString()));
    sections.push_back(
        {a.id, sig, 0, [this, u](QWidget* parent) -> QWidget* {
           auto* card = new PermissionUserCard(
               u, [this](const db::User& user, const QString& area, int level) { setLevel(user, area, level); },
               parent);
           // Read when the card is built, which can be long after this refresh, for instance once
           // it is scrolled into view.
           if (open_.contains(u.user.id)) card->setExpanded(true);
           return card;
         }});
  }
  list_->setSections(std::move(sections));
  states_->setCurrentWidget(scroll_);
  emit rebuilt();
}

// Writes the complete override text, not just one area: it decodes the overrides of the `user`
// passed in, changes the one area and encodes them all again. The other areas therefore keep the
// values that `user` carried.
void PermissionMatrixScreen::setLevel(const db::User& user, const QString& area, int level) {
  auto overrides = moduleOverridesOf(user.modulePermissions);
  applyModulePermissionChange(overrides, area, level);
  const auto text = encodeModuleOverrides(overrides);
  try {
    masterDataProviders(ctx_.c()).usersRepositoryProvider().updateModulePermissions(user.id, text);
  } catch (const std::exception& e) {
    showError(this, friendlyError(mdL10n(), e));
  }
}

}  // namespace kx::masterdata

#include "moc_permission_matrix_screen.cpp"
