// A switch of language puts the texts of widgets already built into the new
// language. One text may stand for several entries of the tables ("Head-to-head"
// is "Direktvergleich" in the evaluation and "Direkter Vergleich" among the
// tie-breaks): the texts around it tell which; where they cannot, the widget
// is marked, and a piece that holds its text key needs no lookup at all.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "l10n/app_localizations.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/events_texts.h"
#include "l10n/texts/guides_simulator_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/live_text.h"

namespace kx {
namespace {

struct BackToGermanAfterLookup {
  ~BackToGermanAfterLookup() { AppLocalizations::install(AppLocalizations::forLanguage(Language::de)); }
};

void switchTextsOf(QWidget* root, Language from, Language to) {
  AppLocalizations::install(AppLocalizations::forLanguage(to));
  AppearanceChange change;
  change.themeBefore = change.themeAfter = currentAppTheme();
  change.languageBefore = from;
  change.languageAfter = to;
  applyAppearanceChange(root, change);
}

QStringList guessedTextsOf(const QWidget* w) { return w->property(kUnsureTextsProperty).toStringList(); }

TEST(SwitchLookup, AmbiguousTextTakesTheEntryOfTheTableAroundIt) {
  BackToGermanAfterLookup back;
  namespace ev = texts::evaluation;
  namespace sim = texts::guidesSimulator;
  const struct {
    const char* name;
    std::vector<const Text*> around;
    const Text* meant;
  } cases[] = {
      {"player details", {&ev::playerProfile, &ev::usualTimes}, &ev::headToHead},
      {"tie-breaks", {&sim::tbBallDifference, &sim::tbBallRatio, &sim::tieBreakHeading}, &sim::tbHeadToHead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppLocalizations::install(AppLocalizations::forLanguage(Language::en));
    auto root = std::make_unique<QWidget>();
    auto* col = new QVBoxLayout(root.get());
    auto* section = new QWidget(root.get());
    col->addWidget(section);
    auto* inner = new QVBoxLayout(section);
    for (const Text* t : c.around) inner->addWidget(new QLabel(t->in(Language::en), section));
    auto* shown = new QLabel(c.meant->in(Language::en), section);
    inner->addWidget(shown);
    switchTextsOf(root.get(), Language::en, Language::de);
    EXPECT_EQ(shown->text(), c.meant->in(Language::de));
    EXPECT_TRUE(guessedTextsOf(shown).isEmpty());
  }
}

TEST(SwitchLookup, AmbiguousTextWithNothingToTellIsMarkedAndAHeldKeyIsNot) {
  BackToGermanAfterLookup back;
  namespace evt = texts::events;
  // "Annuler" is both "Abbrechen" and "Rückgängig", in the same table.
  ASSERT_EQ(evt::cancel.in(Language::fr), evt::undo.in(Language::fr));
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  auto root = std::make_unique<QWidget>();
  auto* guessed = new QPushButton(evt::undo.in(Language::fr), root.get());
  auto* held = new QPushButton(root.get());
  kit::bindText(held, evt::undo);
  auto* plain = new QLabel(evt::date.in(Language::fr) + QStringLiteral("?"), root.get());  // no text of the tables
  switchTextsOf(root.get(), Language::fr, Language::de);
  EXPECT_EQ(held->text(), evt::undo.in(Language::de));
  EXPECT_TRUE(guessedTextsOf(held).isEmpty());
  EXPECT_EQ(guessedTextsOf(guessed), QStringList{guessed->text()});
  EXPECT_TRUE(guessedTextsOf(plain).isEmpty());
  // The mark goes with the next switch that needs no guess.
  guessed->setText(evt::date.in(Language::de));
  switchTextsOf(root.get(), Language::de, Language::en);
  EXPECT_TRUE(guessedTextsOf(guessed).isEmpty());
}

}  // namespace
}  // namespace kx
