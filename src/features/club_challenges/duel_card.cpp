/*
 * Draws duels as cards and carries out what a member does on them: answering, withdrawing,
 * entering values, replaying the clash and sharing the result. addDuelCards fills a list in
 * batches, giving every card its own view of the players and challenges. A card works out ids,
 * values and outcome once in its constructor, and the header, rows and footer only read them.
 * Actions write through the store and leave the card's fields untouched, so a new state shows when
 * the host builds new cards. Before a write, the signed-in member is looked up again, because a
 * card or dialog can outlast a change of member.
 */
#include "features/club_challenges/duel_card.h"

#include <QHBoxLayout>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/session_in_force.h"
#include "core/util/text.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_player_avatar.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/club_challenges/clash_animation.h"
#include "features/club_challenges/duel_actions.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/duel_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace dx = texts::duels;
namespace tx = texts::clubChallenges;

namespace {

// Tint of the trophy on the side that won a challenge; the other mark takes the outline colour.
const QColor kDuelAmber(0xFF, 0xC1, 0x07);

// p may be null: side passes null for a player missing from the map.
QWidget* avatarFor(const db::Player* p, double radius, QWidget* parent) {
  return new ChallengePlayerAvatar(p, radius, parent);
}

}  // namespace

// Appends one card per duel in the given order. Only the first few exist when this returns;
// callers must not count on the full list yet.
void addDuelCards(QVBoxLayout* col, QWidget* parent, QWidget* host, providers::ProviderContainer& c,
                  const std::vector<db::ClubChallengeDuel>& duels, const std::optional<QString>& me, bool canAct,
                  const std::vector<db::Player>& players, const std::vector<db::ClubChallenge>& challenges) {
  // Lookup by id for the cards. If an id occurs twice, the later entry replaces the earlier one.
  QHash<QString, db::Player> byId;
  for (const auto& p : players) byId.insert(p.id, p);
  QHash<QString, db::ClubChallenge> challengesById;
  for (const auto& ch : challenges) challengesById.insert(ch.id, ch);
  // The cards get a widget of their own, so those added on later turns still land here and not
  // below whatever the caller appends to col afterwards, such as a closing stretch.
  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("DuelCardList"));
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(col->spacing());
  col->addWidget(list);
  QPointer<QWidget> screen(host);
  // The hashes are captured by value and implicitly shared, so handing them to each card copies no
  // player or challenge. The container is captured by reference and has to outlive the list and
  // its timers.
  auto make = [screen, &c, me, canAct, byId, challengesById, rows, list](const db::ClubChallengeDuel& d) {
    // Holds the duel by value and the screen weakly, nothing of the card: a share can be asked for
    // after the card has been replaced.
    auto share = [screen, &c, d](const DuelOutcome& outcome) {
      if (screen && screen->isVisible()) shareDuelResult(screen, c, d, outcome);
    };
    rows->addWidget(new DuelCard(c, d, me, canAct, byId, challengesById, share, list));
  };
  // The cards a window shows at once come now, the rest on the next turns of
  // the loop, so a long list does not hold back the first frame.
  constexpr size_t kFirst = 4, kBatch = 6;
  // With 17 duels, four cards are made here. The remaining 13 follow as index ranges 0 to 6, 6 to
  // 12 and 12 to 13 of `rest`, one range per turn.
  for (size_t i = 0; i < std::min(kFirst, duels.size()); ++i) make(duels[i]);
  if (duels.size() <= kFirst) return;
  // The remaining duels are copied, because the caller's vector may be gone or refilled when the
  // timers fire.
  auto rest = std::make_shared<std::vector<db::ClubChallengeDuel>>(duels.begin() + kFirst, duels.end());
  auto next = std::make_shared<std::function<void(size_t)>>();
  QPointer<QWidget> alive(list);
  // The pending timer keeps the step alive; the step itself holds it weakly.
  *next = [alive, rest, make, weak = std::weak_ptr(next)](size_t from) {
    // make uses the raw pointers rows and list, so nothing may be built once the list is gone.
    if (!alive) return;
    const size_t to = std::min(rest->size(), from + kBatch);
    for (size_t i = from; i < to; ++i) make((*rest)[i]);
    if (to < rest->size())
      if (auto step = weak.lock()) QTimer::singleShot(0, alive, [step, to] { (*step)(to); });
  };
  // After this function returns, this timer is the step's only owner. With list as context,
  // destroying the list cancels the timer and releases the step with it.
  QTimer::singleShot(0, list, [next] { (*next)(0); });
}

// The viewer is tested before the lookup, so he reads as "you" even when his own record is missing
// from the map. Other unknown ids show a dash.
QString duelSideName(const QString& playerId, const std::optional<QString>& me,
                     const QHash<QString, db::Player>& players) {
  if (me && *me == playerId) return ccL10n()(dx::you);
  auto it = players.constFind(playerId);
  return it == players.constEnd() ? QStringLiteral("—") : db::PlayerDisplayName::displayName(*it);
}

// A missing value gives a dash without a unit, which keeps "nothing entered" apart from an entered
// zero. A label that is blank after trimming adds no trailing space.
QString duelValueText(const std::optional<double>& value, const std::optional<db::ClubChallenge>& challenge) {
  if (!value) return QStringLiteral("–");
  QString t = duelNumberText(*value);
  const QString unit = challenge ? trimText(challenge->measureLabel.value_or(QString())) : QString();
  if (!unit.isEmpty()) t += QLatin1Char(' ') + unit;
  return t;
}

// Order matters in the body: ids_ sets the length of both value lists, these feed outcome_, and
// side, challengeRow and footer read all of them.
DuelCard::DuelCard(providers::ProviderContainer& c, db::ClubChallengeDuel duel, std::optional<QString> myPlayerId,
                   bool canAct, QHash<QString, db::Player> playersById,
                   QHash<QString, db::ClubChallenge> challengesById, ShareAction onShare, QWidget* parent)
    : QFrame(parent),
      c_(c),
      duel_(std::move(duel)),
      me_(std::move(myPlayerId)),
      canAct_(canAct),
      players_(std::move(playersById)),
      challenges_(std::move(challengesById)),
      onShare_(std::move(onShare)) {
  setObjectName(QStringLiteral("DuelCard"));
  const auto theme = kugelixThemeData();
  // Older rows hold only the single values: read as the store reads them.
  ids_ = duelChallengeIds(duel_);
  // Both sides are read to the length of ids_, so one index names the same challenge in ids_, in
  // the values and in the results.
  challengerValues_ = duelSideValues(duel_, true, int(ids_.size()));
  opponentValues_ = duelSideValues(duel_, false, int(ids_.size()));
  // Computed from the values whatever the duel's status, so the header shows points for unfinished
  // duels too.
  outcome_ =
      computeDuelOutcome(challenges_, ids_, duel_.challengerId, challengerValues_, duel_.opponentId, opponentValues_);
  setStyleSheet(QStringLiteral("#DuelCard { background: %1; border: 1px solid %2; border-radius: 18px; }")
                    .arg(theme.scheme.surface.name(), theme.scheme.outline.name()));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  col->setSpacing(Spacing::s);
  auto* header = new QHBoxLayout;
  header->addWidget(side(true), 1);
  auto* vs = styledLabel(ccL10n()(dx::versus), theme.text.titleMedium.withWeight(900), theme, onSurfaceVariantOf, this);
  header->addWidget(vs);
  header->addWidget(side(false), 1);
  col->addLayout(header);
  for (int i = 0; i < int(ids_.size()); ++i) col->addWidget(challengeRow(i));
  col->addWidget(footer());
}

// Needs the host's permission and a viewer who is one of the two duellists. A spectator with write
// right still gets no action buttons.
bool DuelCard::viewerMayAct() const {
  return canAct_ && me_ && (*me_ == duel_.challengerId || *me_ == duel_.opponentId);
}

// Whoever is not the challenger gets the opponent's values. They are the viewer's own only if he
// takes part, which is why challengeRow asks viewerMayAct first.
const DuelValues& DuelCard::ownValues() const {
  return me_ && *me_ == duel_.challengerId ? challengerValues_ : opponentValues_;
}

// One half of the header. Primary and error colours only tell the two sides apart; the error
// colour does not mark a loser.
QWidget* DuelCard::side(bool challenger) {
  const auto theme = kugelixThemeData();
  const QString id = challenger ? duel_.challengerId : duel_.opponentId;
  auto* w = new QWidget(this);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  auto it = players_.constFind(id);
  col->addWidget(avatarFor(it == players_.constEnd() ? nullptr : &*it, 24, w), 0, Qt::AlignHCenter);
  auto* name = new ElidedLabel(duelSideName(id, me_, players_), w);
  name->setObjectName(challenger ? QStringLiteral("DuelChallengerName") : QStringLiteral("DuelOpponentName"));
  name->setAlignment(Qt::AlignCenter);
  name->setFont(theme.text.bodyLarge.withWeight(600).toFont(theme.fontFamily));
  setLabelColor(name, &AppThemeData::textColor, theme);
  col->addWidget(name);
  const int64_t pts = challenger ? outcome_.challengerPoints : outcome_.opponentPoints;
  auto* p = styledLabel(QString::number(pts), theme.text.headlineSmall.withWeight(800), theme,
                        challenger ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::error), w);
  p->setObjectName(challenger ? QStringLiteral("DuelChallengerPoints") : QStringLiteral("DuelOpponentPoints"));
  p->setAlignment(Qt::AlignCenter);
  col->addWidget(p);
  return w;
}

// index must be valid for ids_; the row relies on outcome_.results having its entries in the same
// order.
QWidget* DuelCard::challengeRow(int index) {
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();
  const auto& r = outcome_.results[size_t(index)];
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("DuelChallengeRow"));
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  h->setSpacing(Spacing::s);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  // A challenge that cannot be found keeps its row with a dash as title, so its values stay
  // visible.
  auto* title = new ElidedLabel(r.challenge ? r.challenge->title : QStringLiteral("—"), row);
  title->setObjectName(QStringLiteral("DuelChallengeTitle"));
  title->setFont(theme.text.bodyMedium.withWeight(600).toFont(theme.fontFamily));
  setLabelColor(title, &AppThemeData::textColor, theme);
  titles->addWidget(title);
  titles->addWidget(styledLabel(QString::number(r.weight) + QLatin1Char(' ') + l(tx::pointsUnit), theme.text.bodySmall,
                                theme, onSurfaceVariantOf, row));
  h->addLayout(titles, 1);
  // As long as a challenge has no winner, neither name matches and both sides get the plain mark.
  auto mark = [&](const QString& sideName) {
    const bool won = r.winner && *r.winner == sideName;
    return iconLabel(won ? kit::icons::trophy : kit::icons::remove, 18, won ? kDuelAmber : theme.scheme.outline, row);
  };
  h->addWidget(mark(kDuelChallengerSide));
  auto* values = styledLabel(duelValueText(r.challengerValue, r.challenge) + QStringLiteral("  :  ") +
                                 duelValueText(r.opponentValue, r.challenge),
                             theme.text.bodyLarge.withWeight(700), theme, &AppThemeData::textColor, row);
  values->setObjectName(QStringLiteral("DuelValues"));
  // The unit comes from the challenge's record. By default a QLabel guesses the format, and a
  // label that looks like markup would be rendered as such.
  values->setTextFormat(Qt::PlainText);
  h->addWidget(values);
  h->addWidget(mark(kDuelOpponentSide));
  // A declined duel takes no values (the store refuses them).
  if (viewerMayAct() && duel_.status != db::ClubChallengeDuelStatus::declined && !ownValues()[size_t(index)]) {
    auto* b = duelButton(l(dx::enterResult), 0, DuelButtonKind::tonal, row);
    b->setObjectName(QStringLiteral("DuelEnterButton"));
    connect(b, &QPushButton::clicked, this, [this, index] { enter(index); });
    h->addWidget(b);
  }
  return row;
}

// Picks one closing block by status. The opponent's answer buttons have to be tested before the
// general pending case, which would otherwise swallow them.
QWidget* DuelCard::footer() {
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();
  const QColor muted = onSurfaceVariantOf(theme);
  auto* w = new QWidget(this);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, Spacing::xs, 0, 0);
  col->setSpacing(Spacing::s);
  // Returns a layout that has no parent yet; the caller may append to it but must add it to col.
  // The labels already belong to w.
  auto line = [&](char32_t icon, const QString& text, const QColor& color) {
    auto* r = new QHBoxLayout;
    r->setSpacing(Spacing::s);
    r->addWidget(iconLabel(icon, 18, color, w));
    auto* t = styledLabel(text, theme.text.bodyMedium, theme, color, w);
    t->setObjectName(QStringLiteral("DuelFooterText"));
    t->setTextFormat(Qt::PlainText);
    r->addWidget(t, 1);
    return r;
  };
  const bool mayAct = viewerMayAct();
  const bool isOpponent = me_ && *me_ == duel_.opponentId;
  const bool isChallenger = me_ && *me_ == duel_.challengerId;
  if (duel_.status == db::ClubChallengeDuelStatus::pending && isOpponent && mayAct) {
    auto* r = new QHBoxLayout;
    auto* no = duelButton(l(dx::decline), 0, DuelButtonKind::outlined, w);
    no->setObjectName(QStringLiteral("DuelDeclineButton"));
    auto* yes = duelButton(l(dx::accept), 0, DuelButtonKind::filled, w);
    yes->setObjectName(QStringLiteral("DuelAcceptButton"));
    connect(no, &QPushButton::clicked, this, [this] { accept(false); });
    connect(yes, &QPushButton::clicked, this, [this] { accept(true); });
    r->addWidget(no, 1);
    r->addWidget(yes, 1);
    col->addLayout(r);
  } else if (duel_.status == db::ClubChallengeDuelStatus::pending) {
    auto* r = line(kit::icons::hourglass, l(dx::requestPending), muted);
    // Withdrawing is offered only to the challenger and only while the request is unanswered.
    if (isChallenger && mayAct) {
      auto* del = kit::makeIconButton(kit::icons::del, l(tx::deleteLabel),
                                      {.parent = w, .size = 24, .look = kit::IconButtonLook::glyph});
      del->setObjectName(QStringLiteral("DuelDeleteButton"));
      connect(del, &QToolButton::clicked, this, [this] { withdraw(); });
      r->addWidget(del);
    }
    col->addLayout(r);
  } else if (duel_.status == db::ClubChallengeDuelStatus::completed) {
    // Only a winning viewer gets the highlighted banner. The loser, a spectator and a draw all get
    // the neutral one.
    const bool mine = outcome_.winnerId && me_ && *outcome_.winnerId == *me_;
    auto* banner = new QFrame(w);
    banner->setObjectName(QStringLiteral("DuelBanner"));
    // HexArgb keeps the alpha part. The default name() writes only red, green and blue, which
    // would turn the 18 percent tint into a solid fill.
    banner->setStyleSheet(
        QStringLiteral("#DuelBanner { background: %1; border-radius: 12px; }")
            .arg((mine ? withOpacity(theme.scheme.primary, 0.18) : surfaceHighestOf(theme)).name(QColor::HexArgb)));
    auto* br = new QHBoxLayout(banner);
    br->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    QString text;
    if (outcome_.winnerId) {
      // If the winner is not in the map, the prefix stands alone.
      auto it = players_.constFind(*outcome_.winnerId);
      text = l(dx::winnerPrefix) + (it == players_.constEnd() ? QString() : db::PlayerDisplayName::displayName(*it));
    } else {
      text = l(dx::draw);
    }
    br->addWidget(iconLabel(outcome_.winnerId ? kit::icons::trophy : kit::icons::handshake, 20,
                            mine ? ThemeColor(&ColorScheme::primary) : ThemeColor(&AppThemeData::textColor), theme,
                            banner));
    auto* t = styledLabel(text, theme.text.titleSmall.withWeight(700), theme,
                          mine ? ThemeColor(&ColorScheme::primary) : ThemeColor(&AppThemeData::textColor), banner);
    t->setObjectName(QStringLiteral("DuelBannerText"));
    t->setTextFormat(Qt::PlainText);
    br->addWidget(t, 1);
    col->addWidget(banner);
    // A draw has no clash and nothing to announce.
    if (outcome_.winnerId) {
      auto* r = new QHBoxLayout;
      auto* again = duelButton(l(dx::watchAgain), kit::icons::replay, DuelButtonKind::outlined, w);
      again->setObjectName(QStringLiteral("DuelReplayButton"));
      connect(again, &QPushButton::clicked, this, [this] { playClash(outcome_); });
      r->addWidget(again, 1);
      // Replaying is open to every viewer, while announcing the result needs the right to act.
      if (mayAct) {
        auto* share = duelButton(l(dx::shareResult), kit::icons::campaign, DuelButtonKind::filled, w);
        share->setObjectName(QStringLiteral("DuelShareButton"));
        connect(share, &QPushButton::clicked, this, [this] {
          // onShare_ may be empty, and calling an empty std::function throws.
          if (onShare_) onShare_(outcome_);
        });
        r->addWidget(share, 1);
      }
      col->addLayout(r);
    }
  } else if (duel_.status == db::ClubChallengeDuelStatus::declined) {
    col->addLayout(line(kit::icons::block, l(dx::declined), muted));
  } else {
    const auto& own = ownValues();
    // An empty slot on this side asks for results; with every slot filled the card only waits for
    // the other side.
    const bool allIn = std::all_of(own.begin(), own.end(), [](const auto& v) { return v.has_value(); });
    col->addLayout(line(kit::icons::hourglass, allIn ? l(dx::waitingForResult) : l(dx::enterYourResults), muted));
  }
  return w;
}

// Accepting and declining take the same path and differ only in the flag handed to the store.
void DuelCard::accept(bool yes) {
  // The member in force, not the one this card was drawn for.
  const auto me = providers::playerIdInForce(c_);
  if (!me) return;
  runGuarded(QStringLiteral("DuelCard answer"),
             [&] { ChallengeSession(c_).store().respondToDuel(duel_.id, yes, *me); });
}

void DuelCard::withdraw() {
  // An empty optional differs from any id, so this also stops when nobody is signed in.
  if (providers::playerIdInForce(c_) != duel_.challengerId) return;
  runGuarded(QStringLiteral("DuelCard withdraw"), [&] { ChallengeSession(c_).store().deleteDuel(duel_.id); });
}

// Asks for one value in a dialog and stores it in the callback. The range check protects both the
// lookup in results here and the one in ids_ later.
void DuelCard::enter(int index) {
  if (!me_ || index < 0 || index >= int(ids_.size())) return;
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();
  const auto& challenge = outcome_.results[size_t(index)].challenge;
  const QString unit = challenge ? trimText(challenge->measureLabel.value_or(QString())) : QString();
  const QString title = challenge ? challenge->title : l(dx::enterResult);
  // The dialog outlasts this call, and a rebuild can destroy the card while it is open.
  QPointer<DuelCard> self(this);
  showAppDialogAsync<QString>(
      this,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("DuelValueDialog"));
        d.setOwnColours(theme);
        auto* body = new KugelixTheme(new QWidget);
        body->setMinimumWidth(340);
        auto* col = new QVBoxLayout(body->child());
        col->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l);
        col->setSpacing(Spacing::m);
        auto* t = styledLabel(title, theme.text.headlineSmall, theme, &AppThemeData::textColor, body);
        t->setTextFormat(Qt::PlainText);
        t->setWordWrap(true);
        col->addWidget(t);
        col->addWidget(styledLabel(unit.isEmpty() ? l(dx::enterResult) : unit, theme.text.labelMedium, theme,
                                   onSurfaceVariantOf, body));
        auto* r = new QHBoxLayout;
        auto* edit = new QLineEdit(body);
        edit->setObjectName(QStringLiteral("DuelValueField"));
        // Limits typing to digits, dots and commas, so a minus sign or exponent cannot be entered.
        // It still lets through an empty field or "1.2.3"; the conversion in the callback sorts
        // those out.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        r->addWidget(edit, 1);
        if (!unit.isEmpty())
          r->addWidget(styledLabel(unit, theme.text.bodyLarge, theme, &AppThemeData::textColor, body));
        col->addLayout(r);
        d.placeButtonRow(col);
        // Cancel ends with a null QVariant instead of a text, and the callback stores nothing for
        // a missing or null text.
        d.addButton(l(tx::cancel), AppDialog::Button::plain, [&d] {
           d.finish(QVariant());
         })->setObjectName(QStringLiteral("CancelButton"));
        d.addButton(l(tx::save), AppDialog::Button::primary, [&d, edit] {
           d.finish(edit->text());
         })->setObjectName(QStringLiteral("ConfirmButton"));
        applyKugelixInputs(body);
        edit->setFocus();
        return body;
      },
      [self, index](std::optional<QString> text) {
        if (!self || !text || text->isNull()) return;
        QString s = text->trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = s.toDouble(&ok);
        if (!ok || !std::isfinite(value)) return;
        // Only for the member the dialog asked: another may have signed in since.
        if (providers::playerIdInForce(self->c_) != self->me_) return;
        // Filled inside the guarded call and used only if that call succeeded. me_ can be
        // dereferenced there, because enter returns early without a member.
        std::optional<DuelOutcome> outcome;
        if (!runGuarded(QStringLiteral("DuelCard value"), [&] {
              outcome = ChallengeSession(self->c_).store().recordDuelChallengeValue(self->ids_[index], self->duel_.id,
                                                                                    *self->me_, value);
            }))
          return;
        // Uses the outcome the store just returned, since outcome_ still describes the duel as it
        // was when the card was built. The clash therefore plays for the member whose value
        // completes the duel.
        if (outcome && outcome->complete) self->playClash(*outcome);
      });
}

// Turns challenger and opponent into winner and loser for the animation. If the opponent wins 5 to
// 3, wp takes opponentPoints (5) and lp takes challengerPoints (3). A draw, or a player missing
// from the map, plays nothing.
void DuelCard::playClash(const DuelOutcome& outcome) {
  if (!outcome.winnerId) return;
  const bool challengerWon = *outcome.winnerId == duel_.challengerId;
  const QString loserId = challengerWon ? duel_.opponentId : duel_.challengerId;
  auto w = players_.constFind(*outcome.winnerId);
  auto lo = players_.constFind(loserId);
  if (w == players_.constEnd() || lo == players_.constEnd()) return;
  const int64_t wp = challengerWon ? outcome.challengerPoints : outcome.opponentPoints;
  const int64_t lp = challengerWon ? outcome.opponentPoints : outcome.challengerPoints;
  // The list rebuilds its cards after the write: the share action belongs to
  // the hosting screen, which checks that it is still shown.
  auto share = onShare_;
  runGuarded(QStringLiteral("DuelCard clash"), [&] {
    // The callback owns copies of the share action and the outcome and does not touch the card, so
    // it can run after the card is gone.
    showDuelClashAnimation(
        this, *w, wp, *lo, lp,
        [share, outcome](bool wantsShare) {
          if (wantsShare && share) share(outcome);
        },
        viewerMayAct());
  });
}

}  // namespace kx::clubchallenges

#include "moc_duel_card.cpp"
