#pragma once
// Whose the unsent changes and the private rows of the local file are: the
// account that was signed in when they were made or pulled. Another account
// never sends them, and never sees the private rows (inbox messages are read
// per member on the server; refusals name the changes that were refused).
#include <QString>
#include <optional>

#include "core/db/app_database.h"
#include "core/util/errors.h"

namespace kx::sync {

// A sign-in or a sync of one account while another one's changes wait.
class OtherAccountsChanges : public StateError {
 public:
  explicit OtherAccountsChanges(int64_t waiting)
      : StateError(QStringLiteral("unsent_changes_of_another_account: %1 waiting").arg(waiting)), waiting_(waiting) {}
  int64_t waiting() const { return waiting_; }

 private:
  int64_t waiting_;
};

class OutboxAccount {
 public:
  // The tables whose rows the server shows each member differently: read
  // again for a new account rather than kept from the last.
  static const QStringList& privateTables();

  static void ensureInstalled(db::AppDatabase& db);
  // The backend user id the file's changes belong to; none for a file no
  // account has used yet (or one made before this was kept).
  static std::optional<QString> account(db::AppDatabase& db);
  // Before `account` works on the file. Answers the changes of another
  // account still waiting; then nothing changed, and nothing may be sent. With
  // none waiting the file is `account`'s from now on: the private rows of an
  // earlier account are forgotten here and read again from the server. A
  // file no account was noted for, with its rows and waiting changes, is
  // taken as this one's.
  static int64_t takeOver(db::AppDatabase& db, const QString& account);
  // The member's unsent changes thrown away, at his request: the outbox and
  // the field times emptied, the rows made here and never sent removed, and
  // every table read again from the server, which brings back what the
  // discarded changes had changed. Answers the entries discarded.
  static int64_t discardUnsent(db::AppDatabase& db);
};

}  // namespace kx::sync
