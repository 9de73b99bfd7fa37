/*
 * Builds the duel hub from live provider data and starts new duels. A change in a watched provider
 * makes the scheduler run rebuild, which drops the page body and lays out a new one from the
 * values held at that moment. Starting a duel is a chain: startBattle checks that a duel is
 * possible, the challenge sheet answers, the opponent is drawn or picked, and create writes the
 * duel. The sheets answer later through callbacks, so the later stages check again that the
 * screen, the opponents and the signed-in member still fit.
 */
#include "features/club_challenges/duel_battle_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/session_in_force.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/duel_actions.h"
#include "features/club_challenges/duel_card.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/duel_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace dx = texts::duels;
using kit::listOf;

namespace {}  // namespace

ChallengeBattleScreen::ChallengeBattleScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeBattleScreen"));
  challenges_ = s_.area().clubChallengesProvider();
  duels_ = s_.area().clubChallengeDuelsProvider();
  writable_ = providers::featureProviders(c).challengesWritableProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  friends_ = s_.area().myFriendIdsProvider();
  // Whatever rebuild reads has to be in this watch list, or a change to it would not reach the
  // page until something else triggers a rebuild.
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch(
      {challenges_.get(), duels_.get(), writable_.get(), players_.get(), &c.currentPlayerIdProvider(), friends_.get()});
  page_ = themedPage(this, QStringLiteral("ChallengeBattlePage"), ccL10n()(dx::battleTitle));
  // First fill. It needs page_, because rebuild hangs the new body into the page's layout.
  rebuild();
}

void ChallengeBattleScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Cards that addDuelCards leaves for later turns of the event loop are missing here until those
// turns have run.
std::vector<DuelCard*> ChallengeBattleScreen::cards() const {
  std::vector<DuelCard*> out;
  if (!body_) return out;
  for (auto* card : body_->findChildren<DuelCard*>()) out.push_back(card);
  // Top to bottom as laid out. The y values can be compared because the cards all sit in the one
  // list widget.
  std::sort(out.begin(), out.end(), [](DuelCard* a, DuelCard* b) { return a->y() < b->y(); });
  return out;
}

void ChallengeBattleScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  if (body_) discardLater(body_);
  body_ = new QWidget(page_->bodyWidget());
  auto* bodyCol = new QVBoxLayout(body_);
  bodyCol->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(body_, 1);
  // Cleared before the early return below, so shownDuels and offersChallenge report nothing when
  // there is no current member.
  shown_.clear();
  offers_ = false;
  const auto me = s_.playerId();
  if (!me) {
    bodyCol->addStretch(1);
    applyKugelixInputs(this);
    return;
  }
  // A provider without data yet counts as no write right. The start card and the action buttons
  // then come with the rebuild that follows its first value.
  const bool writable = writable_->value().data.value_or(false);
  auto* col = themedScrollColumn(body_, bodyCol, QMargins(12, 12, 12, 24 + SafeBottomInset::navBarInset(this)), 10);
  auto* content = col->parentWidget();
  // Starting a duel writes and notifies: offered with the write right only.
  if (writable) {
    offers_ = true;
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("BattleStartCard"));
    // The id selector keeps the border and background on this frame; a rule without a selector
    // would also reach the labels inside it.
    card->setStyleSheet(
        QStringLiteral("#BattleStartCard { background: %1; border: 1px solid %2; border-radius: 18px; }")
            .arg(theme.scheme.surface.name(), theme.scheme.outline.name()));
    auto* cc = new QVBoxLayout(card);
    cc->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
    cc->setSpacing(Spacing::s);
    auto* head = new QHBoxLayout;
    head->addWidget(iconLabel(kit::icons::kabaddi, 32, &ColorScheme::primary, theme, card));
    head->addWidget(styledLabel(l(dx::challengeFriends), theme.text.titleMedium.withWeight(700), theme,
                                &AppThemeData::textColor, card),
                    1);
    cc->addLayout(head);
    auto* challenge = duelButton(l(dx::challenge), kit::icons::personAdd, DuelButtonKind::filled, card);
    challenge->setObjectName(QStringLiteral("BattleChallengeButton"));
    connect(challenge, &QPushButton::clicked, this, [this] { startBattle(false); });
    cc->addWidget(challenge);
    auto* random = duelButton(l(dx::randomOpponent), kit::icons::dice, DuelButtonKind::outlined, card);
    random->setObjectName(QStringLiteral("BattleRandomButton"));
    connect(random, &QPushButton::clicked, this, [this] { startBattle(true); });
    cc->addWidget(random);
    col->addWidget(card);
  }
  auto* heading =
      styledLabel(l(dx::yourDuels), theme.text.titleMedium.withWeight(700), theme, &AppThemeData::textColor, content);
  heading->setContentsMargins(4, 8, 4, 0);
  col->addWidget(heading);
  shown_ = viewerDuels(kit::listOf(duels_), *me);
  if (shown_.empty()) {
    auto* t = styledLabel(l(dx::noDuels), theme.text.bodyMedium, theme, onSurfaceVariantOf, content);
    t->setObjectName(QStringLiteral("BattleEmpty"));
    t->setWordWrap(true);
    t->setContentsMargins(4, 0, 4, 0);
    col->addWidget(t);
  } else {
    // The host is the screen and not body_, because the next rebuild replaces body_ while a share
    // action may still be waiting to run.
    addDuelCards(col, content, this, s_.container(), shown_, me, writable, kit::listOf(players_),
                 kit::listOf(challenges_));
  }
  col->addStretch(1);
  applyKugelixInputs(this);
}

// Checks everything that can fail early, then opens the challenge sheet and returns; the duel
// itself is created from the sheet's callbacks.
void ChallengeBattleScreen::startBattle(bool random) {
  const auto me = providers::playerIdInForce(s_.container());
  if (!me) return;
  const auto& l = ccL10n();
  const auto candidates = duelCandidateChallenges(kit::listOf(challenges_));
  if (candidates.empty()) {
    showDuelError(this, l(dx::noActiveChallenge));
    return;
  }
  // Whom to challenge is known before any challenge is chosen: no one
  // picks challenges only to hear that there is nobody to play.
  // (The random draw itself comes after the sheet; this probe leaves the source alone.)
  RandomSource probe(0);
  // Only a friend list known to be empty stops here. One that has not loaded yet passes, and the
  // callback decides after the sheet.
  const auto& knownFriends = friends_->value().data;
  if (random ? !randomDuelOpponent(kit::listOf(players_), *me, probe).has_value()
             : knownFriends && knownFriends->isEmpty()) {
    showDuelError(this, l(random ? dx::noOpponent : dx::noFriends));
    return;
  }
  QPointer<ChallengeBattleScreen> self(this);
  pickDuelChallenges(this, candidates, {},
                     [self, random, me = *me](std::optional<std::vector<db::ClubChallenge>> chosen) {
                       // Ends quietly when the sheet was dismissed or the screen was destroyed or
                       // hidden meanwhile. self must be tested first, since isVisible is called
                       // through it.
                       if (!self || !chosen || chosen->empty() || !self->isVisible()) return;
                       const auto& l = ccL10n();
                       if (random) {
                         // Draws from the player list as it is now. It may have changed since the
                         // probe, hence the second test for nobody.
                         const auto opponent = randomDuelOpponent(kit::listOf(self->players_), me, *self->rng_);
                         if (!opponent) {
                           showDuelError(self, l(dx::noOpponent));
                           return;
                         }
                         self->create(*chosen, me, opponent->id);
                         return;
                       }
                       // A copy, because the picker's filter can run after this callback has
                       // returned. At this point a list that is still not loaded counts as empty.
                       const QSet<QString> friends = self->friends_->value().data.value_or(QSet<QString>{});
                       if (friends.isEmpty()) {
                         showDuelError(self, l(dx::noFriends));
                         return;
                       }
                       kit::pickers().pickPlayer(
                           self, self->s_.container(), l(dx::challenge),
                           [friends](const db::Player& p) { return friends.contains(p.id); },
                           [self, chosen = *chosen, me](std::optional<db::Player> opponent) {
                             // Dismissing the player picker drops the chosen challenges as well;
                             // nothing has been written up to here.
                             if (!self || !opponent) return;
                             self->create(chosen, me, opponent->id);
                           });
                     });
}

// Last step of both paths, with `me` as read when startBattle began. With nobody signed in the
// comparison fails too, so nothing is written.
void ChallengeBattleScreen::create(const std::vector<db::ClubChallenge>& chosen, const QString& me,
                                   const QString& opponent) {
  // Another member signed in while the sheets were open: the opponents were offered to the one before.
  if (providers::playerIdInForce(s_.container()) != me) return;
  // The confirmation depends on the guarded call's answer, so a store failure thrown by
  // createDuelWithNotice does not end in a success message.
  if (runGuarded(QStringLiteral("ChallengeBattleScreen create"),
                 [&] { createDuelWithNotice(s_.container(), chosen, me, opponent); }))
    showSuccess(this, ccL10n()(dx::challengeSent));
}

}  // namespace kx::clubchallenges

#include "moc_duel_battle_screen.cpp"
