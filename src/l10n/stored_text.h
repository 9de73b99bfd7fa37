#pragma once
// Texts the program writes into stored records for readers of every language
// (the notices it sends): kept as the table text they say and its values, and
// put into the reader's words when shown. The stored form starts with the
// German wording, so that it reads as German where nothing decodes it; a
// stored text without the mark (written by a person, or kept from before)
// shows as it stands. Notices reach the server from the members' devices, so
// a text is known as the program's by saying exactly what it stands as, not
// by its mark.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "l10n/text.h"

namespace kx {

// `text` (a text of the tables, its %1, %2, ... filled with `values`) in its
// stored form. A text of no table is stored as its German wording alone.
QString storedText(const Text& text, const QStringList& values = {});
// A stored text of several pieces (the lines of a notice): texts of the
// tables with their values, and words of no language (names, line breaks)
// between them, stored as one text that reads as the German whole.
class StoredLines {
 public:
  StoredLines& add(const Text& text, const QStringList& values = {});
  // A text whose %1 is a day, written on the reader's device in his
  // language (`skeleton` as formatDate takes it), %2 ... the values.
  StoredLines& addDated(const Text& text, QDate day, const QString& skeleton, const QStringList& values = {});
  StoredLines& plain(const QString& words);
  bool isEmpty() const;
  QString stored() const;

 private:
  struct Piece {
    const Text* text;
    QStringList values;
    QString plain;
    QDate day;
    QString skeleton;
  };
  std::vector<Piece> pieces_;
};

// A stored text as the reader of `lang` sees it: the program's own in the
// reader's words; a marked text whose German is not what its mark says (a
// person's words dressed as the program's) as it was typed.
QString shownText(const QString& stored, Language lang);

// What a person typed, as it is stored and shown: without the mark's
// invisible separator, so that his words never read as a program's text.
QString typedWords(const QString& typed);

}  // namespace kx
