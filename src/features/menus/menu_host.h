#pragma once
// How the account menu and its dialogs open what they open: dialogs above the
// current screen and screens pushed as pages. The defaults use the navigator
// the widget lives in, or plain windows outside any; tests replace them.
#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

#include "shared/widgets/app_dialog.h"

namespace kx::menus {

struct MenuHost {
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

// A page for a screen that a later version brings: a back button, its title
// and the plain statement that it is not available yet.
QWidget* placeholderPage(const QString& screenName, const QString& title);
// A dialog for a dialog that a later version brings.
AppDialog* placeholderDialog(const QString& dialogName, const QString& title);

// Screens and dialogs of areas built later register here by name. A menu
// entry whose screen is not registered stays in its menu, disabled, and says
// in its tooltip that it is not available yet, instead of opening a page.
void registerMenuScreen(const QString& name, std::function<QWidget*()> make);
bool hasMenuScreen(const QString& name);
// A new screen of that name, or none.
QWidget* makeMenuScreen(const QString& name);
void clearMenuScreens();
// "<title> ist noch nicht verfügbar".
QString notAvailableTooltip(const QString& title);

// The host every menu uses; tests may replace its members.
MenuHost& menuHost();
void resetMenuHost();

}  // namespace kx::menus
