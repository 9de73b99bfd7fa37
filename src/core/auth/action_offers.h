#pragma once
// Every button, menu entry and sheet that writes a synced row, with the row it
// writes, and the one question the screens ask before they offer it. The
// answer follows the table's write rule as the server applies it (see
// table_write_rules.h), so that a screen offers what the server takes and
// nothing it refuses; a backend test holds each entry against the server.
#include <QChar>
#include <QString>
#include <optional>
#include <vector>

#include <QSet>

#include "core/db/tables/player_guardians.h"
#include "core/db/tables/users.h"

namespace kx::auth {

// What a screen knows about the row it would write, beyond the user.
struct OfferRow {
  // The row names the user's own player or a ward's (in the rule's owner
  // columns; for results, one of the match's sides; for inbox messages, the
  // addressee; for chat posts, the author).
  bool own = false;
  // The user manages the row's tournament (canManageTournament).
  bool managesTournament = false;
  // The type of the row's tournament, where it has one.
  std::optional<int> tournamentType;
  // The row's tournament is running (status 2) and lets players enter their
  // own results.
  bool playerResults = false;
  // The row's tournament lets players post in its chat.
  bool playerPosts = false;
  // A post as the tournament's leadership, or of a type other than a plain
  // message.
  bool asLeader = false;
  // The row is written by the user's creation or duplication of its
  // tournament, in the same step.
  bool createsTournament = false;
  // The row's deadline has been processed.
  bool processed = false;
  // The row's tournament is in the trash (deleted for good with it).
  bool inTrash = false;
  // The kind of an inbox message.
  std::optional<int> messageKind;
};

struct ActionOffer {
  QString id;     // "area.action"
  QString what;   // where the screens show it
  QString table;  // the row it writes
  QChar op;       // 'i', 'u' or 'd'
  // Offered for a row that names the user's own player (OfferRow::own).
  bool ownRow = false;
  // Offered for a row of a tournament (OfferRow's tournament fields matter).
  bool tournamentRow = false;
};

// Every write-offering action of every area.
const std::vector<ActionOffer>& actionOffers();
const ActionOffer* actionOffer(const QString& id);

// Whether the screens offer action `id` to `user` for `row`. View-only and
// scoreboard sessions are offered nothing; whether the club is suspended is
// the read-only mode's to say. An unknown id is offered to nobody.
bool offers(const QString& id, const std::optional<db::User>& user, const OfferRow& row = {});

// The players a user acts for: his own and his wards' (as the server counts them).
QSet<QString> actingPlayers(const std::optional<db::User>& user, const std::vector<db::PlayerGuardian>& guardians);

// Whether the game entry offers a game between `challenger` and `opponent`
// (participants of a ladder of `tournamentType`) to `user`: a member enters
// only a game in which he or a ward plays, a manager of the tournament any.
bool offersGame(const std::optional<db::User>& user, const QSet<QString>& acting, bool managesTournament,
                int tournamentType, const QString& challenger, const QString& opponent);

// Whether a screen offers `user` a row that names `player` (a sign-up, an
// answer, a vote, a registration): through `ownAction` when the player is
// one the user acts for (`acting`), else through `forOthers`; either may be
// empty where the screens have no such action. `row` says the rest.
bool offersFor(const QString& ownAction, const QString& forOthers, const std::optional<db::User>& user,
               const QSet<QString>& acting, const QString& player, OfferRow row = {});

}  // namespace kx::auth
