/*
 * Turns the bytes of a list file into a Grid of trimmed cell texts, by one of two routes.
 * readSpreadsheetGrid picks the route by file name. The text route decodes the bytes, rejects
 * control characters, cuts lines and splits them all at the delimiter found in the first filled
 * line. The workbook route, built only with QuaZip, opens the bytes as a zip package and follows
 * relationships from the package root to the workbook part, then to its shared strings and sheets,
 * and returns the first sheet with a value. Inside that route ReadFailure signals broken content
 * and is caught before it reaches a caller, while WorkbookTooLarge passes through readWorkbook.
 */
#include "core/import/spreadsheet_reader.h"

#include <QBuffer>
#include <QHash>
#include <QMap>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/util/text.h"

#ifdef KX_HAVE_QUAZIP
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#endif

namespace kx::import {

namespace {

// The result becomes what() of the fault, so callers can tell the kinds apart by a fixed code as
// well as by kind().
const char* faultCode(ListFileFault::Kind kind) {
  switch (kind) {
    case ListFileFault::Kind::nul: return "list_file_nul";
    case ListFileFault::Kind::control: return "list_file_control";
    case ListFileFault::Kind::notSpreadsheet: return "list_file_not_spreadsheet";
  }
  return "list_file_not_spreadsheet";
}

// UTF-16 without a mark: text of Latin letters has a zero in every other
// byte, in the odd places for little endian, the even ones for big endian.
std::optional<QStringDecoder::Encoding> unmarkedUtf16(const QByteArray& bytes) {
  // Rounded down to whole byte pairs and capped at 4096, so a large file is judged by its
  // beginning. Fewer than two pairs are too little to judge.
  const qsizetype n = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 4096);
  if (n < 4) return std::nullopt;
  qsizetype evenZeros = 0, oddZeros = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (bytes[i] == 0) ++(i % 2 ? oddZeros : evenZeros);
  const qsizetype pairs = n / 2;
  // Needs zeros in at least 30 % of the pairs on one side and at most 5 % on the other.
  // "Anna;Berta" in little endian has 10 pairs with 10 odd zeros and no even ones: 100 >= 30 and 0
  // <= 10, so it matches. Bytes with zeros spread over both sides match neither test.
  if (oddZeros * 10 >= pairs * 3 && evenZeros * 20 <= pairs) return QStringDecoder::Utf16LE;
  if (evenZeros * 10 >= pairs * 3 && oddZeros * 20 <= pairs) return QStringDecoder::Utf16BE;
  return std::nullopt;
}

QString decodeUtf16(const QByteArray& body, QStringDecoder::Encoding encoding) {
  QStringDecoder d(encoding, QStringConverter::Flag::Stateless);
  return d.decode(body);
}

// The first bytes of files that are surely no list.
bool knownBinary(const QByteArray& b) {
  static const QByteArray marks[] = {
      QByteArray("\x89PNG\r\n\x1a\n", 8),
      QByteArray("\xff\xd8\xff", 3),
      QByteArray("GIF8"),
      QByteArray("%PDF-"),
      QByteArray("PK\x03\x04", 4),
      QByteArray("RIFF"),
      QByteArray("\xd0\xcf\x11\xe0", 4),  // older office documents
      QByteArray("BM"),                   // (kept last: two letters only count with a NUL soon after)
  };
  for (const auto& m : marks) {
    if (!b.startsWith(m)) continue;
    // A text that begins "BM;Anna" has no NUL in its first 16 bytes and so still goes on as a
    // list.
    if (m == "BM") return b.left(16).contains('\0');
    return true;
  }
  return false;
}

}  // namespace

ListFileFault::ListFileFault(Kind kind, int line) : std::runtime_error(faultCode(kind)), kind_(kind), line_(line) {}

QString decodeText(const QByteArray& bytes) {
  // Both stay 0 for input shorter than two bytes, so neither mark matches and the indexing stays
  // in range.
  const auto b0 = bytes.size() > 1 ? uchar(bytes[0]) : 0, b1 = bytes.size() > 1 ? uchar(bytes[1]) : 0;
  if (b0 == 0xFF && b1 == 0xFE) return decodeUtf16(bytes.mid(2), QStringDecoder::Utf16LE);
  if (b0 == 0xFE && b1 == 0xFF) return decodeUtf16(bytes.mid(2), QStringDecoder::Utf16BE);
  // Must come before the UTF-8 attempt: zero bytes are valid UTF-8, so Latin letters in UTF-16
  // would decode without an error and keep a NUL beside each letter.
  if (const auto e = unmarkedUtf16(bytes)) return decodeUtf16(bytes, *e);
  QByteArray body = bytes;
  if (body.size() > 2 && uchar(body[0]) == 0xEF && uchar(body[1]) == 0xBB && uchar(body[2]) == 0xBF) body.remove(0, 3);
  // Stateless: a sequence cut off at the end counts as malformed too. The
  // mark is dropped above, so a second one stays a character like any other.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  // Storing the result in a QString is what runs the decoder, so hasError() has to be asked after
  // this line. The Latin-1 fallback cannot fail, because each byte maps to one character.
  QString text = utf8.decode(body);
  if (utf8.hasError()) return QString::fromLatin1(body);
  return text;
}

void checkListText(const QString& text) {
  int line = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    if (ch == u'\n') {
      ++line;
      continue;
    }
    if (ch == u'\r') {
      if (i + 1 >= text.size() || text[i + 1] != u'\n') ++line;
      continue;
    }
    if (ch == u'\t') continue;
    if (ch == 0) throw ListFileFault(ListFileFault::Kind::nul, line);
    // (C1 codes stay: a Windows text read as Latin-1 holds them for its
    // dashes and quotes; the name rule answers for them in a name.)
    if (ch < 0x20 || ch == 0x7F) throw ListFileFault(ListFileFault::Kind::control, line);
  }
}

// For "a,b,c;d" the two commas outvote the one semicolon; for "a;b,c" the tie goes to the
// semicolon.
QChar detectDelimiter(const QString& line) {
  const auto semicolons = line.count(QLatin1Char(';'));
  const auto tabs = line.count(QLatin1Char('\t'));
  const auto commas = line.count(QLatin1Char(','));
  if (semicolons >= tabs && semicolons >= commas && semicolons > 0) return QLatin1Char(';');
  if (tabs >= commas && tabs > 0) return QLatin1Char('\t');
  if (commas > 0) return QLatin1Char(',');
  return QLatin1Char(';');
}

// Gives one cell more than there are delimiters outside quotes, so an empty line yields one empty
// cell. The line "Meier; Anna";7 with its quotes becomes the two cells Meier; Anna and 7. A quote
// that is never closed protects everything up to the end of the line.
QStringList splitLine(const QString& line, QChar delimiter) {
  QStringList cells;
  QString cell;
  bool quoted = false;
  const QChar quote = QLatin1Char('"');
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar ch = line[i];
    if (ch == quote) {
      if (quoted) {
        if (i + 1 < line.size() && line[i + 1] == quote) {
          cell += quote;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        quoted = true;
      }
    } else if (ch == delimiter && !quoted) {
      cells << trimText(cell);
      cell.clear();
    } else {
      cell += ch;
    }
  }
  cells << trimText(cell);
  return cells;
}

Grid readDelimited(const QByteArray& bytes) {
  const QString text = decodeText(bytes);
  // Checked before the text is cut and blank lines are dropped, so the line in a fault counts the
  // blank lines too.
  checkListText(text);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
      lines << text.mid(start, i - start);
      if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  // Takes the last line when no break follows it. After a final break this is an empty string,
  // which the next step drops.
  lines << text.mid(start);
  lines.removeIf([](const QString& l) { return isBlank(l); });
  Grid grid;
  if (lines.isEmpty()) return grid;
  // Decided once for the whole file: a later line with more commas than semicolons is still split
  // at the first line's delimiter.
  const QChar delimiter = detectDelimiter(lines.first());
  for (const QString& l : lines) grid.push_back(splitLine(l, delimiter));
  return grid;
}

bool isWorkbookFileName(const QString& fileName) {
  const QString lower = fileName.toLower();
  return lower.endsWith(QStringLiteral(".xlsx")) || lower.endsWith(QStringLiteral(".xlsm"));
}

Grid readSpreadsheetGrid(const QByteArray& bytes, const QString& fileName) {
  if (isWorkbookFileName(fileName)) {
    // readWorkbook answers unreadable content with an empty grid, so this test is what makes a
    // wrongly named file a fault instead of an empty list.
    if (!opensAsWorkbook(bytes)) throw ListFileFault(ListFileFault::Kind::notSpreadsheet, 0);
    return readWorkbook(bytes);
  }
  // decodeText accepts any bytes through its Latin-1 fallback, so known binary files have to be
  // turned away before it.
  if (knownBinary(bytes)) throw ListFileFault(ListFileFault::Kind::notSpreadsheet, 0);
  return readDelimited(bytes);
}

#ifdef KX_HAVE_QUAZIP
namespace {

struct ReadFailure {};

// Read access to the parts of a zip held in memory. QuaZip has one current file, which has() and
// read() both move; read() therefore selects its part again and does not rely on an earlier has().
// Part names match in any letter case.
class Package {
 public:
  Package(const QByteArray& bytes, qint64 maxPartBytes) : buffer_(&data_), zip_(&buffer_), maxPartBytes_(maxPartBytes) {
    // Filled before zip_.open, which already reads the archive's directory through buffer_.
    data_ = bytes;
    if (!zip_.open(QuaZip::mdUnzip)) throw ReadFailure{};
  }
  bool has(const QString& name) { return zip_.setCurrentFile(name, QuaZip::csInsensitive); }
  QByteArray read(const QString& name) {
    if (!zip_.setCurrentFile(name, QuaZip::csInsensitive)) throw ReadFailure{};
    QuaZipFile file(&zip_);
    if (!file.open(QIODevice::ReadOnly)) throw ReadFailure{};
    // In pieces, counting what is unpacked: the sizes in the headers can lie.
    if (file.usize() > maxPartBytes_) throw WorkbookTooLarge();
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
      const qint64 n = file.read(chunk, sizeof chunk);
      if (n <= 0) break;
      // Tested before appending, so the result never grows past the limit. With a limit of 100000,
      // one full chunk of 65536 is kept and a second would make 131072 and throws.
      if (bytes.size() + n > maxPartBytes_) throw WorkbookTooLarge();
      bytes.append(chunk, n);
    }
    // The loop ends both at the end of the data and on a read error; the zip error tells them
    // apart. It is asked again after close(), because the checksum of the part is compared there.
    const bool ok = file.getZipError() == UNZ_OK;
    file.close();
    if (!ok || file.getZipError() != UNZ_OK) throw ReadFailure{};
    return bytes;
  }

 private:
  // The order matters: members are destroyed in reverse, so zip_ goes before the buffer it reads
  // from, and buffer_ before its data.
  QByteArray data_;
  QBuffer buffer_;
  QuaZip zip_;
  qint64 maxPartBytes_;
};

// Resolves a relationship target against the folder of the part that holds it.
QString resolvePart(const QString& baseFolder, const QString& target) {
  // A leading slash means the package root, anything else is relative. From "xl/",
  // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "../docProps/a.xml" gives
  // "docProps/a.xml". A ".." above the root is dropped.
  QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : baseFolder + target;
  QStringList out;
  for (const QString& piece : path.split(QLatin1Char('/'))) {
    if (piece.isEmpty() || piece == QStringLiteral(".")) continue;
    if (piece == QStringLiteral("..")) {
      if (!out.isEmpty()) out.removeLast();
      continue;
    }
    out << piece;
  }
  return out.join(QLatin1Char('/'));
}

// Keeps the trailing slash so that resolvePart can simply append a target: "xl/workbook.xml" gives
// "xl/", a part at the root gives an empty string.
QString folderOf(const QString& part) {
  const auto slash = part.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : part.left(slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part gives "_rels/.rels", which
// is how readWorkbook asks for the root relationships.
QString relsPathOf(const QString& part) {
  const auto slash = part.lastIndexOf(QLatin1Char('/'));
  return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A malformed document also makes atEnd() true, so the read loops end quietly on an error. Call
// this after each loop to tell a complete part from a broken one.
void checkXml(const QXmlStreamReader& xml) {
  if (xml.hasError()) throw ReadFailure{};
}

// Relationship id → target part.
QHash<QString, QString> readRelationships(Package& pkg, const QString& part,
                                          QHash<QString, QString>* typeById = nullptr) {
  QHash<QString, QString> out;
  const QString rels = relsPathOf(part);
  // A part without relationships is normal and gives an empty map, not a failure.
  if (!pkg.has(rels)) return out;
  QXmlStreamReader xml(pkg.read(rels));
  const QString base = folderOf(part);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QStringLiteral("Relationship")) continue;
    const auto attrs = xml.attributes();
    // An external target is an address outside the package and cannot be read as a part.
    if (attrs.value(QStringLiteral("TargetMode")) == QStringLiteral("External")) continue;
    const QString id = attrs.value(QStringLiteral("Id")).toString();
    out.insert(id, resolvePart(base, attrs.value(QStringLiteral("Target")).toString()));
    if (typeById) typeById->insert(id, attrs.value(QStringLiteral("Type")).toString());
  }
  checkXml(xml);
  return out;
}

// The text of an <si> or <is> element: its <t> elements, phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml) {
  // Expects the reader on the opening tag and leaves it on the matching closing tag. Text split
  // into formatted runs is joined, so runs holding "An" and "na" give "Anna".
  QString text;
  const QString end = xml.name().toString();
  int phonetic = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QStringLiteral("rPh")) ++phonetic;
      else if (xml.name() == QStringLiteral("t") && phonetic == 0) text += xml.readElementText();
    } else if (xml.isEndElement()) {
      if (xml.name() == QStringLiteral("rPh")) --phonetic;
      else if (xml.name() == end) break;
    }
  }
  checkXml(xml);
  return text;
}

QStringList readSharedStrings(Package& pkg, const QString& part) {
  QStringList out;
  QXmlStreamReader xml(pkg.read(part));
  while (!xml.atEnd()) {
    xml.readNext();
    // Cells refer to these strings by position, so an item without text must still add an empty
    // string; skipping it would shift every later index.
    if (xml.isStartElement() && xml.name() == QStringLiteral("si")) out << readStringItem(xml);
  }
  checkXml(xml);
  return out;
}

// Column index (from 0) of a reference such as "AB12"; none without letters.
std::optional<int> columnOf(QStringView ref) {
  // Base 26 with A as 1: for "AB12", A gives 1, then B gives 1 * 26 + 2 = 28, and the result is
  // 27. Stopping after three letters also keeps the number from overflowing.
  int col = 0;
  int letters = 0;
  for (QChar ch : ref) {
    const char16_t u = ch.toUpper().unicode();
    if (u < 'A' || u > 'Z') break;
    col = col * 26 + (u - 'A' + 1);
    if (++letters > 3) return std::nullopt;
  }
  if (letters == 0) return std::nullopt;
  return col - 1;
}

QString numberText(const QString& stored) {
  bool ok = false;
  const double d = stored.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return stored;
  // Whole numbers lose exponent and decimals, so "1.987E3" becomes "1987". The 1e15 bound keeps
  // the conversion to qint64 in range; other values get 15 significant digits, which turns
  // 0.30000000000000004 into 0.3.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
  return QString::number(d, 'g', 15);
}

QString cellText(const QString& type, const QString& value, const QString& inlineText, const QStringList& shared) {
  if (type == QStringLiteral("s")) {
    bool ok = false;
    // The value is an index into the shared strings, from 0. A broken or out-of-range index gives
    // an empty cell and the rest of the sheet is still read.
    const int idx = value.trimmed().toInt(&ok);
    return ok && idx >= 0 && idx < shared.size() ? shared[idx] : QString();
  }
  if (type == QStringLiteral("inlineStr")) return inlineText;
  if (type == QStringLiteral("b")) {
    return value.trimmed() == QStringLiteral("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  }
  if (type == QStringLiteral("str") || type == QStringLiteral("e") || type == QStringLiteral("d")) return value;
  return value.isEmpty() ? QString() : numberText(value.trimmed());  // "n" or absent
}

// Rows of one sheet; `rows` keeps what was read when reading fails midway.
void readSheet(Package& pkg, const QString& part, const QStringList& shared, Grid& rows) {
  QXmlStreamReader xml(pkg.read(part));
  QStringList* row = nullptr;
  int nextCol = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QStringLiteral("row")) {
      rows.emplace_back();
      // Taken anew for each row, because emplace_back may move the rows and leave an older pointer
      // dangling.
      row = &rows.back();
      nextCol = 0;
    } else if (xml.name() == QStringLiteral("c") && row) {
      const auto attrs = xml.attributes();
      const auto ref = columnOf(attrs.value(QStringLiteral("r")));
      // A cell may omit its reference and then follows the previous one. After a cell in A, one
      // marked D5 lands at index 3, and indexes 1 and 2 are filled with empty texts.
      const int col = ref.value_or(nextCol);
      const QString type = attrs.value(QStringLiteral("t")).toString();
      QString value;
      QString inlineText;
      // Consumes the cell up to its closing tag. Children other than the value and the inline
      // text, such as a formula, are skipped whole.
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
          if (xml.name() == QStringLiteral("v")) value = xml.readElementText();
          else if (xml.name() == QStringLiteral("is")) inlineText = readStringItem(xml);
          else xml.skipCurrentElement();
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("c")) {
          break;
        }
      }
      checkXml(xml);
      const QString text = trimText(cellText(type, value, inlineText, shared));
      // XFD, the last column of a sheet, has index 16383. The check stands before the padding, so
      // a row never grows beyond that width.
      if (col >= 16384) throw ReadFailure{};
      while (row->size() <= col) row->append(QString());
      (*row)[col] = text;
      nextCol = col + 1;
    }
  }
  checkXml(xml);
}

bool hasValue(const Grid& rows) {
  for (const auto& r : rows)
    for (const auto& c : r)
      if (!c.isEmpty()) return true;
  return false;
}

}  // namespace

// Only looks up part names and unpacks nothing, so it says that the package opens, not that its
// sheets can be read.
bool opensAsWorkbook(const QByteArray& bytes) {
  try {
    Package pkg(bytes, kMaxWorkbookPartBytes);
    // An office package: its content types or root relationships, or a workbook where one usually is.
    return pkg.has(QStringLiteral("[Content_Types].xml")) || pkg.has(QStringLiteral("_rels/.rels")) ||
           pkg.has(QStringLiteral("xl/workbook.xml"));
  } catch (const ReadFailure&) {
    return false;
  } catch (const WorkbookTooLarge&) {
    return true;  // a workbook, too large: said so when it is read
  }
}

Grid readWorkbook(const QByteArray& bytes, qint64 maxPartBytes) {
  Grid rows;
  try {
    Package pkg(bytes, maxPartBytes);
    // The workbook part is named by the package's root relationships.
    QString workbook = QStringLiteral("xl/workbook.xml");
    // Types are compared by their ending, since the part before it differs between the strict and
    // the transitional form of the format. Without a match the usual workbook path stays.
    QHash<QString, QString> rootTypes;
    const auto root = readRelationships(pkg, QString(), &rootTypes);
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (rootTypes.value(it.key()).endsWith(QStringLiteral("/officeDocument"))) workbook = it.value();
    }
    QHash<QString, QString> types;
    const auto rels = readRelationships(pkg, workbook, &types);
    QStringList shared;
    for (auto it = rels.begin(); it != rels.end(); ++it) {
      // Loaded before any sheet, since readSheet resolves string cells while it reads.
      if (types.value(it.key()).endsWith(QStringLiteral("/sharedStrings"))) shared = readSharedStrings(pkg, it.value());
    }
    QStringList sheets;
    QXmlStreamReader xml(pkg.read(workbook));
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QStringLiteral("sheet")) {
        QString rid;
        for (const auto& a : xml.attributes()) {
          if (a.name() == QStringLiteral("id")) rid = a.value().toString();  // r:id, whatever the prefix
        }
        // A sheet entry whose id has no internal relationship is left out. The list keeps workbook
        // order, which decides the sheet that wins.
        if (rels.contains(rid)) sheets << rels.value(rid);
      }
    }
    checkXml(xml);
    for (const QString& sheet : sheets) {
      // Chart sheets and other parts that are no worksheets have no rows.
      if (!pkg.has(sheet)) continue;
      // Drops the blank rows of the sheet tried before, which would otherwise stand in front of
      // this one's.
      rows.clear();
      readSheet(pkg, sheet, shared, rows);
      if (hasValue(rows)) return rows;
    }
    // No sheet had a value: return an empty grid and not the last sheet's blank rows.
    rows.clear();
  } catch (const ReadFailure&) {
  }
  // Also reached after a ReadFailure, with the rows read up to the failing point of the current
  // sheet.
  return rows;
}
#else
// Without QuaZip no bytes open as a workbook, so readSpreadsheetGrid throws notSpreadsheet for
// each .xlsx or .xlsm name.
Grid readWorkbook(const QByteArray&, qint64) { return {}; }
bool opensAsWorkbook(const QByteArray&) { return false; }
#endif

}  // namespace kx::import
