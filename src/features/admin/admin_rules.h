#pragma once
// The administration console's rules that a test reaches without pixels: the
// console's visible list and dashboard, the editor's delete check, the
// sections' texts and filters.
#include <QString>
#include <vector>

#include "core/repositories/superadmin_repository.h"
#include "l10n/app_localizations.h"

namespace kx::admin {

enum class OrgFilter { all, active, suspended };
enum class OrgSort { name, activity, players };

// The query as the console keeps it: trimmed and lower-cased.
QString consoleQuery(const QString& typed);
// Search (name contains the query), filter and sort over a copy.
std::vector<OrgAdminView> visibleOrganizations(const std::vector<OrgAdminView>& all, const QString& query,
                                               OrgFilter filter, OrgSort sort);
struct OrgDashboard {
  int total = 0, active = 0, suspended = 0;
};
OrgDashboard dashboardOf(const std::vector<OrgAdminView>& all);
// The badges of a tile: players, tournaments this year, members (≥ 1), suspended.
int tileBadgeCount(const OrgAdminView& org);

// The roles the drop-downs offer, in their order; the default role of new
// members never offers 3 or 1 (every code joiner would become superadmin or
// admin, a right an admin grants only to a person he chose).
const std::vector<int>& userRoleChoices();
const std::vector<int>& defaultRoleChoices();

// The delete dialog's button: the typed text, trimmed, equals the name,
// trimmed, and that name is not empty.
bool deleteConfirmed(const QString& typed, const QString& name);
QString deletePrompt(const AppLocalizations& l, const QString& name);

// Users with more than 5 get a search; the query matches user name or e-mail.
bool usersSearchShown(size_t count);
std::vector<OrgUserView> filteredUsers(const std::vector<OrgUserView>& users, const QString& query);

QString auditActionLabel(const AppLocalizations& l, const QString& action);
QString auditTitle(const AppLocalizations& l, const OrgAuditEntry& e);
QString auditSubtitle(const AppLocalizations& l, const OrgAuditEntry& e);

QString tournamentTypeText(const AppLocalizations& l, int64_t type);
QString participantsText(const AppLocalizations& l, int64_t count);
QString runningSubtitle(const AppLocalizations& l, const OrgRunningTournament& t);

// The first-admin card: the error text for the typed fields, none when they go.
std::optional<QString> adminFieldsError(const AppLocalizations& l, const QString& username, const QString& email);

}  // namespace kx::admin
