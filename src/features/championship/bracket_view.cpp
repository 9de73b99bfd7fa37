/*
 * Draws knock-out phases from the championship providers and lets permitted users change pairings
 * and results. BracketView subscribes in its constructor, and each rebuild() copies the provider
 * values into fields, works out who may do what, and builds headers and tie cards from those
 * fields. The header buttons lead to the random fill or to KnockoutPairingEditor, a dialog body
 * that follows the same matches and collects two taps before it asks the repository for a swap.
 * Both views write through the championship repository and do not alter their local copy of the
 * matches.
 */
#include "features/championship/bracket_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/championship/phase_label.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/errors.h"
#include "features/championship/match_result_dialog.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/round_disc.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;
namespace icons = kit::icons;

namespace {

using kit::css;

}  // namespace

QString BracketView::phaseLabel(int64_t phase, Language lang) { return championshipPhaseLabel(phase, lang); }

// A match without a leg number counts as the first leg, and so does a number other than 2.
QString BracketView::legLabel(std::optional<int64_t> leg, bool narrow, Language lang) {
  if (leg.value_or(1) == 2) return (narrow ? tx::secondLegShort : tx::secondLeg).in(lang);
  return (narrow ? tx::firstLegShort : tx::firstLeg).in(lang);
}

// The winner's points come first whichever side the winner was listed on, so a tie that player B
// takes by 21 to 17 still reads 21:17. An empty string tells tieCard() to leave the banner out.
QString BracketView::aggregateText(const Matches& legs, const QHash<QString, QString>& names, Language lang) {
  const auto o = tieOutcome(legs);
  if (!o) return {};
  return tx::aggregate.in(lang) + QStringLiteral(": ") + nameOf(names, o->winner) + QStringLiteral(" (") +
         QString::number(o->winnerPoints) + QLatin1Char(':') + QString::number(o->loserPoints) + QLatin1Char(')');
}

BracketView::BracketView(providers::ProviderContainer& c, QString tournamentId, std::vector<int64_t> phases,
                         QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)), phases_(std::move(phases)) {
  setObjectName(QStringLiteral("BracketView"));
  auto& tp = providers::tournamentProviders(c_);
  // These are the providers rebuild() reads again by the same id. One that is read there but not
  // subscribed to here would leave the view showing stale values after a change.
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  hold(tp.canManageTournamentProvider(tid_));
  hold(tp.championshipPhaseDatesProvider(tid_));
  hold(tp.tournamentsStreamProvider());
  hold(providers::venueProviders(c_).laneLabelsProvider());
  watch(c_.readOnlyModeProvider());
  watch(c_.permissionsProvider());
  watch(c_.currentPlayerIdProvider());
  // A virtual call in a constructor resolves to this class's own rebuild(), so an override in a
  // further subclass would not run here.
  rebuild();
}

void BracketView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  QWidget* win = window();
  // Only crossing the 520 pixel limit matters: in an enclosing window, going from 600 to 560
  // changes nothing, while 560 to 500 schedules a rebuild with the short leg labels. It is
  // scheduled rather than run at once, because a rebuild replaces child widgets in the middle of
  // the resize.
  if ((win && win->width() < 520) != narrow_) scheduleRebuild();
}

void BracketView::rebuild() {
  auto& tp = providers::tournamentProviders(c_);
  const auto mv = tp.championshipMatchesProvider(tid_)->value();
  // The matches alone decide between loading, error and content. The other providers fall back to
  // an empty or false default below, so the bracket appears early and the editing controls stay
  // hidden until the rights are known.
  if (!mv.hasData()) {
    setBody(mv.isError() ? makeError() : makeLoading());
    return;
  }
  // The fields from here to playersEnter_ are what tieCard() reads, so they must be set before the
  // first card is built.
  matches_ = mv.valueOr({});
  names_ = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  lanes_ = providers::venueProviders(c_).laneLabelsProvider()->value().valueOr({});
  readOnly_ = c_.readOnlyModeProvider().value().valueOr(false);
  canManage_ = tp.canManageTournamentProvider(tid_)->value().valueOr(false);
  me_ = c_.currentPlayerIdProvider().value().valueOr(std::nullopt);
  QWidget* win = window();
  narrow_ = win && win != this && win->width() < 520;
  // Reset on each pass, because the loop sets both flags only when the tournament is found in the
  // stream; one that has vanished must not keep the earlier answer.
  bool isTest = false;
  playersEnter_ = false;
  for (const auto& t : tp.tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_) {
      isTest = t.isTest.value_or(false);
      playersEnter_ = playersEnterResults(t);
    }
  const auto perms = c_.permissionsProvider().value().valueOr(auth::Permissions());
  // perms.user() is tested first, since there may be no signed-in user to take a role from.
  const bool admin = perms.user() && (perms.user()->role == 1 || perms.user()->role == 3);
  const auto dates = tp.championshipPhaseDatesProvider(tid_)->value().valueOr({});

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("bracketList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(0);
  bool any = false;
  for (int64_t phase : phases_) {
    Matches pm;
    for (const auto& m : matches_)
      if (m.phase == phase) pm.push_back(m);
    // Skipping empty phases also keeps `complete` honest: all_of over no matches would be true and
    // would give the phase a completion mark.
    if (pm.empty()) continue;
    any = true;
    const bool complete = std::all_of(pm.begin(), pm.end(), [](const auto& m) { return isDecided(m); });
    // Re-pairing needs two distinct slots, because within a single tie a swap could only exchange
    // the two sides. It also ends as soon as phaseStarted() says the phase has begun.
    const bool editable =
        canManage_ && !readOnly_ && !phaseStarted(matches_, phase) && distinctSlots(matches_, phase) >= 2;
    // The random fill is offered only while some match has both players and no winner; a phase
    // that is fully played or still waits for its players has nothing to fill.
    const bool fillable = admin && !readOnly_ && isTest && std::any_of(pm.begin(), pm.end(), [](const auto& m) {
                            return m.playerAId && m.playerBId && !m.winnerId;
                          });
    col->addWidget(phaseHeader(phase, pm, editable, fillable, complete, dates));
    col->addSpacing(10);
    for (const auto& [slot, legs] : tiesOf(matches_, phase)) {
      col->addWidget(tieCard(legs));
      col->addSpacing(10);
    }
    col->addSpacing(6);
  }
  // The scroll area has not been given the content yet and neither widget has a parent, so both
  // must be deleted by hand. The layout goes with `content`, which owns it.
  if (!any) {
    delete content;
    delete scroll;
    setBody(makeCentredNote(l10n()(tx::knockoutLater)));
    return;
  }
  // Takes up the spare height, so that a short list stays at the top instead of spreading over the
  // view.
  col->addStretch(1);
  scroll->setWidget(content);
  setBody(scroll);
}

// Builds the band above a phase's ties. The caller decides the three flags: `editable` and
// `fillable` each add a button and `complete` adds the mark, independently of one another.
QWidget* BracketView::phaseHeader(int64_t phase, const Matches&, bool editable, bool fillable, bool complete,
                                  const PhaseDates& dates) {
  const auto& th = theme();
  const auto kc = kugelixColorsOf(th);
  const auto& l = l10n();
  QColor bg = th.scheme.primary, fg = th.scheme.onPrimary;
  char32_t icon = kit::icons::accountTree;
  // Phases 4 and 5 get gold and bronze, the rest the primary colour. The same choice is made again
  // for the disc below, so a change here has to be repeated there.
  if (phase == 4) bg = kc.gold, fg = QColor(0, 0, 0, 222), icon = icons::trophy;
  if (phase == 5) bg = kc.bronze, fg = Qt::white, icon = kit::icons::premium;
  auto* box = new RoundedCard(12);
  box->setObjectName(QStringLiteral("phaseHeader-%1").arg(phase));
  box->setGradient(withOpacity(bg, 0.22), withOpacity(bg, 0.04));
  box->setBorder(withOpacity(bg, 0.30), 1);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 8, 8, 8);
  row->setSpacing(10);
  const ThemeColor discFill = phase == 4   ? ThemeColor(roles::gold)
                              : phase == 5 ? ThemeColor(roles::bronze)
                                           : ThemeColor(&ColorScheme::primary);
  const ThemeColor discInk = phase == 4   ? ThemeColor::fixed(QColor(0, 0, 0, 222))
                             : phase == 5 ? ThemeColor::fixed(Qt::white)
                                          : ThemeColor(&ColorScheme::onPrimary);
  row->addWidget(kit::RoundDisc::icon(icon, 18, discFill, discInk, 32));
  auto* stack = new QVBoxLayout;
  stack->setSpacing(2);
  stack->addWidget(
      styledLabel(phaseLabel(phase, l.language()), th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor));
  // Phases 4 and 5 share the dates stored under 3, so phase 5 looks up 3 while phase 2 looks up 2.
  // The label pointer may be null, and the header then has no period line.
  if (auto* pl = makePeriodLabel(periodOf(dates, phase == 4 || phase == 5 ? 3 : phase))) stack->addWidget(pl);
  row->addLayout(stack, 1);
  QPointer<BracketView> self(this);
  if (editable) {
    auto* b = kit::makeRoundIconButton(kit::icons::swap, l(tx::editPairings));
    b->setObjectName(QStringLiteral("editPairings"));
    connect(b, &QPushButton::clicked, this, [self, phase] {
      if (self) showKnockoutPairingEditor(self, self->c_, self->tid_, phase);
    });
    row->addWidget(b);
  }
  if (fillable) {
    auto* b = kit::makeRoundIconButton(icons::dice, l(tx::randomResults));
    b->setObjectName(QStringLiteral("randomFill"));
    connect(b, &QPushButton::clicked, this, [self, phase] {
      if (self) self->fillRandom(phase);
    });
    row->addWidget(b);
  }
  if (complete) {
    auto* v = iconLabel(kit::icons::verified, 22, roles::success, th);
    v->setObjectName(QStringLiteral("phaseComplete"));
    row->addWidget(v);
  }
  return box;
}

// Builds one card for a tie: a row per leg in the order given, then the aggregate if the tie has
// an outcome. Border and "decided" property come from tieDecided(), the banner from
// aggregateText().
QWidget* BracketView::tieCard(const Matches& legs) {
  const auto& th = theme();
  const auto kc = kugelixColorsOf(th);
  const auto& l = l10n();
  const bool decided = tieDecided(legs);
  auto* card = new RoundedCard(12);
  card->setObjectName(QStringLiteral("tieCard"));
  card->setProperty("decided", decided);
  if (decided) card->setBorder(withOpacity(kc.success, 0.55), 1.5);
  else card->setBorder(th.scheme.outlineVariant, 0.5);
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(10, 6, 10, 8);
  col->setSpacing(0);
  // The tile's onTap is a plain callback with no Qt receiver to disconnect it, so this guarded
  // pointer is what stops a tap after the view is gone.
  QPointer<BracketView> self(this);
  for (const auto& m : legs) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* chip = styledLabel(legLabel(m.leg, narrow_, l.language()), th.text.labelMedium.withWeight(600), th,
                             &ColorScheme::onSecondaryContainer);
    chip->setObjectName(QStringLiteral("legChip"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setFixedWidth(narrow_ ? 48 : 64);
    chip->setFixedHeight(28);
    chip->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(th.scheme.secondaryContainer)));
    row->addWidget(chip);
    MatchTileData d = matchTileData(m, names_, lanes_, me_);
    // Both players must be known before a result can be entered. canEditMatch() then weighs the
    // manager's right against that of the players themselves, where the tournament allows them to
    // enter results.
    const bool editable =
        !readOnly_ && m.playerAId && m.playerBId && canEditMatch(m, readOnly_, canManage_, me_, playersEnter_);
    if (editable) {
      const bool manage = canManage_;
      // Everything is copied into the closure: `m` refers into the caller's legs, and `d` is moved
      // into the tile a few lines down, so its names have to be taken now.
      d.onTap = [self, m, a = d.nameA, b = d.nameB, manage] {
        if (self) MatchResultDialog::show(self, self->c_, m, a, b, manage);
      };
    }
    auto* tile = new MatchTile(std::move(d), th, l);
    tile->setObjectName(QStringLiteral("matchTile"));
    tile->setProperty("matchId", m.id);
    row->addWidget(tile, 1);
    col->addLayout(row);
  }
  // Empty while the tie is open, so an undecided card ends with its last leg.
  const QString agg = aggregateText(legs, names_, l.language());
  if (!agg.isEmpty()) {
    col->addSpacing(6);
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("aggregateBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(
        QStringLiteral("#aggregateBanner{background:%1;border-radius:8px;}").arg(css(withOpacity(kc.success, 0.12))));
    auto* bl = new QHBoxLayout(banner);
    bl->setContentsMargins(10, 6, 10, 6);
    bl->setSpacing(6);
    bl->addWidget(iconLabel(icons::trophy, 18, roles::success, th));
    auto* text = styledLabel(agg, th.text.labelLarge.withWeight(700), th, &AppThemeData::textColor);
    text->setObjectName(QStringLiteral("aggregateText"));
    bl->addWidget(text, 1);
    col->addWidget(banner);
  }
  return card;
}

// Fills one phase through the repository and reports failures itself, since an exception must not
// escape from a Qt slot into the event loop. It does not redraw; the new results come back through
// the matches provider the constructor holds.
void BracketView::fillRandom(int64_t phase) {
  try {
    providers::tournamentProviders(c_).championshipRepositoryProvider().fillPhaseRandomResults(tid_, {phase});
  } catch (...) {
    kit::reportFailure(std::current_exception(), QStringLiteral("BracketView · random fill"));
  }
}

// ---- pairing editor ----

void showKnockoutPairingEditor(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                               int64_t phase) {
  // The dialog may still be open when the widget that asked for it is deleted. The guarded pointer
  // then reads null and the editor skips its message.
  QPointer<QWidget> messenger(from);
  kit::openDialog(from, QStringLiteral("knockoutPairingEditor"),
                  [&c, tournamentId, phase, messenger](AppDialog& d) -> QWidget* {
                    return new KnockoutPairingEditor(c, tournamentId, phase, messenger, d);
                  });
}

KnockoutPairingEditor::KnockoutPairingEditor(providers::ProviderContainer& c, QString tournamentId, int64_t phase,
                                             QWidget* messenger, AppDialog& dialog, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)), phase_(phase), messenger_(messenger), dialog_(&dialog) {
  setObjectName(QStringLiteral("KnockoutPairingEditor"));
  QPointer<AppDialog> dp(&dialog);
  // Captures the guarded dialog pointer rather than `this`, so the callback does not depend on the
  // editor, and it does nothing once the dialog is gone.
  close_ = [dp] {
    if (dp) dp->finish(QVariant());
  };
  // Added here and not in rebuild(), which runs after every tap and would add a further button
  // each time.
  dialog.addButton(l10n()(tx::back), AppDialog::Button::plain, close_)->setObjectName(QStringLiteral("pairingBack"));
  auto& tp = providers::tournamentProviders(c_);
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  rebuild();
}

// Asks the provider afresh instead of keeping a flag, so the answer follows matches that begin
// while the dialog is open. Before the matches have loaded, the rule is applied to an empty list.
bool KnockoutPairingEditor::started() const {
  return phaseStarted(providers::tournamentProviders(c_).championshipMatchesProvider(tid_)->value().valueOr({}),
                      phase_);
}

void KnockoutPairingEditor::rebuild() {
  auto& tp = providers::tournamentProviders(c_);
  const auto matches = tp.championshipMatchesProvider(tid_)->value().valueOr({});
  const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  const auto& th = theme();
  const auto& l = l10n();
  // Once the phase has begun, the editor stays readable but changes its hint and disables every
  // chip.
  const bool isStarted = phaseStarted(matches, phase_);
  auto f = kit::makeDialogFrame(*dialog_, l(tx::editPairings), 420);
  auto* hint =
      styledLabel(l(isStarted ? tx::pairingsStarted : tx::pairingsOpenHint), th.text.bodySmall, th, onSurfaceVariantOf);
  hint->setObjectName(QStringLiteral("pairingHint"));
  hint->setWordWrap(true);
  f.body->addWidget(hint);
  f.body->addSpacing(12);
  auto* list = new QWidget;
  auto* ll = new QVBoxLayout(list);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(0);
  QPointer<KnockoutPairingEditor> self(this);
  // Makes the button for one side of a pairing. An open side shows the name given for a missing
  // id, is disabled and gets no click handler.
  auto chip = [&](const std::optional<QString>& id) {
    // The test for `id` comes first because two empty optionals compare equal: without it, every
    // open side would look selected while nobody is selected.
    auto* b = kit::makeChip(
        nameOf(names, id), id && selected_ == id,
        {.icon = 0, .iconColor = &AppThemeData::textColor, .enabled = id.has_value() && !isStarted && !busy_});
    b->setObjectName(QStringLiteral("pairingChip"));
    b->setProperty("playerId", id.value_or(QString()));
    // The id is copied into the handler, as the optional passed in belongs to this rebuild's local
    // list of matches.
    if (id)
      connect(b, &QPushButton::clicked, this, [self, pid = *id] {
        if (self) self->tap(pid);
      });
    return b;
  };
  for (const auto& m : pairingsOf(matches, phase_)) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    auto* left = new QHBoxLayout;
    // The stretch outside each chip pushes it towards the dash, so names of different length still
    // meet in the middle of the row.
    left->addStretch(1);
    left->addWidget(chip(m.playerAId));
    row->addLayout(left, 1);
    auto* dash = styledLabel(QStringLiteral("–"), th.text.bodyMedium, th, &AppThemeData::textColor);
    dash->setContentsMargins(6, 0, 6, 0);
    row->addWidget(dash);
    auto* right = new QHBoxLayout;
    right->addWidget(chip(m.playerBId));
    right->addStretch(1);
    row->addLayout(right, 1);
    ll->addLayout(row);
  }
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(list);
  kit::transparentScroll(scroll);
  // Must follow the rows, since the size hint is taken from them. A list 200 pixels high asks for
  // 204, one of 600 is held at 420 and scrolls.
  scroll->setMinimumHeight(std::min(420, list->sizeHint().height() + 4));
  f.body->addWidget(scroll);
  setBody(f.root);
}

// Two taps make a swap. The first selects a player, a second on the same player clears the
// selection, and a second on another player swaps the two. Tapping Anna and then Ben therefore
// sends one swap and leaves nobody selected.
void KnockoutPairingEditor::tap(const QString& playerId) {
  if (busy_) return;
  if (!selected_) {
    selected_ = playerId;
    return rebuildNow();
  }
  if (*selected_ == playerId) {
    selected_.reset();
    return rebuildNow();
  }
  // Set before the repository call, so that a tap or rebuild arriving during the swap finds the
  // chips locked. Each path on which the editor survives clears it again.
  busy_ = true;
  const QString first = *selected_;
  // Local copies, because the call may end with this editor deleted, and after that its members
  // can no longer be read.
  QPointer<QWidget> messenger = messenger_;
  QPointer<KnockoutPairingEditor> self(this);
  try {
    providers::tournamentProviders(c_).championshipRepositoryProvider().swapKnockoutCompetitors(phase_, first, playerId,
                                                                                                tid_);
  } catch (const StateError& e) {
    // The phase can begin between the last rebuild and this tap. That is an expected refusal: the
    // user gets a message and the dialog closes, while other errors are reported and the editor
    // stays open.
    if (e.code() == QLatin1String("round_started")) {
      if (messenger)
        KugelixSnackBar::showOnMessenger(messenger, l10n()(tx::pairingsStarted), std::nullopt, 4000,
                                         KugelixSnackBarKind::error);
      // The state is cleared before closing, because finishing the dialog may delete this object.
      if (self) {
        busy_ = false;
        selected_.reset();
        if (close_) close_();
      }
      return;
    }
    kit::reportFailure(std::current_exception(), QStringLiteral("KnockoutPairingEditor · swap"));
  } catch (...) {
    kit::reportFailure(std::current_exception(), QStringLiteral("KnockoutPairingEditor · swap"));
  }
  // Members are touched only after this check. The final rebuild then shows the cleared selection
  // after a success and after a reported failure alike.
  if (!self) return;
  busy_ = false;
  selected_.reset();
  rebuildNow();
}

}  // namespace kx::championship

#include "moc_bracket_view.cpp"
