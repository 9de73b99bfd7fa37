#pragma once
// The event screens over a provider container on a fresh database: a signed-in
// user, players and groups, the stores, pickers that answer at once, and a
// navigation host that keeps pushed pages for the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "core/auth/permissions.h"
#include "core/db/app_database.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/settings/app_theme.h"
#include "core/providers/provider_container.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "shared/widgets/kit.h"
#include "shared/navigation/screen_host.h"
#include "shared/style/app_style.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/local_time.h"
#include "support/test_outputs.h"
#include "support/stored_controllers.h"
#include "support/unchecked_store_writes.h"

namespace kx::test {

struct ScreensFixture : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  std::vector<QPointer<QWidget>> pushed;
  std::vector<QPointer<QWidget>> popped;
  std::vector<QPointer<QDialog>> dialogs;
  std::function<void(QDialog*)> onDialog;  // answers a dialog as it opens
  const QString org = db::AppDatabase::kDefaultOrganizationId;

  void SetUp() override {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    makeContainer();
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    auto& h = nav::screenHost();
    h.pushScreen = [this](QWidget*, QWidget* screen, std::function<void()>) {
      screen->setAttribute(Qt::WA_DontShowOnScreen);
      screen->resize(1100, 720);
      screen->show();
      pushed.push_back(screen);
    };
    // Closed screens stay alive for the test to look at; their owner deletes them.
    h.popScreen = [this](QWidget* screen) {
      screen->hide();
      popped.push_back(screen);
    };
    h.showDialog = [this](QWidget*, QDialog* dialog, std::function<void(int)> done) {
      dialogs.push_back(dialog);
      QObject::connect(dialog, &QDialog::finished, dialog, [done](int r) {
        if (done) done(r);
      });
      dialog->setAttribute(Qt::WA_DontShowOnScreen);
      dialog->show();
      if (onDialog) onDialog(dialog);
    };
  }
  void TearDown() override {
    for (auto& w : pushed) delete w.data();
    nav::resetScreenHost();
    kit::resetPickers();
    Clock::setInstance(nullptr);
  }

  void makeContainer() {
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
  }

  db::AppDatabase& db() { return c->databaseProvider(); }

  // The test's own set-up through the stores, whoever is signed in.
  template <class F>
  decltype(auto) arrange(F&& f) {
    return unchecked(db(), std::forward<F>(f));
  }

  // Role 1 manages events; a member (role 0) gets write level through an override.
  void signIn(int role, std::optional<QString> playerId, int eventsLevel = -1) {
    db::User u;
    u.id = QStringLiteral("u-") + playerId.value_or(QStringLiteral("none"));
    u.username = QStringLiteral("user");
    u.email = QStringLiteral("user@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = org;
    if (eventsLevel >= 0)
      u.modulePermissions = auth::encodeModulePermissions({{QStringLiteral("events"), eventsLevel}});
    session->setUser(u);
    drainEvents();
  }

  QString addPlayer(const QString& id, const QString& first, const QString& last, bool guest = false) {
    db::PlayersCompanion p;
    p.id = id;
    p.organizationId = org;
    p.firstName = first;
    p.lastName = last;
    p.isGuest = std::optional<bool>(guest);
    p.createdAt = Timestamp::utc(0);
    p.updatedAt = Timestamp::utc(0);
    db().insert(p);
    return id;
  }

  void settle() { test::drainWithDeletes(); }

  template <class W>
  W* find(QWidget* root, const QString& name) {
    return root->findChild<W*>(name);
  }

  // Brings a shown screen to what its picture shows: by default its motion
  // at rest, an entrance's fade over rather than caught at its first frames.
  virtual void beforeShot(QWidget*) { test::settleAnimations(); }

  // Pictures in both themes at the two window sizes.
  template <class Make>
  void shoot(const QString& screenClass, Make make,
             std::initializer_list<QSize> sizes = {QSize(1100, 720), QSize(800, 540)}) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : sizes) {
        std::unique_ptr<QWidget> w(make());
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->resize(size);
        w->show();
        settle();
        beforeShot(w.get());
        testing::saveScreenshot(w.get(), screenClass, dark);
      }
    }
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

}  // namespace kx::test
