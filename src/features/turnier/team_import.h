#pragma once
// A team list on its way into a tournament: the editable drafts of the
// import screen, how a line finds its player, and the import itself. A
// retried import goes on where the failed one stopped: drafts already
// imported are left alone and a guest created for a line is used again.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/db/tables/players.h"
#include "core/import/team_list_import.h"

namespace kx {

class PlayersRepository;
class TurnierRepository;

struct TeamImportDraft {
  QString name;
  QStringList players;
  // Rows (0-based, in `players`) that create a new guest even when a player matches.
  std::set<int> forcedNew;
  // Rows naming the same person as an earlier row of the same name; without
  // the mark two lines of one name are two people.
  std::set<int> samePerson;
  // Set once the draft's registrations (and team) are written, with how many people.
  bool imported = false;
  int registered = 0;
  // Per row: the text a guest was created for and its id.
  std::vector<std::optional<std::pair<QString, QString>>> createdGuests;

  static TeamImportDraft from(const import::ImportedTeam& team);
  static TeamImportDraft empty();

  bool forceNewFor(int row) const { return forcedNew.count(row) > 0; }
  void toggleForceNew(int row);
  // Drops the row's marks; marks of later rows move down by one.
  void removeForceNew(int row);
  // The first earlier row with the same name (trimmed, case and accents
  // aside), or -1.
  int repeatOf(int row) const;
  bool samePersonFor(int row) const { return samePerson.count(row) > 0 && repeatOf(row) >= 0; }
  void toggleSamePerson(int row);
  void addPlayer(const QString& text = {});
  void removePlayer(int row);
  // The guest created earlier for this row, while its text is unchanged.
  std::optional<QString> createdGuest(int row) const;
};

// The drafts of an import: one per imported team, or one empty draft.
std::vector<TeamImportDraft> draftsFrom(const std::vector<import::ImportedTeam>& teams);

// Non-blank player lines over all drafts.
int importPlayerCount(const std::vector<TeamImportDraft>& drafts);

// First name and last name of a new guest: blanks collapsed, split at the
// last blank ("Anna Maria Schmidt" → "Anna Maria" / "Schmidt").
std::pair<QString, QString> splitImportedPlayerName(const QString& text);

// The club's players a line may match, with their names prepared once.
// Taking a line for the wrong member merges two people, so a line matches
// only a name it plainly is: the whole name (either order) or the nickname,
// or the last name with the same first name or its initial ("E. Becker").
// A shared first or last name alone is no match, and neither is a line
// that fits two players equally well: the line becomes a new guest.
class ImportCandidates {
 public:
  explicit ImportCandidates(const std::vector<db::Player>& players);
  // The player a line would use, or none (blank, no match or two alike).
  std::optional<db::Player> match(const QString& line) const;
  // The same, never answering with one of `skip` (guests this import created).
  std::optional<db::Player> match(const QString& line, const QSet<QString>& skip) const;
  void add(const db::Player& p);
  int size() const { return int(players_.size()); }

 private:
  struct Names {
    QStringList first;
    QStringList last;
    QString whole;  // first and last
    QString swapped;  // last and first
    QString nickname;
  };
  std::vector<db::Player> players_;
  std::vector<Names> names_;
};

struct TeamImportTarget {
  QString tournamentId;
  QString organizationId;
  bool namedTeams = false;
  std::optional<QString> registeredBy;
};

struct TeamImportCount {
  int teams = 0;    // drafts imported, by this run and before
  int players = 0;  // the people those drafts registered
};

// Imports the drafts in order, skipping those imported before; a failure
// throws and leaves what was written (and the drafts' marks) in place.
TeamImportCount applyTeamImport(std::vector<TeamImportDraft>& drafts, const TeamImportTarget& target,
                    ImportCandidates& candidates, PlayersRepository& players, TurnierRepository& turnier);

}  // namespace kx
