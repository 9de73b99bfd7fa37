/*
 * Shows one player's notice settings as switches and writes a flipped switch to the players
 * repository at once. The constructor subscribes to the player list; an update of that watch runs
 * reload, which fetches the row again, and rebuild, which drops the old body and makes new
 * switches from the stored row. The widgets hold no state worth keeping, so a write that was
 * refused disappears with the next rebuild. Pointers handed out by the accessors therefore last
 * only until then.
 */
#include "features/auth/notification_settings_screen.h"

#include <QFrame>
#include <QHBoxLayout>

#include "core/account/account_rules.h"
#include "core/db/display_names.h"
#include "core/repositories/players_repository.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;
using account::NoticeChannel;

namespace {
constexpr int kMaxWidth = 640;
using kit::l10n;

QFrame* divider(const AppThemeData& theme) {
  auto* d = new QFrame;
  d->setFrameShape(QFrame::HLine);
  d->setStyleSheet(QStringLiteral("color: %1;").arg(theme.divider.name()));
  return d;
}

// A switch row: icon, title and subtitle, the switch at the end.
QCheckBox* switchRow(QVBoxLayout* into, const AppThemeData& theme, std::optional<char32_t> icon, const QString& title,
                     const QString& subtitle, bool compact) {
  // Made without a parent; adding the row to the layout at the end gives it one.
  auto* row = new QWidget;
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, compact ? 0 : Spacing::xs, 0, compact ? 0 : Spacing::xs);
  h->setSpacing(Spacing::m);
  if (icon) h->addWidget(iconLabel(*icon, 22, onSurfaceVariantOf, theme, row));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(
      styledLabel(title, compact ? theme.text.bodyMedium : theme.text.bodyLarge, theme, &ColorScheme::onSurface, row));
  if (!subtitle.isEmpty())
    texts->addWidget(kit::wrapLabel(subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf(theme), row));
  h->addLayout(texts, 1);
  auto* box = new QCheckBox(row);
  // The title is a separate label, so the box itself has no text; this name is what a screen
  // reader announces.
  box->setAccessibleName(title);
  h->addWidget(box);
  into->addWidget(row);
  return box;
}

}  // namespace

NotificationSettingsScreen::NotificationSettingsScreen(AccountDeps deps, std::optional<QString> playerId,
                                                       QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()), givenId_(std::move(playerId)) {
  setObjectName(QStringLiteral("NotificationSettingsScreen"));
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kMaxWidth, .theme = &theme_}, [this] {
    if (deps_.closePage) deps_.closePage(this);
  });
  page_->showBackButton();
  if (deps_.players) {
    // Held in a member, because a local handle would be given up when the constructor returns and
    // the updates could end with it.
    watch_ = deps_.players->watchAll();
    connect(watch_.get(), &db::WatchBase::updated, this, &NotificationSettingsScreen::reload);
  }
  // The first fill does not wait for the watch and also runs when there is no repository, which
  // leads to the notice.
  reload();
}

QString NotificationSettingsScreen::titleText() const {
  // The player's name appears only when an id was passed in and its row was found; for the current
  // player the general heading stays.
  if (givenId_ && player_) return db::PlayerDisplayName::displayName(*player_);
  return l10n()(t::notifications);
}

QCheckBox* NotificationSettingsScreen::masterSwitch(NoticeChannel c) const {
  return c == NoticeChannel::internal ? internalMaster_ : emailMaster_;
}

QCheckBox* NotificationSettingsScreen::kindSwitch(NoticeChannel c, int kind) const {
  // Keyed by channel and kind together, so that the same kind number under both channels gives two
  // entries. A kind without a row, or any kind while no player is shown, yields null.
  auto it = kinds_.find({int(c), kind});
  return it == kinds_.end() ? nullptr : it->second;
}

void NotificationSettingsScreen::reload() {
  // A given id wins. Otherwise the current player is asked for anew at each reload, so a change of
  // player is picked up by the next one.
  const std::optional<QString> id =
      givenId_ ? givenId_ : (deps_.currentPlayerId ? deps_.currentPlayerId() : std::nullopt);
  player_.reset();
  if (id && deps_.players) {
    auto p = deps_.players->findById(*id);
    // A row marked as deleted counts as no player, and rebuild then shows the notice instead of
    // the switches.
    if (p && !p->deletedAt) player_ = p;
  }
  rebuild();
}

void NotificationSettingsScreen::rebuild() {
  const auto& L = l10n();
  page_->setTitle(titleText());
  // Deleted later, not at once: a write started by a switch in this body can lead back here, and
  // its signal handler must still be able to return to a living sender.
  if (body_) body_->deleteLater();
  body_ = new QWidget;
  page_->column()->addWidget(body_);
  auto* v = new QVBoxLayout(body_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::s);
  // Cleared before the early return below, or the accessors would go on pointing into the old body
  // when the player is gone.
  events_ = challenges_ = internalMaster_ = emailMaster_ = nullptr;
  kinds_.clear();
  missing_ = nullptr;
  if (!player_) {
    auto* notice = kit::wrapLabel(L(t::noPlayerForNotifications), theme_.text.bodyLarge, theme_,
                                  onSurfaceVariantOf(theme_), body_);
    notice->setAlignment(Qt::AlignCenter);
    notice->setObjectName(QStringLiteral("missingPlayer"));
    missing_ = notice;
    v->addStretch(1);
    v->addWidget(notice);
    v->addStretch(1);
    return;
  }
  // The handlers below capture this copy by value, so they do not depend on player_, which reload
  // resets. The repository is not null here, since player_ is only set when there is one.
  const db::Player p = *player_;
  const account::NotificationView view(p);
  auto* repo = deps_.players;
  // Writes are not awaited; a refused one leaves the stored value, which the screen shows.
  auto guarded = [](const std::function<void()>& write) {
    // The exception is stopped here because Qt does not support exceptions that leave a slot.
    try {
      write();
    } catch (const std::exception& e) {
      qWarning("notification setting not written: %s", e.what());
    }
  };
  // A callback that is not set counts as the feature being off, and with both off the heading and
  // its divider go too.
  const bool eventsOn = deps_.eventsFeatureEnabled && deps_.eventsFeatureEnabled();
  const bool challengesOn = deps_.challengesFeatureEnabled && deps_.challengesFeatureEnabled();
  if (eventsOn || challengesOn)
    v->addWidget(
        styledLabel(L(t::modules), theme_.text.titleSmall.withWeight(600), theme_, &ColorScheme::primary, body_));
  if (eventsOn) {
    events_ = switchRow(v, theme_, kit::icons::event, L(t::showEvents), L(t::showEventsSub), false);
    events_->setObjectName(QStringLiteral("eventsSwitch"));
    // Set before the connect below. The other way round, showing a stored "on" would emit toggled
    // and write the value straight back.
    events_->setChecked(view.eventsShown());
    connect(events_, &QCheckBox::toggled, this,
            [=](bool on) { guarded([&] { account::setEventsShown(*repo, p.id, on); }); });
  }
  if (challengesOn) {
    challenges_ = switchRow(v, theme_, kit::icons::trophy, L(t::showChallenges), L(t::showChallengesSub), false);
    challenges_->setObjectName(QStringLiteral("challengesSwitch"));
    challenges_->setChecked(view.challengesShown());
    connect(challenges_, &QCheckBox::toggled, this,
            [=](bool on) { guarded([&] { account::setChallengesShown(*repo, p.id, on); }); });
  }
  if (eventsOn || challengesOn) v->addWidget(divider(theme_));
  internalMaster_ =
      switchRow(v, theme_, std::nullopt, L(t::internalNotifications), L(t::internalNotificationsSub), false);
  internalMaster_->setObjectName(QStringLiteral("internalMaster"));
  internalMaster_->setChecked(view.masterOn(NoticeChannel::internal));
  connect(internalMaster_, &QCheckBox::toggled, this,
          [=](bool on) { guarded([&] { account::setNotificationMaster(*repo, p.id, NoticeChannel::internal, on); }); });
  emailMaster_ = switchRow(v, theme_, std::nullopt, L(t::emailNotifications), L(t::emailNotificationsSub), false);
  emailMaster_->setObjectName(QStringLiteral("emailMaster"));
  emailMaster_->setChecked(view.masterOn(NoticeChannel::email));
  connect(emailMaster_, &QCheckBox::toggled, this,
          [=](bool on) { guarded([&] { account::setNotificationMaster(*repo, p.id, NoticeChannel::email, on); }); });

  auto kindRows = [&](NoticeChannel c, const Text& heading, const std::vector<int>& kinds,
                      std::optional<char32_t> icon) {
    v->addWidget(divider(theme_));
    v->addWidget(styledLabel(L(heading), theme_.text.titleSmall.withWeight(600), theme_, &ColorScheme::primary, body_));
    for (int kind : kinds) {
      auto* box = switchRow(v, theme_, icon, L(account::notificationKindLabel(kind)), QString(), true);
      // Channel value 1 and kind 3, for instance, give "kind1_3".
      box->setObjectName(QStringLiteral("kind%1_%2").arg(int(c)).arg(kind));
      box->setChecked(view.kindOn(c, kind));
      // Separate from the checked state, so a row that is disabled still shows its own stored
      // choice.
      box->setEnabled(view.kindEnabled(c));
      // The last argument is the state before the flip: a box going from off to on passes false.
      // The handler also passes the row as read at this rebuild, so it relies on the reload after
      // a write for a fresh one.
      connect(box, &QCheckBox::toggled, this,
              [=](bool on) { guarded([&] { account::toggleNotificationKind(*repo, p, c, kind, !on); }); });
      kinds_[{int(c), kind}] = box;
    }
  };
  kindRows(NoticeChannel::internal, t::individualInternal, account::internalNotificationKinds(), std::nullopt);
  kindRows(NoticeChannel::email, t::individualEmail, account::emailNotificationKinds(), kit::icons::mail);
  v->addStretch(1);
}

}  // namespace kx::authui

#include "moc_notification_settings_screen.cpp"
