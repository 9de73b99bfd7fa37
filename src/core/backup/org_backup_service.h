#pragma once
// Saves one organisation's data as a JSON document, restores such a document,
// and writes the organisation's player list as CSV.
#include <QString>
#include <optional>

#include "core/db/app_database.h"
#include "core/db/tables/organizations.h"
#include "core/util/errors.h"
#include "core/util/json.h"

namespace kx {

// Who restores: a backup file is outside input, so a restore writes only what
// this user could set by hand (see importOrg).
struct RestoringUser {
  QString userId;
  int role = 0;  // users.role code
};

// A row of a backup the restore does not take: the table (its SQL name), the
// row's place in it (from 1), the field, and what is wrong with it. Nothing
// of the file is restored then.
class BackupRowFault : public InvalidDataException {
 public:
  enum class Kind { missing, wrongKind, foreignClub };
  BackupRowFault(Kind kind, QString table, int row, QString field, QString value);
  Kind kind() const { return kind_; }
  const QString& table() const { return table_; }
  int row() const { return row_; }
  const QString& field() const { return field_; }
  // The value as the file has it, shortened; empty when missing.
  const QString& value() const { return value_; }

 private:
  Kind kind_;
  QString table_;
  int row_;
  QString field_;
  QString value_;
};

class OrgBackupService {
 public:
  static constexpr const char* kFormat = "kugelix-org-backup";
  static constexpr int kFormatVersion = 1;

  explicit OrgBackupService(db::AppDatabase& db) : db_(db) {}

  Json exportOrg(const QString& organizationId);
  // One transaction; returns the rows written. Users and invitations are
  // restored only by an admin or superadmin, never their own row, never with
  // a role above the restorer's, never a backend identity or invitation token.
  // With `clubRow`, the club's own row is checked and handed back there
  // instead of written (its settings then go their own way).
  // Without `invitations`, the file's invitations are left out (counted in
  // `invitationsLeftOut`): the server takes invitations only as it makes them.
  int importOrg(const Json& document, const RestoringUser& restorer, std::optional<db::Organization>* clubRow = nullptr,
                bool invitations = true, int* invitationsLeftOut = nullptr);
  static bool isBackupDocument(const Json& document);
  static std::optional<QString> backupOrganizationId(const Json& document);
  QString playersCsv(const QString& organizationId);

  // "kugelix-backup-2025-03-07.json" for the local date of `now`.
  static QString backupFileName(const Timestamp& now);

 private:
  db::AppDatabase& db_;
};

}  // namespace kx
