#pragma once
// One running application per data folder: two runs on one database file
// would each read rows the other is changing. The first run holds the
// folder's lock file and listens for later starts; a later start asks it to
// come to the front and ends. A lock left by a run that crashed is taken over.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace kx {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome {
    first,        // this run holds the folder
    raisedOther,  // another run holds it and was asked to come to the front
    refused,      // another run holds it and does not answer
  };
  static inline const QString kLockName = QStringLiteral("kugelix.lock");

  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  Outcome outcome() const { return outcome_; }
  const QString& folder() const { return folder_; }
  // Called in the first run whenever a later start on the same folder asks
  // for it (the window to the front).
  void setOnLaterStart(std::function<void()> f) { onLaterStart_ = std::move(f); }

 private:
  void listen();
  QString serverName() const;

  QString folder_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  Outcome outcome_ = Outcome::first;
  std::function<void()> onLaterStart_;
};

}  // namespace kx
