/*
 * Loads the fonts and the logo into one process-wide state and builds the shared document pieces:
 * header, avatar, icons, colours, dates and file names. theme() has to run first, because it
 * registers the faces, hands the family list to the layout and fills the logo slot that header()
 * reads through logo(). A mutex guards that state. The colour, name and photo helpers don't touch
 * it.
 */
#include "core/pdf/pdf_frame.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRegularExpression>

#include "core/design/app_logo.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "l10n/date_format.h"

namespace kx {

using namespace pdfl;

namespace {

// `family` is written by hand and not read back from the loaded file, so it must equal the name
// the font registers under.
struct Face {
  const char* file;
  const char* family;
};

// Base, bold, italic, then the fallbacks in order. Debian's Noto Sans lacks the
// minus sign U+2212 and most arrows; Noto Sans Math carries them, so no
// system face is ever pulled in.
constexpr Face kFaces[] = {
    {"NotoSans-Regular.ttf", "Noto Sans"},
    {"NotoSans-Bold.ttf", "Noto Sans"},
    {"NotoSans-Italic.ttf", "Noto Sans"},
    {"NotoSansSymbols2-Regular.ttf", "Noto Sans Symbols2"},
    {"NotoSansSymbols-Regular.ttf", "Noto Sans Symbols"},
    {"NotoSansMath-Regular.ttf", "Noto Sans Math"},
    {"MaterialIcons-Regular.ttf", "Material Icons"},
};

// Read and written only with `mutex` held; a new accessor has to lock it too.
struct FrameState {
  QMutex mutex;
  bool fontsLoaded = false;
  QString fontFolder;  // empty: the embedded resources
  QStringList families;
  QImage logo;
  bool logoForced = false;
};

FrameState& state() {
  static FrameState s;
  return s;
}

// 256 px lands at 300 dpi or more wherever a document places the logo (down
// to 22 pt; smaller places get a copy scaled to 300 dpi).
constexpr int kLogoPixels = 256;

QImage loadLogoAsset() { return appLogoImage(kLogoPixels); }

// Forbidden characters become spaces before runs of spaces are collapsed, so "A / B" ends as "A B"
// and not with three spaces. Text made only of such characters comes out empty.
QString cleanName(const QString& s) {
  static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\r\\n\\t]"));
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  QString out = s;
  out.replace(forbidden, QStringLiteral(" "));
  out.replace(spaces, QStringLiteral(" "));
  return out.trimmed();
}

}  // namespace

void PdfFrame::theme() {
  FrameState& s = state();
  QMutexLocker lock(&s.mutex);
  // Runs ahead of the early return below, so a logo that came back null is tried again on the next
  // call. A forced logo stays, even a null one.
  if (!s.logoForced && s.logo.isNull()) s.logo = loadLogoAsset();
  if (s.fontsLoaded) return;
  const QString folder = s.fontFolder.isEmpty() ? QStringLiteral(":/pdf/fonts") : s.fontFolder;
  QStringList families;
  for (const Face& face : kFaces) {
    QFile f(QDir(folder).filePath(QString::fromLatin1(face.file)));
    // A throw here or below leaves `fontsLoaded` false, so the next call starts again from the
    // first face.
    if (!f.open(QIODevice::ReadOnly))
      throw StateError(QStringLiteral("pdf_fonts_unavailable: ") + QString::fromLatin1(face.file));
    const int id = QFontDatabase::addApplicationFontFromData(f.readAll());
    if (id < 0) throw StateError(QStringLiteral("pdf_fonts_unavailable: ") + QString::fromLatin1(face.file));
    const QString family = QString::fromLatin1(face.family);
    // The three Noto Sans files share one family, which is listed once. The icon font is
    // registered but kept out of the text fallbacks; iconImage() asks for its font by name.
    if (family != QLatin1String("Material Icons") && !families.contains(family)) families << family;
  }
  s.families = families;
  setFontFamilies(families);
  s.fontsLoaded = true;
}

QStringList PdfFrame::fontFamilies() { return pdfl::fontFamilies(); }

QImage PdfFrame::logo() {
  FrameState& s = state();
  QMutexLocker lock(&s.mutex);
  // QImage shares its pixels implicitly, so this copy is cheap and stays valid after the slot is
  // replaced.
  return s.logo;
}

void PdfFrame::setLogoForTesting(const QImage& image) {
  FrameState& s = state();
  QMutexLocker lock(&s.mutex);
  s.logo = image;
  s.logoForced = true;
}

void PdfFrame::resetLogoForTesting() {
  FrameState& s = state();
  QMutexLocker lock(&s.mutex);
  s.logo = loadLogoAsset();
  s.logoForced = false;
}

void PdfFrame::setFontFolderForTesting(const QString& folder) {
  FrameState& s = state();
  QMutexLocker lock(&s.mutex);
  s.fontFolder = folder;
  // Makes the next theme() read every face from the new folder. Faces registered before are not
  // removed.
  s.fontsLoaded = false;
}

QColor PdfFrame::pdfColor(const QColor& c) { return QColor::fromRgbF(c.redF(), c.greenF(), c.blueF(), c.alphaF()); }

// Rounds each channel to 8 bits, so 0.5 becomes 128, and drops the alpha: the result is opaque.
QColor PdfFrame::pdfFromPdfColor(const QColor& c) {
  auto ch = [](float v) { return int(std::lround(double(v) * 255.0)) & 0xFF; };
  return QColor(ch(c.redF()), ch(c.greenF()), ch(c.blueF()), 255);
}

QColor PdfFrame::tint(const QColor& c, double opacity) {
  const double a = std::clamp(opacity, 0.0, 1.0);
  // White is 1.0 in each channel: a channel of 0.2 at opacity 0.25 gives 0.05 + 0.75 = 0.8.
  auto mix = [a](double v) { return v * a + 1.0 * (1.0 - a); };
  return pdfColor(QColor::fromRgbF(float(mix(c.redF())), float(mix(c.greenF())), float(mix(c.blueF())), 1.0f));
}

QColor PdfFrame::darkened(const QColor& c) {
  // 77 / 255 is about 0.302, so a full channel drops to about 0.698. The alpha of `c` is ignored.
  const double a = double(0x4D) / 255.0;
  auto mix = [a](double v) { return v * (1.0 - a); };
  return QColor::fromRgbF(float(mix(c.redF())), float(mix(c.greenF())), float(mix(c.blueF())), 1.0f);
}

QString PdfFrame::safeFileBase(const QString& name, const std::optional<QString>& label) {
  const Timestamp::Fields f = Clock::instance().nowLocal().fields();
  const QString date = QStringLiteral("%1-%2-%3")
                           .arg(f.year, 4, 10, QLatin1Char('0'))
                           .arg(f.month, 2, 10, QLatin1Char('0'))
                           .arg(f.day, 2, 10, QLatin1Char('0'));
  QString base = cleanName(name);
  if (base.isEmpty()) base = QStringLiteral("Export");
  const QString cleanLabel = label ? cleanName(*label) : QString();
  // A label the name already says ("Tipps & Tricks …" with "Tipps") is not said twice.
  const bool said = !cleanLabel.isEmpty() &&
                    base.contains(QRegularExpression(
                        QStringLiteral("\\b") + QRegularExpression::escape(cleanLabel) + QStringLiteral("\\b"),
                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption));
  // The label is matched as whole words without regard to case: "cup" is found in "Spring Cup" but
  // not in "Cupboard". It is escaped, so its punctuation is taken literally.
  if (!label || said) return base + QLatin1Char('_') + date;
  return base + QLatin1Char('-') + cleanLabel + QLatin1Char('-') + date;
}

QString PdfFrame::initials(const QString& name) {
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  const QStringList words = name.trimmed().split(spaces);
  QString out;
  // "anna maria berg" gives "AM". An empty name splits into one empty word, which adds nothing and
  // leads to "?".
  for (int i = 0; i < words.size() && i < 2; ++i)
    if (!words[i].isEmpty()) out += words[i].left(1);
  out = out.toUpper();
  return out.isEmpty() ? QStringLiteral("?") : out;
}

QImage PdfFrame::photoImage(const PdfPhoto& photo) {
  if (!photo || photo->isEmpty()) return {};
  return QImage::fromData(*photo);
}

NodeP PdfFrame::header(const QString& title, const QString& subtitle) {
  auto left = column({text(title, style(18, true)), gap(2), text(subtitle, style(11, false, pdfc::grey616))});
  NodeP right;
  const QImage img = logo();
  if (!img.isNull()) right = std::make_shared<Image>(img, 34, 34, Fit::contain);
  else right = text(QStringLiteral("Kugelix"), style(13, true, pdfc::green388));
  // Only the title column is expanded, so it takes the width the logo or the name leaves over.
  auto r = std::make_shared<Flex>(true, std::vector<NodeP>{expanded(left), right});
  r->cross = Cross::start;
  r->mainMax = true;
  r->tag = QStringLiteral("header");
  return r;
}

NodeP PdfFrame::photoAvatar(const PdfPhoto& photo, const QString& name, bool gold) {
  const QImage img = photoImage(photo);
  NodeP inner;
  if (!img.isNull()) {
    inner = std::make_shared<Image>(img, 30, 30, Fit::cover, true);
  } else {
    // Reached for a missing photo and also for bytes that don't decode, as photoImage() returns a
    // null image for both.
    auto b = box(text(initials(name), style(12, true, pdfc::green1B5)));
    b->width = 30;
    b->height = 30;
    b->alignment = std::make_pair(Align::center, Align::center);
    b->deco.circle = true;
    b->deco.color = pdfc::greenC8;
    inner = b;
  }
  auto ring = box(inner);
  // The padding is a gap of 1.5 plus the ring's own width: 3.5 for gold, 2.5 for green.
  ring->padding = Insets::all(1.5 + (gold ? 2.0 : 1.0));
  ring->deco.circle = true;
  ring->deco.borderWidth = gold ? 2.0 : 1.0;
  ring->deco.borderColor = gold ? pdfc::gold : pdfc::green388;
  ring->tag = gold ? QStringLiteral("avatar-gold") : QStringLiteral("avatar");
  return ring;
}

QImage PdfFrame::iconImage(const IconGlyph& icon, const QColor& color) {
  QFont f(icon.fontFamily);
  f.setPixelSize(220);
  // Keeps Qt from taking a glyph the icon font lacks out of some other font.
  f.setStyleStrategy(QFont::NoFontMerging);
  const char32_t cp[] = {icon.codePoint};
  // Goes through UCS-4 because a code point above U+FFFF needs two QChars.
  const QString glyph = QString::fromUcs4(cp, 1);
  const QFontMetricsF fm(f);
  // The width follows the glyph's advance. The lower bound of 1 matters for a glyph without
  // advance: a QImage of width 0 is null and can't be painted on.
  const int w = std::clamp(int(std::ceil(fm.horizontalAdvance(glyph))), 1, 2048);
  const int h = std::clamp(int(std::ceil(220.0)), 1, 2048);
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it is cleared before drawing.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(f);
  p.setPen(color);
  p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, glyph);
  p.end();
  return img;
}

QByteArray PdfFrame::iconPng(const IconGlyph& icon, const QColor& color) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  iconImage(icon, color).save(&buffer, "PNG");
  return bytes;
}

QString PdfFrame::longDate(const Timestamp& when, const QString& locale) {
  return formatDate(u"yMMMMd", dateLanguage(locale), when);
}

QString PdfFrame::today(const QString& locale) { return longDate(Clock::instance().nowUtc(), locale); }

}  // namespace kx
