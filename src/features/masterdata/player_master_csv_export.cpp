/*
 * Turns a list of players into a CSV table and lets the user save it. The export first stops on an
 * empty list, then builds the table, turns it into text and hands that to the save dialog together
 * with a dated file name. The table is built without any widget, so its content depends on the
 * players, the language and the local time zone alone.
 */
#include "features/masterdata/player_master_csv_export.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "core/players/player_classes.h"
#include "shared/masterdata/masterdata_host.h"
#include "features/masterdata/pick_player_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {
// An unset value becomes an empty cell, so the columns after it keep their place.
QString opt(const std::optional<QString>& s) { return s.value_or(QString()); }
QString num(const std::optional<int64_t>& n) { return n ? QString::number(*n) : QString(); }
// Local time, so a moment close to midnight can show another day than it has in UTC.
QString stamp(const Timestamp& t) { return t.toQDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
}  // namespace

CsvTable buildPlayersMasterCsv(const std::vector<db::Player>& players, const AppLocalizations& l) {
  std::vector<db::Player> sorted = players;
  sortByLowerListName(sorted);
  const QString yes = l(tx::yes), no = l(tx::no);
  // An unset flag reads as no; the cell is never empty.
  auto flag = [&](std::optional<bool> b) { return b.value_or(false) ? yes : no; };
  CsvTable t;
  // Titles and cells are matched by position alone: a new column needs its entry at the same place
  // here and in the row below.
  t.push_back({l(tx::playerNumber),    l(tx::colFirstName), l(tx::colLastName),      l(tx::colNickname),
               l(tx::colGender),       l(tx::yearOfBirth),  l(tx::performanceClass), l(tx::homeTown),
               l(tx::colEmail),        l(tx::colPhone),     l(tx::colLicense),       l(tx::guestPlayer),
               l(tx::trainer),         l(tx::colActive),    l(tx::colVoice),         l(tx::colReturn),
               l(tx::colAvailability), l(tx::colNotes),     l(tx::colCreated),       l(tx::colUpdated)});
  for (const auto& p : sorted) {
    const auto cls = playerClassLabel(l, p.ageClass ? std::optional<int>(int(*p.ageClass)) : std::nullopt);
    t.push_back(
        {num(p.playerNumber),
         p.firstName,
         p.lastName,
         opt(p.nickname),
         opt(p.gender),
         num(p.birthYear),
         cls.value_or(QString()),
         opt(p.homeTown),
         opt(p.email),
         opt(p.phone),
         opt(p.licenseNumber),
         flag(p.isGuest),
         flag(p.isTrainer),
         flag(p.active),
         flag(p.voiceAssistant),
         p.returnDate ? p.returnDate->toQDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString(),
         opt(p.availability),
         opt(p.notes),
         stamp(p.createdAt),
         stamp(p.updatedAt)});
  }
  return t;
}

QString playersMasterCsvFileName(const AppLocalizations& l, const QDate& today) {
  return l(tx::csvFileName) + QLatin1Char('-') + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

void exportPlayersMasterCsv(QWidget* messenger, const AppLocalizations& l, const std::vector<db::Player>& players) {
  // The messenger may be destroyed while the save dialog is open; the guarded pointer then reads
  // as null instead of dangling.
  QPointer<QWidget> m(messenger);
  if (players.empty()) {
    showInfo(m, l(tx::csvNothing));
    return;
  }
  try {
    const QString text = toCsv(buildPlayersMasterCsv(players, l));
    const auto path =
        saveTextFile(messenger, l(tx::masterCsv), playersMasterCsvFileName(l, QDate::currentDate()), text);
    // Without a path back, nothing is reported, neither success nor failure.
    if (path) showSuccess(m, l(tx::exportedPrefix) + *path);
  } catch (const std::exception&) {
    showError(m, l(tx::csvFailed));
  }
}

}  // namespace kx::masterdata
