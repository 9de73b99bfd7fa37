#pragma once
// A team list on its way into a tournament: the editable drafts of the
// import screen, what each line will do, and the import itself. A retried
// import goes on where the failed one stopped: drafts already imported are
// left alone and a guest created for a line is used again. Importing the
// same list again changes nothing: its teams and people are found, not made
// twice, and a player already in another team stays there unless the member
// moves him.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/db/tables/players.h"
#include "core/import/team_list_import.h"
#include "core/players/name_matcher.h"

namespace kx {

class PlayersRepository;
class TurnierRepository;
struct TurnierTeamWithMembers;

struct TeamImportDraft {
  QString name;
  QStringList players;
  // Rows (0-based, in `players`) that create a new guest even when a player
  // matches ("Jemand anderes").
  std::set<int> forcedNew;
  // Rows naming the same person as an earlier row of the same name; without
  // the mark two lines of one name are two people.
  std::set<int> samePerson;
  // Rows whose name fits several players: the one the member picked.
  std::map<int, QString> chosen;
  // Rows whose player is in another team already: moved into this one only
  // with this mark, else he stays where he is.
  std::set<int> moveHere;
  // Set once the draft's registrations (and team) are written, with how many people.
  bool imported = false;
  int registered = 0;
  // Imported, and everyone was there already: nothing was written.
  bool unchanged = false;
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
  void toggleMoveHere(int row);
  // Picks the player a row means among its namesakes (none: someone else).
  void choose(int row, const std::optional<QString>& playerId);
  void addPlayer(const QString& text = {});
  void removePlayer(int row);
  // The guest created earlier for this row, while its text is unchanged.
  std::optional<QString> createdGuest(int row) const;
};

// The drafts of an import: one per imported team, or one empty draft.
std::vector<TeamImportDraft> draftsFrom(const std::vector<import::ImportedTeam>& teams);

// Non-blank player lines over all drafts.
int importPlayerCount(const std::vector<TeamImportDraft>& drafts);

// First name and last name of a new guest: "Nachname, Vorname" at a comma,
// else split at the last blank ("Anna Maria Schmidt" → "Anna Maria" / "Schmidt").
std::pair<QString, QString> splitImportedPlayerName(const QString& text);

// The tournament's teams as an import finds them.
struct ImportTeams {
  struct Team {
    QString id;
    QString name;
    QSet<QString> members;
  };
  std::vector<Team> teams;
  static ImportTeams of(const std::vector<TurnierTeamWithMembers>& teams);
  const Team* ofPlayer(const QString& playerId) const;
  // The team of this name (case and accents aside); none for a blank name.
  const Team* named(const QString& name) const;
};

// What the import will do with one line, worked out before anything is
// written, so that the review shows what the import then does.
struct ImportLinePlan {
  enum class Kind { blank, samePerson, player, newGuest, ambiguous };
  Kind kind = Kind::blank;
  std::optional<db::Player> player;  // kind player
  std::vector<db::Player> fits;      // every player the name fits (ambiguous: to pick from)
  // The team the player is in already, another than this draft's; empty when none.
  QString elsewhere;
  bool otherTeam = false;
  // In another team and not marked to move: he stays there and this line is left out.
  bool stays = false;
  // Already in this draft's team (or, without teams, registered): nothing to write.
  bool there = false;
  // The new guest this line shares with other lines of the same name (kind newGuest).
  QString guestKey;
};
struct ImportDraftPlan {
  std::vector<ImportLinePlan> lines;
  std::optional<QString> teamId;  // the team the draft is already
};

struct TeamImportTarget {
  QString tournamentId;
  QString organizationId;
  bool namedTeams = false;
  std::optional<QString> registeredBy;
  // The tournament's registrations before the import (without named teams,
  // what is there already).
  QSet<QString> registered;
};

// The plan of every draft, in order: a player an earlier draft takes counts
// as in that team for the later ones.
std::vector<ImportDraftPlan> planTeamImport(const std::vector<TeamImportDraft>& drafts, const PlayerNameMatcher& club,
                                            const ImportTeams& teams, const TeamImportTarget& target);

struct TeamImportCount {
  int teams = 0;      // drafts imported (a team made or added to), by this run and before
  int players = 0;    // the people those drafts placed
  int unchanged = 0;  // drafts that were there already
  int stayed = 0;     // lines whose player stayed in his other team
};

// Imports the drafts in order, skipping those imported before; a failure
// throws and leaves what was written (and the drafts' marks) in place. A line
// whose name fits several players and that has no pick is refused
// (`import_name_ambiguous`) before anything is written.
TeamImportCount applyTeamImport(std::vector<TeamImportDraft>& drafts, const TeamImportTarget& target,
                                const PlayerNameMatcher& club, PlayersRepository& players, TurnierRepository& turnier);

}  // namespace kx
