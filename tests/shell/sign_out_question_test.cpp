// Signing out while changes have not been sent: the question says how many,
// sends them first (staying signed in when that fails) or discards them
// after a second question; with nothing waiting it asks nothing of its own.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "shared/widgets/app_dialog.h"
#include "shared/widgets/sign_out_question.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

using test::waitUntil;

// The member's unsent changes, with the answers of each send chosen by the test.
struct Changes {
  // Zero is what makes the question stay away; the default of 3 gives the plural wording, and one
  // test sets 1 for the singular.
  int64_t waiting = 3;
  std::vector<std::optional<QString>> sendAnswers;
  int sends = 0, discards = 0;
  // Holds the callback of the send in progress, so a test can look at the dialog in between and
  // end the send with answerSend().
  std::function<void(const std::optional<QString>&)> pendingSend;
  // The lambdas capture this, so the object has to outlive any dialog that was given its actions.
  sync::UnsentAtSignOut actions() {
    sync::UnsentAtSignOut u;
    u.count = [this] { return waiting; };
    u.send = [this](std::function<void(const std::optional<QString>&)> done) {
      ++sends;
      pendingSend = std::move(done);
    };
    u.discard = [this] {
      ++discards;
      // A later count() then finds nothing waiting, as after a real discard.
      waiting = 0;
    };
    return u;
  }
  void answerSend(const std::optional<QString>& failure) {
    // Moved out and cleared before the call, because done may start another send, whose callback
    // must not be wiped afterwards.
    auto done = std::move(pendingSend);
    pendingSend = {};
    // A null failure means the send succeeded. The count drops before done runs, so code counting
    // again inside it sees 0; after a failure it stays at 3 and the repeated question can name it.
    if (!failure) waiting = 0;
    done(failure);
  }
};

struct Window {
  QWidget w;
  explicit Window(QSize size) {
    w.resize(size);
    w.show();
    // EXPECT rather than ASSERT, since gtest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, kx::test::patientMs()));
  }
};

// Polls for up to 5 seconds, because dialogs open and close over several turns of the event loop.
// The result is null if another dialog, or none, is current by then.
AppDialog* dialogNamed(const char* name) {
  AppDialog* d = nullptr;
  waitUntil(
      [&] {
        d = AppDialog::current();
        return d && d->objectName() == QLatin1String(name) && d->isVisible();
      },
      5000);
  return d && d->objectName() == QLatin1String(name) ? d : nullptr;
}

QPushButton* button(AppDialog* d, const char* name) { return d ? d->findChild<QPushButton*>(name) : nullptr; }
// Joins the text of all labels, so the checks don't depend on which label carries a sentence.
QString message(AppDialog* d) {
  QString all;
  if (d)
    for (auto* l : d->findChildren<QLabel*>()) all += l->text() + QLatin1Char('\n');
  return all;
}

TEST(NothingLostSignOutQuestion, SendsFirstAndStaysSignedInWhileSendingFails) {
  for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    Window window(size);
    Changes changes;
    int signedOut = 0;
    // True means a question was shown and the answer arrives later through the callback.
    ASSERT_TRUE(askAboutUnsentBeforeSignOut(&window.w, changes.actions(), [&] { ++signedOut; }));
    AppDialog* d = dialogNamed("UnsentSignOutDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(message(d).contains(QStringLiteral("3 Änderungen von dir sind noch nicht")))
        << message(d).toStdString();
    testing::saveScreenshot(&window.w, QStringLiteral("UnsentSignOutDialog"), false);

    button(d, "SendAndSignOutButton")->click();
    ASSERT_EQ(changes.sends, 1);
    // While it sends, no second send and no sign-out.
    button(d, "SendAndSignOutButton")->click();
    EXPECT_EQ(changes.sends, 1);
    // A set optional is a failure with its reason. The count is still 3 and the callback must not
    // run.
    changes.answerSend(QStringLiteral("network unreachable"));
    EXPECT_EQ(signedOut, 0);
    // Asked again, with what went wrong above the question, shown whole.
    EXPECT_TRUE(waitUntil(
        [&] { return AppDialog::openDialogsOver(&window.w).size() == 1 && AppDialog::current() != d; }, 5000));
    // Fetched again because the failed send replaced the dialog; the old pointer must not be used
    // any more.
    d = dialogNamed("UnsentSignOutDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(message(d).contains(QStringLiteral("du bleibst angemeldet"))) << message(d).toStdString();
    EXPECT_TRUE(message(d).contains(QStringLiteral("3 Änderungen"))) << message(d).toStdString();
    // Wrapped text is cut off when the label is lower than heightForWidth() asks for its width, so
    // both the height and the position inside the surface are checked once the layout has settled.
    EXPECT_TRUE(waitUntil(
        [&] {
          auto* label = d->findChild<QLabel*>(QStringLiteral("DialogMessage"));
          return label && label->isVisible() && label->height() >= label->heightForWidth(label->width()) &&
                 d->surface()->rect().contains(label->geometry());
        },
        5000));
    testing::saveScreenshot(&window.w, QStringLiteral("UnsentSignOutSendFailed"), false);

    button(d, "SendAndSignOutButton")->click();
    ASSERT_EQ(changes.sends, 2);
    // The second attempt succeeds, and only now does the sign-out callback run, exactly once.
    changes.answerSend(std::nullopt);
    EXPECT_EQ(signedOut, 1);
    EXPECT_TRUE(waitUntil([&] { return AppDialog::openDialogsOver(&window.w).empty(); }, 5000));
    EXPECT_EQ(changes.discards, 0);
  }
}

TEST(NothingLostSignOutQuestion, DiscardsOnlyAfterTheSecondQuestion) {
  Window window(QSize(800, 540));
  Changes changes;
  changes.waiting = 1;
  int signedOut = 0;
  ASSERT_TRUE(askAboutUnsentBeforeSignOut(&window.w, changes.actions(), [&] { ++signedOut; }));
  AppDialog* d = dialogNamed("UnsentSignOutDialog");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(message(d).contains(QStringLiteral("1 Änderung von dir ist"))) << message(d).toStdString();

  // Cancelled at the second question: nothing discarded, still asked.
  button(d, "DiscardUnsentButton")->click();
  AppDialog* confirm = dialogNamed("DiscardUnsentDialog");
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(message(confirm).contains(QStringLiteral("endgültig verloren"))) << message(confirm).toStdString();
  testing::saveScreenshot(&window.w, QStringLiteral("DiscardUnsentDialog"), false);
  button(confirm, "CancelButton")->click();
  EXPECT_EQ(changes.discards, 0);
  EXPECT_EQ(signedOut, 0);
  // The same pointer as before: the first question stayed open beneath the second and was not
  // built anew.
  ASSERT_EQ(dialogNamed("UnsentSignOutDialog"), d);

  button(d, "DiscardUnsentButton")->click();
  confirm = dialogNamed("DiscardUnsentDialog");
  ASSERT_NE(confirm, nullptr);
  // Confirming discards and signs out in one step, without a send.
  button(confirm, "ConfirmDiscardButton")->click();
  EXPECT_EQ(changes.discards, 1);
  EXPECT_EQ(signedOut, 1);
  EXPECT_EQ(changes.sends, 0);
  EXPECT_TRUE(waitUntil([&] { return AppDialog::openDialogsOver(&window.w).empty(); }, 5000));
}

TEST(NothingLostSignOutQuestion, CancellingKeepsEverythingAndNothingWaitingAsksNothing) {
  Window window(QSize(800, 540));
  Changes changes;
  int signedOut = 0;
  ASSERT_TRUE(askAboutUnsentBeforeSignOut(&window.w, changes.actions(), [&] { ++signedOut; }));
  AppDialog* d = dialogNamed("UnsentSignOutDialog");
  ASSERT_NE(d, nullptr);
  button(d, "CancelButton")->click();
  EXPECT_TRUE(waitUntil([&] { return AppDialog::openDialogsOver(&window.w).empty(); }, 5000));
  EXPECT_EQ(signedOut, 0);
  EXPECT_EQ(changes.sends + changes.discards, 0);

  changes.waiting = 0;
  // False means that no question was shown and the callback was not called, so going on is left to
  // the caller.
  EXPECT_FALSE(askAboutUnsentBeforeSignOut(&window.w, changes.actions(), [&] { ++signedOut; }));
  // An UnsentAtSignOut with no actions filled in counts as nothing waiting.
  EXPECT_FALSE(askAboutUnsentBeforeSignOut(&window.w, sync::UnsentAtSignOut{}, [&] { ++signedOut; }));
  EXPECT_TRUE(AppDialog::openDialogsOver(&window.w).empty());
  EXPECT_EQ(signedOut, 0);
}

}  // namespace
}  // namespace kx
