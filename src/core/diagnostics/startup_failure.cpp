/*
 * Sorts whatever exception stopped the start into a kind the user can act on, and moves a damaged
 * database out of the way. Both functions taking an exception_ptr rethrow it to choose by type,
 * and a null pointer ends as the kind "other". Moving the files is a separate step that the caller
 * has to ask for.
 */
#include "core/diagnostics/startup_failure.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "core/db/damage.h"
#include "core/settings/preference_store.h"

namespace kx {

StartupFailureKind classifyStartupFailure(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const StartupFailure& e) {
    return e.kind();
  } catch (const PreferenceWriteError&) {
    return StartupFailureKind::folderNotWritable;
  } catch (const SqlError& e) {
    switch (e.code()) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT: return StartupFailureKind::databaseDamaged;
      case SQLITE_CANTOPEN:
      case SQLITE_READONLY:
      case SQLITE_PERM: return StartupFailureKind::folderNotWritable;
      default: return StartupFailureKind::other;
    }
  } catch (const StateError& e) {
    // Other state errors leave the switch of handlers and end as "other" below.
    if (e.code() == QLatin1String("database_too_new")) return StartupFailureKind::databaseTooNew;
  } catch (...) {
  }
  return StartupFailureKind::other;
}

StartupFailure describeStartupFailure(std::exception_ptr failure, const QString& databasePath, bool serverCopy) {
  QString raw = QStringLiteral("unknown failure");
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const StartupFailure& e) {
    // Keeps its own path and server-copy flag; the arguments passed here are ignored.
    return e;
  } catch (const db::ForeignJournalError& e) {
    StartupFailure described(StartupFailureKind::databaseDamaged, e.message(), databasePath, serverCopy);
    described.setForeignJournal(e.journal());
    return described;
  } catch (const std::exception& e) {
    raw = QString::fromUtf8(e.what());
  } catch (...) {
  }
  // The handlers above only gathered the text; the kind comes from a second rethrow of the same
  // exception.
  return StartupFailure(classifyStartupFailure(failure), raw, databasePath, serverCopy);
}

QString setDatabaseAside(const QString& databasePath, const QDateTime& now) {
  const QString suffix = QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = databasePath + suffix;
  // A name counts as taken even if only a journal bears it, so that files of two different
  // databases never end up under one name.
  auto taken = [](const QString& t) {
    for (const char* part : {"", "-wal", "-shm", "-journal"})
      if (QFileInfo::exists(t + QLatin1String(part))) return true;
    return false;
  };
  // If "club.db.damaged-20300102-030405" is taken, the next tries end in "-2", then "-3".
  for (int n = 2; taken(target); ++n) target = databasePath + suffix + QLatin1Char('-') + QString::number(n);
  // A log without its database (a foreign one where none is yet) goes aside alone.
  if (QFileInfo::exists(databasePath)
          ? !QFile::rename(databasePath, target)
          : !QFile::rename(databasePath + QStringLiteral("-wal"), target + QStringLiteral("-wal")))
    return {};
  db::DamagedFiles::instance().forget(databasePath);  // a new file at its place starts whole
  // The journals belong to the file set aside; left in place, SQLite would
  // replay them into the fresh database.
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    // The database has moved by now, and each journal gets the same new base name, so SQLite still
    // finds them together.
    const QString from = databasePath + QLatin1String(journal);
    if (QFileInfo::exists(from)) QFile::rename(from, target + QLatin1String(journal));
  }
  return target;
}

}  // namespace kx
