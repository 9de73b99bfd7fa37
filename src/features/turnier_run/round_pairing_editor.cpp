/*
 * Shows the pairings of one round and exchanges two teams in the repository, either after taps on
 * two team chips or through the exchange suggested for a rematch. Both ways end in swap(), which
 * writes at once, so leaving needs no save. rebuild() derives the view from the watched matches
 * and team names and refreshes started_ and conflicts_, on which the hint, the chips and tap()
 * rely. Once the round has a result, the chips and resolve buttons are disabled.
 */
#include "features/turnier_run/round_pairing_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/turnier_providers.h"
#include "core/util/errors.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

namespace {
using kit::css;
}  // namespace

// The callback copies the id and the round but holds the container by reference, so the container
// has to outlive the dialog.
void showRoundPairingEditor(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId, int roundNo) {
  kit::openDialog(from, QStringLiteral("roundPairingEditor"), [&c, tournamentId, roundNo](AppDialog& d) -> QWidget* {
    return new RoundPairingEditor(c, tournamentId, roundNo, &d);
  });
}

RoundPairingEditor::RoundPairingEditor(providers::ProviderContainer& c, QString tournamentId, int roundNo,
                                       AppDialog* dialog)
    : c_(c), tournamentId_(std::move(tournamentId)), round_(roundNo), dialog_(dialog) {
  setObjectName(QStringLiteral("pairingEditor"));
  auto& tp = providers::turnierProviders(c_);
  // A change is answered on the next turn of the event loop, so the body is not replaced while the
  // provider is still emitting. held_ keeps each watched provider alive as long as the editor.
  auto watch = [this](auto p) {
    connect(p.get(), &providers::Observable::changed, this,
            [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
    held_.push_back(p);
  };
  watch(tp.turnierRoundMatchesProvider(tournamentId_));
  watch(tp.turnierTeamNamesProvider(tournamentId_));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget(this);
  col->addWidget(body_);
  // The row stays while the body is built anew.
  QPointer<RoundPairingEditor> self(this);
  // The guarded pointer turns the button into a no-op once the editor is gone.
  dialog_
      ->addButton(l10n()(tx::back), AppDialog::Button::plain,
                  [self] {
                    if (self) self->close();
                  })
      ->setObjectName(QStringLiteral("pairingBack"));
  rebuild();
}

QString RoundPairingEditor::hintText() const { return started_ ? l10n()(tx::pairingsLocked) : l10n()(tx::tapTwoTeams); }

// Runs after construction, provider changes, selections and exchanges. Values that have not
// arrived count as empty, so the list may start out blank and fill on a later change.
void RoundPairingEditor::rebuild() {
  auto& tp = providers::turnierProviders(c_);
  const auto all = tp.turnierRoundMatchesProvider(tournamentId_)->value().valueOr({});
  const auto names = tp.turnierTeamNamesProvider(tournamentId_)->value().valueOr({});
  started_ = roundHasResult(all, round_);
  const auto keys = earlierPairKeys(all, round_);
  const auto pairings = roundPairings(all, round_);
  conflicts_ = rematchCount(pairings, keys);
  const auto& th = theme();
  const auto& l = l10n();
  // Sizes follow the window under the dialog, or 1100 by 720 without one. Below 600 the frame
  // takes the window's width less margins: 400 gives 400 - 16 - 24 = 360; from 600 on it is 460.
  QWidget* win = dialog_ && dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
  const int ww = win ? win->width() : 1100, wh = win ? win->height() : 720;
  const bool narrow = ww < 600;
  const int margin = narrow ? 8 : 40;
  const int width = narrow ? ww - 2 * margin - 24 : 460;
  // Swap the old body for a new one.
  auto* old = body_;
  body_ = new QWidget(this);
  // replaceWidget() hands the old layout item to the caller, hence the delete. The old body itself
  // goes later, because the chip whose click led here may sit in it and still be emitting.
  delete layout()->replaceWidget(old, body_);
  old->deleteLater();
  auto f = kit::makeDialogFrame(*dialog_, l(tx::adjustPairings), width);
  auto* bl = new QVBoxLayout(body_);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->addWidget(f.root);
  auto* hint = styledLabel(hintText(), th.text.bodySmall, th, onSurfaceVariantOf);
  hint->setObjectName(QStringLiteral("pairingHint"));
  hint->setWordWrap(true);
  f.body->addWidget(hint);
  if (conflicts_ > 0) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::warning, 18, &ColorScheme::error, th));
    auto* t = styledLabel(rematchText(conflicts_, l.language()), th.text.bodyMedium, th, &ColorScheme::error);
    t->setObjectName(QStringLiteral("conflictText"));
    t->setWordWrap(true);
    row->addWidget(t, 1);
    f.body->addLayout(row);
  }
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  auto* ll = new QVBoxLayout(list);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(0);
  QPointer<RoundPairingEditor> self(this);
  // No id reads as a bye; an id without a known name, as before the names arrive, shows a dash.
  auto nameOf = [&](const std::optional<QString>& id) {
    if (!id) return l(tx::bye);
    return names.value(*id, QStringLiteral("—"));
  };
  auto chip = [&](const QString& id) {
    auto* b =
        kit::makeChip(nameOf(id), selected_ == id,
                      {.enabled = !started_ && !busy_, .theme = &th, .look = kit::ChipLook::compact, .pointer = false});
    b->setObjectName(QStringLiteral("team-") + id);
    connect(b, &QPushButton::clicked, this, [self, id] {
      if (self) self->tap(id);
    });
    return b;
  };
  for (int i = 0; i < int(pairings.size()); ++i) {
    const auto& p = pairings[size_t(i)];
    const bool rematch = isRematch(p.a, p.b, keys);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("pairRow-%1").arg(i));
    row->setAttribute(Qt::WA_StyledBackground);
    // The id selector confines the tint and border to this row, so its chips and labels don't
    // inherit them.
    if (rematch)
      row->setStyleSheet(
          QStringLiteral("#pairRow-%1{background:%2;border:1px solid %3;border-radius:8px;}")
              .arg(i)
              .arg(css(withOpacity(th.scheme.errorContainer, 0.5)), css(withOpacity(th.scheme.error, 0.5))));
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(Spacing::xs, 3, Spacing::xs, 3);
    auto* left = new QHBoxLayout;
    left->addStretch(1);
    left->addWidget(chip(p.a));
    rl->addLayout(left, 1);
    rl->addWidget(new QLabel(QStringLiteral("–")));
    auto* right = new QHBoxLayout;
    if (p.b) right->addWidget(chip(*p.b));
    else right->addWidget(styledLabel(l(tx::bye), th.text.bodyMedium, th, onSurfaceVariantOf));
    right->addStretch(1);
    rl->addLayout(right, 1);
    if (rematch) {
      auto* fix = kit::makeRoundIconButton(kit::icons::autoFix, l(tx::resolveConflict));
      fix->setObjectName(QStringLiteral("resolve-%1").arg(i));
      kit::bindGlyphIcon(fix, kit::icons::autoFix, &ColorScheme::error, th);
      fix->setEnabled(!started_ && !busy_);
      connect(fix, &QPushButton::clicked, this, [self, i] {
        if (self) self->resolve(i);
      });
      rl->addWidget(fix);
    } else {
      rl->addSpacing(Spacing::s);
    }
    ll->addWidget(row);
  }
  ll->addStretch(1);
  scroll->setWidget(list);
  kit::transparentScroll(scroll);
  // On a narrow window the list has a fixed 72 % of the window's height. Otherwise its minimum is
  // its content plus 8, capped by the window: a height of 720 allows 460, and the cap never drops
  // under 200.
  if (narrow) scroll->setFixedHeight(int(wh * 0.72));
  else scroll->setMinimumHeight(std::min(list->sizeHint().height() + 8, std::max(200, wh - 260)));
  f.body->addWidget(scroll, 1);
}

// The first tap selects, a second on the same team deselects, and one on another team exchanges
// the two. The last case returns early because swap() rebuilds or closes by itself.
void RoundPairingEditor::tap(const QString& id) {
  if (busy_ || started_) return;
  if (!selected_) {
    selected_ = id;
  } else if (*selected_ == id) {
    selected_.reset();
  } else {
    // A copy, since swap() takes references and resets selected_ before it returns.
    const QString x = *selected_;
    swap(x, id);
    return;
  }
  rebuild();
}

// index is the position in the round's pairings, the same number the row was built with. The
// suggestion is computed from the provider's current values; without one, nothing is written and a
// notice appears.
void RoundPairingEditor::resolve(int index) {
  if (busy_) return;
  const auto all = providers::turnierProviders(c_).turnierRoundMatchesProvider(tournamentId_)->value().valueOr({});
  const auto s = suggestRematchSwap(roundPairings(all, round_), earlierPairKeys(all, round_), index);
  if (!s) {
    KugelixSnackBar::show(this, l10n()(tx::noConflictFree), 4000, KugelixSnackBarKind::info);
    return;
  }
  swap(s->first, s->second);
}

// Writes the exchange synchronously. Whether it succeeds or not, busy_ and the selection are
// cleared before the view is rebuilt, so the new chips come up unselected and no longer blocked by
// busy_.
void RoundPairingEditor::swap(const QString& x, const QString& y) {
  busy_ = true;
  QPointer<RoundPairingEditor> self(this);
  std::exception_ptr failure;
  bool closeNow = false;
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().swapRoundCompetitors(round_, x, y, tournamentId_);
  } catch (const StateError& e) {
    if (e.code() == QStringLiteral("round_started")) {
      // The dialog closes right after this, so the message goes to the widget beneath it.
      QWidget* messenger = dialog_ && dialog_->parentWidget() ? dialog_->parentWidget() : window();
      KugelixSnackBar::showOnMessenger(messenger, l10n()(tx::pairingsLocked), std::nullopt, 4000,
                                       KugelixSnackBarKind::error);
      closeNow = true;
    } else {
      failure = std::current_exception();
    }
  } catch (...) {
    // Kept for after the rebuild, when the list already shows the current state again.
    failure = std::current_exception();
  }
  busy_ = false;
  selected_.reset();
  if (closeNow) return close();
  rebuild();
  if (failure) reportFailure(failure, QStringLiteral("RoundPairingEditor · swap"));
}

void RoundPairingEditor::close() {
  if (dialog_) dialog_->finish(QVariant());
}

}  // namespace kx::turnierrun

#include "moc_round_pairing_editor.cpp"
