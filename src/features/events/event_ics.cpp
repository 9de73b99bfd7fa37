#include "features/events/event_ics.h"

#include <QHash>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/util/clock.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/text/csv_export.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx::events {

namespace tx = texts::events;

namespace {
using kit::l10n;
const QStringList kHeader = {QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                             QStringLiteral("PRODID:-//Kugelix//Events//EN"), QStringLiteral("CALSCALE:GREGORIAN")};
const QString kFooter = QStringLiteral("END:VCALENDAR");
}  // namespace

QString EventIcs::escape(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\') out += QStringLiteral("\\\\");
    else if (c == u'\r') {
      out += QStringLiteral("\\n");
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') out += QStringLiteral("\\n");
    else if (c == u',') out += QStringLiteral("\\,");
    else if (c == u';') out += QStringLiteral("\\;");
    else out += c;
  }
  return out;
}

QString EventIcs::stamp(const Timestamp& t) {
  const auto f = t.toUtc().fields();
  return QStringLiteral("%1%2%3T%4%5%6Z")
      .arg(f.year, 4, 10, QLatin1Char('0'))
      .arg(f.month, 2, 10, QLatin1Char('0'))
      .arg(f.day, 2, 10, QLatin1Char('0'))
      .arg(f.hour, 2, 10, QLatin1Char('0'))
      .arg(f.minute, 2, 10, QLatin1Char('0'))
      .arg(f.second, 2, 10, QLatin1Char('0'));
}

QString EventIcs::safeName(const QString& title) {
  // Only what a file system forbids goes: letters of every language stay.
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  QString kept;
  for (const QChar c : title.trimmed()) {
    if (c.isSpace()) {
      kept += QLatin1Char(' ');
    } else if (c.category() != QChar::Other_Control && !forbidden.contains(c)) {
      kept += c;
    }
  }
  kept = kept.trimmed();
  // A name may not end in a dot, nor be only dots.
  while (kept.endsWith(QLatin1Char('.'))) kept.chop(1);
  kept = kept.trimmed();
  if (kept.isEmpty()) return QStringLiteral("event");
  return kept.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString EventIcs::joinLines(const QStringList& lines) {
  QByteArray out;
  for (const QString& line : lines) {
    const QByteArray bytes = line.toUtf8();
    qsizetype pos = 0;
    int limit = 75;  // the first line; continuations give one octet to the leading blank
    while (bytes.size() - pos > limit) {
      qsizetype cut = pos + limit;
      while (cut > pos && (uchar(bytes[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
      out += bytes.mid(pos, cut - pos);
      out += "\r\n ";
      pos = cut;
      limit = 74;
    }
    out += bytes.mid(pos);
    out += "\r\n";
  }
  return QString::fromUtf8(out);
}

QStringList EventIcs::vevent(const db::ClubEvent& event, const db::ClubEventOccurrence& o, const QString& dtstamp) {
  QStringList l;
  l << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:") + o.id + QStringLiteral("@kugelix")
    << QStringLiteral("DTSTAMP:") + dtstamp << QStringLiteral("DTSTART:") + stamp(o.startAt)
    << QStringLiteral("DTEND:") + stamp(o.endAt) << QStringLiteral("SUMMARY:") + escape(event.title);
  const QString place = (o.location ? *o.location : event.location.value_or(QString())).trimmed();
  if (!place.isEmpty()) l << QStringLiteral("LOCATION:") + escape(place);
  const QString description = event.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) l << QStringLiteral("DESCRIPTION:") + escape(description);
  l << QStringLiteral("END:VEVENT");
  return l;
}

QString EventIcs::dateCalendar(const db::ClubEvent& event, const db::ClubEventOccurrence& occurrence,
                               const Timestamp& now) {
  QStringList lines = kHeader;
  lines << vevent(event, occurrence, stamp(now)) << kFooter;
  return joinLines(lines);
}

std::optional<QString> EventIcs::allCalendar(const std::vector<db::ClubEvent>& events,
                                             const std::vector<db::ClubEventOccurrence>& occurrences,
                                             const Timestamp& now) {
  QHash<QString, const db::ClubEvent*> byId;
  for (const auto& e : events) byId.insert(e.id, &e);
  const Timestamp from = now.addSeconds(-12 * 3600);
  std::vector<const db::ClubEventOccurrence*> upcoming;
  for (const auto& o : occurrences)
    if (o.status == db::ClubEventOccurrenceStatus::scheduled && o.endAt.isAfter(from)) upcoming.push_back(&o);
  if (upcoming.empty()) return std::nullopt;
  std::stable_sort(upcoming.begin(), upcoming.end(),
                   [](const auto* a, const auto* b) { return a->startAt.isBefore(b->startAt); });
  const QString dtstamp = stamp(now);
  QStringList lines = kHeader;
  for (const auto* o : upcoming)
    if (const auto* e = byId.value(o->eventId)) lines << vevent(*e, *o, dtstamp);
  lines << kFooter;
  return joinLines(lines);
}

void EventIcs::exportDate(QWidget* context, const db::ClubEvent& event, const db::ClubEventOccurrence& occurrence) {
  save(context, safeName(event.title) + QStringLiteral(".ics"),
       dateCalendar(event, occurrence, Clock::instance().nowUtc()));
}

void EventIcs::exportAll(QWidget* context, const std::vector<db::ClubEvent>& events,
                         const std::vector<db::ClubEventOccurrence>& occurrences) {
  const auto text = allCalendar(events, occurrences, Clock::instance().nowUtc());
  if (!text) {
    KugelixSnackBar::showOnMessenger(context, l10n()(tx::noUpcomingDates));
    return;
  }
  save(context, kAllFileName, *text);
}

void EventIcs::save(QWidget* context, const QString& fileName, const QString& text) {
  const auto& l = l10n();
  try {
    const auto path = saveTextFile(context, l(tx::icsDialogTitle), fileName, text, false, QStringLiteral("ics"));
    if (!path) return;
    KugelixSnackBar::showOnMessenger(context, l(tx::icsSaved), std::nullopt, 4000, KugelixSnackBarKind::success);
  } catch (const std::exception& e) {
    KugelixSnackBar::showOnMessenger(context, friendlyError(kit::l10n(), e), std::nullopt, 4000,
                                     KugelixSnackBarKind::error);
  }
}

}  // namespace kx::events
