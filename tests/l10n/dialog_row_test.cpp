// A dialog's buttons come from its one row (AppDialog::addButton), which sets
// their order, spacing and the button Enter presses: no file of the kit or
// the areas wires a push button of its own to close a dialog without an
// answer, nor lays out a QDialogButtonBox.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The `connect(...)` calls of a source, each with the line it starts on.
std::vector<std::pair<int, QString>> connectCalls(const QString& text) {
  std::vector<std::pair<int, QString>> out;
  static const QRegularExpression start(QStringLiteral(R"(\bconnect\()"));
  auto m = start.globalMatch(text);
  while (m.hasNext()) {
    const auto hit = m.next();
    int depth = 1;
    qsizetype i = hit.capturedEnd();
    while (i < text.size() && depth > 0) {
      if (text[i] == QLatin1Char('(')) ++depth;
      else if (text[i] == QLatin1Char(')')) --depth;
      ++i;
    }
    out.emplace_back(int(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1,
                     text.mid(hit.capturedStart(), i - hit.capturedStart()));
  }
  return out;
}

TEST(Layering, DialogButtonsComeFromTheDialogsRow) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  // The row itself.
  const QSet<QString> exempt = {QStringLiteral("src/shared/widgets/app_dialog.cpp")};
  static const QRegularExpression closes(QStringLiteral(R"(QPushButton::clicked[\s\S]*\breject\b)"));
  static const QRegularExpression buttonBox(QStringLiteral(R"(\bnew\s+QDialogButtonBox\b)"));
  QStringList offenders;
  int files = 0;
  for (const char* dir : {"src/shared", "src/features"}) {
    QDirIterator it(root + QLatin1Char('/') + QLatin1String(dir), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
      ++files;
      const QString relative = f.fileName().mid(root.size() + 1);
      if (exempt.contains(relative)) continue;
      const QString text = QString::fromUtf8(f.readAll());
      if (buttonBox.match(text).hasMatch()) offenders << relative + QStringLiteral(": QDialogButtonBox");
      for (const auto& [line, call] : connectCalls(text))
        if (closes.match(call).hasMatch()) offenders << relative + QLatin1Char(':') + QString::number(line);
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offenders.isEmpty()) << "dialog buttons outside the dialog's row:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
