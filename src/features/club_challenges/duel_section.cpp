/*
 * Shows the duels that belong to one challenge as cards and leads a member through setting up a
 * new one. Changes in the watched providers lead to rebuild(), which replaces the whole body, so
 * nothing kept in its widgets carries over. A new duel goes through two dialogs, opponent first
 * and then challenges, before create() stores it. The section can vanish, be hidden or get another
 * signed-in member between those steps, so each continuation checks again before it goes on.
 */
#include "features/club_challenges/duel_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/session_in_force.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/duel_actions.h"
#include "features/club_challenges/duel_card.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/duel_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace dx = texts::duels;
using kit::listOf;

ChallengeDuelsSection::ChallengeDuelsSection(providers::ProviderContainer& c, db::ClubChallenge challenge,
                                             QWidget* parent)
    : QWidget(parent), s_(c), challenge_(std::move(challenge)) {
  setObjectName(QStringLiteral("ChallengeDuelsSection"));
  challenges_ = s_.area().clubChallengesProvider();
  duels_ = s_.area().challengeDuelsProvider(challenge_.id);
  writable_ = providers::featureProviders(c).challengesWritableProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // The player id is watched along with the data because the offer button and the cards depend on
  // who is viewing.
  rebuilds_->watch({challenges_.get(), duels_.get(), writable_.get(), players_.get(), &c.currentPlayerIdProvider()});
  col_ = new QVBoxLayout(this);
  col_->setContentsMargins(0, 0, 0, 0);
  // The first content is built directly, and only here, because rebuild() adds the body to col_.
  rebuild();
}

void ChallengeDuelsSection::rebuildNow() { rebuilds_->rebuildNow(); }

// Looks the cards up in the current body instead of keeping a list, so there is nothing to update
// on a rebuild. They are sorted by vertical position, which is only meaningful once the layout has
// placed them.
std::vector<DuelCard*> ChallengeDuelsSection::cards() const {
  std::vector<DuelCard*> out;
  if (!body_) return out;
  for (auto* card : body_->findChildren<DuelCard*>()) out.push_back(card);
  std::sort(out.begin(), out.end(), [](DuelCard* a, DuelCard* b) { return a->y() < b->y(); });
  return out;
}

void ChallengeDuelsSection::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  // body_ is pointed at the new widget right after this, so cards() no longer looks into the old
  // one even if that still exists for a while.
  if (body_) discardLater(body_);
  body_ = new QWidget(this);
  col_->addWidget(body_);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  const auto me = s_.playerId();
  // A right that is not known yet counts as no right, so the button stays away until the provider
  // has a value.
  const bool writable = writable_->value().data.value_or(false);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, Spacing::s, 0, 0);
  head->addWidget(iconLabel(kit::icons::kabaddi, 20, &ColorScheme::primary, theme, body_));
  head->addWidget(
      styledLabel(l(dx::sectionTitle), theme.text.titleMedium.withWeight(700), theme, &AppThemeData::textColor, body_),
      1);
  // Both are needed: a player to be the challenger and the right to write. The result is kept in a
  // field so that offersChallenge() reports what the last rebuild showed.
  offers_ = me && writable;
  if (offers_) {
    auto* b = duelButton(l(dx::challenge), kit::icons::kabaddi, DuelButtonKind::text, body_);
    b->setObjectName(QStringLiteral("SectionChallengeButton"));
    connect(b, &QPushButton::clicked, this, [this] { startDuel(); });
    head->addWidget(b);
  }
  col->addLayout(head);
  const auto& duels = kit::listOf(duels_);
  if (duels.empty()) {
    auto* t = styledLabel(l(dx::sectionEmpty), theme.text.bodyMedium, theme, onSurfaceVariantOf, body_);
    t->setObjectName(QStringLiteral("SectionEmpty"));
    t->setWordWrap(true);
    col->addWidget(t);
    return;
  }
  // The section itself is the host, not body_, because body_ is replaced with each rebuild while
  // the section stays.
  addDuelCards(col, body_, this, s_.container(), duels, me, writable, kit::listOf(players_), kit::listOf(challenges_));
}

// Takes the player in force at the click, not the one the last rebuild saw. That id travels
// through both dialogs to create(), which compares it once more.
void ChallengeDuelsSection::startDuel() {
  const auto me = providers::playerIdInForce(s_.container());
  if (!me) return;
  const auto candidates = duelOpponentCandidates(kit::listOf(players_), *me);
  // Shared between the row clicks and the completion handler, since both can run after this
  // function has returned.
  auto chosen = std::make_shared<QString>();
  QPointer<ChallengeDuelsSection> self(this);
  showAppDialogAsync<bool>(
      this,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("DuelOpponentSheet"));
        const auto theme = kugelixThemeData();
        auto* body = new KugelixTheme(new QWidget);
        body->setMinimumWidth(360);
        auto* col = new QVBoxLayout(body->child());
        col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
        col->setSpacing(Spacing::xs);
        col->addWidget(styledLabel(ccL10n()(dx::pickOpponent), theme.text.titleLarge.withWeight(700), theme,
                                   &AppThemeData::textColor, body));
        QVBoxLayout* rows = nullptr;
        auto* scroll = new QScrollArea(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        clearScrollBackground(scroll);
        auto* list = new QWidget;
        rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const auto& p : candidates) {
          auto* e = sheetEntry(db::PlayerDisplayName::displayName(p), {}, kit::icons::person, list);
          e->setObjectName(QStringLiteral("DuelOpponentRow"));
          // The id is copied because the candidate list is a local of startDuel(). With the dialog
          // as context object, the connection ends with it and the captured reference cannot
          // outlive it.
          QObject::connect(e, &QPushButton::clicked, &d, [&d, chosen, id = p.id] {
            *chosen = id;
            // The id has to be stored before finish(), because the completion handler reads it.
            d.finish(true);
          });
          rows->addWidget(e);
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        // 48 pixels per row, kept between 48 and 400: 3 candidates give 144, none still gives 48,
        // and 10 would need 480 but stop at 400 and scroll.
        scroll->setMinimumHeight(std::clamp(int(candidates.size()) * 48, 48, 400));
        col->addWidget(scroll, 1);
        return body;
      },
      [self, chosen, me = *me](std::optional<bool> ok) {
        // Stops when the section was destroyed, the dialog was closed without a result, no row was
        // chosen, or the section is no longer on screen.
        if (!self || !ok || chosen->isEmpty() || !self->isVisible()) return;
        const auto challenges = duelCandidateChallenges(kit::listOf(self->challenges_));
        pickDuelChallenges(self, challenges, {self->challenge_.id},
                           [self, opponent = *chosen, me](std::optional<std::vector<db::ClubChallenge>> picked) {
                             // The same checks again, because the challenge picker also answers
                             // later. An empty selection creates nothing.
                             if (!self || !picked || picked->empty() || !self->isVisible()) return;
                             self->create(*picked, me, opponent);
                           });
      });
}

// Last step of the flow. An empty optional never equals an id, so being signed out by now ends
// here as well.
void ChallengeDuelsSection::create(const std::vector<db::ClubChallenge>& chosen, const QString& me,
                                   const QString& opponent) {
  // Another member signed in while the sheets were open: the opponents were offered to the one before.
  if (providers::playerIdInForce(s_.container()) != me) return;
  runGuarded(QStringLiteral("ChallengeDuelsSection create"),
             [&] { createDuelWithNotice(s_.container(), chosen, me, opponent); });
}

}  // namespace kx::clubchallenges

#include "moc_duel_section.cpp"
