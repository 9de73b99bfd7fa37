/*
 * Answers whether an action, named by its id, is offered to a user. The id leads to a table and an
 * operation; offers() then weighs the user's role, that table's write rule and the facts about the
 * row in OfferRow, from broad grants to narrow ones. offersGame() and offersFor() work out the
 * ownership fact from the set of players that actingPlayers() gives, and then ask offers(). The
 * list of actions is built once and only read afterwards, and nothing here changes a row.
 */
#include "core/auth/action_offers.h"

#include <algorithm>

#include "core/auth/permissions.h"
#include "core/auth/table_write_rules.h"

namespace kx::auth {

namespace {

// `op` is 'i' for adding, 'u' for changing and 'd' for deleting. The label is read as UTF-8
// because it holds umlauts; ids and table names are plain ASCII.
ActionOffer offer(const char* id, const char* what, const char* table, char op) {
  return {QString::fromLatin1(id), QString::fromUtf8(what), QString::fromLatin1(table), QChar::fromLatin1(op)};
}
// Returns a marked copy, so it can be nested with inTournament(). The mark describes the entry
// only: offers() does not read it and goes by `row.own`.
ActionOffer own(ActionOffer a) {
  a.ownRow = true;
  return a;
}
// Like ownRow, this mark is not consulted by offers(), which takes the tournament's facts from the
// OfferRow.
ActionOffer inTournament(ActionOffer a) {
  a.tournamentRow = true;
  return a;
}

// Ids must be unique, since the lookup takes the first match. Several ids may share table and
// operation, such as tournaments.addDeadline and tournaments.createDeadlines; offers() then tells
// them apart only by the row's facts, here `createsTournament`, which the caller has to set.
std::vector<ActionOffer> buildOffers() {
  return {
      // Master data.
      offer("players.add", "Spieler anlegen", "players", 'i'),
      offer("players.edit", "Spieler bearbeiten", "players", 'u'),
      offer("players.delete", "Spieler löschen", "players", 'd'),
      own(offer("players.editOwn", "Profil, Benachrichtigungen", "players", 'u')),
      offer("groups.add", "Gruppe anlegen", "player_groups", 'i'),
      offer("groups.edit", "Gruppe bearbeiten", "player_groups", 'u'),
      offer("groups.delete", "Gruppe löschen", "player_groups", 'd'),
      offer("groups.addMember", "Mitglieder der Gruppe", "player_group_members", 'i'),
      offer("guardians.add", "Erziehungsberechtigte", "player_guardians", 'i'),
      offer("hometowns.add", "Heimatort anlegen", "hometowns", 'i'),
      // Venues.
      offer("venues.add", "Platz anlegen", "venues", 'i'),
      offer("venues.edit", "Platz bearbeiten", "venues", 'u'),
      offer("venues.delete", "Platz löschen", "venues", 'd'),
      offer("venues.addLane", "Bahnen", "venue_lanes", 'i'),
      // Tournaments and their results.
      offer("tournaments.create", "Neues Turnier", "tournaments", 'i'),
      inTournament(offer("tournaments.edit", "Turnier bearbeiten", "tournaments", 'u')),
      inTournament(offer("tournaments.delete", "Turnier löschen", "tournaments", 'd')),
      inTournament(offer("tournaments.addParticipant", "Teilnehmer", "tournament_players", 'i')),
      inTournament(offer("tournaments.addDirector", "Turnierleiter hinzufügen", "tournament_directors", 'i')),
      inTournament(offer("tournaments.removeDirector", "Turnierleiter entfernen", "tournament_directors", 'd')),
      inTournament(offer("tournaments.createDirectors", "Neues Turnier, Duplizieren: Turnierleiter",
                         "tournament_directors", 'i')),
      inTournament(offer("tournaments.addTeam", "Team anlegen", "tournament_teams", 'i')),
      inTournament(offer("tournaments.addDeadline", "Frist hinzufügen", "tournament_deadlines", 'i')),
      inTournament(
          offer("tournaments.createDeadlines", "Neues Turnier, Duplizieren: Fristen", "tournament_deadlines", 'i')),
      inTournament(offer("tournaments.deleteDeadline", "Frist löschen", "tournament_deadlines", 'd')),
      inTournament(offer("tournaments.purgeDirector", "Endgültig löschen: Turnierleiter", "tournament_directors", 'd')),
      inTournament(offer("tournaments.purgeDeadline", "Endgültig löschen: Fristen", "tournament_deadlines", 'd')),
      inTournament(offer("tournaments.resetDeadline", "Verarbeitet-Flag zurücksetzen", "tournament_deadlines", 'u')),
      inTournament(offer("tournaments.processDeadline", "Abstiegs-Prüfung", "tournament_deadlines", 'u')),
      inTournament(offer("tournaments.addPhaseDate", "Phasentermine", "tournament_phase_dates", 'i')),
      inTournament(offer("tournaments.entryFee", "Startgeld", "tournament_players", 'u')),
      inTournament(offer("results.round", "Ergebnis eintragen (Runde)", "tournament_round_matches", 'u')),
      own(inTournament(offer("results.ownRound", "Eigenes Ergebnis (Runde)", "tournament_round_matches", 'u'))),
      inTournament(offer("results.match", "Ergebnis eintragen (Meisterschaft)", "tournament_matches", 'u')),
      own(inTournament(offer("results.ownMatch", "Eigenes Ergebnis (Meisterschaft)", "tournament_matches", 'u'))),
      // Ladders, bag tag games and match-date challenges.
      inTournament(offer("ladder.enterGame", "Spiel eintragen", "games", 'i')),
      inTournament(offer("ladder.challenge", "Herausfordern", "challenges", 'i')),
      // Tournament chat.
      own(inTournament(offer("chat.post", "Nachricht senden", "tournament_chat_messages", 'i'))),
      own(inTournament(offer("chat.deleteOwn", "Eigene Nachricht löschen", "tournament_chat_messages", 'd'))),
      inTournament(offer("chat.delete", "Nachricht löschen", "tournament_chat_messages", 'd')),
      // Inbox.
      offer("messages.send", "Nachricht schreiben", "messages", 'i'),
      inTournament(offer("messages.notice", "Mitteilungen der Abläufe und des Sendedialogs", "messages", 'i')),
      own(offer("messages.markRead", "Gelesen", "messages", 'u')),
      own(offer("messages.deleteOwn", "Nachricht löschen", "messages", 'd')),
      // Helpers.
      inTournament(offer("helpers.addSlot", "Schicht anlegen", "helper_slots", 'i')),
      inTournament(offer("helpers.assign", "Helfer eintragen", "helper_slot_signups", 'i')),
      own(inTournament(offer("helpers.signUp", "Ich helfe", "helper_slot_signups", 'i'))),
      own(inTournament(offer("helpers.withdraw", "Abmelden", "helper_slot_signups", 'd'))),
      // Events and polls.
      offer("events.create", "Termin anlegen", "club_events", 'i'),
      offer("events.edit", "Termin bearbeiten", "club_events", 'u'),
      offer("events.delete", "Termin löschen", "club_events", 'd'),
      offer("events.addDate", "Weitere Termine", "club_event_occurrences", 'i'),
      offer("events.answerFor", "Für andere antworten", "club_event_signups", 'i'),
      own(offer("events.answer", "Zusagen, Absagen", "club_event_signups", 'i')),
      own(offer("events.changeAnswer", "Antwort ändern", "club_event_signups", 'u')),
      offer("events.addTemplate", "Vorlage speichern", "club_event_templates", 'i'),
      offer("polls.create", "Umfrage anlegen", "event_polls", 'i'),
      offer("polls.addOption", "Terminvorschlag", "event_poll_options", 'i'),
      own(offer("polls.vote", "Abstimmen", "event_poll_votes", 'i')),
      own(offer("polls.unvote", "Stimme zurücknehmen", "event_poll_votes", 'd')),
      // Club challenges.
      offer("challenges.create", "Neue Challenge", "club_challenges", 'i'),
      offer("challenges.edit", "Challenge bearbeiten", "club_challenges", 'u'),
      offer("challenges.delete", "Challenge löschen", "club_challenges", 'd'),
      offer("challenges.addSeason", "Saison anlegen", "club_challenge_seasons", 'i'),
      offer("challenges.addAward", "Auszeichnung", "club_challenge_awards", 'i'),
      offer("challenges.addImage", "Bild", "club_challenge_images", 'i'),
      offer("challenges.addTemplate", "Vorlage", "club_challenge_templates", 'i'),
      offer("challenges.recordFor", "Für andere eintragen", "club_challenge_attempts", 'i'),
      own(offer("challenges.record", "+ Eintragen", "club_challenge_attempts", 'i')),
      own(offer("challenges.deleteAttempt", "Versuch löschen", "club_challenge_attempts", 'd')),
      offer("challenges.finalizeSeason", "Saison krönen", "club_challenge_season_awards", 'i'),
      own(offer("challenges.duel", "Duell", "club_challenge_duels", 'i')),
      own(offer("challenges.react", "Reaktion", "club_challenge_reactions", 'i')),
      own(offer("challenges.addFriend", "Freund hinzufügen", "player_friends", 'i')),
      own(offer("challenges.answerFriend", "Anfrage annehmen", "player_friends", 'u')),
      // The club and its accounts.
      offer("club.settings", "Vereinseinstellungen", "organizations", 'u'),
      offer("club.invite", "Einladen", "organization_invitations", 'i'),
      offer("users.edit", "Benutzer bearbeiten", "users", 'u'),
      own(offer("users.editOwn", "Profil", "users", 'u')),
  };
}

bool isAdminRole(int64_t role) { return role == 1 || role == 3; }

// The tables whose rules are written by hand on the server: the club's own
// row, its invitations and its accounts are the administrators'.
bool handWritten(const QString& table) {
  // offers() settles these tables before it looks for a write rule, so none is consulted for them.
  return table == QLatin1String("organizations") || table == QLatin1String("organization_invitations") ||
         table == QLatin1String("users");
}

// Whether the user may create tournaments (and so writes the rows their
// creation brings).
bool createsTournaments(const db::User& user) {
  const TableWriteRule* t = tableWriteRule(QStringLiteral("tournaments"));
  // Only the right to insert any row counts; a missing rule means no.
  return t && tableRight(*t, user, u'i').anyRow;
}

// Whether the user sends an inbox message of the row's kind (a private
// message when none is given).
bool sendsKind(const db::User& user, const OfferRow& row) {
  // A kind without a rule cannot be sent. Below, each grant is enough by itself, and only when
  // none applies is the answer no.
  const MessageKindRule* k = messageKindRule(row.messageKind.value_or(7));
  if (!k) return false;
  const Permissions perms(user);
  // A rule without an area yields level 0, so it passes the next check for everyone if it also
  // asks for level 0.
  const auto levelIn = [&](const QString& areaKey) { return areaKey.isEmpty() ? 0 : perms.moduleLevel(areaKey); };
  if (levelIn(k->area) >= k->level) return true;
  // Managers have a threshold of their own. With a level of 2 and a managerLevel of 1, a user at
  // level 1 passes for a tournament he manages and fails here for others.
  if (k->managers && row.managesTournament && levelIn(k->area) >= k->managerLevel) return true;
  // Types 0 and 3 count as ladders. Kinds marked `results` are open to players there, and
  // elsewhere only if the row says that players enter results.
  const bool ladder = row.tournamentType && (*row.tournamentType == 0 || *row.tournamentType == 3);
  if (k->results && (ladder || row.playerResults)) return true;
  return row.tournamentType && k->tournamentTypes.contains(*row.tournamentType);
}

}  // namespace

const std::vector<ActionOffer>& actionOffers() {
  // Built on the first call and never changed, so the pointers that actionOffer() hands out stay
  // valid.
  static const std::vector<ActionOffer> all = buildOffers();
  return all;
}

const ActionOffer* actionOffer(const QString& id) {
  const auto& all = actionOffers();
  const auto it = std::find_if(all.begin(), all.end(), [&](const ActionOffer& a) { return a.id == id; });
  // An unknown id gives null, which offers() treats as not offered.
  return it == all.end() ? nullptr : &*it;
}

// The order of the checks carries meaning: several branches return a final answer, so moving a
// later grant above them, or the reverse, changes who is offered what.
bool offers(const QString& id, const std::optional<db::User>& user, const OfferRow& row) {
  const ActionOffer* a = actionOffer(id);
  if (!a || !user) return false;
  const int64_t role = user->role;
  // Roles 4 and 5 are turned away before any right is looked at, even for rows of their own.
  if (role == 4 || role == 5) return false;
  // Administrators pass for every known id whatever the row says, including the tables without a
  // write rule.
  if (isAdminRole(role)) return true;
  // A member renames his own account.
  if (handWritten(a->table)) return a->table == QLatin1String("users") && a->op == u'u' && row.own;
  const TableWriteRule* rule = tableWriteRule(a->table);
  // For everyone else a table without a rule means no, so a new entry in the list needs one unless
  // its table is among the hand-written ones.
  if (!rule) return false;
  const QChar op = a->op;
  const int level = rule->area.isEmpty() ? 0 : Permissions(*user).moduleLevel(rule->area);
  const TableRight right = tableRight(*rule, *user, op);
  // A right to any row ends the search before the special cases. The own-row right waits until
  // after them, because directors, deadlines, chat and messages decide about ownership themselves.
  if (right.anyRow) return true;
  // A tournament's directors and deadlines go with it from the trash.
  const bool setup = rule->special == QLatin1String("directors") || rule->special == QLatin1String("deadlines");
  if (setup && op == u'd' && row.inTrash && row.managesTournament) return true;
  // During creation the right to create tournaments takes the place of managing this one. The
  // branch is final: a processed deadline is refused here and does not reach the checks below.
  if (setup && op == u'i' && row.createsTournament && createsTournaments(*user)) return !row.processed;
  // Outside the trash and creation, directors need the any-row right; managing the tournament is
  // not enough.
  if (rule->special == QLatin1String("directors")) return false;
  // Managers may add and delete deadlines that are not processed yet. Changing one, as
  // tournaments.resetDeadline does, stays with the any-row right.
  if (rule->special == QLatin1String("deadlines")) return op != u'u' && !row.processed && row.managesTournament;
  if (rule->special == QLatin1String("chat")) {
    // A manager may delete anyone's message but post only as himself. Other members delete their
    // own, and post only if players may post and they do not do so as leader.
    if (row.managesTournament) return op == u'd' || row.own;
    if (op == u'd') return row.own;
    return op == u'i' && row.playerPosts && !row.asLeader && row.own;
  }
  // Sending depends on the kind of message; marking as read and deleting depend only on whether
  // the message is the user's own.
  if (rule->special == QLatin1String("messages")) return op == u'i' ? sendsKind(*user, row) : row.own;
  if (right.ownRow && row.own) return true;
  if (!rule->tournamentColumn.isEmpty()) {
    // Three things have to meet: the rule lets managers do this operation, the user's level in the
    // area reaches managerLevel, and he manages this tournament. Failing here still leaves the
    // ladder grant.
    if (rule->managerOps.contains(op) && level >= rule->managerLevel && row.managesTournament) return true;
    // In a tournament type that the rule lists, tables other than `games` need nothing more, so a
    // challenge is offered without `row.own`.
    if (rule->ladderOps.contains(op) && row.tournamentType && rule->ladderTypes.contains(*row.tournamentType))
      // A member enters only games he (or a ward) plays in; his tournament's managers any.
      return a->table != QLatin1String("games") || row.own || row.managesTournament;
  }
  const bool results =
      rule->special == QLatin1String("results_round") || rule->special == QLatin1String("results_match");
  // The last way in: a player changes the result of his own match, and only where the row says
  // that players enter results.
  return results && op == u'u' && row.own && row.playerResults;
}

QSet<QString> actingPlayers(const std::optional<db::User>& user, const std::vector<db::PlayerGuardian>& guardians) {
  QSet<QString> out;
  // A user without a linked player acts for nobody, so no guardian entry is looked at.
  if (!user || !user->playerId || user->playerId->isEmpty()) return out;
  out.insert(*user->playerId);
  // Links count only within the user's own organization. If P is guardian of A and B there, the
  // result is P, A and B; the wards of A are not followed.
  for (const auto& g : guardians)
    if (g.guardianPlayerId == *user->playerId && g.organizationId == user->organizationId.value_or(QString()))
      out.insert(g.childPlayerId);
  return out;
}

bool offersGame(const std::optional<db::User>& user, const QSet<QString>& acting, bool managesTournament,
                int tournamentType, const QString& challenger, const QString& opponent) {
  // Checked before offers(), so an incomplete pairing or a player against himself is refused even
  // for administrators.
  if (challenger.isEmpty() || opponent.isEmpty() || challenger == opponent) return false;
  OfferRow row;
  // One side is enough: if the user acts for P and A, a game of A against X counts as his own.
  row.own = acting.contains(challenger) || acting.contains(opponent);
  row.managesTournament = managesTournament;
  // Needed for the ladder grant, which does not apply to a row without a type.
  row.tournamentType = tournamentType;
  return offers(QStringLiteral("ladder.enterGame"), user, row);
}

bool offersFor(const QString& ownAction, const QString& forOthers, const std::optional<db::User>& user,
               const QSet<QString>& acting, const QString& player, OfferRow row) {
  if (player.isEmpty()) return false;
  // `row` is a copy and its `own` is overwritten, so whatever the caller set there has no effect.
  row.own = acting.contains(player);
  // For one of the user's own players the own action is tried first, and a refusal still falls
  // through to the action for others. With events.answer and events.answerFor, a user acting for P
  // can get P's answer through either, but X's only through the second. An empty id switches that
  // way off.
  if (row.own && !ownAction.isEmpty() && offers(ownAction, user, row)) return true;
  return !forOthers.isEmpty() && offers(forOthers, user, row);
}

}  // namespace kx::auth
