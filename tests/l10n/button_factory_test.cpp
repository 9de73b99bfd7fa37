// The screens of a feature area take their buttons from the kit
// (kit::makeButton, makeIconButton, makeChip, AppDialog): no file of the
// areas below builds a plain QPushButton or QToolButton itself. A class that
// is a button with painted content of its own may still derive from one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "support/source_files.h"

namespace {

// The areas whose screens are held to it.
const QStringList kAreas = {
    QStringLiteral("auth"),
    QStringLiteral("beamer"),
    QStringLiteral("challenges"),
    QStringLiteral("evaluation"),
    QStringLiteral("events"),
    QStringLiteral("games"),
    QStringLiteral("guides"),
    QStringLiteral("helpers"),
    QStringLiteral("home"),
    QStringLiteral("menus"),
    QStringLiteral("messages"),
    QStringLiteral("shell"),
    QStringLiteral("tournament_chat"),
    QStringLiteral("tournaments"),
    QStringLiteral("turnier"),
    QStringLiteral("turnier_results"),
    QStringLiteral("turnier_run"),
    QStringLiteral("masterdata"),
    QStringLiteral("admin"),
    QStringLiteral("championship"),
    QStringLiteral("club_challenges"),
};

TEST(Layering, FeatureAreasBuildNoButtonsThemselves) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  // `new QPushButton`, `std::make_unique<QToolButton>`, `QPushButton ok(...)`.
  static const QRegularExpression built(
      QStringLiteral(R"(\bnew\s+Q(Push|Tool)Button\b|\bmake_(unique|shared)\s*<\s*Q(Push|Tool)Button\s*>|)"
                     R"(^\s*Q(Push|Tool)Button\s+\w+\s*[({])"));
  QStringList offenders, unreadable;
  for (const QString& area : kAreas) {
    const auto files = kx::test::sourceFiles({QStringLiteral("src/features/") + area},
                                             {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
    EXPECT_FALSE(files.empty()) << "no area " << area.toStdString();
    for (const auto& file : files) {
      int line = 0;
      for (const QString& text : file.text.split(QLatin1Char('\n'))) {
        ++line;
        if (text.trimmed().startsWith(QStringLiteral("//"))) continue;
        if (built.match(text).hasMatch())
          offenders << file.relative + QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + text.trimmed();
      }
    }
  }
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(offenders.isEmpty()) << "buttons built outside the kit:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
