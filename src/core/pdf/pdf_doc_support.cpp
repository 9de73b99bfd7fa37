/*
 * Builds padded, aligned cells and whole text tables as layout nodes, and renders a composed
 * document into bytes with a file name. hCell() and textTable() both make their cells through
 * cellBox().
 */
#include "core/pdf/pdf_doc_support.h"

namespace kx {

using namespace pdfl;

NodeP cellBox(NodeP content, Insets padding, Align h, Align v) {
  auto b = box(std::move(content));
  b->padding = padding;
  b->alignment = std::make_pair(h, v);
  return b;
}

NodeP hCell(const QString& s, Align a) {
  return cellBox(text(s, style(10, true), a), Insets::all(6), a, Align::center);
}

// The header sets the number of columns. With three header texts, a row of two gets an empty third
// cell, as value() returns an empty string past the end, and a fourth text is dropped.
std::shared_ptr<Table> textTable(const TextTableSpec& spec) {
  const size_t n = spec.header.size();
  auto alignOf = [&](size_t i) { return i < spec.align.size() ? spec.align[i] : Align::start; };
  const Align v = spec.verticalCenter ? Align::center : Align::start;
  std::vector<TableRow> rows;
  TableRow head;
  for (size_t i = 0; i < n; ++i)
    head.cells.push_back(
        cellBox(text(spec.header[int(i)], spec.headerStyle, alignOf(i)), spec.cellPadding, alignOf(i), v));
  head.fill = spec.headerFill;
  rows.push_back(std::move(head));
  for (const auto& r : spec.rows) {
    TableRow tr;
    for (size_t i = 0; i < n; ++i)
      tr.cells.push_back(cellBox(text(r.value(int(i)), spec.cellStyle, alignOf(i)), spec.cellPadding, alignOf(i), v));
    rows.push_back(std::move(tr));
  }
  std::vector<ColumnWidth> widths = spec.widths;
  // Cuts surplus widths and fills up missing ones: two widths for four columns gain two natural
  // ones.
  widths.resize(n, ColumnWidth::natural());
  auto t = std::make_shared<Table>(widths, std::move(rows));
  t->headerRows = 1;
  t->repeatHeader = spec.repeatHeader;
  t->borderWidth = spec.borderWidth;
  t->borderColor = spec.borderColor;
  t->verticalCenter = spec.verticalCenter;
  return t;
}

PdfDocument finish(Document& doc, const QString& fileBase) {
  PdfDocument out;
  out.bytes = doc.render(&out.report, &out.pageCount);
  out.fileName = fileBase + QStringLiteral(".pdf");
  return out;
}

}  // namespace kx
