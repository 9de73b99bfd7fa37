#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "shared/navigation/cross_fade_switcher.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/transitions.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"

using kx::nav::CrossFadeSwitcher;
using kx::nav::Navigator;
using kx::nav::Route;

namespace {

struct Recorder : kx::nav::NavigatorObserver {
  QStringList log;
  void didPush(Route* r, Route* prev) override {
    log << QStringLiteral("push %1 over %2").arg(r->name(), prev ? prev->name() : QStringLiteral("-"));
  }
  void didPop(Route* r, Route* prev) override {
    log << QStringLiteral("pop %1 to %2").arg(r->name(), prev ? prev->name() : QStringLiteral("-"));
  }
};

}  // namespace

TEST(Navigator, StackOfPagesAndDialogsWithTopRoute) {
  QWidget window;
  auto* nav = new Navigator(&window);
  window.resize(400, 300);
  nav->resize(400, 300);
  window.show();
  Recorder rec;
  nav->addObserver(&rec);

  auto* home = new QWidget;
  auto* homeField = new QLineEdit(home);
  nav->push(home, QStringLiteral("home"));
  auto* detail = new QWidget;
  auto* detailField = new QLineEdit(detail);
  Route* detailRoute = nav->push(detail, QStringLiteral("detail"));

  EXPECT_EQ(nav->topRoute(), detailRoute);
  EXPECT_EQ(nav->topPage(), detail);
  EXPECT_EQ(Navigator::of(detailField), nav);
  EXPECT_EQ(Navigator::routeOf(detailField), detailRoute);
  EXPECT_TRUE(Navigator::isInTopRoute(detailField));
  EXPECT_FALSE(Navigator::isInTopRoute(homeField));
  QWidget outside;
  EXPECT_TRUE(Navigator::isInTopRoute(&outside));  // in no route at all

  // A dialog is a route above the page; it leaves when it finishes.
  auto* dialog = new QDialog;
  auto* dialogField = new QLineEdit(dialog);
  int result = -1;
  Route* dialogRoute = nav->showDialog(
      dialog, [&](int r) { result = r; }, QStringLiteral("ask"));
  EXPECT_TRUE(dialogRoute->isPopup());
  EXPECT_EQ(nav->topRoute(), dialogRoute);
  EXPECT_EQ(Navigator::of(dialogField), nav);
  EXPECT_FALSE(Navigator::isInTopRoute(detailField));
  EXPECT_EQ(nav->topPage(), detail);
  dialog->accept();
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(nav->topRoute(), detailRoute);

  // Back: the dialog is rejected first, then the page goes; the first page stays.
  nav->showDialog(
      new QDialog, [&](int r) { result = r; }, QStringLiteral("ask2"));
  EXPECT_TRUE(nav->pop());
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(nav->pop());
  EXPECT_FALSE(nav->pop());
  EXPECT_EQ(nav->depth(), 1);
  EXPECT_EQ(nav->topPage(), home);
  ASSERT_TRUE(kx::test::waitUntil([&] { return !nav->transitioning(); }, 2000));

  EXPECT_EQ(rec.log,
            (QStringList{"push home over -", "push detail over home", "push ask over detail", "pop ask to detail",
                         "push ask2 over detail", "pop ask2 to detail", "pop detail to home"}));
}

TEST(Navigator, DeletedDialogLeavesTheStack) {
  QWidget window;
  auto* nav = new Navigator(&window);
  nav->push(new QWidget, QStringLiteral("home"));
  auto* d = new QDialog;
  nav->showDialog(d);
  ASSERT_EQ(nav->depth(), 2);
  delete d;
  EXPECT_EQ(nav->depth(), 1);
}

// A page that closes from a dialog's answer goes, not the dialog that is
// closing: its answer is heard before the dialog's route leaves, and the
// page must not stay behind with its back and Escape doing nothing.
TEST(Navigator, APoppedFromADialogsAnswerGoes) {
  QWidget window;
  auto* nav = new Navigator(&window);
  window.resize(400, 300);
  nav->resize(400, 300);
  window.show();
  nav->push(new QWidget, QStringLiteral("home"));
  QPointer<QWidget> editor = new QWidget;
  nav->push(editor, QStringLiteral("editor"));
  auto* ask = new QDialog(&window);
  bool popped = false;
  QObject::connect(ask, &QDialog::finished, [&] { popped = nav->pop(); });
  nav->trackDialog(ask, QStringLiteral("ask"));
  ask->open();
  ASSERT_EQ(nav->depth(), 3);
  ask->accept();
  EXPECT_TRUE(popped);
  EXPECT_EQ(nav->depth(), 1);
  EXPECT_NE(nav->topPage(), editor.data());
  // An open dialog is still what back closes first.
  auto* open = new QDialog(&window);
  nav->showDialog(open);
  EXPECT_TRUE(nav->pop());
  EXPECT_EQ(nav->depth(), 1);
}

// A page pushed while a page over a layer dialog is up opens above that
// page, not in the stack below it; popping it shows that page again.
TEST(Navigator, APagePushedOverAPageAboveALayerIsSeen) {
  QWidget window;
  auto* nav = new Navigator(&window);
  window.resize(400, 300);
  nav->resize(400, 300);
  window.show();
  nav->push(new QWidget, QStringLiteral("home"));
  auto* layer = new QDialog;
  layer->setProperty(kx::nav::kLayerProperty, true);
  nav->showDialog(layer, {}, QStringLiteral("layer"));
  auto* over = new QWidget;
  new QLineEdit(over);
  nav->push(over, QStringLiteral("over"));
  auto* next = new QWidget;
  auto* nextField = new QLineEdit(next);
  nextField->setGeometry(0, 0, 400, 300);
  nav->push(next, QStringLiteral("next"));
  kx::test::drainEvents();
  ASSERT_TRUE(kx::test::waitUntil([&] { return !nav->transitioning(); }, 2000));
  EXPECT_EQ(nav->topPage(), next);
  EXPECT_EQ(window.childAt(200, 150), nextField) << "the new page lies below the one over the layer";
  EXPECT_TRUE(nav->pop());
  kx::test::drainEvents();
  EXPECT_EQ(nav->topPage(), over);
  EXPECT_TRUE(over->isVisible());
  EXPECT_EQ(nav->depth(), 3);
}

TEST(Navigator, PageTransitionRunsItsDurationThenShowsThePage) {
  QWidget window;
  auto* nav = new Navigator(&window);
  window.resize(300, 200);
  nav->resize(300, 200);
  window.show();
  nav->push(new QWidget);
  auto* page = new QWidget;
  QElapsedTimer t;
  t.start();
  nav->push(page);
  EXPECT_TRUE(nav->transitioning());
  ASSERT_TRUE(kx::test::waitUntil([&] { return !nav->transitioning(); }, 2000));
  EXPECT_GE(t.elapsed(), kx::nav::kPageForwardMs - 20);
  EXPECT_TRUE(page->isVisible());
}

TEST(Transitions, CurvesAndPageValues) {
  const QEasingCurve c = kx::nav::emphasizedCurve();
  EXPECT_NEAR(c.valueForProgress(0.0), 0.0, 1e-6);
  EXPECT_NEAR(c.valueForProgress(1.0), 1.0, 1e-6);
  EXPECT_NEAR(c.valueForProgress(0.166666), 0.4, 0.01);
  EXPECT_NEAR(kx::nav::flippedValue(c, 1.0 - 0.166666), 0.6, 0.01);
  EXPECT_DOUBLE_EQ(kx::nav::pageScale(0), 0.96);
  EXPECT_DOUBLE_EQ(kx::nav::pageScale(1), 1.0);
  EXPECT_NEAR(CrossFadeSwitcher::incomingOpacity(0.5), 0.875, 1e-9);  // ease-out cubic
  EXPECT_DOUBLE_EQ(CrossFadeSwitcher::outgoingOpacity(0.25), 0.75);
}

TEST(CrossFadeSwitcher, ReplacesTheScreenAfterTheFade) {
  CrossFadeSwitcher sw;
  sw.resize(200, 100);
  sw.show();
  QPointer<QWidget> first = new QWidget;
  sw.setScreen(first);
  EXPECT_FALSE(sw.fading());  // nothing to fade from
  QPointer<QWidget> second = new QWidget;
  sw.setScreen(second);
  EXPECT_TRUE(sw.fading());
  EXPECT_EQ(sw.screen(), second.data());
  ASSERT_TRUE(kx::test::waitUntil([&] { return first.isNull(); }, 2000));
  EXPECT_EQ(second->geometry(), sw.rect());
  EXPECT_EQ(second->graphicsEffect(), nullptr);
}

namespace {
// A screen of one colour.
QWidget* colourScreen(const QColor& colour) {
  auto* w = new QWidget;
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  return w;
}
void setWindowColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
}
}  // namespace

// Each moment of the fade: the incoming screen at its opacity over the
// outgoing one at its own, over the window colour.
TEST(CrossFadeSwitcher, EachMomentBlendsBothScreensOverTheWindowColour) {
  CrossFadeSwitcher sw;
  setWindowColour(&sw, QColor(0, 100, 0));
  sw.resize(200, 100);
  sw.show();
  sw.setScreen(colourScreen(QColor(200, 0, 0)));
  sw.setScreen(colourScreen(QColor(0, 0, 240)));
  ASSERT_TRUE(sw.fading());
  for (double t : {0.0, 0.1, 0.3, 0.5, 0.8, 1.0}) {
    const double in = CrossFadeSwitcher::incomingOpacity(t);
    const double out = CrossFadeSwitcher::outgoingOpacity(t);
    const QColor px = sw.fadeFrame(t).toImage().pixelColor(100, 50);
    EXPECT_NEAR(px.red(), (1 - in) * out * 200, 2) << "outgoing at " << t;
    EXPECT_NEAR(px.green(), (1 - in) * (1 - out) * 100, 2) << "window colour at " << t;
    EXPECT_NEAR(px.blue(), in * 240, 2) << "incoming at " << t;
  }
}

// The fade begins from the old screen's picture before the new screen is
// built, and the new screen draws itself as it changes while the fade runs.
TEST(CrossFadeSwitcher, TheIncomingScreenShowsItsChangesDuringTheFade) {
  CrossFadeSwitcher sw;
  setWindowColour(&sw, Qt::black);
  sw.resize(200, 100);
  sw.show();
  QPointer<QWidget> first = colourScreen(QColor(200, 0, 0));
  sw.setScreen(first);
  bool fadingWhileBuilt = false;
  QWidget* second = nullptr;
  sw.setScreen([&] {
    fadingWhileBuilt = sw.fading();
    second = colourScreen(QColor(0, 0, 240));
    return second;
  });
  EXPECT_TRUE(fadingWhileBuilt);
  ASSERT_EQ(sw.screen(), second);
  EXPECT_TRUE(second->isVisible());
  kx::test::advanceAnimations(kx::nav::kCrossFadeMs / 4);
  ASSERT_TRUE(sw.fading());
  setWindowColour(second, QColor(0, 240, 0));  // the data arrived
  const QColor px = sw.grab().toImage().pixelColor(100, 50);
  EXPECT_GT(px.green(), 120) << "the screen as it is now";
  EXPECT_LT(px.blue(), 10) << "no picture of the screen as it was";
  kx::test::settleAnimations();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(sw.grab().toImage().pixelColor(100, 50), QColor(0, 240, 0));
}
