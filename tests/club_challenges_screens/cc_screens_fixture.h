#pragma once
// The club challenge screens over a provider container on a fresh database,
// with a fixed clock, challenges made through the real store and a signed-in
// user of a chosen challenges level.
#include <QColor>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "core/repositories/club_challenges_repository.h"
#include "events_screens/screens_fixture.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/motion.h"
#include "support/contrast.h"

namespace kx::test {

struct ChallengeScreensFixture : ScreensFixture {
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(localAt(2026, 4, 2, 12));  // ISO week 14

  void SetUp() override {
    ScreensFixture::SetUp();
    Clock::setInstance(clock);
  }
  ClubChallengesRepository& store() { return providers::clubChallengeProviders(*c).clubChallengesRepositoryProvider(); }

  // Role 1 manages; a member (role 0) has level 1 unless `level` raises it.
  void signInAs(int role, std::optional<QString> playerId, int level = -1) {
    db::User u;
    u.id = QStringLiteral("u-") + playerId.value_or(QStringLiteral("none"));
    u.username = QStringLiteral("user");
    u.email = QStringLiteral("user@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = org;
    if (level >= 0) u.modulePermissions = auth::encodeModulePermissions({{QStringLiteral("challenges"), level}});
    session->setUser(u);
    drainEvents();
  }

  QString challenge(const QString& title, int64_t status = 1, std::optional<int64_t> cadence = 2,
                    std::function<void(CreateChallengeArgs&)> tweak = {}) {
    CreateChallengeArgs a;
    a.organizationId = org;
    a.title = title;
    a.status = status;
    a.cadence = cadence;
    if (tweak) tweak(a);
    const QString id = store().createChallenge(a);
    clock->advanceSeconds(60);
    settle();
    return id;
  }
  void score(const QString& challengeId, const QString& playerId, double value) {
    RecordAttemptArgs a;
    a.challengeId = challengeId;
    a.organizationId = org;
    a.playerId = playerId;
    a.value = value;
    arrange([&] { store().recordAttempt(a); });
    clock->advanceSeconds(60);
    settle();
  }
  // A score row written directly, as a synchronised database may hold it.
  void scoreRow(const QString& challengeId, const QString& playerId, int64_t points, Timestamp at) {
    db::ClubChallengeScoresCompanion s;
    s.id = QStringLiteral("s%1").arg(++scoreRows);
    s.organizationId = org;
    s.challengeId = challengeId;
    s.playerId = playerId;
    s.value = 1.0;
    s.points = points;
    s.recordedAt = at;
    s.updatedAt = at;
    db().insert(s);
  }
  int scoreRows = 0;
  void addGroup(const QString& id, const QString& name, const QStringList& members) {
    db::PlayerGroupsCompanion g;
    g.id = id;
    g.organizationId = org;
    g.name = name;
    g.createdAt = Timestamp::utc(0);
    g.updatedAt = Timestamp::utc(0);
    db().insert(g);
    for (const QString& m : members) {
      db::PlayerGroupMembersCompanion gm;
      gm.id = id + QLatin1Char('-') + m;
      gm.groupId = id;
      gm.playerId = m;
      gm.createdAt = Timestamp::utc(0);
      db().insert(gm);
    }
    drainEvents();
  }
  // A screen shown off screen at `size`, built and settled.
  template <class S, class... Args>
  std::unique_ptr<S> openScreen(QSize size, Args&&... args) {
    auto s = std::make_unique<S>(*c, std::forward<Args>(args)...);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(size);
    s->show();
    settle();
    s->rebuildNow();
    settle();
    return s;
  }
  // Plays the entrances under `root` to their end, so a picture shows the
  // screen at rest; endless ones (the gleam) go on.
  static void endEntrances(QWidget* root) {
    for (auto* a : root->findChildren<QVariantAnimation*>())
      if (a->state() == QAbstractAnimation::Running && a->loopCount() > 0) a->setCurrentTime(a->totalDuration());
    // The artifacts' short fade keeps its animation to itself: waited for.
    waitUntil(
        [&] {
          for (auto* f : root->findChildren<FadeSlideIn*>())
            if (f->currentValue() < 1) return false;
          return true;
        },
        2000);
  }
  void beforeShot(QWidget* w) override { endEntrances(w); }
  // A fresh screen in each theme and size, shown; `act` brings it to what it
  // shoots and saves it.
  template <class S>
  void shootEach(const QString& id, const std::function<void(S&, bool dark)>& act) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        S screen(*c, id);
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.resize(size);
        screen.show();
        settle();
        endEntrances(&screen);
        act(screen, dark);
      }
    }
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
  void setToday(int y, int m, int d) { clock->set(localAt(y, m, d, 12)); }
};

}  // namespace kx::test
