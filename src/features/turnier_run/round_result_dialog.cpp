/*
 * Takes the result and lane of one match, by taps on the score picker or by typed digits, and can
 * also exchange the sides or delete the result. Both kinds of input meet in pick(), which may fill
 * in the opponent's score and then redraws through rebuild(). save() checks the scores, asks
 * before replacing a different stored result and hands over to store(), which writes and closes.
 * busy_ blocks further actions while one is under way, and error_ carries a refusal into the next
 * rebuild().
 */
#include "features/turnier_run/round_result_dialog.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/venue_providers.h"
#include "core/turnier/round_params.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;
// The dialog's button row and the space above it.
constexpr int kResultRowRoom = 56;

// Match and names are copied into the callback, the container is referenced and has to outlive the
// dialog.
void RoundMatchResultDialog::show(QWidget* from, providers::ProviderContainer& c, bool canEdit,
                                  const db::TournamentRoundMatch& match, const QString& nameA, const QString& nameB) {
  kit::openDialog(from, QStringLiteral("roundResultDialog"),
                  [&c, canEdit, match, nameA, nameB](AppDialog& d) -> QWidget* {
                    return new RoundMatchResultDialog(c, canEdit, match, nameA, nameB, &d);
                  });
}

RoundMatchResultDialog::RoundMatchResultDialog(providers::ProviderContainer& c, bool canEdit,
                                               db::TournamentRoundMatch match, QString nameA, QString nameB,
                                               AppDialog* dialog)
    : c_(c),
      canEdit_(canEdit),
      match_(std::move(match)),
      nameA_(std::move(nameA)),
      nameB_(std::move(nameB)),
      dialog_(dialog) {
  setObjectName(QStringLiteral("roundResult"));
  // Scores stay empty rather than 0 when the match has none, since 0 is a score of its own.
  if (match_.scoreA) scoreA_ = int(*match_.scoreA);
  if (match_.scoreB) scoreB_ = int(*match_.scoreB);
  laneId_ = match_.laneId;
  // Needs match_, because the points to win are looked up by its tournament and round.
  typing_ = ScoreTyping(pointsToWin());
  const auto& th = theme();
  const auto& l = l10n();
  // The window the dialog opens over (a dialog may be a window of its own).
  QWidget* win = dialog && dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  const int ww = win ? win->width() : 800;
  // Nine tenths of the window within 280 to 560: a width of 400 gives 360, one of 800 would give
  // 720 and is cut to 560.
  const int width = std::clamp(int(ww * 0.9), 280, 560);
  auto f = kit::makeDialogFrame(*dialog_, l(tx::enterResult), width);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(f.root);
  kit::transparentScroll(scroll);
  // Room for the vertical bar beside the fixed-width scores, so no horizontal bar appears.
  scroll->setMinimumWidth(width + scroll->verticalScrollBar()->sizeHint().width());
  // The row stands below the scrolling scores, so that "Speichern" is always in view.
  scroll->setMaximumHeight(win ? std::max(240, win->height() - 96 - kResultRowRoom) : 640);
  scroll_ = scroll;
  scroll->viewport()->setAutoFillBackground(false);
  f.root->setAutoFillBackground(false);
  outer->addWidget(scroll);
  outer->setSpacing(Spacing::m);
  dialog_->placeButtonRow(outer);
  if (canEdit_) {
    auto* swap = kit::makeRoundIconButton(kit::icons::swap, l(tx::swapSides));
    swap->setObjectName(QStringLiteral("swapSides"));
    connect(swap, &QPushButton::clicked, this, [this] { swapSides(); });
    f.titleRow->addWidget(swap);
    // setBusy() switches whatever is in buttons_, so a button that must rest during an action has
    // to be added here.
    buttons_.push_back(swap);
  }
  // A fixed place in the body for the picker, which rebuild() replaces on every change.
  pickerHost_ = new QVBoxLayout;
  f.body->addLayout(pickerHost_);
  if (hasTimeLimit()) {
    // An unset option, or a tournament that can't be found, counts as true. save() applies the
    // same default, so the hint matches the check.
    const bool bump = [&] {
      const auto t = tournament();
      return t ? t->bumpToTargetOnTimeLimit.value_or(true) : true;
    }();
    auto* hint = styledLabel(bump ? l(tx::bumpHint).arg(pointsToWin()) : l(tx::noBumpHint), th.text.bodySmall, th,
                             onSurfaceVariantOf);
    hint->setObjectName(QStringLiteral("timeLimitHint"));
    hint->setWordWrap(true);
    f.body->addWidget(hint);
  }
  // Lane field.
  const auto t = tournament();
  if (t && t->venueId) {
    auto lanesP = providers::venueProviders(c_).venueLanesProvider(*t->venueId);
    // Keeps the lanes provider alive while the dialog is open.
    weatherHold_ = lanesP;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("laneRow"));
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(styledLabel(l(tx::lane), th.text.labelLarge, th, &AppThemeData::textColor));
    lanes_ = new QComboBox;
    lanes_->setObjectName(QStringLiteral("laneField"));
    rl->addWidget(lanes_, 1);
    f.body->addWidget(row);
    // laneId_ is handed over by address and is what store() writes, so the field and the stored
    // lane share one value.
    bindResultLaneField(lanes_, row, lanesP, t->laneIds, &laneId_, l10n()(tx::noLane));
    // Weather line.
    auto w = providers::venueProviders(c_).venueWeatherProvider(*t->venueId);
    // Read once while the dialog is built; without a value at that moment the line is left out.
    if (const auto info = w->value().valueOr(std::nullopt)) {
      auto* wl = new QHBoxLayout;
      wl->addWidget(iconLabel(kit::icons::cloud, 18, onSurfaceVariantOf, th));
      wl->addWidget(styledLabel(l(tx::weatherAtVenue) + QStringLiteral(": ") + info->label(), th.text.bodySmall, th,
                                onSurfaceVariantOf),
                    1);
      f.body->addLayout(wl);
    }
  }
  errorLabel_ = styledLabel({}, th.text.bodyMedium, th, &ColorScheme::error);
  errorLabel_->setObjectName(QStringLiteral("resultError"));
  errorLabel_->setWordWrap(true);
  errorLabel_->hide();
  // Below the scrolling part, over the buttons: a refusal is in view at every
  // window size, where Enter was pressed.
  outer->insertWidget(outer->indexOf(scroll) + 1, errorLabel_);
  QPointer<RoundMatchResultDialog> self(this);
  // Only a decided match has a result to delete.
  if (canEdit_ && match_.winnerTeamId) {
    auto* del = dialog_->addAsideButton(
        l(tx::deleteResult),
        [self] {
          if (self) self->deleteResult();
        },
        true);
    del->setObjectName(QStringLiteral("deleteResult"));
    buttons_.push_back(del);
  }
  auto* cancel = dialog_->addButton(l(tx::cancel), AppDialog::Button::plain, [self] {
    if (self) self->close();
  });
  cancel->setObjectName(QStringLiteral("cancelResult"));
  // The result's save is green, as everywhere a score is kept.
  auto* saveB = dialog_->addButton(l(tx::save), AppDialog::Button::primary, [self] {
    if (self) self->save();
  });
  applyButtonStyle(saveB, saveButtonStyle(), th);
  saveB->setObjectName(QStringLiteral("saveResult"));
  buttons_.push_back(cancel);
  buttons_.push_back(saveB);
  // The keys don't go through the buttons, so disabling those is not enough and both callbacks
  // check busy_ themselves.
  new DialogShortcuts(
      this,
      [this] {
        if (!busy_) save();
      },
      [this] {
        if (!busy_) close();
      });
  // Comes last, since it uses pickerHost_, errorLabel_ and scroll_.
  rebuild();
}

// Looks in the loaded list first, then in the database; empty if neither has the tournament, which
// callers must handle.
std::optional<db::Tournament> RoundMatchResultDialog::tournament() const {
  for (const auto& t : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == match_.tournamentId) return t;
  // The list may not have arrived yet: the row itself.
  return c_.databaseProvider().byId<db::Tournament>(match_.tournamentId);
}

// The round's own parameters are resolved against the tournament's values, so two rounds of one
// tournament can differ. 13 is the fallback without a tournament.
int RoundMatchResultDialog::pointsToWin() const {
  const auto t = tournament();
  if (!t) return 13;
  const RoundSettingsSource s{t->roundTimeLimit, t->endsAfterTimeLimit, t->pointsToWin, t->roundParams};
  return int(RoundParams::resolve(s, match_.roundNo).pointsToWin);
}

// A limit of 0 counts as none.
bool RoundMatchResultDialog::hasTimeLimit() const {
  const auto t = tournament();
  if (!t) return false;
  const RoundSettingsSource s{t->roundTimeLimit, t->endsAfterTimeLimit, t->pointsToWin, t->roundParams};
  const auto tl = RoundParams::resolve(s, match_.roundNo).timeLimit;
  return tl && *tl >= 1;
}

// Starts at 1 and so leaves out the box's first entry; empty when there is no lane field.
QStringList RoundMatchResultDialog::laneChoiceIds() const {
  QStringList out;
  if (!lanes_) return out;
  for (int i = 1; i < lanes_->count(); ++i) out << lanes_->itemData(i).toString();
  return out;
}

// Builds a new picker from the current scores and refits the scrolling part, whose height depends
// on the content and on whether a refusal is shown.
void RoundMatchResultDialog::rebuild() {
  if (picker_) picker_->deleteLater();
  std::optional<int> winner;
  QPointer<RoundMatchResultDialog> self(this);
  picker_ = new ScorePicker(
      nameA_, nameB_, scoreA_, scoreB_, pointsToWin(),
      [self](int v) {
        if (self) self->pick(0, v);
      },
      [self](int v) {
        if (self) self->pick(1, v);
      },
      winner, theme());
  picker_->setObjectName(QStringLiteral("scorePicker"));
  if (canEdit_) picker_->setTypingSide(typing_.side());
  pickerHost_->addWidget(picker_);
  // As tall as the content, up to the window's height; beyond that it scrolls.
  errorLabel_->setText(error_);
  errorLabel_->setVisible(!error_.isEmpty());
  if (scroll_) {
    // The refusal's lines come off the scrolling part's room.
    if (scrollMax_ < 0) scrollMax_ = scroll_->maximumHeight();
    const int errorRoom =
        error_.isEmpty() ? 0 : errorLabel_->heightForWidth(std::max(1, scroll_->width())) + Spacing::m;
    // With a limit of 568, a refusal that takes 40 with its gap leaves 528. The area never gets
    // less than 120.
    scroll_->setMaximumHeight(std::max(120, scrollMax_ - errorRoom));
    auto* root = scroll_->widget();
    // Wrapped labels need more height the narrower they are, so the height for the present width
    // is asked for where the content supports it.
    const int h = root->hasHeightForWidth() ? root->heightForWidth(root->width()) : root->sizeHint().height();
    scroll_->setMinimumHeight(std::min(scroll_->maximumHeight(), std::max(h, root->sizeHint().height()) + 4));
  }
}

// side is 0 for A and 1 for B. filledSide_ names the score that was filled in automatically, -1 if
// none, and beforeFill_ what stood there before.
void RoundMatchResultDialog::pick(int side, int value) {
  auto& mine = side == 0 ? scoreA_ : scoreB_;
  auto& other = side == 0 ? scoreB_ : scoreA_;
  // "1" gives 1:13; "13" then is 13 against nothing yet, never 13:13.
  if (filledSide_ == 1 - side) other = beforeFill_;
  // Picking on the filled side itself skips the restore above and lands here, so that score now
  // counts as entered by hand and a later pick opposite won't take it back.
  filledSide_ = -1;
  mine = value;
  if (const auto o = autoOtherScore(value, other, pointsToWin(), hasTimeLimit())) {
    beforeFill_ = other;
    other = *o;
    filledSide_ = 1 - side;
  }
  // Put off to the next turn, because the call may come from the picker that rebuild() replaces.
  // With this as context the timer does nothing once the dialog is gone.
  QTimer::singleShot(0, this, [this] { rebuild(); });
}

// Handled here and not in keyPressEvent(), because QWidget::event() uses Tab to move the focus
// before it gets that far.
bool RoundMatchResultDialog::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && !busy_) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Digits on the number pad carry this modifier and should count like the others.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9) {
      // "1" then "3" is 13; "13" then "7" is 13:7.
      const auto entry = typing_.digit(k->key() - Qt::Key_0);
      // The digit begins a new result, so the old scores and the memory of a fill must go before
      // pick() runs; otherwise it could bring an old score back.
      if (entry.restarted) {
        scoreA_.reset();
        scoreB_.reset();
        filledSide_ = -1;
        beforeFill_.reset();
      }
      pick(entry.side, entry.value);
      return true;
    }
    // Backtab comes with Shift held, so its modifiers aren't checked. With two sides, both
    // directions lead to the other one.
    if ((k->key() == Qt::Key_Tab && mods == Qt::NoModifier) || k->key() == Qt::Key_Backtab) {
      typing_.switchSide();
      if (picker_) picker_->setTypingSide(typing_.side());
      return true;
    }
  }
  return QWidget::event(e);
}

// An empty lane selects the entry whose data is empty. laneId_ is set even without a lane field.
void RoundMatchResultDialog::setLane(std::optional<QString> laneId) {
  laneId_ = std::move(laneId);
  if (!lanes_) return;
  for (int i = 0; i < lanes_->count(); ++i)
    if (lanes_->itemData(i).toString() == laneId_.value_or(QString())) lanes_->setCurrentIndex(i);
}

// Covers the buttons only; keys and direct calls are stopped by the checks of busy_ in the
// methods.
void RoundMatchResultDialog::setBusy(bool b) {
  busy_ = b;
  for (auto* btn : buttons_) btn->setEnabled(!b);
}

void RoundMatchResultDialog::close() {
  if (dialog_) dialog_->finish(QVariant());
}

// A refused result is neither stored nor closes the dialog: its reason appears and the scores stay
// for correction.
void RoundMatchResultDialog::save() {
  if (busy_) return;
  const auto t = tournament();
  const bool bump = t ? t->bumpToTargetOnTimeLimit.value_or(true) : true;
  // From here on the scores in check count, not scoreA_ and scoreB_, as the check can return other
  // values than those entered.
  const auto check = checkResult(scoreA_, scoreB_, pointsToWin(), hasTimeLimit(), bump);
  if (check.error != ResultCheck::Error::none) {
    error_ = resultErrorText(check.error, pointsToWin(), lang());
    rebuild();
    return;
  }
  // A decided match is only overwritten on purpose: a click meant for the
  // next card must not replace it silently.
  if (match_.winnerTeamId && match_.scoreA && match_.scoreB &&
      (check.scoreA != int(*match_.scoreA) || check.scoreB != int(*match_.scoreB))) {
    // With 13:7 stored, entering 13:9 asks first, while saving 13:7 again, perhaps for a new lane,
    // goes straight to store().
    const auto& l = l10n();
    const QString was = QStringLiteral("%1:%2").arg(*match_.scoreA).arg(*match_.scoreB);
    const QString now = QStringLiteral("%1:%2").arg(check.scoreA).arg(check.scoreB);
    QPointer<RoundMatchResultDialog> self(this);
    // Stays set until the question is answered, so neither Enter nor a button starts a second
    // save. After a no, the dialog is usable again with the new scores still in it.
    setBusy(true);
    kit::confirm(this,
                 {.title = l(tx::replaceResultTitle),
                  .message = l(tx::replaceResultText).arg(was, now),
                  .confirm = l(tx::replaceResult),
                  .destructive = false},
                 [self, check](bool yes) {
                   if (!self) return;
                   self->setBusy(false);
                   if (yes) self->store(check);
                 });
    return;
  }
  store(check);
}

// Expects scores that save() has checked. If writing fails, the dialog stays open with the reason,
// and neither the weather nor close() is reached.
void RoundMatchResultDialog::store(const ResultCheck& check) {
  const auto t = tournament();
  error_.clear();
  // The result is written at once; the venue's weather joins it when it comes.
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().recordRoundResult(
        match_.id, check.scoreA, check.scoreB, laneId_, std::nullopt,
        c_.currentPlayerIdProvider().value().valueOr(std::nullopt));
  } catch (...) {
    error_ = friendlyError(l10n(), std::current_exception());
    rebuild();
    return;
  }
  providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::roundMatches,
                                                   {match_.id});
  close();
}

// Exchanges the teams in the repository at once, so cancelling afterwards doesn't undo it. The
// local values follow only when that call succeeded; if it throws, the dialog keeps its old sides
// and shows the reason.
void RoundMatchResultDialog::swapSides() {
  if (busy_) return;
  setBusy(true);
  error_.clear();
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().swapMatchTeams(match_.id);
    std::swap(nameA_, nameB_);
    std::swap(scoreA_, scoreB_);
    // The filled score moves along with its side: 0 becomes 1 and 1 becomes 0, while -1 stays.
    if (filledSide_ >= 0) filledSide_ = 1 - filledSide_;
    typing_.swapSides();
    // The copy of the stored match turns too, so save() compares like with like: a stored 13:7 is
    // now 7:13 and is not taken for a changed result.
    std::swap(match_.scoreA, match_.scoreB);
    std::swap(match_.teamAId, match_.teamBId);
  } catch (...) {
    error_ = friendlyError(l10n(), std::current_exception());
  }
  setBusy(false);
  rebuild();
}

// Clears the stored result without a question of its own and closes. On failure the buttons are
// freed again, the error is reported and the dialog stays open.
void RoundMatchResultDialog::deleteResult() {
  if (busy_) return;
  setBusy(true);
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().clearMatchResult(match_.id);
  } catch (...) {
    setBusy(false);
    reportFailure(std::current_exception(), QStringLiteral("RoundMatchResultDialog · delete"));
    return;
  }
  setBusy(false);
  close();
}

}  // namespace kx::turnierrun

#include "moc_round_result_dialog.cpp"
