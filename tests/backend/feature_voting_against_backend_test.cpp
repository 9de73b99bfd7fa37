// The idea board against the local gateway: two members submit and vote
// through the repository, each sees his own votes, a repeated vote counts
// once, nobody takes back another's vote, the title is checked on the
// server and only a superadmin changes a status.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/repositories/feature_voting_repository.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::test;

namespace {

// Turns the repository's asynchronous calls into waited steps, so a test reads as members acting
// in turn. A VotingMember signs up an account, gives it a user row in a club and drives a
// repository over that account's own client. The writing calls pass through one waiting helper
// that hands back the error, while reading the list waits by itself. What the repository reports
// is then compared with what SQL finds in the tables. Rows are not removed afterwards, so titles
// carry a random part that keeps lookups by title unambiguous.
struct VotingMember {
  Account account;
  std::unique_ptr<FeatureVotingRepository> repo;
  explicit VotingMember(const QString& name, const QString& org, int role = 0) {
    account = signUp(name);
    addUserRow(account, org, role);
    // The repository works on a client that account owns. Members are destroyed in reverse order
    // of declaration, so repo goes before account and never outlives its client.
    backend::BackendClient* client = account.client.get();
    repo = std::make_unique<FeatureVotingRepository>([client] { return client; });
  }
  // An empty result means success, which is why the tests write ASSERT_FALSE(submit(...)) for a
  // call that must work and EXPECT_TRUE for one that must be refused. A timeout leaves the result
  // empty as well; then the EXPECT_TRUE on the wait marks the failure.
  std::optional<QString> run(const std::function<void(FeatureVotingRepository::Done)>& call) {
    bool done = false;
    std::optional<QString> error;
    call([&](std::optional<QString> e) {
      error = std::move(e);
      done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done; }, 15000));
    return error;
  }
  std::optional<QString> submit(const QString& title, std::optional<QString> d = std::nullopt) {
    return run([&](auto done) { repo->submit(title, d, done); });
  }
  std::optional<QString> vote(const QString& id) {
    return run([&](auto done) { repo->vote(id, done); });
  }
  std::optional<QString> unvote(const QString& id) {
    return run([&](auto done) { repo->unvote(id, done); });
  }
  // An error fails the test inside the callback, so callers use the items without looking at an
  // error themselves.
  std::vector<FeatureRequestItem> list() {
    bool done = false;
    std::vector<FeatureRequestItem> items;
    repo->list([&](std::vector<FeatureRequestItem> i, std::optional<QString> e) {
      EXPECT_FALSE(e) << e.value_or(QString()).toStdString();
      items = std::move(i);
      done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done; }, 15000));
    return items;
  }
  // The pointer leads into the vector passed in, or is null for an unknown title. With a
  // temporary, as in find(list(), title)->votes, it holds until the end of that full expression
  // and must not be stored.
  const FeatureRequestItem* find(const std::vector<FeatureRequestItem>& items, const QString& title) {
    for (const auto& i : items)
      if (i.title == title) return &i;
    return nullptr;
  }
};

QString idOf(const QString& title) {
  return LocalBackend::sqlValue(QStringLiteral("SELECT id::text FROM feature_requests WHERE title = $1"), {title});
}

}  // namespace

TEST(FeatureVotingBackend, VotesPerMemberCountOnceAndStayTheirOwn) {
  const QString org = makeOrg(QStringLiteral("Ideen Club"));
  VotingMember anna(QStringLiteral("fva"), org), ben(QStringLiteral("fvb"), org);
  const QString tag = newId().left(8);
  const QString first = QStringLiteral("Dunkles Thema ") + tag, second = QStringLiteral("Bahnplan drucken ") + tag;
  // The title goes out with two spaces on either side, yet each later lookup uses the bare one, so
  // these match only if the server has trimmed it.
  ASSERT_FALSE(anna.submit(QStringLiteral("  ") + first + QStringLiteral("  "), QStringLiteral(" Bitte ")));
  ASSERT_FALSE(ben.submit(second));
  // Author from the session, title and description trimmed on the server.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT author_id::text FROM feature_requests WHERE title = $1"), {first}),
      anna.account.uid);
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT description FROM feature_requests WHERE title = $1"), {first}),
      QStringLiteral("Bitte"));
  const QString a = idOf(first), b = idOf(second);

  // Newest first while the scores are level.
  auto items = anna.list();
  ASSERT_TRUE(anna.find(items, first) && anna.find(items, second));
  // Captures items by reference, so after the list is fetched again it gives positions in the new
  // one. A missing title yields -1, which would pass as the smaller position; the assertion on
  // both finds rules that out here.
  const auto pos = [&](const QString& t) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].title == t) return int(i);
    return -1;
  };
  EXPECT_LT(pos(second), pos(first));

  ASSERT_FALSE(anna.vote(a));
  ASSERT_FALSE(anna.vote(a));  // a repeated vote counts once
  ASSERT_FALSE(ben.vote(a));
  items = anna.list();
  // Anna voted twice and Ben once: 2, not 3.
  EXPECT_EQ(anna.find(items, first)->votes, 2);
  EXPECT_EQ(anna.find(items, first)->score, 2);
  EXPECT_TRUE(anna.find(items, first)->votedByMe);
  EXPECT_FALSE(anna.find(items, second)->votedByMe);
  EXPECT_LT(pos(first), pos(second));  // the higher score first

  // Ben's withdrawal takes only his own vote; Anna's stays.
  ASSERT_FALSE(ben.unvote(a));
  // Withdrawing a vote that is already gone succeeds and takes nothing: the count goes from 2 to 1
  // and stays there.
  ASSERT_FALSE(ben.unvote(a));
  auto forBen = ben.list();
  EXPECT_EQ(ben.find(forBen, first)->votes, 1);
  EXPECT_FALSE(ben.find(forBen, first)->votedByMe);
  EXPECT_TRUE(anna.find(anna.list(), first)->votedByMe);

  // No direct way around the procedures.
  auto direct = await([&](backend::BackendCallback cb) {
    // The filter names only the request, so this would hit Anna's vote too. The count of 1 read by
    // SQL shows that the refusal left it in place.
    ben.account.client->from(QStringLiteral("feature_votes")).eq(QStringLiteral("request_id"), a).remove(cb);
  });
  EXPECT_TRUE(direct.error);
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM feature_votes WHERE request_id = $1"), {a}),
            QStringLiteral("1"));
  EXPECT_TRUE(ben.vote(newId()));  // an unknown request
  EXPECT_EQ(anna.find(anna.list(), second)->votes, 0);
  Q_UNUSED(b);
}

TEST(FeatureVotingBackend, TitleIsCheckedOnTheServerAndOnlyASuperadminSetsAStatus) {
  const QString org = makeOrg(QStringLiteral("Status Club"));
  // The roles used here are 0 for a plain member (the default), 1 for the club's admin and 3 for
  // the superadmin.
  VotingMember member(QStringLiteral("fvm"), org), admin(QStringLiteral("fvadm"), org, 1),
      super(QStringLiteral("fvsup"), org, 3);
  const QString before = LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM feature_requests"));
  EXPECT_TRUE(member.submit(QStringLiteral(" \t\n ")));
  // One character over the longest title accepted below: 8 + 152 = 160 passes, 161 does not.
  EXPECT_TRUE(member.submit(QString(161, QLatin1Char('x'))));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM feature_requests")), before);
  const QString longest = newId().left(8) + QString(152, QLatin1Char('y'));
  ASSERT_FALSE(member.submit(longest));
  const QString id = idOf(longest);
  ASSERT_FALSE(id.isEmpty());

  for (VotingMember* who : {&member, &admin}) {
    const auto r = rpc(who->account, QStringLiteral("set_feature_request_status"),
                       Json{{"p_request", id.toStdString()}, {"p_status", 1}});
    EXPECT_TRUE(r.error);
  }
  // The answer to this direct update is not judged. The stored status decides, so both an error
  // and an update that touches no row are accepted.
  auto update = await([&](backend::BackendCallback cb) {
    admin.account.client->from(QStringLiteral("feature_requests"))
        .eq(QStringLiteral("id"), id)
        .update(Json{{"status", 2}}, cb);
  });
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT status FROM feature_requests WHERE id = $1"), {id}),
            QStringLiteral("0"));
  const auto ok = rpc(super.account, QStringLiteral("set_feature_request_status"),
                      Json{{"p_request", id.toStdString()}, {"p_status", 2}});
  EXPECT_FALSE(ok.error) << (ok.error ? ok.error->message().toStdString() : "");
  EXPECT_EQ(member.find(member.list(), longest)->status, 2);
  Q_UNUSED(update);

  // Without a session nothing is read or written.
  Account anonymous;
  // This client has the usual configuration but never signs in.
  anonymous.client = std::make_unique<backend::BackendClient>(LocalBackend::config());
  const auto anon = rpc(anonymous, QStringLiteral("submit_feature_request"), Json{{"p_title", "Anonym"}});
  EXPECT_TRUE(anon.error);
  auto read = await(
      [&](backend::BackendCallback cb) { anonymous.client->from(QStringLiteral("feature_request_list")).get(cb); });
  // A refusal and an empty list both count as reading nothing.
  EXPECT_TRUE(read.error || read.json().empty());
}
