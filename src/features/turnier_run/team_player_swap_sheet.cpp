/*
 * Lets the user pick a team member and then a replacement, and has the repository swap the two. A
 * click on a member's row stores the choice in a slot shared by this file and finishes the dialog;
 * the dialog's completion callback takes the choice out and opens the player picker. The picker's
 * answer leads, after a short delay, to the write and a message. Each of these later steps gives
 * up if the calling widget is gone. The provider container is captured by reference and must
 * outlive the whole sequence.
 */
#include "features/turnier_run/team_player_swap_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/util/errors.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/theme_scope.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

namespace {
// Carries the choice past the end of the dialog, whose own result is just a QVariant flag. There
// is one slot for the whole program, so only one sheet can use it at a time.
std::shared_ptr<SwapSelection>& pendingSelection() {
  static std::shared_ptr<SwapSelection> s;
  return s;
}
}  // namespace

TeamPlayerSwapSheet::TeamPlayerSwapSheet(providers::ProviderContainer& c, QString tournamentId, AppDialog* dialog)
    : c_(c), tournamentId_(std::move(tournamentId)), dialog_(dialog) {
  setObjectName(QStringLiteral("swapSheet"));
  const auto& th = theme();
  const auto& l = l10n();
  auto teamsP = providers::turnierProviders(c_).turnierTeamsProvider(tournamentId_);
  auto partsP = providers::tournamentProviders(c_).participantsStreamProvider(tournamentId_);
  // Keeps both providers referenced for as long as the sheet lives.
  held_ = {teamsP, partsP};
  // Read the stores when the lists have not arrived yet.
  auto teams = teamsP->value().hasData()
                   ? *teamsP->value().data
                   : providers::turnierProviders(c_).turnierRepositoryProvider().getTeams(tournamentId_);
  auto parts = partsP->value().hasData()
                   ? *partsP->value().data
                   : providers::tournamentProviders(c_).tournamentsRepositoryProvider().getParticipants(tournamentId_);
  auto f = kit::makeDialogFrame(*dialog_, l(tx::swapPlayer), 460);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(f.root);
  auto* explain = styledLabel(l(tx::swapExplain), th.text.bodySmall, th, onSurfaceVariantOf);
  explain->setWordWrap(true);
  f.body->addWidget(explain);
  // The ids of all participants, as they stand when the sheet is built, travel with the choice so
  // that the picker's filter can test candidates against them.
  QSet<QString> partIds;
  for (const auto& p : parts) partIds.insert(p.player.id);
  const auto list = swapSheetTeams(teams, parts);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, Spacing::s, 0);
  cl->setSpacing(Spacing::xs);
  if (list.empty()) {
    auto* none = styledLabel(l(tx::noTeams), th.text.bodyMedium, th, onSurfaceVariantOf);
    none->setAlignment(Qt::AlignCenter);
    cl->addWidget(none);
  }
  // The click handlers hold a guarded pointer, so a click after the dialog is destroyed does
  // nothing to it.
  QPointer<AppDialog> dp(dialog_);
  for (const auto& t : list) {
    QString head = t.label;
    // A team bound to a round gets the round in its heading: label "A" with round 2 becomes "A", a
    // dot, the word for round and 2.
    if (t.team.roundNo)
      head += QStringLiteral(" · ") + l(tx::roundWord) + QLatin1Char(' ') + QString::number(*t.team.roundNo);
    labels_ << head;
    cl->addSpacing(Spacing::s);
    cl->addWidget(styledLabel(head, th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor));
    for (const auto& m : t.members) {
      auto* row = kit::makeButton(kit::ButtonKind::text, QString(), {.look = kit::ButtonLook::form});
      // The name joins team id and player id, so a player listed under two teams still gives two
      // distinct rows. tapMember() relies on this form.
      row->setObjectName(QStringLiteral("member-") + t.team.id + QLatin1Char('-') + m.id);
      row->setMinimumHeight(44);
      auto* rl = new QHBoxLayout(row);
      rl->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
      rl->addWidget(PlayerInitialsAvatar::forPlayer(m, 16, th));
      rl->addWidget(
          styledLabel(db::PlayerDisplayName::displayName(m), th.text.bodyMedium, th, &AppThemeData::textColor), 1);
      rl->addWidget(iconLabel(kit::icons::swap, 18, onSurfaceVariantOf, th));
      // Each row captures its own copy, since the loop variables are gone by the time of the
      // click. QSet shares its data implicitly, so copying the ids per row is cheap.
      const SwapSelection sel{m.id, partIds, t.team.id};
      connect(row, &QPushButton::clicked, this, [dp, sel] {
        // The slot must be filled before finish(), because the completion callback reads it.
        pendingSelection() = std::make_shared<SwapSelection>(sel);
        if (dp) dp->finish(true);
      });
      cl->addWidget(row);
    }
  }
  cl->addStretch(1);
  scroll->setWidget(content);
  kit::transparentScroll(scroll);
  QWidget* win = dialog_ && dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
  // The list asks for its content's height plus 8, capped by the window. At text scale 1, a window
  // 800 high allows 560, so content of 300 gets 308 and content of 900 gets 560; a window 350 high
  // still allows 160. With no window the cap is 480.
  scroll->setMinimumHeight(
      std::min(content->sizeHint().height() + 8, win ? std::max(160, win->height() - int(240 * appTextScale())) : 480));
  f.body->addWidget(scroll, 1);
  // Cancelling leaves the slot empty, and that empty slot is what ends the sequence in the
  // completion callback.
  dialog_->addButton(l(tx::cancel), AppDialog::Button::plain, [dp] {
    if (dp) dp->finish(QVariant());
  });
}

// Clicks the first row whose name ends in the player's id and returns false if there is none. The
// dash in front of the id keeps 7 from matching 17.
bool TeamPlayerSwapSheet::tapMember(const QString& playerId) {
  for (auto* b : findChildren<QPushButton*>())
    if (b->objectName().startsWith(QStringLiteral("member-")) &&
        b->objectName().endsWith(QLatin1Char('-') + playerId)) {
      b->click();
      return true;
    }
  return false;
}

void showTeamPlayerSwapSheet(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId) {
  QPointer<QWidget> caller(from);
  // Drops any earlier choice, so closing this sheet without a click cannot act on an old one.
  pendingSelection().reset();
  kit::openDialog(
      from, QStringLiteral("swapSheetDialog"),
      [&c, tournamentId](AppDialog& d) -> QWidget* { return new TeamPlayerSwapSheet(c, tournamentId, &d); },
      [caller, &c, tournamentId](std::optional<QVariant> v) {
        // Takes the choice and empties the slot; from here on the captured shared pointer keeps it
        // alive through the picker and the timer.
        auto sel = pendingSelection();
        pendingSelection().reset();
        if (!v || !sel || !caller) return;
        const auto& l = l10n();
        kit::pickers().pickPlayer(
            caller, c, l(tx::chooseReplacement),
            [sel](const db::Player& p) { return swapCandidate(p, sel->oldPlayerId, sel->partIds); },
            [caller, &c, tournamentId, sel](std::optional<db::Player> chosen) {
              if (!chosen || !caller) return;
              const db::Player player = *chosen;
              // With the caller as context, Qt drops the delayed call if that widget is destroyed
              // first. The player is captured by value because the picker's argument does not last
              // that long.
              QTimer::singleShot(300, caller, [caller, &c, tournamentId, sel, player] {
                if (!caller) return;
                // Exceptions must not escape into Qt's event loop, so all are caught here. A
                // StateError is shown to the user, anything else goes to reportFailure(), and both
                // paths return before the success message.
                try {
                  providers::turnierProviders(c).turnierRepositoryProvider().replaceTeamPlayer(
                      player.id, sel->oldPlayerId, sel->teamId, tournamentId);
                } catch (const StateError& e) {
                  KugelixSnackBar::show(caller,
                                        e.code() == QStringLiteral("player_already_in_tournament")
                                            ? l10n()(tx::alreadyInTournament)
                                            : friendlyError(l10n(), e),
                                        4000, KugelixSnackBarKind::error);
                  return;
                } catch (...) {
                  reportFailure(std::current_exception(), QStringLiteral("TeamPlayerSwapSheet · swap"));
                  return;
                }
                KugelixSnackBar::show(caller, l10n()(tx::swapped).arg(db::PlayerDisplayName::displayName(player)), 4000,
                                      KugelixSnackBarKind::success);
              });
            });
      });
}

}  // namespace kx::turnierrun

#include "moc_team_player_swap_sheet.cpp"
