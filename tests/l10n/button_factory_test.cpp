// The screens of a feature area take their buttons from the kit
// (kit::makeButton, makeIconButton, makeChip, AppDialog): no file of the
// areas below builds a plain QPushButton or QToolButton itself. A class that
// is a button with painted content of its own may still derive from one.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The areas whose screens are held to it.
const QStringList kAreas = {
    QStringLiteral("auth"),          QStringLiteral("beamer"),          QStringLiteral("challenges"),
    QStringLiteral("evaluation"),    QStringLiteral("events"),          QStringLiteral("games"),
    QStringLiteral("guides"),        QStringLiteral("helpers"),         QStringLiteral("home"),
    QStringLiteral("menus"),         QStringLiteral("messages"),        QStringLiteral("shell"),
    QStringLiteral("tournament_chat"), QStringLiteral("tournaments"),   QStringLiteral("turnier"),
    QStringLiteral("turnier_results"), QStringLiteral("turnier_run"),
    QStringLiteral("masterdata"),    QStringLiteral("admin"),           QStringLiteral("championship"),
    QStringLiteral("club_challenges"),
};

TEST(Layering, FeatureAreasBuildNoButtonsThemselves) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  // `new QPushButton`, `std::make_unique<QToolButton>`, `QPushButton ok(...)`.
  static const QRegularExpression built(
      QStringLiteral(R"(\bnew\s+Q(Push|Tool)Button\b|\bmake_(unique|shared)\s*<\s*Q(Push|Tool)Button\s*>|)"
                     R"(^\s*Q(Push|Tool)Button\s+\w+\s*[({])"));
  QStringList offenders;
  for (const QString& area : kAreas) {
    const QString dir = root + QStringLiteral("/src/features/") + area;
    ASSERT_TRUE(QDir(dir).exists()) << "no area " << area.toStdString();
    int files = 0;
    QDirIterator it(dir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
      ++files;
      const QString relative = f.fileName().mid(root.size() + 1);
      int line = 0;
      for (const QByteArray& raw : f.readAll().split('\n')) {
        ++line;
        const QString text = QString::fromUtf8(raw);
        if (text.trimmed().startsWith(QStringLiteral("//"))) continue;
        if (built.match(text).hasMatch()) offenders << relative + QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + text.trimmed();
      }
    }
    EXPECT_GT(files, 0) << area.toStdString();
  }
  EXPECT_TRUE(offenders.isEmpty()) << "buttons built outside the kit:\n" << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
