#pragma once
// Fixtures and checks shared by the document tests: a fixed clock (3 May
// 2025), small records, and the standard tools read back every document.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "core/util/clock.h"
#include "support/test_outputs.h"

namespace kx::pdftest {

inline Timestamp localTime(int y, int mo, int d, int h = 12, int mi = 0) {
  return Timestamp::fromFields({y, mo, d, h, mi, 0, 0, 0}, false);
}

struct FixedDay : ::testing::Test {
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(localTime(2025, 5, 3, 10, 0));
  void SetUp() override { Clock::setInstance(clock); }
  void TearDown() override { Clock::setInstance(nullptr); }
};

inline const char* langCode(Language l) {
  switch (l) {
    case Language::en: return "en";
    case Language::fr: return "fr";
    case Language::de: break;
  }
  return "de";
}

// The form of a word for `l`, as written out by the test.
inline QString inLang(Language l, const char* de, const char* en, const char* fr) {
  return QString::fromUtf8(l == Language::en ? en : l == Language::fr ? fr : de);
}

inline const std::vector<Language>& languages() {
  static const std::vector<Language> all{Language::de, Language::en, Language::fr};
  return all;
}

inline db::Tournament tournament(const QString& name = QStringLiteral("Sommer Cup")) {
  db::Tournament t;
  t.id = QStringLiteral("t1");
  t.name = name;
  t.startDate = localTime(2025, 5, 3, 9, 0).toUtc();
  t.status = 2;
  t.createdAt = t.startDate;
  t.updatedAt = t.startDate;
  return t;
}

inline db::Player player(const QString& id, const QString& first, const QString& last) {
  db::Player p;
  p.id = id;
  p.firstName = first;
  p.lastName = last;
  p.active = true;
  p.createdAt = Timestamp::utc(0);
  p.updatedAt = Timestamp::utc(0);
  return p;
}

inline TournamentWithPlayer participant(const db::Player& p, int64_t position, int64_t row = 1, int64_t slot = 1) {
  TournamentWithPlayer tp;
  tp.player = p;
  tp.participant.id = QStringLiteral("tp-") + p.id;
  tp.participant.tournamentId = QStringLiteral("t1");
  tp.participant.playerId = p.id;
  tp.participant.startPosition = position;
  tp.participant.currentPosition = position;
  tp.participant.currentRow = row;
  tp.participant.currentSlot = slot;
  tp.participant.createdAt = localTime(2025, 4, 20);
  tp.participant.updatedAt = tp.participant.createdAt;
  return tp;
}

// A small PNG photo of one colour.
inline QByteArray photo(const QColor& c = QColor(0x33, 0x66, 0x99)) {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(c);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "PNG");
  return bytes;
}

struct ToolRun {
  int exitCode = -1;
  QString out;
};

inline ToolRun runTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(-1);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

struct PdfImageEntry {
  int page = 0;
  int width = 0;
  int height = 0;
  int xPpi = 0;
  QString object;
};

// The images of a document as pdfimages -list gives them.
inline std::vector<PdfImageEntry> pdfImages(const QByteArray& bytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.pdf"));
  {
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  const ToolRun list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  EXPECT_EQ(list.exitCode, 0) << list.out.toStdString();
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  std::vector<PdfImageEntry> out;
  for (const QString& line : list.out.split(QLatin1Char('\n')).mid(2)) {
    const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (cols.size() < 14 || cols[2] != QLatin1String("image")) continue;
    out.push_back({cols[0].toInt(), cols[3].toInt(), cols[4].toInt(), cols[12].toInt(), cols[10]});
  }
  return out;
}

inline QString noSpace(QString s) {
  static const QRegularExpression ws(QStringLiteral("\\s+"));
  return s.remove(ws);
}

// A delivered document: kept under its name, checked by qpdf, and its text as
// pdftotext -layout gives it.
inline QString checkedLayoutText(const QByteArray& bytes, const QString& fileName) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath(QStringLiteral("doc.pdf"));
  {
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  kx::testing::keepPdf(bytes, fileName);
  const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
  return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")})
      .out;
}

struct PdfFacts {
  int pages = 0;
  bool landscape = false;
  QString pageSize;
  QStringList fonts;  // font names from pdffonts
  QString text;       // pdftotext, all white space removed (the tool's spacing varies)
};

// Writes the document to a file and checks it with qpdf, pdfinfo and
// pdffonts; returns what the tools report.
inline PdfFacts checkPdf(const PdfDocument& doc, const QString& keepAs) {
  PdfFacts f;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.pdf"));
  {
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(doc.bytes);
  }
  kx::testing::keepPdf(doc.bytes, keepAs);
  const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
  const ToolRun info = runTool(QStringLiteral("pdfinfo"), {path});
  EXPECT_EQ(info.exitCode, 0) << info.out.toStdString();
  static const QRegularExpression pagesRe(QStringLiteral("Pages:\\s+(\\d+)"));
  static const QRegularExpression sizeRe(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts(.*)"));
  if (auto m = pagesRe.match(info.out); m.hasMatch()) f.pages = m.captured(1).toInt();
  if (auto m = sizeRe.match(info.out); m.hasMatch()) {
    f.landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
    f.pageSize = m.captured(3).trimmed();
  }
  const ToolRun fonts = runTool(QStringLiteral("pdffonts"), {path});
  EXPECT_EQ(fonts.exitCode, 0);
  const QStringList lines = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (int i = 2; i < lines.size(); ++i) {
    const QStringList cols = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (cols.isEmpty()) continue;
    f.fonts << cols[0];
    // Every face is embedded and is one of ours.
    EXPECT_TRUE(lines[i].contains(QStringLiteral(" yes "))) << lines[i].toStdString();
    EXPECT_TRUE(cols[0].contains(QStringLiteral("Noto"))) << lines[i].toStdString();
  }
  const ToolRun text = runTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  EXPECT_EQ(text.exitCode, 0);
  f.text = noSpace(text.out);
  EXPECT_EQ(f.pages, doc.pageCount);
  EXPECT_EQ(f.pageSize, QStringLiteral("(A4)")) << keepAs.toStdString();
  return f;
}

// True when the texts occur in `text` in this order (white space aside).
inline bool inOrder(const QString& text0, const QStringList& parts) {
  const QString text = noSpace(text0);
  qsizetype at = 0;
  for (const auto& p0 : parts) {
    const QString p = noSpace(p0);
    const qsizetype i = text.indexOf(p, at);
    if (i < 0) {
      ADD_FAILURE() << "missing or out of order: " << p.toStdString();
      return false;
    }
    at = i + p.size();
  }
  return true;
}

inline bool textHas(const PdfFacts& f, const QString& s) { return f.text.contains(noSpace(s)); }

// The first page at 200 dpi, and the colour at the centre of a laid-out box.
QImage firstPage(const QByteArray& bytes, int page = 0);
QColor colorAt(const QImage& page200, const QRectF& boxPoints, QPointF at = QPointF(0.5, 0.5));
// Saves the first page raster for a look when KX_PDF_DIR is set.
void keepFirstPage(const PdfDocument& doc, const QString& name);

}  // namespace kx::pdftest
