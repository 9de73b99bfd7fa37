#pragma once
// The program's own source files, for the checks that read the code. The
// build hands the tests the source root in KX_SOURCE_DIR.
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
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
                                           const QStringList& patterns = {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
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

// The line `offset` lies on, counted from 1.
inline int lineOf(const QString& text, qsizetype offset) { return int(text.left(offset).count(QLatin1Char('\n'))) + 1; }

}  // namespace kx::test
