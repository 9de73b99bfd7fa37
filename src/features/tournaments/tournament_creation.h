#pragma once
// Storing a new tournament in one user action: the tournament with its
// participants or teams, then its directors, the registration details, the
// status and the selection, and the pairing reveal of round 1. Both the create
// screen and the mini-tournament wizard run it.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/turnier_repository.h"

class QWidget;

namespace kx {

class AppLocalizations;

struct CreationRequest {
  QString name;
  QString organizationId;
  QStringList playerIds;
  Timestamp startDate;
  int64_t type = 4;
  CreateTournamentOptions options;
  QStringList directorIds;
  std::map<QString, RegistrationMetadata> metadata;  // empty: nothing stored
  std::optional<int64_t> status;                     // written after the creation
  bool skipSelectWhenStatusFails = true;             // else select whatever the status write did
  bool reveal = false;                               // ask for the reveal of round 1
};

struct CreationOutcome {
  QString id;
  // What a follow-up step could not store: "directors", "registration", "status".
  QStringList notStored;
};

// Runs every step; a failure of createAndDraw itself propagates (nothing is stored then).
CreationOutcome runCreation(providers::ProviderContainer& c, const CreationRequest& r);

// The message for the parts not stored (empty when everything was stored).
QString notStoredMessage(const AppLocalizations& l10n, const QStringList& parts);
// The snack bar text of a failed creation: a state error's code, else the generic text.
QString creationFailureText(const AppLocalizations& l10n, const std::exception& e);
// Runs the creation for the screen the member pressed on. A failure runs
// `failed`, is told on the screen and gives none; the parts not stored are
// told on the window, as the screen closes after a creation. None too when
// the screen went while the creation ran.
std::optional<CreationOutcome> runCreationTelling(QWidget* screen, providers::ProviderContainer& c,
                                                  const CreationRequest& r, const std::function<void()>& failed);

}  // namespace kx
