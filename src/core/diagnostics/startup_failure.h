#pragma once
// Why the program could not start, in terms a member can act on, and the one
// repair it offers: setting a damaged database aside (never deleting or
// rewriting it) so that a fresh one can be started.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

#include "core/util/errors.h"

namespace kx {

enum class StartupFailureKind {
  databaseTooNew,     // written by a newer version of the program
  databaseDamaged,    // not a database, or its contents are broken
  folderNotWritable,  // the data or settings folder cannot be written
  alreadyRunning,     // another run holds the data folder and does not answer
  other,
};

// A failure during start-up with what is known about it: the database file
// concerned (if any) and whether a club's server copy can fill a fresh one.
class StartupFailure : public KxError {
 public:
  StartupFailure(StartupFailureKind kind, const QString& raw, QString databasePath = {}, bool serverCopy = false)
      : KxError(raw), kind_(kind), databasePath_(std::move(databasePath)), serverCopy_(serverCopy) {}
  StartupFailureKind kind() const { return kind_; }
  const QString& databasePath() const { return databasePath_; }
  bool serverCopy() const { return serverCopy_; }
  // A damaged database can be set aside and a fresh one started.
  bool canStartAfresh() const { return kind_ == StartupFailureKind::databaseDamaged && !databasePath_.isEmpty(); }
  // The damage is a write-ahead log beside the file that this program never
  // made (its path); empty for any other damage.
  const QString& foreignJournal() const { return foreignJournal_; }
  void setForeignJournal(const QString& journal) { foreignJournal_ = journal; }
  // The changes of the damaged file that have not reached the server, once
  // counted: none when they cannot be read.
  bool unsentCounted() const { return unsentCounted_; }
  const std::optional<int64_t>& unsentChanges() const { return unsent_; }
  void setUnsentChanges(std::optional<int64_t> n) {
    unsentCounted_ = true;
    unsent_ = n;
  }

 private:
  StartupFailureKind kind_;
  QString databasePath_;
  bool serverCopy_;
  QString foreignJournal_;
  bool unsentCounted_ = false;
  std::optional<int64_t> unsent_;
};

StartupFailureKind classifyStartupFailure(std::exception_ptr failure);
// The failure as a StartupFailure: one already is kept as it is.
StartupFailure describeStartupFailure(std::exception_ptr failure, const QString& databasePath = {},
                                      bool serverCopy = false);

// Renames the database and its journal files to "<file>.damaged-<yyyyMMdd-HHmmss>"
// beside it; their bytes stay as they were. Answers the new name of the
// database file, or empty when it could not be moved (then nothing was).
QString setDatabaseAside(const QString& databasePath, const QDateTime& now);

}  // namespace kx
