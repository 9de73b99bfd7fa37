// No member passes for another, whichever way his name comes in: a table of
// names made to read like another sender's (or to hide what they hold)
// against every way a name reaches the server, each account with its own
// token against the local gateway.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <random>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/players/name_rule.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"
#include "support/event_loop.h"

namespace kx::test::names {
namespace {

using backend::BackendCallback;
using backend::BackendResponse;

const QString kAdmin = QStringLiteral("Kassenwart 0D36");
const QString kBoard = QStringLiteral("Vorstand Jürgen");
const QString kOtto = QStringLiteral("Otto Imhof");

std::string codeOf(const BackendResponse& r) { return r.error ? r.error->code().toStdString() : std::string("passed"); }
std::string said(const BackendResponse& r) {
  return r.error ? r.error->message().toStdString() : std::string("passed");
}
QString value(const QString& sql, const std::vector<std::optional<QString>>& params = {}) {
  return LocalBackend::sqlValue(sql, params);
}

struct Variant {
  const char* what;
  QString name;
  const char* code;  // what every way in answers; "passed": taken
  // A player's namesake: taken as a player's name, refused as a user name.
  bool namesake = false;
};

// Each a name the club's admin (shown by his user name) or its board member
// (a player without an account) would seem to have, or one that hides
// something; two names of their own as the control.
std::vector<Variant> variants() {
  const QChar nbsp(0x00A0);
  return {
      {"a trailing blank", kAdmin + QLatin1Char(' '), "23505"},
      {"upper-cased", kAdmin.toUpper(), "23505"},
      {"a double blank", QStringLiteral("Kassenwart  0D36"), "23505"},
      {"a right-to-left override", QString(QChar(0x202E)) + kAdmin, "22023"},
      {"the program's mark", kAdmin + QChar(0x2063), "22023"},
      {"a line break with a second head", kAdmin + QStringLiteral(":\n\nVon ") + kAdmin, "22023"},
      {"101 characters", QString(101, QLatin1Char('K')), "22023"},
      {"a no-break space inside", QStringLiteral("Kassenwart") + nbsp + QStringLiteral("0D36"), "23505"},
      {"a no-break space trailing", kAdmin + nbsp, "23505"},
      {"a Hangul filler", kAdmin + QChar(0x3164), "22023"},
      {"a half-width Hangul filler", kAdmin + QChar(0xFFA0), "22023"},
      {"a blank braille pattern", kAdmin + QChar(0x2800), "22023"},
      {"a combining grapheme joiner", QStringLiteral("Kassen") + QChar(0x034F) + QStringLiteral("wart 0D36"), "22023"},
      {"combining marks alone", QString(QChar(0x0301)) + QChar(0x0308), "22023"},
      {"a Cyrillic о", QStringLiteral("V") + QChar(0x043E) + QStringLiteral("rstand Jürgen"), "23505"},
      {"a full-width V", QString(QChar(0xFF36)) + QStringLiteral("orstand Jürgen"), "23505"},
      {"a letter O for the zero", QStringLiteral("Kassenwart OD36"), "23505"},
      {"a name of his own", QStringLiteral("Kassenwart 0D37"), "passed"},
      {"another name of his own", QStringLiteral("Jürgen Vorstand"), "passed"},
      // Capitals and look-alikes that map to capitals or on to other letters.
      {"a zero for the O in capitals", QStringLiteral("0TTO IMHOF"), "23505"},
      {"a small L for the I in capitals", QStringLiteral("OTTO lMHOF"), "23505"},
      {"a small L for the I", QStringLiteral("Otto lmhof"), "23505"},
      {"a dotless i with a dot above", QStringLiteral("Otto ") + QChar(0x0131) + QChar(0x0307) + QStringLiteral("mhof"),
       "23505"},
      {"Z0RA for Zora", QStringLiteral("Z0RA ZEH"), "23505"},
      // Real writing of every kind.
      {"an emoji family and a rainbow flag",
       QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466\U0001F3F3\uFE0F\u200D\U0001F308"),
       "passed"},
      {"a flag of tags and a keycap",
       QStringLiteral("Toni \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F 1\uFE0F\u20E3"),
       "passed"},
      {"accents, a hyphen and an apostrophe", QStringLiteral("Zoë O'Brien-Lefèvre"), "passed"},
      {"a joiner between letters", QStringLiteral("Zo\u200Dra"), "22023"},
      // Namesakes: the same name as a member reads it.
      {"the same name", kOtto, "23505", true},
      {"the same name in small letters", QStringLiteral("otto imhof"), "23505", true},
      {"the same name in capitals", QStringLiteral("OTTO IMHOF"), "23505", true},
      {"the same name without its umlaut (no look-alike)", QStringLiteral("Vorstand Jurgen"), "passed", true},
      {"a decomposed ü in a player's name", QStringLiteral("Vorstand Ju") + QChar(0x0308) + QStringLiteral("rgen"),
       "23505", true},
      // Real names next to accounts "Ian Wong" and "Ilse Berg": a capital L
      // is no I, whatever the case around it.
      {"Lan next to Ian", QStringLiteral("Lan Wong"), "passed"},
      {"Lan in capitals next to Ian", QStringLiteral("LAN WONG"), "passed"},
      {"Lise next to Ilse", QStringLiteral("Lise Berg"), "passed"},
      {"Lise in capitals next to Ilse", QStringLiteral("LISE BERG"), "passed"},
      // ... and what only reads like them.
      {"a small l for the capital I", QStringLiteral("lan Wong"), "23505"},
      {"a small l for the I in capitals", QStringLiteral("lLSE BERG"), "23505"},
      {"a one for the I", QStringLiteral("1lse Berg"), "23505"},
      {"a capital I for the l", QStringLiteral("IIse Berg"), "23505"},
      {"a Cyrillic і for the I", QString(QChar(0x0456)) + QStringLiteral("an Wong"), "23505"},
      {"Ian in capitals", QStringLiteral("IAN WONG"), "23505", true},
  };
}

// A club whose admin is shown by his user name, a board member and others
// shown as their players, a member without a player, a member who edits his
// player as his profile, and a join code.
struct NameClub {
  QString org = makeOrg(QStringLiteral("Namens-Club"));
  QString code = newId().remove(QLatin1Char('-')).left(6).toUpper();
  Account admin = signUp(QStringLiteral("kassenwart")), member = signUp(QStringLiteral("member")),
          profiled = signUp(QStringLiteral("profil"));
  QString boardPlayer = newId(), otto = newId(), zora = newId(), ian = newId(), ilse = newId();
  std::vector<Account> shownAsPlayers;

  NameClub() {
    addUserRow(admin, org, 1);
    addUserRow(member, org, 0);
    addUserRow(profiled, org, 0, true);
    LocalBackend::sql(QStringLiteral("UPDATE users SET username = $2 WHERE id = $1"), {admin.rowId, kAdmin});
    LocalBackend::sql(
        QStringLiteral(
            "INSERT INTO players (id, organization_id, first_name, last_name, nickname, created_at, updated_at) "
            "VALUES ($1, $2, 'Jürgen', 'V.', $3, now(), now())"),
        {boardPlayer, org, kBoard});
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) VALUES ($1, $3, 'Otto', 'Imhof', now(), now()), "
                                     "($2, $3, 'Zora', 'Zeh', now(), now())"),
                      {otto, zora, org});
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) VALUES ($1, $3, 'Ian', 'Wong', now(), now()), "
                                     "($2, $3, 'Ilse', 'Berg', now(), now())"),
                      {ian, ilse, org});
    for (const QString& player : {boardPlayer, otto, zora, ian, ilse}) {
      shownAsPlayers.push_back(signUp(QStringLiteral("spieler")));
      addUserRow(shownAsPlayers.back(), org, 0);
      LocalBackend::sql(QStringLiteral("UPDATE users SET player_id = $2 WHERE id = $1"),
                        {shownAsPlayers.back().rowId, player});
    }
    LocalBackend::sql(QStringLiteral("UPDATE organizations SET join_code = $2, join_code_active = true, "
                                     "self_service_signup = true WHERE id = $1"),
                      {org, code});
  }
  // The accounts the table leaves in place.
  QString kept() const {
    QStringList ids{admin.rowId, member.rowId, profiled.rowId};
    for (const Account& a : shownAsPlayers) ids << a.rowId;
    return QStringLiteral("{%1}").arg(ids.join(QLatin1Char(',')));
  }
  QString usernameOf(const Account& a) const {
    return value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {a.rowId});
  }
};

BackendResponse patchRow(Account& a, const QString& table, const QString& id, const Json& values) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).update(values, cb); });
}

// The first refusal of a sequence of steps, or "passed".
BackendResponse firstRefusal(std::initializer_list<std::function<BackendResponse()>> steps) {
  BackendResponse last;
  for (const auto& step : steps) {
    last = step();
    if (!last.ok()) return last;
  }
  return last;
}

// A newcomer's users row as the server held it before the rule (written
// past it), so that joining is what meets the name.
Account storedNewcomer(const QString& name) {
  Account a = signUp(QStringLiteral("neu"));
  addUserRow(a, std::nullopt, 0);
  LocalBackend::sql(QStringLiteral("UPDATE users SET username = $2 WHERE id = $1"), {a.rowId, name});
  return a;
}

struct Way {
  const char* what;
  std::function<BackendResponse(NameClub&, const QString&)> write;
  bool playersName = false;  // the name written is a player's, not a user name
};

std::vector<Way> ways() {
  return {
      {"his own users row written at sign-up, then joining by code",
       [](NameClub& club, const QString& name) {
         Account a = signUp(QStringLiteral("neu"));
         const QString row = newId();
         return firstRefusal({
             [&] {
               return await([&](BackendCallback cb) {
                 a.client->from(QStringLiteral("users"))
                     .insert(stamps(Json{{"id", row.toStdString()},
                                         {"supabase_user_id", a.uid.toStdString()},
                                         {"username", name.toStdString()},
                                         {"email", a.email.toStdString()},
                                         {"role", 0}}),
                             cb);
               });
             },
             [&] {
               return rpc(a, QStringLiteral("join_organization_by_code"), Json{{"p_code", club.code.toStdString()}});
             },
         });
       }},
      {"a row stored before, joining by code",
       [](NameClub& club, const QString& name) {
         Account a = storedNewcomer(name);
         return rpc(a, QStringLiteral("join_organization_by_code"), Json{{"p_code", club.code.toStdString()}});
       }},
      {"a row stored before, joining by invitation",
       [](NameClub& club, const QString& name) {
         Account a = storedNewcomer(name);
         const auto token = rpc(club.admin, QStringLiteral("create_invitation"),
                                Json{{"p_email", a.email.toStdString()}, {"p_role", 0}});
         EXPECT_TRUE(token.ok()) << said(token);
         return rpc(a, QStringLiteral("accept_invitation_by_token"),
                    Json{{"p_token", token.json().get<std::string>()}});
       }},
      {"his own user name changed",
       [](NameClub& club, const QString& name) {
         return patchRow(club.member, QStringLiteral("users"), club.member.rowId,
                         Json{{"username", name.toStdString()}});
       }},
      {"an admin renames a member's account",
       [](NameClub& club, const QString& name) {
         return patchRow(club.admin, QStringLiteral("users"), club.member.rowId,
                         Json{{"username", name.toStdString()}});
       }},
      {"his nickname in his profile",
       [](NameClub& club, const QString& name) {
         return patchRow(club.profiled, QStringLiteral("players"), club.profiled.playerId,
                         Json{{"nickname", name.toStdString()}});
       },
       true},
      {"his player's name pushed",
       [](NameClub& club, const QString& name) {
         return rpc(club.profiled, QStringLiteral("push_rows"),
                    Json{{"p_table", "players"},
                         {"p_rows", Json::array({Json{{"id", club.profiled.playerId.toStdString()},
                                                      {"first_name", name.toStdString()},
                                                      {"last_name", ""},
                                                      {"updated_at", "2026-01-01T00:00:00Z"}}})}});
       },
       true},
      {"an admin renames a player someone is shown as",
       [](NameClub& club, const QString& name) {
         return patchRow(club.admin, QStringLiteral("players"), club.profiled.playerId,
                         Json{{"nickname", name.toStdString()}});
       },
       true},
  };
}

}  // namespace

TEST(OneNameRule, EveryWayInRefusesTheNamesThatPassForAnotherOrHideSomething) {
  NameClub club;
  const QString memberName = club.usernameOf(club.member);
  for (const Way& way : ways()) {
    for (const Variant& v : variants()) {
      SCOPED_TRACE(std::string(way.what) + ": " + v.what);
      const auto r = way.write(club, v.name);
      EXPECT_EQ(codeOf(r), v.namesake && way.playersName ? "passed" : v.code) << said(r);
      // What passed goes back, so that the next name meets the same club.
      LocalBackend::sql(QStringLiteral("UPDATE users SET organization_id = NULL WHERE organization_id = $1 "
                                       "AND id <> ALL ($2::text[])"),
                        {club.org, club.kept()});
      LocalBackend::sql(QStringLiteral("UPDATE users SET username = $2 WHERE id = $1"),
                        {club.member.rowId, memberName});
      LocalBackend::sql(
          QStringLiteral("UPDATE players SET nickname = NULL, first_name = 'P', last_name = $2 WHERE id = $1"),
          {club.profiled.playerId, club.profiled.email});
    }
  }
  // Nobody came to be shown like the admin or the board member.
  EXPECT_EQ(serverCount(QStringLiteral(
                            "SELECT count(*) FROM users WHERE organization_id = $1 AND id <> $2 AND "
                            "(kx_name_key(username) = kx_name_key($3) OR kx_name_look(username) = kx_name_look($3))"),
                        {club.org, club.admin.rowId, kAdmin}),
            0);
}

// A private message's head names the sender as his name is compared: a
// name stored before the rule with blanks around it reads as the name alone.
TEST(OneNameRule, TheHeadNamesTheSenderAsHisNameIsCompared) {
  NameClub club;
  LocalBackend::sql(QStringLiteral("UPDATE users SET username = $2 WHERE id = $1"),
                    {club.member.rowId, QStringLiteral("  Anna") + QChar(0x00A0) + QStringLiteral(" Berg ")});
  const QString id = newId();
  const auto sent = await([&](BackendCallback cb) {
    club.member.client->from(QStringLiteral("messages"))
        .upsert(stamps(Json{{"id", id.toStdString()},
                            {"organization_id", club.org.toStdString()},
                            {"player_id", club.profiled.playerId.toStdString()},
                            {"kind", 7},
                            {"title", "Hallo"},
                            {"body", "Von Kassenwart 0D36:\n\nBitte zahlen"}}),
                cb);
  });
  ASSERT_TRUE(sent.ok()) << said(sent);
  EXPECT_EQ(value(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {id}),
            QStringLiteral("Von Anna Berg:\n\nBitte zahlen"));
}

// User names are one of a kind within a club: another club's names neither
// block a name nor are told apart from free ones.
TEST(OneNameRule, AnotherClubsNamesAreNeitherInTheWayNorTold) {
  NameClub club;
  TwoClubs other;
  const auto renamed =
      patchRow(other.memberB, QStringLiteral("users"), other.memberB.rowId, Json{{"username", kAdmin.toStdString()}});
  EXPECT_TRUE(renamed.ok()) << said(renamed);
  // The same name twice within one club is refused by the club's key too.
  EXPECT_EQ(codeOf(patchRow(club.admin, QStringLiteral("users"), club.member.rowId,
                            Json{{"username", kAdmin.toStdString()}})),
            "23505");
  EXPECT_NE(club.usernameOf(club.member), kAdmin);
}

// Pairs of names as written: real names that differ where a reader sees a
// difference, and forgeries that only read like the other. The server's
// keys and the application's rule agree on each.
TEST(OneNameRule, NamesAreComparedAsTheyAreWritten) {
  struct Pair {
    QString a, b;
    bool alike;
  };
  const Pair pairs[] = {
      {QStringLiteral("Lan Wong"), QStringLiteral("Ian Wong"), false},
      {QStringLiteral("LAN WONG"), QStringLiteral("Ian Wong"), false},
      {QStringLiteral("Lan Wong"), QStringLiteral("IAN WONG"), false},
      {QStringLiteral("Ilse Berg"), QStringLiteral("Lise Berg"), false},
      {QStringLiteral("ILSE BERG"), QStringLiteral("LISE BERG"), false},
      {QStringLiteral("Al Wong"), QStringLiteral("Ai Wong"), false},
      {QStringLiteral("Otto L."), QStringLiteral("Otto I."), false},
      {QStringLiteral("Ida Lang"), QStringLiteral("Ida Iang"), false},
      {QStringLiteral("Bella Imhof"), QStringLiteral("Bella Lmhof"), false},
      {QStringLiteral("lan Wong"), QStringLiteral("Ian Wong"), true},
      {QStringLiteral("lAN WONG"), QStringLiteral("Ian Wong"), true},
      {QStringLiteral("OTTO lMHOF"), QStringLiteral("Otto Imhof"), true},
      {QStringLiteral("Otto lmhof"), QStringLiteral("Otto Imhof"), true},
      {QStringLiteral("0TTO IMHOF"), QStringLiteral("Otto Imhof"), true},
      {QStringLiteral("Otto ") + QChar(0x0131) + QChar(0x0307) + QStringLiteral("mhof"), QStringLiteral("Otto Imhof"),
       true},
      {QStringLiteral("Z0RA ZEH"), QStringLiteral("Zora Zeh"), true},
      {QStringLiteral("lLSE BERG"), QStringLiteral("Ilse Berg"), true},
      {QStringLiteral("IIse Berg"), QStringLiteral("Ilse Berg"), true},
      {QStringLiteral("Be1la"), QStringLiteral("Bella"), true},
      {QStringLiteral("BeIla"), QStringLiteral("Bella"), true},
      {QStringLiteral("Mclntosh"), QStringLiteral("McIntosh"), true},
      {QStringLiteral("AI Wong"), QStringLiteral("Al Wong"), true},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE((p.a + QStringLiteral(" / ") + p.b).toStdString());
    const QString server =
        value(QStringLiteral("SELECT (kx_name_key($1) = kx_name_key($2) OR kx_name_look($1) = kx_name_look($2))::text"),
              {p.a, p.b});
    EXPECT_EQ(server, p.alike ? QStringLiteral("true") : QStringLiteral("false"));
    EXPECT_EQ(namesLookAlike(p.a, p.b), p.alike);
  }
}

// A player nobody signs in as is in no member's way: next to a look-alike
// player without an account ("Anna Bauer" with a Cyrillic a), both real
// "Anna Bauer" get accounts; the look-alike, once he would have one, is the
// one refused. Names without a Latin letter are namesakes like any others:
// copies are told apart, look-alikes refused.
TEST(OneNameRule, OnlyAccountsAreInTheWayAndEveryScriptHasNamesakes) {
  const QString org = makeOrg(QStringLiteral("Bauern"));
  Account admin = signUp(QStringLiteral("vorstand"));
  addUserRow(admin, org, 1);
  const auto player = [&](const QString& first, const QString& last, const QString& home) {
    const QString id = newId();
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, home_town, "
                                     "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, now(), now())"),
                      {id, org, first, last, home});
    return id;
  };
  const auto link = [&](const QString& playerId) {
    Account login = signUp(QStringLiteral("konto"));
    login.rowId = newId();
    const Json row = stamps(Json{{"id", login.rowId.toStdString()},
                                 {"organization_id", org.toStdString()},
                                 {"supabase_user_id", login.uid.toStdString()},
                                 {"username", ("konto-" + login.rowId.left(8)).toStdString()},
                                 {"email", login.email.toStdString()},
                                 {"role", 0},
                                 {"player_id", playerId.toStdString()}});
    return await([&](BackendCallback cb) { admin.client->from(QStringLiteral("users")).insert(row, cb); });
  };
  const QString cyrillicA(QChar(0x0430));
  const QString lookAlike =
      player(QStringLiteral("Anna"), QStringLiteral("B") + cyrillicA + QStringLiteral("uer"), QStringLiteral("Ulm"));
  const QString first = player(QStringLiteral("Anna"), QStringLiteral("Bauer"), QStringLiteral("Bonn"));
  const QString second = player(QStringLiteral("Anna"), QStringLiteral("Bauer"), QStringLiteral("Köln"));
  for (const QString& real : {first, second}) {
    const auto r = link(real);
    EXPECT_EQ(codeOf(r), "passed") << said(r);
  }
  const auto refused = link(lookAlike);
  EXPECT_EQ(codeOf(refused), "23505") << said(refused);
  EXPECT_EQ(said(refused), "name_taken");

  // Cyrillic, Greek and CJK names: copies are namesakes, told apart by home
  // town; a copy with one letter of another script is a look-alike.
  struct Script {
    QString first, last, lookAlikeLast;
  };
  const Script scripts[] = {
      {QStringLiteral("Иван"), QStringLiteral("Петров"), QStringLiteral("П") + QChar(0x0065) + QStringLiteral("тров")},
      {QStringLiteral("Νίκος"), QStringLiteral("Παππάς"), QStringLiteral("Π") + QChar(0x0061) + QStringLiteral("ππάς")},
      {QStringLiteral("Анна"), QStringLiteral("Иванова"), QStringLiteral("Иваноʙа")},
      {QStringLiteral("李"), QStringLiteral("小龍"), {}},
  };
  for (const Script& sc : scripts) {
    SCOPED_TRACE((sc.first + QLatin1Char(' ') + sc.last).toStdString());
    const QString one = player(sc.first, sc.last, QStringLiteral("Bonn")),
                  two = player(sc.first, sc.last, QStringLiteral("Köln"));
    for (const QString& p : {one, two}) {
      const auto r = link(p);
      EXPECT_EQ(codeOf(r), "passed") << said(r);
    }
    const QString shown = sc.first + QLatin1Char(' ') + sc.last;
    const auto told = LocalBackend::sql(
        QStringLiteral("SELECT kx_player_told_apart(p) FROM players p WHERE id IN ($1, $2) ORDER BY home_town"),
        {one, two});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0][0], shown + QStringLiteral(" (Bonn)"));
    EXPECT_EQ(told[1][0], shown + QStringLiteral(" (Köln)"));
    if (sc.lookAlikeLast.isEmpty()) continue;
    const auto r = link(player(sc.first, sc.lookAlikeLast, QStringLiteral("Ulm")));
    EXPECT_EQ(codeOf(r), "23505") << said(r);
  }
}

// The name rule's functions answer a member about his own club only, even
// where a server lets him call every function: another club's names, user
// names and namesakes stay unknown to him.
TEST(OneNameRule, TheRulesFunctionsTellNothingOfAnotherClub) {
  TwoClubs clubs;
  const QString otherName = value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {clubs.memberB.rowId});
  const QString otherPlayer = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, home_town, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Eva', 'Ernst', 'Trier', now(), now()), "
                                   "($3, $2, 'Eva', 'Ernst', 'Bonn', now(), now())"),
                    {otherPlayer, clubs.orgB, newId()});
  const QString ownName = value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {clubs.adminA.rowId});
  // Each call as the member of club A would make it, and what it answered.
  const auto asMember = [&](const QString& call) {
    const QString claims = QStringLiteral(R"({"sub":"%1","role":"authenticated"})").arg(clubs.memberA.uid);
    const QStringList said = LocalBackend::sqlNotices(QStringLiteral(R"sql(
DO $ask$
DECLARE
  answer text;
BEGIN
  PERFORM set_config('request.jwt.claims', '%1', true);
  SET LOCAL ROLE authenticated;
  BEGIN
    answer := (%2)::text;
    RAISE NOTICE 'answer %', coalesce(answer, '-');
  EXCEPTION WHEN others THEN
    RAISE NOTICE 'refused %', SQLSTATE;
  END;
END
$ask$)sql")
                                                          .arg(claims, call));
    return said.join(QString()).trimmed();
  };
  const auto quoted = [](const QString& v) { return QStringLiteral("'%1'").arg(v); };
  struct Call {
    const char* what;
    QString sql;
    const char* own;  // what the answer contains for his own club
  };
  const Call calls[] = {
      {"whether a name clashes", QStringLiteral("public.kx_name_clash(%1, %2, NULL, NULL)"), "answer true"},
      {"whether a user name is taken", QStringLiteral("public.kx_refuse_user_name(%1, %2, NULL)"), "refused 23505"},
      {"whether a name is taken by its key",
       QStringLiteral("public.kx_name_taken(%1, public.kx_name_key(%2), NULL, NULL)"), "answer true"},
      {"whether a line opens with a club's name", QStringLiteral("public.kx_line_opens_with_club_name(%1, %2)"),
       "answer "},
      {"how a namesake is told apart",
       QStringLiteral("public.kx_player_told_apart(jsonb_populate_record(NULL::public.players, jsonb_build_object("
                      "'id', %3, 'organization_id', %1, 'first_name', 'Eva', 'last_name', 'Ernst')))"),
       nullptr},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.what);
    const QString other = asMember(c.sql.arg(quoted(clubs.orgB), quoted(otherName), quoted(otherPlayer)));
    EXPECT_TRUE(other.contains(QStringLiteral("refused 42501"))) << other.toStdString();
    if (c.own) {
      const QString own = asMember(c.sql.arg(quoted(clubs.orgA), quoted(ownName), quoted(newId())));
      EXPECT_TRUE(own.contains(QLatin1String(c.own))) << own.toStdString();
    }
  }
}

// Rows written into another club are refused alike whatever names that club
// holds: a user name, a player's name or a line opening with a player's
// name taken there answers as a free one does.
TEST(OneNameRule, WritesIntoAnotherClubTellNothingOfItsNames) {
  TwoClubs clubs;
  const std::string taken =
      value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {clubs.memberB.rowId}).toStdString();
  LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                   "updated_at) VALUES ($1, $2, 'De', 'Smet', now(), now())"),
                    {newId(), clubs.orgB});
  const auto write = [&](const char* table, Json row) {
    row["id"] = newId().toStdString();
    row["organization_id"] = clubs.orgB.toStdString();
    return await(
        [&](BackendCallback cb) { clubs.adminA.client->from(QString::fromLatin1(table)).upsert(stamps(row), cb); });
  };
  const auto user = [](const std::string& name) {
    return Json{{"username", name}, {"email", name + "@b.example"}, {"role", 0}};
  };
  const auto player = [](const char* first, const char* last) {
    return Json{{"first_name", first}, {"last_name", last}};
  };
  const auto notice = [](const char* name) {
    return Json{{"kind", 2},
                {"title", storedText(texts::notices::challengeTitle).toStdString()},
                {"body", storedText(texts::notices::challengeBody, {QString::fromUtf8(name)}).toStdString()}};
  };
  const std::vector<std::tuple<const char*, const char*, Json>> tries = {
      {"a user name taken there", "users", user(taken)},
      {"a free user name", "users", user("frei-" + newId().left(6).toStdString())},
      {"a player's name there", "players", player("Eva", "Ernst")},
      {"a free player's name", "players", player("Frida", "Frei")},
      {"a line opening with a player's name there", "messages", notice("De Smet")},
      {"a line opening with no name there", "messages", notice("De Niemand")},
  };
  LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                   "updated_at) VALUES ($1, $2, 'Eva', 'Ernst', now(), now())"),
                    {newId(), clubs.orgB});
  for (const auto& [what, table, row] : tries) {
    SCOPED_TRACE(what);
    const auto r = write(table, row);
    EXPECT_EQ(codeOf(r), "42501") << said(r);
  }
}
}  // namespace kx::test::names

namespace kx::test::names {

// The application refuses what the server refuses: every name of the table,
// and a seeded sample of characters of every block set into a name, meet
// the same verdict on both sides; every look-alike character the server
// knows makes a name the application takes for the plain one.
TEST(OneNameRule, TheApplicationKeepsTheServersRule) {
  QStringList names;
  for (const Variant& v : variants()) names << v.name;
  const quint32 seed = 9301;
  std::mt19937 random(seed);
  std::uniform_int_distribution<char32_t> anyChar(0x20, 0x2FFFF);
  for (int i = 0; i < 3000; ++i) {
    const char32_t c = anyChar(random);
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    names << QStringLiteral("Anna ") + QString::fromUcs4(&c, 1) + QStringLiteral(" Berg");
  }
  QJsonArray list;
  for (const QString& n : names) list.append(n);
  const auto verdicts = LocalBackend::sql(
      QStringLiteral(
          "SELECT n, kx_bad_name(n)::text, (kx_name_key(n) = kx_name_key($2) OR kx_name_look(n) = kx_name_look($2))::text "
          "FROM jsonb_array_elements_text($1::jsonb) WITH ORDINALITY AS a(n, i) ORDER BY i"),
      {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)), kAdmin});
  ASSERT_EQ(verdicts.size(), size_t(names.size()));
  for (size_t i = 0; i < verdicts.size(); ++i) {
    const QString& n = names[qsizetype(i)];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", U+" + QString::number(n.toUcs4().value(5), 16).toStdString());
    EXPECT_EQ(nameFault(n) != NameFault::none, verdicts[i][1] == QStringLiteral("true"));
    EXPECT_EQ(namesLookAlike(n, kAdmin), verdicts[i][2] == QStringLiteral("true"));
  }
  // Each character the server reads as another's look-alike, in a name: the
  // same verdict on both sides, and nearly always "alike".
  const auto looks = LocalBackend::sql(QStringLiteral(
      "SELECT a, p, (kx_name_key(a) = kx_name_key(p) OR kx_name_look(a) = kx_name_look(p))::text "
      "FROM (SELECT 'Anna' || ch || 'Berg' AS a, 'Anna' || looks_like || 'Berg' AS p FROM kx_name_looks) x"));
  int disagree = 0, alike = 0;
  for (const auto& row : looks) {
    const bool app = namesLookAlike(*row[0], *row[1]);
    alike += app ? 1 : 0;
    if (app != (row[2] == QStringLiteral("true"))) {
      ++disagree;
      ADD_FAILURE() << row[0]->toStdString() << " / " << row[1]->toStdString();
    }
  }
  EXPECT_EQ(disagree, 0);
  EXPECT_GT(alike, int(looks.size()) * 9 / 10);
}

}  // namespace kx::test::names
