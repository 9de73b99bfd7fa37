/*
 * Turns repository records into what the administration console shows: filtered and sorted lists,
 * counts, role choices, display texts and input checks. The functions keep no state between calls
 * and work on copies, so the caller's lists stay untouched. A missing optional value is given a
 * neutral meaning, such as not suspended or zero players, or its part of the text is left out. The
 * audit and tournament lines are built from the smaller label functions here.
 */
#include "features/admin/admin_rules.h"

#include <algorithm>

#include "l10n/date_format.h"
#include "l10n/texts/admin_texts.h"
#include "shared/text/form_rules.h"

namespace kx::admin {

namespace ex = texts::adminEditor;
namespace sx = texts::adminSections;

QString consoleQuery(const QString& typed) { return typed.trimmed().toLower(); }

// Expects the query in the form consoleQuery returns. Only the name is lower-cased here, so a
// query with capitals would match nothing.
std::vector<OrgAdminView> visibleOrganizations(const std::vector<OrgAdminView>& all, const QString& query,
                                               OrgFilter filter, OrgSort sort) {
  std::vector<OrgAdminView> out;
  for (const auto& o : all) {
    if (!query.isEmpty() && !o.name.toLower().contains(query)) continue;
    // An unknown state counts as not suspended, and dashboardOf counts the same way, so the
    // filters and the totals agree.
    const bool suspended = o.suspended.value_or(false);
    if (filter == OrgFilter::active && suspended) continue;
    if (filter == OrgFilter::suspended && !suspended) continue;
    out.push_back(o);
  }
  // Plain character order of the lower-cased names, no language's collation.
  auto byName = [](const OrgAdminView& a, const OrgAdminView& b) { return a.name.toLower() < b.name.toLower(); };
  switch (sort) {
    case OrgSort::name: std::stable_sort(out.begin(), out.end(), byName); break;
    case OrgSort::activity:
      // Newest activity first, then organisations without a date, sorted among themselves by name.
      // Two equal timestamps keep the order of the input, because the sort is stable.
      std::stable_sort(out.begin(), out.end(), [&](const OrgAdminView& a, const OrgAdminView& b) {
        if (a.lastActivityAt && b.lastActivityAt) return b.lastActivityAt->micros() < a.lastActivityAt->micros();
        if (a.lastActivityAt || b.lastActivityAt) return bool(a.lastActivityAt);
        return byName(a, b);
      });
      break;
    case OrgSort::players:
      std::stable_sort(out.begin(), out.end(), [&](const OrgAdminView& a, const OrgAdminView& b) {
        // A missing count ranks with 0, below any organisation that has players; equal counts fall
        // back to the name.
        const int64_t pa = a.activePlayers.value_or(0), pb = b.activePlayers.value_or(0);
        if (pa != pb) return pa > pb;
        return byName(a, b);
      });
      break;
  }
  return out;
}

OrgDashboard dashboardOf(const std::vector<OrgAdminView>& all) {
  OrgDashboard d;
  d.total = int(all.size());
  d.suspended =
      int(std::count_if(all.begin(), all.end(), [](const OrgAdminView& o) { return o.suspended.value_or(false); }));
  // Derived rather than counted, so the two parts add up to the total: 10 organisations with 3
  // suspended give 7 active.
  d.active = d.total - d.suspended;
  return d;
}

// Two badges are there in any case. An organisation with 12 members that is suspended has 4; a
// missing or zero member count adds none.
int tileBadgeCount(const OrgAdminView& org) {
  return 2 + (org.memberCount.value_or(0) >= 1 ? 1 : 0) + (org.suspended.value_or(false) ? 1 : 0);
}

// The position in the list is not the role number: index 1 holds role 6. Callers must map a
// selected index through the list.
const std::vector<int>& userRoleChoices() {
  static const std::vector<int> roles{0, 6, 2, 1, 3, 4, 5};
  return roles;
}

const std::vector<int>& defaultRoleChoices() {
  static const std::vector<int> roles{0, 6, 2, 4, 5};
  return roles;
}

// The comparison is case-sensitive: " Club " confirms "Club", but "club" does not. A blank name
// can never be confirmed, otherwise an empty field would match it.
bool deleteConfirmed(const QString& typed, const QString& name) {
  const QString n = name.trimmed();
  return !n.isEmpty() && typed.trimmed() == n;
}

QString deletePrompt(const AppLocalizations& l, const QString& name) {
  return l(ex::typePromptBefore) + name + l(ex::typePromptAfter);
}

bool usersSearchShown(size_t count) { return count > 5; }

// Takes the raw typed text and normalises it itself, unlike visibleOrganizations. A blank query
// gives the whole list back in its order.
std::vector<OrgUserView> filteredUsers(const std::vector<OrgUserView>& users, const QString& query) {
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return users;
  std::vector<OrgUserView> out;
  for (const auto& u : users)
    if (u.username.toLower().contains(q) || u.email.toLower().contains(q)) out.push_back(u);
  return out;
}

QString auditActionLabel(const AppLocalizations& l, const QString& action) {
  if (action == QLatin1String("org_create")) return l(sx::actionOrgCreate);
  if (action == QLatin1String("org_update")) return l(sx::actionOrgUpdate);
  if (action == QLatin1String("org_delete")) return l(sx::actionOrgDelete);
  if (action == QLatin1String("user_role")) return l(sx::actionUserRole);
  if (action == QLatin1String("user_delete")) return l(sx::actionUserDelete);
  if (action == QLatin1String("admin_create")) return l(sx::actionAdminCreate);
  // An action without a text of its own is shown by its raw code, so the entry does not lose its
  // title.
  return action;
}

QString auditTitle(const AppLocalizations& l, const OrgAuditEntry& e) {
  QString t = auditActionLabel(l, e.action);
  if (e.detail && !e.detail->isEmpty()) t += QStringLiteral(" · ") + *e.detail;
  return t;
}

// Collects only the parts that exist before joining, so a missing date or actor leaves no stray
// separator.
QString auditSubtitle(const AppLocalizations& l, const OrgAuditEntry& e) {
  QStringList parts;
  if (e.createdAt)
    parts << formatDate(u"yMd", l.language(), *e.createdAt) + QLatin1Char(' ') +
                 formatDate(u"Hm", l.language(), *e.createdAt);
  if (e.actorName && !e.actorName->isEmpty()) parts << *e.actorName;
  return parts.join(QStringLiteral(" · "));
}

// Types 1 to 4 have their own texts; any other number, 0 included, is shown as a pyramid.
QString tournamentTypeText(const AppLocalizations& l, int64_t type) {
  switch (type) {
    case 1: return l(sx::typeChampionship);
    case 2: return l(sx::typeMini);
    case 3: return l(sx::typeBagTag);
    case 4: return l(sx::typeTournament);
    default: return l(sx::typePyramid);
  }
}

QString participantsText(const AppLocalizations& l, int64_t count) {
  if (count == 0) return l(sx::noParticipants);
  if (count == 1) return l(sx::oneParticipant);
  return l.countPlural(count, sx::participantsOne, sx::participantsOther);
}

QString runningSubtitle(const AppLocalizations& l, const OrgRunningTournament& t) {
  QStringList parts{tournamentTypeText(l, t.type), participantsText(l, t.participants)};
  // Joined separately so that the dash appears only between two dates; a lone start or end date
  // stands without it.
  QStringList dates;
  if (t.startDate) dates << formatDate(u"yMd", l.language(), *t.startDate);
  if (t.endDate) dates << formatDate(u"yMd", l.language(), *t.endDate);
  if (!dates.isEmpty()) parts << dates.join(QStringLiteral(" – "));
  if (t.venueName && !t.venueName->isEmpty()) parts << *t.venueName;
  return parts.join(QStringLiteral(" · "));
}

// The format of the e-mail is checked first: "abc" with an empty user name reports the invalid
// address, while an empty address reports a required field.
std::optional<QString> adminFieldsError(const AppLocalizations& l, const QString& username, const QString& email) {
  const QString name = username.trimmed(), mail = email.trimmed();
  if (!mail.isEmpty() && !isValidEmail(mail)) return l(ex::invalidEmail);
  if (mail.isEmpty() || name.isEmpty()) return l(ex::required);
  return std::nullopt;
}

}  // namespace kx::admin
