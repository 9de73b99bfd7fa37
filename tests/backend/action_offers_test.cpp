// One rule, two enforcers: every write a screen offers (the catalogue of
// actions the screens ask before they show a button, menu entry or sheet) is
// pushed against the local gateway by every kind of account, and what the
// app offers that account must be what the server keeps. A new action
// without its row here fails, as does every disagreement, by name.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>
#include <map>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/auth/action_offers.h"
#include "core/auth/permissions.h"
#include "core/db/tables/player_guardians.h"
#include "core/db/app_database.h"
#include "core/providers/session_rules.h"
#include "l10n/stored_text.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/duel_texts.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx::test::action_offers {
namespace {

using backend::BackendCallback;
using backend::BackendResponse;

// Gives a row that can be stored or pushed as it stands, with `values` laid into what the table
// requires. The result must carry an "id": `make`, `kept` and the tests read it back to find the
// row on the server.
Json filledRow(const QString& table, const QString& org, const Json& values) {
  return requiredRow(table, org, values, 1);
}

// Stores `row` as the superuser, past the role rules.
void store(const QString& table, const Json& row) {
  // The column list comes from the keys the row has, and columns it leaves out are not named in
  // the INSERT, so they get the table's defaults. Naming them all would write NULL there, since
  // jsonb_populate_record starts from a NULL record and fills only the keys it is given.
  QStringList cols;
  for (auto it = row.begin(); it != row.end(); ++it) cols << QString::fromStdString(it.key());
  const QString list = cols.join(QStringLiteral(", "));
  // The table and the column list are each used twice in the text, and one `arg` call fills all of
  // these places. Names cannot be bound as parameters, so they are spliced in, while the values
  // travel as one JSON document in $1.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO public.%1 (%2) SELECT %2 FROM jsonb_populate_record(NULL::public.%1, $1::jsonb)")
          .arg(table, list),
      {QString::fromStdString(row.dump())});
}

// Whether the server holds the row `id` of `table` with `values` (a time
// only needs to be set, a null to be empty).
bool holds(const QString& table, const QString& id, const Json& values) {
  // The row must exist before its values are looked at. With empty `values` this is the whole
  // test, which is what a plain insert needs.
  if (serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1").arg(table), {id}) != 1) return false;
  // Each value is asked for in a query of its own, and the first one that does not match ends the
  // check.
  for (auto it = values.begin(); it != values.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    // The null case has to come first: {"processed_at": null} must find the column empty, though
    // its name also ends in "_at" and would otherwise be tested for being set. A time is not
    // compared because its written form may differ. Anything else is compared as JSON, so
    // {"score_a": 13} matches a column holding the number 13.
    const bool set =
        it.value().is_null()
            ? serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1 AND %2 IS NULL").arg(table, key),
                          {id}) == 1
        : key.endsWith(QLatin1String("_at"))
            ? serverCount(
                  QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1 AND %2 IS NOT NULL").arg(table, key),
                  {id}) == 1
            : serverCount(QStringLiteral("SELECT count(*) FROM public.%1 t WHERE id = $1 "
                                         "AND to_jsonb(t) -> $2 = $3::jsonb")
                              .arg(table),
                          {id, key, QString::fromStdString(it.value().dump())}) == 1;
    // One value that did not arrive means the write was not kept as sent, even if the row itself
    // is there.
    if (!set) return false;
  }
  return true;
}

// One kind of account: a member at one level in every area, the senior, the
// view-only and the scoreboard account, the director of the club's
// tournaments, the admin.
struct Seat {
  QString name;
  int role;
  // Empty for the accounts whose rights come from their role alone. They then get no permissions
  // text at all, which is different from a member at level 0, who has a text with zeros in it.
  std::optional<int> level;
  // The signed-in side, used to talk to the server. `user` below is the same person as the app
  // sees him, and the two must describe the same role and permissions, or the comparison means
  // nothing.
  Account account;
  db::User user;
};

// The club every action is tried in: a running team tournament whose
// players enter results and post in its chat, a running championship likewise,
// a pyramid, both tournaments directed by the director; an event with a date,
// an open poll, an active club challenge in a season, a venue, a group, a
// shift, and another member whom actions aim at.
struct OfferClub {
  // Members are set up in the order they are declared, so the organization exists before the
  // constructor body adds accounts and rows to it.
  QString org = makeOrg(QStringLiteral("Angebots-Club"));
  // Filled in the constructor and not grown afterwards. The tests and builders hold `Seat&`
  // references into this vector, and adding a seat later could move the elements and leave those
  // references dangling.
  std::vector<Seat> seats;
  // Placeholder ids until the constructor replaces them with those of the stored tournaments.
  QString teams = newId(), championship = newId(), ladder = newId();
  // The app's side of the tournament_directors rows: `tournament` adds an id here whenever it
  // stores a row for the director, and `manages` reads it. The set grows while the tests run,
  // because many tries create a tournament of their own.
  QSet<QString> directed;
  QString other, event, poll, season, challenge, venue, group;

  Json row(const QString& table, const Json& values) const { return filledRow(table, org, values); }
  // Stores the row past the role rules and answers its id. It is for the surroundings of a try,
  // not for the write being tried, which has to go through the account.
  QString make(const QString& table, const Json& values) {
    const Json r = row(table, values);
    store(table, r);
    return QString::fromStdString(r["id"].get<std::string>());
  }
  // Makes a tournament with status 2 and with both player switches on, whatever its type. The
  // builders repeat these switches in `at.playerResults` and `at.playerPosts`, so a change here
  // must be made there as well.
  QString tournament(int type, bool directedByDirector) {
    const QString id = make(QStringLiteral("tournaments"), {{"name", "T"},
                                                            {"status", 2},
                                                            {"type", type},
                                                            {"result_entry_by_players", true},
                                                            {"chat_allow_player_posts", true}});
    // Needs the director's seat, and `seat` throws if it is missing, so the constructor adds the
    // accounts before the first directed tournament. The server's row and the entry in `directed`
    // are written together to keep both sides in step.
    if (directedByDirector) {
      make(QStringLiteral("tournament_directors"),
           {{"tournament_id", id.toStdString()}, {"user_id", seat("director").account.rowId.toStdString()}});
      directed.insert(id);
    }
    return id;
  }
  // A shift of the team tournament with room for everybody.
  QString shift() {
    // A new shift on every call, so that a sign-up in one try does not meet one left behind by an
    // earlier account.
    return make(QStringLiteral("helper_slots"), {{"tournament_id", teams.toStdString()},
                                                 {"start_at", isoIn(kDay).toStdString()},
                                                 {"end_at", isoIn(kDay + 3600).toStdString()},
                                                 {"capacity", 100}});
  }
  // Finds a seat by the name it was added with. A misspelt name ends in an exception and not in a
  // wrong account.
  Seat& seat(const QString& name) {
    for (auto& s : seats)
      if (s.name == name) return s;
    throw std::runtime_error("no seat");
  }

  OfferClub() {
    // Adds one account to both sides: `addUserRow` writes it on the server, and `user` gets the
    // same id, role, player and permissions for the app's rules. Both are fed from the same
    // variables, so a difference found later comes from the rules and not from the set-up.
    auto add = [&](const QString& name, int role, std::optional<int> level) {
      Seat s{name, role, level, signUp(name), {}};
      std::optional<QString> perms;
      // A member gets the same level in all seven areas. Level 2 gives
      // {"masterdata":2,"tournaments":2,...,"challenges":2}. The other accounts skip this and keep
      // `perms` empty.
      if (level) {
        QStringList areas;
        for (const char* a : {"masterdata", "tournaments", "venues", "scoreboard", "helpers", "events", "challenges"})
          areas << QStringLiteral("\"%1\":%2").arg(QLatin1String(a)).arg(*level);
        perms = QLatin1Char('{') + areas.join(QLatin1Char(',')) + QLatin1Char('}');
      }
      addUserRow(s.account, org, role, true, perms);
      s.user.id = s.account.rowId;
      s.user.organizationId = org;
      s.user.role = role;
      s.user.playerId = s.account.playerId;
      s.user.modulePermissions = perms;
      seats.push_back(std::move(s));
    };
    // Four plain members, one for each level from 0 to 3, so that an action whose threshold
    // differs between app and server shows up at the level between the two. With the five roles
    // below this makes nine accounts.
    for (int level : {0, 1, 2, 3}) add(QStringLiteral("member%1").arg(level), 0, level);
    add(QStringLiteral("senior"), 6, std::nullopt);
    add(QStringLiteral("viewer"), 4, std::nullopt);
    add(QStringLiteral("scoreboard"), 5, std::nullopt);
    add(QStringLiteral("director"), 2, std::nullopt);
    add(QStringLiteral("admin"), 1, std::nullopt);
    // The accounts above must be in place before the rows from here on, and these build on each
    // other too: the challenge further down names the season, so the season is stored first.
    other = make(QStringLiteral("players"), {{"first_name", "Andere"}, {"last_name", "Spielerin"}});
    teams = tournament(4, true);
    championship = tournament(1, true);
    // The ladder has no director, so the director's account meets a tournament that is not his.
    ladder = tournament(0, false);
    event = make(QStringLiteral("club_events"), {{"title", "Training"}});
    poll = make(QStringLiteral("event_polls"), {{"title", "Wann?"}, {"status", 0}});
    season = make(QStringLiteral("club_challenge_seasons"), {{"name", "Saison"}});
    // Made so that attempts can be recorded while the tests run: active, in a season, and ending
    // 30 days ahead.
    challenge = make(QStringLiteral("club_challenges"), {{"title", "Zielwurf"},
                                                         {"status", 1},
                                                         {"season_id", season.toStdString()},
                                                         {"ends_at", isoIn(30 * kDay).toStdString()}});
    venue = make(QStringLiteral("venues"), {{"name", "Platz"}});
    group = make(QStringLiteral("player_groups"), {{"name", "Gruppe"}});
  }
};

// What one account tries for one action: `row` is pushed as it is (insert),
// or stored first and pushed with `change` (update) or removed (delete);
// `stored` false where the row is there already. `at` is what the screen
// knows of the row.
struct Try {
  // Must equal the table the catalogue names for the action. The first test checks this, because a
  // try in another table would prove nothing about the offer.
  QString table;
  // Needs at least an "id", which `kept` reads before anything else, even when the write goes
  // through `call`. The rest may be missing where the row is already on the server.
  Json row;
  // Laid over the row just before it is pushed, and then used as the list of values the server
  // must hold. A delete ignores it, so a builder with a change can serve an edit and a delete
  // alike.
  Json change = Json::object();
  // Filled by the builder from the same facts it stores on the server. A flag left at its default
  // tells the app that the fact does not hold, for example that the row is not the account's own.
  auth::OfferRow at;
  bool stored = true;
  // Where the screens write through a procedure: the call, and whether the
  // server holds what it was to write.
  std::function<BackendResponse(Account&)> call;
  // Goes together with `call`: `kept` runs it after the call without testing whether it is set,
  // and an empty std::function would throw.
  std::function<bool()> holds;
};
using Builder = std::function<Try(OfferClub&, Seat&)>;

std::string str(const QString& s) { return s.toStdString(); }

// A notice's title and body as the program writes them for its own kinds
// (the server takes nothing else there), else a sender's words.
std::pair<std::string, std::string> noticeWords(int kind) {
  namespace n = texts::notices;
  // A title takes no values, a body may take some. Both go through `storedText`, the same path the
  // program's texts use, so the words follow when the texts change.
  const auto stored = [](const Text& title, const Text& body, const QStringList& values) {
    return std::pair{str(storedText(title)), str(storedText(body, values))};
  };
  // Kinds without a case fall to plain words, among them 0 and 21, the two ends of the range the
  // message test runs through. A kind that gains fixed words on the server needs a case here, or
  // its tries are refused for their text and not for the sender.
  switch (kind) {
    case 1: return stored(texts::turnierRun::resultNoticeTitle, n::youWonAgainst, {"Otto"});
    case 2: return stored(n::challengeTitle, n::challengeBody, {"Otto"});
    case 4: return stored(n::fannyTitle, n::fannyBody, {"Otto", "13"});
    case 6: return stored(n::challengeAcceptedTitle, n::challengeAcceptedBodyNoName, {"05.03.2026 09:07"});
    case 18:
      return stored(texts::challengeSocial::friendRequestTitle, texts::challengeSocial::friendRequestNotice, {"Otto"});
    case 19: return stored(texts::duels::noticeTitle, texts::duels::noticeBody, {"Otto", "Zielwerfen"});
    case 20: return stored(texts::duels::resultTitle, texts::duels::resultBody, {"Otto", "Zora", "9", "4"});
    default: return {"Hallo", "Text"};
  }
}

// Asks the app's own rule whether this account manages the tournament, so the test holds no second
// copy of it. The answer goes into `at.managesTournament`.
bool manages(OfferClub& c, Seat& s, const QString& tournament) {
  std::optional<QSet<QString>> managed;
  // The list of managed tournaments is handed over for role 2 alone. For the other roles it stays
  // unset, which is not the same as an empty list: there is no list to judge them by. The
  // tournament must already be in `directed` when this is called.
  if (s.role == 2) managed = c.directed;
  return providers::canManageTournament(auth::Permissions(s.user), managed, tournament);
}

// A fresh pyramid with the other member on top and the account below.
QString freshLadder(OfferClub& c, Seat& s) {
  // A new ladder on every call, because a game kept in one try may change the places that the next
  // try relies on.
  const QString ladder = c.tournament(0, false);
  // The other member gets place 1 and the account place 2, each in a row of its own. The game and
  // challenge builders count on this order: the account challenges upwards, and the game names 2
  // and 1 as the places before it.
  for (const auto& [player, place] : {std::pair{c.other, 1}, std::pair{s.account.playerId, 2}})
    c.make(QStringLiteral("tournament_players"), {{"tournament_id", str(ladder)},
                                                  {"player_id", str(player)},
                                                  {"start_position", place},
                                                  {"current_position", place},
                                                  {"start_row", place},
                                                  {"current_row", place},
                                                  {"start_slot", 1},
                                                  {"current_slot", 1}});
  return ladder;
}

// Maps the id of an action to the builder of its try. A builder does not know whether the row will
// be inserted, changed or deleted: `kept` decides that by the offer's `op`, which is why several
// actions below share one builder.
std::map<QString, Builder> builders() {
  std::map<QString, Builder> b;
  // For actions that depend on the account's rights in an area and on nothing about the row, so
  // `at` keeps its defaults. The values are made anew at every call, which gives each account its
  // own row and id. The returned closure copies what it needs, since it outlives this function.
  auto plain = [](const char* table, std::function<Json(OfferClub&, Seat&)> values, Json change = Json::object()) {
    return [table, values, change](OfferClub& c, Seat& s) {
      return Try{QString::fromLatin1(table), c.row(QString::fromLatin1(table), values(c, s)), change};
    };
  };
  // Master data.
  b["players.add"] = plain("players", [](OfferClub&, Seat&) { return Json{{"first_name", "Neu"}}; });
  // An edit starts from a stored row with another value, here "Alt", and pushes "Umbenannt". If
  // both were the same, a refused edit would look like one the server had kept.
  b["players.edit"] = plain("players",
                            [](OfferClub&, Seat&) {
                              return Json{{"first_name", "Alt"}};
                            },
                            {{"first_name", "Umbenannt"}});
  b["players.delete"] = plain("players", [](OfferClub&, Seat&) { return Json{{"first_name", "Weg"}}; });
  b["players.editOwn"] = [](OfferClub& c, Seat& s) {
    Try t{QStringLiteral("players"), {{"id", str(s.account.playerId)}}, {{"notif_internal_enabled", false}}};
    t.row = Json{{"id", str(s.account.playerId)},     {"organization_id", str(c.org)}, {"first_name", "P"},
                 {"last_name", str(s.account.email)}, {"created_at", str(isoIn(0))},   {"updated_at", str(isoIn(0))}};
    t.at.own = true;
    // The account's player was stored when the account was added, so storing him again would clash
    // with his own id. An update then starts from the row the server holds and adds the change to
    // it.
    t.stored = false;
    return t;
  };
  b["groups.add"] = plain("player_groups", [](OfferClub&, Seat&) { return Json{{"name", "Neu"}}; });
  b["groups.edit"] = plain("player_groups",
                           [](OfferClub&, Seat&) {
                             return Json{{"name", "Alt"}};
                           },
                           {{"name", "Umbenannt"}});
  b["groups.delete"] = plain("player_groups", [](OfferClub&, Seat&) { return Json{{"name", "Weg"}}; });
  // A new player joins the group in each try, so no account is refused merely because an earlier
  // one had already put the same player in.
  b["groups.addMember"] = plain("player_group_members", [](OfferClub& c, Seat&) {
    return Json{{"group_id", str(c.group)},
                {"player_id", str(c.make(QStringLiteral("players"), {{"first_name", "G"}}))}};
  });
  // The child is new each time, so the same pair of guardian and child does not come up twice.
  b["guardians.add"] = plain("player_guardians", [](OfferClub& c, Seat&) {
    return Json{{"guardian_player_id", str(c.other)},
                {"child_player_id", str(c.make(QStringLiteral("players"), {{"first_name", "Kind"}}))}};
  });
  // The name is a fresh id, so an account does not run into a name that an earlier try left
  // behind.
  b["hometowns.add"] = plain("hometowns", [](OfferClub&, Seat&) { return Json{{"name", str(newId())}}; });
  // Venues.
  b["venues.add"] = plain("venues", [](OfferClub&, Seat&) { return Json{{"name", "Neu"}}; });
  b["venues.edit"] = plain("venues", [](OfferClub&, Seat&) { return Json{{"name", "Alt"}}; }, {{"name", "Umbenannt"}});
  b["venues.delete"] = plain("venues", [](OfferClub&, Seat&) { return Json{{"name", "Weg"}}; });
  b["venues.addLane"] = plain("venue_lanes", [](OfferClub& c, Seat&) {
    return Json{{"venue_id", str(c.venue)}, {"label", "1"}};
  });
  // Tournaments: each try in a tournament of its own, directed by the
  // director, so that what one account does leaves the next its own.
  auto managed = [](const char* table, std::function<Json(OfferClub&, Seat&, const QString&)> values,
                    Json change = Json::object(), int type = 4) {
    // Like `plain`, but for rows that hang on a tournament. The tournament is made first, because
    // `values` has to write its id into the row. Calling the result directly with `(c, s)` gives a
    // try that other builders go on to adjust.
    return [=](OfferClub& c, Seat& s) {
      const QString tid = c.tournament(type, true);
      Try t{QString::fromLatin1(table), c.row(QString::fromLatin1(table), values(c, s, tid)), change};
      // Comes after `c.tournament`, which has just put the id into `directed`. Asked earlier, the
      // director would count as a stranger in his own tournament.
      t.at.managesTournament = manages(c, s, tid);
      t.at.tournamentType = type;
      // Mirrors the two switches that `tournament` sets on the server, for results and for chat
      // posts by players.
      t.at.playerResults = t.at.playerPosts = true;
      return t;
    };
  };
  b["tournaments.create"] = plain("tournaments", [](OfferClub&, Seat&) {
    return Json{{"name", "Neu"}, {"status", 0}, {"type", 4}};
  });
  b["tournaments.edit"] = [](OfferClub& c, Seat& s) {
    const QString tid = c.tournament(4, true);
    Try t{QStringLiteral("tournaments"), {}, {{"name", "Umbenannt"}}};
    // The id is enough: the tournament is stored already, and for an update `kept` fetches the
    // whole row from the server before it adds the new name.
    t.row = {{"id", str(tid)}};
    t.stored = false;
    t.at.managesTournament = manages(c, s, tid);
    return t;
  };
  // The same try serves both. On a delete `kept` removes the row by its id and leaves the new name
  // unused, and `stored` being false keeps it from inserting the tournament a second time.
  b["tournaments.delete"] = b["tournaments.edit"];
  b["tournaments.addParticipant"] = managed("tournament_players", [](OfferClub& c, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"player_id", str(c.other)}};
  });
  // The participant is stored without a paid fee and then pushed with `fee_paid` set, so this
  // tries the change and not the registration.
  b["tournaments.entryFee"] = managed("tournament_players",
                                      [](OfferClub& c, Seat&, const QString& tid) {
                                        return Json{{"tournament_id", str(tid)}, {"player_id", str(c.other)}};
                                      },
                                      {{"fee_paid", true}});
  // Names the admin's account as the new director, because the director himself already has his
  // row in this tournament.
  b["tournaments.addDirector"] = managed("tournament_directors", [](OfferClub& c, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"user_id", str(c.seat("admin").account.rowId)}};
  });
  // One builder for both directions: adding pushes the row as the account, removing has `kept`
  // store it first and then delete it as the account.
  b["tournaments.removeDirector"] = b["tournaments.addDirector"];
  // In the trash: its directors and deadlines go with it, processed or not.
  auto trashed = [=](const char* table, std::function<Json(OfferClub&, Seat&, const QString&)> values) {
    // Takes the try from `managed` and then moves its tournament to the trash, on the server and
    // in `at`. The row itself is not stored yet at this point. `kept` does that later as the
    // superuser, so the tournament is already in the trash when the account's delete arrives.
    return [=](OfferClub& c, Seat& s) {
      Try t = managed(table, values)(c, s);
      LocalBackend::sql(QStringLiteral("UPDATE public.tournaments SET deleted_at = now() WHERE id = $1"),
                        {QString::fromStdString(t.row["tournament_id"].get<std::string>())});
      t.at.inTrash = true;
      return t;
    };
  };
  b["tournaments.purgeDirector"] = trashed("tournament_directors", [](OfferClub& c, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"user_id", str(c.seat("admin").account.rowId)}};
  });
  // A deadline that has passed and was processed. `processed_at` in the row and `at.processed` say
  // the same thing to the two sides and must change together.
  b["tournaments.purgeDeadline"] = [=](OfferClub& c, Seat& s) {
    Try t = trashed("tournament_deadlines", [](OfferClub&, Seat&, const QString& tid) {
      return Json{{"tournament_id", str(tid)}, {"deadline_at", str(isoIn(-kDay))}, {"processed_at", str(isoIn(0))}};
    })(c, s);
    t.at.processed = true;
    return t;
  };
  // What creating a tournament writes with it: the account sends the
  // tournament, made by him, then its rows (himself as its director).
  auto created = [](const char* table, std::function<Json(OfferClub&, Seat&, const QString&)> values) {
    // Unlike the other builders, this one already writes as the account while the try is being
    // built.
    return [=](OfferClub& c, Seat& s) {
      const Json tournament =
          c.row(QStringLiteral("tournaments"),
                {{"name", "Kopie"}, {"status", 6}, {"type", 0}, {"created_by_user_id", str(s.account.rowId)}});
      // The answer is not looked at, since the try is about the row that follows: whether the
      // server keeps that one is what `kept` finds out. The tournament does not enter `directed`
      // either, so the app has to judge by `createsTournament` and not by managing.
      rpc(s.account, QStringLiteral("push_rows"), {{"p_table", "tournaments"}, {"p_rows", Json::array({tournament})}});
      const QString tid = QString::fromStdString(tournament["id"].get<std::string>());
      Try t{QString::fromLatin1(table), c.row(QString::fromLatin1(table), values(c, s, tid))};
      t.at.createsTournament = true;
      t.at.tournamentType = 0;
      return t;
    };
  };
  b["tournaments.createDirectors"] = created("tournament_directors", [](OfferClub&, Seat& s, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"user_id", str(s.account.rowId)}};
  });
  b["tournaments.createDeadlines"] = created("tournament_deadlines", [](OfferClub&, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"deadline_at", str(isoIn(kDay))}};
  });
  auto deadline = [=](bool processed, Json change) {
    // `processed` describes the deadline before the change. For a reset the row is stored with
    // `processed_at` set and pushed with null, and `holds` then wants the column empty. For
    // processing it is the other way round: stored without a time, pushed with one.
    return [=](OfferClub& c, Seat& s) {
      Try t = managed(
          "tournament_deadlines",
          [processed](OfferClub&, Seat&, const QString& tid) {
            // The deadline lies a day back, so it is due in all three actions that use this.
            Json row{{"tournament_id", str(tid)}, {"deadline_at", str(isoIn(-kDay))}};
            if (processed) row["processed_at"] = str(isoIn(0));
            return row;
          },
          change, 0)(c, s);
      t.at.processed = processed;
      return t;
    };
  };
  b["tournaments.deleteDeadline"] = deadline(false, Json::object());
  b["tournaments.resetDeadline"] = deadline(true, {{"processed_at", nullptr}});
  b["tournaments.processDeadline"] = deadline(false, {{"processed_at", str(isoIn(0))}});
  b["tournaments.addTeam"] = managed("tournament_teams", [](OfferClub&, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"name", "Team"}};
  });
  b["tournaments.addDeadline"] = managed("tournament_deadlines", [](OfferClub&, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}, {"deadline_at", str(isoIn(kDay))}};
  });
  b["tournaments.addPhaseDate"] = managed("tournament_phase_dates", [](OfferClub&, Seat&, const QString& tid) {
    return Json{{"tournament_id", str(tid)}};
  });
  // Results: a round match between two teams (the account's own in the
  // own-result case), a championship match likewise.
  auto roundMatch = [](bool own) {
    // Stores both teams and answers the match as a row without scores. The scores come as the
    // change, so the try is about entering a result in a match that exists.
    return [own](OfferClub& c, Seat& s, const QString& tid) {
      auto team = [&](const QString& player) {
        return c.make(QStringLiteral("tournament_teams"),
                      {{"tournament_id", str(tid)}, {"name", "Team"}, {"member_ids", str(player)}});
      };
      // With `own` the account's player is in team A. Without it both teams consist of the other
      // member, so the account has no part in the match and must be allowed by its rights alone.
      return Json{{"tournament_id", str(tid)},
                  {"round_no", 1},
                  {"team_a_id", str(team(own ? s.account.playerId : c.other))},
                  {"team_b_id", str(team(c.other))}};
    };
  };
  // The scores 13 and 5 are both checked afterwards, as numbers. A push that left them out would
  // fail in `holds` although the match is there.
  b["results.round"] = managed("tournament_round_matches", roundMatch(false), {{"score_a", 13}, {"score_b", 5}});
  b["results.ownRound"] = [=](OfferClub& c, Seat& s) {
    // The same match as above but with the account in it, which `at.own` below tells the app. The
    // row and the flag have to agree.
    Try t = managed("tournament_round_matches", roundMatch(true), {{"score_a", 13}, {"score_b", 5}})(c, s);
    t.at.own = true;
    return t;
  };
  auto match = [](bool own) {
    return [own](OfferClub& c, Seat& s, const QString& tid) {
      // Player B is new for each match, so the two sides are different players with and without
      // `own`.
      return Json{{"tournament_id", str(tid)},
                  {"phase", 0},
                  {"group_no", 1},
                  {"player_a_id", str(own ? s.account.playerId : c.other)},
                  {"player_b_id", str(c.make(QStringLiteral("players"), {{"first_name", "B"}}))}};
    };
  };
  // The last argument makes the tournament a championship, type 1, where `managed` would otherwise
  // take a team tournament, type 4.
  b["results.match"] = managed("tournament_matches", match(false), {{"score_a", 13}, {"score_b", 5}}, 1);
  b["results.ownMatch"] = [=](OfferClub& c, Seat& s) {
    Try t = managed("tournament_matches", match(true), {{"score_a", 13}, {"score_b", 5}}, 1)(c, s);
    t.at.own = true;
    return t;
  };
  // Ladders: a game and a match-date challenge against the one above.
  b["ladder.enterGame"] = [](OfferClub& c, Seat& s) {
    const QString ladder = freshLadder(c, s);
    const std::string me = str(s.account.playerId);
    // A result that fits `freshLadder`: the account, on place 2, beats the member on place 1 by 13
    // to 7 and they swap, so the places go from 2 and 1 to 1 and 2. The winner, the scores and the
    // four places must tell the same story, or the row could be refused for its content and not
    // for its sender.
    Try t{QStringLiteral("games"), c.row(QStringLiteral("games"), {{"tournament_id", str(ladder)},
                                                                   {"played_at", str(isoIn(-60))},
                                                                   {"challenger_id", me},
                                                                   {"opponent_id", str(c.other)},
                                                                   {"score_challenger", 13},
                                                                   {"score_opponent", 7},
                                                                   {"winner_id", me},
                                                                   {"pos_challenger_before", 2},
                                                                   {"pos_opponent_before", 1},
                                                                   {"pos_challenger_after", 1},
                                                                   {"pos_opponent_after", 2}})};
    t.at.tournamentType = 0;
    t.at.own = true;
    return t;
  };
  b["ladder.challenge"] = [](OfferClub& c, Seat& s) {
    const QString ladder = freshLadder(c, s);
    // The account challenges the player directly above, on a ladder of its own, so no open
    // challenge from another try is in the way.
    Try t{QStringLiteral("challenges"), c.row(QStringLiteral("challenges"), {{"tournament_id", str(ladder)},
                                                                             {"challenger_id", str(s.account.playerId)},
                                                                             {"opponent_id", str(c.other)},
                                                                             {"status", 0}})};
    t.at.tournamentType = 0;
    t.at.own = true;
    return t;
  };
  // Chat of the team tournament.
  auto chat = [](bool own) {
    return [own](OfferClub& c, Seat& s) {
      // These messages share the club's one team tournament, since many messages can stand side by
      // side there. With `own` false the author is the other member, which turns the same row into
      // somebody else's message for the delete.
      Try t{QStringLiteral("tournament_chat_messages"),
            c.row(QStringLiteral("tournament_chat_messages"),
                  {{"tournament_id", str(c.teams)},
                   {"author_player_id", str(own ? s.account.playerId : c.other)},
                   {"author_name", "P"},
                   {"body", "Hallo"},
                   {"is_leader", false},
                   {"message_type", 0}})};
      t.at.own = own;
      // Managing is passed on as well as authorship, because a person who runs the tournament may
      // have rights over messages he did not write.
      t.at.managesTournament = manages(c, s, c.teams);
      t.at.tournamentType = 4;
      t.at.playerPosts = true;
      return t;
    };
  };
  b["chat.post"] = chat(true);
  b["chat.deleteOwn"] = chat(true);
  b["chat.delete"] = chat(false);
  // Inbox.
  auto message = [](bool toMe) {
    return [toMe](OfferClub& c, Seat& s) {
      // The kind is one without fixed words in `noticeWords`, so a free title and body are fine
      // here. The recipient decides what `own` means: a message belongs to the player it is
      // addressed to.
      Try t{QStringLiteral("messages"),
            c.row(QStringLiteral("messages"), {{"player_id", str(toMe ? s.account.playerId : c.other)},
                                               {"kind", 7},
                                               {"title", "Training"},
                                               {"body", "Kommst du?"}}),
            {{"read_at", str(isoIn(0))}}};
      t.at.own = toMe;
      return t;
    };
  };
  b["messages.send"] = message(false);
  // A match-date challenge's notice to its opponent, in a ladder.
  b["messages.notice"] = [](OfferClub& c, Seat&) {
    // Uses the stored texts for title and body, the same as `noticeWords` gives for kind 2.
    // `tournamentType` and `messageKind` below repeat what the row says about its ladder and its
    // kind.
    Try t{QStringLiteral("messages"),
          c.row(QStringLiteral("messages"),
                {{"player_id", str(c.other)},
                 {"tournament_id", str(c.ladder)},
                 {"kind", 2},
                 {"title", str(storedText(texts::notices::challengeTitle))},
                 {"body", str(storedText(texts::notices::challengeBody, {QStringLiteral("Otto")}))}})};
    t.at.tournamentType = 0;
    t.at.messageKind = 2;
    return t;
  };
  b["messages.markRead"] = message(true);
  b["messages.deleteOwn"] = message(true);
  // Helpers.
  b["helpers.addSlot"] = [](OfferClub& c, Seat& s) {
    // Writes the shift out here and does not use `shift()`, because that would store it as the
    // superuser, while here the account has to bring it in.
    Try t{QStringLiteral("helper_slots"), c.row(QStringLiteral("helper_slots"), {{"tournament_id", str(c.teams)},
                                                                                 {"start_at", str(isoIn(kDay))},
                                                                                 {"end_at", str(isoIn(kDay + 3600))}})};
    t.at.managesTournament = manages(c, s, c.teams);
    return t;
  };
  auto signup = [](bool own) {
    return [own](OfferClub& c, Seat& s) {
      // Each sign-up gets a new shift. For an assignment the helper is a new player too, one the
      // account has no tie to, so `own` stays false.
      Try t{QStringLiteral("helper_slot_signups"),
            c.row(QStringLiteral("helper_slot_signups"),
                  {{"tournament_id", str(c.teams)},
                   {"slot_id", str(c.shift())},
                   {"player_id",
                    str(own ? s.account.playerId : c.make(QStringLiteral("players"), {{"first_name", "H"}}))}})};
      t.at.own = own;
      t.at.managesTournament = manages(c, s, c.teams);
      return t;
    };
  };
  b["helpers.assign"] = signup(false);
  b["helpers.signUp"] = signup(true);
  b["helpers.withdraw"] = signup(true);
  // Events and polls.
  b["events.create"] = plain("club_events", [](OfferClub&, Seat&) { return Json{{"title", "Neu"}}; });
  b["events.edit"] = plain("club_events",
                           [](OfferClub&, Seat&) {
                             return Json{{"title", "Alt"}};
                           },
                           {{"title", "Umbenannt"}});
  b["events.delete"] = plain("club_events", [](OfferClub&, Seat&) { return Json{{"title", "Weg"}}; });
  // The date belongs to the shared event. Several dates for one event can stand next to each
  // other, so the tries do not disturb one another.
  b["events.addDate"] = plain("club_event_occurrences", [](OfferClub& c, Seat&) {
    return Json{{"event_id", str(c.event)}, {"start_at", str(isoIn(14 * kDay))}};
  });
  b["events.addTemplate"] = plain("club_event_templates", [](OfferClub&, Seat&) { return Json{{"name", "Vorlage"}}; });
  auto answer = [](bool own, Json change) {
    return [own, change](OfferClub& c, Seat& s) {
      // Answering for somebody else uses a new player, not the account's own and not a ward, so
      // the right to answer for others is what is tested.
      const std::string player =
          own ? str(s.account.playerId) : str(c.make(QStringLiteral("players"), {{"first_name", "E"}}));
      // A date of its own for each try. On a shared one, an answer left by an earlier try for the
      // same player could stand in the way.
      const QString date = c.make(QStringLiteral("club_event_occurrences"),
                                  {{"event_id", str(c.event)}, {"start_at", str(isoIn(7 * kDay))}});
      Try t{QStringLiteral("club_event_signups"),
            c.row(QStringLiteral("club_event_signups"),
                  {{"event_id", str(c.event)}, {"occurrence_id", str(date)}, {"player_id", player}, {"response", 0}}),
            change};
      t.at.own = own;
      return t;
    };
  };
  b["events.answer"] = answer(true, Json::object());
  b["events.answerFor"] = answer(false, Json::object());
  // The answer is stored as 0 and pushed as 1, so a change that was refused can be told from one
  // that was kept.
  b["events.changeAnswer"] = answer(true, {{"response", 1}});
  b["polls.create"] = plain("event_polls", [](OfferClub&, Seat&) { return Json{{"title", "Neu"}, {"status", 0}}; });
  b["polls.addOption"] = plain("event_poll_options", [](OfferClub& c, Seat&) {
    return Json{{"poll_id", str(c.poll)}};
  });
  auto vote = [](OfferClub& c, Seat& s) {
    // Each vote goes to a new option of the open poll. Voting pushes the row, and taking it back
    // has `kept` store it and then delete it as the account, so both actions can share this.
    Try t{QStringLiteral("event_poll_votes"),
          c.row(QStringLiteral("event_poll_votes"),
                {{"poll_id", str(c.poll)},
                 {"option_id", str(c.make(QStringLiteral("event_poll_options"), {{"poll_id", str(c.poll)}}))},
                 {"player_id", str(s.account.playerId)}})};
    t.at.own = true;
    return t;
  };
  b["polls.vote"] = vote;
  b["polls.unvote"] = vote;
  // Club challenges.
  b["challenges.create"] = plain("club_challenges", [](OfferClub&, Seat&) { return Json{{"title", "Neu"}}; });
  b["challenges.edit"] = plain("club_challenges",
                               [](OfferClub&, Seat&) {
                                 return Json{{"title", "Alt"}};
                               },
                               {{"title", "Umbenannt"}});
  b["challenges.delete"] = plain("club_challenges", [](OfferClub&, Seat&) { return Json{{"title", "Weg"}}; });
  b["challenges.addSeason"] = plain("club_challenge_seasons", [](OfferClub&, Seat&) { return Json{{"name", "Neu"}}; });
  b["challenges.addAward"] = plain("club_challenge_awards", [](OfferClub& c, Seat&) {
    return Json{{"challenge_id", str(c.challenge)}, {"title", "Gold"}};
  });
  b["challenges.addImage"] = plain("club_challenge_images", [](OfferClub& c, Seat&) {
    return Json{{"challenge_id", str(c.challenge)}};
  });
  b["challenges.addTemplate"] = plain("club_challenge_templates", [](OfferClub&, Seat&) {
    return Json{{"name", "Vorlage"}};
  });
  auto attempt = [](bool own) {
    return [own](OfferClub& c, Seat& s) {
      // The attempt counts for a challenge that is still running. `own` follows the player in the
      // row: recording for the other member needs a right that recording one's own attempt does
      // not.
      const std::string player = own ? str(s.account.playerId) : str(c.other);
      Try t{QStringLiteral("club_challenge_attempts"),
            c.row(QStringLiteral("club_challenge_attempts"),
                  {{"challenge_id", str(c.challenge)}, {"player_id", player}, {"value", 3}})};
      t.at.own = own;
      return t;
    };
  };
  b["challenges.record"] = attempt(true);
  b["challenges.recordFor"] = attempt(false);
  b["challenges.deleteAttempt"] = attempt(true);
  b["challenges.finalizeSeason"] = plain("club_challenge_season_awards", [](OfferClub& c, Seat&) {
    // A season of its own for every try, so that no account finds rank 1 of the season already
    // given to the other member by an earlier one.
    const QString season = c.make(QStringLiteral("club_challenge_seasons"), {{"name", "Saison"}});
    return Json{{"season_id", str(season)}, {"player_id", str(c.other)}, {"rank", 1}, {"points", 10}};
  });
  auto ownRow = [](const char* table, std::function<Json(OfferClub&, Seat&)> values, Json change = Json::object()) {
    // Like `plain`, but for rows in which the account's player is himself involved, as challenger,
    // reactor, requester or addressee. The values must really name him, or `own` would tell the
    // app something the server does not see.
    return [=](OfferClub& c, Seat& s) {
      Try t{QString::fromLatin1(table), c.row(QString::fromLatin1(table), values(c, s)), change};
      t.at.own = true;
      return t;
    };
  };
  b["challenges.duel"] = ownRow("club_challenge_duels", [](OfferClub& c, Seat& s) {
    return Json{
        {"challenge_id", str(c.challenge)}, {"challenger_id", str(s.account.playerId)}, {"opponent_id", str(c.other)}};
  });
  b["challenges.react"] = ownRow("club_challenge_reactions", [](OfferClub& c, Seat& s) {
    return Json{{"challenge_id", str(c.challenge)},
                {"target_player_id", str(c.other)},
                {"reactor_id", str(s.account.playerId)},
                {"emoji", "👏"}};
  });
  b["challenges.addFriend"] = ownRow("player_friends", [](OfferClub& c, Seat& s) {
    return Json{{"requester_id", str(s.account.playerId)}, {"addressee_id", str(c.other)}, {"status", 0}};
  });
  // The request comes from a new player and is addressed to the account, so it is the account's
  // turn to answer. It is stored with status 0, and the answer pushes status 1.
  b["challenges.answerFriend"] =
      ownRow("player_friends",
             [](OfferClub& c, Seat& s) {
               return Json{{"requester_id", str(c.make(QStringLiteral("players"), {{"first_name", "F"}}))},
                           {"addressee_id", str(s.account.playerId)},
                           {"status", 0}};
             },
             {{"status", 1}});
  // The club and its accounts, written over REST as their screens do.
  b["club.settings"] = [](OfferClub& c, Seat&) {
    const QString org = c.org;
    // The settings are one row shared by all tries, and an earlier account may have changed it. So
    // the present value is read each time and the call asks for the opposite: if weather is on, it
    // sends false and `holds` looks for false. With a fixed value, a refused call could pass
    // because the row already had it.
    const bool on =
        serverCount(QStringLiteral("SELECT count(*) FROM organizations WHERE id = $1 AND weather_enabled"), {org}) == 1;
    // Only the id is given, as the write goes through `call` and `kept` pushes no row here.
    Try t{QStringLiteral("organizations"), {{"id", str(org)}}};
    t.call = [on](Account& a) {
      return rpc(a, QStringLiteral("set_organization_settings"),
                 {{"p_venues_enabled", false},
                  {"p_email_notifications_enabled", false},
                  {"p_chat_enabled", true},
                  {"p_weather_enabled", !on},
                  {"p_internal_notifications_enabled", true},
                  {"p_helpers_enabled", true},
                  {"p_events_enabled", true},
                  {"p_challenges_enabled", true},
                  {"p_main_venue_id", nullptr}});
    };
    // Copies `org` and `on`, because it runs after this builder has returned. The wanted value
    // travels as text, so the query turns it into a boolean itself.
    t.holds = [org, on] {
      return serverCount(
                 QStringLiteral("SELECT count(*) FROM organizations WHERE id = $1 AND weather_enabled = $2::boolean"),
                 {org, on ? QStringLiteral("false") : QStringLiteral("true")}) == 1;
    };
    return t;
  };
  b["club.invite"] = [](OfferClub& c, Seat&) {
    // A new address for every try: `holds` searches by it and must find exactly one invitation,
    // the one this call made.
    const QString email = newId() + QStringLiteral("@example.org");
    // The id is not the invitation's, which the server assigns. It is there because `kept` reads
    // an id from every try.
    Try t{QStringLiteral("organization_invitations"), {{"id", str(newId())}}};
    t.call = [email](Account& a) {
      return rpc(a, QStringLiteral("create_invitation"), {{"p_email", str(email)}, {"p_role", 0}});
    };
    t.holds = [email, org = c.org] {
      return serverCount(QStringLiteral("SELECT count(*) FROM organization_invitations WHERE invited_email = $1 AND "
                                        "organization_id = $2"),
                         {email, org}) == 1;
    };
    return t;
  };
  b["users.edit"] = [](OfferClub& c, Seat&) {
    // An account in the club that belongs to none of the seats. Both names are cut from fresh ids,
    // so the new one differs from the stored one and from those of other tries.
    Try t{QStringLiteral("users"),
          c.row(QStringLiteral("users"), {{"username", str(newId().left(12))},
                                          {"email", str(newId() + QStringLiteral("@example.org"))},
                                          {"role", 0}}),
          {{"username", str(newId().left(12))}}};
    return t;
  };
  b["users.editOwn"] = [](OfferClub&, Seat& s) {
    // The account's own user row, which is on the server already. Its name really changes with
    // each run of this builder, and nothing in the tests looks a seat up by it.
    Try t{QStringLiteral("users"), {{"id", str(s.account.rowId)}}, {{"username", str(newId().left(12))}}};
    t.stored = false;
    t.at.own = true;
    return t;
  };
  return b;
}

// A ward of the account's player, linked on the server: the players the
// account acts for, with the ward among them.
QSet<QString> withWard(OfferClub& club, Seat& s, const QString& ward) {
  // The link is needed twice with the same content: on the server, where the rules look it up, and
  // as a local object, from which the app works out whom the account acts for. Leaving out either
  // half would make the two sides disagree about the ward.
  db::PlayerGuardian link;
  link.id = club.make(QStringLiteral("player_guardians"),
                      {{"guardian_player_id", str(s.account.playerId)}, {"child_player_id", str(ward)}});
  link.organizationId = club.org;
  link.guardianPlayerId = s.account.playerId;
  link.childPlayerId = ward;
  return auth::actingPlayers(s.user, {link});
}

// The row `id` of `table` as the server holds it, in the columns a device has.
Json serverRow(const QString& table, const QString& id) {
  // Reads the row as the superuser, so it is complete whatever the account itself may see.
  const Json all = Json::parse(
      LocalBackend::sqlValue(QStringLiteral("SELECT to_jsonb(t)::text FROM public.%1 t WHERE id = $1").arg(table), {id})
          .toStdString());
  Json row = Json::object();
  // Goes by the columns of the device's schema, so what exists on the server alone is not sent
  // back. A device column the server does not have is left out and not sent as null. The table
  // must be one the device's schema knows.
  for (const auto& c : db::schemaTable(table)->columns) {
    const std::string name = c.sqlName.toStdString();
    if (all.contains(name)) row[name] = all[name];
  }
  return row;
}

// Pushes the try as the account; answers whether the server keeps it, and
// in `said` what it answered.
bool kept(Seat& s, const auth::ActionOffer& offer, Try& t, QString& said) {
  // Stores what the write needs, performs it as the account and then looks on the server. The
  // verdict comes from the stored rows and not from the answer, which goes into `said` merely to
  // explain a disagreement.
  Account& a = s.account;
  const QString id = QString::fromStdString(t.row["id"].get<std::string>());
  // Writes through a procedure come first and skip everything below: nothing is stored beforehand,
  // and the try's own check decides.
  if (t.call) {
    const BackendResponse r = t.call(a);
    said = r.error ? r.error->code() + QLatin1Char(' ') + r.error->message() : QString::fromStdString(r.json().dump());
    return t.holds();
  }
  // An update or delete needs a row to act on, stored as the superuser so that the account's right
  // to create it plays no part. An insert must not have one, or its row would be found even if the
  // server refused the push.
  if (offer.op != u'i' && t.stored) store(t.table, t.row);
  if (offer.op == u'd') {
    // A delete goes through the REST filter by id and not through `push_rows`. The success test
    // below counts zero rows, which proves something because the row was there before.
    const BackendResponse r =
        await([&](BackendCallback cb) { a.client->from(t.table).eq(QStringLiteral("id"), id).remove(cb); });
    said = r.error ? r.error->code() + QLatin1Char(' ') + r.error->message() : QString::fromStdString(r.json().dump());
    return serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1").arg(t.table), {id}) == 0;
  }
  // A row that is there already goes as the server holds it, as a device
  // that pulled it would send it.
  Json pushed = offer.op == u'u' && !t.stored ? serverRow(t.table, id) : t.row;
  // For an update the pushed row is the whole row with the change on top, as in 13 and 5 laid over
  // a match without scores.
  for (auto it = t.change.begin(); it != t.change.end(); ++it) pushed[it.key()] = it.value();
  const BackendResponse r =
      rpc(a, QStringLiteral("push_rows"), {{"p_table", str(t.table)}, {"p_rows", Json::array({pushed})}});
  said = r.error ? r.error->code() + QLatin1Char(' ') + r.error->message() : QString::fromStdString(r.json().dump());
  // After a refused update the row still exists with its old values, so it is the comparison with
  // `change` that finds the refusal. For a row without a change, being there is enough.
  return holds(t.table, id, t.change);
}

}  // namespace

// Every action of the catalogue, for every kind of account: offered by the
// app exactly when the server keeps the write.
TEST(ActionOffers, EveryActionIsOfferedExactlyWhereTheServerTakesIt) {
  // One club serves the whole sweep, so what a try leaves behind stays for the next. The builders
  // take care of that by making new rows wherever two tries could collide.
  OfferClub club;
  const auto rows = builders();
  QStringList disagreements;
  // Walks the catalogue and not the map of builders, so an action that was added without a builder
  // is noticed.
  for (const auth::ActionOffer& offer : auth::actionOffers()) {
    const auto builder = rows.find(offer.id);
    if (builder == rows.end()) {
      // Recorded like any other disagreement and then skipped, so one missing builder does not
      // hide the results of the remaining actions.
      disagreements << offer.id + QStringLiteral(": no row to try in this sweep");
      continue;
    }
    for (Seat& s : club.seats) {
      // The builder has to run first: it stores the surroundings, keeps `directed` up to date and
      // fills `at`, which the app's answer below depends on.
      Try t = builder->second(club, s);
      EXPECT_EQ(t.table, offer.table) << offer.id.toStdString();
      // The app is asked before the write, as a screen would ask before it shows the button.
      const bool offered = auth::offers(offer.id, s.user, t.at);
      QString said;
      const bool taken = kept(s, offer, t, said);
      // All texts go into the message in a single `arg` call, so a percent sign and digit inside
      // the server's answer are not taken for a place to fill. The answer is cut to 200 characters
      // to keep the list readable.
      if (offered != taken)
        disagreements << QStringLiteral("%1 (%2) for %3: %4 (%5)")
                             .arg(offer.id, offer.what, s.name,
                                  offered ? QStringLiteral("offered, the server refuses")
                                          : QStringLiteral("not offered, the server takes it"),
                                  said.left(200));
    }
  }
  // The list is checked once at the end, so a run names all disagreements together and does not
  // stop at the first.
  EXPECT_TRUE(disagreements.isEmpty()) << disagreements.join(QLatin1Char('\n')).toStdString();
}

// Row by row: every game of a ladder the game entry could write, from every
// kind of account, between every two of its players (the account's own, his
// ward, two others): offered exactly when the server keeps it.
TEST(ActionOffers, EveryGameOfALadderIsOfferedExactlyWhereTheServerTakesIt) {
  OfferClub club;
  QStringList disagreements;
  int tried = 0;
  for (Seat& s : club.seats) {
    // A ladder for each account, without a director, so even the director's account has no
    // tournament of his own here.
    const QString ladder = club.tournament(0, false);
    const QString ward = club.make(QStringLiteral("players"), {{"first_name", "Kind"}});
    const QString third = club.make(QStringLiteral("players"), {{"first_name", "Dritte"}});
    // The order gives the places: the other member 1, the account 2, his ward 3 and the third
    // player 4. The pairs below therefore include challenges up and down the ladder, across one to
    // three places.
    const QStringList players{club.other, s.account.playerId, ward, third};
    for (int place = 1; place <= int(players.size()); ++place)
      club.make(QStringLiteral("tournament_players"), {{"tournament_id", str(ladder)},
                                                       {"player_id", str(players[place - 1])},
                                                       {"start_position", place},
                                                       {"current_position", place},
                                                       {"start_row", place},
                                                       {"current_row", place},
                                                       {"start_slot", 1},
                                                       {"current_slot", 1}});
    // Links the ward on the server as well, so it must come before the first game is pushed.
    const QSet<QString> acting = withWard(club, s, ward);
    const bool managesLadder = manages(club, s, ladder);
    // Goes through ordered pairs, so A against B and B against A are two tries: who challenges
    // whom may matter to the rules.
    for (const QString& challenger : players)
      for (const QString& opponent : players) {
        if (challenger == opponent) continue;
        const bool offered = auth::offersGame(s.user, acting, managesLadder, 0, challenger, opponent);
        // `tried` counts on across the accounts, so the first game is dated one day back and the
        // last, the 108th, 108 days back. The challenger wins each time, and no places are given,
        // unlike in the single ladder try above.
        const Json game = club.row(QStringLiteral("games"), {{"tournament_id", str(ladder)},
                                                             // a day each: one result a pair and day
                                                             {"played_at", str(isoIn(-kDay * (tried + 1)))},
                                                             {"challenger_id", str(challenger)},
                                                             {"opponent_id", str(opponent)},
                                                             {"score_challenger", 13},
                                                             {"score_opponent", 7},
                                                             {"winner_id", str(challenger)}});
        const QString id = QString::fromStdString(game["id"].get<std::string>());
        const BackendResponse r =
            rpc(s.account, QStringLiteral("push_rows"), {{"p_table", "games"}, {"p_rows", Json::array({game})}});
        // Counts the row itself, so a push that answers without an error but stores nothing is
        // taken as refused.
        const bool taken = serverCount(QStringLiteral("SELECT count(*) FROM public.games WHERE id = $1"), {id}) == 1;
        // Also moves the next game to another day, so it must be raised once for each pushed game.
        ++tried;
        if (offered != taken) {
          auto who = [&](const QString& p) {
            return p == s.account.playerId ? QStringLiteral("himself")
                   : p == ward             ? QStringLiteral("his ward")
                                           : QStringLiteral("another");
          };
          disagreements << QStringLiteral("%1: %2 vs %3: %4 (%5)")
                               .arg(s.name, who(challenger), who(opponent),
                                    offered ? QStringLiteral("offered, the server refuses")
                                            : QStringLiteral("not offered, the server takes it"),
                                    r.error ? r.error->code() + QLatin1Char(' ') + r.error->message() : QString());
        }
      }
  }
  // Four players give 4 × 3 = 12 ordered pairs for each account, 108 for the nine. The check
  // guards against a loop that silently tries less and then finds nothing to complain about.
  EXPECT_EQ(tried, int(club.seats.size()) * 12);
  EXPECT_TRUE(disagreements.isEmpty()) << disagreements.join(QLatin1Char('\n')).toStdString();
}

// Row by row: every sign-up, answer, vote and registration a screen could
// write for a player (the account's own, his ward, another member), from
// every kind of account: an event answer, a poll vote, a helper shift of a
// directed and of an undirected tournament, a registration in a directed and
// in an undirected tournament. Offered exactly when the server keeps it.
TEST(ActionOffers, EverySignUpForAPlayerIsOfferedExactlyWhereTheServerTakesIt) {
  OfferClub club;
  // The counterpart to `club.teams`: the same type and settings but no director, so the director's
  // account should stand there like somebody without that office.
  const QString undirected = club.tournament(4, false);
  struct Kind {
    // `own` and `forOthers` are the ids of the actions for the account's own people and for other
    // players. An empty one means there is no such action: a poll vote has none for others, a
    // registration has none of its own.
    QString name, own, forOthers, table;
    std::function<Json(OfferClub&, const QString& player)> values;
    // Empty for events and polls, in which case the app is told nothing about a tournament.
    QString tournament;  // the row's tournament, if any
  };
  const auto shiftOf = [](OfferClub& c, const QString& tournament) {
    // Like `OfferClub::shift`, but for any tournament, since the undirected one needs shifts as
    // well.
    return c.make(QStringLiteral("helper_slots"), {{"tournament_id", str(tournament)},
                                                   {"start_at", isoIn(kDay).toStdString()},
                                                   {"end_at", isoIn(kDay + 3600).toStdString()},
                                                   {"capacity", 100}});
  };
  // Some of these lambdas hold references to `undirected` and `shiftOf`, so the list must not
  // outlive this test. Each kind makes its row for a given player anew on every call.
  const std::vector<Kind> kinds = {
      {QStringLiteral("event answer"),
       QStringLiteral("events.answer"),
       QStringLiteral("events.answerFor"),
       QStringLiteral("club_event_signups"),
       [](OfferClub& c, const QString& player) {
         // A new date for each answer, so the three players and nine accounts do not share one.
         const QString date = c.make(QStringLiteral("club_event_occurrences"),
                                     {{"event_id", str(c.event)}, {"start_at", str(isoIn(7 * kDay))}});
         return Json{
             {"event_id", str(c.event)}, {"occurrence_id", str(date)}, {"player_id", str(player)}, {"response", 0}};
       },
       {}},
      {QStringLiteral("poll vote"),
       QStringLiteral("polls.vote"),
       {},
       QStringLiteral("event_poll_votes"),
       [](OfferClub& c, const QString& player) {
         return Json{{"poll_id", str(c.poll)},
                     {"option_id", str(c.make(QStringLiteral("event_poll_options"), {{"poll_id", str(c.poll)}}))},
                     {"player_id", str(player)}};
       },
       {}},
      {QStringLiteral("helper shift, directed"), QStringLiteral("helpers.signUp"), QStringLiteral("helpers.assign"),
       QStringLiteral("helper_slot_signups"),
       [&](OfferClub& c, const QString& player) {
         return Json{
             {"tournament_id", str(c.teams)}, {"slot_id", str(shiftOf(c, c.teams))}, {"player_id", str(player)}};
       },
       club.teams},
      {QStringLiteral("helper shift, undirected"), QStringLiteral("helpers.signUp"), QStringLiteral("helpers.assign"),
       QStringLiteral("helper_slot_signups"),
       [&](OfferClub& c, const QString& player) {
         return Json{
             {"tournament_id", str(undirected)}, {"slot_id", str(shiftOf(c, undirected))}, {"player_id", str(player)}};
       },
       undirected},
      {QStringLiteral("registration, directed"),
       {},
       QStringLiteral("tournaments.addParticipant"),
       QStringLiteral("tournament_players"),
       [](OfferClub& c, const QString& player) {
         // The tournament is the same for all accounts, and so is the other member. This is why a
         // kept registration has to be removed after each try: otherwise the next account would
         // meet him as already registered.
         return Json{{"tournament_id", str(c.teams)}, {"player_id", str(player)}};
       },
       club.teams},
      {QStringLiteral("registration, undirected"),
       {},
       QStringLiteral("tournaments.addParticipant"),
       QStringLiteral("tournament_players"),
       [&](OfferClub&, const QString& player) {
         return Json{{"tournament_id", str(undirected)}, {"player_id", str(player)}};
       },
       undirected},
  };
  QStringList disagreements;
  int tried = 0;
  for (Seat& s : club.seats) {
    // Each account has a ward of its own, so being guardian of one child gives no rights over
    // another account's.
    const QString ward = club.make(QStringLiteral("players"), {{"first_name", "Kind"}});
    const QSet<QString> acting = withWard(club, s, ward);
    for (const Kind& k : kinds) {
      for (const auto& [who, player] :
           {std::pair{QStringLiteral("himself"), s.account.playerId}, std::pair{QStringLiteral("his ward"), ward},
            std::pair{QStringLiteral("another"), club.other}}) {
        // Starts from defaults in every try, so nothing carries over from the kind before. `own`
        // is not set, because `offersFor` gets the player and the acting players and can tell from
        // them.
        auth::OfferRow at;
        if (!k.tournament.isEmpty()) {
          at.managesTournament = manages(club, s, k.tournament);
          // Holds for both tournaments used here, as both were made as type 4.
          at.tournamentType = 4;
        }
        // Hands over both action ids together with the player, so the app itself picks which of
        // the two applies to him.
        const bool offered = auth::offersFor(k.own, k.forOthers, s.user, acting, player, at);
        const Json row = club.row(k.table, k.values(club, player));
        const QString id = QString::fromStdString(row["id"].get<std::string>());
        const BackendResponse r =
            rpc(s.account, QStringLiteral("push_rows"), {{"p_table", str(k.table)}, {"p_rows", Json::array({row})}});
        // Has to be read before the row is deleted below, or every write would look refused.
        const bool taken =
            serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1").arg(k.table), {id}) == 1;
        ++tried;
        // one row a player: the next try starts clean
        LocalBackend::sql(QStringLiteral("DELETE FROM public.%1 WHERE id = $1").arg(k.table), {id});
        // No screen votes for another player; the table's manage level still
        // lets the board write any vote, which no screen offers.
        const bool noScreen = k.forOthers.isEmpty() && !acting.contains(player);
        // The exception works in one direction only. If the admin's vote for another member is
        // kept, that is no disagreement, as no screen offers it. If the app did offer such a vote
        // and the server refused it, it would still be listed.
        if (offered != taken && !(noScreen && taken))
          disagreements << QStringLiteral("%1: %2 for %3: %4 (%5)")
                               .arg(s.name, k.name, who,
                                    offered ? QStringLiteral("offered, the server refuses")
                                            : QStringLiteral("not offered, the server takes it"),
                                    r.error ? r.error->code() + QLatin1Char(' ') + r.error->message() : QString());
      }
    }
  }
  // Six kinds and three players for each of the nine accounts, 162 tries in all. It fails if a
  // kind or a player is skipped.
  EXPECT_EQ(tried, int(club.seats.size() * kinds.size()) * 3);
  EXPECT_TRUE(disagreements.isEmpty()) << disagreements.join(QLatin1Char('\n')).toStdString();
}

// Every message kind (and one unknown), from every kind of account, about
// no tournament, a directed team tournament and championship whose players
// enter results, an undirected ladder, and an undirected tournament in
// preparation: the app lets the account send it exactly when the server
// keeps it.
TEST(ActionOffers, EveryMessageKindIsSentExactlyByWhomTheAppLetsSendIt) {
  OfferClub club;
  const auth::ActionOffer* notice = auth::actionOffer(QStringLiteral("messages.notice"));
  // Stops the test here when the action is missing from the catalogue, because the pointer is used
  // for every try below.
  ASSERT_TRUE(notice);
  struct Place {
    // The place as both sides see it: `tournament` goes into the pushed row, while `type` and
    // `playerResults` tell the app about the same tournament.
    QString name;
    std::optional<QString> tournament;
    std::optional<int> type;
    bool playerResults = false;
  };
  // Stored with `make` and not with `tournament`, which would give it status 2 and let players
  // enter results. The place in the list below therefore has `playerResults` false.
  const QString preparing = club.make(QStringLiteral("tournaments"), {{"name", "Bald"}, {"status", 0}, {"type", 4}});
  // The ladder is listed with player results too, because `tournament` switches them on for every
  // type.
  const std::vector<Place> places = {{QStringLiteral("no tournament"), std::nullopt, std::nullopt},
                                     {QStringLiteral("team tournament"), club.teams, 4, true},
                                     {QStringLiteral("championship"), club.championship, 1, true},
                                     {QStringLiteral("ladder"), club.ladder, 0, true},
                                     {QStringLiteral("in preparation"), preparing, 4, false}};
  QStringList disagreements;
  // Five places, nine accounts and the kinds from 0 to 21 make 990 messages. They are all
  // addressed to the other member, so none of the accounts writes to itself.
  for (const Place& place : places)
    for (Seat& s : club.seats)
      for (int kind = 0; kind <= 21; ++kind) {
        // Takes the fitting words for the kind, so that a refusal is about who sends the message
        // and not about what it says.
        const auto [title, body] = noticeWords(kind);
        Json values{{"player_id", str(club.other)}, {"kind", kind}, {"title", title}, {"body", body}};
        // Without a tournament the key is left out of the values altogether, which is how the
        // first place in the list differs from the others.
        if (place.tournament) values["tournament_id"] = str(*place.tournament);
        Try t{QStringLiteral("messages"), club.row(QStringLiteral("messages"), values)};
        t.at.messageKind = kind;
        t.at.tournamentType = place.type;
        t.at.playerResults = place.playerResults;
        // The first half keeps the optional from being read when there is no tournament, and the
        // account then manages nothing.
        t.at.managesTournament = place.tournament && manages(club, s, *place.tournament);
        const bool offered = auth::offers(notice->id, s.user, t.at);
        QString said;
        // The app was asked before this line, as in the first sweep. All kinds are tried under the
        // one action for notices, and `messageKind` is what tells them apart. In the message the
        // number is filled in by an `arg` of its own, since the form with several arguments takes
        // texts only.
        if (offered != kept(s, *notice, t, said))
          disagreements << QStringLiteral("kind %1, %2, %3: %4 (%5)")
                               .arg(kind)
                               .arg(place.name, s.name,
                                    offered ? QStringLiteral("offered, the server refuses")
                                            : QStringLiteral("not offered, the server takes it"),
                                    said.left(200));
      }
  EXPECT_TRUE(disagreements.isEmpty()) << disagreements.join(QLatin1Char('\n')).toStdString();
}

}  // namespace kx::test::action_offers
