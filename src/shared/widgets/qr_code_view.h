#pragma once
// A QR code of a text on a white rounded tile with an 8-pixel margin, as the
// join code and invitation tokens show it for a phone to scan.
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

namespace kx {

// The code's modules, row by row (true: dark); empty when the text cannot be
// encoded.
struct QrMatrix {
  int size = 0;
  std::vector<bool> dark;
  bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};
QrMatrix encodeQr(const QString& text);

// The tile as an image `side` pixels square.
QImage qrCodeImage(const QString& text, int side);

class QrCodeView : public QWidget {
  Q_OBJECT
 public:
  // `side`: the code's edge in logical pixels; the tile adds the margin.
  QrCodeView(const QString& text, int side, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  static constexpr int kMargin = 8;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QrMatrix matrix_;
};

}  // namespace kx
