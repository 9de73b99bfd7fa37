#pragma once
// Texts the program writes into stored records for readers of every language
// (the notices it sends): kept as the table text they say and its values, and
// put into the reader's words when shown. The stored form starts with the
// German wording, so that it reads as German where nothing decodes it; a
// stored text without the mark (written by a person, or kept from before)
// shows as it stands.
#include <QString>
#include <QStringList>

#include "l10n/text.h"

namespace kx {

// `text` (a text of the tables, its %1, %2, ... filled with `values`) in its
// stored form. A text of no table is stored as its German wording alone.
QString storedText(const Text& text, const QStringList& values = {});
// A stored text as the reader of `lang` sees it.
QString shownText(const QString& stored, Language lang);

}  // namespace kx
