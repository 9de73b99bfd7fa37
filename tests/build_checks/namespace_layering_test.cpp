// Namespaces follow folders: each area under src/features has a namespace of
// its own (kx::games for games, ...), and nothing below the areas opens one,
// not even to declare a name ahead. The kit (src/shared) is in kx or a kit
// namespace of its own (kx::nav, kx::kit, ...); a core folder is in kx or the
// namespace named as the folder (core/events in kx::events, which the events
// area then shares).
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>

#include <map>

#include "support/source_files.h"

namespace {

// The namespaces a source opens, each with its full name (a nested
// `namespace kx { namespace games {` counts as kx::games); comments and
// literals are passed over so that their braces do not count.
QStringList openedNamespaces(const QString& text) {
  static const QRegularExpression token(QStringLiteral(
      R"re(//[^\n]*|/\*[\s\S]*?\*/|\bR"([^(\s]*)\([\s\S]*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|\bnamespace\s+([A-Za-z_][\w:]*)\s*\{|\bnamespace\s*\{|[{}])re"));
  QStringList opened;
  std::vector<QString> stack;  // the full name of each open namespace, null for other blocks
  auto m = token.globalMatch(text);
  while (m.hasNext()) {
    const auto hit = m.next();
    const QString t = hit.captured(0);
    if (t == QLatin1String("{")) {
      stack.emplace_back();
    } else if (t == QLatin1String("}")) {
      if (!stack.empty()) stack.pop_back();
    } else if (t.startsWith(QLatin1String("namespace"))) {
      QString outer;
      for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!it->isNull()) {
          outer = *it;
          break;
        }
      const QString name = hit.captured(2);
      if (name.isEmpty()) {
        stack.push_back(outer.isNull() ? QStringLiteral("") : outer);  // anonymous: stays in the outer namespace
        continue;
      }
      const QString full = outer.isEmpty() ? name : outer + QStringLiteral("::") + name;
      stack.push_back(full);
      opened << full;
    }
  }
  return opened;
}

TEST(Layering, OpenedNamespacesAreNestedAndNamedInFull) {
  const struct {
    const char* source;
    QStringList opened;
  } cases[] = {
      {"namespace kx::games {\nclass A;\n}", {QStringLiteral("kx::games")}},
      {"namespace kx {\nnamespace games {\n}\nnamespace nav { class B; }\n}",
       {QStringLiteral("kx"), QStringLiteral("kx::games"), QStringLiteral("kx::nav")}},
      {"namespace kx {\nnamespace {\nnamespace inner {}\n}\n}", {QStringLiteral("kx"), QStringLiteral("kx::inner")}},
      {"// namespace kx::games {\nconst char* s = \"namespace kx::menus {\";\nnamespace kx { char c = '{'; }\nnamespace "
       "other {}",
       {QStringLiteral("kx"), QStringLiteral("other")}},
      {"namespace kx { void f() { if (x) { } } }\nnamespace tx = kx::texts;\nnamespace kx::db {}",
       {QStringLiteral("kx"), QStringLiteral("kx::db")}},
      {"namespace kx { auto s = R\"(namespace kx::games { )\"; }\nnamespace kx::nav {}",
       {QStringLiteral("kx"), QStringLiteral("kx::nav")}},
  };
  for (const auto& c : cases) EXPECT_EQ(openedNamespaces(QString::fromUtf8(c.source)), c.opened) << c.source;
}

// The namespace an area's files open most, kx itself aside: kx::games for src/features/games.
QHash<QString, QString> areaNamespaces() {
  std::map<QString, std::map<QString, int>> counts;
  for (const auto& file : kx::test::sourceFiles({QStringLiteral("src/features")})) {
    const QString area = file.relative.section(QLatin1Char('/'), 2, 2);
    for (const QString& ns : openedNamespaces(file.text))
      if (ns.startsWith(QLatin1String("kx::"))) ++counts[area][ns.section(QStringLiteral("::"), 0, 1)];
  }
  QHash<QString, QString> out;
  for (const auto& [area, byName] : counts) {
    auto best = byName.begin();
    for (auto i = byName.begin(); i != byName.end(); ++i)
      if (i->second > best->second) best = i;
    if (best != byName.end()) out.insert(area, best->first);
  }
  return out;
}

TEST(Layering, NothingBelowTheAreasOpensAnAreasNamespace) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  const QHash<QString, QString> areas = areaNamespaces();
  ASSERT_EQ(areas.value(QStringLiteral("games")), QStringLiteral("kx::games"));
  ASSERT_EQ(areas.value(QStringLiteral("turnier_run")), QStringLiteral("kx::turnierrun"));
  QHash<QString, QString> areaOf;  // namespace -> area
  for (auto i = areas.begin(); i != areas.end(); ++i) areaOf.insert(i.value(), i.key());

  QStringList offenders;
  int files = 0;
  for (const QString& layer : {QStringLiteral("src/shared"), QStringLiteral("src/core")}) {
    for (const auto& file : kx::test::sourceFiles({layer})) {
      ++files;
      const QString relative = file.relative.mid(layer.size() + 1);
      // core/events may be in kx::events: a core folder's own namespace is its name.
      const QString own = QStringLiteral("kx::") + relative.section(QLatin1Char('/'), 0, 0).remove(QLatin1Char('_'));
      for (const QString& ns : openedNamespaces(file.text)) {
        const QString top = ns.section(QStringLiteral("::"), 0, 1);
        if (!areaOf.contains(top)) continue;
        if (layer == QLatin1String("src/core") && top == own) continue;
        offenders << QStringLiteral("%1/%2 opens %3 (the namespace of features/%4)")
                         .arg(layer, relative, ns, areaOf.value(top));
      }
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
