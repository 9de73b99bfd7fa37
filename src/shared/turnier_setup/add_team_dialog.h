#pragma once
// Puts one team of a team tournament together: team name, club, home town and
// one card per member, typed as a new guest player or taken over from the
// club's players (or, restricted, picked among given candidates). It writes
// only players (new guests, gender corrections); the caller stores the team.
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/players/name_matcher.h"
#include "core/providers/provider_container.h"
#include "core/repositories/team_tournament_store.h"

class QWidget;

namespace kx {

struct AddTeamArgs {
  QSet<QString> usedNames;
  int teamSize = 2;
  std::optional<QString> initialName, initialClub, initialTown;
  std::vector<db::Player> initialMembers;
  bool editing = false;
  bool isTest = false;
  QSet<QString> excludePlayerIds;
  bool initialFeePaid = false;
  std::optional<std::vector<db::Player>> candidates;
};

struct AddTeamResult {
  TeamEntry draft;
  bool feePaid = false;
  // The guests this dialog created for the team (none for players taken over).
  QStringList createdGuestIds;
};

// One member line as typed.
struct MemberRowText {
  QString first, last, nick;
  std::optional<QString> gender;
};
// "first|last|nick|gender" per row (trimmed), rows joined by ";".
QString membersSignature(const std::vector<MemberRowText>& rows);
// The club's players whose names match a row: first and last name when both
// are typed, else the nickname (the one rule of PlayerNameMatcher).
NameFits matchPlayer(const MemberRowText& row, const std::vector<db::Player>& players, const QSet<QString>& skip = {});
// The label of a player in tooltips and the picker: formal name, with the
// nickname in brackets when it differs from the first name.
QString playerLabel(const db::Player& p);

class AddTeamDialog {
 public:
  static std::optional<AddTeamResult> show(QWidget* parent, providers::ProviderContainer& c, const AddTeamArgs& args);
};

}  // namespace kx
