/*
 * Does the calculations behind a wizard form whose numbers stay typed text until they are needed.
 * wizardNumber reads that text, and each caller picks its own fallback for a missing or unusable
 * value. Adding and removing players keeps three containers in step. The settings can be read out
 * as a configuration and overwritten from one, and at the end the same fields become summary rows
 * and a creation request. The variant limits which systems are allowed, so changing it goes
 * through chooseVariant.
 */
#include "features/tournaments/wizard_form.h"

#include <cmath>

#include "core/turnier/system_table.h"
#include "core/turnier/lane_planning.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/clock.h"
#include "features/tournaments/create_form.h"
#include "core/tournament_config/entry_fee_format.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/tournament_setup_texts.h"

namespace kx {

namespace lt = texts::tsetupLabels;
namespace wt = texts::tsetupWizard;

// Empty text, "4.5" or a number too large for int gives none. Zero and negative numbers pass, so
// callers check the range themselves.
std::optional<int> wizardNumber(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

QString WizardForm::defaultName(const AppLocalizations& l, const QDate& today) {
  return l(lt::typeMini) + QLatin1Char(' ') + formatDate(u"EEEE", l.language(), today) + QStringLiteral(", ") +
         formatDate(u"yMd", l.language(), today);
}

int WizardForm::estimateMinutes() const {
  const int r = wizardNumber(rounds).value_or(0), t = wizardNumber(timeLimit).value_or(0);
  if (r < 1 || t < 1) return 0;
  // Adds a fifth to the pure playing time: 4 rounds of 45 minutes are 180 minutes, times 1.2 gives
  // 216.
  return int(std::lround(double(r) * double(t) * 1.2));
}

int WizardForm::neededLanes() const {
  const int present = wizardNumber(players).value_or(0);
  // Counts full teams, then pairs of teams: 12 players in threes make 4 teams and need 2 lanes, 11
  // make 3 teams and need 1. This goes by the typed head count, while teamCount goes by the
  // players actually chosen.
  const int teams = teamSize < 1 ? 0 : int(present / teamSize);
  return teams >= 2 ? teams / 2 : 0;
}

int WizardForm::teamCount() const {
  const int n = int(playerIds.size());
  // The split into teams is left to TurnierLogic. With a team size of 1, or fewer than two
  // players, the number of players itself is returned.
  if (teamSize > 1 && n >= 2) return int(TurnierLogic::teamSizes(n, int(teamSize)).size());
  return n;
}

void WizardForm::chooseVenue(const std::optional<QString>& id) {
  venueId = id;
  // The lane ids were staged for the previous venue and must not outlive it. Choosing the same
  // venue again clears them too.
  laneIds.clear();
}

void WizardForm::addPlayerIds(const QStringList& ids) {
  for (const QString& id : ids) {
    // A known id is skipped, so adding it again keeps the draft already filled in for it. A new id
    // goes into playerIds, drafts and draftOrder together, and removePlayer takes it out of all
    // three.
    if (playerIds.contains(id)) continue;
    playerIds << id;
    drafts.insert(id, RegistrationDraft(id));
    draftOrder << id;
  }
}

void WizardForm::removePlayer(const QString& id) {
  playerIds.removeAll(id);
  // What was entered in the draft is lost; adding the player again starts with a new one.
  drafts.remove(id);
  draftOrder.removeAll(id);
}

QStringList WizardForm::bySuggestions() const {
  QStringList v;
  // Walks draftOrder because a QHash has no dependable order. A draft without the entry
  // contributes an empty string.
  for (const QString& id : draftOrder) v << drafts.value(id).registeredBy.value_or(QString());
  return distinctSorted(v);
}

QStringList WizardForm::teamSuggestions() const {
  QStringList v;
  for (const QString& id : draftOrder) v << drafts.value(id).registeredTeam.value_or(QString());
  return distinctSorted(v);
}

void WizardForm::chooseVariant(int64_t v) {
  // Has to be set first, because offersSystem reads it.
  variant = v;
  if (!offersSystem(system)) system = db::TournamentSystem::swiss;
}

// Collects the settings that can serve as a template. Name, venue, lanes and players are not part
// of it.
TournamentConfig WizardForm::currentConfig() const {
  TournamentConfig c;
  c.type = 2;
  c.teamSize = teamSize;
  c.tournamentSystem = system;
  c.variant = variant;
  c.tieBreak = tieBreak;
  c.endsAfterTimeLimit = endsAfterTimeLimit;
  // Unreadable text leaves rounds and time limit as TournamentConfig initialises them, whereas the
  // points fall back to 13.
  if (auto r = wizardNumber(rounds)) c.rounds = *r;
  if (auto t = wizardNumber(timeLimit)) c.roundTimeLimit = *t;
  c.pointsToWin = wizardNumber(points).value_or(13);
  c.pointsWin = 1;
  c.entryFeeCents = entryFeeCentsFromInput(entryFee);
  c.maxTeams = std::nullopt;
  c.maxParticipants = std::nullopt;
  c.assignLanesOnDraw = assignLanesOnDraw;
  c.showOnScoreboard = showOnScoreboard;
  c.autoDelete = autoDelete;
  c.keepGroupsTogether = false;
  c.swissBuchholz = true;
  c.swissPairingPattern = 0;
  c.swissAvoidRepeats = true;
  c.swissAvoidDoubleByes = true;
  c.manualPairing = false;
  c.helpersEnabled = true;
  return c;
}

// Overwrites the settings a configuration carries and leaves name, players, venue and lanes as
// they are.
void WizardForm::applyConfig(const TournamentConfig& c) {
  teamSize = c.teamSize;
  system = c.tournamentSystem;
  variant = c.variant;
  tieBreak = c.tieBreak;
  rounds = c.rounds ? QString::number(*c.rounds) : QString();
  timeLimit = c.roundTimeLimit ? QString::number(*c.roundTimeLimit) : QString();
  // Forces the value into 0 to 2, so a 5 becomes 2.
  endsAfterTimeLimit = std::clamp<int64_t>(c.endsAfterTimeLimit, 0, 2);
  points = QString::number(c.pointsToWin);
  entryFee = entryFeeInputFromCents(c.entryFeeCents);
  assignLanesOnDraw = c.assignLanesOnDraw;
  showOnScoreboard = c.showOnScoreboard;
  autoDelete = c.autoDelete;
  // Must come last: a configuration may pair a variant with a system not offered for it, and the
  // system then becomes swiss.
  chooseVariant(variant);
}

std::vector<std::pair<QString, QString>> WizardForm::summaryRows(const AppLocalizations& l) const {
  const QString dash = l(wt::emptyValue);
  std::vector<std::pair<QString, QString>> rows;
  rows.push_back({l(lt::nameLabel), name.trimmed()});
  rows.push_back({l(wt::playersPresent), QString::number(playerIds.size())});
  rows.push_back({l(lt::formatCaption), teamSizeLabel(l, teamSize)});
  rows.push_back({l(lt::variantCaption), tournamentVariantLabel(l, variant != 0 ? 1 : 0)});
  rows.push_back({l(lt::systemCaption), systemName(l, system, variant != 0)});
  // This row exists for variant 0 alone, so the number of rows is not fixed.
  if (variant == 0) rows.push_back({l(texts::tsetupFields::tbField), TieBreakField::labelFor(l, int(tieBreak))});
  rows.push_back({l(wt::rowDrawMode), variant == 1 ? tournamentVariantLabel(l, 1) : systemName(l, system)});
  rows.push_back({l(lt::roundsCaption), rounds.trimmed().isEmpty() ? dash : rounds.trimmed()});
  // Unreadable text, 0 and negative numbers show the dash, the same cases in which creationRequest
  // leaves the limit out.
  const int limit = wizardNumber(timeLimit).value_or(0);
  rows.push_back(
      {l(lt::timeLimitCaption), limit > 0 ? QString::number(limit) + QLatin1Char(' ') + l(lt::minuteUnit) : dash});
  rows.push_back({l(lt::pointsToWin), points.trimmed().isEmpty() ? QStringLiteral("13") : points.trimmed()});
  rows.push_back({l(lt::feeLabel), entryFee.trimmed().isEmpty() ? dash : entryFee.trimmed()});
  rows.push_back({l(wt::rowLanes), assignLanesOnDraw ? l(wt::lanesFixed) : l(wt::lanesFree)});
  rows.push_back({l(lt::scoreboard), showOnScoreboard ? l(wt::yes) : l(wt::no)});
  rows.push_back({l(lt::autoDelete), autoDelete ? l(wt::yes) : l(wt::no)});
  return rows;
}

CreationRequest WizardForm::creationRequest(const AppLocalizations& l, const QString& organizationId,
                                            const std::optional<QString>& userId) const {
  CreationRequest r;
  const QString n = name.trimmed();
  // A blank name is replaced by the type label.
  r.name = n.isEmpty() ? l(lt::typeMini) : n;
  r.organizationId = organizationId;
  r.playerIds = playerIds;
  r.startDate = Clock::instance().nowLocal();
  r.type = 2;
  auto& o = r.options;
  o.createdByUserId = userId;
  o.venueId = venueId;
  o.teamSize = teamSize;
  // Checked again here because system is a plain field that can be set without going through
  // chooseVariant.
  o.tournamentSystem = offersSystem(system) ? system : db::TournamentSystem::swiss;
  o.variant = variant;
  o.tieBreak = tieBreak;
  // The typed rounds are handed on just for a system that plans its rounds under this variant;
  // otherwise they are left out.
  if (systemRow(system).plannedRounds(variant == db::TournamentVariant::supermelee))
    if (auto v = wizardNumber(rounds)) o.rounds = *v;
  const int limit = wizardNumber(timeLimit).value_or(0);
  // The rule for the end of the time limit travels with the limit and is never set without one.
  if (limit >= 1) {
    o.roundTimeLimit = limit;
    o.endsAfterTimeLimit = endsAfterTimeLimit;
  }
  o.pointsToWin = wizardNumber(points).value_or(13);
  o.entryFee = entryFeeCentsFromInput(entryFee);
  o.assignLanesOnDraw = assignLanesOnDraw;
  // Lanes staged earlier stay out of the request when they are not to be assigned on the draw.
  if (assignLanesOnDraw) o.laneIds = encodeLaneIds(laneIds);
  o.showOnScoreboard = showOnScoreboard;
  o.autoDelete = autoDelete;
  o.draw = false;
  // Metadata is keyed by player id, so each draft finds its player whatever the order.
  for (const QString& id : draftOrder) {
    const RegistrationDraft& d = drafts.value(id);
    r.metadata[id] = d.metadata();
  }
  // groupOf files this status under upcoming.
  r.status = 6;
  r.skipSelectWhenStatusFails = false;
  return r;
}

QString durationText(const AppLocalizations& l, int m) {
  if (m < 60) return QString::number(m) + QLatin1Char(' ') + l(lt::minuteUnit);
  // 140 minutes give 140 / 60 = 2 and 140 % 60 = 20, so 2 h 20; 180 minutes leave no rest and the
  // minutes are dropped.
  const int h = m / 60, rest = m % 60;
  if (rest == 0) return QString::number(h) + QStringLiteral(" h");
  return QString::number(h) + QStringLiteral(" h ") + QString::number(rest) + QLatin1Char(' ') + l(lt::minuteUnit);
}

}  // namespace kx
