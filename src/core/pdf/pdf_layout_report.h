#pragma once
// Where the layout put things: one entry per drawn box, text, image or line,
// in page coordinates (points, origin at the page's top left). Tests read it
// to check sizes and places without looking at pixels.
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

struct PdfPlacedBox {
  int page = 0;
  QRectF rect;
  QString kind;  // "text", "box", "image", "table", "line", "custom"
  QString text;  // the text of a text box
  QColor fill;   // the fill of a box, when it has one
  QString tag;   // the builder's name for the piece, when it gave one
};

struct PdfLayoutReport {
  std::vector<PdfPlacedBox> boxes;
  std::vector<QSizeF> pageSizes;  // as laid out: 595.28 × 841.89 or landscape

  std::vector<const PdfPlacedBox*> withTag(const QString& tag) const {
    std::vector<const PdfPlacedBox*> out;
    for (const auto& b : boxes)
      if (b.tag == tag) out.push_back(&b);
    return out;
  }
  std::vector<const PdfPlacedBox*> withText(const QString& text) const {
    std::vector<const PdfPlacedBox*> out;
    for (const auto& b : boxes)
      if (b.kind == QLatin1String("text") && b.text == text) out.push_back(&b);
    return out;
  }
  // The texts in drawing order, one page or all (-1).
  QStringList texts(int page = -1) const {
    QStringList out;
    for (const auto& b : boxes)
      if (b.kind == QLatin1String("text") && (page < 0 || b.page == page)) out << b.text;
    return out;
  }
};

}  // namespace kx
