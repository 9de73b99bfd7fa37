/*
 * Routes what the code under test pushes, pops, snacks and opens into vectors of the fixture, so a
 * test can fetch the newest live screen or dialog with lastPushed or lastDialog. Screens and their
 * close hooks share an index in two vectors, which closeScreen relies on to tell the right opener.
 * The host's callbacks capture the fixture, so TearDown resets the host before the fixture goes.
 */
#pragma once
// German texts, the light theme and a fresh preference store for each test;
// the menu host records what the screens push and opens dialogs in place.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "support/event_loop.h"
#include "support/qt_print.h"

namespace kx::test {

struct ToolsFixture : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::vector<QPointer<QWidget>> screens;  // pushed through the menu host
  std::vector<std::function<void()>> closedHooks;
  std::vector<QPointer<QDialog>> dialogs;
  QStringList snacks;
  std::vector<QWidget*> popped;

  static void SetUpTestSuite() { nav::Navigator::setTransitionsEnabled(false); }

  void SetUp() override {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    store = std::make_shared<PreferenceStore>(prefsPath());
    PreferenceStore::setShared(store);
    auto& host = nav::screenHost();
    host.pushScreen = [this](QWidget*, QWidget* s, std::function<void()> closed) {
      screens.emplace_back(s);
      closedHooks.push_back(std::move(closed));
    };
    host.popScreen = [this](QWidget* s) {
      popped.push_back(s);
      closeScreen(s);
    };
    host.snack = [this](QWidget*, const QString& m, bool) { snacks << m; };
    host.showDialog = [this](QWidget*, QDialog* d, std::function<void(int)> done) {
      // Deletes itself on close, which nulls its QPointer in dialogs; done gets the result code
      // before that.
      d->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(d, &QDialog::finished, d, [done](int r) {
        if (done) done(r);
      });
      dialogs.emplace_back(d);
      d->show();
    };
  }
  void TearDown() override {
    // A widget that died earlier, perhaps with its parent, reads as null here and isn't deleted
    // twice.
    for (auto& d : dialogs)
      if (d) delete d.data();
    for (auto& s : screens)
      if (s) delete s.data();
    screens.clear();
    nav::resetScreenHost();
    drainEvents();
    PreferenceStore::setShared(nullptr);
  }

  QString prefsPath() const { return dir.filePath(QStringLiteral("prefs.json")); }

  // Closes a pushed screen as its back button would and tells its opener.
  void closeScreen(QWidget* s) {
    for (size_t i = 0; i < screens.size(); ++i) {
      if (screens[i] != s) continue;
      // Copied, since the hook may push another screen and make closedHooks reallocate. It runs
      // after the delete, so the opener finds the screen gone.
      auto hook = closedHooks[i];
      delete s;
      if (hook) hook();
      return;
    }
  }

  template <class T>
  T* lastPushed() {
    // Newest first. A deleted screen reads as null, and qobject_cast hands null through, so it is
    // skipped.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
      if (auto* s = qobject_cast<T*>(it->data())) return s;
    return nullptr;
  }
  template <class T>
  T* lastDialog() {
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
      if (*it)
        if (auto* d = qobject_cast<T*>(it->data())) return d;
    return nullptr;
  }

  static QStringList texts(QWidget* w, const QString& name) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name)) out << l->text();
    return out;
  }
};

}  // namespace kx::test
