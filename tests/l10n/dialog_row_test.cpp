// A dialog's buttons come from its one row (AppDialog::addButton), which sets
// their order, spacing and the button Enter presses: no file of the kit or
// the areas wires a push button of its own to close a dialog without an
// answer, nor to answer it the way a row's button does ("Abbrechen",
// "Speichern", "Schließen" … closing through AppDialog::finish), nor lays out
// a QDialogButtonBox. Buttons that are the content's own choices (a list of
// rounds, lanes, groups to pick from) close with their entry and are left be.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "support/source_files.h"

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
    out.emplace_back(kx::test::lineOf(text, hit.capturedStart()),
                     text.mid(hit.capturedStart(), i - hit.capturedStart()));
  }
  return out;
}

TEST(Layering, DialogButtonsComeFromTheDialogsRow) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  // The row itself.
  const QSet<QString> exempt = {QStringLiteral("src/shared/widgets/app_dialog.cpp")};
  static const QRegularExpression closes(QStringLiteral(R"(QPushButton::clicked[\s\S]*\breject\b)"));
  static const QRegularExpression buttonBox(QStringLiteral(R"(\bnew\s+QDialogButtonBox\b)"));
  // A row's button by its name, answering through finish(<value>).
  static const QRegularExpression answers(
      QStringLiteral(
          R"(^connect\(\s*(?:[\w]+(?:->|\.))*(cancel|save|close|back|done|ok|create|next|share|apply|confirm)(?:_|B|Btn|Button)?\s*,)"
          R"(\s*&QPushButton::clicked[\s\S]*\bfinish\(\s*[^)\s])"),
      QRegularExpression::CaseInsensitiveOption);
  // Not dialogs' rows: the clash overlay's own closing, the map's close icon in its title line.
  const QSet<QString> ownClosing = {QStringLiteral("src/features/club_challenges/clash_animation.cpp"),
                                    QStringLiteral("src/features/turnier_results/turnier_brotzeit_view.cpp")};
  QStringList offenders;
  QStringList unreadable;
  const auto files = kx::test::sourceFiles({QStringLiteral("src/shared"), QStringLiteral("src/features")},
                                           {QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  for (const auto& file : files) {
    const QString& relative = file.relative;
    const QString& text = file.text;
    if (exempt.contains(relative)) continue;
    if (buttonBox.match(text).hasMatch()) offenders << relative + QStringLiteral(": QDialogButtonBox");
    for (const auto& [line, call] : connectCalls(text))
      if (closes.match(call).hasMatch() || (!ownClosing.contains(relative) && answers.match(call).hasMatch()))
        offenders << relative + QLatin1Char(':') + QString::number(line);
  }
  EXPECT_FALSE(files.empty());
  EXPECT_TRUE(offenders.isEmpty()) << "dialog buttons outside the dialog's row:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
