#pragma once
// Our page layout layer over QPdfWriter and QPainter, in points.
//
// A document is a sequence of page sets: a fixed page (one node laid out in
// the page's content box, overflow clipped) or flowing pages (a list of nodes
// placed one below the other, moving to a new page when the next one does not
// fit; tables split between rows and may repeat their header rows, texts
// split between lines, a breakable column hands its children on, a
// keep-together node moves whole).
//
// Nodes follow box constraints: a parent passes the least and largest size,
// the child answers with its size. Rows and columns share the space left by
// their fixed children among their flexible ones.
#include <QByteArray>
#include <QColor>
#include <QGradientStops>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/pdf/pdf_layout_report.h"

class QFont;
class QPainter;
class QTextLayout;

namespace kx::pdfl {

inline constexpr double kA4Width = 595.28;
inline constexpr double kA4Height = 841.89;
inline constexpr double kInf = 1e12;

// ---- styles -------------------------------------------------------------------

struct TextStyle {
  double size = 10;
  bool bold = false;
  QColor color = QColor(0, 0, 0);
  double letterSpacing = 0;
  bool italic = false;

  TextStyle sized(double s) const {
    auto t = *this;
    t.size = s;
    return t;
  }
  TextStyle boldened(bool b = true) const {
    auto t = *this;
    t.bold = b;
    return t;
  }
  TextStyle italicised(bool i = true) const {
    auto t = *this;
    t.italic = i;
    return t;
  }
  TextStyle colored(const QColor& c) const {
    auto t = *this;
    t.color = c;
    return t;
  }
};

inline TextStyle style(double size, bool bold = false, QColor color = QColor(0, 0, 0)) {
  TextStyle s;
  s.size = size;
  s.bold = bold;
  s.color = color;
  return s;
}

struct Span {
  QString text;
  TextStyle style;
};

enum class Align { start, center, end };
enum class Cross { start, center, end, stretch };
enum class Main { start, center, end, spaceBetween, spaceEvenly };

struct Insets {
  double left = 0, top = 0, right = 0, bottom = 0;
  static Insets all(double v) { return {v, v, v, v}; }
  static Insets symmetric(double h, double v) { return {h, v, h, v}; }
  static Insets only(double l, double t, double r, double b) { return {l, t, r, b}; }
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
};

// A linear gradient between two points given as fractions of the box (0..1).
struct Gradient {
  QPointF from;
  QPointF to;
  QGradientStops stops;
};

struct Decoration {
  std::optional<QColor> color;
  std::optional<Gradient> gradient;
  double borderWidth = 0;
  QColor borderColor = QColor(0, 0, 0);
  bool bottomBorderOnly = false;
  double radius = 0;
  bool circle = false;
};

struct Constraints {
  double minW = 0, maxW = kInf, minH = 0, maxH = kInf;
  static Constraints loose(double w, double h = kInf) { return {0, w, 0, h}; }
  static Constraints tight(double w, double h) { return {w, w, h, h}; }
  Constraints tightWidth(double w) const { return {w, w, minH, maxH}; }
  Constraints loosened() const { return {0, maxW, 0, maxH}; }
  Constraints deflate(const Insets& i) const;
  double clampW(double w) const;
  double clampH(double h) const;
};

// ---- fonts --------------------------------------------------------------------

// The families texts are set in, the base first, then the fallbacks in order
// (PdfFrame::theme installs them once the embedded fonts are loaded).
void setFontFamilies(const QStringList& families);
QStringList fontFamilies();
QFont fontFor(const TextStyle& st);

// ---- painting -----------------------------------------------------------------

class Canvas {
 public:
  Canvas(QPainter* painter, PdfLayoutReport* report) : painter_(painter), report_(report) {}
  QPainter& p() const { return *painter_; }
  int page = 0;
  void record(const QString& kind, const QRectF& rect, const QString& text = {}, const QColor& fill = {},
              const QString& tag = {}) const;
  bool recording() const { return report_ != nullptr; }

 private:
  QPainter* painter_;
  PdfLayoutReport* report_;
};

// ---- nodes --------------------------------------------------------------------

class Node {
 public:
  virtual ~Node() = default;
  virtual QSizeF layout(const Constraints& c) = 0;
  virtual void paint(Canvas& c, QPointF at) const = 0;
  // The width the node takes without a width limit (for table columns).
  virtual double naturalWidth() = 0;
  const QSizeF& size() const { return size_; }

  double flex = 0;         // share of the free space in a row or column
  bool looseFlex = false;  // may be smaller than its share
  QString tag;             // named in the layout report

 protected:
  QSizeF size_;
};

using NodeP = std::shared_ptr<Node>;

// Nodes that flowing pages may cut into pieces.
class Splittable {
 public:
  virtual ~Splittable() = default;
  // Heights of the pieces after layout; a page break may fall between them.
  virtual int pieceCount() const = 0;
  virtual double pieceHeight(int i) const = 0;
  // Height drawn above the first piece of each continued fragment (a
  // repeated table header), 0 when none.
  virtual double repeatHeight() const { return 0; }
  // Paints pieces [from, to) at `at`; `continued` when it is not the first fragment.
  virtual void paintPieces(Canvas& c, QPointF at, int from, int to, bool continued) const = 0;
};

class Paragraph : public Node, public Splittable {
 public:
  Paragraph(std::vector<Span> spans, Align align = Align::start, int maxLines = 0, bool clip = false);
  ~Paragraph() override;
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override;
  int pieceCount() const override;
  double pieceHeight(int i) const override;
  void paintPieces(Canvas& c, QPointF at, int from, int to, bool continued) const override;
  QString plainText() const;
  // Extra space after every line, in points.
  void setLineSpacing(double extra) {
    lineHeight_ += extra - lineSpacing_;
    lineSpacing_ = extra;
    builtWidth_ = -1;
  }

 private:
  void build(double width);
  std::vector<Span> spans_;
  Align align_;
  int maxLines_;
  bool clip_;  // one line cut off instead of ending in an ellipsis
  double lineHeight_ = 0;
  double lineSpacing_ = 0;
  double ascent_ = 0;
  double builtWidth_ = -1;
  double natural_ = -1;
  std::unique_ptr<QTextLayout> tl_;
  int lines_ = 0;
  double boxWidth_ = 0;
};

class Box : public Node {
 public:
  explicit Box(NodeP child = nullptr) : child_(std::move(child)) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override;

  Insets padding;
  Insets margin;
  std::optional<double> width;
  std::optional<double> height;
  double minHeight = 0;
  Decoration deco;
  // Where the child sits when the box is larger; none: top left.
  std::optional<std::pair<Align, Align>> alignment;  // horizontal, vertical
  bool clip = false;
  bool expandWidth = false;  // take the largest width offered
  double opacity = 1.0;

 private:
  NodeP child_;
  QPointF childOffset_;
};

class Flex : public Node {
 public:
  Flex(bool horizontal, std::vector<NodeP> children) : horizontal_(horizontal), children_(std::move(children)) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override;
  const std::vector<NodeP>& children() const { return children_; }

  Main main = Main::start;
  Cross cross = Cross::start;
  bool mainMax = false;    // take the largest main size offered (else the children's)
  bool breakable = false;  // flowing pages may place the children one by one (columns)

 private:
  bool horizontal_;
  std::vector<NodeP> children_;
  std::vector<QPointF> offsets_;
};

class Wrap : public Node {
 public:
  explicit Wrap(std::vector<NodeP> children) : children_(std::move(children)) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override;

  double spacing = 0;
  double runSpacing = 0;
  Align align = Align::start;

 private:
  std::vector<NodeP> children_;
  std::vector<QPointF> offsets_;
};

// Empty space; with flex it takes a share of the free space.
class Gap : public Node {
 public:
  Gap(double w, double h) : w_(w), h_(h) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas&, QPointF) const override {}
  double naturalWidth() override { return w_; }

 private:
  double w_, h_;
};

enum class Fit { contain, cover };

class Image : public Node {
 public:
  Image(QImage image, double w, double h, Fit fit = Fit::contain, bool circle = false);
  // The image as a node of that size draws it: no finer than about 300 dpi,
  // for cover already cut to the box's shape. A node given a prepared image
  // keeps it as it is, and the writer stores an image drawn by many nodes
  // once, so a picture shown again and again is prepared once and shared.
  static QImage prepared(QImage image, double w, double h, Fit fit);
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override { return w_; }
  double opacity = 1.0;

 private:
  QImage image_;
  double w_, h_;
  Fit fit_;
  bool circle_;
};

// Drawn by a function into its box.
class Custom : public Node {
 public:
  using Painter = std::function<void(QPainter&, const QRectF&)>;
  Custom(double w, double h, Painter painter, QString kind = QStringLiteral("custom"))
      : w_(w), h_(h), painter_(std::move(painter)), kind_(std::move(kind)) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override { return w_ >= kInf ? 0 : w_; }

 private:
  double w_, h_;
  Painter painter_;
  QString kind_;
};

// Children at fixed places in a box of a fixed size, clipped to it.
class Stack : public Node {
 public:
  Stack(double w, double h) : w_(w), h_(h) {}
  void add(NodeP child, QPointF at, std::optional<double> width = std::nullopt);
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override { return w_; }
  bool clip = true;

 private:
  struct Item {
    NodeP node;
    QPointF at;
    std::optional<double> width;
  };
  double w_, h_;
  std::vector<Item> items_;
};

// A decorated box whose content lies above a background piece that takes no
// room: the piece sits at an offset from the box's top right corner and is
// clipped to the box.
class Layered : public Node {
 public:
  Layered(NodeP content, Decoration decoration, NodeP background, QPointF offsetFromTopRight)
      : deco(std::move(decoration)),
        content_(std::move(content)),
        background_(std::move(background)),
        at_(offsetFromTopRight) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override { return content_->naturalWidth(); }
  Decoration deco;

 private:
  NodeP content_;
  NodeP background_;
  QPointF at_;
};

// Shrinks its child as a whole when it is taller or wider than the room.
class ScaleDown : public Node {
 public:
  explicit ScaleDown(NodeP child) : child_(std::move(child)) {}
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override { return child_->naturalWidth(); }
  double scale() const { return scale_; }

 private:
  NodeP child_;
  double scale_ = 1.0;
};

// Moves to the next page whole when it does not fit on the rest of one.
class KeepTogether : public Node {
 public:
  explicit KeepTogether(NodeP child) : child_(std::move(child)) {}
  QSizeF layout(const Constraints& c) override { return size_ = child_->layout(c); }
  void paint(Canvas& c, QPointF at) const override {
    if (!tag.isEmpty()) c.record(QStringLiteral("box"), QRectF(at, size_), {}, {}, tag);
    child_->paint(c, at);
  }
  double naturalWidth() override { return child_->naturalWidth(); }

 private:
  NodeP child_;
};

struct ColumnWidth {
  enum Kind { intrinsic, fixed, flex } kind = intrinsic;
  double value = 1;
  static ColumnWidth fixedWidth(double w) { return {fixed, w}; }
  static ColumnWidth flexWidth(double f) { return {flex, f}; }
  static ColumnWidth natural() { return {intrinsic, 1}; }
};

struct TableRow {
  std::vector<NodeP> cells;
  std::optional<QColor> fill;
  double minHeight = 0;
};

class Table : public Node, public Splittable {
 public:
  Table(std::vector<ColumnWidth> columns, std::vector<TableRow> rows);
  QSizeF layout(const Constraints& c) override;
  void paint(Canvas& c, QPointF at) const override;
  double naturalWidth() override;
  int pieceCount() const override;
  double pieceHeight(int i) const override;
  double repeatHeight() const override;
  void paintPieces(Canvas& c, QPointF at, int from, int to, bool continued) const override;
  const std::vector<double>& columnWidths() const { return widths_; }

  int headerRows = 0;         // the first rows form the header
  bool repeatHeader = false;  // drawn again at the top of every continued page
  double borderWidth = 0.5;
  QColor borderColor = QColor(0xBD, 0xBD, 0xBD);
  bool verticalCenter = false;  // cells centred vertically (else at the top)

 private:
  void paintRows(Canvas& c, QPointF at, const std::vector<int>& rows) const;
  std::vector<ColumnWidth> columns_;
  std::vector<TableRow> rows_;
  std::vector<double> widths_;
  std::vector<double> heights_;
};

// ---- helpers that build nodes --------------------------------------------------

NodeP text(const QString& s, const TextStyle& st, Align align = Align::start, int maxLines = 0);
NodeP rich(std::vector<Span> spans, Align align = Align::start, int maxLines = 0);
NodeP gap(double h);
NodeP hgap(double w);
NodeP spacer(double flex = 1);
NodeP column(std::vector<NodeP> children, Cross cross = Cross::start);
NodeP row(std::vector<NodeP> children, Cross cross = Cross::center, Main main = Main::start);
NodeP expanded(NodeP child, double flex = 1);
NodeP flexible(NodeP child, double flex = 1);  // loose: may stay smaller
std::shared_ptr<Box> box(NodeP child = nullptr);
NodeP padded(NodeP child, Insets padding);
NodeP sized(NodeP child, std::optional<double> w, std::optional<double> h);
NodeP centered(NodeP child);
NodeP aligned(NodeP child, Align h, Align v = Align::start);
NodeP rule(double thickness, const QColor& color);  // a horizontal line across the width
NodeP tagged(NodeP n, const QString& tag);
NodeP keepTogether(NodeP child);
// The writer's standard bullet line: a 2 mm dot 5 mm in, 1.5 mm below the
// line's top, 2 mm before the text, 2 mm below the line.
NodeP bullet(NodeP content);

// ---- documents -----------------------------------------------------------------

struct PageFormat {
  bool landscape = false;
  double margin = 32;
  // Margins of their own per side; none: `margin` on every side.
  std::optional<Insets> margins;
  QSizeF size() const { return landscape ? QSizeF(kA4Height, kA4Width) : QSizeF(kA4Width, kA4Height); }
  Insets insets() const { return margins ? *margins : Insets::all(margin); }
};

// What stands above and below the content of every page of a flowing set.
struct PageFurniture {
  // Above the content of each page but the document's very first one.
  NodeP header;
  double headerGap = 0;
  // Built for each page from its number (from 1) and the page count of the
  // whole document; the count takes a first pass that builds it with 0, so
  // its height must not depend on the numbers.
  std::function<NodeP(int page, int pages)> footer;
  double footerGap = 0;
};

class Document {
 public:
  void addFixed(PageFormat format, NodeP content);
  // `footer` stands at the bottom of every page of the set.
  void addFlowing(PageFormat format, std::vector<NodeP> content, NodeP footer = nullptr, double footerGap = 0);
  void addFlowing(PageFormat format, std::vector<NodeP> content, PageFurniture furniture);
  bool empty() const { return sets_.empty(); }

  // The title the file's information carries (none when empty).
  QString title;

  // Lays out and writes the pages. Throws ArgumentError for a document
  // without any page set (the writer would give no bytes).
  QByteArray render(PdfLayoutReport* report = nullptr, int* pageCount = nullptr);

 private:
  struct PageSet {
    PageFormat format;
    bool fixed = false;
    std::vector<NodeP> content;
    NodeP footer;
    double footerGap = 0;
    PageFurniture furniture;
  };
  // One pass over all sets; `totalPages` is what numbered footers show.
  int renderPass(QByteArray& bytes, PdfLayoutReport* report, int totalPages);
  std::vector<PageSet> sets_;
};

}  // namespace kx::pdfl
