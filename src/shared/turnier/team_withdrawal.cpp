/*
 * Asks for confirmation, writes the withdrawal through the repository and turns the outcome into a
 * message for the caller. An unconfirmed question returns a result with both flags false and no
 * message.
 */
#include "shared/turnier/team_withdrawal.h"

#include <QPointer>
#include <QWidget>

#include "core/providers/turnier_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kit.h"

namespace kx {

namespace rt = texts::turnierRegistration;

TeamWithdrawal withdrawTeamAsked(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                                 const db::TournamentTeam& team, const QString& label,
                                 const std::function<void(const std::function<void()>&)>& around) {
  const auto& l = kit::l10n();
  auto& repo = providers::turnierProviders(c).turnierRepositoryProvider();
  kit::ConfirmSpec spec;
  spec.title = l(rt::withdrawTeam);
  bool played = false;
  for (const auto& m : repo.getRoundMatches(tournamentId))
    if (m.teamAId == team.id || m.teamBId == team.id) played = true;
  spec.message = l(played ? rt::withdrawPlayedQuestion : rt::withdrawQuestion).arg(label);
  spec.objectName = QStringLiteral("ConfirmWithdrawTeam");
  spec.cancel = l(rt::cancel);
  spec.confirm = l(rt::withdrawTeam);
  // The question may outlive `from`, so nothing is written once that widget is gone.
  QPointer<QWidget> asking(from);
  if (!kit::confirmNow(from, spec) || !asking) return {};
  TeamWithdrawal out;
  std::optional<QString> promoted;
  // The exception is caught in here, so `around` also gets to finish its own work after a failed
  // write.
  const auto write = [&] {
    try {
      promoted = repo.withdrawTurnierTeam(team.id, tournamentId);
    } catch (const std::exception& e) {
      out.failed = true;
      out.message = friendlyError(l, e);
    }
  };
  // `around` has to run `write` before it returns: the outcome is read right after, and `write`
  // refers to locals of this call.
  if (around) around(write);
  else write();
  if (out.failed) return out;
  out.done = true;
  out.message = l(promoted ? rt::withdrawnPromoted : rt::withdrawn);
  return out;
}

}  // namespace kx
