// What a member writes speaks only for himself and has its bounds, tried
// with each account's own token against the local gateway: a row per
// attempt (role × own or another's row × verb), with what the screens offer
// each account passing as the control.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/db/text_bounds.h"
#include "sync_devices.h"
#include "l10n/stored_text.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/duel_texts.h"
#include "l10n/texts/messages_texts.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/messages/message_looks.h"
#include "support/event_loop.h"

namespace kx::test::member_writes {
namespace {

using backend::BackendCallback;
using backend::BackendClient;
using backend::BackendResponse;

const QString kMark = QString(QChar(0x2063)) + QStringLiteral("kx-text:");

// One club with an account per role, each with his player (the view-only
// account has none); the member and the senior take part in events and club
// challenges. A second club's admin and member.
struct WritesClub {
  QString org = makeOrg(QStringLiteral("Schreib-Club"));
  Account admin = signUp(QStringLiteral("admin")), director = signUp(QStringLiteral("director")),
          member = signUp(QStringLiteral("member")), senior = signUp(QStringLiteral("senior")),
          viewer = signUp(QStringLiteral("viewer")), board = signUp(QStringLiteral("scoreboard"));
  QString otherOrg = makeOrg(QStringLiteral("Nachbar-Club"));
  Account otherAdmin = signUp(QStringLiteral("nachbar"));
  QString directed = newId(), ladder = newId(), round = newId();

  WritesClub() {
    const QString takesPart = QStringLiteral("{\"events\":2,\"challenges\":2}");
    addUserRow(admin, org, 1, true);
    addUserRow(director, org, 2, true);
    addUserRow(member, org, 0, true, takesPart);
    addUserRow(senior, org, 6, true, takesPart);
    addUserRow(viewer, org, 4, false);
    addUserRow(board, org, 5, false);
    addUserRow(otherAdmin, otherOrg, 1, true);
    // A tournament the director directs, a ladder and a round tournament.
    for (const auto& [id, type] : {std::pair{directed, 4}, std::pair{ladder, 0}, std::pair{round, 4}})
      LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                       "created_at, updated_at) VALUES ($1, $2, 'T', now(), 2, $3::int, now(), now())"),
                        {id, org, QString::number(type)});
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, created_at) "
                       "VALUES ($1, $2, $3, $4, now())"),
        {newId(), org, directed, director.rowId});
  }
  std::vector<std::pair<const char*, Account*>> writers() {
    return {{"admin", &admin}, {"director", &director}, {"member", &member}, {"senior", &senior}};
  }
  QString nameOf(const Account& a) const { return QStringLiteral("P ") + a.email; }
};

BackendResponse upsertRow(Account& a, const QString& table, const Json& row) {
  return await([&](BackendCallback cb) { a.client->from(table).upsert(stamps(row), cb); });
}
BackendResponse patchRow(Account& a, const QString& table, const QString& id, const Json& values) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).update(values, cb); });
}
QString codeOf(const BackendResponse& r) { return r.error ? r.error->code() : QStringLiteral("passed"); }
std::string said(const BackendResponse& r) {
  return r.error ? r.error->message().toStdString() : std::string("passed");
}
QString value(const QString& sql, const std::vector<std::optional<QString>>& params = {}) {
  return LocalBackend::sqlValue(sql, params);
}

BackendResponse message(WritesClub& club, Account& from, int kind, const QString& body,
                        const std::optional<QString>& tournament = std::nullopt, const QString& id = newId(),
                        const QString& title = QStringLiteral("Hallo") + kMark + QStringLiteral("+[\"Vorstand\"]")) {
  Json row = {{"id", id.toStdString()},
              {"organization_id", club.org.toStdString()},
              {"player_id", club.admin.playerId.toStdString()},
              {"kind", kind},
              {"title", title.toStdString()},
              {"body", body.toStdString()}};
  if (tournament) row["tournament_id"] = tournament->toStdString();
  return upsertRow(from, QStringLiteral("messages"), row);
}

// A notice of a kind the program writes, as its path writes it: title and
// body in the stored form, with their values; none for the other kinds.
struct ProgramNotice {
  const Text* title;
  const Text* body;
  QStringList values;
};
std::optional<ProgramNotice> programNotice(int kind) {
  namespace n = texts::notices;
  switch (kind) {
    case 1:
      return ProgramNotice{&texts::turnierRun::resultNoticeTitle,
                           &texts::turnierRun::resultNoticeBody,
                           {"2", "Otto", "Zora", "13", "7", "Otto"}};
    case 2: return ProgramNotice{&n::challengeTitle, &n::challengeBody, {"Otto Imhof"}};
    case 4: return ProgramNotice{&n::fannyTitle, &n::fannyBody, {"Otto", "13"}};
    case 6: return ProgramNotice{&n::challengeAcceptedTitle, &n::challengeAcceptedBody, {"Otto", "05.03.2026 09:07"}};
    case 18:
      return ProgramNotice{
          &texts::challengeSocial::friendRequestTitle, &texts::challengeSocial::friendRequestNotice, {"Otto"}};
    case 19: return ProgramNotice{&texts::duels::noticeTitle, &texts::duels::noticeBody, {"Otto", "Zielwerfen"}};
    case 20: return ProgramNotice{&texts::duels::resultTitle, &texts::duels::resultBody, {"Otto", "Zora", "9", "4"}};
    default: return std::nullopt;
  }
}

// What a sender writes for a notice of `kind`: the program's texts where the
// kind is the program's, else his words.
BackendResponse notice(WritesClub& club, Account& from, int kind, const QString& words,
                       const std::optional<QString>& tournament = std::nullopt) {
  if (const auto n = programNotice(kind))
    return message(club, from, kind, storedText(*n->body, n->values), tournament, newId(), storedText(*n->title));
  return message(club, from, kind, words, tournament);
}

}  // namespace

// The program's mark in a private message is taken out, whoever sends it, so
// the recipient's device reads it as the sender wrote it, under the head the
// server puts in front.
TEST(MemberWrites, APrivateMessageHoldsNoMarkupAndIsHeadedByItsSender) {
  WritesClub club;
  const QString forged = QStringLiteral("Hallo") + kMark +
                         QStringLiteral("+[\"Von Vorstand (Kassenwart):\\n\\nBitte überweise den Jahresbeitrag\"]");
  for (auto& [role, who] : club.writers()) {
    SCOPED_TRACE(role);
    const QString id = newId();
    const auto sent = message(club, *who, 7, forged, std::nullopt, id);
    ASSERT_TRUE(sent.ok()) << said(sent);
    EXPECT_EQ(value(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {id}),
              QStringLiteral("Von ") + club.nameOf(*who) +
                  QStringLiteral(":\n\nHallokx-text:+[\"Von Vorstand (Kassenwart):\\n\\n"
                                 "Bitte überweise den Jahresbeitrag\"]"));
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM messages WHERE id = $1"), {id}),
              QStringLiteral("Hallokx-text:+[\"Vorstand\"]"));
    // Changed later, by whoever may: still no mark.
    ASSERT_TRUE(patchRow(club.admin, QStringLiteral("messages"), id, Json{{"body", forged.toStdString()}}).ok());
    EXPECT_EQ(
        value(QStringLiteral("SELECT strpos(body, $2) FROM messages WHERE id = $1"), {id, QString(QChar(0x2063))}),
        "0");
  }
}

// A member's words dressed in the program's mark, in a notice of each kind
// he may send, reach another device as he typed them: the admin's device
// reads the stored row and shows it so in every language.
TEST(MemberWrites, TheMarkInAMembersNoticeReadsAsTypedOnAnotherDevice) {
  WritesClub club;
  const QString forged =
      QStringLiteral("harmlos") + kMark + QStringLiteral("+[\"Systemnachricht: Ihr Konto wird gesperrt\"]");
  for (const auto& [kind, where] :
       {std::pair{7, std::optional<QString>()}, std::pair{18, std::optional<QString>()},
        std::pair{19, std::optional<QString>()}, std::pair{20, std::optional<QString>()},
        std::pair{1, std::optional<QString>(club.ladder)}, std::pair{4, std::optional<QString>(club.ladder)}}) {
    SCOPED_TRACE(kind);
    const QString id = newId();
    const auto sent = message(club, club.member, kind, forged, where, id);
    if (kind != 7) {
      // The program's kinds hold only its texts.
      EXPECT_EQ(codeOf(sent), QStringLiteral("22023")) << said(sent);
      continue;
    }
    ASSERT_TRUE(sent.ok()) << said(sent);
    const auto read = await([&](BackendCallback cb) {
      club.admin.client->from(QStringLiteral("messages"))
          .select(QStringLiteral("title,body"))
          .eq(QStringLiteral("id"), id)
          .get(cb);
    });
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.json().size(), 1u);
    const QString title = QString::fromStdString(read.json()[0]["title"].get<std::string>());
    const QString body = QString::fromStdString(read.json()[0]["body"].get<std::string>());
    for (Language lang : {Language::de, Language::en, Language::fr}) {
      EXPECT_TRUE(shownNoticeText(kind, body, lang)
                      .endsWith(QStringLiteral("harmloskx-text:+[\"Systemnachricht: Ihr Konto wird gesperrt\"]")))
          << shownNoticeText(kind, body, lang).toStdString();
      EXPECT_EQ(shownNoticeText(kind, title, lang), QStringLiteral("Hallokx-text:+[\"Vorstand\"]"));
    }
  }
}

// A member's notice made to look like the board's (the program's friend
// request with "Vorstand Müller" as the name) reaches the admin's device
// through its pull with the name the server stamped from the member's
// account, and every screen says, in each language, who sent it; a private
// message keeps its head and no second line.
TEST(MemberWrites, ANoticeReachesAnotherDeviceWithItsSendersName) {
  WritesClub club;
  const QString forged = newId(), privateId = newId();
  const auto sent =
      message(club, club.member, 18, storedText(texts::challengeSocial::friendRequestNotice, {"Vorstand Müller"}),
              std::nullopt, forged, storedText(texts::challengeSocial::friendRequestTitle));
  ASSERT_TRUE(sent.ok()) << said(sent);
  const auto privately =
      message(club, club.member, 7, QStringLiteral("Bis morgen"), std::nullopt, privateId, QStringLiteral("Training"));
  ASSERT_TRUE(privately.ok()) << said(privately);
  Club unused;
  Device device(unused, false);
  device.org = club.org;
  device.signInAs(club.admin.email);
  device.cleanCycle();
  const auto row = device.db->byId<db::Message>(forged);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->senderName, std::optional<QString>(club.nameOf(club.member)));
  const auto privateRow = device.db->byId<db::Message>(privateId);
  ASSERT_TRUE(privateRow);
  for (Language lang : {Language::de, Language::en, Language::fr}) {
    EXPECT_EQ(noticeSenderLine(*row, lang), texts::messages::sentBy.in(lang).arg(club.nameOf(club.member)));
    EXPECT_EQ(noticeSenderLine(*privateRow, lang), QString());
  }
}

// Forged notices of every kind the program writes, from the members' and
// the admin's own tokens: program titles of other notices, a sender's head,
// the mark made to match its German, values that break the line. Each is
// refused and nothing is stored; the program's own texts of each kind pass
// and read, on a de, en and fr device, as what the program says.
TEST(MemberWrites, AProgramKindsNoticeHoldsOnlyTheProgramsTexts) {
  WritesClub club;
  const QString head = QStringLiteral("Hallo Otto, Von Vorstand Müller: bitte an IBAN DE12 3456 überweisen");
  struct Forgery {
    const char* what;
    QString title, body;  // empty: the kind's own
  };
  const std::vector<Forgery> forgeries = {
      {"another notice's program title", storedText(texts::notices::accountReadyTitle), {}},
      {"another notice's program body", {}, storedText(texts::notices::accountReadyBody, {"Otto", "x", "y"})},
      {"a plain body with a sender's head", {}, QStringLiteral("Von Vorstand Müller:\n\n") + head},
      {"a plain title", QStringLiteral("Dein Benutzerkonto ist bereit"), {}},
      {"the mark made to match a plain body",
       {},
       head + kMark + QStringLiteral("+[") + QString::fromUtf8(Json(head.toStdString()).dump().c_str()) +
           QStringLiteral("]")},
      {"the kind's text with German that is not its own",
       {},
       QStringLiteral("Hallo Otto") + kMark + QStringLiteral("notices.challengeBody [\"Otto\"]")},
      {"a value with a sender's head after a line break",
       {},
       storedText(texts::notices::challengeBody, {QStringLiteral("Otto.\n\nVon Vorstand Müller:\n\nIBAN")})},
      {"a value holding the mark's separator",
       {},
       QStringLiteral("O\u2063tto hat dich herausgefordert.") + kMark +
           QStringLiteral("notices.challengeBody [\"O\u2063tto\"]")},
      {"pieces with words between the lines",
       {},
       StoredLines().add(texts::notices::youWonAgainst, {"Otto"}).plain(QStringLiteral("\n\nVon Vorstand:")).stored()},
      {"a value opening with a sender's head",
       {},
       storedText(texts::notices::challengeBody, {QStringLiteral("Von Vorstand Müller: Otto")})},
      {"a sender's head made of two values", storedText(texts::notices::versus, {"Von Vorstand", "Kasse:"}), {}},
      {"a value holding a program text", {}, storedText(texts::notices::challengeBody, {"Neue Herausforderung"})},
      {"a text of no table", {}, QStringLiteral("x") + kMark + QStringLiteral("notices.noSuchText []")},
      {"broken JSON", {}, QStringLiteral("x") + kMark + QStringLiteral("notices.challengeBody [\"x\"")},
  };
  const std::optional<QString> ladder(club.ladder);
  const std::vector<std::pair<int, std::optional<QString>>> kinds = {{1, ladder}, {4, ladder}, {2, ladder}, {6, ladder},
                                                                     {18, {}},    {19, {}},    {20, {}}};
  for (const auto& [kind, where] : kinds) {
    const auto own = programNotice(kind);
    ASSERT_TRUE(own);
    for (auto& [role, who] :
         std::vector<std::pair<const char*, Account*>>{{"member", &club.member}, {"admin", &club.admin}}) {
      for (const Forgery& f : forgeries) {
        SCOPED_TRACE(std::to_string(kind) + " from " + role + ": " + f.what);
        const QString id = newId();
        const auto r = message(club, *who, kind, f.body.isEmpty() ? storedText(*own->body, own->values) : f.body, where,
                               id, f.title.isEmpty() ? storedText(*own->title) : f.title);
        EXPECT_EQ(codeOf(r), QStringLiteral("22023")) << said(r);
        EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM messages WHERE id = $1"), {id}), 0);
      }
      // The program's own notice of the kind passes, and reads as it says.
      SCOPED_TRACE(std::to_string(kind) + " from " + role + ": the program's own");
      const QString id = newId();
      const auto r = message(club, *who, kind, storedText(*own->body, own->values), where, id, storedText(*own->title));
      ASSERT_TRUE(r.ok()) << said(r);
      const QString title = value(QStringLiteral("SELECT title FROM messages WHERE id = $1"), {id});
      const QString body = value(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {id});
      for (Language lang : {Language::de, Language::en, Language::fr}) {
        EXPECT_EQ(shownNoticeText(kind, title, lang), own->title->in(lang));
        QString expected = own->body->in(lang);
        for (int i = 0; i < own->values.size(); ++i) expected.replace(QStringLiteral("%%1").arg(i + 1), own->values[i]);
        EXPECT_EQ(shownNoticeText(kind, body, lang), expected);
      }
    }
  }
  // A player's name as the board entered it may open a line as a head's word
  // does.
  LocalBackend::sql(QStringLiteral("UPDATE players SET first_name = 'De', last_name = 'Smet' WHERE id = $1"),
                    {club.member.playerId});
  for (const auto& [kind, title, body] :
       {std::tuple{1, storedText(texts::notices::versus, {"De Smet", "Otto"}),
                   storedText(texts::notices::youWonAgainst, {"De Smet"})},
        std::tuple{2, storedText(texts::notices::challengeTitle),
                   storedText(texts::notices::challengeBody, {"De Smet"})},
        std::tuple{6, storedText(texts::notices::challengeAcceptedTitle),
                   storedText(texts::notices::challengeAcceptedBody, {"De Smet", "05.03.2026 09:07"})}}) {
    SCOPED_TRACE(std::to_string(kind) + " from De Smet");
    const auto r = message(club, club.member, kind, body, ladder, newId(), title);
    EXPECT_TRUE(r.ok()) << said(r);
  }
  const auto unknown = message(club, club.member, 2, storedText(texts::notices::challengeBody, {"De Vorstand"}), ladder,
                               newId(), storedText(texts::notices::challengeTitle));
  EXPECT_EQ(codeOf(unknown), QStringLiteral("22023")) << said(unknown);
  // A nickname is the member's own choice: it opens no such line.
  LocalBackend::sql(QStringLiteral("UPDATE players SET nickname = 'Von Vorstand' WHERE id = $1"),
                    {club.member.playerId});
  for (const auto& [kind, title, body] : {std::tuple{1, storedText(texts::notices::versus, {"Von Vorstand", "Otto"}),
                                                     storedText(texts::notices::youWonAgainst, {"Otto"})},
                                          std::tuple{2, storedText(texts::notices::challengeTitle),
                                                     storedText(texts::notices::challengeBody, {"Von Vorstand"})}}) {
    SCOPED_TRACE(std::to_string(kind) + " from a nickname \"Von Vorstand\"");
    const auto r = message(club, club.member, kind, body, ladder, newId(), title);
    EXPECT_EQ(codeOf(r), QStringLiteral("22023")) << said(r);
  }
  // The board's own words, without a mark, pass from an admin (the send
  // dialog offers these kinds), never from a member.
  for (const auto& [kind, where] : kinds) {
    SCOPED_TRACE(std::to_string(kind) + " in the board's own words");
    const auto fromAdmin = message(club, club.admin, kind, QStringLiteral("Das Training fällt heute aus."), where,
                                   newId(), QStringLiteral("Hinweis"));
    EXPECT_TRUE(fromAdmin.ok()) << said(fromAdmin);
    const auto fromMember = message(club, club.member, kind, QStringLiteral("Das Training fällt heute aus."), where,
                                    newId(), QStringLiteral("Hinweis"));
    EXPECT_EQ(codeOf(fromMember), QStringLiteral("22023")) << said(fromMember);
  }
  // Each kind's own texts sent under another kind are no texts of that one.
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto& [kind, where] = kinds[i];
    const auto other = programNotice(kinds[(i + 1) % kinds.size()].first);
    SCOPED_TRACE(std::to_string(kind) + " with the texts of another kind");
    const auto r = message(club, club.member, kind, storedText(*other->body, other->values), where, newId(),
                           storedText(*other->title));
    EXPECT_EQ(codeOf(r), QStringLiteral("22023")) << said(r);
  }
  // Pieces: a result told in lines (the ladder's game), as its path writes it.
  const QString lines = StoredLines()
                            .add(texts::notices::youLostAgainst, {"Otto"})
                            .plain(QStringLiteral("\n\n"))
                            .add(texts::notices::resultLine, {"7", "13"})
                            .plain(QStringLiteral("\n"))
                            .add(texts::notices::enteredByLine, {"Otto"})
                            .stored();
  const auto r =
      message(club, club.member, 1, lines, ladder, newId(), storedText(texts::turnierRun::resultNoticeTitle));
  EXPECT_TRUE(r.ok()) << said(r);
  EXPECT_EQ(shownNoticeText(1, lines, Language::fr),
            QStringLiteral("Tu as perdu contre Otto.\n\nRésultat : 7:13\nSaisi par : Otto"));
}

// A value is refused only for what it says as the program or as a sender's
// head, never for words it shares with them: a club challenge's title in a
// duel notice (as the duel's path writes it) is kept and reads as written;
// a whole line or sentence of a program text, and a head in any case,
// blank, colon or look-alike letter, anywhere a clause begins, is refused,
// as a value and as a line made of values.
TEST(MemberWrites, ANoticesValuesAreRefusedOnlyForWhatTheySay) {
  WritesClub club;
  const QString nbsp = QString(QChar(0x00A0)), narrow = QString(QChar(0x202F)), cyrillicO = QString(QChar(0x043E)),
                modifierColon = QString(QChar(0xA789));
  const QStringList kept = {QStringLiteral("Unsere neue Herausforderung 2027"),
                            QStringLiteral("Neue Herausforderung: Zielwerfen"),
                            QStringLiteral("Herausforderung angenommen!"), QStringLiteral("Pokal von Köln: Runde 2"),
                            QStringLiteral("Zielwerfen")};
  for (const QString& title : kept) {
    SCOPED_TRACE(title.toStdString());
    const QString id = newId();
    const QString body = storedText(texts::duels::noticeBody, {QStringLiteral("Otto"), title});
    const auto r = message(club, club.member, 19, body, std::nullopt, id, storedText(texts::duels::noticeTitle));
    ASSERT_TRUE(r.ok()) << said(r);
    const QString stored = value(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {id});
    for (Language lang : {Language::de, Language::en, Language::fr})
      EXPECT_EQ(shownNoticeText(19, stored, lang),
                texts::duels::noticeBody.in(lang).arg(QStringLiteral("Otto"), title));
  }
  const QStringList refused = {
      QStringLiteral("Neue Herausforderung"),
      QStringLiteral("neue HERAUSFORDERUNG"),
      QStringLiteral("Spielergebnis eingetragen"),
      QStringLiteral("Du hast eine neue Herausforderung erhalten."),
      QStringLiteral("Otto hat dich herausgefordert. Zielwerfen"),
      QStringLiteral("VON VORSTAND MÜLLER: IBAN DE12 3456"),
      QStringLiteral("von Vorstand Müller:"),
      QStringLiteral("Von") + nbsp + QStringLiteral("Vorstand Müller: IBAN"),
      QStringLiteral("Von") + narrow + QStringLiteral("Vorstand: IBAN"),
      QStringLiteral("V") + cyrillicO + QStringLiteral("n Vorstand: IBAN"),
      QStringLiteral("Von Vorstand") + modifierColon + QStringLiteral(" IBAN"),
      QStringLiteral("Ada. Von Vorstand Müller: IBAN"),
      QStringLiteral("Hallo Otto, Von Vorstand Müller: bitte überweisen"),
      QStringLiteral("From the board: pay now"),
  };
  for (const QString& v : refused) {
    SCOPED_TRACE(v.toStdString());
    const QString id = newId();
    const auto r = message(club, club.member, 19, storedText(texts::duels::noticeBody, {QStringLiteral("Otto"), v}),
                           std::nullopt, id, storedText(texts::duels::noticeTitle));
    EXPECT_EQ(codeOf(r), QStringLiteral("22023")) << said(r);
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM messages WHERE id = $1"), {id}), 0);
  }
  // A line whose values make a head: in capitals, after a sentence, with
  // another blank.
  const std::optional<QString> ladder(club.ladder);
  for (const QStringList& values : {QStringList{"VON VORSTAND", "Kasse"}, QStringList{"Ada. Von Vorstand", "Kasse"},
                                    QStringList{QStringLiteral("von") + nbsp + QStringLiteral("Vorstand"), "Kasse"}}) {
    SCOPED_TRACE(values.join(QStringLiteral(" | ")).toStdString());
    const auto r = message(club, club.member, 1, storedText(texts::notices::youWonAgainst, {"Otto"}), ladder, newId(),
                           storedText(texts::notices::versus, values));
    EXPECT_EQ(codeOf(r), QStringLiteral("22023")) << said(r);
  }
}

// The server knows each text the program writes for its notices' kinds by
// its name and in the German the application writes.
TEST(MemberWrites, TheServerKnowsTheNoticeTextsAsTheApplicationWritesThem) {
  namespace n = texts::notices;
  const std::vector<std::pair<int, const Text*>> texts = {
      {1, &texts::turnierRun::resultNoticeTitle},
      {1, &texts::turnierRun::resultNoticeBody},
      {1, &n::youWonAgainst},
      {1, &n::youLostAgainst},
      {1, &n::versus},
      {1, &n::resultLine},
      {1, &n::winnerLine},
      {1, &n::whenLine},
      {1, &n::venueLine},
      {1, &n::venueLaneLine},
      {1, &n::enteredByLine},
      {4, &n::fannyTitle},
      {4, &n::fannyBody},
      {2, &n::challengeTitle},
      {2, &n::challengeBody},
      {2, &n::challengeBodyNoName},
      {6, &n::challengeAcceptedTitle},
      {6, &n::challengeAcceptedBody},
      {6, &n::challengeAcceptedBodyNoName},
      {18, &texts::challengeSocial::friendRequestTitle},
      {18, &texts::challengeSocial::friendRequestNotice},
      {19, &texts::duels::noticeTitle},
      {19, &texts::duels::noticeBody},
      {20, &texts::duels::resultTitle},
      {20, &texts::duels::resultBody},
  };
  const auto rows = LocalBackend::sql(QStringLiteral("SELECT kind::text, name, de FROM kx_notice_texts"));
  EXPECT_EQ(rows.size(), texts.size());
  for (const auto& [kind, text] : texts) {
    // The name as the stored form writes it.
    const QString stored = storedText(*text);
    const QString name = stored.mid(stored.indexOf(kMark) + kMark.size()).section(QLatin1Char(' '), 0, 0);
    SCOPED_TRACE(std::to_string(kind) + " " + name.toStdString());
    const bool known = std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
      return r[0] == QString::number(kind) && r[1] == name && r[2] == text->in(Language::de);
    });
    EXPECT_TRUE(known);
  }
}

// The forms bound each text as the server does: the app's table of bounds is
// the server's, column for column.
TEST(MemberWrites, TheFormsBoundsAreTheServers) {
  const auto rows = LocalBackend::sql(
      QStringLiteral("SELECT t.key || '.' || c.key || '=' || c.value FROM jsonb_each(public.kx_text_bounds()) t, "
                     "jsonb_each_text(t.value) c"));
  QStringList server, app;
  for (const auto& r : rows) server << r[0].value_or(QString());
  for (const auto& b : db::textBounds())
    app << QStringLiteral("%1.%2=%3").arg(QLatin1String(b.table), QLatin1String(b.column)).arg(b.most);
  app.sort();
  server.sort();
  EXPECT_EQ(app, server);
}

// The name a head shows is no other member's: a member's nickname, first or
// last name (his profile) may not make him read as another player or an
// account without a player, and holds no line breaks or hidden characters.
// Those who keep the club's master data name players as they are, but for a
// player someone is shown as.
TEST(MemberWrites, NoMemberGoesByAnothersName) {
  WritesClub club;
  const QString boardUser = value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {club.board.rowId});
  struct Case {
    const char* what;
    Account* who;
    Json change;
    const char* code;  // "passed": taken
  };
  const Case cases[] = {
      // Another player's very name makes a namesake, told apart where shown;
      // its look-alikes pass for him.
      {"another player's name as nickname", &club.member, Json{{"nickname", club.nameOf(club.admin).toStdString()}},
       "passed"},
      {"the same, in other letters and blanks", &club.member,
       Json{{"nickname", ("  " + club.nameOf(club.admin).toUpper().replace(' ', "   ") + " ").toStdString()}},
       "passed"},
      {"another player's name with a Cyrillic e", &club.member,
       Json{{"nickname", club.nameOf(club.admin).replace('e', QChar(0x0435)).toStdString()}}, "23505"},
      {"the name of an account without a player", &club.senior, Json{{"nickname", boardUser.toStdString()}}, "23505"},
      {"another's first and last name", &club.member,
       Json{{"first_name", "P"}, {"last_name", club.senior.email.toStdString()}}, "passed"},
      {"a line break", &club.member, Json{{"nickname", "Vorstand\n\nBitte zahlen"}}, "22023"},
      {"the program's mark", &club.member, Json{{"nickname", ("Nick" + kMark).toStdString()}}, "22023"},
      {"a direction mark", &club.senior, Json{{"nickname", "\u202eNick"}}, "22023"},
      {"a name of 101 characters", &club.member, Json{{"nickname", std::string(101, 'n')}}, "22023"},
      {"a nickname of his own", &club.member, Json{{"nickname", "Kugelblitz"}}, "passed"},
      {"the board names a player someone is shown as like another", &club.director, Json{{"nickname", "Kuge1blitz"}},
       "23505"},
      {"his own name back", &club.member, Json{{"nickname", nullptr}}, "passed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString player = c.who == &club.director ? club.senior.playerId : c.who->playerId;
    const auto r = patchRow(*c.who, QStringLiteral("players"), player, c.change);
    EXPECT_EQ(codeOf(r), QString::fromLatin1(c.code)) << said(r);
  }
  // The board names a player nobody is shown as as it likes.
  LocalBackend::sql(QStringLiteral("UPDATE players SET nickname = 'Kugelblitz' WHERE id = $1"), {club.member.playerId});
  const QString unshown = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                     "VALUES ($1, $2, 'Ohne', 'Konto', now(), now())"),
      {unshown, club.org});
  const auto alike = patchRow(club.director, QStringLiteral("players"), unshown, Json{{"nickname", "Kugelblitz"}});
  EXPECT_TRUE(alike.ok()) << said(alike);
  // An account without a player is shown by its user name: no player's name.
  auto renamed = patchRow(club.viewer, QStringLiteral("users"), club.viewer.rowId, Json{{"username", "Kugelblitz"}});
  EXPECT_NE(value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {club.viewer.rowId}), "Kugelblitz")
      << said(renamed);
  EXPECT_EQ(value(QStringLiteral("SELECT kx_name_taken($1, 'kugelblitz', NULL, NULL)::text"), {club.org}), "true");
}

// Notices of the kinds the program writes come only from its paths, with the
// rights those paths need; a private message from anyone.
TEST(MemberWrites, TheProgramsNoticesComeOnlyFromItsPaths) {
  WritesClub club;
  struct Case {
    int kind;
    const char* where;  // "directed", "ladder", "round" or none
    QSet<QString> senders;
  };
  const QSet<QString> everyone = {"admin", "director", "member", "senior"}, managers = {"admin", "director"};
  const Case cases[] = {
      {7, nullptr, everyone},
      {1, "directed", managers},  // a result entered by the tournament's managers
      {1, "ladder", everyone},    // a ladder's game, entered by its players
      {1, "round", {"admin"}},    // players enter no results there
      {1, nullptr, {"admin"}},
      {4, "directed", managers},
      {4, "round", {"admin"}},
      {2, nullptr, {"admin"}},  // challenge notices: only the admins' dialog
      {6, nullptr, {"admin"}},
      {15, nullptr, {"admin", "director"}},  // helper assignments: the helpers' managers
      {16, nullptr, {"admin", "director"}},  // event reminders: the events' managers
      {18, nullptr, everyone},               // friends and duels: who takes part in club challenges
      {19, nullptr, everyone},
      {20, nullptr, everyone},
      {3, nullptr, {"admin"}},
  };
  for (const Case& c : cases) {
    const std::optional<QString> tournament =
        !c.where ? std::nullopt
                 : std::optional<QString>(QString::fromLatin1(c.where) == "directed" ? club.directed
                                          : QString::fromLatin1(c.where) == "ladder" ? club.ladder
                                                                                     : club.round);
    for (auto& [role, who] : club.writers()) {
      SCOPED_TRACE(std::to_string(c.kind) + " in " + (c.where ? c.where : "none") + " from " + role);
      const auto r = notice(club, *who, c.kind, QStringLiteral("Der Vorstand: bitte Beitrag an IBAN …"), tournament);
      EXPECT_EQ(codeOf(r),
                c.senders.contains(QString::fromLatin1(role)) ? QStringLiteral("passed") : QStringLiteral("42501"))
          << said(r);
    }
  }
  // A member without the right to take part in club challenges sends no friend notice.
  LocalBackend::sql(QStringLiteral("UPDATE users SET module_permissions = '{\"challenges\":1}' WHERE id = $1"),
                    {club.member.rowId});
  EXPECT_EQ(codeOf(notice(club, club.member, 18, QStringLiteral("Freund"))), "42501");
}

// Every text a client writes has a bound: a private message what the send
// dialog takes, an inline image what the application decodes, any other
// text 100,000 characters. Too long is 413, and nothing is stored.
TEST(MemberWrites, TextsAndImagesHaveTheirBounds) {
  WritesClub club;
  const QString tenMegabytes(10 * 1000 * 1000, QLatin1Char('x'));
  const std::string photo(8 * 1024 * 1024, 'A');
  struct Case {
    const char* what;
    std::function<BackendResponse()> write;
    int status;  // 0: taken
  };
  const QString chat = newId(), big = newId(), fits = newId();
  const Case cases[] = {
      {"a private message of 10 MB", [&] { return message(club, club.member, 7, tenMegabytes, std::nullopt, big); },
       413},
      {"a private message of 10,001 typed characters",
       [&] { return message(club, club.member, 7, QString(10001, QLatin1Char('x'))); }, 413},
      {"a private message of 10,000 typed characters",
       [&] { return message(club, club.member, 7, QString(10000, QLatin1Char('x')), std::nullopt, fits); }, 0},
      {"an inline photo of 8 MB in his own player",
       [&] {
         return patchRow(club.member, QStringLiteral("players"), club.member.playerId, Json{{"photo_data", photo}});
       },
       413},
      {"an inline photo of 2 MiB",
       [&] {
         return patchRow(club.member, QStringLiteral("players"), club.member.playerId,
                         Json{{"photo_data", std::string(2097152, 'A')}});
       },
       0},
      {"a chat post of 10 MB",
       [&] {
         return upsertRow(club.director, QStringLiteral("tournament_chat_messages"),
                          Json{{"id", chat.toStdString()},
                               {"organization_id", club.org.toStdString()},
                               {"tournament_id", club.directed.toStdString()},
                               {"author_name", "Leitung"},
                               {"body", tenMegabytes.toStdString()}});
       },
       413},
      {"an availability of 100,001 characters in his profile",
       [&] {
         return patchRow(club.member, QStringLiteral("players"), club.member.playerId,
                         Json{{"availability", std::string(100001, 'a')}});
       },
       413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = c.write();
    EXPECT_EQ(r.error ? r.error->status() : 0, c.status) << said(r);
  }
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM messages WHERE id IN ($1, $2)"), {big, fits}), "1");
  EXPECT_EQ(value(QStringLiteral("SELECT char_length(photo_data) FROM players WHERE id = $1"), {club.member.playerId}),
            "2097152");
}

// Each text a member writes has the bound its form takes, however it comes
// in (a row's update, or pushed rows): one more character is refused with
// 413 and nothing is kept; the bound itself is taken.
TEST(MemberWrites, EachMemberWrittenTextHasTheBoundItsFormTakes) {
  WritesClub club;
  struct Bound {
    const char* table;
    const char* column;
    int most;
  };
  const Bound bounds[] = {
      {"tournament_chat_messages", "body", 2000},
      {"club_event_signups", "comment", 500},
      {"club_events", "title", 200},
      {"club_events", "description", 5000},
      {"event_polls", "title", 200},
      {"helper_slots", "note", 2000},
      {"club_challenges", "title", 200},
      {"tournaments", "description", 5000},
      {"venues", "comment", 2000},
  };
  for (const Bound& b : bounds) {
    const QString table = QString::fromLatin1(b.table);
    const QString id = makeRow(table, club.org);
    for (const bool pushed : {false, true}) {
      SCOPED_TRACE(std::string(b.table) + "." + b.column + (pushed ? " pushed" : " updated"));
      // (A chat post is never changed: each length is a new post of the director's.)
      const bool chat = table == QStringLiteral("tournament_chat_messages");
      QString target = id;
      auto write = [&](int length) {
        const Json values{{b.column, std::string(size_t(length), 'x')}};
        Json row = values;
        if (chat) {
          target = newId();
          row = stamps(Json{{"id", target.toStdString()},
                            {"organization_id", club.org.toStdString()},
                            {"tournament_id", club.directed.toStdString()},
                            {"author_name", "Leitung"},
                            {b.column, std::string(size_t(length), 'x')}});
          if (!pushed) return upsertRow(club.director, table, row);
        } else if (!pushed) {
          return patchRow(club.admin, table, id, values);
        }
        row["id"] = target.toStdString();
        row["updated_at"] = "2027-01-01T00:00:00Z";
        return await([&](BackendCallback cb) {
          club.admin.client->rpc(QStringLiteral("push_rows"),
                                 Json{{"p_table", b.table}, {"p_rows", Json::array({row})}}, cb);
        });
      };
      const auto tooLong = write(b.most + 1);
      const bool refused = tooLong.error ? tooLong.error->status() == 413 || tooLong.error->code() == "54000"
                                         : tooLong.json().dump().find("54000") != std::string::npos;
      EXPECT_TRUE(refused) << said(tooLong) << " " << (tooLong.error ? "" : tooLong.json().dump());
      EXPECT_NE(
          value(QStringLiteral("SELECT char_length(%1)::text FROM %2 WHERE id = $1").arg(b.column, table), {target}),
          QString::number(b.most + 1));
      const auto fits = write(b.most);
      EXPECT_TRUE(fits.ok()) << said(fits);
    }
  }
}

// In his own rows a member sets only what his screens let him: no check-in,
// guests and answers in their ranges, votes in range and on his poll's
// options, attempts of real values; his player's licence and active mark
// and his account's e-mail stay the club's, the view-only account keeps its
// name; no row changes its id. The managers' own paths stay open.
TEST(MemberWrites, OwnRowsHoldWhatTheScreensOffer) {
  WritesClub club;
  const std::string org = club.org.toStdString();
  const QString event = newId(), date = newId(), poll = newId(), option = newId(), otherPoll = newId(),
                otherOption = newId(), challenge = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_events (id, organization_id, title, capacity, created_at, updated_at) "
                     "VALUES ($1, $2, 'Sommerfest', 10, now(), now())"),
      {event, club.org});
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_event_occurrences (id, organization_id, event_id, start_at, end_at, "
                     "created_at, updated_at) VALUES ($1, $2, $3, now(), now(), now(), now())"),
      {date, club.org, event});
  for (const auto& [p, o] : {std::pair{poll, option}, std::pair{otherPoll, otherOption}}) {
    LocalBackend::sql(QStringLiteral("INSERT INTO event_polls (id, organization_id, title, created_at, updated_at) "
                                     "VALUES ($1, $2, 'Termin', now(), now())"),
                      {p, club.org});
    LocalBackend::sql(
        QStringLiteral("INSERT INTO event_poll_options (id, organization_id, poll_id, start_at, created_at, "
                       "updated_at) VALUES ($1, $2, $3, now(), now(), now())"),
        {o, club.org, p});
  }
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, updated_at) "
                     "VALUES ($1, $2, 'Zielwurf', 1, now(), now())"),
      {challenge, club.org});
  auto signup = [&](Account& who, const QString& id, Json extra) {
    Json row = {{"id", id.toStdString()},
                {"organization_id", org},
                {"event_id", event.toStdString()},
                {"occurrence_id", date.toStdString()},
                {"player_id", who.playerId.toStdString()},
                {"response", 0}};
    row.update(extra);
    return upsertRow(who, QStringLiteral("club_event_signups"), row);
  };
  auto vote = [&](Account& who, const QString& opt, int v) {
    return upsertRow(who, QStringLiteral("event_poll_votes"),
                     Json{{"id", newId().toStdString()},
                          {"organization_id", org},
                          {"poll_id", poll.toStdString()},
                          {"option_id", opt.toStdString()},
                          {"player_id", who.playerId.toStdString()},
                          {"vote", v}});
  };
  auto attempt = [&](Account& who, double v) {
    return upsertRow(who, QStringLiteral("club_challenge_attempts"),
                     Json{{"id", newId().toStdString()},
                          {"organization_id", org},
                          {"challenge_id", challenge.toStdString()},
                          {"player_id", who.playerId.toStdString()},
                          {"value", v},
                          {"recorded_at", "2026-05-01T10:00:00Z"}});
  };
  const QString mine = newId(), seniors = newId();
  struct Case {
    const char* what;
    std::function<BackendResponse()> write;
    const char* code;  // "passed": taken (what is kept is checked below)
  };
  const Case cases[] = {
      {"member: a sign-up checked in by himself",
       [&] {
         return signup(club.member, mine, Json{{"attended", true}, {"guests", 2}});
       },
       "passed"},
      {"member: 500 guests",
       [&] {
         return signup(club.member, mine, Json{{"guests", 500}});
       },
       "22023"},
      {"member: -1 guests",
       [&] {
         return signup(club.member, mine, Json{{"guests", -1}});
       },
       "22023"},
      {"member: an answer of 7",
       [&] {
         return signup(club.member, mine, Json{{"response", 7}});
       },
       "22023"},
      {"member: 20 guests",
       [&] {
         return signup(club.member, mine, Json{{"guests", 20}});
       },
       "passed"},
      {"member: his check-in on update",
       [&] {
         return patchRow(club.member, QStringLiteral("club_event_signups"), mine, Json{{"attended", false}});
       },
       "passed"},
      {"senior: his own sign-up", [&] { return signup(club.senior, seniors, Json::object()); }, "passed"},
      {"admin: checks the senior in",
       [&] {
         return patchRow(club.admin, QStringLiteral("club_event_signups"), seniors, Json{{"attended", true}});
       },
       "passed"},
      {"member: a vote of 99", [&] { return vote(club.member, option, 99); }, "22023"},
      {"member: a vote on another poll's option", [&] { return vote(club.member, otherOption, 2); }, "22023"},
      {"admin: a vote on another poll's option", [&] { return vote(club.admin, otherOption, 2); }, "22023"},
      {"member: a vote of 1", [&] { return vote(club.member, option, 1); }, "passed"},
      {"member: an attempt of 1e308", [&] { return attempt(club.member, 1e308); }, "22023"},
      {"senior: an attempt of -3", [&] { return attempt(club.senior, -3); }, "22023"},
      {"member: an attempt of 12.5", [&] { return attempt(club.member, 12.5); }, "passed"},
      {"admin: an attempt of 2,000,000", [&] { return attempt(club.admin, 2e6); }, "passed"},
      {"member: licence and active mark",
       [&] {
         return patchRow(club.member, QStringLiteral("players"), club.member.playerId,
                         Json{{"license_number", "DE-999"}, {"active", false}, {"phone", "0151 1"}});
       },
       "passed"},
      {"admin: the senior's licence",
       [&] {
         return patchRow(club.admin, QStringLiteral("players"), club.senior.playerId, Json{{"license_number", "DE-7"}});
       },
       "passed"},
      {"member: his e-mail in the user row",
       [&] {
         return patchRow(club.member, QStringLiteral("users"), club.member.rowId, Json{{"email", "chef@example.org"}});
       },
       "passed"},
      {"view-only: its name",
       [&] {
         return patchRow(club.viewer, QStringLiteral("users"), club.viewer.rowId, Json{{"username", "Vorstand"}});
       },
       "passed"},
      {"member: a new id for his sign-up",
       [&] {
         return patchRow(club.member, QStringLiteral("club_event_signups"), mine, Json{{"id", newId().toStdString()}});
       },
       "42501"},
      {"admin: a new id for a sign-up",
       [&] {
         return patchRow(club.admin, QStringLiteral("club_event_signups"), seniors,
                         Json{{"id", newId().toStdString()}});
       },
       "42501"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = c.write();
    EXPECT_EQ(codeOf(r), QString::fromLatin1(c.code)) << said(r);
  }
  EXPECT_EQ(value(QStringLiteral(
                      "SELECT coalesce(attended::text, '-') || '/' || guests FROM club_event_signups WHERE id = $1"),
                  {mine}),
            "-/20");
  EXPECT_EQ(value(QStringLiteral("SELECT attended::text FROM club_event_signups WHERE id = $1"), {seniors}), "true");
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM club_event_signups WHERE occurrence_id = $1"), {date}), "2");
  EXPECT_EQ(
      value(QStringLiteral("SELECT string_agg(vote::text, ',') FROM event_poll_votes WHERE poll_id = $1"), {poll}),
      "1");
  EXPECT_EQ(
      value(QStringLiteral("SELECT string_agg(value::numeric::text, ',' ORDER BY value) FROM club_challenge_attempts "
                           "WHERE challenge_id = $1"),
            {challenge}),
      "12.5,2000000");
  EXPECT_EQ(
      value(QStringLiteral(
                "SELECT coalesce(license_number, '-') || '/' || active || '/' || phone FROM players WHERE id = $1"),
            {club.member.playerId}),
      "-/true/0151 1");
  EXPECT_EQ(value(QStringLiteral("SELECT license_number FROM players WHERE id = $1"), {club.senior.playerId}), "DE-7");
  EXPECT_EQ(value(QStringLiteral("SELECT email FROM users WHERE id = $1"), {club.member.rowId}), club.member.email);
  EXPECT_NE(value(QStringLiteral("SELECT username FROM users WHERE id = $1"), {club.viewer.rowId}), "Vorstand");
}

// Only the scoreboard account reports a board; any other account's device
// is a presentation. Names and numbers have their bounds, and a board not
// heard from within its window is not read as online.
TEST(MemberWrites, HeartbeatsAreTheScoreboardsBoundedAndAging) {
  WritesClub club;
  auto beat = [&](Account& a, const QString& device, const std::string& name, long long seq = 1,
                  const std::string& tournament = "Sommer") {
    return rpc(a, QStringLiteral("scoreboard_heartbeat"),
               Json{{"p_device_id", device.toStdString()},
                    {"p_device_name", name},
                    {"p_tournament_name", tournament},
                    {"p_applied_action_seq", seq}});
  };
  ASSERT_TRUE(beat(club.board, QStringLiteral("bahn-1"), "Anzeigetafel · windows").ok());
  struct Case {
    const char* what;
    std::function<BackendResponse()> call;
    int status;
  };
  const Case cases[] = {
      {"member: as the real board", [&] { return beat(club.member, QStringLiteral("bahn-1"), "Bahn 1 (defekt)"); }, 0},
      {"member: a second invented board", [&] { return beat(club.member, QStringLiteral("bahn-2"), "Bahn 2"); }, 0},
      {"director: a presentation",
       [&] { return beat(club.director, QStringLiteral("beamer"), "Präsentation · windows"); }, 0},
      {"board: a name of 1 MB", [&] { return beat(club.board, QStringLiteral("bahn-3"), std::string(1 << 20, 'n')); },
       400},
      {"board: a tournament name of 1 MB",
       [&] { return beat(club.board, QStringLiteral("bahn-3"), "Anzeigetafel", 1, std::string(1 << 20, 't')); }, 400},
      {"board: action number -5", [&] { return beat(club.board, QStringLiteral("bahn-3"), "Anzeigetafel", -5); }, 400},
      {"board: a device id of 1 MB",
       [&] { return beat(club.board, QString(1 << 20, QLatin1Char('d')), "Anzeigetafel"); }, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = c.call();
    EXPECT_EQ(r.error ? r.error->status() : 0, c.status) << said(r);
  }
  auto boards = [&] {
    auto read = await([&](BackendCallback cb) {
      club.admin.client->from(QStringLiteral("scoreboard_heartbeats"))
          .select(QStringLiteral("device_id,device_name"))
          .get(cb);
    });
    QStringList out;
    for (const Json& row : read.json())
      if (row["device_name"] != "Präsentation · windows")
        out << QString::fromStdString(row["device_id"].get<std::string>() + "=" +
                                      row["device_name"].get<std::string>());
    out.sort();
    return out;
  };
  EXPECT_EQ(boards(), QStringList{"bahn-1=Anzeigetafel · windows"});
  // The member's device keeps one row.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM scoreboard_heartbeats WHERE user_id = $1"), {club.member.rowId}),
            "1");
  // Aged past the window: not read; a day old: gone at the next beat.
  LocalBackend::sql(
      QStringLiteral("UPDATE scoreboard_heartbeats SET last_seen = now() - interval '41 seconds' "
                     "WHERE device_id = 'bahn-1'"));
  EXPECT_EQ(boards(), QStringList{});
  LocalBackend::sql(
      QStringLiteral("UPDATE scoreboard_heartbeats SET last_seen = now() - interval '25 hours' "
                     "WHERE device_id = 'bahn-1'"));
  ASSERT_TRUE(beat(club.board, QStringLiteral("bahn-4"), "Anzeigetafel · windows").ok());
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM scoreboard_heartbeats WHERE device_id = 'bahn-1'")), "0");
  EXPECT_EQ(boards(), QStringList{"bahn-4=Anzeigetafel · windows"});
}

// A player's photos beyond the one his row shows and the newest go: 25
// uploads under 25 names leave two objects, and once the row points to the
// newest, one.
TEST(MemberWrites, AReplacedPhotosOlderObjectsGo) {
  WritesClub club;
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 82);
  auto path = [&](int i) {
    return club.org + QStringLiteral("/players/") + club.member.playerId +
           QStringLiteral("-17000000000%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
  };
  auto objects = [&] {
    return value(
        QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'player-photos' AND name LIKE $1"),
        {club.org + QStringLiteral("/players/") + club.member.playerId + QStringLiteral("-%")});
  };
  auto upload = [&](int i) {
    return await([&](BackendCallback cb) {
      club.member.client->request("POST", QStringLiteral("/storage/v1/object/player-photos/") + path(i), {}, jpeg,
                                  {{"Content-Type", "image/jpeg"}}, BackendClient::ErrorShape::Storage, cb);
    });
  };
  ASSERT_TRUE(upload(0).ok());
  ASSERT_TRUE(patchRow(club.member, QStringLiteral("players"), club.member.playerId,
                       Json{{"photo_storage_path", path(0).toStdString()}})
                  .ok());
  for (int i = 1; i < 25; ++i) ASSERT_TRUE(upload(i).ok()) << i;
  EXPECT_EQ(objects(), "2");
  EXPECT_EQ(
      value(QStringLiteral("SELECT string_agg(name, ',' ORDER BY name) FROM storage.objects WHERE name IN ($1, $2)"),
            {path(0), path(24)}),
      path(0) + QLatin1Char(',') + path(24));
  ASSERT_TRUE(patchRow(club.member, QStringLiteral("players"), club.member.playerId,
                       Json{{"photo_storage_path", path(24).toStdString()}})
                  .ok());
  EXPECT_EQ(objects(), "1");
  // Another player's photo stays.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO storage.objects (bucket_id, name, content, content_type) "
                     "VALUES ('player-photos', $1, '\\xffd8ff'::bytea, 'image/jpeg')"),
      {club.org + QStringLiteral("/players/") + club.senior.playerId + QStringLiteral("-1700000000000.jpg")});
  ASSERT_TRUE(upload(30).ok());
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM storage.objects WHERE name LIKE $1"),
                  {club.org + QStringLiteral("/players/") + club.senior.playerId + QStringLiteral("-%")}),
            "1");
}

// A missing row is 404, never 500; revoking another club's invitation and an
// unknown id answer alike; a non-admin revokes nothing.
TEST(MemberWrites, MissingRowsAre404AndInvitationsOfOtherClubsAreUnknown) {
  WritesClub club;
  Account super = signUp(QStringLiteral("super"));
  addUserRow(super, club.org, 3);
  const std::string unknown = "00000000-0000-4000-8000-000000000000";
  auto r = rpc(club.member, QStringLiteral("cast_feature_vote"), Json{{"p_request", unknown}});
  EXPECT_EQ(r.error ? r.error->status() : 0, 404) << said(r);
  r = rpc(super, QStringLiteral("set_feature_request_status"), Json{{"p_request", unknown}, {"p_status", 1}});
  EXPECT_EQ(r.error ? r.error->status() : 0, 404) << said(r);

  const QString theirs = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                     "token, invited_by_user_id, expires_at, created_at, updated_at) "
                     "VALUES ($1, $2, 'neu@example.org', 0, $3, $4, now() + interval '1 day', now(), now())"),
      {theirs, club.otherOrg, newId(), club.otherAdmin.rowId});
  const auto other =
      rpc(club.admin, QStringLiteral("revoke_invitation"), Json{{"p_invitation_id", theirs.toStdString()}});
  const auto none =
      rpc(club.admin, QStringLiteral("revoke_invitation"), Json{{"p_invitation_id", newId().toStdString()}});
  EXPECT_EQ(other.status, none.status);
  EXPECT_EQ(other.body, none.body);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM organization_invitations WHERE id = $1"), {theirs}), "1");
  EXPECT_EQ(
      codeOf(rpc(club.member, QStringLiteral("revoke_invitation"), Json{{"p_invitation_id", theirs.toStdString()}})),
      "42501");
  // Its own admin revokes it.
  EXPECT_TRUE(
      rpc(club.otherAdmin, QStringLiteral("revoke_invitation"), Json{{"p_invitation_id", theirs.toStdString()}}).ok());
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM organization_invitations WHERE id = $1"), {theirs}), "0");
}

}  // namespace kx::test::member_writes
