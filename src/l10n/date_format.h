#pragma once
// Dates and times for people, in the application's three languages.
//
// A skeleton names the fields to show ("yMMMd", "yMd", "yMEd", "Hm",
// "yMMMMEEEEd", ...); each language orders and punctuates them its own way.
// The text is the one ICU gives for the skeleton's best pattern: "yMMMd" of
// 3 May 2025 is "3. Mai 2025", "May 3, 2025" and "3 mai 2025".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include "l10n/text.h"

namespace kx {

class Timestamp;

// The instant in the local zone.
QString formatDate(QStringView skeleton, Language lang, const Timestamp& when);
QString formatDate(QStringView skeleton, Language lang, const QDateTime& when);
// The calendar fields as given, no zone involved.
QString formatDate(QStringView skeleton, Language lang, QDate date, QTime time = QTime(0, 0));

// A locale name such as "de", "en_GB" or "fr-CA" counts by its language;
// any other language shows German, as the application does.
Language dateLanguage(QStringView localeName);

// The pattern ICU picks for a skeleton ("yMd" in German is "d.M.y").
QString datePattern(QStringView skeleton, Language lang);

}  // namespace kx
