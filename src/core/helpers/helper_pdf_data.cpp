/*
 * Turns a tournament's shifts and sign-ups into the text that the roster's two printed documents
 * show. Both builders index the sign-ups by shift id, split the shifts by local day, then walk the
 * days and format each shift. The index and the day lists hold pointers into the caller's vectors,
 * so they live only within one call.
 */
#include "core/helpers/helper_pdf_data.h"

#include <map>

#include "core/helpers/helper_rules.h"
#include "l10n/date_format.h"

namespace kx::helpers {

namespace {

// The map sorts the days by date, while each day's list keeps the input order; nothing is sorted
// by time here. `shifts` must outlive the result, which points at its elements.
std::map<QDate, std::vector<const db::HelperSlot*>> byDay(const std::vector<db::HelperSlot>& shifts) {
  std::map<QDate, std::vector<const db::HelperSlot*>> out;
  for (const auto& s : shifts) out[helperSlotDay(s)].push_back(&s);
  return out;
}

QString timeRange(Language lang, const db::HelperSlot& s) {
  return formatDate(u"Hm", lang, s.startAt) + QStringLiteral("–") + formatDate(u"Hm", lang, s.endAt);
}

QStringList helpersOf(const db::HelperSlot& s, const SignupsBySlot& bySlot, const QHash<QString, QString>& names) {
  QStringList out;
  for (const auto* u : bySlot.value(s.id)) out << names.value(u->playerId, QStringLiteral("—"));
  return out;
}

QString dayLabel(const AppLocalizations& l, QDate day) { return formatDate(u"yMMMMEEEEd", l.language(), day); }

}  // namespace

std::vector<PdfHelperGridDay> helperGridDays(const AppLocalizations& l, const std::vector<db::HelperSlot>& shifts,
                                             const std::vector<db::HelperSlotSignup>& signups,
                                             const QHash<QString, QString>& names) {
  const auto bySlot = signupsBySlot(signups);
  std::vector<PdfHelperGridDay> out;
  for (const auto& [day, daySlots] : byDay(shifts)) {
    PdfHelperGridDay d;
    d.dayLabel = dayLabel(l, day);
    // Maps a title to its index in `d.columns`, for this day only. Titles A, B, A give two
    // columns, the first with two cells.
    QHash<QString, size_t> column;
    for (const auto* s : daySlots) {
      const QString key = helperSlotTitle(l, *s);
      auto it = column.find(key);
      if (it == column.end()) {
        // The size is read before the push below, so it is the index the new column will get.
        it = column.insert(key, d.columns.size());
        d.columns.push_back({key, {}});
      }
      d.columns[*it].cells.push_back(
          {timeRange(l.language(), *s), s->location.value_or(QString()).trimmed(), helpersOf(*s, bySlot, names)});
    }
    out.push_back(std::move(d));
  }
  return out;
}

std::vector<PdfHelperListGroup> helperListGroups(const AppLocalizations& l, const std::vector<db::HelperSlot>& shifts,
                                                 const std::vector<db::HelperSlotSignup>& signups,
                                                 const QHash<QString, QString>& names) {
  const auto bySlot = signupsBySlot(signups);
  std::vector<PdfHelperListGroup> out;
  for (const auto& [day, daySlots] : byDay(shifts)) {
    PdfHelperListGroup g;
    g.dayLabel = dayLabel(l, day);
    for (const auto* s : daySlots)
      g.rows.push_back({timeRange(l.language(), *s), helperSlotTitle(l, *s), s->location.value_or(QString()).trimmed(),
                        helpersOf(*s, bySlot, names)});
    out.push_back(std::move(g));
  }
  return out;
}

}  // namespace kx::helpers
