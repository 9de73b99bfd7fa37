// The program's one form of dialog: a layer of the window it opens over,
// painting its own dimmed layer, keeping keys, focus and shortcuts away from
// the screen below, closed by Escape and confirmed by Enter; pages pushed
// while it is open come above it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/settings/app_theme.h"
#include "features/shell/kugelix_app.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/app_dialog.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using test::waitUntil;

// The window the dialogs are opened over. The shortcut's lambda holds this, so a Screen has to
// stay where it was built; the QWidget member already rules out copying and moving.
struct Screen {
  QWidget window;
  QLineEdit* field;
  int shortcutHits = 0;
  Screen() {
    auto* col = new QVBoxLayout(&window);
    field = new QLineEdit(&window);
    col->addWidget(field);
    col->addStretch(1);
    auto* sc = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
    QObject::connect(sc, &QShortcut::activated, [this] { ++shortcutHits; });
    window.resize(640, 420);
    window.show();
    window.activateWindow();
    // A non-fatal EXPECT, because the ASSERT macros return from the function with a void
    // expression, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kx::test::patientMs()));
    field->setFocus();
  }
};

// Plain pointers that dangle once the dialog is deleted; tests that look at the dialog after
// closing it take a QPointer first.
struct Opened {
  AppDialog* dialog;
  std::optional<int> result;
  QPushButton* cancel;
  QPushButton* ok;
};

// Builds the dialog without showing it. The caller opens it with openOver and passes its own
// callback for the result.
Opened openQuestion(bool dismissible = true) {
  Opened o{new AppDialog, std::nullopt, nullptr, nullptr};
  o.dialog->setTitle(QStringLiteral("Wirklich abmelden?"));
  o.dialog->setMessage(QStringLiteral("Du kannst dich jederzeit wieder anmelden."));
  o.cancel = o.dialog->addButton(QStringLiteral("Abbrechen"), AppDialog::Button::plain);
  o.ok = o.dialog->addButton(QStringLiteral("Abmelden"), AppDialog::Button::primary);
  o.dialog->setDismissible(dismissible);
  return o;
}

// Counts the visible top-level widgets. Tooltips and popups are left out, since one that happens
// to be up would spoil a count that is about real windows. A dialog that is a layer adds nothing
// to it.
int visibleWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) ++n;
  return n;
}

TEST(AppDialogTest, IsALayerOfItsWindowThatKeepsKeysAndShortcutsToItself) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  Screen s;
  // Has to be grabbed before the dialog opens: it supplies the undimmed colour from which the
  // expected dimmed one is worked out.
  const QImage before = s.window.grab().toImage();
  auto o = openQuestion();
  std::optional<int> result;
  o.dialog->openOver(s.field, [&](int r) { result = r; });
  ASSERT_TRUE(waitUntil([&] { return o.dialog->isVisible(); }));
  test::drainEvents();
  EXPECT_FALSE(o.dialog->isWindow());
  EXPECT_EQ(o.dialog->parentWidget(), &s.window);
  EXPECT_EQ(o.dialog->geometry(), s.window.rect());
  EXPECT_EQ(visibleWindows(), 1);
  EXPECT_EQ(AppDialog::current(), o.dialog);
  // The title once, the buttons at the end in the order given.
  EXPECT_EQ(o.dialog->findChildren<QLabel*>(QStringLiteral("DialogTitle")).size(), 1);
  // Both left edges are mapped into the dialog's coordinates, so the comparison does not depend on
  // which widget holds the buttons.
  EXPECT_GT(o.ok->mapTo(o.dialog, QPoint()).x(), o.cancel->mapTo(o.dialog, QPoint()).x());

  // The dimmed layer: the colour beside the surface is the screen's, darkened.
  const QImage after = s.window.grab().toImage();
  // Near the bottom left corner, outside the dialog's surface: in a window 420 high this is the
  // point (4, 416).
  const QPoint beside(4, s.window.height() - 4);
  // Black at 0.54 leaves 46 percent of the colour below, so a channel of 200 comes to 92. The
  // tolerance of 3 takes up rounding in the painting.
  const QColor dimmed = alphaBlend(withOpacity(QColor(Qt::black), 0.54), before.pixelColor(beside));
  EXPECT_NEAR(after.pixelColor(beside).red(), dimmed.red(), 3);
  EXPECT_NEAR(after.pixelColor(beside).lightness(), dimmed.lightness(), 3);

  // Keys, focus and the window's shortcuts stay with the dialog.
  EXPECT_EQ(QApplication::focusWidget(), o.ok) << "without a text field the primary button has the focus";
  // These keys are sent straight to the field, whoever has the focus. The text stays empty because
  // the dialog stops them on their way, not just because the focus is elsewhere.
  QTest::keyClicks(s.field, QStringLiteral("abc"));
  EXPECT_EQ(s.field->text(), QString());
  // QTest offers a key press to the shortcuts before the widget gets it, so a shortcut of the
  // window that was still live would count a hit here.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(s.shortcutHits, 0);
  // Five presses are more than the two buttons, so the focus has to wrap round, which is where it
  // could slip out to the screen's field.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f == o.dialog || o.dialog->isAncestorOf(f)) << "Tab left the dialog";
  }
  // Enter presses the primary button.
  o.dialog->setFocus();
  // With the focus on the dialog itself no button can answer the key on its own; the dialog has to
  // find its primary button.
  QTest::keyClick(o.dialog, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, QDialog::Accepted);
  test::drainEvents();
  // Afterwards the screen works again.
  QTest::keyClick(&s.window, Qt::Key_K, Qt::ControlModifier);
  // One hit in total, so the Ctrl+K pressed while the dialog was open was dropped and not kept for
  // later.
  EXPECT_EQ(s.shortcutHits, 1);
  s.field->setFocus();
  QTest::keyClicks(s.field, QStringLiteral("ok"));
  EXPECT_EQ(s.field->text(), QStringLiteral("ok"));
}

// A form is typed field, Enter, field, Enter: Enter moves on through the
// fields and only the last one's presses the primary button. The key that
// closed the dialog, held and repeating, reaches nothing below it.
TEST(AppDialogTest, EnterMovesThroughTheFieldsAndTheClosingKeyStaysInTheDialog) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  Screen s;
  int submitted = 0;
  // Counts each Enter that gets through to the screen's own field, as a search or login form would
  // react to it.
  QObject::connect(s.field, &QLineEdit::returnPressed, [&] { ++submitted; });
  auto* d = new AppDialog;
  d->setTitle(QStringLiteral("Gastspieler anlegen"));
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  auto* first = new QLineEdit(body);
  auto* last = new QLineEdit(body);
  auto* town = new QLineEdit(body);
  for (auto* f : {first, last, town}) col->addWidget(f);
  // A field with its own Enter that moves the focus has used the key.
  QObject::connect(last, &QLineEdit::returnPressed, town, [town] { town->setFocus(); });
  d->setBody(body);
  d->addButton(QStringLiteral("Abbrechen"), AppDialog::Button::plain);
  d->addButton(QStringLiteral("Erstellen"), AppDialog::Button::primary);
  std::optional<int> result;
  d->openOver(s.field, [&](int r) { result = r; });
  // With a text field in the body the focus starts there, not on the primary button as in a plain
  // question.
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == first; }));
  // Asks for the focus widget anew for the text and for Enter, so every word lands where the
  // previous Enter left the focus. A wrong step then shows up in the fields' texts too.
  auto type = [](const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test::drainEvents();
  };
  type(QStringLiteral("Peter"));
  EXPECT_EQ(QApplication::focusWidget(), last);
  type(QStringLiteral("Schmidt"));
  EXPECT_EQ(QApplication::focusWidget(), town);
  // One Enter makes one step. Had the dialog also acted on the key that the field's handler used,
  // it would have gone on from town, the last field, and closed.
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(first->text(), QStringLiteral("Peter"));
  EXPECT_EQ(last->text(), QStringLiteral("Schmidt"));
  // The last field's Enter saves; held down, its repeats and release stay out of the screen.
  QTest::keyClicks(town, QStringLiteral("Ulm"));
  // A press without its release, so the key still counts as held when the dialog closes.
  QTest::keyPress(town, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, QDialog::Accepted);
  test::drainEvents();
  s.field->setFocus();
  for (int i = 0; i < 3; ++i) {
    // The last argument marks the event as an auto-repeat, which is what tells a held key from a
    // fresh press. A line edit emits returnPressed for repeats too, so three leaked events would
    // make submitted 3.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(s.field, &repeat);
  }
  // The release ends the held key; from here on a Return belongs to the screen.
  QTest::keyRelease(s.field, Qt::Key_Return);
  EXPECT_EQ(submitted, 0);
  // A fresh Enter is the screen's again.
  QTest::keyClick(s.field, Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
}

TEST(AppDialogTest, EscapeAndTheDimmedAreaCloseWithoutAResult) {
  Screen s;
  // The dismissible flag decides about the click outside alone: Escape closes in both cases, while
  // the click closes with true and does nothing with false.
  struct Case {
    const char* how;
    bool dismissible;
    bool closes;
  } cases[] = {{"escape", true, true}, {"escape", false, true}, {"outside", true, true}, {"outside", false, false}};
  for (const auto& c : cases) {
    auto o = openQuestion(c.dismissible);
    std::optional<int> result;
    // Closing deletes the dialog, so the checks after it go through a pointer that turns null by
    // itself.
    QPointer<AppDialog> d(o.dialog);
    o.dialog->openOver(s.field, [&](int r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return d && d->isVisible(); }));
    test::drainEvents();
    // The dialog covers the whole window, so the click at (3, 3) still lands on it, in the dimmed
    // corner beside the surface.
    if (QLatin1String(c.how) == QLatin1String("escape")) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3));
    test::drainEvents();
    EXPECT_EQ(result.has_value(), c.closes) << c.how << " " << c.dismissible;
    if (result) {
      EXPECT_EQ(*result, QDialog::Rejected) << c.how;
    }
    // The case that stays open is closed here, within the round: the callback writes to this
    // round's result, and the next case needs a screen with no dialog on it.
    if (d && d->isVisible()) d->reject();
    test::drainEvents();
  }
}

TEST(AppDialogTest, AClosedDialogIsNotCurrentAndClosesOnlyOnce) {
  Screen s;
  auto o = openQuestion();
  int calls = 0;
  QPointer<AppDialog> d(o.dialog);
  o.dialog->openOver(s.field, [&](int) { ++calls; });
  ASSERT_TRUE(waitUntil([&] { return d && d->isVisible(); }));
  // No events run between this call and the count below, so the callback is called directly and
  // not through the event loop. The later reject must not add a second call.
  o.dialog->finish(7);
  // Until its deletion runs, the closed dialog is neither current nor closed again.
  ASSERT_TRUE(d);
  EXPECT_EQ(AppDialog::current(), nullptr);
  d->reject();
  EXPECT_EQ(calls, 1);
  // Deferred deletions are asked for by type, because merely processing events at the same loop
  // level does not carry them out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(d);
}

TEST(AppDialogTest, APagePushedWhileADialogIsOpenComesAboveIt) {
  // Without transitions a pushed page has its final place at once, so geometry and visibility can
  // be checked without waiting for an animation.
  nav::Navigator::setTransitionsEnabled(false);
  QWidget window;
  auto* col = new QVBoxLayout(&window);
  col->setContentsMargins(0, 0, 0, 0);
  auto* nav = new nav::Navigator(&window);
  col->addWidget(nav);
  auto* home = new QWidget;
  nav->push(home, QStringLiteral("/"));
  window.resize(600, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kx::test::patientMs()));
  auto o = openQuestion();
  o.dialog->openOver(home);
  ASSERT_TRUE(waitUntil([&] { return o.dialog->isVisible(); }));
  EXPECT_EQ(nav->topRoute()->widget(), o.dialog) << "the dialog is a route of the navigator";
  // The home page is still in the navigator but is covered by the dialog's route.
  EXPECT_FALSE(nav::Navigator::isInTopRoute(home));

  auto* page = new QLineEdit;
  nav->push(page, QStringLiteral("rulebook"));
  test::drainEvents();
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->parentWidget(), &window);
  EXPECT_EQ(page->geometry(), window.rect());
  const QObjectList z = window.children();
  // Qt keeps sibling widgets in the children list in stacking order, a later one lying above. The
  // page and the dialog are both children of the window, so their indexes can be compared.
  EXPECT_GT(z.indexOf(page), z.indexOf(o.dialog));
  EXPECT_TRUE(o.dialog->isVisible());
  // The page, not the dialog below it, takes the keys.
  page->setFocus();
  QTest::keyClicks(page, QStringLiteral("Regeln"));
  EXPECT_EQ(page->text(), QStringLiteral("Regeln"));
  window.resize(700, 500);
  test::drainEvents();
  EXPECT_EQ(page->geometry(), window.rect());

  // A popped page may be deleted or just hidden; the wait below accepts either.
  QPointer<QWidget> gone(page);
  EXPECT_TRUE(nav->pop());
  ASSERT_TRUE(waitUntil([&] { return gone.isNull() || !gone->isVisible(); }));
  EXPECT_TRUE(o.dialog->isVisible());
  EXPECT_EQ(nav->topRoute()->widget(), o.dialog);
  // Taken before the pop, which may delete the dialog and leave the plain pointer dangling.
  QPointer<AppDialog> d(o.dialog);
  EXPECT_TRUE(nav->pop());  // a dialog route is rejected
  ASSERT_TRUE(waitUntil([&] { return d.isNull() || !d->isVisible(); }));
  EXPECT_EQ(nav->topRoute()->widget(), home);
}

// Never opened: the constructor alone settles it, as a hidden parent shows nothing to be a layer
// of. The dialog is declared after its parent and so destroyed first; otherwise the parent would
// delete an object on the stack.
TEST(AppDialogTest, ADialogOverAHiddenWindowIsAWindowOfItsOwn) {
  QWidget hidden;
  AppDialog d(&hidden);
  d.setTitle(QStringLiteral("Ungespeicherte Änderungen"));
  EXPECT_TRUE(d.isWindow());
}

// An aside button stands at the row's start, apart from the answers, and runs
// its action without closing; the row can sit at the end of the content's own
// column; a dialog on an area's own colours draws its row in them.
TEST(AppDialogTest, TheRowHoldsAsideButtonsAtItsStartAndTheAnswersAtItsEnd) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  Screen s;
  // The first round leaves the row where the dialog puts it, the second hands it to the content's
  // column; the same checks hold for both.
  for (const bool inContent : {false, true}) {
    auto* d = new AppDialog;
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->addWidget(new QLabel(QStringLiteral("Spieler wählen"), content));
    int asides = 0;
    auto* aside = d->addAsideButton(QStringLiteral("Neuer Spieler"), [&] { ++asides; });
    auto* cancel = d->addButton(QStringLiteral("Abbrechen"), AppDialog::Button::plain);
    auto* ok = d->addButton(QStringLiteral("Hinzufügen"), AppDialog::Button::primary);
    if (inContent) d->placeButtonRow(col);
    d->setContent(content);
    // Makes the row wide enough for the gap between the aside button and the answers to show
    // clearly.
    content->setMinimumWidth(520);
    std::optional<int> result;
    d->openOver(s.field, [&](int r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return d->isVisible() && ok->isVisible(); })) << inContent;
    test::drainEvents();
    EXPECT_EQ(content->isAncestorOf(ok), inContent);
    QWidget* row = ok->parentWidget();
    EXPECT_EQ(aside->parentWidget(), row);
    EXPECT_EQ(aside->geometry().left(), 0);
    // QRect::right() is left plus width minus 1, so in a row 520 wide a button flush with the end
    // has 519.
    EXPECT_EQ(ok->geometry().right(), row->width() - 1);
    EXPECT_GT(cancel->geometry().left() - aside->geometry().right(), 100) << "the space lies between them";
    EXPECT_LT(cancel->geometry().right(), ok->geometry().left());
    aside->click();
    test::drainEvents();
    EXPECT_EQ(asides, 1);
    EXPECT_FALSE(result.has_value());
    // The aside button was added first and Cancel before OK, so it is the kind of button that
    // counts, not the order.
    EXPECT_EQ(d->primaryButton(), ok);
    d->setFocus();
    QTest::keyClick(d, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QDialog::Accepted);
    test::drainEvents();
  }
}

TEST(AppDialogTest, OwnColoursDrawTheSurfaceAndTheRow) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  Screen s;
  // The application is light while these colours are dark, with two of them replaced, so a dialog
  // drawn from the application's theme would fail the checks below.
  AppThemeData own = buildAppTheme(Brightness::dark, UiPlatform::material);
  own.scheme.primary = QColor(0xE6, 0x5C, 0x00);
  own.scheme.surfaceContainerHigh = QColor(0x20, 0x1A, 0x40);
  auto* d = new AppDialog;
  d->setOwnColours(own);
  d->setTitle(QStringLiteral("Herausforderung löschen?"));
  auto* ok = d->addButton(QStringLiteral("Löschen"), AppDialog::Button::primary);
  d->openOver(s.field);
  ASSERT_TRUE(waitUntil([&] { return d->isVisible() && ok->isVisible(); }));
  test::drainEvents();
  EXPECT_TRUE(d->property(kOwnColoursProperty).toBool()) << "a change of the application's look leaves it be";
  // QColor::name() gives lower case, here #e65c00, while the style sheet may spell it otherwise.
  EXPECT_TRUE(ok->styleSheet().contains(own.scheme.primary.name(), Qt::CaseInsensitive))
      << ok->styleSheet().toStdString();
  const QImage shot = s.window.grab().toImage();
  // Six pixels in from the right edge at half height, where the bare surface shows. It is mapped
  // to the window because the picture is of the window.
  const QPoint inside = d->surface()->mapTo(&s.window, QPoint(d->surface()->width() - 6, d->surface()->height() / 2));
  EXPECT_EQ(shot.pixelColor(inside).rgb(), own.scheme.surfaceContainerHigh.rgb());
  d->reject();
  test::drainEvents();
}

// Qt's own texts (file dialogs, standard buttons) follow the program's language.
TEST(QtTranslations, FollowTheLanguage) {
  // English is the source text, so its row passes only when the French texts are gone again.
  // German comes twice to show that a language can be returned to.
  struct Case {
    const char* code;
    const char* cancel;
  } cases[] = {{"de", "Abbrechen"}, {"fr", "Annuler"}, {"en", "Cancel"}, {"de", "Abbrechen"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(shell::installQtTranslations(QString::fromLatin1(c.code))) << c.code;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel)) << c.code;
  }
  // Translators belong to the whole application, so English is put back for tests that run later
  // in the same process.
  shell::installQtTranslations(QStringLiteral("en"));
}

}  // namespace
}  // namespace kx
