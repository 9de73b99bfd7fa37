#pragma once
// The order in which people read names: the collation of the application's
// language ("Ö" beside "O", not after "Z"), case set aside.
#include <QCollator>
#include <QString>
#include <QStringList>

#include "l10n/text.h"

namespace kx {

QCollator nameCollator(Language lang);
// For the installed language (German before one is installed).
QCollator nameCollator();
// `names` in that order; equal names keep their order.
void sortNames(QStringList& names, Language lang);
void sortNames(QStringList& names);

}  // namespace kx
