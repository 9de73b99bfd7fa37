#pragma once
// What every document shares: the fonts and the logo, the header, the colour
// helpers, the photo avatar, icon images and the suggested file name.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

#include "core/design/icon_glyph.h"
#include "core/pdf/pdf_layout.h"
#include "core/pdf/pdf_records.h"

namespace kx {

class PdfFrame {
 public:
  PdfFrame() = delete;

  // Installs the embedded faces (Noto Sans, its bold and italic, then Noto Sans
  // Symbols 2, Noto Sans Symbols and Noto Sans Math for what the base lacks,
  // and the Material icons) and fills the logo slot when it is empty. Call on
  // the UI thread before laying out; throws StateError("pdf_fonts_unavailable:
  // <face>") when a face cannot be installed.
  static void theme();
  // The families texts are set in, in fallback order.
  static QStringList fontFamilies();

  // The product logo, held for the life of the process once it loaded; null
  // while the asset is missing.
  static QImage logo();
  static void setLogoForTesting(const QImage& image);
  // Back to the shipped asset.
  static void resetLogoForTesting();
  // Tests point the font loader elsewhere (a missing folder makes theme() fail);
  // empty returns to the embedded faces.
  static void setFontFolderForTesting(const QString& folder);

  static QColor pdfColor(const QColor& c);
  static QColor pdfFromPdfColor(const QColor& c);
  // The colour at `opacity` over white, opaque.
  static QColor tint(const QColor& c, double opacity);
  // `c` with black at alpha 0x4D laid over it.
  static QColor darkened(const QColor& c);

  // "<name>_<yyyy-MM-dd>" or "<name>-<label>-<yyyy-MM-dd>", today in local time.
  static QString safeFileBase(const QString& name, const std::optional<QString>& label = std::nullopt);

  // Up to two upper-case initials of the first two words; "?" for none.
  static QString initials(const QString& name);
  // The photo as an image; null for none or for bytes that are no image.
  static QImage photoImage(const PdfPhoto& photo);

  // Title (18 pt bold) over subtitle (11 pt grey), the logo or "Kugelix" at the right.
  static pdfl::NodeP header(const QString& title, const QString& subtitle);
  // 30 pt photo in a circle, else initials; ringed gold (2 pt) or green (1 pt).
  static pdfl::NodeP photoAvatar(const PdfPhoto& photo, const QString& name, bool gold);
  // The glyph at 220 px in `color`, as PNG bytes.
  static QByteArray iconPng(const IconGlyph& icon, const QColor& color);
  static QImage iconImage(const IconGlyph& icon, const QColor& color);
  // A date of the tournament or today, "yMMMMd" in the caller's locale.
  static QString longDate(const Timestamp& when, const QString& locale);
  static QString today(const QString& locale);
};

// The shared colours of the documents.
namespace pdfc {
inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);
inline const QColor grey424(0x42, 0x42, 0x42);
inline const QColor grey616(0x61, 0x61, 0x61);
inline const QColor grey757(0x75, 0x75, 0x75);
inline const QColor grey9E(0x9E, 0x9E, 0x9E);
inline const QColor lineBD(0xBD, 0xBD, 0xBD);
inline const QColor greyE0(0xE0, 0xE0, 0xE0);
inline const QColor headerEE(0xEE, 0xEE, 0xEE);
inline const QColor shadeF5(0xF5, 0xF5, 0xF5);
inline const QColor green388(0x38, 0x8E, 0x3C);
inline const QColor green2E7(0x2E, 0x7D, 0x32);
inline const QColor green1B5(0x1B, 0x5E, 0x20);
inline const QColor greenC8(0xC8, 0xE6, 0xC9);
inline const QColor greenE8(0xE8, 0xF5, 0xE9);
inline const QColor green81(0x81, 0xC7, 0x84);
inline const QColor gold(0xFF, 0xC8, 0x3D);
}  // namespace pdfc

}  // namespace kx
