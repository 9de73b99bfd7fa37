// One member's work has its bounds, so that no other club waits on it: the
// rows of one push, the club's requests at once, its statements' time;
// and no answer tells a row that does not exist from one the caller may not
// see. Each account with its own token against the local gateway.
#include <gtest/gtest.h>

#include <set>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/sync/backend/auth_client.h"
#include "support/event_loop.h"

namespace kx::test::bounds {
namespace {

using backend::BackendCallback;
using backend::BackendClient;
using backend::BackendResponse;

std::string codeOf(const BackendResponse& r) { return r.error ? r.error->code().toStdString() : std::string("passed"); }
std::string said(const BackendResponse& r) {
  return r.error ? r.error->message().toStdString() : std::string("passed");
}

// `count` private messages to `player`, as a device pushes them.
Json messages(const QString& org, const QString& player, int count, const QString& words = QStringLiteral("Hallo")) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i)
    rows.push_back(stamps(Json{{"id", newId().toStdString()},
                               {"organization_id", org.toStdString()},
                               {"player_id", player.toStdString()},
                               {"kind", 7},
                               {"title", "Hallo"},
                               {"body", words.toStdString()}}));
  return rows;
}

QString playerIn(const QString& org) {
  const QString id = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                     "VALUES ($1, $2, 'Empf', 'Änger', now(), now())"),
      {id, org});
  return id;
}

// More clients signed in to the same account, each with its own connections.
std::vector<std::unique_ptr<BackendClient>> sessionsOf(const Account& a, int count) {
  std::vector<std::unique_ptr<BackendClient>> out;
  for (int i = 0; i < count; ++i) {
    // The flood's own requests wait their turn at the gateway however long a
    // loaded machine takes: no transfer time limit of the client's own.
    auto config = LocalBackend::config();
    config.timeoutMs = 0;
    auto c = std::make_unique<BackendClient>(config);
    const auto s =
        awaitSession([&](backend::SessionCallback cb) { c->auth().signInWithPassword(a.email, kPassword, cb); });
    EXPECT_TRUE(s.session.has_value());
    out.push_back(std::move(c));
  }
  return out;
}

// The pushes the server runs at this moment.
int pushesRunning() {
  return LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                               "AND query LIKE '%push_rows%' AND pid <> pg_backend_pid()"))
      .toInt();
}

}  // namespace

// A push holds at most 1,000 rows (a device sends 500 at a time); more is
// refused whole.
TEST(BoundsOfWork, APushHasItsBoundOfRows) {
  TwoClubs clubs;
  const QString player = playerIn(clubs.orgA);
  const auto tooMany = rpc(clubs.memberA, QStringLiteral("push_rows"),
                           Json{{"p_table", "messages"}, {"p_rows", messages(clubs.orgA, player, 1001)}});
  EXPECT_EQ(codeOf(tooMany), "54000") << said(tooMany);
  EXPECT_EQ(tooMany.status, 413);
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM messages WHERE player_id = $1"), {player}), 0);
  const auto page = rpc(clubs.memberA, QStringLiteral("push_rows"),
                        Json{{"p_table", "messages"}, {"p_rows", messages(clubs.orgA, player, 200)}});
  EXPECT_TRUE(page.ok()) << said(page);
  EXPECT_EQ(page.json().size(), 200u);
}

// A row another club holds is answered as a row of an id nobody holds: the
// same refusal for a row the caller could not write either way, the same
// acceptance for one he could, and the other club's row stays as it was.
TEST(BoundsOfWork, AHiddenRowIsAnsweredAsAnUnknownOne) {
  TwoClubs clubs;
  const QString playerA = playerIn(clubs.orgA), playerB = playerIn(clubs.orgB);
  const Json hidden = messages(clubs.orgB, playerB, 1, QStringLiteral("Geheim"))[0];
  LocalBackend::sql(
      QStringLiteral("INSERT INTO messages (id, organization_id, player_id, kind, title, body, created_at, updated_at) "
                     "VALUES ($1, $2, $3, 7, 'Hallo', 'Geheim', now(), now())"),
      {QString::fromStdString(hidden["id"]), clubs.orgB, playerB});
  const std::string heldId = hidden["id"];
  auto push = [&](const Json& row) {
    return rpc(clubs.memberA, QStringLiteral("push_rows"),
               Json{{"p_table", "messages"}, {"p_rows", Json::array({row})}});
  };
  struct Case {
    const char* what;
    Json row;  // its id replaced by the held one or a fresh one
  };
  const Case cases[] = {
      {"a change of a field alone", Json{{"read_at", "2026-01-02T00:00:00Z"}, {"updated_at", "2026-01-02T00:00:00Z"}}},
      {"a whole row of the other club", messages(clubs.orgB, playerB, 1)[0]},
      {"a whole row of his own club", messages(clubs.orgA, playerA, 1)[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json asHeld = c.row, asUnknown = c.row;
    asHeld["id"] = heldId;
    const std::string fresh = newId().toStdString();
    asUnknown["id"] = fresh;
    const auto held = push(asHeld), unknown = push(asUnknown);
    EXPECT_EQ(held.status, unknown.status);
    EXPECT_EQ(codeOf(held), codeOf(unknown));
    EXPECT_EQ(said(held), said(unknown));
    if (held.ok() && unknown.ok()) {
      Json answer = held.json();
      ASSERT_EQ(answer.size(), 1u);
      answer[0]["id"] = fresh;
      EXPECT_EQ(answer, unknown.json());
    }
  }
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT organization_id || ' ' || body || ' ' || (read_at IS NULL)::text "
                                            "FROM messages WHERE id = $1"),
                             {QString::fromStdString(heldId)}),
      clubs.orgB + QStringLiteral(" Geheim true"));
}

// An idea has the bounds of any text, and the view-only account submits none.
TEST(BoundsOfWork, IdeasAreBoundedAndNotTheViewersToSubmit) {
  TwoClubs clubs;
  Account viewer = signUp(QStringLiteral("viewer"));
  addUserRow(viewer, clubs.orgA, 4);
  auto submit = [&](Account& who, const std::string& description) {
    return rpc(who, QStringLiteral("submit_feature_request"),
               Json{{"p_title", "Idee"}, {"p_description", description}});
  };
  EXPECT_EQ(codeOf(submit(viewer, "Gute Idee")), "42501");
  EXPECT_EQ(codeOf(submit(clubs.memberA, std::string(100001, 'x'))), "54000");
  const auto taken = submit(clubs.memberA, std::string(100000, 'x'));
  EXPECT_TRUE(taken.ok()) << said(taken);
}

// One member floods the gateway with pushes from many sessions at once while
// a member of another club reads: the account never has more than its share
// of the workers (2 of 8), what exceeds what may wait is refused with 429,
// and the other club's read is answered while the flood still runs.
TEST(BoundsOfWork, OneMembersFloodKeepsNoOtherClubWaiting) {
  TwoClubs clubs;
  const QString player = playerIn(clubs.orgA);
  auto sessions = sessionsOf(clubs.memberA, 10);
  // 60 pushes at once overrun what may wait (2 running, 32 waiting); each
  // need only hold its worker long enough for the read to meet the flood.
  constexpr int kPerSession = 6;
  constexpr int kRowsPerPush = 250;
  const int total = int(sessions.size()) * kPerSession;
  int answered = 0, refused = 0, written = 0, mostAtOnce = 0;
  std::vector<std::string> failures;
  for (auto& s : sessions)
    for (int i = 0; i < kPerSession; ++i)
      s->rpc(QStringLiteral("push_rows"),
             Json{{"p_table", "messages"}, {"p_rows", messages(clubs.orgA, player, kRowsPerPush)}},
             [&](const BackendResponse& r) {
               ++answered;
               if (r.status == 429) ++refused;
               else if (r.ok()) ++written;
               // On a loaded machine a flood push can outlast a member's
               // statement limit: that bound, too, keeps the flood in check.
               else if (codeOf(r) != "57014") failures.push_back(said(r));
             });
  bool readSent = false, read = false, readDuringFlood = false;
  BackendResponse readAnswer;
  waitUntil(
      [&] {
        const int atOnce = pushesRunning();
        mostAtOnce = std::max(mostAtOnce, atOnce);
        // The read goes once the flood is on the server.
        if (atOnce > 0 && !readSent) {
          readSent = true;
          clubs.memberB.client->from(QStringLiteral("organizations"))
              .select(QStringLiteral("id,name"))
              .get([&](const BackendResponse& r) {
                readAnswer = r;
                read = true;
                readDuringFlood = answered < total;
              });
        }
        return read && answered == total;
      },
      180000);
  ASSERT_TRUE(read);
  EXPECT_TRUE(readAnswer.ok()) << said(readAnswer);
  EXPECT_TRUE(readDuringFlood);
  EXPECT_EQ(answered, total);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_GT(refused, 0);
  EXPECT_GT(written, 0);
  EXPECT_GE(mostAtOnce, 1);
  EXPECT_LE(mostAtOnce, 2);
}

// Five members of one club, each from three devices at once: together they
// hold no more workers than one member may (2 of 8), what exceeds what may
// wait is refused with a wait, and another club's read is served in its turn
// while the flood still waits.
TEST(BoundsOfWork, AClubsMembersTogetherHoldOnlyTheClubsShare) {
  const QString flooding = makeOrg(QStringLiteral("Flooding")), other = makeOrg(QStringLiteral("Other"));
  const QString player = playerIn(flooding);
  std::vector<std::unique_ptr<BackendClient>> devices;
  for (int m = 0; m < 5; ++m) {
    Account a = signUp(QStringLiteral("flood%1").arg(m));
    addUserRow(a, flooding, 0);
    for (auto& c : sessionsOf(a, 3)) devices.push_back(std::move(c));
  }
  Account reader = signUp(QStringLiteral("reader"));
  addUserRow(reader, other, 0);

  constexpr int kPerDevice = 4;
  const int total = int(devices.size()) * kPerDevice;
  int answered = 0, refused = 0, written = 0, mostAtOnce = 0;
  std::set<QByteArray> waits;
  std::vector<std::string> failures;
  for (auto& d : devices)
    for (int i = 0; i < kPerDevice; ++i)
      d->rpc(QStringLiteral("push_rows"), Json{{"p_table", "messages"}, {"p_rows", messages(flooding, player, 250)}},
             [&](const BackendResponse& r) {
               ++answered;
               if (r.status == 429) {
                 ++refused;
                 waits.insert(r.header("retry-after"));
               } else if (r.ok()) {
                 ++written;
               } else if (r.error->code() != QStringLiteral("57014")) {  // a member's statement limit
                 failures.push_back(r.error->message().toStdString());
               }
             });
  bool readSent = false;
  std::optional<BackendResponse> read;
  bool readDuringFlood = false;
  waitUntil(
      [&] {
        const int atOnce = pushesRunning();
        mostAtOnce = std::max(mostAtOnce, atOnce);
        if (atOnce > 0 && !readSent) {
          readSent = true;
          reader.client->from(QStringLiteral("organizations"))
              .select(QStringLiteral("id,name"))
              .get([&](const BackendResponse& r) {
                read = r;
                readDuringFlood = answered < total;
              });
        }
        return read.has_value() && answered == total;
      },
      180000);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->ok());
  EXPECT_TRUE(readDuringFlood);
  EXPECT_EQ(answered, total);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_GT(refused, 0);
  EXPECT_EQ(waits, (std::set<QByteArray>{"1"}));
  EXPECT_GT(written, 0);
  EXPECT_GE(mostAtOnce, 1);
  EXPECT_LE(mostAtOnce, 2);
}

}  // namespace kx::test::bounds
