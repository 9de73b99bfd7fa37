/*
 * Collects the two scores and the lane of one match and hands them to the championship repository.
 * The scores live in scoreA_ and scoreB_: pick() changes them, and rebuild() makes a new
 * ScorePicker from them and shows error_, so a change of state becomes visible only through
 * rebuild(). Saving runs from save(), which checks and perhaps asks, to store(), which writes and
 * closes. Swapping and deleting go to the repository directly. A failed write leaves its message
 * in error_ and the dialog open.
 */
#include "features/championship/match_result_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/providers/session_in_force.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/repositories/championship_rights.h"
#include "shared/turnier/result_lane_field.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/dialog_room.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;
namespace icons = kit::icons;
// The dialog's button row and the space above it.
constexpr int kResultRowRoom = 56;

// The builder captures the match and both names by value, so it does not depend on the caller's
// objects. The container is captured by reference and must outlive the dialog, which keeps that
// reference in c_.
void MatchResultDialog::show(QWidget* from, providers::ProviderContainer& c, const db::TournamentMatch& match,
                             const QString& nameA, const QString& nameB, bool mayCorrect) {
  kit::openDialog(from, QStringLiteral("matchResultDialog"),
                  [&c, match, nameA, nameB, mayCorrect](AppDialog& d) -> QWidget* {
                    return new MatchResultDialog(c, match, nameA, nameB, mayCorrect, &d);
                  });
}

// The higher score must be exactly p and the lower one from 0 to p - 1. With p = 13, 13:7 and 0:13
// pass, while 12:7, 13:13 and 14:13 get the rule's text with 13 filled in. A score not yet picked
// gives the "required" text before any comparison.
QString MatchResultDialog::checkScores(std::optional<int> a, std::optional<int> b, int p, Language lang) {
  if (!a || !b) return tx::required.in(lang);
  const int hi = std::max(*a, *b), lo = std::min(*a, *b);
  if (*a < 0 || *b < 0 || *a == *b || hi != p || lo >= p) return tx::scoreRule.in(lang).arg(p);
  return {};
}

// Builds everything that stays for the dialog's life: frame, scroll area, error label, lane and
// weather rows, and buttons. The score picker is not among them; rebuild() makes it at the end and
// again after each change.
MatchResultDialog::MatchResultDialog(providers::ProviderContainer& c, db::TournamentMatch match, QString nameA,
                                     QString nameB, bool mayCorrect, AppDialog* dialog)
    : c_(c), match_(std::move(match)), nameA_(std::move(nameA)), nameB_(std::move(nameB)), dialog_(dialog) {
  setObjectName(QStringLiteral("MatchResultDialog"));
  // mayCorrect counts only once there is a winner; an undecided match is open for entry without
  // it.
  readOnly_ = match_.winnerId && !mayCorrect;
  if (match_.scoreA) scoreA_ = int(*match_.scoreA);
  if (match_.scoreB) scoreB_ = int(*match_.scoreB);
  laneId_ = match_.laneId;
  // Points to win, venue and lanes are the match's own championship's, not
  // those of the tournament chosen in the header.
  auto tournamentsP = providers::tournamentProviders(c_).tournamentsStreamProvider();
  // tournaments_ is a bare pointer, so held_ has to keep the provider alive as long as the dialog
  // reads from it.
  held_.push_back(tournamentsP);
  tournaments_ = tournamentsP.get();
  // The rebuild waits for the next turn of the event loop instead of running inside the provider's
  // signal. With this as the context, a dialog destroyed meanwhile gets no late call.
  connect(tournamentsP.get(), &providers::Observable::changed, this,
          [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
  const auto& th = theme();
  const auto& l = l10n();
  QWidget* win = dialog && dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  const int ww = win ? win->width() : 800;
  // The frame and its scroll bar fit on the dialog's surface: a wider frame
  // would lose its last score buttons and "Speichern" at the right edge.
  constexpr int kScrollBarRoom = 8;
  // Nine tenths of the window, kept between 280 and 560, then cut to the room the dialog has, but
  // never under 200. A window 400 wide asks for 360, one 1000 wide for 560; with no window, 800 is
  // assumed.
  const int width = std::max(
      200, std::min(std::clamp(int(ww * 0.9), 280, 560), usualDialogContentRoom(win).width() - kScrollBarRoom));
  auto f = kit::makeDialogFrame(*dialog_, l(tx::enterResult), width);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea;
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Only ever up and down: the scores fit across.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(f.root);
  kit::transparentScroll(scroll_);
  scroll_->setMinimumWidth(width + kScrollBarRoom);
  // The row stands below the scrolling scores, so that "Speichern" is always in view.
  scrollRoom_ = std::min(usualDialogContentRoom(win).height() - kResultRowRoom,
                         win ? std::max(240, win->height() - 96 - kResultRowRoom) : 640);
  // The most height the scores get while no refusal is shown. A window 700 high allows 700 - 96 -
  // 56 = 548, unless the dialog's usual room is smaller; rebuild() starts from the same
  // scrollRoom_ each time.
  scroll_->setMaximumHeight(scrollRoom_);
  scroll_->viewport()->setAutoFillBackground(false);
  f.root->setAutoFillBackground(false);
  outer->addWidget(scroll_);
  outer->setSpacing(Spacing::m);
  // The refusal stands above the buttons, outside the scrolling part: in
  // view however low the window, right where "Speichern" was pressed.
  errorLabel_ = styledLabel({}, th.text.bodyMedium, th, &ColorScheme::error);
  errorLabel_->setObjectName(QStringLiteral("resultError"));
  errorLabel_->setWordWrap(true);
  errorLabel_->hide();
  outer->addWidget(errorLabel_);
  dialog_->placeButtonRow(outer);
  if (!readOnly_) {
    auto* swap = kit::makeRoundIconButton(icons::swap, l(tx::swapPlayers));
    swap->setObjectName(QStringLiteral("swapSides"));
    connect(swap, &QPushButton::clicked, this, [this] { swapSides(); });
    f.titleRow->addWidget(swap);
    // What is in buttons_ is disabled by setBusy(), so each button that must rest during a write
    // has to be added here.
    buttons_.push_back(swap);
  }
  // The picker has a layout of its own, so that a new one lands in the same place, above the lane
  // and weather rows.
  pickerHost_ = new QVBoxLayout;
  f.body->addLayout(pickerHost_);

  // Lane field and weather row, from the championship's venue.
  const auto t = active();
  // Without a known championship or a venue both rows are left out and lanes_ stays null, which
  // setLane() and laneChoiceIds() allow for.
  if (t && t->venueId) {
    auto lanesP = providers::venueProviders(c_).venueLanesProvider(*t->venueId);
    held_.push_back(lanesP);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("laneRow"));
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(styledLabel(l(tx::lane), th.text.labelLarge, th, &AppThemeData::textColor));
    lanes_ = new QComboBox;
    lanes_->setObjectName(QStringLiteral("laneField"));
    lanes_->setEnabled(!readOnly_);
    rl->addWidget(lanes_, 1);
    f.body->addWidget(row);
    // The field is given the address of laneId_, the same member that store() reads when saving.
    kx::bindResultLaneField(lanes_, row, lanesP, t->laneIds, &laneId_, l10n()(tx::noLane));
    auto w = providers::venueProviders(c_).venueWeatherProvider(*t->venueId);
    held_.push_back(w);
    auto* weatherRow = new QWidget;
    weatherRow->setObjectName(QStringLiteral("weatherRow"));
    auto* wl = new QHBoxLayout(weatherRow);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(iconLabel(icons::cloud, 18, onSurfaceVariantOf, th));
    auto* wt = styledLabel({}, th.text.bodySmall, th, onSurfaceVariantOf);
    wl->addWidget(wt, 1);
    f.body->addWidget(weatherRow);
    auto showWeather = [weatherRow, wt, w] {
      // While the weather is loading, failed or absent, there is no info and the whole row is
      // hidden.
      const auto info = w->value().valueOr(std::nullopt);
      weatherRow->setVisible(info.has_value());
      if (info) wt->setText(l10n()(tx::weatherAtVenue) + QStringLiteral(": ") + info->label());
    };
    // Called once by hand for a value that is already there; the connection below covers later
    // changes.
    showWeather();
    connect(w.get(), &providers::Observable::changed, this, showWeather);
  }

  // The callbacks below belong to the surrounding dialog or a question, not to this widget, so
  // they check through the QPointer that it still exists.
  QPointer<MatchResultDialog> self(this);
  // Only a stored result can be deleted, so an undecided match gets no such button.
  if (match_.winnerId && !readOnly_) {
    auto* del = dialog_->addAsideButton(
        l(tx::deleteResult),
        [self] {
          if (self) self->deleteResult();
        },
        true);
    del->setObjectName(QStringLiteral("deleteResult"));
    buttons_.push_back(del);
  }
  auto* cancel = dialog_->addButton(l(texts::shared::cancel), AppDialog::Button::plain, [self] {
    if (self) self->close();
  });
  cancel->setObjectName(QStringLiteral("cancelResult"));
  buttons_.push_back(cancel);
  if (!readOnly_) {
    auto* saveB = dialog_->addButton(l(texts::shared::save), AppDialog::Button::primary, [self] {
      if (self) self->save();
    });
    applyButtonStyle(saveB, saveButtonStyle(), th);
    saveB->setObjectName(QStringLiteral("saveResult"));
    buttons_.push_back(saveB);
  }
  // The shortcuts bypass the buttons, so disabling those does not stop them; they test busy_ and
  // readOnly_ themselves.
  new DialogShortcuts(
      this,
      [this] {
        if (!busy_ && !readOnly_) save();
      },
      [this] {
        if (!busy_) close();
      });
  // Comes last, since it fills pickerHost_ and measures scroll_ and errorLabel_, which must exist
  // by then.
  rebuild();
}

// Looks up the match's own championship by id on each call, so callers see the stream's latest
// data. The result is empty while the stream has no data or does not hold that id.
std::optional<db::Tournament> MatchResultDialog::active() const {
  if (!tournaments_) return std::nullopt;
  for (const auto& t : tournaments_->value().valueOr({}))
    if (t.id == match_.tournamentId) return t;
  return std::nullopt;
}

// Falls back to 13 when the championship is not loaded or names no number. Once the data arrives,
// the rebuild gives the picker the real value.
int MatchResultDialog::pointsToWin() const {
  const auto t = active();
  return t && t->pointsToWin ? int(*t->pointsToWin) : 13;
}

QStringList MatchResultDialog::laneChoiceIds() const {
  QStringList out;
  if (!lanes_) return out;
  for (int i = 1; i < lanes_->count(); ++i) out << lanes_->itemData(i).toString();
  return out;
}

// The picker takes names, scores and points to win when it is made, so any change to them means a
// new picker. The error label and the height of the scroll area are brought up to date in the same
// pass.
void MatchResultDialog::rebuild() {
  // Deleted later rather than at once, so that no event still being handled by the old picker
  // meets a destroyed widget.
  if (picker_) picker_->deleteLater();
  QPointer<MatchResultDialog> self(this);
  picker_ = new ScorePicker(
      nameA_, nameB_, scoreA_, scoreB_, pointsToWin(),
      [self](int v) {
        if (self) self->pick(0, v);
      },
      [self](int v) {
        if (self) self->pick(1, v);
      },
      std::nullopt, theme());
  picker_->setObjectName(QStringLiteral("scorePicker"));
  picker_->setEnabled(!readOnly_);
  pickerHost_->addWidget(picker_);
  errorLabel_->setText(error_);
  errorLabel_->setVisible(!error_.isEmpty());
  if (scroll_) {
    // The scores give the refusal its room when the window is low.
    int room = scrollRoom_;
    if (!error_.isEmpty()) room -= errorLabel_->heightForWidth(scroll_->minimumWidth()) + Spacing::m;
    scroll_->setMaximumHeight(std::max(120, room));
    auto* root = scroll_->widget();
    // Wrapped text makes the height depend on the width, so the content is asked for its height at
    // its present width where it supports that.
    const int h = root->hasHeightForWidth() ? root->heightForWidth(root->width()) : root->sizeHint().height();
    // The area asks for its content's height plus 4, but never more than its maximum. At a maximum
    // of 548, content 300 high gives 304, and content 700 high gives 548 and scrolls.
    scroll_->setMinimumHeight(std::min(scroll_->maximumHeight(), std::max(h, root->sizeHint().height()) + 4));
  }
}

// Side 0 is A, any other value is B.
void MatchResultDialog::pick(int side, int value) {
  if (readOnly_) return;
  auto& mine = side == 0 ? scoreA_ : scoreB_;
  auto& other = side == 0 ? scoreB_ : scoreA_;
  mine = value;
  // A losing score implies the winner's: at 13 points, picking 7 for A fills an empty B with 13.
  // Picking 13 leaves the other side empty, as the loser's score is unknown, and a score already
  // set is not touched.
  if (value != pointsToWin() && !other) other = pointsToWin();
  // A refusal of the scores goes once they are changed; "Speichern" checks again.
  error_.clear();
  // The call comes from the picker that rebuild() replaces, so the replacement waits until its
  // callback has returned.
  QTimer::singleShot(0, this, [this] { rebuild(); });
}

// No lane is matched as an empty string against the entries' data. An id that is not in the list
// is still kept in laneId_, while the selection stays as it was.
void MatchResultDialog::setLane(std::optional<QString> laneId) {
  laneId_ = std::move(laneId);
  if (!lanes_) return;
  for (int i = 0; i < lanes_->count(); ++i)
    if (lanes_->itemData(i).toString() == laneId_.value_or(QString())) lanes_->setCurrentIndex(i);
}

void MatchResultDialog::setBusy(bool b) {
  busy_ = b;
  for (auto* btn : buttons_) btn->setEnabled(!b);
}

void MatchResultDialog::close() {
  if (dialog_) dialog_->finish(QVariant());
}

// Reads the matches from the repository, not from a stream. Phases 4 and 5 have nothing after
// them. For a group match any knock-out match counts; for a match of phase 2, one of phase 3
// counts but another of phase 2 does not.
bool MatchResultDialog::laterStagesExist() const {
  const auto matches =
      providers::tournamentProviders(c_).championshipRepositoryProvider().getMatches(match_.tournamentId);
  if (match_.phase == 4 || match_.phase == 5) return false;
  return std::any_of(matches.begin(), matches.end(), [&](const auto& m) {
    if (m.phase == 0) return false;
    if (match_.phase == 0) return true;
    // After the round of 16 come 2..5; after the quarter-finals 3..5; after the semi-finals 4 and 5.
    return m.phase > match_.phase;
  });
}

// The scores are checked before any question is asked, so nobody confirms a result that would then
// be refused. A first result, or a correction with no later stage, is stored without asking.
void MatchResultDialog::save() {
  if (busy_ || readOnly_) return;
  const QString err = checkScores(scoreA_, scoreB_, pointsToWin(), l10n().language());
  if (!err.isEmpty()) {
    error_ = err;
    rebuild();
    return;
  }
  if (match_.winnerId && laterStagesExist()) {
    // A correction draws the later stages anew: ask as deleting does.
    QPointer<MatchResultDialog> self(this);
    kit::confirm(this,
                 {.title = l10n()(tx::correctResult),
                  .message = l10n()(tx::deleteResultText),
                  .confirm = l10n()(texts::shared::save),
                  .destructive = true},
                 [self](bool yes) {
                   if (self && yes) self->store();
                 });
    return;
  }
  store();
}

// Both scores are dereferenced unchecked, so this may run only after checkScores() has accepted
// them, as save() ensures.
void MatchResultDialog::store() {
  error_.clear();
  const auto t = active();
  try {
    auto& tp = providers::tournamentProviders(c_);
    // "Keine Bahn" clears a lane stored earlier; the weather joins the result when it comes.
    recordMatchResultWithLane(tp.championshipRepositoryProvider(), c_.databaseProvider(),
                              providers::playerIdInForce(c_), match_.id, *scoreA_, *scoreB_, laneId_, std::nullopt);
  } catch (...) {
    // The dialog stays open with the scores as picked, so the user can try again.
    error_ = friendlyError(l10n(), std::current_exception());
    rebuild();
    return;
  }
  // Reached only after the result has been recorded, since the catch above returns.
  providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::championshipMatches,
                                                   {match_.id});
  close();
}

// The swap goes to the repository at once, without waiting for "Speichern", and cancelling does
// not take it back.
void MatchResultDialog::swapSides() {
  if (busy_ || readOnly_) return;
  setBusy(true);
  error_.clear();
  try {
    auto& tp = providers::tournamentProviders(c_);
    tp.championshipRepositoryProvider().swapMatchPlayers(match_.id);
    // The dialog's own copies follow only after the repository call has succeeded; if it throws,
    // they still show the old order. Scores move with their names: A 13, B 7 becomes 7:13 with the
    // names exchanged. winnerId is a player's id and needs no swap.
    std::swap(nameA_, nameB_);
    std::swap(scoreA_, scoreB_);
    std::swap(match_.playerAId, match_.playerBId);
    std::swap(match_.scoreA, match_.scoreB);
  } catch (...) {
    error_ = friendlyError(l10n(), std::current_exception());
  }
  setBusy(false);
  rebuild();
}

void MatchResultDialog::deleteResult() {
  if (busy_ || readOnly_) return;
  QPointer<MatchResultDialog> self(this);
  const auto& l = l10n();
  kit::confirm(this,
               {.title = l(tx::deleteResult),
                .message = l(tx::deleteResultText),
                .confirm = l(tx::deleteButton),
                .destructive = true},
               [self](bool yes) {
                 if (!self || !yes) return;
                 // Busy only from the answer on: while the question is open nothing has been
                 // written, and a "no" leaves no state to restore.
                 self->setBusy(true);
                 self->error_.clear();
                 try {
                   auto& tp = providers::tournamentProviders(self->c_);
                   tp.championshipRepositoryProvider().deleteMatchResult(self->match_.id);
                 } catch (...) {
                   self->error_ = friendlyError(l10n(), std::current_exception());
                   self->setBusy(false);
                   self->rebuild();
                   return;
                 }
                 self->setBusy(false);
                 self->close();
               });
}

}  // namespace kx::championship

#include "moc_match_result_dialog.cpp"
