/*
 * Compares two players by their direct games. Filling a slot through pick() or setPlayer() runs
 * rebuild(), which replaces the whole body, fetches the games of the new pair and leaves an empty
 * holder for the result. rebuildResult() fills that holder with a spinner, an error, a hint or the
 * summary and game tiles, and it alone runs again when the games change. Everything is seen from
 * the left player's side: the left player is A in the tally, in the colours and in each tile's
 * order of scores.
 */
#include "features/evaluation/head_to_head_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "shared/widgets/kit.h"
#include "core/providers/tournament_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/evaluation_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;

namespace {

// The transparent background lets the card behind the label show through. The colour goes in by
// name, which carries no alpha.
QLabel* textLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent,
                  bool bold = false) {
  const auto& theme = currentAppTheme();
  auto* l = new QLabel(text, parent);
  QFont f = style.toFont(theme.fontFamily);
  if (bold) f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
  return l;
}

// A card that runs an action on a click.
class SlotCard : public QFrame {
 public:
  SlotCard(std::function<void()> tap, QWidget* parent) : QFrame(parent), tap_(std::move(tap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Acts on release, and only if the pointer is still over the card, so a press can be called off
  // by dragging away.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->pos()) && tap_) tap_();
  }

 private:
  std::function<void()> tap_;
};
}  // namespace

// Turns each game to A's side whichever role A played, and relies on A being in all of them. Say A
// wins 21 : 15 as challenger and then loses as opponent to a challenger scoring 18 against 12.
// Wins are 1 and 1, points 21 + 12 = 33 for A and 15 + 18 = 33 for B, over 2 games.
HeadToHeadTally headToHeadTally(const std::vector<GameWithPlayers>& games, const QString& aId) {
  HeadToHeadTally t;
  for (const auto& g : games) {
    const bool aChallenger = g.game.challengerId == aId;
    const int64_t a = aChallenger ? g.game.scoreChallenger : g.game.scoreOpponent;
    const int64_t b = aChallenger ? g.game.scoreOpponent : g.game.scoreChallenger;
    if (g.game.winnerId == aId) ++t.winsA;
    else ++t.winsB;
    t.pointsA += int(a);
    t.pointsB += int(b);
    ++t.games;
  }
  return t;
}

// Carries the number of games and the points only; the wins stand above it in the summary card as
// the large pair of numbers.
QString headToHeadLine(const HeadToHeadTally& t, Language lang) {
  return AppLocalizations::forLanguage(lang).countPlural(t.games, tx::directGameOne, tx::directGames) +
         QStringLiteral("  ·  ") + tx::points.in(lang) + QLatin1Char(' ') + QString::number(t.pointsA) +
         QStringLiteral(" : ") + QString::number(t.pointsB);
}

HeadToHeadScreen::HeadToHeadScreen(providers::ProviderContainer& c, std::optional<db::Player> initial, QWidget* parent)
    : QWidget(parent), c_(c), left_(std::move(initial)) {
  setObjectName(QStringLiteral("HeadToHeadScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("HeadToHeadPage"), .back = true});
  page_->setTitle(kit::l10n()(tx::headToHead));
  // The scheduler runs rebuildResult(), not rebuild(), so new games leave the slots and the scroll
  // area alone. It has to exist before rebuild(), which registers the games with it once both
  // slots are filled.
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuildResult(); });
  rebuild();
}

void HeadToHeadScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Turns away deleted players and the one in the opposite slot: with p1 on the left, the test for
// the right slot refuses p1. The other id is copied at this moment, so the test needs no living
// screen but does not follow later changes of the slots.
std::function<bool(const db::Player&)> HeadToHeadScreen::pickFilter(bool leftSide) const {
  const std::optional<QString> other = leftSide ? (right_ ? std::optional(right_->id) : std::nullopt)
                                                : (left_ ? std::optional(left_->id) : std::nullopt);
  return [other](const db::Player& p) { return !p.deletedAt && (!other || p.id != *other); };
}

void HeadToHeadScreen::pick(bool leftSide) {
  // The picker answers through a callback, by which time the screen may be gone; the guarded
  // pointer makes a late answer harmless. An answer without a player leaves the slot as it was.
  QPointer<HeadToHeadScreen> self(this);
  kit::pickers().pickPlayer(this, c_, kit::l10n()(tx::pickPlayer), pickFilter(leftSide),
                            [self, leftSide](std::optional<db::Player> p) {
                              if (self && p) self->setPlayer(leftSide, *p);
                            });
}

void HeadToHeadScreen::setPlayer(bool leftSide, const db::Player& p) {
  (leftSide ? left_ : right_) = p;
  rebuild();
}

// Starts over with a new body whenever a slot changes, as the slots, the hint and the games to
// fetch all depend on the pair.
void HeadToHeadScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  // Disposal is deferred, because the slot card whose click led here sits in the old body and may
  // still be handling its event.
  if (body_) discardLater(body_);
  // The old holder goes with the old body and this is a plain pointer, so it must not keep the
  // address.
  result_ = nullptr;
  tally_.reset();
  auto* scroll = new QScrollArea(page_->bodyWidget());
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* outer = new QWidget(scroll);
  auto* centre = new QHBoxLayout(outer);
  centre->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  auto* column = new QWidget(outer);
  // On wide windows the column stops at 720 and stays centred in the remaining space.
  column->setMaximumWidth(720);
  centre->addWidget(column, 1);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* slotRow = new QHBoxLayout;
  // Makes the card for one side. The click handler stores the side, not the player, so it acts on
  // whatever the slot holds at the time of the click.
  auto slot = [&](bool leftSide) {
    const auto& p = leftSide ? left_ : right_;
    auto* card = new SlotCard([this, leftSide] { pick(leftSide); }, column);
    card->setObjectName(leftSide ? QStringLiteral("LeftSlot") : QStringLiteral("RightSlot"));
    // The selector names this one card. A QLabel is a QFrame too, so a bare QFrame rule would also
    // paint the labels inside.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }")
                            .arg(card->objectName(), theme.card.color.name()));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(Spacing::m, Spacing::l, Spacing::m, Spacing::l);
    v->setSpacing(8);
    if (p) {
      v->addWidget(PlayerInitialsAvatar::forPlayer(*p, 26, theme), 0, Qt::AlignHCenter);
    } else {
      auto* icon = new QLabel(materialIconText(kit::icons::personAdd), card);
      icon->setFont(materialIconFont(30));
      // A 52 square with a radius of 26 gives a circle.
      icon->setFixedSize(52, 52);
      icon->setAlignment(Qt::AlignCenter);
      icon->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 26px;")
                              .arg(theme.scheme.surfaceContainerHighest.name(), theme.scheme.onSurfaceVariant.name()));
      v->addWidget(icon, 0, Qt::AlignHCenter);
    }
    auto* name = textLabel(p ? db::PlayerDisplayName::displayName(*p) : l(tx::pickPlayer), theme.text.titleSmall,
                           theme.textColor, card);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    v->addWidget(name);
    return card;
  };
  slotRow->addWidget(slot(true), 1);
  auto* vs = textLabel(l(tx::versus), theme.text.titleMedium, theme.textColor, column);
  vs->setContentsMargins(8, 0, 8, 0);
  slotRow->addWidget(vs, 0, Qt::AlignVCenter);
  slotRow->addWidget(slot(false), 1);
  col->addLayout(slotRow);
  col->addSpacing(16);
  if (!left_ || !right_) {
    col->addSpacing(40);
    auto* hint = textLabel(l(tx::pickTwo), theme.text.bodyMedium, theme.scheme.onSurfaceVariant, column);
    hint->setObjectName(QStringLiteral("PickTwoHint"));
    hint->setAlignment(Qt::AlignCenter);
    col->addWidget(hint);
    games_.reset();
  } else {
    games_ = providers::tournamentProviders(c_).headToHeadProvider(left_->id, right_->id);
    // games_ may now be a different stream, so it has to be registered again; otherwise values
    // arriving later would not reach rebuildResult().
    rebuilds_->watch({games_.get()});
    auto* holder = new QWidget(column);
    holder->setObjectName(QStringLiteral("ResultHolder"));
    auto* hv = new QVBoxLayout(holder);
    hv->setContentsMargins(0, 0, 0, 0);
    col->addWidget(holder);
    result_ = holder;
  }
  col->addStretch(1);
  // Set only once the content has its layout, so that the scroll area can size it.
  scroll->setWidget(outer);
  body_ = scroll;
  page_->bodyLayout()->addWidget(body_);
  // Shows at once what the stream already holds, or the spinner. With a slot still empty this
  // returns without doing anything.
  rebuildResult();
}

void HeadToHeadScreen::rebuildResult() {
  // Without a holder, a stream and both players there is nothing to fill, as before the second
  // pick.
  if (!result_ || !games_ || !left_ || !right_) return;
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  auto* hv = static_cast<QVBoxLayout*>(result_->layout());
  while (auto* item = hv->takeAt(0)) {
    // Spacings are layout items without a widget, hence the test.
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  // Cleared before the early returns below, so shownTally() has no value during loading, after an
  // error or without games.
  tally_.reset();
  const auto& gv = games_->value();
  if (!gv.hasData()) {
    if (gv.isError()) {
      auto* e = textLabel(friendlyError(l, gv.error), theme.text.bodyMedium, theme.textColor, result_);
      e->setAlignment(Qt::AlignCenter);
      hv->addWidget(e);
    } else {
      auto* w = new QWidget(result_);
      w->setMinimumHeight(80);
      (new ProgressCircle(24, 2.5, std::nullopt, w))->centreOnParent();
      hv->addWidget(w);
    }
    return;
  }
  const auto& games = *gv.data;
  if (games.empty()) {
    hv->addSpacing(40);
    auto* t = textLabel(l(tx::noDirectGames), theme.text.bodyMedium, theme.scheme.onSurfaceVariant, result_);
    t->setObjectName(QStringLiteral("NoDirectGames"));
    t->setAlignment(Qt::AlignCenter);
    hv->addWidget(t);
    return;
  }
  // The left player is A from here on, in the tally as well as in the tiles.
  const QString a = left_->id;
  tally_ = headToHeadTally(games, a);
  const QColor colorA = theme.scheme.primary;
  const QColor colorB = theme.scheme.tertiaryOrSecondary();
  auto* card = new QFrame(result_);
  card->setObjectName(QStringLiteral("SummaryCard"));
  card->setStyleSheet(
      QStringLiteral("QFrame#SummaryCard { background: %1; border-radius: 12px; }").arg(theme.card.color.name()));
  auto* cv = new QVBoxLayout(card);
  cv->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  cv->setSpacing(0);
  auto* wins = textLabel(l(tx::wins), theme.text.labelMedium, theme.scheme.onSurfaceVariant, card);
  wins->setAlignment(Qt::AlignCenter);
  cv->addWidget(wins);
  cv->addSpacing(4);
  auto* big = new QHBoxLayout;
  big->addStretch(1);
  auto* wa = textLabel(QString::number(tally_->winsA), theme.text.displaySmall, colorA, card, true);
  wa->setObjectName(QStringLiteral("WinsA"));
  big->addWidget(wa);
  big->addWidget(textLabel(QStringLiteral(":"), theme.text.headlineMedium, theme.textColor, card));
  auto* wb = textLabel(QString::number(tally_->winsB), theme.text.displaySmall, colorB, card, true);
  wb->setObjectName(QStringLiteral("WinsB"));
  big->addWidget(wb);
  big->addStretch(1);
  cv->addLayout(big);
  cv->addSpacing(8);
  auto* line = textLabel(headToHeadLine(*tally_, l.language()), theme.text.bodyMedium, theme.textColor, card);
  line->setObjectName(QStringLiteral("SummaryLine"));
  line->setAlignment(Qt::AlignCenter);
  cv->addWidget(line);
  hv->addWidget(card);
  hv->addSpacing(8);
  // Each tile puts the left player's score first. If the left player was the opponent and won 21
  // to 15, the tile reads 21 : 15 with the 21 in bold, and the trophy takes the left player's
  // colour.
  for (const auto& g : games) {
    const bool aChallenger = g.game.challengerId == a;
    const int64_t sa = aChallenger ? g.game.scoreChallenger : g.game.scoreOpponent;
    const int64_t sb = aChallenger ? g.game.scoreOpponent : g.game.scoreChallenger;
    const bool aWon = g.game.winnerId == a;
    auto* tile = new QWidget(result_);
    tile->setObjectName(QStringLiteral("HeadToHeadTile"));
    auto* h = new QHBoxLayout(tile);
    h->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::xs);
    // Local time, the app's language.
    h->addWidget(textLabel(formatDate(u"yMd", l.language(), g.game.playedAt), theme.text.bodySmall,
                           theme.scheme.onSurfaceVariant, tile));
    h->addStretch(1);
    h->addWidget(textLabel(QString::number(sa), theme.text.titleMedium, colorA, tile, aWon));
    h->addWidget(textLabel(QStringLiteral(":"), theme.text.titleMedium, theme.textColor, tile));
    h->addWidget(textLabel(QString::number(sb), theme.text.titleMedium, colorB, tile, !aWon));
    h->addStretch(1);
    auto* trophy = new QLabel(materialIconText(kit::icons::trophy), tile);
    trophy->setFont(materialIconFont(18));
    trophy->setStyleSheet(QStringLiteral("color: %1;").arg((aWon ? colorA : colorB).name()));
    h->addWidget(trophy);
    hv->addWidget(tile);
  }
}

// Joins the texts of all labels under the holder with a bar. The trophies are labels as well, so
// their glyphs appear in the result. Empty until both slots are filled.
QString HeadToHeadScreen::resultText() const {
  if (!result_) return {};
  QStringList out;
  for (auto* l : result_->findChildren<QLabel*>()) out << l->text();
  return out.join(QLatin1Char('|'));
}

}  // namespace kx::evaluation

#include "moc_head_to_head_screen.cpp"
