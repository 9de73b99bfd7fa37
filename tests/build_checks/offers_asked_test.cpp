// The screens decide what they offer to write by asking the catalogue of
// actions (core/auth/action_offers.h), which a backend test holds against the
// server's rules: no screen weighs the area levels itself, and every action a
// screen names is in the catalogue (an unknown one would be offered to
// nobody, silently).
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/auth/action_offers.h"
#include "support/source_files.h"

namespace {

const QStringList kScreens = {QStringLiteral("src/features"), QStringLiteral("src/shared"),
                              QStringLiteral("src/wiring")};

TEST(OffersAsked, ScreensWeighNoAreaLevelsThemselves) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  const QRegularExpression own(QStringLiteral(
      R"(\b(canWriteArea|canManageArea|canCreateTournament|canManageChallenges|canManageEvents|mayWriteOwnRow)\s*\()"));
  QStringList offenders;
  for (const auto& file : kx::test::sourceFiles(kScreens)) {
    auto it = own.globalMatch(file.text);
    while (it.hasNext()) {
      const auto m = it.next();
      offenders << QStringLiteral("%1:%2 %3")
                       .arg(file.relative)
                       .arg(file.text.left(m.capturedStart()).count(QLatin1Char('\n')) + 1)
                       .arg(m.captured(1));
    }
  }
  EXPECT_TRUE(offenders.isEmpty()) << "ask auth::offers instead:\n" << offenders.join(QLatin1Char('\n')).toStdString();
}

TEST(OffersAsked, EveryActionAScreenNamesIsInTheCatalogue) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  const QRegularExpression asked(QStringLiteral(R"re(\boffers\(\s*QStringLiteral\("([^"]+)"\))re"));
  QStringList unknown;
  int named = 0;
  for (const auto& file : kx::test::sourceFiles(kScreens + QStringList{QStringLiteral("src/core")})) {
    auto it = asked.globalMatch(file.text);
    while (it.hasNext()) {
      const QString id = it.next().captured(1);
      ++named;
      if (!kx::auth::actionOffer(id)) unknown << file.relative + QLatin1Char(' ') + id;
    }
  }
  EXPECT_GT(named, 5);
  EXPECT_TRUE(unknown.isEmpty()) << unknown.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
