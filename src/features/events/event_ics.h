#pragma once
// Club dates as iCalendar files (RFC 5545): one date of one event, or every
// upcoming date of the club, saved through the save dialog as UTF-8 without
// a byte-order mark.
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/club_events.h"

class QWidget;

namespace kx::events {

class EventIcs {
 public:
  // Saves that one date, whatever its status.
  static void exportDate(QWidget* context, const db::ClubEvent& event, const db::ClubEventOccurrence& occurrence);
  // Saves the scheduled dates that ended less than 12 hours ago or later; says
  // so and opens no dialog when there is none.
  static void exportAll(QWidget* context, const std::vector<db::ClubEvent>& events,
                        const std::vector<db::ClubEventOccurrence>& occurrences);

  // ---- the file's text ----
  static QString dateCalendar(const db::ClubEvent& event, const db::ClubEventOccurrence& occurrence,
                              const Timestamp& now);
  // None when no date is upcoming.
  static std::optional<QString> allCalendar(const std::vector<db::ClubEvent>& events,
                                            const std::vector<db::ClubEventOccurrence>& occurrences,
                                            const Timestamp& now);
  // Backslash, line breaks (CR LF, CR and LF each as "\n"), comma and semicolon escaped.
  static QString escape(const QString& text);
  // yyyyMMdd'T'HHmmss'Z' in UTC.
  static QString stamp(const Timestamp& t);
  // The title cut to ASCII letters, digits, blanks, "_" and "-", blanks as "_"; "event" when nothing is left.
  static QString safeName(const QString& title);
  // Content lines folded at 75 octets (never inside a UTF-8 character), each ending in CR LF.
  static QString joinLines(const QStringList& lines);

  static inline const QString kAllFileName = QStringLiteral("kugelix-termine.ics");

 private:
  static QStringList vevent(const db::ClubEvent& event, const db::ClubEventOccurrence& occurrence,
                            const QString& dtstamp);
  static void save(QWidget* context, const QString& fileName, const QString& text);
};

}  // namespace kx::events
