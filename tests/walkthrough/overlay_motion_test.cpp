// Every dialog, popup, celebration and detail page the sweeps open over a
// screen, opened over the home shell of the demo club in a real window: a
// motion that loops there never passes over a widget that an effect blurs
// (a drop shadow or a blur is drawn anew on every frame the motion repaints
// over it; the kit's soft shadow copies a picture made once), and every loop
// rests while the window is minimised or another window covers it wholly,
// and plays on once it shows again.
#include <gtest/gtest.h>

#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "core/db/tables/users.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/util/clock.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "shared/ladder/celebration.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/soft_shadow.h"
#include "support/app_start.h"
#include "support/challenge_club.h"
#include "support/every_route.h"
#include "walkthrough/app_session.h"

namespace kx {
namespace {

using test::waitUntil;

// The widgets a looping motion of `window` repaints over that an effect
// blurs: "<owner> over <blurred>".
QStringList loopsOverBlurs(QWidget* window) {
  QStringList out;
  std::vector<QWidget*> blurred;
  for (auto* w : window->findChildren<QWidget*>())
    if (w->isVisible() && (qobject_cast<QGraphicsDropShadowEffect*>(w->graphicsEffect()) ||
                           qobject_cast<QGraphicsBlurEffect*>(w->graphicsEffect())))
      blurred.push_back(w);
  for (auto* loop : window->findChildren<LoopMotion*>()) {
    auto* owner = qobject_cast<QWidget*>(loop->parent());
    if (!owner || !loop->awake()) continue;
    const QRect area(owner->mapTo(window, QPoint(0, 0)), owner->size());
    for (QWidget* b : blurred)
      if (area.intersects(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
        out << QStringLiteral("%1 over %2 (%3)")
                   .arg(QString::fromLatin1(owner->metaObject()->className()),
                        QString::fromLatin1(b->metaObject()->className()), b->objectName());
  }
  return out;
}

struct OverlayMotion : ::testing::Test {
  QTemporaryDir dir;
  test::FakeAccounts accounts;
  test::LateLookup lookup;
  auth::AuthService service{lookup, &accounts};
  std::shared_ptr<shell::AuthServiceGateAuth> auth = std::make_shared<shell::AuthServiceGateAuth>(service);
  std::unique_ptr<shell::AppRuntime> rt;

  void SetUp() override {
    test::prepareAppStart();
    auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferenceStore::setShared(prefs);
    rt = shell::AppRuntime::start({prefs, dir.path(), true, auth});
    rt->window().resize(1366, 768);
    auto& db = rt->providers().databaseProvider();
    test::fillDemoClub(db);
    const QString org = db::AppDatabase::kDefaultOrganizationId;
    ClubChallengesRepository repo(db);
    RandomSource rng(5);
    const auto club =
        test::buildChallengeClub(db, repo, rng, org, Clock::instance().nowUtc().addSeconds(-3 * 7 * 86400), 8, 2, 3, 2);
    test::seedOverlaySubjects(db, org, club.members.front());
    lookup.db = std::make_unique<auth::DbAuthUserLookup>(db);
    accounts.accounts.push_back(
        {QStringLiteral("uid-admin"), QStringLiteral("ada@club.test"), QStringLiteral("geheim1")});
    db::User user;
    user.id = QStringLiteral("u-admin");
    user.supabaseUserId = QStringLiteral("uid-admin");
    user.username = QStringLiteral("ada");
    user.email = QStringLiteral("ada@club.test");
    user.role = 1;
    user.playerId = club.members.front();
    user.organizationId = org;
    user.createdAt = user.updatedAt = Clock::instance().nowUtc();
    db.insertRow(user);
    bool signedIn = false;
    service.login(user.email, QStringLiteral("geheim1"), [&](auto&&...) { signedIn = true; });
    ASSERT_TRUE(waitUntil([&] { return signedIn; }, 5000));
  }

  void TearDown() override {
    walk::stopApplication(rt);
    nav::clearScreens();
    PreferenceStore::setShared(nullptr);
  }
};

TEST_F(OverlayMotion, LoopsPassOverNoBlurAndRestWhileMinimisedOrCovered) {
  auto* shell = walk::reachHome(*rt);
  ASSERT_NE(shell, nullptr);
  QWidget* window = &rt->window();
  auto& c = rt->providers();
  int opened = 0;
  for (const test::SweepOverlay& o : test::everyOverlay()) {
    SCOPED_TRACE(o.name.toStdString());
    const int depth = nav::Navigator::root()->depth();
    QPointer<QWidget> shown = o.open(c, shell);
    if (!shown) {
      ADD_FAILURE() << "nothing opened";
      test::closeOverlay(depth);
      continue;
    }
    ++opened;
    test::settleRoutes();
    test::drainEvents(20);
    const QStringList bad = loopsOverBlurs(window);
    EXPECT_TRUE(bad.isEmpty()) << bad.join(QStringLiteral("\n  ")).toStdString();
    // What stands over a celebration's falling confetti (cards, texts, the
    // button) is drawn from one picture once it has come in, which the
    // frames leave current.
    if (auto* screen = qobject_cast<CelebrationScreen*>(shown.data())) {
      auto* standing = screen->findChild<QWidget*>(QStringLiteral("CelebrationContent"));
      ASSERT_NE(standing, nullptr);
      const auto kept = [&] {
        auto* fx = qobject_cast<KeptPicture*>(standing->graphicsEffect());
        return fx && fx->isEnabled() && fx->drawsKeptPicture();
      };
      EXPECT_TRUE(waitUntil(kept, 10000)) << "the cards are not drawn from a picture";
      auto* confetti = screen->findChild<LoopMotion*>();
      ASSERT_TRUE(confetti && confetti->awake()) << "the confetti does not fall";
      const qint64 from = confetti->elapsedMs();
      waitUntil([&] { return confetti->elapsedMs() > from + 300; }, 5000);
      EXPECT_TRUE(kept()) << "the confetti's frames repaint the cards";
    }
    const bool moving = FrameBeat::intervalMs() > 0;
    // Minimised, nothing that loops may keep the beat going.
    window->showMinimized();
    const bool rested = waitUntil([] { return FrameBeat::intervalMs() == 0; }, 5000);
    EXPECT_TRUE(rested) << "the frame beat still runs every " << FrameBeat::intervalMs() << " ms";
    window->showNormal();
    window->activateWindow();
    waitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000);
    if (moving) {
      EXPECT_TRUE(waitUntil([] { return FrameBeat::intervalMs() > 0; }, 5000)) << "restored, the motion stays still";
    }
    // Covered by another program's window, as wide as the screen: the window
    // stays exposed to the toolkit, yet nothing of it can be seen.
    {
      QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
      cover.setObjectName(QStringLiteral("CoveringWindow"));
      cover.setGeometry(window->screen()->geometry());
      cover.show();
      cover.raise();
      const bool restedCovered = waitUntil([] { return FrameBeat::intervalMs() == 0; }, 5000);
      EXPECT_TRUE(restedCovered) << "covered, the frame beat still runs every " << FrameBeat::intervalMs() << " ms";
    }
    if (moving) {
      const bool playsAgain = waitUntil([] { return FrameBeat::intervalMs() > 0; }, 5000);
      EXPECT_TRUE(playsAgain) << "uncovered, the motion stays still";
    }
    test::closeOverlay(depth);
  }
  EXPECT_EQ(opened, int(test::everyOverlay().size()));
}

}  // namespace
}  // namespace kx
