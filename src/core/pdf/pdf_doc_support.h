#pragma once
// Pieces several documents build with: text tables and the last step that
// writes the pages and names the file.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_layout.h"

namespace kx {

// A table made from rows of texts.
struct TextTableSpec {
  QStringList header;
  std::vector<QStringList> rows;
  std::vector<pdfl::Align> align;         // per column, body and header alike
  std::vector<pdfl::ColumnWidth> widths;  // empty: in proportion to the content
  pdfl::TextStyle headerStyle = pdfl::style(10, true);
  pdfl::TextStyle cellStyle = pdfl::style(10);
  std::optional<QColor> headerFill;
  double borderWidth = 0.5;
  QColor borderColor = QColor(0xBD, 0xBD, 0xBD);
  pdfl::Insets cellPadding = pdfl::Insets::symmetric(5, 3);
  bool repeatHeader = false;
  bool verticalCenter = false;
};

std::shared_ptr<pdfl::Table> textTable(const TextTableSpec& spec);
// A padded cell with its content aligned.
pdfl::NodeP cellBox(pdfl::NodeP content, pdfl::Insets padding, pdfl::Align h = pdfl::Align::start,
                    pdfl::Align v = pdfl::Align::start);
// A header cell of a table: bold 10 pt, padded 6 all round.
pdfl::NodeP hCell(const QString& s, pdfl::Align a = pdfl::Align::start);

// The trophy beside a name in the histories.
inline const QColor kHistoryTrophy{0xB8, 0x86, 0x0B};

// The geometry of the bracket tree on its landscape page, from the number of
// ties of each round shown.
struct BracketGeometry {
  std::vector<int> ties;
  double width = 0, height = 0;  // the drawing below the header
  double colW = 0, cardW = 0, cardH = 0;
  static BracketGeometry of(const std::vector<int>& ties);
  // The centre of tie j of round i, from the drawing's top.
  double centerY(int i, int j) const;
};

// One statistic: its label over two fifths of the width, the value over three.
pdfl::NodeP pdfSummaryStatLine(const PdfSummaryStat& s);

// "<title> — <tournament name>", the header title of most documents.
inline QString documentTitle(const QString& title, const db::Tournament& t) {
  return title + QStringLiteral(" — ") + t.name;
}

// Writes the document; the file name is `fileBase` and ".pdf".
PdfDocument finish(pdfl::Document& doc, const QString& fileBase);

}  // namespace kx
