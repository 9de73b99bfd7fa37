/*
 * Encodes text as a QR matrix with libqrencode and paints it on a rounded white tile. The widget
 * encodes once when built and repaints from the kept matrix, while the image function encodes at
 * each call; both share one painting routine. A failed encoding gives an empty matrix, which shows
 * as a blank tile.
 */
#include "shared/widgets/qr_code_view.h"

#include <qrencode.h>

#include <QPainter>
#include <QPainterPath>

#include "core/design/tokens.h"

namespace kx {

namespace {

void paintTile(QPainter& p, const QRectF& tile, const QrMatrix& m) {
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath round;
  round.addRoundedRect(tile, Radii::chip, Radii::chip);
  p.fillPath(round, Qt::white);
  if (m.size <= 0) return;
  const QRectF code =
      tile.adjusted(QrCodeView::kMargin, QrCodeView::kMargin, -QrCodeView::kMargin, -QrCodeView::kMargin);
  // May be fractional: 25 modules across 160 pixels give 6.4 each.
  const double cell = code.width() / m.size;
  // Smoothing serves the round corners only; the modules need hard edges, and their extra half
  // pixel closes gaps between neighbours.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < m.size; ++y)
    for (int x = 0; x < m.size; ++x)
      if (m.at(x, y))
        p.fillRect(QRectF(code.left() + x * cell, code.top() + y * cell, cell + 0.5, cell + 0.5), Qt::black);
}

}  // namespace

QrMatrix encodeQr(const QString& text) {
  QrMatrix m;
  const QByteArray utf8 = text.toUtf8();
  // Version 0 lets the library pick the smallest symbol that fits.
  QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
  if (!code) return m;
  m.size = code->width;
  m.dark.resize(size_t(m.size) * size_t(m.size));
  // Only the lowest bit of each byte tells dark from light; the others carry flags about the
  // module's role.
  for (int i = 0; i < m.size * m.size; ++i) m.dark[size_t(i)] = (code->data[i] & 1) != 0;
  QRcode_free(code);
  return m;
}

QImage qrCodeImage(const QString& text, int side) {
  // The margin is added on both sides: a side of 160 gives an image of 176.
  QImage img(side + 2 * QrCodeView::kMargin, side + 2 * QrCodeView::kMargin, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  paintTile(p, QRectF(img.rect()), encodeQr(text));
  return img;
}

QrCodeView::QrCodeView(const QString& text, int side, QWidget* parent)
    : QWidget(parent), text_(text), matrix_(encodeQr(text)) {
  setObjectName(QStringLiteral("QrCode"));
  setFixedSize(side + 2 * kMargin, side + 2 * kMargin);
  setToolTip(text);
}

void QrCodeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintTile(p, QRectF(rect()), matrix_);
}

}  // namespace kx

#include "moc_qr_code_view.cpp"
