/*
 * Lets admin screens run in tests without a server or real navigation. A test sets answers or
 * refusals by procedure name, opens a screen on the container, and then reads the recorded calls,
 * pushed screens and dialogs. The backend answers inside the request itself. SetUp puts lambdas
 * that capture the fixture into the shared screen host, so TearDown has to reset the host before
 * the fixture is destroyed.
 */
#pragma once
// A provider container over a fresh database, German texts, the light theme,
// a recording backend that answers each procedure as the test set it, and the
// menu host's pages, dialogs and snack bars caught.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include "core/db/app_database.h"
#include "core/providers/admin_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_theme.h"
#include "core/sync/backend/backend_client.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/event_loop.h"
#include "support/qt_print.h"

namespace kx::test {

// A call is recorded before it is answered, so refused calls count too. A refusal outranks an
// answer under the same name, so a test can make a working procedure fail and restore it by
// clearing the refusal. A name with neither yields an empty array, not an error.
class RecordingBackend : public BackendAccess {
 public:
  bool cloud = true;
  std::map<QString, Json> answers;
  std::map<QString, QString> refusals;
  std::vector<std::pair<QString, Json>> calls;
  int mailStatus = 200;
  int signUps = 0;

  bool isCloudEnabled() const override { return cloud; }
  bool hasSession() const override { return cloud; }
  void callProcedure(const QString& name, const Json& params, JsonDone done) override {
    calls.emplace_back(name, params);
    if (refusals.count(name)) return done(Json(), std::make_exception_ptr(RemoteProcedureError(refusals[name])));
    done(answers.count(name) ? answers[name] : Json::array(), nullptr);
  }
  void signUpSeparately(const QString&, const QString&, const Json&, SignUpDone done) override {
    ++signUps;
    done(QStringLiteral("auth-new"), nullptr);
  }
  void invokeFunction(const QString&, const Json&, JsonDone done) override {
    // One status serves every function name: 200 succeeds, 500 fails with a BackendError carrying
    // that status.
    if (mailStatus >= 400)
      return done(Json(), std::make_exception_ptr(backend::BackendError(backend::BackendError::Kind::Function,
                                                                        mailStatus, {}, QStringLiteral("down"))));
    done(Json::object(), nullptr);
  }
  // These drop their callback, so a caller that waits for done sees no completion.
  void updateSignedInEmail(const QString&, Done) override {}
  void updateSignedInPassword(const QString&, Done) override {}
  void storageUpload(const QString&, const QString&, const QByteArray&, const QString&, Done) override {}
  void storageDownload(const QString&, const QString&, BytesDone) override {}
  void storageRemove(const QString&, const QStringList&, Done) override {}

  int count(const QString& name) const {
    return int(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == name; }));
  }
  // Gives the latest parameters, or null if the name was not called. The pointer leads into calls
  // and can go stale once a further call is recorded.
  const Json* last(const QString& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->first == name) return &it->second;
    return nullptr;
  }
};

struct AdminFixture : ::testing::Test {
  QTemporaryDir dir;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  std::vector<QPointer<QWidget>> screens;
  std::vector<QPointer<QDialog>> dialogs;
  QStringList snacks;

  static void SetUpTestSuite() {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    nav::Navigator::setTransitionsEnabled(false);
  }

  void SetUp() override {
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    providers::masterDataProviders(*c).overrideBackendAccess(backend);
    auto& host = nav::screenHost();
    host.pushScreen = [this](QWidget*, QWidget* s, std::function<void()>) { screens.emplace_back(s); };
    host.popScreen = [](QWidget* s) { s->deleteLater(); };
    host.showDialog = [this](QWidget*, QDialog* d, std::function<void(int)> done) {
      d->setAttribute(Qt::WA_DeleteOnClose);
      // show() does not block, so the result reaches the caller through finished.
      QObject::connect(d, &QDialog::finished, d, [done](int r) {
        if (done) done(r);
      });
      dialogs.emplace_back(d);
      d->show();
    };
  }
  // Dialogs and screens may already be deleted, hence the QPointer checks. Widgets go first, then
  // queued events, and the container last, because both may still reach into it.
  void TearDown() override {
    for (auto& d : dialogs)
      if (d) delete d.data();
    for (auto& w : screens)
      if (w) delete w.data();
    drainEvents();
    nav::resetScreenHost();
    c.reset();
  }

  // The text of the snack bar now shown over `w`'s window, or empty.
  static QString snackText(QWidget* w) {
    auto* bar = KugelixSnackBar::current(w);
    return bar ? bar->message() : QString();
  }
  // isVisibleTo(w) leaves out hidden labels, yet works even when w itself is not on screen.
  static QStringList labelTexts(QWidget* w, const QString& name = {}) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name))
      if (l->isVisibleTo(w)) out << l->text();
    return out;
  }
};

// Without a value for suspended the key is missing altogether, a case of its own beside false.
inline Json orgRow(const QString& id, const QString& name, std::optional<bool> suspended = std::nullopt,
                   int players = 0, int members = 0) {
  Json j{
      {"id", id.toStdString()}, {"name", name.toStdString()}, {"active_players", players}, {"member_count", members}};
  if (suspended) j["suspended"] = *suspended;
  return j;
}

}  // namespace kx::test
