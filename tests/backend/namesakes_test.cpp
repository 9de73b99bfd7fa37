// Namesakes are members like any other: each gets an account, and what the
// server names them by tells them apart. User names are one of a kind in a
// club whatever their case, and two look-alike names written at the same
// moment never both pass.
#include <gtest/gtest.h>

#include <QSet>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "support/event_loop.h"

namespace kx::test::namesakes {
namespace {

using backend::BackendCallback;
using backend::BackendResponse;

// A response without an error reads as "passed", so a write that should have been refused shows up
// in the failed comparison as "passed" against, say, "23505".
std::string codeOf(const BackendResponse& r) { return r.error ? r.error->code().toStdString() : std::string("passed"); }
std::string said(const BackendResponse& r) {
  return r.error ? r.error->message().toStdString() : std::string("passed");
}

// The users row an admin writes for a login made for a player, as the
// users form does.
BackendResponse linkAccount(Account& admin, Account& login, const QString& org, const QString& username,
                            const std::optional<QString>& player) {
  // The new id is kept in the caller's login before the insert is sent, so it is set even when the
  // server refuses the row.
  login.rowId = newId();
  Json row = stamps(Json{{"id", login.rowId.toStdString()},
                         {"organization_id", org.toStdString()},
                         {"supabase_user_id", login.uid.toStdString()},
                         {"username", username.toStdString()},
                         {"email", login.email.toStdString()},
                         {"role", 0}});
  // Without a player the key is left out of the row altogether, not sent as null.
  if (player) row["player_id"] = player->toStdString();
  // The insert goes through the admin's client, not the login's own, so the server judges it as
  // the admin's write.
  return await([&](BackendCallback cb) { admin.client->from(QStringLiteral("users")).insert(row, cb); });
}

// Writes the player by SQL and not through a client, and gives back the id made here. Birth year
// and number come as text, hence the casts to int in the statement; a detail that is not given
// stays empty.
QString newPlayer(const QString& org, const QString& first, const QString& last, const std::optional<QString>& home,
                  const std::optional<QString>& birthYear, const std::optional<QString>& number) {
  const QString id = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, home_town, "
                                   "birth_year, player_number, created_at, updated_at) "
                                   "VALUES ($1, $2, $3, $4, $5, $6::int, $7::int, now(), now())"),
                    {id, org, first, last, home, birthYear, number});
  return id;
}

}  // namespace

// Two "Anna Bauer" and five ways of writing "Hans Müller": every one gets
// an account, and the head of each one's private message and his chat
// posts name him so that no two read alike.
TEST(Namesakes, EachGetsAnAccountAndTheirHeadsTellThemApart) {
  const QString org = makeOrg(QStringLiteral("Namensvettern"));
  Account admin = signUp(QStringLiteral("vorstand"));
  addUserRow(admin, org, 1);
  const QString tournament = makeRow(QStringLiteral("tournaments"), org, Json{{"chat_allow_player_posts", true}});
  // An empty shown means the test does not fix the exact wording, only that something in brackets
  // follows the name.
  struct Person {
    QString first, last;
    std::optional<QString> home, birthYear, number;
    QString shown;  // what the server names him by
  };
  // A plain u followed by a combining diaeresis: it looks like "Müller" but is seven characters
  // long, not six, so a bare string comparison takes the two for different names.
  const QString decomposed = QStringLiteral("Mu") + QChar(0x0308) + QStringLiteral("ller");
  // One detail is enough to tell a person apart: a home town gives "(Bonn)", a birth year
  // "(1961)", a player number "(#12)". The last two have none of these, so the server has to find
  // something else to put in the brackets.
  std::vector<Person> people = {
      {QStringLiteral("Anna"),
       QStringLiteral("Bauer"),
       QStringLiteral("Bonn"),
       {},
       {},
       QStringLiteral("Anna Bauer (Bonn)")},
      {QStringLiteral("Anna"),
       QStringLiteral("Bauer"),
       QStringLiteral("Köln"),
       {},
       {},
       QStringLiteral("Anna Bauer (Köln)")},
      {QStringLiteral("Hans"),
       QStringLiteral("Müller"),
       {},
       QStringLiteral("1961"),
       {},
       QStringLiteral("Hans Müller (1961)")},
      {QStringLiteral("Hans"),
       QStringLiteral("Muller"),
       {},
       QStringLiteral("1975"),
       {},
       QStringLiteral("Hans Muller (1975)")},
      {QStringLiteral("hans"),
       QStringLiteral("müller"),
       {},
       {},
       QStringLiteral("12"),
       QStringLiteral("hans müller (#12)")},
      {QStringLiteral("HANS"), QStringLiteral("MÜLLER"), {}, {}, {}, {}},
      {QStringLiteral("Hans"), decomposed, {}, {}, {}, {}},
  };
  std::vector<Account> logins;
  // All players are made before the first one is linked or writes. Otherwise the first Anna would
  // send her message while she had no namesake yet, and nothing would call for the "(Bonn)".
  for (auto& p : people) {
    logins.push_back(signUp(QStringLiteral("namensvetter")));
    // This reference holds only until the next push_back, which may move the vector's elements;
    // the second loop therefore takes its own by index.
    Account& login = logins.back();
    login.playerId = newPlayer(org, p.first, p.last, p.home, p.birthYear, p.number);
  }
  const QString firstPlayer = logins.front().playerId;
  QSet<QString> heads, authors;
  for (size_t i = 0; i < people.size(); ++i) {
    Person& p = people[i];
    Account& login = logins[i];
    SCOPED_TRACE((p.first + QLatin1Char(' ') + p.last).toStdString());
    // The user names run from vetter0 to vetter6, so the rule on user names cannot refuse a row
    // here and only the players' names are put to the test.
    const auto linked = linkAccount(admin, login, org, QStringLiteral("vetter%1").arg(i), login.playerId);
    ASSERT_TRUE(linked.ok()) << said(linked);
    const QString message = newId(), post = newId();
    // Everyone's message claims to be "Von Anna Bauer:" and carries no sender_name. The server has
    // to fill in the sender and rewrite the head: for the third person the stored body must begin
    // "Von Hans Müller (1961):".
    const auto sent = await([&](BackendCallback cb) {
      login.client->from(QStringLiteral("messages"))
          .insert(stamps(Json{{"id", message.toStdString()},
                              {"organization_id", org.toStdString()},
                              {"player_id", firstPlayer.toStdString()},
                              {"kind", 7},
                              {"title", "Training"},
                              {"body", "Von Anna Bauer:\n\nBis morgen"}}),
                  cb);
    });
    ASSERT_TRUE(sent.ok()) << said(sent);
    // The post too gives "Anna Bauer" as its author whoever writes it, so a name taken over from
    // the client would fail the checks below.
    const auto posted = await([&](BackendCallback cb) {
      login.client->from(QStringLiteral("tournament_chat_messages"))
          .insert(stamps(Json{{"id", post.toStdString()},
                              {"organization_id", org.toStdString()},
                              {"tournament_id", tournament.toStdString()},
                              {"author_player_id", login.playerId.toStdString()},
                              {"author_name", "Anna Bauer"},
                              {"body", "Hallo"},
                              {"message_type", 0}}),
                  cb);
    });
    ASSERT_TRUE(posted.ok()) << said(posted);
    // The names are read back from the tables, since what counts is what was stored and not what
    // was sent.
    const QString sender =
        LocalBackend::sqlValue(QStringLiteral("SELECT sender_name FROM messages WHERE id = $1"), {message});
    const QString body = LocalBackend::sqlValue(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {message});
    const QString author = LocalBackend::sqlValue(
        QStringLiteral("SELECT author_name FROM tournament_chat_messages WHERE id = $1"), {post});
    const QString name = p.first + QLatin1Char(' ') + p.last;
    if (!p.shown.isEmpty()) {
      EXPECT_EQ(sender, p.shown);
    }
    // The sender keeps the name exactly as the player's row spells it, letter case and decomposed
    // letters included; only the head in the body is normalized.
    EXPECT_TRUE(sender.startsWith(name + QStringLiteral(" ("))) << sender.toStdString();
    // (The head names him in composed letters.)
    EXPECT_EQ(body, QStringLiteral("Von ") + sender.normalized(QString::NormalizationForm_KC) +
                        QStringLiteral(":\n\nBis morgen"));
    EXPECT_EQ(author, sender);
    heads.insert(sender);
    authors.insert(author);
  }
  // A set keeps equal strings once, so seven entries for seven people means no two were given the
  // same name.
  EXPECT_EQ(heads.size(), qsizetype(people.size()));
  EXPECT_EQ(authors.size(), qsizetype(people.size()));
}

// "eva", "Eva" and "EVA" are one user name of a club, however they come in;
// another club's "Eva" is neither in the way nor told.
TEST(Namesakes, AUserNameIsOneOfAKindInTheClubWhateverItsCase) {
  TwoClubs clubs;
  Account first = signUp(QStringLiteral("eva"));
  ASSERT_TRUE(linkAccount(clubs.adminA, first, clubs.orgA, QStringLiteral("eva"), std::nullopt).ok());
  // The last spelling differs from "eva" only by the blanks around it, and these must not make it
  // a new name.
  for (const QString& name : {QStringLiteral("Eva"), QStringLiteral("EVA"), QStringLiteral(" eva ")}) {
    SCOPED_TRACE(name.toStdString());
    // A fresh login each time, so that the user name is what clashes and not a login that already
    // has a row.
    Account again = signUp(QStringLiteral("eva"));
    const auto made = linkAccount(clubs.adminA, again, clubs.orgA, name, std::nullopt);
    EXPECT_EQ(codeOf(made), "23505") << said(made);
    // 23505 is PostgreSQL's code for any unique violation; the message shows that it was the user
    // name that clashed.
    EXPECT_EQ(made.error ? made.error->message().toStdString() : "", "username_taken");
    // The same rule has to hold for a change as for a new row, here with a member renaming
    // himself.
    const auto renamed = await([&](BackendCallback cb) {
      clubs.memberA.client->from(QStringLiteral("users"))
          .eq(QStringLiteral("id"), clubs.memberA.rowId)
          .update(Json{{"username", name.toStdString()}}, cb);
    });
    EXPECT_EQ(codeOf(renamed), "23505") << said(renamed);
  }
  const auto elsewhere = await([&](BackendCallback cb) {
    clubs.memberB.client->from(QStringLiteral("users"))
        .eq(QStringLiteral("id"), clubs.memberB.rowId)
        .update(Json{{"username", "Eva"}}, cb);
  });
  EXPECT_TRUE(elsewhere.ok()) << said(elsewhere);
}

// Before making a login the admin's device asks what the server would say of
// the new user's row: the refusal it would meet, or none; a member may not ask.
TEST(Namesakes, TheServerSaysBeforeALoginIsMadeWhetherItWouldTakeTheUser) {
  TwoClubs clubs;
  const QString anna = newPlayer(clubs.orgA, QStringLiteral("Anna"), QStringLiteral("Bauer"), {}, {}, {});
  // The second Anna stays without a login, so the cases below can ask about a player who is still
  // free to be linked.
  const QString namesake = newPlayer(clubs.orgA, QStringLiteral("Anna"), QStringLiteral("Bauer"), {}, {}, {});
  Account linked = signUp(QStringLiteral("anna"));
  ASSERT_TRUE(linkAccount(clubs.adminA, linked, clubs.orgA, QStringLiteral("anna"), anna).ok());
  const QString member =
      LocalBackend::sqlValue(QStringLiteral("SELECT username FROM users WHERE id = $1"), {clubs.memberA.rowId});
  // The player has three states: nullopt asks without a player, an id asks about that one, and an
  // empty string stands for the look-alike that the loop makes when its turn comes. An answer of
  // nullopt means the server has no objection.
  struct Case {
    const char* what;
    QString username;
    std::optional<QString> player;
    std::optional<std::string> answer;
  };
  // (Made after the namesake was asked about: a look-alike in the club is in his way too.)
  QString lookAlike;
  // The order matters: the look-alike must come after the cases about the namesake, or "anna2"
  // would no longer be free of objections. In the last case a zero-width space makes the name look
  // like the taken "anna", yet the answer is about the character, not the clash.
  const Case cases[] = {
      {"a free name for a namesake", QStringLiteral("anna2"), namesake, std::nullopt},
      {"a user name in other letter case", QStringLiteral("ANNA"), namesake, "username_taken"},
      {"another member's user name", member.toUpper(), std::nullopt, "username_taken"},
      {"a player already linked", QStringLiteral("anna3"), anna, "player_already_linked"},
      {"a player named like another with a look-alike", QStringLiteral("anna4"), QString(), "name_taken"},
      {"a hidden character", QStringLiteral("anna") + QChar(0x200B), std::nullopt, "invalid_name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<QString> player = c.player;
    if (player && player->isEmpty()) {
      lookAlike = newPlayer(clubs.orgA, QStringLiteral("Anna"),
                            QStringLiteral("B") + QChar(0x0430) + QStringLiteral("uer"), {}, {}, {});  // (a Cyrillic a)
      player = lookAlike;
    }
    const auto r = rpc(clubs.adminA, QStringLiteral("check_new_user"),
                       Json{{"p_org", clubs.orgA.toStdString()},
                            {"p_username", c.username.toStdString()},
                            {"p_player_id", player ? Json(player->toStdString()) : Json(nullptr)}});
    // A refusal foretold is still a successful call: the reason comes back as a JSON string, and
    // null means none. An error is left for those who may not ask.
    ASSERT_TRUE(r.ok()) << said(r);
    if (c.answer) EXPECT_EQ(r.json(), Json(*c.answer));
    else EXPECT_TRUE(r.json().is_null()) << r.json().dump();
  }
  // 42501 is PostgreSQL's code for insufficient privilege.
  const auto asked = rpc(clubs.memberA, QStringLiteral("check_new_user"),
                         Json{{"p_org", clubs.orgA.toStdString()}, {"p_username", "x"}, {"p_player_id", nullptr}});
  EXPECT_EQ(codeOf(asked), "42501");
  // Being an admin counts only in one's own club: the admin of the first may not ask about the
  // second.
  const auto otherClub = rpc(clubs.adminA, QStringLiteral("check_new_user"),
                             Json{{"p_org", clubs.orgB.toStdString()}, {"p_username", "x"}, {"p_player_id", nullptr}});
  EXPECT_EQ(codeOf(otherClub), "42501");
}

// Two members who set look-alike nicknames at the same moment: one passes,
// the other is refused, round after round.
TEST(Namesakes, TwoLookAlikesAtOnceNeverBothPass) {
  const QString org = makeOrg(QStringLiteral("Gleichzeitig"));
  Account zora = signUp(QStringLiteral("zora")), zeh = signUp(QStringLiteral("zeh"));
  addUserRow(zora, org, 0, true);
  addUserRow(zeh, org, 0, true);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The letter o against the digit 0, as in "Zora Zeh 3" and "Z0ra Zeh 3". The round's number
    // gives each round a new pair, so both sides really change their nickname every time.
    const QString plain = QStringLiteral("Zora Zeh %1").arg(round), alike = QStringLiteral("Z0ra Zeh %1").arg(round);
    std::optional<BackendResponse> a, b;
    // Both updates are sent before either answer is waited for. With await the first would be
    // finished before the second began, and the two would never meet.
    zora.client->from(QStringLiteral("players"))
        .eq(QStringLiteral("id"), zora.playerId)
        .update(Json{{"nickname", plain.toStdString()}}, [&](BackendResponse r) { a = std::move(r); });
    zeh.client->from(QStringLiteral("players"))
        .eq(QStringLiteral("id"), zeh.playerId)
        .update(Json{{"nickname", alike.toStdString()}}, [&](BackendResponse r) { b = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return a && b; }, patientMs()));
    // The sum must be exactly 1: 2 would mean both passed, and 0 that the two refused each other.
    EXPECT_EQ(int(a->ok()) + int(b->ok()), 1) << said(*a) << " / " << said(*b);
    // The table must agree with the answers: one of this round's two nicknames is stored, and the
    // refused one has left no trace.
    EXPECT_EQ(
        serverCount(QStringLiteral("SELECT count(*) FROM players WHERE organization_id = $1 AND nickname IN ($2, $3)"),
                    {org, plain, alike}),
        1);
  }
}

}  // namespace kx::test::namesakes
