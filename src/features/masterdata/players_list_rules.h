#pragma once
// The rules of the players tab without widgets: the stored filters, sort
// keys, filtering, sorting and sections of the list, the row texts, the
// duplicate groups and the player list PDF rows. All text comparisons
// compare UTF-16 code units; there is no language-aware collation.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"

namespace kx {
class AppLocalizations;
class ListFiltersController;
}  // namespace kx

namespace kx::masterdata {

// The home-town filter's "without home town" value: NUL before "__none__",
// which no town name holds.
inline const QString kNoHomeTownValue = QString(QChar(0)) + QStringLiteral("__none__");

struct PlayersTabFilters {
  QString query;
  std::optional<QString> gender;
  std::optional<bool> guest;
  std::optional<QString> selectedLetter;
  bool showAlphabetBar = false;
  std::optional<QString> homeTown;
  bool groupByTown = false;
  bool groupByClass = false;
  std::optional<bool> activity;
  bool showDeactivated = false;
  std::optional<int> classFilter;
  bool hideAuto = false;

  // The seven stored filters as the controller loaded them.
  static PlayersTabFilters fromStored(const ListFiltersController& f);
  // "town", "class" or "none" for filters.players.group.
  QString storedGroup() const;
  bool grouped() const { return groupByTown || groupByClass; }
};

// Trimmed nickname, else the first name as stored; lower-cased.
QString sortKey(const db::Player& p);
// The first character of the sort key, upper-cased; empty for an empty key.
QString firstLetter(const db::Player& p);
// The distinct non-empty first letters of all players, in code-unit order.
QStringList playerLetters(const std::vector<db::Player>& players);

bool passesPlayersFilter(const db::Player& p, const PlayersTabFilters& f, const QSet<QString>& activeIds);
// The listed players: filtered, then sorted for the grouping.
std::vector<db::Player> listedPlayers(const std::vector<db::Player>& all, const PlayersTabFilters& f,
                                      const QSet<QString>& activeIds);
// The section title of a player (class label, home town or first letter).
QString sectionOf(const db::Player& p, const PlayersTabFilters& f, const AppLocalizations& l10n);
// Sections show when grouped, or with the alphabet bar on, no letter chosen
// and at least two letters.
bool showsSections(const PlayersTabFilters& f, int letterCount);
bool showsAlphabetBar(const PlayersTabFilters& f, int letterCount);

// One entry of the built list: a section header or a player row.
struct PlayerListEntry {
  bool header = false;
  QString title;     // headers
  int player = -1;   // index into the listed players
  int position = 0;  // rows: position counted over the whole list
};
std::vector<PlayerListEntry> buildPlayerList(const std::vector<db::Player>& listed, const PlayersTabFilters& f,
                                             bool sectioned, const AppLocalizations& l10n);

// The row title: "Jo · Johanna Berg" when the nickname differs from the
// first name (ignoring case and the ends' blanks), else the formal name.
QString playerTitle(const db::Player& p);
// The subtitle line's parts joined by " • "; empty without any.
QString playerSubtitle(const db::Player& p, bool groupByTown, const AppLocalizations& l10n);

// ---- duplicates ----
QString dupKey(const db::Player& p);
int infoScore(const db::Player& p);
QString dupGroupName(const db::Player& p);
QString dupInfoSummary(const db::Player& p);
// Groups of more than one player sharing a key; each best record first
// (score, then id), groups by their best record's lower-cased name.
std::vector<std::vector<db::Player>> duplicateGroups(const std::vector<db::Player>& players);

// ---- player list PDF ----
struct PlayerPdfRow {
  QString name, info, email, phone;
};
PlayerPdfRow playerPdfRow(const db::Player& p, const AppLocalizations& l10n);
// "40 Spieler", or "5 von 40" when not all are listed.
QString playerPdfCountLine(int rows, int all, const AppLocalizations& l10n);

// ---- player groups ----
// "3–5", "≥3", "≤8", or none.
std::optional<QString> rangeLabel(std::optional<int64_t> min, std::optional<int64_t> max);

// ---- player editing ----
// None for an empty text; else the integer from 1900 to `thisYear`.
bool birthYearValid(const QString& text, int thisYear);
// "kehrt heute zurück", "... morgen ...", "kehrt in N Tagen zurück"; none
// for a date before today.
std::optional<QString> returnHint(const QDate& today, const QDate& returnDate, const AppLocalizations& l10n);

}  // namespace kx::masterdata
