/*
 * Shows a member's friends together with the requests received and sent, and writes the changes
 * made there. rebuild() derives the three groups from one list of links and draws them anew
 * whenever the links, players, current player or permissions change. Row buttons go through act(),
 * which looks up the signed-in member at the click, so a row drawn for someone else does not
 * decide who writes. Sending a request is a free function that needs only a widget, the container,
 * the player and the links.
 */
#include "features/club_challenges/friends_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/auth/action_offers.h"
#include "core/db/display_names.h"
#include "core/db/tables/messages.h"
#include "core/auth/permissions.h"
#include "core/design/tokens.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/session_in_force.h"
#include "core/repositories/messages_repository.h"
#include "features/club_challenges/challenge_player_avatar.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/error_boundary.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/challenge_social_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/stored_text.h"

namespace kx::clubchallenges {

namespace sx = texts::challengeSocial;
using kit::listOf;

namespace {

// The tip also serves as the accessible name, because the button shows nothing but an icon that a
// screen reader could not read out.
QToolButton* iconButton(char32_t icon, ThemeColor color, const QString& tip, const QString& name, QWidget* parent) {
  const AppThemeData brand = kugelixThemeData();
  auto* b = kit::makeIconButton(icon, tip, {.parent = parent, .size = 24, .color = color, .theme = &brand});
  b->setObjectName(name);
  b->setAccessibleName(tip);
  return b;
}

}  // namespace

// Collects the other end of each link that touches `me`, whatever state the link is in. With me =
// A and the links A to B, C to A and B to C, the result is B and C; the third link matches neither
// branch.
QSet<QString> linkedPlayerIds(const std::vector<db::PlayerFriend>& links, const QString& me) {
  QSet<QString> ids;
  for (const auto& f : links) {
    if (f.requesterId == me) ids.insert(f.addresseeId);
    else if (f.addresseeId == me) ids.insert(f.requesterId);
  }
  return ids;
}

// Opens the player picker and, once someone is picked, stores the request and then a message to
// that person. Without a player of one's own it only explains why nothing can be sent.
void addChallengeFriend(QWidget* from, providers::ProviderContainer& c, const std::optional<QString>& me,
                        const std::vector<db::PlayerFriend>& links) {
  const auto& l = ccL10n();
  if (!me || me->isEmpty()) {
    KugelixSnackBar::showOnMessenger(from, l(sx::noPlayerLinked));
    return;
  }
  const QString self = *me;
  QPointer<QWidget> host(from);
  // Shared by both try blocks: the outer one covers opening the picker, the inner one the
  // callback, which may run after the outer block has been left.
  auto fail = [host](const std::exception_ptr& e) {
    kx::reportEscapedFailure(e, QStringLiteral("addChallengeFriend"));
    (void)host;
  };
  try {
    // Computed once before the picker opens and copied into the filter, so it reflects the links
    // as they were at that moment.
    const QSet<QString> linked = linkedPlayerIds(links, self);
    kit::pickers().pickPlayer(
        from, c, l(sx::chooseFriend),
        [self, linked](const db::Player& p) {
          // Leaves out deleted and inactive players, oneself, and anyone already linked. As
          // pending links count too, a person with an open request in either direction is not
          // offered a second time.
          return !p.deletedAt && p.active && p.id != self && !linked.contains(p.id);
        },
        [host, &c, self, fail](std::optional<db::Player> picked) {
          // Nothing picked, or the widget that opened the picker is gone, means no request is
          // sent.
          if (!picked || !host) return;
          const auto& l = ccL10n();
          try {
            ChallengeSession s(c);
            // Sent by the member in force when the pick comes back, not by one signed in before.
            if (s.playerId() != std::optional<QString>(self)) return;
            const QString org = s.organizationIdOrDefault();
            // The request goes before the message, so if it throws, the recipient gets no notice
            // of a request that was not stored.
            providers::clubChallengeProviders(c).friendsRepositoryProvider().sendRequest(picked->id, org, self);
            // The sender's name is looked up in the player list by id and stays empty when the
            // list has no such player.
            QString sender;
            for (const auto& p : kit::listOf(providers::masterDataProviders(c).playersStreamProvider()))
              if (p.id == self) sender = db::PlayerDisplayName::displayName(p);
            providers::clubLifeProviders(c).messagesRepositoryProvider().create(
                storedText(sx::friendRequestNotice, {sender}), db::MessageKind::friendAdded, org, picked->id,
                storedText(sx::friendRequestTitle));
            // Reached only after both writes have returned without throwing.
            KugelixSnackBar::showOnMessenger(host, l(sx::friendRequestSent), std::nullopt, 4000,
                                             KugelixSnackBarKind::success);
          } catch (...) {
            fail(std::current_exception());
          }
        });
  } catch (...) {
    fail(std::current_exception());
  }
}

ChallengeFriendsScreen::ChallengeFriendsScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeFriendsScreen"));
  const auto& l = ccL10n();
  links_ = s_.area().playerFriendsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // Permissions are watched as well, because they decide whether the add button and the buttons in
  // the rows appear.
  rebuilds_->watch({links_.get(), players_.get(), &c.currentPlayerIdProvider(), &c.permissionsProvider()});
  page_ = themedPage(this, QStringLiteral("ChallengeFriendsPage"), l(sx::friendsTitle));
  auto* add = iconButton(kit::icons::personAddAlt, &AppThemeData::textColor, l(sx::addFriend),
                         QStringLiteral("AddFriendButton"), page_);
  connect(add, &QToolButton::clicked, this, [this] { addFriend(); });
  page_->addAction(add);
  // Must be set before the first rebuild(), which switches this button's visibility.
  add_ = add;
  rebuild();
}

void ChallengeFriendsScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Passes on a missing player instead of returning early, so that addChallengeFriend() can show its
// explanation.
void ChallengeFriendsScreen::addFriend() {
  addChallengeFriend(this, s_.container(), providers::playerIdInForce(s_.container()), kit::listOf(links_));
}

// Common path for the row buttons: it hands the repository and the current member's id to `write`,
// and does nothing when no member is in force. Callers should use the id they are given here
// rather than one captured when the row was drawn.
void ChallengeFriendsScreen::act(const std::function<void(FriendsRepository&, const QString&)>& write) {
  // The member in force now: the rows may still show the one before a sign-in.
  const auto me = providers::playerIdInForce(s_.container());
  if (!me) return;
  runGuarded(QStringLiteral("ChallengeFriendsScreen"), [&] { write(s_.area().friendsRepositoryProvider(), *me); });
}

QStringList ChallengeFriendsScreen::headings() const {
  QStringList out;
  if (!body_) return out;
  for (auto* l : body_->findChildren<QLabel*>(QStringLiteral("SectionTitle"))) out << l->text();
  return out;
}

// Finds rows by the "section" property that rebuild() sets: "incoming", "friends" or "outgoing".
// The label lookup is used without a null check, so each PersonRow must contain a PersonName
// label.
QStringList ChallengeFriendsScreen::names(const QString& section) const {
  QStringList out;
  if (!body_) return out;
  for (auto* row : body_->findChildren<QFrame*>(QStringLiteral("PersonRow")))
    if (row->property("section").toString() == section)
      out << row->findChild<QLabel*>(QStringLiteral("PersonName"))->text();
  return out;
}

// Draws the page body from scratch. The frame and the add button belong to page_ and remain; only
// the button's visibility is adjusted.
void ChallengeFriendsScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  if (body_) discardLater(body_);
  body_ = new QWidget(page_->bodyWidget());
  auto* bodyCol = new QVBoxLayout(body_);
  bodyCol->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(body_, 1);
  const auto me = s_.playerId();
  // Requests and answers only where the store takes them; without a player
  // the add button stays to explain why none can be sent.
  const bool writes =
      auth::offers(QStringLiteral("challenges.addFriend"), providers::userInForce(s_.container()), {.own = true});
  add_->setVisible(writes);
  // Without a player there is no one whose links could be shown, so the body stays blank below the
  // title.
  if (!me) {
    bodyCol->addStretch(1);
    applyKugelixInputs(this);
    return;
  }
  const auto& links = kit::listOf(links_);
  // Index by id, so that a row can find its player without searching the list each time.
  QHash<QString, const db::Player*> players;
  for (const auto& p : kit::listOf(players_)) players.insert(p.id, &p);
  // Each group names the other person from a different field: incoming rows show the requester,
  // outgoing rows the addressee, and friends come as bare player ids.
  const auto incoming = FriendQueries::incomingRequests(links, *me);
  const auto outgoing = FriendQueries::outgoingRequests(links, *me);
  const QStringList friendIds = FriendQueries::acceptedFriendIds(links, *me);

  auto* col = themedScrollColumn(body_, bodyCol, QMargins(16, 12, 16, 16), Spacing::s);
  // Headings and rows are created as children of the scrolled widget, the one this layout sits in.
  auto* content = col->parentWidget();
  auto heading = [&](const QString& text) {
    auto* h = styledLabel(text, theme.text.titleSmall.withWeight(700), theme, &ColorScheme::primary, content);
    h->setObjectName(QStringLiteral("SectionTitle"));
    col->addWidget(h);
  };
  // Builds one person's line for any of the three groups. `trailing` adds the buttons that differ
  // between them and runs before row() returns, so the callers' lambdas may capture by reference.
  auto row = [&](const QString& section, const QString& playerId,
                 const std::function<void(QHBoxLayout*, QWidget*)>& trailing) {
    auto* r = new QFrame(content);
    r->setObjectName(QStringLiteral("PersonRow"));
    r->setProperty("section", section);
    r->setProperty("playerId", playerId);
    r->setStyleSheet(QStringLiteral("#PersonRow { background: %1; border: 1px solid %2; border-radius: 14px; }")
                         .arg(theme.scheme.surface.name(), theme.scheme.outlineVariant.name()));
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(12, 8, 8, 8);
    h->setSpacing(12);
    // Null when the id is not in the player list; the row is still drawn, with a dash as its name,
    // so the link can still be acted on.
    const db::Player* p = players.value(playerId);
    h->addWidget(new ChallengePlayerAvatar(p, 18, r));
    auto* name = new ElidedLabel(p ? db::PlayerDisplayName::displayName(*p) : QStringLiteral("—"), r);
    name->setObjectName(QStringLiteral("PersonName"));
    name->setFont(theme.text.bodyLarge.withWeight(600).toFont(theme.fontFamily));
    setLabelColor(name, &AppThemeData::textColor, theme);
    h->addWidget(name, 1);
    // The one place that keeps buttons out of the rows for a viewer without the right to write.
    if (writes) trailing(h, r);
    col->addWidget(r);
  };

  // The request groups disappear with their heading when empty, while the friends heading stays
  // and gets a hint instead.
  if (!incoming.empty()) {
    heading(l(sx::requests));
    for (const auto& f : incoming) {
      // Copied because the click comes long after this loop has ended. Inside the click handlers
      // `f` is the repository, not the link.
      const QString linkId = f.id;
      row(QStringLiteral("incoming"), f.requesterId, [&](QHBoxLayout* h, QWidget* r) {
        auto* yes = iconButton(kit::icons::checkCircle, &ColorScheme::primary, l(sx::accept),
                               QStringLiteral("AcceptButton"), r);
        auto* no =
            iconButton(kit::icons::cancel, &ColorScheme::error, l(sx::decline), QStringLiteral("DeclineButton"), r);
        // Accepting and declining are the same call with true or false, addressed by the link's
        // id.
        connect(yes, &QToolButton::clicked, this,
                [this, linkId] { act([&](FriendsRepository& f, const QString& me) { f.respond(linkId, true, me); }); });
        connect(no, &QToolButton::clicked, this, [this, linkId] {
          act([&](FriendsRepository& f, const QString& me) { f.respond(linkId, false, me); });
        });
        h->addWidget(yes);
        h->addWidget(no);
      });
    }
    col->addSpacing(16);
  }
  heading(l(sx::yourFriends));
  if (friendIds.isEmpty()) {
    // The hint to tap "Freund hinzufügen" only where that button is.
    auto* t = styledLabel(l(writes ? sx::noFriends : sx::noFriendsYet), theme.text.bodyMedium, theme,
                          onSurfaceVariantOf, content);
    t->setObjectName(QStringLiteral("NoFriends"));
    t->setWordWrap(true);
    col->addWidget(t);
  }
  for (const QString& id : friendIds) {
    row(QStringLiteral("friends"), id, [&](QHBoxLayout* h, QWidget* r) {
      auto* b = iconButton(kit::icons::personRemove, onSurfaceVariantOf, l(sx::removeFriend),
                           QStringLiteral("RemoveButton"), r);
      connect(b, &QToolButton::clicked, this, [this, id] {
        act([&](FriendsRepository& f, const QString& me) {
          // Friends are listed by player id, so the link is looked up at the click from the list
          // as it is then. If it has gone in the meantime, nothing is removed.
          if (const auto link = FriendQueries::linkBetween(kit::listOf(links_), me, id)) f.remove(link->id);
        });
      });
      h->addWidget(b);
    });
  }
  if (!outgoing.empty()) {
    col->addSpacing(16);
    heading(l(sx::pendingRequests));
    for (const auto& f : outgoing) {
      const QString linkId = f.id;
      row(QStringLiteral("outgoing"), f.addresseeId, [&](QHBoxLayout* h, QWidget* r) {
        auto* b = kit::makeButton(
            kit::ButtonKind::text, l(sx::withdraw),
            {.parent = r, .look = kit::ButtonLook::quiet, .theme = &theme, .padding = kit::Padding{6, 10}});
        b->setObjectName(QStringLiteral("WithdrawButton"));
        // Withdrawing removes the link itself, as ending a friendship does. The link id is already
        // known here, so no lookup and no member id are needed.
        connect(b, &QPushButton::clicked, this,
                [this, linkId] { act([&](FriendsRepository& f, const QString&) { f.remove(linkId); }); });
        h->addWidget(b);
      });
    }
  }
  // Takes up the spare height so that a short list stays at the top.
  col->addStretch(1);
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_friends_screen.cpp"
