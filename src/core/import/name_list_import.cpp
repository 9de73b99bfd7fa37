/*
 * Extracts player names from a spreadsheet grid whose layout is not known beforehand. Blank rows
 * are dropped, then the first remaining row is tested for known heading words, and these decide
 * which columns hold the names. Without usable headings each row is judged by its filled cells
 * alone. Filled columns that were left out are reported by their heading, so the caller can show
 * what was not imported.
 */
#include "core/import/name_list_import.h"

#include <QRegularExpression>
#include <optional>

#include "core/util/text.h"

namespace kx::import {
namespace {

// These lists are compared with cells that went through normalizeHeader(), so entries must be
// lower case with ä, ö, ü and ß already replaced. Other accents survive it, hence both "prenom"
// and "prénom".
const QStringList kFirstNameWords = {
    QStringLiteral("vorname"), QStringLiteral("vornamen"), QStringLiteral("firstname"), QStringLiteral("first name"),
    QStringLiteral("first"),   QStringLiteral("prenom"),   QStringLiteral("prénom"),    QStringLiteral("rufname")};
const QStringList kLastNameWords = {QStringLiteral("nachname"), QStringLiteral("familienname"), QStringLiteral("name"),
                                    QStringLiteral("lastname"), QStringLiteral("last name"),    QStringLiteral("last"),
                                    QStringLiteral("surname"),  QStringLiteral("nom")};
const QStringList kFullNameWords = {QStringLiteral("name"),         QStringLiteral("spieler"),
                                    QStringLiteral("spielerin"),    QStringLiteral("teilnehmer"),
                                    QStringLiteral("teilnehmerin"), QStringLiteral("player"),
                                    QStringLiteral("mitglied"),     QStringLiteral("voller name"),
                                    QStringLiteral("nom complet"),  QStringLiteral("spielername")};
// These words only mark the row as a header; no name column is chosen by them.
const QStringList kOtherHeaderWords = {QStringLiteral("verein"), QStringLiteral("club"), QStringLiteral("ort"),
                                       QStringLiteral("lizenz"), QStringLiteral("lizenznummer")};

QString normalizeHeader(const QString& cell) {
  // Lower case comes first, so the replacements need only the small letters: "GRÖßE" becomes
  // "grosse".
  QString s = cell.toLower();
  s.replace(QChar(0xE4), QLatin1Char('a'));
  s.replace(QChar(0xF6), QLatin1Char('o'));
  s.replace(QChar(0xFC), QLatin1Char('u'));
  s.replace(QChar(0xDF), QStringLiteral("ss"));
  return trimText(s);
}

QString collapseBlanks(const QString& s) {
  static const QRegularExpression runs(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  QString out = s;
  out.replace(runs, QStringLiteral(" "));
  return trimText(out);
}

QString joinNames(const QString& a, const QString& b) {
  QStringList parts;
  for (const QString& p : {trimText(a), trimText(b)})
    if (!p.isEmpty()) parts << p;
  return collapseBlanks(parts.join(QLatin1Char(' ')));
}

// "Müller, Hans" becomes "Hans Müller"; anything else keeps its word order.
QString reorder(const QString& text) {
  const QString t = trimText(text);
  if (t.contains(QLatin1Char(','))) {
    const QStringList parts = t.split(QLatin1Char(','));
    // Only a single comma is read as "last, first". With two or more the order stays as it is, and
    // "Müller," gives just "Müller".
    if (parts.size() == 2) return joinNames(parts[1], parts[0]);
  }
  return collapseBlanks(t);
}

std::optional<int> firstIndexIn(const QStringList& cells, const QStringList& words, const QString& except = {}) {
  for (int i = 0; i < cells.size(); ++i)
    if (cells[i] != except && words.contains(cells[i])) return i;
  return std::nullopt;
}

// A row may be shorter than the header, so an index past its end reads as an empty cell, as does a
// column that was not found.
QString cellAt(const QStringList& row, std::optional<int> i) {
  return i && *i >= 0 && *i < row.size() ? trimText(row[*i]) : QString();
}

}  // namespace

NameListParseResult namesFromGrid(const Grid& grid) {
  NameListParseResult result;
  std::vector<QStringList> rows;
  for (const QStringList& r : grid) {
    QStringList cells;
    bool any = false;
    for (const QString& c : r) {
      // Empty cells are kept within a row, because the column indexes found in the header must fit
      // every row.
      cells << trimText(c);
      any = any || !cells.last().isEmpty();
    }
    if (any) rows.push_back(cells);
  }
  if (rows.empty()) return result;

  QStringList header;
  for (const QString& c : rows.front()) header << normalizeHeader(c);
  bool isHeader = false;
  for (const QString& h : header) {
    if (kFirstNameWords.contains(h) || kLastNameWords.contains(h) || kFullNameWords.contains(h) ||
        kOtherHeaderWords.contains(h))
      isHeader = true;
  }
  std::optional<int> firstCol, lastCol, fullCol;
  if (isHeader) {
    firstCol = firstIndexIn(header, kFirstNameWords);
    // "Name" beside a first-name column is the last name; alone it is the full name.
    lastCol =
        firstCol ? firstIndexIn(header, kLastNameWords) : firstIndexIn(header, kLastNameWords, QStringLiteral("name"));
    // Needed only when the pair is incomplete. The headings "Nachname" and "Spieler" give a
    // last-name column but no first-name column, so the names come from "Spieler".
    if (!firstCol || !lastCol) fullCol = firstIndexIn(header, kFullNameWords);
  }

  for (size_t r = isHeader ? 1 : 0; r < rows.size(); ++r) {
    const QStringList& row = rows[r];
    QString name;
    if (firstCol && lastCol) {
      name = joinNames(cellAt(row, firstCol), cellAt(row, lastCol));
    } else if (fullCol) {
      name = reorder(cellAt(row, fullCol));
    } else {
      // Gaps are closed first, so an empty cell followed by "Hans" and "Müller" still gives "Hans
      // Müller". A header without a usable name column ends up here too.
      QStringList filled;
      for (const QString& c : row)
        if (!c.isEmpty()) filled << c;
      if (filled.size() == 1) {
        name = reorder(filled[0]);
      } else if (filled.size() >= 2) {
        // A comma in the first cell means it already holds the whole name: "Müller, Hans" beside
        // "Boule-Club" gives "Hans Müller". Otherwise the first two cells form the name and
        // further ones are not used.
        name = filled[0].contains(QLatin1Char(',')) ? reorder(filled[0]) : joinNames(filled[0], filled[1]);
      }
    }
    if (!name.isEmpty()) result.names << name;
  }
  // When names were guessed from the filled cells, no fixed column was chosen, so none is reported
  // as ignored.
  if (isHeader && (fullCol || (firstCol && lastCol))) {
    for (int c = 0; c < rows.front().size(); ++c) {
      // -1 stands for a column that was not found and matches no index.
      if (c == firstCol.value_or(-1) || c == lastCol.value_or(-1) || c == fullCol.value_or(-1)) continue;
      if (rows.front()[c].isEmpty()) continue;
      bool filled = false;
      // A column counts only if some row below the header has a value in it. The heading is
      // reported in its own spelling, not the normalised one.
      for (size_t r = 1; r < rows.size() && !filled; ++r) filled = !cellAt(rows[r], c).isEmpty();
      if (filled) result.ignoredColumns << rows.front()[c];
    }
  }
  return result;
}

NameListParseResult parseNameList(const QByteArray& bytes, const QString& fileName) {
  return namesFromGrid(readSpreadsheetGrid(bytes, fileName));
}

}  // namespace kx::import
