#pragma once
// Real list files for the import tests, made by other writers: workbooks by
// libxlsxwriter (or a hand-packed zip for parts it cannot write), Latin-1
// text by iconv.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <variant>
#include <vector>

#ifdef KX_HAVE_XLSXWRITER
#include <dlfcn.h>
#include <xlsxwriter.h>
#endif
#ifdef KX_HAVE_QUAZIP
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#endif

namespace kx::test {

inline QString u(const char* s) { return QString::fromUtf8(s); }

// A cell to write: text, number, boolean, or a formula with its cached text.
struct Formula {
  QString formula;
  QString cachedText;
};
using Cell = std::variant<std::monostate, QString, double, bool, Formula>;
using SheetCells = std::vector<std::vector<Cell>>;

#ifdef KX_HAVE_XLSXWRITER
// libxlsxwriter and QuaZip both carry minizip under the same symbol names;
// loading the writer in a link namespace of its own keeps it on its own copy
// (deep binding would too, but the sanitizer build refuses it).
struct XlsxWriterApi {
  decltype(&::workbook_new_opt) workbookNewOpt = nullptr;
  decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
  decltype(&::worksheet_write_string) writeString = nullptr;
  decltype(&::worksheet_write_number) writeNumber = nullptr;
  decltype(&::worksheet_write_boolean) writeBoolean = nullptr;
  decltype(&::worksheet_write_formula_str) writeFormulaStr = nullptr;
  decltype(&::workbook_close) close = nullptr;
};
inline const XlsxWriterApi& xlsxWriter() {
  static const XlsxWriterApi api = [] {
    XlsxWriterApi a;
    void* h = dlmopen(LM_ID_NEWLM, "libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) h = dlmopen(LM_ID_NEWLM, "libxlsxwriter.so", RTLD_NOW | RTLD_LOCAL);
    if (!h) return a;
    a.workbookNewOpt = reinterpret_cast<decltype(a.workbookNewOpt)>(dlsym(h, "workbook_new_opt"));
    a.addWorksheet = reinterpret_cast<decltype(a.addWorksheet)>(dlsym(h, "workbook_add_worksheet"));
    a.writeString = reinterpret_cast<decltype(a.writeString)>(dlsym(h, "worksheet_write_string"));
    a.writeNumber = reinterpret_cast<decltype(a.writeNumber)>(dlsym(h, "worksheet_write_number"));
    a.writeBoolean = reinterpret_cast<decltype(a.writeBoolean)>(dlsym(h, "worksheet_write_boolean"));
    a.writeFormulaStr = reinterpret_cast<decltype(a.writeFormulaStr)>(dlsym(h, "worksheet_write_formula_str"));
    a.close = reinterpret_cast<decltype(a.close)>(dlsym(h, "workbook_close"));
    return a;
  }();
  return api;
}

// `inlineStrings` writes in libxlsxwriter's constant-memory mode, which stores
// strings inline in the sheet instead of in the shared string table.
inline QByteArray writeXlsx(const std::vector<SheetCells>& sheets, bool inlineStrings = false) {
  QTemporaryDir dir;
  const QByteArray path = (dir.path() + QStringLiteral("/book.xlsx")).toLocal8Bit();
  lxw_workbook_options options = {};
  options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
  const XlsxWriterApi& x = xlsxWriter();
  if (!x.workbookNewOpt || !x.close) return {};
  lxw_workbook* wb = x.workbookNewOpt(path.constData(), &options);
  int n = 0;
  for (const auto& sheet : sheets) {
    const QByteArray name = QStringLiteral("Blatt%1").arg(++n).toUtf8();
    lxw_worksheet* ws = x.addWorksheet(wb, name.constData());
    for (size_t r = 0; r < sheet.size(); ++r) {
      for (size_t c = 0; c < sheet[r].size(); ++c) {
        const Cell& cell = sheet[r][c];
        if (auto* s = std::get_if<QString>(&cell)) {
          x.writeString(ws, lxw_row_t(r), lxw_col_t(c), s->toUtf8().constData(), nullptr);
        } else if (auto* d = std::get_if<double>(&cell)) {
          x.writeNumber(ws, lxw_row_t(r), lxw_col_t(c), *d, nullptr);
        } else if (auto* b = std::get_if<bool>(&cell)) {
          x.writeBoolean(ws, lxw_row_t(r), lxw_col_t(c), *b, nullptr);
        } else if (auto* f = std::get_if<Formula>(&cell)) {
          x.writeFormulaStr(ws, lxw_row_t(r), lxw_col_t(c), f->formula.toUtf8().constData(), nullptr,
                            f->cachedText.toUtf8().constData());
        }
      }
    }
  }
  if (x.close(wb) != LXW_NO_ERROR) return {};
  QFile f(QString::fromLocal8Bit(path));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
#endif

#ifdef KX_HAVE_QUAZIP
// A zip of the given parts, for workbook layouts no writer at hand produces.
inline QByteArray packZip(const std::vector<std::pair<QString, QByteArray>>& parts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  zip.open(QuaZip::mdCreate);
  for (const auto& [name, data] : parts) {
    QuaZipFile file(&zip);
    file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    file.write(data);
    file.close();
  }
  zip.close();
  return bytes;
}
#endif

// `text` converted by iconv from UTF-8 to `encoding`.
inline QByteArray iconvBytes(const QString& text, const QString& encoding) {
  QProcess p;
  p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), encoding});
  p.waitForStarted(-1);
  p.write(text.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(-1);
  return p.readAllStandardOutput();
}

}  // namespace kx::test
