#pragma once
// What a widget tree paints as text, caught at the painter: every run of text
// drawn by a label, a header, a delegate or a paintEvent of its own, with the
// pen it was drawn in, its pixel size and where it stands. A widget's own text
// property says nothing about what a painted header or tile shows; this does.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace kx::test {

struct PaintedText {
  QString text;
  QColor pen;
  int px = 0;
  QRect rect;       // in the root's coordinates, cut to what the clip lets show
  QString cls;      // the class of the widget that painted it
  QSize whole;      // what the run takes uncut: more than rect where a clip cuts it
  int cutDown = 0;  // of its letters' height, what the painter's own clip (a text's box, a clip it set) hides
};

// An icon a widget tree paints: a picture in one colour (a glyph drawn as an
// icon) or a glyph of the icon font drawn as text, with its colour.
struct PaintedGlyph {
  QColor colour;
  QRect rect;   // in the root's coordinates, cut to what the clip lets show
  QString cls;  // the class of the widget that painted it
};

// Renders `root` with its children (as it stands, at its size) and answers
// the texts it paints inside what it shows.
QList<PaintedText> paintedTexts(QWidget* root);

// The colour `text` shows on `picture` (taken of the same root): its pen laid
// over the ground, and that ground, the colour most of its rectangle has
// apart from the glyphs drawn in `pen`.
QColor groundOf(const QImage& picture, const QRect& rect, const QColor& pen);
double paintedContrast(const QImage& picture, const PaintedText& text);

// The icons `root` paints inside what it shows.
QList<PaintedGlyph> paintedGlyphs(QWidget* root);
// The icons of one screen after a switch painted in a colour that the same
// piece of the screen built fresh paints none of its icons in: an icon kept
// in the old theme's colour.
QStringList glyphDifferences(const QList<PaintedGlyph>& switched, const QList<PaintedGlyph>& fresh);

// Painted texts whose painter cut their letters in height by more than a
// pixel or two: a line drawn into a box lower than the text (a label sized
// for the smallest text), which no switch is needed to show.
QStringList textsCutDown(const QList<PaintedText>& texts);

// The shapes `root` fills inside what it shows (a card, a pill, a button's
// ground, a bar of a chart), each with its colour: a solid fill, or each stop
// of a gradient.
QList<PaintedGlyph> paintedFills(QWidget* root);
// The fills of one screen after a switch in a colour that the same piece
// built fresh fills nothing in: a ground kept in the old theme's colour, or
// in one the old theme picked.
QStringList fillDifferences(const QList<PaintedGlyph>& switched, const QList<PaintedGlyph>& fresh);

// What the painted texts of one screen after a switch differ in from the same
// screen built fresh: texts only one of them paints, a text painted more than
// a pixel smaller or larger, a text hard to read (under 3:1 against its
// ground) where the fresh screen paints it readable, and a text cut where the
// fresh screen shows more of it (clipped, or shortened to "…").
QStringList paintedDifferences(const QList<PaintedText>& switched, const QImage& switchedPicture,
                               const QList<PaintedText>& fresh, const QImage& freshPicture);

}  // namespace kx::test
