/*
 * Lets tests play the remote side of the program without a network. The asynchronous overrides
 * note their arguments straight away and hand the reply, as a closure, to answer(), which runs it
 * on the spot or parks it in held while holdAnswers is set; release() then runs what is parked in
 * call order. Test code steers the replies through the public fields, and awaitResult and
 * awaitDone pump events until a future has finished.
 */
#pragma once
// A backend that answers from memory, records every call and can hold its
// answers back until the test releases them.
#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/repositories/backend_access.h"
#include "support/event_loop.h"

namespace kx::test {

class FakeBackend : public BackendAccess {
 public:
  bool cloud = true;
  bool session = true;
  bool holdAnswers = false;  // answers wait in `held` until release()
  std::vector<std::function<void()>> held;

  struct Call {
    QString name;
    Json params;
  };
  std::vector<Call> procedureCalls;
  std::function<void(const QString&, const Json&, JsonDone)> procedure = [](const QString&, const Json&, JsonDone d) {
    d(Json(), nullptr);
  };
  std::vector<Call> functionCalls;
  std::exception_ptr functionError;
  std::vector<Call> signUps;
  QString signUpPassword;
  std::optional<QString> signUpUserId = QStringLiteral("auth-1");
  std::exception_ptr signUpError;

  QHash<QString, QByteArray> objects;
  QStringList uploads, downloads, removals;
  std::exception_ptr uploadError;

  bool isCloudEnabled() const override { return cloud; }
  bool hasSession() const override { return session; }

  void callProcedure(const QString& name, const Json& params, JsonDone done) override {
    procedureCalls.push_back({name, params});
    // Captures by value because the reference parameters may be gone by the time a held answer
    // runs. The procedure field is looked up at that point too, so a handler replaced before
    // release() is the one that answers.
    answer([=, this] { procedure(name, params, done); });
  }
  void signUpSeparately(const QString& email, const QString& password, const Json& metadata, SignUpDone done) override {
    Json p = metadata;
    p["email"] = email.toStdString();
    signUps.push_back({QStringLiteral("signUp"), p});
    signUpPassword = password;
    answer([=, this] { done(signUpError ? std::nullopt : signUpUserId, signUpError); });
  }
  void invokeFunction(const QString& name, const Json& body, JsonDone done) override {
    functionCalls.push_back({name, body});
    answer([=, this] { done(Json(), functionError); });
  }
  void updateSignedInEmail(const QString& email, Done done) override {
    functionCalls.push_back({QStringLiteral("updateEmail"), Json(email.toStdString())});
    answer([=] { done(nullptr); });
  }
  void updateSignedInPassword(const QString&, Done done) override {
    functionCalls.push_back({QStringLiteral("updatePassword"), Json()});
    answer([=] { done(nullptr); });
  }
  void storageUpload(const QString&, const QString& path, const QByteArray& bytes, const QString&, Done done) override {
    uploads << path;
    // The store changes with the answer, not with the call: a held upload is already listed in
    // uploads but absent from objects until release().
    answer([=, this] {
      if (!uploadError) objects.insert(path, bytes);
      done(uploadError);
    });
  }
  void storageDownload(const QString&, const QString& path, BytesDone done) override {
    downloads << path;
    answer([=, this] {
      if (objects.contains(path)) done(objects.value(path), nullptr);
      else done({}, std::make_exception_ptr(KxError(QStringLiteral("not found"))));
    });
  }
  void storageRemove(const QString&, const QStringList& paths, Done done) override {
    removals << paths;
    answer([=, this] {
      for (const auto& p : paths) objects.remove(p);
      done(nullptr);
    });
  }

  void release() {
    // Moved out first, since a callback may make a new call: with holdAnswers still set, its
    // answer lands in the emptied held and waits for the next release() instead of growing the
    // vector being walked.
    auto pending = std::move(held);
    held.clear();
    for (auto& f : pending) f();
  }

 private:
  void answer(std::function<void()> f) {
    if (holdAnswers) held.push_back(std::move(f));
    else f();
  }
};

// The result of a future, after running the event loop until it finished.
template <class T>
T awaitResult(QFuture<T> f) {
  while (!f.isFinished()) pumpEvents();
  return f.result();
}
// Pumping comes first because waitForFinished() blocks the thread, which would starve work that
// needs its event loop.
inline void awaitDone(QFuture<void> f) {
  while (!f.isFinished()) pumpEvents();
  f.waitForFinished();  // rethrows a failure
}

}  // namespace kx::test
