// Every name an area looks up in the route table, and every kind of
// presentation the projector hosts, has a registration: a lookup of a name
// nobody registered would quietly show nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "core/db/tables/tournaments.h"
#include "features/evaluation/evaluation_screen.h"
#include "shared/navigation/tournament_routes.h"
#include "shared/presentation/hosted_presentation.h"
#include "support/source_files.h"

namespace kx::test {
namespace {

struct Lookup {
  QString function;
  QString where;  // file below src and line
  QString firstArgument;
};

// The first argument of the call whose '(' stands at `open`.
QString firstArgument(const QString& text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open + 1; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == QLatin1Char('(')) ++depth;
    if (ch == QLatin1Char(')')) {
      if (depth == 0) return text.mid(open + 1, i - open - 1);
      --depth;
    }
    if (ch == QLatin1Char(',') && depth == 0) return text.mid(open + 1, i - open - 1);
  }
  return {};
}

std::vector<Lookup> lookupsInSources() {
  static const QRegularExpression call(
      QStringLiteral(R"(\b(makeTournamentView|makeTournamentTool|runTournamentAction|makePlayerView)\s*\()"));
  std::vector<Lookup> out;
  for (const auto& file : test::sourceFiles({QStringLiteral("src")})) {
    const QString relative = file.relative.mid(4);                                             // from src/
    if (relative.startsWith(QLatin1String("shared/navigation/tournament_routes."))) continue;  // the table itself
    const QString& text = file.text;
    auto m = call.globalMatch(text);
    while (m.hasNext()) {
      const auto hit = m.next();
      out.push_back({hit.captured(1),
                     QStringLiteral("%1:%2").arg(relative).arg(test::lineOf(text, hit.capturedStart())),
                     firstArgument(text, hit.capturedEnd() - 1)});
    }
  }
  return out;
}

bool registered(const QString& function, const QString& name) {
  if (function == QLatin1String("makeTournamentView")) return nav::hasTournamentView(name);
  if (function == QLatin1String("makeTournamentTool")) return nav::hasTournamentTool(name);
  if (function == QLatin1String("runTournamentAction")) return nav::hasTournamentAction(name);
  return nav::hasPlayerView(name);
}

TEST(TournamentRoutes, EveryNameLookedUpIsRegistered) {
  if (sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression literal(QStringLiteral(R"(QString(?:Literal|::fromLatin1)\(\s*"([^"]+)\"\s*\))"));
  const auto lookups = lookupsInSources();
  QStringList missing, fromVariables;
  int names = 0;
  for (const auto& l : lookups) {
    auto m = literal.globalMatch(l.firstArgument);
    bool any = false;
    while (m.hasNext()) {
      const QString name = m.next().captured(1);
      any = true;
      ++names;
      if (!registered(l.function, name)) missing << QStringLiteral("%1 %2(\"%3\")").arg(l.where, l.function, name);
    }
    if (!any) fromVariables << l.where.section(QLatin1Char(':'), 0, 0);
  }
  EXPECT_GT(names, 20) << "the scan found the lookups";
  EXPECT_TRUE(missing.isEmpty()) << "looked up, never registered:\n" << missing.join(QLatin1Char('\n')).toStdString();
  // A name taken from a variable is checked below, where it comes from.
  fromVariables.removeDuplicates();
  EXPECT_EQ(fromVariables, QStringList{QStringLiteral("features/evaluation/evaluation_screen.cpp")})
      << "a lookup by a computed name: check its names in this test";
}

// The evaluation's tabs of a championship and of a team tournament (formée and
// supermêlée) come from the route table; a ladder's are the evaluation's own.
TEST(TournamentRoutes, EvaluationTabsOfOtherAreasAreRegistered) {
  for (const auto& [type, variant] : {std::pair{db::TournamentType::championship, db::TournamentVariant::formee},
                                      std::pair{db::TournamentType::mini, db::TournamentVariant::formee},
                                      std::pair{db::TournamentType::tournament, db::TournamentVariant::supermelee}}) {
    db::Tournament t;
    t.id = QStringLiteral("t1");
    t.type = type;
    t.variant = variant;
    const auto layout = evaluation::evaluationLayout(t, true, true);
    ASSERT_FALSE(layout.tabs.empty());
    for (const auto& tab : layout.tabs)
      EXPECT_TRUE(nav::hasTournamentView(tab.view)) << tab.view.toStdString() << " (type " << type << ")";
  }
}

TEST(TournamentRoutes, EveryHostedPresentationIsRegistered) {
  for (const auto kind : presentation::kHostedKinds)
    EXPECT_TRUE(presentation::hasHostedPresentation(kind)) << int(kind);
}

}  // namespace
}  // namespace kx::test
