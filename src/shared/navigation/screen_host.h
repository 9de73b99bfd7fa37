#pragma once
// How screens open what they open: dialogs above the current screen and
// screens pushed as pages. The defaults use the navigator the widget lives
// in, or plain windows outside any; tests replace them. Screens of other
// areas are reached by name through the registry that start-up fills.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "shared/widgets/app_dialog.h"

namespace kx::nav {

struct ScreenHost {
  // Opens `dialog` (taking it) and reports its result code when it finishes.
  std::function<void(QWidget* from, QDialog* dialog, std::function<void(int)> done)> showDialog;
  // Pushes `screen` as a page; `closed` runs when it is gone.
  std::function<void(QWidget* from, QWidget* screen, std::function<void()> closed)> pushScreen;
  // Shows a snack bar message (success or info).
  std::function<void(QWidget* from, const QString& message, bool success)> snack;
  // Closes a pushed screen (its back button).
  std::function<void(QWidget* screen)> popScreen;
  // Closes every route above the first (switching the session role).
  std::function<void(QWidget* from)> popToFirst;
};

// The page shown for a screen that is not registered: a back button, its
// title and the plain statement that it is not available.
QWidget* placeholderPage(const QString& screenName, const QString& title);

// Screens register here by name at start-up, so that an area opens another
// area's screen without knowing it. A menu entry whose screen is not
// registered stays in its menu, disabled, and says in its tooltip that it is
// not available yet, instead of opening a page.
void registerScreen(const QString& name, std::function<QWidget*()> make);
bool hasScreen(const QString& name);
// A new screen of that name, or none.
QWidget* makeScreen(const QString& name);
void clearScreens();
// Every registered name, sorted (a sweep over all screens finds a new one by itself).
QStringList registeredScreenNames();
// "<title> ist noch nicht verfügbar".
QString notAvailableTooltip(const QString& title);

// The host every screen uses; tests may replace its members.
ScreenHost& screenHost();
void resetScreenHost();

}  // namespace kx::nav
