#pragma once
// The program's own source files, for the checks that read the code. The
// build hands the tests the source root in KX_SOURCE_DIR.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kx::test {

struct SourceFile {
  QString relative;  // from the source root, with forward slashes
  QString text;
};

inline QString sourceRoot() { return qEnvironmentVariable("KX_SOURCE_DIR"); }

// Every file under the folders `dirs` (from the source root) whose name fits
// one of `patterns`; none without a source root. A file that cannot be read
// comes with an empty text and is named in `unreadable`.
inline std::vector<SourceFile> sourceFiles(const QStringList& dirs,
                                           const QStringList& patterns = {QStringLiteral("*.h"),
                                                                          QStringLiteral("*.cpp")},
                                           QStringList* unreadable = nullptr) {
  std::vector<SourceFile> out;
  const QString root = sourceRoot();
  if (root.isEmpty()) return out;
  for (const QString& dir : dirs) {
    QDirIterator it(root + QLatin1Char('/') + dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      SourceFile s{f.fileName().mid(root.size() + 1), {}};
      if (f.open(QIODevice::ReadOnly)) s.text = QString::fromUtf8(f.readAll());
      else if (unreadable) *unreadable << s.relative;
      out.push_back(std::move(s));
    }
  }
  return out;
}

// One include of a source: the name as written and the file it reaches, from
// the source root ("src/features/games/x.h"): beside the including file for a
// quoted name that is there (`../games/x.h`), an absolute name as it is, any
// other below src/. Empty for what is not below the root (Qt, the library).
struct ResolvedInclude {
  QString written;
  QString file;
  int line = 0;
};

inline std::vector<ResolvedInclude> includesOf(const SourceFile& source) {
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^">]+)[">])"),
                                          QRegularExpression::MultilineOption);
  const QDir root(sourceRoot());
  std::vector<ResolvedInclude> out;
  for (auto m = include.globalMatch(source.text); m.hasNext();) {
    const auto hit = m.next();
    const QString name = hit.captured(2);
    QString path;
    if (QDir::isAbsolutePath(name)) {
      path = QDir::cleanPath(name);
    } else {
      const QString beside =
          QDir::cleanPath(QFileInfo(root.filePath(source.relative)).path() + QLatin1Char('/') + name);
      path = hit.captured(1) == QLatin1String("\"") && QFileInfo::exists(beside)
                 ? beside
                 : QDir::cleanPath(root.filePath(QStringLiteral("src/") + name));
    }
    QString relative = root.relativeFilePath(path);
    if (relative.startsWith(QLatin1String("..")) || !QFileInfo::exists(path)) relative.clear();
    const int line = int(source.text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
    out.push_back({name, relative, line});
  }
  return out;
}

// The line `offset` lies on, counted from 1.
inline int lineOf(const QString& text, qsizetype offset) { return int(text.left(offset).count(QLatin1Char('\n'))) + 1; }

// The text of the newest numbered backend migration whose name ends in
// `suffix` (say "_role_rules.sql"), and its name; empty when there is none.
inline std::pair<QString, QString> newestMigration(const QString& suffix) {
  const QString dir = sourceRoot() + QStringLiteral("/backend/migrations");
  QString newest;
  int newestNumber = -1;
  for (const QString& name : QDir(dir).entryList({QLatin1Char('*') + suffix}, QDir::Files)) {
    const int number = name.section(QLatin1Char('_'), 0, 0).toInt();
    if (number > newestNumber) {
      newestNumber = number;
      newest = name;
    }
  }
  QFile f(dir + QLatin1Char('/') + newest);
  if (newest.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  return {newest, QString::fromUtf8(f.readAll())};
}

}  // namespace kx::test
