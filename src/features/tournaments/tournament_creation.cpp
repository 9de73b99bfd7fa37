/*
 * Creates and draws the tournament first, then makes the smaller writes that need its id, noting
 * the ones that fail instead of giving up. runCreation() collects the failed parts as short keys,
 * notStoredMessage() turns them into a sentence, and runCreationTelling() shows it and copes with
 * a screen that goes away meanwhile.
 */
#include "features/tournaments/tournament_creation.h"

#include <QPointer>
#include <QWidget>

#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {

namespace ct = texts::tsetupCreate;

CreationOutcome runCreation(providers::ProviderContainer& c, const CreationRequest& r) {
  CreationOutcome out;
  // Left outside any try block: without an id none of the steps below could run, so the exception
  // goes to the caller.
  out.id = tournamentProviders(c).tournamentsRepositoryProvider().createAndDraw(r.name, r.organizationId, r.playerIds,
                                                                                r.startDate, r.type, r.options);
  bool directorsFailed = false;
  // Each director has a try block of their own, so one failure does not keep the rest from being
  // assigned; three failures still give a single "directors" entry.
  for (const QString& userId : r.directorIds) {
    try {
      tournamentProviders(c).tournamentsRepositoryProvider().assignDirector(r.organizationId, out.id, userId);
    } catch (const std::exception&) {
      directorsFailed = true;
    }
  }
  if (directorsFailed) out.notStored << QStringLiteral("directors");
  if (!r.metadata.empty()) {
    try {
      turnierProviders(c).turnierRepositoryProvider().applyRegistrationMetadata(out.id, r.metadata);
    } catch (const std::exception&) {
      out.notStored << QStringLiteral("registration");
    }
  }
  bool statusOk = true;
  if (r.status) {
    try {
      tournamentProviders(c).tournamentsRepositoryProvider().setStatus(out.id, *r.status);
    } catch (const std::exception&) {
      statusOk = false;
      out.notStored << QStringLiteral("status");
    }
  }
  // Without a requested status nothing is selected. If the write failed, the tournament is
  // selected only when skipSelectWhenStatusFails is false.
  if (r.status && (statusOk || !r.skipSelectWhenStatusFails)) c.selectedTournamentControllerProvider().select(out.id);
  if (r.reveal) {
    auto& reveal = turnierProviders(c).turnierRevealProvider();
    const auto prev = reveal.get();
    // The number goes up by one, 4 to 5 or 1 at the start, so a second request differs from the
    // one before.
    reveal.set(providers::PairingReveal{1, prev ? prev->seq + 1 : 1, out.id});
  }
  return out;
}

QString notStoredMessage(const AppLocalizations& l, const QStringList& parts) {
  if (parts.isEmpty()) return {};
  QStringList named;
  for (const QString& p : parts) {
    if (p == QLatin1String("directors")) named << l(ct::partDirectors);
    else if (p == QLatin1String("registration")) named << l(ct::partRegistration);
    else if (p == QLatin1String("status")) named << l(ct::partStatus);
  }
  return l(ct::partlyStoredPre) + named.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString creationFailureText(const AppLocalizations& l, const std::exception& e) {
  if (const auto* se = dynamic_cast<const StateError*>(&e)) return se->message();
  return l(texts::tsetupLabels::somethingWrong);
}

std::optional<CreationOutcome> runCreationTelling(QWidget* screen, providers::ProviderContainer& c,
                                                  const CreationRequest& r, const std::function<void()>& failed) {
  const auto& l = kit::l10n();
  // Both are taken before the creation, as window() could not be asked of a screen that is gone
  // afterwards.
  QPointer<QWidget> self(screen);
  QPointer<QWidget> host(screen->window());
  CreationOutcome out;
  try {
    out = runCreation(c, r);
  } catch (const std::exception& e) {
    if (!self) return std::nullopt;
    // `failed` must leave the screen alive, since the message is shown on it next.
    if (failed) failed();
    KugelixSnackBar::show(screen, creationFailureText(l, e), 4000, KugelixSnackBarKind::error);
    return std::nullopt;
  }
  if (!self) return std::nullopt;
  if (!out.notStored.isEmpty() && host)
    KugelixSnackBar::show(host, notStoredMessage(l, out.notStored), 6000, KugelixSnackBarKind::error);
  return out;
}

}  // namespace kx
