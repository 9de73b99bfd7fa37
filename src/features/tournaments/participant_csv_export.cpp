/*
 * Turns a tournament's participants into a CSV table and saves it, with the outcome shown in a
 * snack bar. The export runs in one pass: build the table, turn it into text, make a dated file
 * name, save. Team names are not worked out during that pass. The caller hands in a map from team
 * id to name, which participantsCsvTeamNames can build from the tournament's teams.
 */
#include "features/tournaments/participant_csv_export.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>

#include "core/util/clock.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {

namespace at = texts::tadminActions;

CsvTable buildParticipantsCsv(const AppLocalizations& l, const std::vector<TournamentWithPlayer>& participants,
                              const QHash<QString, QString>& teamNames, const db::Tournament& t) {
  // A missing teamSize counts as 1, so such a tournament gets no team column.
  const bool team = t.type == 4 && t.teamSize.value_or(1) > 1;
  const bool group = t.type == 1;
  CsvTable rows;
  QStringList head{l(at::csvPosition), l(at::csvFirstName), l(at::csvLastName), l(at::csvNickname), l(at::csvGuest)};
  if (team) head << l(at::csvTeam);
  if (group) head << l(at::csvGroup);
  rows.push_back(head);
  // Sorts a copy, so the caller's list keeps its order. Participants with equal positions may come
  // out in either order, as std::sort is not stable.
  auto sorted = participants;
  std::sort(sorted.begin(), sorted.end(), [](const TournamentWithPlayer& a, const TournamentWithPlayer& b) {
    return a.participant.currentPosition < b.participant.currentPosition;
  });
  for (const auto& p : sorted) {
    QStringList row{QString::number(p.participant.currentPosition), p.player.firstName, p.player.lastName,
                    p.player.nickname.value_or(QString()), p.player.isGuest.value_or(false) ? l(at::yes) : l(at::no)};
    // Optional cells must follow the order in which the header added its columns. A participant
    // without a team, or with an id the map lacks, gets an empty cell, so the row keeps its
    // length.
    if (team) row << (p.participant.teamId ? teamNames.value(*p.participant.teamId) : QString());
    if (group) row << (p.participant.groupNo ? QString::number(*p.participant.groupNo) : QString());
    rows.push_back(row);
  }
  return rows;
}

QHash<QString, QString> participantsCsvTeamNames(const db::Tournament& t,
                                                 const std::vector<db::TournamentTeam>& teams) {
  QHash<QString, QString> out;
  // An unset variant does not equal 0, so it gives an empty map too.
  if (t.type != 4 || t.variant != std::optional<int64_t>(0) || t.teamSize.value_or(1) < 2) return out;
  for (const auto& team : teams) {
    const QString name = team.name.value_or(QString()).trimmed();
    out.insert(team.id, name.isEmpty() ? QStringLiteral("Team ") + QString::number(team.teamNo) : name);
  }
  return out;
}

QString participantsCsvFileName(const AppLocalizations& l, const QString& tournamentName, const QDate& today) {
  QString name = tournamentName;
  static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|\\r\\n\\t]"));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  name.replace(bad, QStringLiteral(" "));
  name.replace(blanks, QStringLiteral(" "));
  name = name.trimmed();
  if (name.isEmpty()) name = l(at::csvFallbackName);
  return name + QLatin1Char('-') + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

void exportParticipantsCsv(QWidget* from, const AppLocalizations& l,
                           const std::vector<TournamentWithPlayer>& participants,
                           const QHash<QString, QString>& teamNames, const db::Tournament& t) {
  if (participants.empty()) {
    KugelixSnackBar::show(from, l(at::nothingToExport));
    return;
  }
  try {
    const QString text = toCsv(buildParticipantsCsv(l, participants, teamNames, t));
    const QDate today = Clock::instance().nowLocal().toQDateTime().date();
    const auto path = saveTextFile(from, l(at::exportParticipants), participantsCsvFileName(l, t.name, today), text);
    // Without a path nothing is reported, neither success nor failure.
    if (!path) return;
    KugelixSnackBar::show(from, l(at::exported) + *path, 4000, KugelixSnackBarKind::success);
  } catch (const std::exception&) {
    KugelixSnackBar::show(from, l(at::exportFailed), 4000, KugelixSnackBarKind::error);
  }
}

}  // namespace kx
