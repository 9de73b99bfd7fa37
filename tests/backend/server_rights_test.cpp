// Rights that hang on a storage path, a row's state or a device, tried with
// each account's own token against the local gateway: role × own or another's
// object × verb, with what each account's screens offer it passing.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/photos/player_photo_storage.h"
#include "core/repositories/backend_client_access.h"
#include "core/util/clock.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::backend;
using namespace kx::test;

namespace {

// One club with an account per role, each with its player; the director
// directs `tournament`, whose chat takes player posts. The member and the
// senior write events.
struct RightsClub {
  // The member initialisers run before the constructor body, so the club and its accounts exist
  // when the body writes rows that name them.
  QString org = makeOrg(QStringLiteral("Rechte-Club"));
  Account admin = signUp(QStringLiteral("admin")), director = signUp(QStringLiteral("director")),
          member = signUp(QStringLiteral("member")), senior = signUp(QStringLiteral("senior")),
          viewer = signUp(QStringLiteral("viewer")), board = signUp(QStringLiteral("scoreboard"));
  QString tournament = newId();

  // Writes the users rows and the tournament by SQL, outside the rights under test. The number
  // after org is the role: 1 admin, 2 director, 0 member, 6 senior, 4 view only and 5 scoreboard.
  RightsClub() {
    const QString writesEvents = QStringLiteral("{\"events\":2}");
    addUserRow(admin, org, 1, true);
    addUserRow(director, org, 2, true);
    addUserRow(member, org, 0, true, writesEvents);
    addUserRow(senior, org, 6, true, writesEvents);
    addUserRow(viewer, org, 4, true);
    addUserRow(board, org, 5, true);
    LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                     "chat_allow_player_posts, created_at, updated_at) "
                                     "VALUES ($1, $2, 'T', now(), 2, 4, true, now(), now())"),
                      {tournament, org});
    // Role 2 alone does not tie the director to this tournament; this row does. It names the
    // tournament and his user row, so it comes after both.
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, created_at) "
                       "VALUES ($1, $2, $3, $4, now())"),
        {newId(), org, tournament, director.rowId});
  }
  // The pointers lead into this object, so the list must not outlive the club. The names are also
  // keys: the photo test looks them up in its sets of permitted roles, so renaming one here
  // changes what that test expects.
  std::vector<std::pair<const char*, Account*>> roles() {
    return {{"admin", &admin},   {"director", &director}, {"member", &member},
            {"senior", &senior}, {"view only", &viewer},  {"scoreboard", &board}};
  }
  // The number in the name is fixed, so a player always gives the same path and a replace or
  // delete meets the object stored beforehand.
  QString photoPath(const Account& of) const {
    return org + QStringLiteral("/players/") + of.playerId + QStringLiteral("-1700000000000.jpg");
  }
};

// A small picture in one colour. Different colours give different bytes, which lets a test tell
// which of two pictures is stored.
QByteArray jpeg(const QColor& colour = Qt::darkGreen) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  // The buffer writes straight into bytes. The format is named in save because there is no file
  // name to take it from.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 82);
  return bytes;
}

// Sends one request to the photo bucket with the account's own client and waits for the answer.
// Unlike the SQL helpers below, it is subject to the rights being tested.
BackendResponse storage(Account& a, const QByteArray& method, const QString& path, const QByteArray& body = {},
                        const QByteArray& type = "image/jpeg", bool upsert = false) {
  QList<QPair<QByteArray, QByteArray>> headers;
  // A DELETE carries no body and so no content type.
  if (method != "DELETE") headers.append({"Content-Type", type});
  // Asks the storage service to overwrite an object that is already there, which a plain POST does
  // not do.
  if (upsert) headers.append({QByteArray("x-upsert"), QByteArray("true")});
  return await([&](BackendCallback cb) {
    a.client->request(method, QStringLiteral("/storage/v1/object/player-photos/") + path, {}, body, headers,
                      BackendClient::ErrorShape::Storage, cb);
  });
}

// Puts an object in place by SQL, whatever the rights say. The bytes travel as hex text and are
// decoded in the statement; an object already at that path gets the new content.
void storeObject(const QString& path, const QByteArray& bytes) {
  LocalBackend::sql(QStringLiteral("INSERT INTO storage.objects (bucket_id, name, content, content_type) "
                                   "VALUES ('player-photos', $1, decode($2, 'hex'), 'image/jpeg') "
                                   "ON CONFLICT (bucket_id, name) DO UPDATE SET content = EXCLUDED.content"),
                    {path, QString::fromLatin1(bytes.toHex())});
}
// The stored bytes, or none.
std::optional<QString> storedObject(const QString& path) {
  // The content comes back as hex text, so callers compare it with toHex() of their bytes, not
  // with the bytes themselves. No row gives nullopt, which stays distinct from an object with
  // empty content.
  auto rows = LocalBackend::sql(QStringLiteral("SELECT encode(content, 'hex') FROM storage.objects "
                                               "WHERE bucket_id = 'player-photos' AND name = $1"),
                                {path});
  if (rows.empty()) return std::nullopt;
  return rows[0][0];
}

// Updates the named columns of one row under the account's rights; the filter on id keeps the
// change to that row.
BackendResponse patchAs(Account& a, const QString& table, const QString& id, const Json& values) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).update(values, cb); });
}
// Sends a row that the server inserts or, if it exists, updates. This is a second way to change a
// stored row, so tests try it beside patchAs.
BackendResponse upsertAs(Account& a, const QString& table, const Json& row) {
  return await([&](BackendCallback cb) { a.client->from(table).upsert(row, cb); });
}
BackendResponse removeAs(Account& a, const QString& table, const QString& id) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).remove(cb); });
}
// Gives a failed expectation the server's reason, or "passed" where a refusal was expected and
// none came.
std::string whyNot(const BackendResponse& r) {
  return r.error ? r.error->message().toStdString() : std::string("passed");
}

}  // namespace

// A player's photo is written, replaced and removed by whoever may change the
// player: the master-data editors any, a member his own; the view-only and
// the scoreboard accounts none.
TEST(ServerRights, PlayerPhotosAreWrittenByWhoeverMayChangeThePlayer) {
  RightsClub club;
  // existing says whether an object is stored before the request, as replacing and deleting need
  // one.
  struct Verb {
    const char* name;
    QByteArray method;
    bool upsert, existing;
  };
  const std::vector<Verb> verbs = {{"new", "POST", false, false},
                                   {"replace", "PUT", false, true},
                                   {"upsert", "POST", true, true},
                                   {"delete", "DELETE", false, true}};
  // The view-only and scoreboard roles are in neither set and so are refused throughout. The
  // member and the senior are in the second alone, so they may change their own photo and no
  // other.
  const QSet<QString> editAnyone = {"admin", "director"}, editThemselves = {"admin", "director", "member", "senior"};
  const QByteArray seed = jpeg(Qt::red), fresh = jpeg(Qt::blue);
  for (auto& [name, account] : club.roles()) {
    for (const bool own : {true, false}) {
      // The other person is the member, except when the member himself is trying; then it is the
      // senior. Without that exception his "another's" case would aim at his own photo.
      Account& target = own ? *account : (account == &club.member ? club.senior : club.member);
      for (const auto& v : verbs) {
        SCOPED_TRACE(std::string(name) + (own ? " on his own photo, " : " on another's photo, ") + v.name);
        const QString path = club.photoPath(target);
        // Many of the 48 combinations of role, owner and verb share a path: five of the roles aim
        // at the member's photo. Each one therefore starts from an emptied path, seeded again
        // where the verb needs it.
        LocalBackend::sql(QStringLiteral("DELETE FROM storage.objects WHERE name = $1"), {path});
        if (v.existing) storeObject(path, seed);
        auto r = storage(*account, v.method, path, v.method == "DELETE" ? QByteArray() : fresh, "image/jpeg", v.upsert);
        const bool allowed = (own ? editThemselves : editAnyone).contains(QString::fromLatin1(name));
        // What must still be there after a refusal: the red picture if one was stored, otherwise
        // nothing.
        const std::optional<QString> before =
            v.existing ? std::optional(QString::fromLatin1(seed.toHex())) : std::nullopt;
        if (allowed) {
          EXPECT_EQ(r.status, 200) << r.body.toStdString();
          // After a permitted request the path holds the blue picture, or nothing if the verb was
          // delete. The status alone would not show that the content was really exchanged.
          EXPECT_EQ(storedObject(path),
                    v.method == "DELETE" ? std::nullopt : std::optional(QString::fromLatin1(fresh.toHex())));
        } else {
          // A refusal has to answer 403 and also leave the object as it was.
          EXPECT_EQ(r.status, 403) << r.body.toStdString();
          EXPECT_EQ(storedObject(path), before);
        }
      }
    }
  }
}

// What goes into the bucket is a JPEG as the app makes it, sent as one, of at
// most 2 MiB, under a photo path; the member's own photo is the place.
TEST(ServerRights, PlayerPhotosAreJpegsOfBoundedSize) {
  RightsClub club;
  const QString own = club.photoPath(club.member);
  // Filled in a block of its own, so the buffer writing into it is gone before the bytes are used.
  QByteArray png;
  {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  // The small JPEG followed by 2 MiB of zeros exceeds the limit by the length of the picture. It
  // still begins as a JPEG, so the size decides and the expected status is 413, not 415.
  const QByteArray photo = jpeg(), large = photo + QByteArray(2 * 1024 * 1024, '\0');
  struct Case {
    const char* what;
    QString path;
    QByteArray body, type;
    int status;
  };
  // The permitted upload has to stay last. Most cases share the path own, and the loop expects
  // nothing stored there after a refusal; an earlier success would leave an object behind. 415
  // stands for a wrong type or content, 413 for size and 403 for a path that is not a photo's.
  const std::vector<Case> cases = {
      {"a page", own, "<html><script>alert(1)</script></html>", "text/html", 415},
      {"a page sent as a picture", own, "<html><script>alert(1)</script></html>", "image/jpeg", 415},
      {"a JPEG sent as a page", own, photo, "text/html", 415},
      {"a PNG", own, png, "image/png", 415},
      {"a PNG sent as a JPEG", own, png, "image/jpeg", 415},
      {"a JPEG above 2 MiB", own, large, "image/jpeg", 413},
      {"a JPEG under another name",
       club.org + QStringLiteral("/players/") + club.member.playerId + QStringLiteral(".bin"), photo, "image/jpeg",
       403},
      {"a JPEG outside the players", club.org + QStringLiteral("/logo-1.jpg"), photo, "image/jpeg", 403},
      {"the app's JPEG", own, photo, "image/jpeg; charset=binary", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = storage(club.member, "POST", c.path, c.body, c.type, true);
    EXPECT_EQ(r.status, c.status) << r.body.toStdString();
    // Something may be stored for status 200 alone, so a refused upload must not leave an object
    // behind.
    EXPECT_EQ(storedObject(c.path).has_value(), c.status == 200);
  }
  // An admin neither writes what a photo is not.
  EXPECT_EQ(storage(club.admin, "POST", club.photoPath(club.admin), "<html></html>", "text/html", true).status, 415);
}

// The member's app replaces his own photo: the new one is stored, the one
// before is removed from the bucket.
TEST(ServerRights, TheMembersAppReplacesHisOwnPhoto) {
  RightsClub club;
  QTemporaryDir cache;
  // access holds a plain pointer to the member's client and photos one to access. Declared in this
  // order, they are destroyed before what they point to.
  BackendClientAccess access(club.member.client.get());
  PlayerPhotoStorage photos(&access, cache.path());
  // Uploads a picture and returns the path it was stored under. previous names the photo it
  // replaces, which the storage class then removes.
  auto upload = [&](const QByteArray& bytes, const std::optional<QString>& previous) {
    auto f = photos.upload(bytes, club.org, club.member.playerId, previous);
    // An ASSERT cannot be used here because it returns without a value and this lambda returns a
    // QString.
    EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }, 15000));
    return f.result();
  };
  const QString first = upload(jpeg(Qt::red), std::nullopt);
  ASSERT_TRUE(storedObject(first).has_value());
  // The upload times are milliseconds apart.
  ASSERT_TRUE(waitUntil(
      [&] {
        // The path contains the upload time. Two uploads within one millisecond would share a
        // path, and the test could not tell the new photo from the old one, so it waits until the
        // clock yields another path.
        return PlayerPhotoStorage::pathFor(club.org, club.member.playerId, Clock::instance().nowUtc().millis()) !=
               first;
      },
      5000));
  const QByteArray second = jpeg(Qt::blue);
  const QString next = upload(second, first);
  EXPECT_EQ(storedObject(next), QString::fromLatin1(second.toHex()));
  // Waited for separately, because the old object may go only after the upload has reported its
  // path.
  EXPECT_TRUE(waitUntil([&] { return !storedObject(first); }, 15000));
}

// A chat message is never changed once sent, by nobody; it is deleted by the
// tournament's leadership, or by its author. A device sending its unchanged
// message again is taken.
TEST(ServerRights, ChatMessagesStayAsSentAndAreDeletedAsTheChatOffers) {
  RightsClub club;
  enum class Author { Own, Nobody, Another };
  // Stores a message by SQL, so that it exists whoever may write it. Another's message is the
  // senior's, who is not among the accounts tried below; one by nobody has NULL as its author.
  auto post = [&](Account& by, Author author) {
    const QString id = newId();
    const std::optional<QString> player = author == Author::Own       ? std::optional(by.playerId)
                                          : author == Author::Another ? std::optional(club.senior.playerId)
                                                                      : std::nullopt;
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_chat_messages (id, organization_id, tournament_id, author_player_id, "
                       "author_name, is_leader, message_type, body, created_at, updated_at) "
                       "VALUES ($1, $2, $3, $4, 'Name', false, 0, 'Hallo', now(), now())"),
        {id, club.org, club.tournament, player});
    return id;
  };
  // Gives the whole stored row without synced_at, in the form in which a device would send the
  // message again.
  auto row = [&](const QString& id) {
    return Json::parse(LocalBackend::sqlValue(
                           QStringLiteral("SELECT (to_jsonb(m) - 'synced_at')::text FROM tournament_chat_messages m "
                                          "WHERE id = $1"),
                           {id})
                           .toStdString());
  };
  auto body = [&](const QString& id) {
    return LocalBackend::sqlValue(QStringLiteral("SELECT body FROM tournament_chat_messages WHERE id = $1"), {id});
  };
  struct Case {
    const char* who;
    Account* account;
    bool deletesOwn, deletesNobodys, deletesAnothers;
  };
  // The flags say whose messages the account may delete: its own, those without an author and
  // another's. The member may delete his own alone.
  const std::vector<Case> cases = {{"member", &club.member, true, false, false},
                                   {"director of the tournament", &club.director, true, true, true},
                                   {"admin", &club.admin, true, true, true}};
  for (const auto& c : cases) {
    for (const auto& [author, deletes] :
         {std::pair{Author::Own, c.deletesOwn}, std::pair{Author::Nobody, c.deletesNobodys},
          std::pair{Author::Another, c.deletesAnothers}}) {
      SCOPED_TRACE(std::string(c.who) + (author == Author::Own      ? ", own message"
                                         : author == Author::Nobody ? ", message without author"
                                                                    : ", another's message"));
      // A new message for each combination, since the deletion at the end may remove it.
      const QString id = post(*c.account, author);
      auto r = patchAs(*c.account, QStringLiteral("tournament_chat_messages"), id, Json{{"body", "Umgeschrieben"}});
      ASSERT_TRUE(r.error) << "a message was rewritten";
      // 42501 is PostgreSQL's code for insufficient privilege, so the change was refused as a
      // right and did not fail for some other reason.
      EXPECT_EQ(r.error->code(), QStringLiteral("42501"));
      // The same change is tried as an upsert of the complete row with nothing but the body
      // altered. It must not get round the refusal of the plain update.
      Json changed = row(id);
      changed["body"] = "Umgeschrieben";
      r = upsertAs(*c.account, QStringLiteral("tournament_chat_messages"), changed);
      ASSERT_TRUE(r.error) << "a message was rewritten by an upsert";
      EXPECT_EQ(r.error->code(), QStringLiteral("42501"));
      EXPECT_EQ(body(id), QStringLiteral("Hallo"));
      // Resending is tried for the account's own message only, as a device sends again what its
      // user wrote. The row goes back exactly as read, so the upsert has nothing to change.
      if (author == Author::Own) {
        EXPECT_TRUE(upsertAs(*c.account, QStringLiteral("tournament_chat_messages"), row(id)).ok());
      }

      r = removeAs(*c.account, QStringLiteral("tournament_chat_messages"), id);
      EXPECT_EQ(r.ok(), deletes) << whyNot(r);
      // Counts the row as well as checking the answer, so a deletion that reports success but
      // removes nothing would be noticed.
      EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM tournament_chat_messages WHERE id = $1"), {id}),
                deletes ? 0 : 1);
    }
  }
}

// Votes are cast and changed while the poll is open; on a closed poll nobody
// votes, changes or takes back a vote, and its votes go only with the poll,
// removed by those who manage events.
TEST(ServerRights, VotesGoToOpenPollsOnly) {
  RightsClub club;
  // Creates a poll with one option and returns both ids. Status 0 is used for an open poll and 1
  // for a closed one.
  auto poll = [&](int status) {
    const QString id = newId(), option = newId();
    LocalBackend::sql(
        QStringLiteral("INSERT INTO event_polls (id, organization_id, title, status, created_at, updated_at) "
                       "VALUES ($1, $2, 'Sommerfest', $3::int, now(), now())"),
        {id, club.org, QString::number(status)});
    LocalBackend::sql(
        QStringLiteral(
            "INSERT INTO event_poll_options (id, organization_id, poll_id, start_at, created_at, updated_at) "
            "VALUES ($1, $2, $3, now(), now(), now())"),
        {option, club.org, id});
    return std::pair{id, option};
  };
  // Stores a vote with the value 2 by SQL, which also works on a closed poll, where the account
  // itself could not cast it.
  auto seedVote = [&](const std::pair<QString, QString>& p, const Account& by) {
    const QString id = newId();
    LocalBackend::sql(
        QStringLiteral("INSERT INTO event_poll_votes (id, organization_id, poll_id, option_id, player_id, vote, "
                       "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 2, now(), now())"),
        {id, club.org, p.first, p.second, by.playerId});
    return id;
  };
  // With a new id this casts a vote; with the id of a stored one it changes that vote. Poll and
  // option are passed separately so that a case can pair an option with the wrong poll.
  auto vote = [&](Account& by, const QString& id, const QString& pollId, const QString& option, int code) {
    return upsertAs(by, QStringLiteral("event_poll_votes"),
                    stamps({{"id", id.toStdString()},
                            {"organization_id", club.org.toStdString()},
                            {"poll_id", pollId.toStdString()},
                            {"option_id", option.toStdString()},
                            {"player_id", by.playerId.toStdString()},
                            {"vote", code}}));
  };
  auto voteOf = [&](const QString& id) {
    return LocalBackend::sqlValue(QStringLiteral("SELECT vote FROM event_poll_votes WHERE id = $1"), {id});
  };
  const auto open = poll(0), closed = poll(1);
  struct Case {
    const char* what;
    std::function<BackendResponse(Account&)> write;
    bool allowed;
    // Left empty, the admin is expected to fare as the member does. It is set for the one case
    // where he may do more.
    std::optional<bool> managerMay = std::nullopt;  // when not as a member
  };
  const std::vector<Case> cases = {
      {"a vote on an open poll", [&](Account& a) { return vote(a, newId(), open.first, open.second, 2); }, true},
      {"a changed vote on an open poll",
       [&](Account& a) {
         // Starts from a stored 2 and sends 0, so the value afterwards shows whether the change
         // took: "0" if accepted, "2" if refused. It is checked in here because the id is not
         // known outside.
         const QString id = seedVote(open, a);
         auto r = vote(a, id, open.first, open.second, 0);
         EXPECT_EQ(voteOf(id), r.ok() ? "0" : "2");
         return r;
       },
       true},
      {"a vote on a closed poll", [&](Account& a) { return vote(a, newId(), closed.first, closed.second, 2); }, false},
      {"a closed poll's option under an open poll",
       [&](Account& a) { return vote(a, newId(), open.first, closed.second, 2); }, false},
      {"a changed vote on a closed poll",
       [&](Account& a) {
         const QString id = seedVote(closed, a);
         auto r = vote(a, id, closed.first, closed.second, 0);
         EXPECT_EQ(voteOf(id), r.ok() ? "0" : "2");
         return r;
       },
       false},
      {"a vote moved from a closed poll to an open one",
       [&](Account& a) {
         // The row sent names the open poll and its option, so it would pass if judged on its new
         // values alone. The refusal has to come from the poll where the stored vote lies.
         const QString id = seedVote(closed, a);
         return vote(a, id, open.first, open.second, 2);
       },
       false},
      // Which a manager of events does as he deletes the poll.
      {"a vote taken back on a closed poll",
       [&](Account& a) { return removeAs(a, QStringLiteral("event_poll_votes"), seedVote(closed, a)); }, false, true},
  };
  for (const auto& c : cases) {
    for (auto* who : {&club.member, &club.admin}) {
      SCOPED_TRACE(std::string(c.what) + (who == &club.member ? " by a member" : " by an admin"));
      // Removes what earlier cases left by this player, so that no older vote of his can affect
      // the outcome.
      LocalBackend::sql(QStringLiteral("DELETE FROM event_poll_votes WHERE player_id = $1"), {who->playerId});
      const bool allowed = who == &club.member ? c.allowed : c.managerMay.value_or(c.allowed);
      auto r = c.write(*who);
      EXPECT_EQ(r.ok(), allowed) << whyNot(r);
      // refused as not his to write, or as closed
      if (!allowed && r.error) {
        // Two codes are accepted: 42501 when the row is not his to write, 23K04 when the poll is
        // closed.
        EXPECT_TRUE(r.error->code() == QStringLiteral("42501") || r.error->code() == QStringLiteral("23K04"))
            << r.error->code().toStdString();
      }
    }
  }
  // Deleting the closed poll takes its votes along, by a manager of events.
  const QString kept = seedVote(closed, club.senior);
  // The senior tries to take back his own vote and still gets the closed poll's code. The row
  // stays, ready for the director to delete.
  EXPECT_EQ(removeAs(club.senior, QStringLiteral("event_poll_votes"), kept).error->code().toStdString(), "23K04");
  EXPECT_TRUE(removeAs(club.director, QStringLiteral("event_poll_votes"), kept).ok());
  // The director goes from the inside out: the vote, then the option, then the poll they belong
  // to.
  EXPECT_TRUE(removeAs(club.director, QStringLiteral("event_poll_options"), closed.second).ok());
  EXPECT_TRUE(removeAs(club.director, QStringLiteral("event_polls"), closed.first).ok());
}

// A heartbeat changes only the row of the calling account's device: another
// account reporting the same device id leaves it as its device reported it.
TEST(ServerRights, AHeartbeatChangesOnlyTheCallersOwnDeviceRow) {
  RightsClub club;
  // Every caller reports under the same device id, so only the account can tell the rows apart.
  auto beat = [&](Account& a, const char* tournament, int seq) {
    return rpc(a, QStringLiteral("scoreboard_heartbeat"),
               Json{{"p_device_id", "tafel-1"},
                    {"p_device_name", "Anzeigetafel · windows"},
                    {"p_tournament_name", tournament},
                    {"p_applied_action_seq", seq}});
  };
  // Gives tournament and command number as one string, such as "Sommer/4", for the row of this
  // account and device.
  auto rowOf = [&](Account& a) {
    return LocalBackend::sqlValue(
        QStringLiteral("SELECT tournament_name || '/' || applied_action_seq FROM scoreboard_heartbeats "
                       "WHERE device_id = 'tafel-1' AND user_id = $1"),
        {a.rowId});
  };
  ASSERT_TRUE(beat(club.board, "Sommer", 4).ok());
  // The row is set back 30 seconds so that a foreign heartbeat touching it would show: last_seen
  // would jump to the present and differ from the text read next.
  LocalBackend::sql(QStringLiteral("UPDATE scoreboard_heartbeats SET last_seen = now() - interval '30 seconds'"));
  const QString seen = LocalBackend::sqlValue(
      QStringLiteral("SELECT last_seen::text FROM scoreboard_heartbeats WHERE user_id = $1"), {club.board.rowId});
  for (Account* other : {&club.member, &club.admin, &club.viewer}) {
    SCOPED_TRACE(other->email.toStdString());
    // The answer is not checked, as these accounts may report for themselves. What counts is that
    // neither the values nor the time in the board's row move.
    beat(*other, "Gefälscht", 99);
    EXPECT_EQ(rowOf(club.board), QStringLiteral("Sommer/4"));
    EXPECT_EQ(
        LocalBackend::sqlValue(QStringLiteral("SELECT last_seen::text FROM scoreboard_heartbeats WHERE user_id = $1"),
                               {club.board.rowId}),
        seen);
  }
  // The device itself goes on reporting.
  ASSERT_TRUE(beat(club.board, "Sommer", 5).ok());
  EXPECT_EQ(rowOf(club.board), QStringLiteral("Sommer/5"));
  auto read = await([&](BackendCallback cb) {
    club.admin.client->from(QStringLiteral("scoreboard_heartbeats"))
        .select(QStringLiteral("device_id,device_name,tournament_name,applied_action_seq,last_seen"))
        .get(cb);
  });
  ASSERT_TRUE(read.ok());
  // One row each for the scoreboard, member, admin and view-only accounts. The board's second
  // report updated its row; had it added one, there would be five.
  EXPECT_EQ(read.json().size(), 4u);
}

// The scoreboard account changes no user row, its own neither, and submits
// and votes nothing on the idea board; it reports its heartbeat. A member
// still renames himself and submits an idea.
TEST(ServerRights, TheScoreboardAccountWritesNothingButItsHeartbeats) {
  RightsClub club;
  // The call answers with the new idea's id as a JSON string. The text is copied into the QString
  // before the temporaries holding it are gone.
  const QString idea = rpc(club.member, QStringLiteral("submit_feature_request"),
                           Json{{"p_title", "Dunkles Thema"}, {"p_description", nullptr}})
                           .json()
                           .get<std::string>()
                           .c_str();
  ASSERT_FALSE(idea.isEmpty());
  auto username = [&](Account& a) {
    return LocalBackend::sqlValue(QStringLiteral("SELECT username FROM users WHERE id = $1"), {a.rowId});
  };
  struct Case {
    const char* what;
    Account* who;
    std::function<BackendResponse(Account&)> write;
    bool allowed;
  };
  // Aims at the caller's own users row, so a refusal cannot come from the row belonging to someone
  // else.
  auto rename = [&](Account& a) {
    return patchAs(a, QStringLiteral("users"), a.rowId, Json{{"username", "umbenannt"}});
  };
  auto submit = [&](Account& a) {
    return rpc(a, QStringLiteral("submit_feature_request"),
               Json{{"p_title", "Tafel-Idee"}, {"p_description", nullptr}});
  };
  auto cast = [&](Account& a) {
    return rpc(a, QStringLiteral("cast_feature_vote"), Json{{"p_request", idea.toStdString()}});
  };
  // The member's cases run the same functions as the scoreboard's. They show that the requests are
  // well formed and that it is the account that gets refused.
  const std::vector<Case> cases = {
      {"the scoreboard renames itself", &club.board, rename, false},
      {"the scoreboard submits an idea", &club.board, submit, false},
      {"the scoreboard votes for an idea", &club.board, cast, false},
      {"the scoreboard reports its heartbeat", &club.board,
       [&](Account& a) {
         return rpc(a, QStringLiteral("scoreboard_heartbeat"),
                    Json{{"p_device_id", "tafel-2"},
                         {"p_device_name", "Anzeigetafel · windows"},
                         {"p_tournament_name", ""},
                         {"p_applied_action_seq", 0}});
       },
       true},
      {"a member renames himself", &club.member, rename, true},
      {"a member submits an idea", &club.member, submit, true},
      {"a member votes for an idea", &club.member, cast, true},
  };
  // Joins the number of ideas submitted and of votes cast into one text, for example "1/0" for one
  // idea and no vote. These tables name the account by uid, not by its users row id.
  const QString ideas = QStringLiteral(
      "SELECT (SELECT count(*) FROM feature_requests WHERE author_id = $1::uuid) || '/' || "
      "(SELECT count(*) FROM feature_votes WHERE voter_id = $1::uuid)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both states are read before the write, so that a refused one can be shown to have changed
    // nothing.
    const QString before = username(*c.who), ideasBefore = LocalBackend::sqlValue(ideas, {c.who->uid});
    auto r = c.write(*c.who);
    EXPECT_EQ(r.ok(), c.allowed) << whyNot(r);
    if (!c.allowed) {
      EXPECT_EQ(username(*c.who), before);
      EXPECT_EQ(LocalBackend::sqlValue(ideas, {c.who->uid}), ideasBefore);
    }
  }
  // Nor does the scoreboard take back a vote it could not cast.
  LocalBackend::sql(QStringLiteral("INSERT INTO feature_votes (request_id, voter_id) VALUES ($1::uuid, $2::uuid)"),
                    {idea, club.board.uid});
  EXPECT_TRUE(rpc(club.board, QStringLiteral("retract_feature_vote"), Json{{"p_request", idea.toStdString()}}).error);
  // The vote was put there by SQL, so there was something to take back. That it still counts 1
  // shows that the refused call left it in place.
  EXPECT_EQ(
      serverCount(QStringLiteral("SELECT count(*) FROM feature_votes WHERE voter_id = $1::uuid"), {club.board.uid}), 1);
}
