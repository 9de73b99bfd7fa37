// The app info dialog and the error log behind friendlyError.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/diagnostics/error_log.h"
#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "widget_theme.h"
#include "shared/text/friendly_error.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/app_info_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/platform_layers.h"
#include "support/event_loop.h"
#include "support/painted_texts.h"

namespace kx {
namespace {

using test::de;
using test::theme;

TEST(AppInfoDialogTest, VersionText) {
  // The build number goes in brackets only when there is one. Without a version the text is empty,
  // even if a build number such as "7" is known.
  EXPECT_EQ(appInfoVersionText(AppPackageInfo{"1.4.0", "212"}), "1.4.0 (212)");
  EXPECT_EQ(appInfoVersionText(AppPackageInfo{"1.4.0", ""}), "1.4.0");
  EXPECT_EQ(appInfoVersionText(std::nullopt), "");
  EXPECT_EQ(appInfoVersionText(AppPackageInfo{"", "7"}), "");
}

TEST(AppInfoDialogTest, ShineBand) {
  // At both ends of the run there is no band, so the result is empty; only in between may it be
  // dereferenced. Halfway over a width of 100 the offset is -56 + 92 = 36.
  EXPECT_FALSE(shineOffset(0, 300));
  EXPECT_FALSE(shineOffset(1, 300));
  EXPECT_NEAR(*shineOffset(0.5, 100), -56 + 0.5 * 184, 1e-9);
}

TEST(AppInfoDialogTest, ReducedMotionOpensAtOnceWithASteadyGlow) {
  // The preference is static and outlives the test. It is set before the content is built and
  // shown, so the end values are there after one drain of the event loop.
  MotionPreference::setReducedMotion(true);
  AppInfoDialogContent d("1.4.0 (212)", {}, theme(), de());
  d.resize(380, 640);
  d.show();
  test::drainEvents();
  EXPECT_DOUBLE_EQ(d.glow(), 0.5);
  EXPECT_DOUBLE_EQ(d.shine(), 1);
  EXPECT_DOUBLE_EQ(d.intro(), 1);
  // A second drain gives a running animation the chance to move the glow; it has to stay at 0.5.
  test::drainEvents();
  EXPECT_DOUBLE_EQ(d.glow(), 0.5);
  // Reset before the second content is built, so that one does animate, and later tests start with
  // full motion.
  MotionPreference::setReducedMotion(false);
  AppInfoDialogContent moving("1.4.0", {}, theme(), de());
  moving.resize(380, 640);
  moving.show();
  EXPECT_TRUE(test::waitUntil([&] { return moving.glow() > 0.05; }, 1500));
  EXPECT_TRUE(test::waitUntil([&] { return moving.intro() >= 1; }, 1500));
}

// The tiles' grounds are tints of the theme's primary of the moment: after a
// switch to dark none keeps the light theme's tint.
TEST(AppInfoDialogTest, TheTilesTintsFollowASwitchOfTheme) {
  const AppThemeData &light = theme(false), &dark = theme(true);
  applyAppTheme(light);
  QWidget window;
  window.resize(500, 800);
  auto* col = new QVBoxLayout(&window);
  col->addWidget(new AppInfoDialogContent("1.4.0", {}, light, de()));
  window.show();
  test::drainEvents();
  auto tinted = [&](const QColor& primary) {
    // The comparison takes in the alpha, so a fill in the plain primary, or in a tint of another
    // strength, does not count.
    const QColor tint = withOpacity(primary, 0.08);
    int n = 0;
    for (const test::PaintedGlyph& f : test::paintedFills(&window)) n += f.colour.rgba() == tint.rgba();
    return n;
  };
  // This count gives the later zero its meaning: the light tint was really painted before the
  // switch.
  EXPECT_GE(tinted(light.scheme.primary), 2);
  applyAppTheme(dark);
  // The change carries both themes and is applied to the window, from where it has to reach the
  // dialog content inside.
  AppearanceChange change;
  change.themeBefore = light;
  change.themeAfter = dark;
  applyAppearanceChange(&window, change);
  test::drainEvents();
  EXPECT_EQ(tinted(light.scheme.primary), 0);
  EXPECT_GE(tinted(dark.scheme.primary), 2);
  // The theme belongs to the whole application, so the light one is put back for the tests that
  // follow.
  applyAppTheme(light);
}

TEST(AppInfoDialogTest, CelebrationsCopyAndTiles) {
  std::vector<QUrl> opened;
  AppInfoSettings s;
  s.openUrl = [&](const QUrl& u) { opened.push_back(u); };
  QWidget window;
  window.resize(500, 800);
  auto* col = new QVBoxLayout(&window);
  auto* d = new AppInfoDialogContent("1.4.0 (212)", s, theme(), de());
  col->addWidget(d);
  window.show();
  test::drainEvents();
  // The haptic counters are static and may already stand above zero, so the test compares against
  // a reading taken just before the clicks.
  const int impacts = Haptics::lightImpactCount();
  for (int i = 0; i < 3; ++i) static_cast<QPushButton*>(d->logo())->click();
  EXPECT_EQ(d->celebrations(), 3);
  EXPECT_EQ(Haptics::lightImpactCount(), impacts + 3);
  EXPECT_NE(d->confetti(), nullptr);

  const int clicks = Haptics::selectionClickCount();
  // Asserted, not merely expected, because the next line dereferences the pill.
  ASSERT_NE(d->versionPill(), nullptr);
  static_cast<QAbstractButton*>(d->versionPill())->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.4.0 (212)");
  EXPECT_EQ(Haptics::selectionClickCount(), clicks + 1);
  auto* bar = KugelixSnackBar::current(&window);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), "Version kopiert");

  const QStringList values = d->tileValues();
  ASSERT_EQ(values.size(), 3);
  EXPECT_TRUE(values[0].endsWith(" · Orvanta Software"));
  EXPECT_EQ(values[1], "Velmora (VMC)");
  EXPECT_EQ(values[2], s.productSite.toString());
  // The index counts from zero: 1 is the tile with "Velmora (VMC)", and it opens the partner site
  // through the callback that fills the list.
  d->openTile(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], s.partnerSite);

  AppInfoDialogContent noVersion("", s, theme(), de());
  EXPECT_EQ(noVersion.versionPill(), nullptr);
  // The clipboard still holds the version copied above. A different text put there first shows
  // that copying an empty version leaves the clipboard alone.
  QGuiApplication::clipboard()->setText("vorher");
  noVersion.copyVersion();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
}

TEST(AppInfoDialogTest, WidthFollowsTheWindow) {
  MotionPreference::setReducedMotion(true);
  // The width does not simply grow with the window: 500 gives a dialog of 475, while 800 gives
  // only 380.
  for (const auto& [windowWidth, dialogWidth] : {std::pair{500, 475}, std::pair{800, 380}}) {
    QWidget window;
    window.resize(windowWidth, 900);
    window.show();
    int seen = 0;
    // Queued before the dialog opens, this runs once the event loop turns. A failed assertion
    // inside leaves only the lambda; the width then stays 0 and the wait below fails the test.
    // That wait also keeps the captured locals alive until the callback has run.
    QTimer::singleShot(0, [&] {
      AppDialog* d = AppDialog::current();
      ASSERT_NE(d, nullptr);
      auto* content = d->findChild<AppInfoDialogContent*>();
      ASSERT_NE(content, nullptr);
      seen = content->width();
      d->findChild<QPushButton*>("closeButton")->click();
    });
    showAppInfoDialog(&window, theme(), de());  // opens without waiting
    ASSERT_TRUE(kx::test::waitUntil([&] { return seen != 0; }));
    EXPECT_EQ(seen, dialogWidth) << windowWidth;
  }
  MotionPreference::setReducedMotion(false);
}

// "Lizenzen" and its "Qt" open layers of the window, not native boxes.
TEST(AppInfoDialogTest, LicensesAndAboutQtAreLayersOfTheWindow) {
  MotionPreference::setReducedMotion(true);
  QWidget window;
  window.resize(800, 600);
  window.show();
  showAppInfoDialog(&window, theme(), de());
  ASSERT_TRUE(kx::test::waitUntil([&] { return AppDialog::current() && AppDialog::current()->isVisible(); }));
  AppDialog::current()->findChild<QPushButton*>("licensesButton")->click();
  QPushButton* qt = nullptr;
  // The current dialog is read afresh at each poll, as it may still be the info dialog, which the
  // button is then not found in, or none at all. The condition also stores the button for the
  // click.
  ASSERT_TRUE(kx::test::waitUntil([&] {
    auto* d = AppDialog::current();
    return d && (qt = d->findChild<QPushButton*>("aboutQtButton")) != nullptr;
  }));
  qt->click();
  AppDialog* about = nullptr;
  ASSERT_TRUE(kx::test::waitUntil([&] {
    about = AppDialog::current();
    // The name is checked because the licenses layer can still be the current dialog just after
    // the click.
    return about && about->objectName() == "AboutQtDialog" && about->isVisible();
  }));
  // A layer is a child widget, not a window of its own, and its window is the one it was opened
  // over.
  EXPECT_FALSE(about->isWindow());
  EXPECT_EQ(about->window(), &window);
  // No second visible top-level widget may exist beside the test window; tooltips are exempt. The
  // class name in the message tells which one broke the rule.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w != &window && w->isVisible() && w->windowType() != Qt::ToolTip) << w->metaObject()->className();
  about->findChild<QPushButton*>("closeAboutQt")->click();
  // Closes the layers still open, topmost first, draining events so each can go before the next is
  // looked up. The limit of five keeps a layer that stays open from hanging the test.
  for (int i = 0; i < 5 && AppDialog::current(); ++i) {
    AppDialog::current()->reject();
    kx::test::drainEvents();
  }
  MotionPreference::setReducedMotion(false);
}

TEST(FriendlyErrorReporterTest, RawTextsGoToTheErrorLog) {
  // The log is one shared instance, so the count of exactly one entry holds only from an empty
  // start; it is emptied again at the end.
  ErrorLog::instance().resetForTests();
  const QString shown =
      friendlyError(de(), QStringLiteral("PostgrestException: 42501 new row violates row-level security"));
  // The caller gets the readable sentence, while the log entry keeps the raw text unchanged
  // together with its source.
  EXPECT_EQ(shown, "Dafür fehlt dir die Berechtigung.");
  const auto entries = ErrorLog::instance().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].source, "friendlyError");
  EXPECT_EQ(entries[0].message, "PostgrestException: 42501 new row violates row-level security");
  ErrorLog::instance().resetForTests();
}

}  // namespace
}  // namespace kx
