#pragma once
// A photographed sheet made ready for reading: the light evened out (paper
// white from corner to corner, the ink as dark as it was against its own
// paper) and the text lines turned level. A phone held by hand turns a sheet
// a few degrees and lights it from one side; the engine then finds no lines.
#include <QImage>

namespace kx {

// How far the lines of text in an 8-bit grey picture are turned, in degrees,
// clockwise as shown (y growing downwards); 0 when the picture has no lines.
// Looks up to 10 degrees either way.
double sheetTurn(const QImage& grey);

// `grey` (8-bit grey) with its paper evened out to white.
QImage evenLight(const QImage& grey);

// `grey` turned by `degrees` about its centre, the same size, what comes in
// from outside white.
QImage turned(const QImage& grey, double degrees);

// `grey` with the sheet's edge and what lies beyond it white: the dark
// pieces that reach round most of the picture with nothing of them in the
// middle of what they surround (a ruling that joins the sheet's boxes stays).
QImage withoutFrame(const QImage& grey);

struct PreparedSheet {
  QImage image;       // 8-bit grey, light evened, lines level
  double turned = 0;  // the degrees the lines were turned back by
};
// The picture evened, levelled when its lines stand turned by half a degree
// or more, and cleared of what lies beyond the sheet's edge.
PreparedSheet preparedSheet(const QImage& grey);

}  // namespace kx
