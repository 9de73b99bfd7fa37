// A refused account in real windows under the window manager, at the two
// sizes: the admin's new-user form saying why the server would refuse the
// user and what to do, and the syncing screen that gave up waiting for a
// users row. What they say is whole in sight, the way on within reach.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/repositories/users_repository.h"
#include "core/util/cadence.h"
#include "features/masterdata/user_edit_screen.h"
#include "features/shell/gate_views.h"
#include "features/shell/shell_context.h"
#include "l10n/texts/club_admin_texts.h"
#include "l10n/texts/shell_texts.h"
#include "masterdata/fake_backend.h"
#include "masterdata_screens/md_fixture.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/languages.h"
#include "support/test_outputs.h"

namespace kx::test::refused_account {
namespace {

using namespace kx::masterdata;

// Whether `w` is shown whole inside `window`'s area.
bool wholeIn(const QWidget* w, const QWidget* window) {
  if (!w || !w->isVisible() || w->visibleRegion().isEmpty()) return false;
  const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
  return window->rect().contains(inWindow) && w->visibleRegion().boundingRect() == w->rect();
}

struct RefusedAccount : MdFixture, ::testing::WithParamInterface<QSize> {
  std::shared_ptr<FakeBackend> fake = std::make_shared<FakeBackend>();
  void SetUp() override {
    MdFixture::SetUp();
    masterDataProviders(c).overrideBackendAccess(fake);
  }
};

TEST_P(RefusedAccount, TheNewUserFormSaysWhyAndWhatToDo) {
  const QSize size = GetParam();
  const QString now = Timestamp::utc(1000000).toStorageText();
  db().execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, created_at, updated_at) "
                              "VALUES ('u1', ?, 'anna', 'anna@club.test', 1, ?, ?)"),
               {kOurOrg, now, now});
  session->setUser(masterDataProviders(c).usersRepositoryProvider().findById(QStringLiteral("u1")));
  drainEvents();
  fake->procedure = [](const QString& name, const Json&, BackendAccess::JsonDone done) {
    done(name == QStringLiteral("check_new_user") ? Json("name_taken") : Json(), nullptr);
  };
  UserEditScreen screen(MasterdataContext{&c, {}}, std::nullopt);
  screen.resize(size);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen, patientMs()));
  drainEvents();
  screen.usernameField()->setText(QStringLiteral("anna1"));
  screen.emailField()->setText(QStringLiteral("anna1@club.test"));
  // The role as the admin picks it, in the box.
  auto* roles = screen.findChild<QComboBox*>(QStringLiteral("RoleBox"));
  ASSERT_NE(roles, nullptr);
  const int viewer = roles->findData(4);
  ASSERT_GE(viewer, 0);
  roles->setCurrentIndex(viewer);
  emit roles->activated(viewer);
  screen.save();
  ASSERT_TRUE(waitUntil([&] { return !screen.errorLabel()->text().isEmpty(); }));
  EXPECT_EQ(screen.errorLabel()->text(), de()(texts::clubAdmin::nameLooksLikeAnother));
  settleAnimations();
  // The refusal in sight where the admin pressed save, the button usable again.
  ASSERT_TRUE(waitUntil([&] { return wholeIn(screen.errorLabel(), &screen); }, 5000))
      << "error label at " << screen.errorLabel()->mapTo(&screen, QPoint(0, 0)).y() << " of " << screen.height();
  EXPECT_TRUE(screen.saveButton()->isEnabled());
  EXPECT_TRUE(wholeIn(screen.saveButton(), &screen));
  EXPECT_TRUE(fake->signUps.empty());
  kx::testing::saveScreenshot(&screen, QStringLiteral("UserEditScreen-refused"), false);
}

class WaitingAuth : public shell::GateAuth {
 public:
  int reloads = 0, logouts = 0;
  std::optional<db::User> currentUser() const override { return std::nullopt; }
  bool isInitialized() const override { return true; }
  bool hasSession() const override { return true; }
  void restoreSession() override {}
  void reloadProfile() override { ++reloads; }
  void logout(std::function<void()> done) override {
    ++logouts;
    if (done) done();
  }
};

TEST_P(RefusedAccount, TheSyncingScreenThatGaveUpSaysWhyAndKeepsTheWayBack) {
  const QSize size = GetParam();
  Cadence::Hand hand;
  WaitingAuth auth;
  shell::SyncingScreen screen(auth, nullptr);
  screen.resize(size);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen, patientMs()));
  hand.moveOn(std::chrono::milliseconds(shell::SyncingScreen::kGiveUpReloads * shell::SyncingScreen::kReloadMs));
  drainEvents();
  ASSERT_TRUE(screen.gaveUp());
  auto* text = screen.findChild<QLabel*>(QStringLiteral("syncingText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), texts::shell::noUserRowText.in(Language::de));
  auto* signOut = screen.findChild<QPushButton*>(QStringLiteral("signOutButton"));
  ASSERT_NE(signOut, nullptr);
  settleAnimations();
  // The whole text in sight, never cut at its label's edge, and the way back under it.
  EXPECT_TRUE(wholeIn(text, &screen));
  EXPECT_GE(text->height(), text->heightForWidth(text->width()));
  EXPECT_TRUE(wholeIn(signOut, &screen));
  EXPECT_GT(signOut->mapTo(&screen, QPoint(0, 0)).y(), text->mapTo(&screen, QPoint(0, 0)).y() + text->height() - 1);
  kx::testing::saveScreenshot(&screen, QStringLiteral("SyncingScreen-gave-up"), false);
  signOut->click();
  EXPECT_EQ(auth.logouts, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedAccount, ::testing::Values(QSize(800, 540), QSize(1280, 800)));

}  // namespace
}  // namespace kx::test::refused_account
