#pragma once
// The administration console's way to the data of every organisation: each
// operation is one remote procedure of the hosted backend (nothing local).
// Without a cloud configuration every call fails with "cloud_disabled" before
// anything is sent; backend refusals become StateError with the backend's
// text; other failures (network, a malformed row) pass on unchanged.
#include <QFuture>
#include <QString>
#include <optional>
#include <vector>

#include "core/repositories/backend_access.h"
#include "core/util/json.h"
#include "core/util/timestamp.h"

namespace kx {

// One organisation as the console sees it.
struct OrgAdminView {
  QString id;
  QString name;
  std::optional<bool> venuesEnabled, emailNotificationsEnabled, chatEnabled, selfServiceSignup;
  std::optional<int64_t> defaultMemberRole;
  std::optional<QString> joinCode;
  std::optional<bool> joinCodeActive;
  std::optional<QString> responsibleName, responsibleEmail, logoData, mainVenueName;
  std::optional<double> mainVenueLat, mainVenueLng;
  std::optional<bool> suspended;
  std::optional<int64_t> activePlayers, memberCount, tournamentsYear;
  std::optional<Timestamp> lastActivityAt;

  // Throws InvalidDataException for a row without a text id or with a
  // non-text value in a text field.
  static OrgAdminView fromMap(const Json& row);
};

struct OrgCounts {
  int64_t activePlayers = 0, tournaments = 0, tournamentsYear = 0, running = 0, members = 0;
  static OrgCounts fromMap(const Json& row);
};

struct OrgAuditEntry {
  std::optional<Timestamp> createdAt;
  QString action;
  std::optional<QString> actorName, detail;
  static OrgAuditEntry fromMap(const Json& row);
};

struct OrgUserView {
  QString id, username, email;
  int64_t role = 0;
  std::optional<QString> playerId;
  static OrgUserView fromMap(const Json& row);
};

struct OrgRunningTournament {
  QString id, name;
  int64_t type = 0, participants = 0;
  std::optional<Timestamp> startDate, endDate;
  std::optional<QString> venueName;
  bool isTest = false;
  static OrgRunningTournament fromMap(const Json& row);
};

// What `upsertOrganization` sends; absent options go as null.
struct OrgUpsert {
  QString name, responsibleEmail, responsibleName;
  std::optional<QString> id;  // none: create
  std::optional<bool> venuesEnabled, emailNotificationsEnabled, chatEnabled, selfServiceSignup, joinCodeActive,
      suspended;
  std::optional<int64_t> defaultMemberRole;
  std::optional<QString> logoData;
  bool setLogo = false;
  // The procedure's parameters, in the order they are built.
  Json params() const;
};

// The reading rules of the backend's rows, for the records above and tests.
namespace superadmin_rows {
// Text, or none when absent or null; any other type throws InvalidDataException.
std::optional<QString> text(const Json& row, const char* key);
std::optional<bool> flag(const Json& row, const char* key);
std::optional<int64_t> integer(const Json& row, const char* key);
std::optional<Timestamp> dateTime(const Json& row, const char* key);
}  // namespace superadmin_rows

class SuperadminRepository {
 public:
  explicit SuperadminRepository(BackendAccess* backend) : backend_(backend) {}

  QFuture<std::vector<OrgAdminView>> listOrganizations();
  // The organisation's id.
  QFuture<QString> upsertOrganization(const OrgUpsert& org);
  // At most 50 entries, in the backend's order.
  QFuture<std::vector<OrgAuditEntry>> orgAudit(const QString& organizationId);
  // Zeros when no row comes back.
  QFuture<OrgCounts> orgCounts(const QString& organizationId);
  QFuture<void> deleteOrganization(const QString& organizationId);
  // Signs the first administrator up through a separate client (the
  // superadmin stays signed in), adds the club's role-1 user row and asks for
  // the password mail. Answers whether that mail went out: a failed mail does
  // not fail the call, the admin exists and can be sent it again.
  QFuture<bool> createOrgAdmin(const QString& email, const QString& organizationId, const QString& username);
  QFuture<std::vector<OrgUserView>> listOrgUsers(const QString& organizationId);
  QFuture<void> deleteUser(const QString& userId);
  QFuture<void> setUserRole(const QString& userId, int64_t role);
  // "cloud_disabled", or "reset_email_failed_<status>" for a refused mail.
  QFuture<void> resendPasswordReset(const QString& email);
  QFuture<std::vector<OrgRunningTournament>> orgRunningTournaments(const QString& organizationId);

  // The sign-up's password: a fixed four-character prefix (upper, lower,
  // digit, punctuation) and a fresh random UUID, 40 characters. Never shown,
  // stored or logged.
  static QString throwawayPassword();

 private:
  QFuture<Json> call(const QString& procedure, const Json& params);

  BackendAccess* backend_;
};

}  // namespace kx
