/*
 * Edits the time limit, the ends after it and the points to win of one round. The choices live in
 * the fields only; each one redraws the body through rebuild(), and save() alone writes them, so
 * cancelling drops them. The two buttons belong to the dialog's row and survive the redraws, which
 * is why rebuild() sets their enabled state each time.
 */
#include "features/turnier_run/round_params_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/turnier_providers.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

// The tournament is copied into the callback, so the editor works on the values as they were on
// opening; the container is only referenced and has to outlive the dialog.
void showRoundParamsEditor(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, int roundNo) {
  kit::openDialog(from, QStringLiteral("roundParamsEditor"),
                  [&c, t, roundNo](AppDialog& d) -> QWidget* { return new RoundParamsEditor(c, t, roundNo, &d); });
}

// The start values must be in place before the first rebuild(), which marks the chosen chips from
// them. cancel_ and save_ must exist by then too, as it uses both without a check.
RoundParamsEditor::RoundParamsEditor(providers::ProviderContainer& c, db::Tournament t, int roundNo, AppDialog* dialog)
    : c_(c), t_(std::move(t)), round_(roundNo), dialog_(dialog) {
  setObjectName(QStringLiteral("paramsEditor"));
  const auto s = paramsStart(t_, round_);
  timeLimit_ = s.timeLimit;
  endsAfter_ = s.endsAfter;
  pointsToWin_ = s.pointsToWin;
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget(this);
  col->addWidget(body_);
  // The row stays while the body is built anew.
  QPointer<RoundParamsEditor> self(this);
  cancel_ = dialog_->addButton(l10n()(tx::cancel), AppDialog::Button::plain, [self] {
    if (self && self->dialog_) self->dialog_->finish(QVariant());
  });
  save_ = dialog_->addButton(l10n()(tx::save), AppDialog::Button::primary, [self] {
    if (self) self->save();
  });
  save_->setObjectName(QStringLiteral("saveParams"));
  rebuild();
}

// Ends after the time limit only matter where there is a limit.
bool RoundParamsEditor::endsFieldShown() const { return timeLimit_.has_value(); }

void RoundParamsEditor::chooseTimeLimit(std::optional<int> minutes) {
  timeLimit_ = minutes;
  rebuild();
}

void RoundParamsEditor::rebuild() {
  const auto& th = theme();
  const auto& l = l10n();
  auto* old = body_;
  body_ = new QWidget(this);
  delete layout()->replaceWidget(old, body_);
  // Deferred, because the chip that called this through its click sits in the old body and is
  // still handling the signal.
  old->deleteLater();
  auto f = kit::makeDialogFrame(*dialog_, l(tx::paramsTitle).arg(round_), 460);
  auto* bl = new QVBoxLayout(body_);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->addWidget(f.root);
  auto* hint = styledLabel(l(tx::paramsHint), th.text.bodySmall, th, onSurfaceVariantOf);
  hint->setWordWrap(true);
  f.body->addWidget(hint);
  auto* tlRow = new QHBoxLayout;
  tlRow->addWidget(iconLabel(kit::icons::timer, 20, onSurfaceVariantOf, th));
  tlRow->addWidget(styledLabel(l(tx::timeLimitLabel), th.text.labelLarge, th, &AppThemeData::textColor), 1);
  f.body->addLayout(tlRow);
  auto* chips = new QWidget;
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, chips);
  QPointer<RoundParamsEditor> self(this);
  // Comparing the optionals lets the chip for no limit match an empty timeLimit_, so exactly that
  // one is marked when nothing is set.
  auto chip = [&](const QString& label, std::optional<int> value) {
    auto* b = kit::makeChip(label, timeLimit_ == value,
                            {.enabled = !busy_, .theme = &th, .look = kit::ChipLook::compact, .pointer = false});
    b->setObjectName(value ? QStringLiteral("tl-%1").arg(*value) : QStringLiteral("tl-none"));
    connect(b, &QPushButton::clicked, this, [self, value] {
      if (self) self->chooseTimeLimit(value);
    });
    flow->addWidget(b);
  };
  chip(l(tx::noLimit), std::nullopt);
  // Nine chips, from 30 to 70 in steps of 5. A stored limit outside them, such as 42, marks none
  // but is kept until another is chosen.
  for (int m = 30; m <= 70; m += 5) chip(QString::number(m), m);
  f.body->addWidget(chips);
  // Without a limit the field is hidden but endsAfter_ keeps its value: 1 chosen at 45 minutes is
  // still 1 after going to no limit and on to 50.
  if (timeLimit_) {
    const QString note = endsAfter_ == 0 ? l(tx::endsAfterNone) : l(tx::endsAfterSome).arg(endsAfter_);
    auto* ends = new NumberChipsField(
        l(tx::endsAfterLabel), {0, 1, 2}, endsAfter_,
        [self](int n) {
          if (self) self->chooseEndsAfter(n);
        },
        note, kit::icons::moreTime, !busy_, th);
    ends->setObjectName(QStringLiteral("endsAfterField"));
    f.body->addWidget(ends);
  }
  auto* pw = new NumberChipsField(
      l(tx::pointsToWinLabel), {7, 8, 9, 10, 11, 12, 13}, pointsToWin_,
      [self](int n) {
        if (self) self->choosePointsToWin(n);
      },
      l(tx::pointsToWinHint), kit::icons::flag, !busy_, th);
  pw->setObjectName(QStringLiteral("pointsToWinField"));
  f.body->addWidget(pw);
  cancel_->setEnabled(!busy_);
  save_->setEnabled(!busy_);
}

// Writes synchronously. On failure the dialog stays open with the choices intact, so the user can
// try again.
void RoundParamsEditor::save() {
  if (busy_) return;
  busy_ = true;
  QPointer<QWidget> messenger = dialog_ ? dialog_->parentWidget() : nullptr;
  RoundParams p;
  // Left unset for no limit, while the ends are passed on even when their field is hidden.
  if (timeLimit_) p.timeLimit = *timeLimit_;
  p.endsAfterTimeLimit = endsAfter_;
  p.pointsToWin = pointsToWin_;
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().setRoundParams(t_.id, round_, p);
  } catch (...) {
    // Must come before rebuild(), which would otherwise draw the chips and both buttons disabled.
    busy_ = false;
    rebuild();
    reportFailure(std::current_exception(), QStringLiteral("RoundParamsEditor · save"));
    return;
  }
  busy_ = false;
  // Shown on the dialog's parent, as the dialog itself closes next.
  if (messenger) KugelixSnackBar::show(messenger, l10n()(tx::paramsSaved), 4000, KugelixSnackBarKind::success);
  if (dialog_) dialog_->finish(QVariant());
}

}  // namespace kx::turnierrun

#include "moc_round_params_editor.cpp"
