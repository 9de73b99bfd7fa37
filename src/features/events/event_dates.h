/*
 * Turns a date or time into German, French or US English text: a skeleton name picks a Qt pattern
 * for the language, and QLocale supplies the month and day names.
 */
#pragma once
// Interim: the people's date formatter of the PDF service replaces this file.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

#include "core/util/timestamp.h"
#include "l10n/text.h"

namespace kx {

// For 5 March 2024, yMMMMd gives "5. März 2024", "5 mars 2024" or "March 5, 2024". A language
// other than German or French uses the English patterns, and an unknown skeleton falls back to
// "2024-03-05". Hm is the one skeleton that reads the time; the others ignore it.
inline QString formatDate(QStringView skeleton, Language lang, QDate date, QTime time = QTime(0, 0)) {
  const bool de = lang == Language::de, fr = lang == Language::fr;
  const QLocale loc(de ? QStringLiteral("de") : fr ? QStringLiteral("fr") : QStringLiteral("en_US"));
  QString p;
  if (skeleton == u"yMMMMEEEEd") p = de ? "dddd, d. MMMM yyyy" : fr ? "dddd d MMMM yyyy" : "dddd, MMMM d, yyyy";
  else if (skeleton == u"MMMMEEEEd") p = de ? "dddd, d. MMMM" : fr ? "dddd d MMMM" : "dddd, MMMM d";
  else if (skeleton == u"yMMMMd") p = de ? "d. MMMM yyyy" : fr ? "d MMMM yyyy" : "MMMM d, yyyy";
  else if (skeleton == u"yMMMEd") p = de ? "ddd, d. MMM yyyy" : fr ? "ddd d MMM yyyy" : "ddd, MMM d, yyyy";
  else if (skeleton == u"yMMMd") p = de ? "d. MMM yyyy" : fr ? "d MMM yyyy" : "MMM d, yyyy";
  else if (skeleton == u"MMMd") p = de ? "d. MMM" : fr ? "d MMM" : "MMM d";
  else if (skeleton == u"yMMMM") p = "MMMM yyyy";
  else if (skeleton == u"MMM") p = "MMM";
  else if (skeleton == u"EEEE") p = "dddd";
  else if (skeleton == u"E") p = "ddd";
  else if (skeleton == u"Hm") return loc.toString(time, QStringLiteral("HH:mm"));
  else p = "yyyy-MM-dd";
  return loc.toString(date, p);
}

// The conversion to local time comes before the split into fields, because it can change the day:
// 23:30 UTC is 00:30 on the next day at UTC+1.
inline QString formatDate(QStringView skeleton, Language lang, const Timestamp& when) {
  const auto f = when.toLocal().fields();
  return formatDate(skeleton, lang, QDate(int(f.year), f.month, f.day), QTime(f.hour, f.minute, f.second));
}

}  // namespace kx
