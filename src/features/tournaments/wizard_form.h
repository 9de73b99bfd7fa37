#pragma once
// The mini-tournament wizard's state: what the four steps stage, the
// numbers read from its text fields, templates, the lane and team counts, the
// summary and what the finish hands to the stores.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/tournaments.h"
#include "core/tournament_config/tournament_config.h"
#include "core/turnier/system_table.h"
#include "core/turnier/turnier_types.h"
#include "features/tournaments/tournament_creation.h"
#include "core/turnier/registration_draft.h"

namespace kx {

class AppLocalizations;

// The trimmed text as a whole number, or none.
std::optional<int> wizardNumber(const QString& text);

struct WizardForm {
  QString name;
  QString players = QStringLiteral("12");
  int64_t teamSize = 3;
  int64_t system = db::TournamentSystem::swiss;
  int64_t variant = db::TournamentVariant::supermelee;
  int64_t tieBreak = db::TieBreak::ballDifference;
  QString rounds = QStringLiteral("4");
  QString timeLimit;
  int64_t endsAfterTimeLimit = 1;
  QString points = QStringLiteral("13");
  QString entryFee;
  bool assignLanesOnDraw = false;
  bool showOnScoreboard = true;
  bool autoDelete = false;
  std::optional<QString> venueId;
  QStringList laneIds;
  QStringList playerIds;
  QStringList draftOrder;
  QHash<QString, RegistrationDraft> drafts;

  // "Miniturnier Dienstag, 3.6.2025".
  static QString defaultName(const AppLocalizations& l10n, const QDate& today);
  // Minutes of the bar's estimate (0 without rounds or limit).
  int estimateMinutes() const;
  int neededLanes() const;
  int teamCount() const;
  bool oddTeamsNotice() const { return teamCount() > 2 && teamCount() % 2 == 1; }
  void chooseVenue(const std::optional<QString>& id);
  void addPlayerIds(const QStringList& ids);
  void removePlayer(const QString& id);
  QStringList bySuggestions() const;
  QStringList teamSuggestions() const;

  // Knock-out has no rule for mixing teams anew each round (who would go
  // on?), so supermêlée does not offer it; choosing supermêlée leaves it.
  bool offersSystem(int64_t code) const {
    return variant != db::TournamentVariant::supermelee || systemRow(code).engine().wizardOffersSupermelee();
  }
  void chooseVariant(int64_t v);

  TournamentConfig currentConfig() const;
  void applyConfig(const TournamentConfig& c);

  // The summary's rows (label, value).
  std::vector<std::pair<QString, QString>> summaryRows(const AppLocalizations& l10n) const;
  // The finish: created undrawn with registration open.
  CreationRequest creationRequest(const AppLocalizations& l10n, const QString& organizationId,
                                  const std::optional<QString>& userId) const;
};

// The calculator's duration text: "45 Min.", "3 h", "2 h 20 Min.".
QString durationText(const AppLocalizations& l10n, int minutes);

}  // namespace kx
