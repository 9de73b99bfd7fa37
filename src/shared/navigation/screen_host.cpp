/*
 * Gives screens one replaceable set of functions for opening dialogs, pushing and closing screens
 * and showing messages, and a table that makes screens by name. The default functions look for the
 * navigator around the calling widget and fall back to separate windows when there is none. Both
 * the set and the table are created at first use and shared by the whole program, so a replaced
 * function or a new entry is seen by later callers.
 */
#include "shared/navigation/screen_host.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "shared/navigation/navigator.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/kit_page.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::nav {

namespace {
// The navigator `from` stands in; for the main window itself (a host that
// outlives the screen it came from) the root navigator inside it.
Navigator* navigatorFor(QWidget* from) {
  if (!from) return nullptr;
  if (auto* nav = Navigator::of(from)) return nav;
  auto* root = Navigator::root();
  // A widget in another window gets none, so what it opens does not land in the main window's
  // stack.
  return root && root->window() == from->window() ? root : nullptr;
}

ScreenHost defaults() {
  ScreenHost h;
  h.showDialog = [](QWidget* from, QDialog* dialog, std::function<void(int)> done) {
    // Three ways in this order: through the navigator, through the dialog's own openOver, or as a
    // plain dialog that deletes itself on closing.
    auto* layer = qobject_cast<AppDialog*>(dialog);
    if (layer && from) layer->attachTo(from);
    if (auto* nav = navigatorFor(from)) {
      nav->showDialog(dialog, std::move(done), dialog->objectName());
      return;
    }
    if (layer) {
      layer->openOver(from, std::move(done));
      return;
    }
    // Setting a parent with flags replaces the old flags, so they are passed along with the dialog
    // flag added. A dialog that already has a parent keeps it.
    if (from && !dialog->parent()) dialog->setParent(from->window(), dialog->windowFlags() | Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [done = std::move(done)](int r) {
      if (done) done(r);
    });
    dialog->open();
  };
  h.pushScreen = [](QWidget* from, QWidget* screen, std::function<void()> closed) {
    // Tied to the screen's destruction, so `closed` runs whether a navigator popped the screen or
    // its own window was closed, which deletes it too.
    if (closed) QObject::connect(screen, &QObject::destroyed, [closed = std::move(closed)] { closed(); });
    if (auto* nav = navigatorFor(from)) {
      nav->push(screen, screen->objectName());
      return;
    }
    // Outside a navigator the screen opens as its own window.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->resize(900, 640);
    screen->show();
  };
  h.snack = [](QWidget* from, const QString& message, bool success) {
    if (from)
      KugelixSnackBar::show(from, message, 4000, success ? KugelixSnackBarKind::success : KugelixSnackBarKind::info);
  };
  h.popScreen = [](QWidget* screen) {
    // Pops just when this screen is the top page; a late call from a screen lower down must not
    // close the page above it. Outside a navigator the screen is a window and is closed.
    auto* nav = Navigator::of(screen);
    if (nav && nav->topPage() == screen) nav->pop();
    else if (!nav) screen->close();
  };
  h.popToFirst = [](QWidget* from) {
    // Without a widget the root navigator is meant; when none is found, nothing happens.
    if (auto* nav = from ? Navigator::of(from) : Navigator::root()) nav->popToFirst();
  };
  return h;
}

using kit::l10n;

QLabel* notAvailable(const QString& title, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* headline = new QLabel(title + l10n()(texts::home::notAvailableTitleSuffix), parent);
  headline->setObjectName(QStringLiteral("PlaceholderTitle"));
  headline->setFont(theme.text.titleMedium.toFont(theme.fontFamily));
  headline->setAlignment(Qt::AlignCenter);
  headline->setWordWrap(true);
  return headline;
}
}  // namespace

QWidget* placeholderPage(const QString& screenName, const QString& title) {
  // Its back button pops the page.
  auto* page = new kit::Page({.objectName = screenName, .back = true, .title = title});
  QVBoxLayout* col = page->bodyLayout();
  // The free height is split 1 to 2 above and below the text: of 300 spare pixels 100 go above, so
  // the text sits higher than the middle.
  col->addStretch(1);
  col->addWidget(notAvailable(title, page));
  auto* note = new QLabel(l10n()(texts::home::notAvailableBody), page);
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  col->addWidget(note);
  col->addStretch(2);
  return page;
}

namespace {
// Built on first call, so screens can register however early in start-up they do so.
QHash<QString, std::function<QWidget*()>>& screenRegistry() {
  static QHash<QString, std::function<QWidget*()>> r;
  return r;
}
}  // namespace

// A second registration under the same name replaces the first, and an empty function removes the
// name.
void registerScreen(const QString& name, std::function<QWidget*()> make) {
  if (make) screenRegistry().insert(name, std::move(make));
  else screenRegistry().remove(name);
}

bool hasScreen(const QString& name) { return screenRegistry().contains(name); }

// The stored function runs anew for each call; an unknown name gives null.
QWidget* makeScreen(const QString& name) {
  const auto it = screenRegistry().constFind(name);
  return it == screenRegistry().constEnd() ? nullptr : (*it)();
}

void clearScreens() { screenRegistry().clear(); }

QStringList registeredScreenNames() {
  QStringList names = screenRegistry().keys();
  // The hash returns its keys in no fixed order.
  names.sort();
  return names;
}

QString notAvailableTooltip(const QString& title) { return title + l10n()(texts::home::notAvailableTitleSuffix); }

ScreenHost& screenHost() {
  static ScreenHost host = defaults();
  return host;
}

// Assigns into the same object, so references taken from screenHost() earlier stay valid and see
// the defaults again.
void resetScreenHost() { screenHost() = defaults(); }

}  // namespace kx::nav
