// Twenty clients of one club, a hundred mixed reads and writes each, at once
// against the local gateway: no request fails, every acknowledged write is on
// the server afterwards, and the rate is printed beside one client's. A
// statement the gateway's timeout cancelled (57014) is sent again, as the
// app's sync does with every error that is not final: on two shared cores
// twenty clients can hold a statement past the test gateway's short timeout.
// (A fixed amount of work, not a time: a slow machine takes longer, a fast
// one does not do more.)
#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "support/event_loop.h"

using namespace kx::backend;
using kx::Json;
using namespace kx::test;

namespace {

struct LoadRun {
  int requests = 0;
  int errors = 0;
  int timeouts = 0;
  QString firstError;
  QStringList written;
  double perSecond = 0;
};

// Each client keeps one request in flight until it has had `perClient`
// answers: a third are upserts of a new player, the rest reads of the club's
// latest players, each client starting at another place of that round.
LoadRun runLoad(std::vector<Account*> clients, const QString& org, int perClient) {
  LoadRun run;
  QElapsedTimer clock;
  clock.start();
  // A request cancelled by the statement timeout goes again, a few times.
  constexpr int kMaxAgain = 5;
  int inFlight = 0;
  std::function<void(Account*, int, int, int)> next = [&](Account* a, int n, int end, int again) {
    if (n >= end) return;
    ++inFlight;
    auto done = [&, a, n, end, again](const BackendResponse& r, const QString& id) {
      --inFlight;
      ++run.requests;
      if (!r.ok() && r.error && r.error->code() == QLatin1String("57014") && again < kMaxAgain) {
        ++run.timeouts;
        next(a, n, end, again + 1);
        return;
      }
      if (!r.ok()) {
        if (run.errors++ == 0)
          run.firstError = QString::number(r.status) + QLatin1Char(' ') + QString::fromUtf8(r.body.left(200));
      } else if (!id.isEmpty()) {
        run.written << id;
      }
      next(a, n + 1, end, 0);
    };
    if (n % 3 == 0) {
      const QString id = newId();
      Json row = {{"id", id.toStdString()},
                  {"organization_id", org.toStdString()},
                  {"first_name", "Last"},
                  {"last_name", ("T" + QString::number(n)).toStdString()},
                  {"created_at", "2026-01-01T00:00:00Z"},
                  {"updated_at", "2026-01-01T00:00:00Z"}};
      a->client->from(QStringLiteral("players")).upsert(row, [done, id](const BackendResponse& r) { done(r, id); });
    } else {
      a->client->from(QStringLiteral("players"))
          .order(QStringLiteral("updated_at"), false)
          .limit(20)
          .get([done](const BackendResponse& r) { done(r, QString()); });
    }
  };
  for (size_t i = 0; i < clients.size(); ++i) next(clients[i], int(i), int(i) + perClient, 0);
  EXPECT_TRUE(waitUntil([&] { return inFlight == 0; }, 180000)) << inFlight << " requests unanswered";
  run.perSecond = run.requests * 1000.0 / double(std::max<qint64>(clock.elapsed(), 1));
  return run;
}

}  // namespace

TEST(BackendLoad, TwentyClientsAtOnceAHundredRequestsEach) {
  const QString org = makeOrg(QStringLiteral("Last-Club"));
  // Directors: every write passes through the role rules.
  std::vector<Account> accounts;
  accounts.reserve(20);
  for (int i = 0; i < 20; ++i) {
    accounts.push_back(signUp(QStringLiteral("load%1").arg(i)));
    addUserRow(accounts.back(), org, 2);
  }
  std::vector<Account*> all;
  for (auto& a : accounts) all.push_back(&a);

  const LoadRun one = runLoad({all.front()}, org, 100);
  const LoadRun twenty = runLoad(all, org, 100);
  std::printf(
      "[ load ] 1 client: %.0f requests/s; 20 clients: %.0f requests/s (%.1fx), %d requests, %lld rows written, "
      "%d sent again after the statement timeout\n",
      one.perSecond, twenty.perSecond, twenty.perSecond / std::max(one.perSecond, 1.0), twenty.requests,
      static_cast<long long>(twenty.written.size()), one.timeouts + twenty.timeouts);
  std::fflush(stdout);
  EXPECT_EQ(one.errors + twenty.errors, 0) << twenty.firstError.toStdString() << one.firstError.toStdString();
  EXPECT_GE(twenty.requests, 20 * 100);
  QStringList written = one.written + twenty.written;
  QString list = QStringLiteral("{") + written.join(QLatin1Char(',')) + QStringLiteral("}");
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM players WHERE id = ANY ($1::text[])"), {list})
                .toInt(),
            written.size());
}
