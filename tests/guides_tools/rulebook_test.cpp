// The rulebook: its eight entries, the stored reading comfort and the reader
// with its size buttons and comfort sheet, offscreen.
#include <QPushButton>
#include <QTest>
#include <QSlider>
#include <QTextDocument>
#include <QToolButton>

#include "core/guides/rulebook_reading.h"
#include "core/guides/rulebooks.h"
#include "core/providers/provider_container.h"
#include "features/guides/rulebook_screens.h"
#include "wiring/tools_registration.h"
#include "features/guides/tournament_systems_screen.h"
#include "shared/widgets/segmented_choice.h"
#include "support/test_outputs.h"
#include "tools_fixture.h"

namespace kx {
namespace {

using guides::RulebookComfortSheet;
using guides::RulebookListScreen;
using guides::RulebookReaderScreen;

// Labels carry rich text, so comparing text() would also compare tags and inline colours. The text
// goes through a QTextDocument and comes back as the words a reader sees. Checks that look for a
// colour read text() itself instead.
QString plain(const QLabel* l) {
  QTextDocument d;
  d.setHtml(l->text());
  return d.toPlainText();
}

// Collects the visible text of all labels with this object name, at any depth below the widget. No
// match gives an empty list, so comparing the result with an expected list also checks how many
// labels there are.
QStringList plainTexts(QWidget* w, const QString& name) {
  QStringList out;
  for (auto* l : w->findChildren<QLabel*>(name)) out << plain(l);
  return out;
}

// Counts the blocks that hold one kind of content. The cast to int lets the result be compared
// with plain literals without a signed/unsigned warning.
template <class T>
int countOf(const std::vector<RuleBlock>& blocks) {
  return int(
      std::count_if(blocks.begin(), blocks.end(), [](const RuleBlock& b) { return std::holds_alternative<T>(b); }));
}

// Level 1 headings only: a deeper heading is skipped and would not show up in the expected section
// lists. The texts are UTF-8 bytes, so umlauts and dashes need fromUtf8 to compare correctly.
QStringList sections(const Rulebook& r) {
  QStringList out;
  for (const auto& b : r.blocks)
    if (const auto* h = std::get_if<RuleHeading>(&b); h && h->level == 1) out << QString::fromUtf8(h->text);
  return out;
}

// Looks for an exact match with a whole paragraph or a whole bullet item. A sentence inside a
// longer paragraph is not found, and neither are the texts of ordered lists or definitions.
bool hasParagraph(const Rulebook& r, const QString& text) {
  for (const auto& b : r.blocks) {
    if (const auto* p = std::get_if<RuleParagraph>(&b); p && QString::fromUtf8(p->text) == text) return true;
    if (const auto* l = std::get_if<RuleBullets>(&b))
      for (const char* item : l->items)
        if (QString::fromUtf8(item) == text) return true;
  }
  return false;
}

TEST(RulebookContent, EightEntriesWithTheirSectionsAndQuotedSentences) {
  const auto& all = kRulebooks();
  // Stops the test on a wrong count, because the loop below indexes entries 0 to 7 directly.
  ASSERT_EQ(all.size(), 8u);
  struct Row {
    const char* id;
    const char* title;
    const char* subtitle;
    int blocks;
    QStringList sections;
  };
  const Row rows[] = {
      {"swiss_system",
       "Schweizer System",
       "Turniersystem für Boule / Pétanque",
       45,
       {"Gruppeneinteilungen", "Ranglistenmodus", "Spielergebnisse", "Auslosungsmodus – Erste Runde",
        "Auslosungsmodus – Weitere Runden", "Freilos", "Umsetzung in diesem Programm", "Vorzeitige Auslosung",
        "Einsteiger und Ausfälle"}},
      {"liga", "Liga – Jeder gegen Jeden", "Turniersystem (Round Robin)", 5, {"Wertung", "Wofür geeignet?"}},
      {"ko", "K.-o.-System", "Ausscheidungsturnier", 5, {"Freilose", "Wofür geeignet?"}},
      {"formule4", "Formule 4", "Turniersystem ohne Ausscheiden", 5, {"Wertung", "Wofür geeignet?"}},
      {"pyramide", "Pyramide", "Dauerhaftes Vereinsranking", 5, {"Herausforderungen", "Wofür geeignet?"}},
      {"championship",
       "Vereinsmeisterschaft",
       "Gruppenphase + Endrunde",
       5,
       {"Wertung der Gruppen", "Wofür geeignet?"}},
      {"miniturnier", "Miniturnier (Supermêlée)", "Ein-Tages-Turnier mit Mischen", 5, {"Ablauf", "Wofür geeignet?"}},
      {"bagtag", "Bagtag", "Fortlaufende Einzel-Rangliste", 5, {"Prinzip", "Wofür geeignet?"}},
  };
  // A set drops duplicates, so it reaches eight members only if no two entries share an icon.
  QSet<char32_t> icons;
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(all[i].idText(), QString::fromUtf8(rows[i].id));
    EXPECT_EQ(all[i].titleText(), QString::fromUtf8(rows[i].title));
    EXPECT_EQ(all[i].subtitleText(), QString::fromUtf8(rows[i].subtitle));
    EXPECT_EQ(int(all[i].blocks.size()), rows[i].blocks);
    EXPECT_EQ(sections(all[i]), rows[i].sections);
    EXPECT_FALSE(all[i].summaryText().isEmpty());
    icons.insert(all[i].icon);
    // The first entry has its own, longer structure and is checked separately further down. The
    // other seven share one five-block pattern, with paragraphs at index 0 and index 4.
    if (i > 0) {
      // Opening paragraph, section, its body, "Wofür geeignet?", closing paragraph.
      EXPECT_TRUE(std::holds_alternative<RuleParagraph>(all[i].blocks[0]));
      EXPECT_TRUE(std::holds_alternative<RuleParagraph>(all[i].blocks[4]));
    }
  }
  EXPECT_EQ(icons.size(), 8);
  EXPECT_EQ(all[0].icon, char32_t(0xE97A));  // account_tree
  EXPECT_EQ(all[2].icon, char32_t(0xEA23));  // emoji_events
  EXPECT_EQ(all[5].icon, char32_t(0xE7AF));  // workspace_premium
  // Compared with the icon of the tournament system itself instead of a code point, so the
  // rulebook and the system list cannot drift apart unnoticed.
  EXPECT_EQ(all[6].icon, tournamentSystemById(QStringLiteral("melee"))->icon);

  // The quotation opens with the low German mark, written as an escape, and closes with a plain
  // straight quote. The comparison is exact, so changing either mark in the content fails here.
  EXPECT_EQ(all[0].summaryText(),
            QStringLiteral("Mischung aus \u201EJeder gegen Jeden\" und K.-o.-System: gleich viele "
                           "Spiele für alle, nie zweimal derselbe Gegner."));
  EXPECT_EQ(all[7].summaryText(),
            QStringLiteral("Dauerhafte Einzelwertung über Nummern-\u201ETags\": gewinnen bringt einen besseren Tag."));
  EXPECT_EQ(all[2].summaryText(),
            QStringLiteral("Wer verliert, scheidet aus. Schnell und spannend, gut für große Felder."));

  const Rulebook& swiss = all[0];
  // The five kinds add up to the whole entry: 33 paragraphs + 9 headings + 1 bullet list + 1
  // ordered list + 1 definition list = 45 blocks, the number in the table above. A new block in
  // the Swiss entry therefore means changing both places.
  EXPECT_EQ(countOf<RuleParagraph>(swiss.blocks), 33);
  EXPECT_EQ(countOf<RuleHeading>(swiss.blocks), 9);
  // The three list kinds must be present exactly once before the loop below looks inside them.
  // With a list missing, its branch there would simply not run and the test would pass without
  // checking anything.
  ASSERT_EQ(countOf<RuleBullets>(swiss.blocks), 1);
  ASSERT_EQ(countOf<RuleOrdered>(swiss.blocks), 1);
  ASSERT_EQ(countOf<RuleDefinitions>(swiss.blocks), 1);
  EXPECT_TRUE(hasParagraph(swiss, QStringLiteral("Es stellt sicher, dass")));
  EXPECT_TRUE(std::holds_alternative<RuleBullets>(swiss.blocks[3]));
  // Each block holds one kind, so at most one of the three branches applies to it. The sizes of
  // the ordered list and the definitions are asserted before their items are indexed.
  for (const auto& b : swiss.blocks) {
    if (const auto* l = std::get_if<RuleBullets>(&b)) {
      EXPECT_EQ(l->items.size(), 6u);
    }
    if (const auto* o = std::get_if<RuleOrdered>(&b)) {
      ASSERT_EQ(o->items.size(), 5u);
      EXPECT_STREQ(o->items[0].title, "Standard (nur Spielpunkte)");
      EXPECT_STREQ(o->items[4].title, "Verlaufssumme (Progressive oder Cumulative)");
    }
    if (const auto* d = std::get_if<RuleDefinitions>(&b)) {
      ASSERT_EQ(d->items.size(), 2u);
      EXPECT_STREQ(d->items[0].term, "Setzen auf Planpositionen");
      EXPECT_STREQ(d->items[1].term, "Setzen auf Setzpositionen");
    }
  }
  EXPECT_TRUE(
      hasParagraph(swiss, QStringLiteral("Nach jeder komplett gespielten Runde wird eine neue Rangliste berechnet.")));
  // The sentence about the bye may stand inside a longer paragraph, which hasParagraph would not
  // match, so this loop searches for it as a part of each paragraph.
  bool byeSentence = false;
  for (const auto& b : swiss.blocks)
    if (const auto* p = std::get_if<RuleParagraph>(&b))
      byeSentence |=
          QString::fromUtf8(p->text).contains(QStringLiteral("Bei Pétanque wird ein Freilos als 13:7 gewertet."));
  EXPECT_TRUE(byeSentence);
  EXPECT_TRUE(hasParagraph(all[1], QStringLiteral("Gewertet wird nach Siegen.")));
  EXPECT_TRUE(hasParagraph(all[4], QStringLiteral("Gewinnt der Herausforderer, tauschen beide die Plätze.")));
  EXPECT_TRUE(hasParagraph(all[3], QStringLiteral("Ein guter Mittelweg: spannende, ausgeglichene Paarungen wie im "
                                                  "Schweizer System, aber jeder spielt bis zum Schluss durch.")));
}

struct RulebookTest : test::ToolsFixture {
  // Builds a reader for one entry at a fixed size and handles the pending events, so that layout
  // is done before a test looks at it. Settings a test wants the reader to start with must be in
  // the store before this call. The caller owns the reader, which lets a test keep several open at
  // once.
  std::unique_ptr<RulebookReaderScreen> reader(size_t entry = 0) {
    auto r = std::make_unique<RulebookReaderScreen>(kRulebooks()[entry]);
    r->resize(800, 540);
    r->show();
    test::drainEvents();
    return r;
  }
};

TEST_F(RulebookTest, StoredSettingsLoadClampedWithDefaultsForMissingOrOddValues) {
  struct Case {
    const char* name;
    // Fills the emptied store for one case; the fields after it are what load must make of that
    // content.
    std::function<void(PreferenceStore&)> store;
    double font, line;
    ReadingBackground bg;
  };
  const Case cases[] = {
      {"nothing stored", [](PreferenceStore&) {}, 1.0, 1.55, ReadingBackground::light},
      {"above the range",
       [](PreferenceStore& s) {
         // Values above the range are cut to the upper bound and not replaced by the default: 3.0
         // becomes 2.2 and 2.5 becomes 2.1.
         s.setDouble(ReadingSettings::kFontScaleKey, 3.0);
         s.setDouble(ReadingSettings::kLineHeightKey, 2.5);
       },
       2.2, 2.1, ReadingBackground::light},
      {"below the range",
       [](PreferenceStore& s) {
         // The same at the lower end: 0.5 becomes 0.8 and 1.0 becomes 1.3.
         s.setDouble(ReadingSettings::kFontScaleKey, 0.5);
         s.setDouble(ReadingSettings::kLineHeightKey, 1.0);
       },
       0.8, 1.3, ReadingBackground::light},
      {"unknown background",
       [](PreferenceStore& s) { s.setString(ReadingSettings::kBackgroundKey, QStringLiteral("blue")); }, 1.0, 1.55,
       ReadingBackground::light},
      {"wrong types",
       [](PreferenceStore& s) {
         // A value of the wrong type counts as missing, so the default applies: text under the
         // scale key gives 1.0, and a bool under the background key gives the light page.
         s.setString(ReadingSettings::kFontScaleKey, QStringLiteral("big"));
         s.setBool(ReadingSettings::kBackgroundKey, true);
       },
       1.0, 1.55, ReadingBackground::light},
      {"sepia stored as a whole number scale",
       [](PreferenceStore& s) {
         // A whole number under the scale key is still accepted and read as 2.0, unlike the text
         // in the case before. The line height is not stored here and keeps its default beside the
         // two stored values.
         s.setInt(ReadingSettings::kFontScaleKey, 2);
         s.setString(ReadingSettings::kBackgroundKey, QStringLiteral("sepia"));
       },
       2.0, 1.55, ReadingBackground::sepia},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store. Without clearing it, the case with the unknown background would
    // still find 0.5 and 1.0 from the case before and load 0.8 and 1.3 instead of the defaults.
    store->clear();
    c.store(*store);
    const ReadingSettings s = ReadingSettings::load(*store);
    EXPECT_DOUBLE_EQ(s.fontScale, c.font);
    EXPECT_DOUBLE_EQ(s.lineHeight, c.line);
    EXPECT_EQ(s.background, c.bg);
  }
}

TEST_F(RulebookTest, FreshReaderUsesTheDefaultsAndTheLightPage) {
  auto r = reader();
  EXPECT_TRUE(r->loaded());
  // The text size is 17 times the font scale, and the default scale is 1.0.
  EXPECT_DOUBLE_EQ(r->baseSize(), 17.0);
  EXPECT_DOUBLE_EQ(r->settings().lineHeight, 1.55);
  EXPECT_EQ(r->pageColor(), QColor(0xFC, 0xFC, 0xFA));
  EXPECT_EQ(r->titleLabel()->text(), QStringLiteral("Schweizer System"));
  // The title appears twice, in the bar and as the heading of the page. The list comparison also
  // makes sure that the page has just one such heading.
  EXPECT_EQ(plainTexts(r->content(), QStringLiteral("PageHeading")), QStringList{QStringLiteral("Schweizer System")});
  EXPECT_TRUE(r->smallerButton()->isEnabled());
  EXPECT_TRUE(r->largerButton()->isEnabled());
  EXPECT_EQ(r->smallerButton()->toolTip(), QStringLiteral("Schrift verkleinern"));
  EXPECT_EQ(r->largerButton()->toolTip(), QStringLiteral("Schrift vergrößern"));
  EXPECT_EQ(r->comfortButton()->toolTip(), QStringLiteral("Lesekomfort"));
  // Nothing is written just by reading.
  EXPECT_FALSE(store->contains(ReadingSettings::kFontScaleKey));
}

TEST_F(RulebookTest, SizeButtonsStopAtTheirBoundsAndSaveEachStep) {
  // 0.85 lies closer to the bound than a step of 0.1, so the step has to be cut: the result is 0.8
  // and not 0.75.
  store->setDouble(ReadingSettings::kFontScaleKey, 0.85);
  auto r = reader();
  r->smallerButton()->click();
  EXPECT_DOUBLE_EQ(r->settings().fontScale, 0.8);
  EXPECT_FALSE(r->smallerButton()->isEnabled());
  EXPECT_DOUBLE_EQ(*store->getDouble(ReadingSettings::kFontScaleKey), 0.8);
  // A press at the bound changes and writes nothing.
  store->remove(ReadingSettings::kFontScaleKey);
  // A disabled button ignores clicks, so the step is called directly. The key was removed just
  // before, which makes a needless save visible: it would put the key back.
  r->bumpFont(-0.1);
  EXPECT_DOUBLE_EQ(r->settings().fontScale, 0.8);
  EXPECT_FALSE(store->contains(ReadingSettings::kFontScaleKey));

  // The upper end, with a second reader that picks up the new stored value when it is built.
  store->setDouble(ReadingSettings::kFontScaleKey, 2.1);
  auto big = reader();
  big->largerButton()->click();
  EXPECT_DOUBLE_EQ(big->settings().fontScale, 2.2);
  EXPECT_FALSE(big->largerButton()->isEnabled());
  EXPECT_DOUBLE_EQ(*store->getDouble(ReadingSettings::kFontScaleKey), 2.2);
  // 17 * 2.2 is about 37.4. The product is not exact in binary, so a small tolerance is allowed.
  EXPECT_NEAR(big->baseSize(), 17 * 2.2, 1e-9);
  RulebookComfortSheet* sheet = big->openComfort();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->percentLabel()->text(), QStringLiteral("220 %"));

  // A stored value beyond the range is cut on loading, and the button state follows the cut value:
  // at 2.2 the larger button is already off before any press.
  store->setDouble(ReadingSettings::kFontScaleKey, 3.0);
  auto clamped = reader();
  EXPECT_DOUBLE_EQ(clamped->settings().fontScale, 2.2);
  EXPECT_FALSE(clamped->largerButton()->isEnabled());
}

TEST_F(RulebookTest, DarkPageFromTheSheetColoursTheTextAndSurvivesARestart) {
  auto r = reader();
  RulebookComfortSheet* sheet = r->openComfort();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->backgroundChoice()->selected(), int(ReadingBackground::light));
  // Clicks the real segment, so the whole path is covered: the choice, the settings of the reader,
  // the page colour and the stored value that is read back at the end.
  sheet->backgroundChoice()->segmentFor(int(ReadingBackground::dark))->click();
  test::drainEvents();
  EXPECT_EQ(r->settings().background, ReadingBackground::dark);
  EXPECT_EQ(r->pageColor(), QColor(0x14, 0x16, 0x1A));
  EXPECT_EQ(sheet->backgroundChoice()->selected(), int(ReadingBackground::dark));
  // The labels are looked up after the switch, so these are the ones the dark page shows. Their
  // colour is written into the rich text as alpha, red, green, blue; the leading ff means opaque.
  const auto paragraphs = r->content()->findChildren<QLabel*>(QStringLiteral("RuleParagraph"));
  ASSERT_FALSE(paragraphs.empty());
  EXPECT_TRUE(paragraphs.front()->text().contains(QStringLiteral("#ffe4e2dd")));
  const auto headings = r->content()->findChildren<QLabel*>(QStringLiteral("RuleHeading1"));
  ASSERT_EQ(headings.size(), 9);
  EXPECT_TRUE(headings.front()->text().contains(QStringLiteral("#fff3f1ec")));
  const auto rules = r->content()->findChildren<QWidget*>(QStringLiteral("RuleLine"));
  // One line for each of the nine level 1 headings. On the dark page it is white with a low alpha,
  // so the page colour shows through.
  ASSERT_EQ(rules.size(), 9);
  EXPECT_EQ(rules.front()->palette().color(QPalette::Window), QColor(255, 255, 255, 0x24));

  // The sliders go straight to the page too.
  sheet->lineSlider()->setValue(18);
  EXPECT_DOUBLE_EQ(r->settings().lineHeight, 1.8);
  sheet->fontSlider()->setValue(13);
  EXPECT_DOUBLE_EQ(r->settings().fontScale, 1.3);
  EXPECT_EQ(sheet->percentLabel()->text(), QStringLiteral("130 %"));

  // A restart reads the file again.
  PreferenceStore reopened(prefsPath());
  const ReadingSettings s = ReadingSettings::load(reopened);
  EXPECT_EQ(s.background, ReadingBackground::dark);
  EXPECT_DOUBLE_EQ(s.lineHeight, 1.8);
  EXPECT_DOUBLE_EQ(s.fontScale, 1.3);
  EXPECT_EQ(reopened.getString(ReadingSettings::kBackgroundKey), QStringLiteral("dark"));
}

TEST_F(RulebookTest, SwissEntryNumbersItsCriteriaAndSetsTermsInBold) {
  auto r = reader();
  const auto rows = r->content()->findChildren<QWidget*>(QStringLiteral("RuleOrderedRow"));
  // The size is asserted first because the loop indexes the rows. Markers are numbered from one,
  // so row 0 shows "1." and row 4 shows "5.".
  ASSERT_EQ(rows.size(), 5);
  for (int i = 0; i < 5; ++i) {
    auto* marker = rows[i]->findChild<QLabel*>(QStringLiteral("RuleMarker"));
    ASSERT_TRUE(marker);
    EXPECT_EQ(plain(marker), QString::number(i + 1) + QLatin1Char('.'));
    EXPECT_EQ(marker->font().weight(), QFont::Bold);
  }
  EXPECT_EQ(r->content()->findChildren<QWidget*>(QStringLiteral("RuleBulletRow")).size(), 6);
  const auto terms = r->content()->findChildren<QLabel*>(QStringLiteral("RuleTerm"));
  ASSERT_EQ(terms.size(), 2);
  EXPECT_EQ(plain(terms[0]), QStringLiteral("Setzen auf Planpositionen"));
  EXPECT_EQ(terms[0]->font().weight(), QFont::Bold);
  EXPECT_EQ(r->content()->findChildren<QLabel*>(QStringLiteral("RuleDefinition")).size(), 2);
  // Bold terms sit above their definitions.
  EXPECT_LT(terms[0]->y(), r->content()->findChildren<QLabel*>(QStringLiteral("RuleDefinition"))[0]->y());
  // The same 33 as the paragraph blocks of the entry: bullets, ordered items and definitions must
  // not use this object name for their labels, or the count would rise.
  EXPECT_EQ(r->content()->findChildren<QLabel*>(QStringLiteral("RuleParagraph")).size(), 33);
}

TEST_F(RulebookTest, SubHeadingsAreSmallerAndHaveNoRule) {
  // The Swiss entry has nine headings, all of level 1, so an entry of its own is needed to show
  // level 2. It is declared before the reader and therefore outlives it.
  const Rulebook custom{"t", "T", "S", "Z", 0xE97A, {RuleHeading{"Eins", 1}, RuleHeading{"Zwei", 2}}};
  RulebookReaderScreen r(custom);
  r.resize(800, 540);
  r.show();
  test::drainEvents();
  auto* h1 = r.content()->findChild<QLabel*>(QStringLiteral("RuleHeading1"));
  auto* h2 = r.content()->findChild<QLabel*>(QStringLiteral("RuleHeading2"));
  ASSERT_TRUE(h1 && h2);
  // Sizes are rounded to whole pixels: 17 * 1.32 = 22.44 gives 22, and 17 * 1.16 = 19.72 gives 20.
  EXPECT_EQ(h1->font().pixelSize(), qRound(17 * 1.32));
  EXPECT_EQ(h2->font().pixelSize(), qRound(17 * 1.16));
  EXPECT_EQ(r.content()->findChildren<QWidget*>(QStringLiteral("RuleLine")).size(), 1);
}

TEST_F(RulebookTest, ListShowsTheEntriesInOrderAndOpensTheTappedOne) {
  providers::ProviderContainer c;
  // Registers the guide screens so that the next line can build the list by its name, the way
  // navigation does. The cast then checks that the name leads to the right class.
  wiring::registerGuideTools(c);
  std::unique_ptr<QWidget> made(nav::makeScreen(QStringLiteral("RulebookListScreen")));
  auto* list = qobject_cast<RulebookListScreen*>(made.get());
  ASSERT_TRUE(list);
  list->resize(800, 540);
  list->show();
  test::drainEvents();
  EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("Regelwerk"));
  ASSERT_EQ(list->cards().size(), 8u);
  QStringList titles;
  for (auto* card : list->cards()) titles << card->findChild<QLabel*>(QStringLiteral("RulebookTitle"))->text();
  EXPECT_EQ(titles.front(), QStringLiteral("Schweizer System"));
  EXPECT_EQ(titles.back(), QStringLiteral("Bagtag"));
  // Emits the signal of the third card directly, without a mouse press. Index 2 must open the
  // entry with the id "ko", which ties the order of the cards to the order of the rulebook
  // entries.
  emit list->cards()[2]->tapped();
  auto* opened = lastPushed<RulebookReaderScreen>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->rulebook().idText(), QStringLiteral("ko"));
  // Back closes the page itself, wherever it was pushed.
  QTest::mouseClick(opened->backButton(), Qt::LeftButton);
  EXPECT_EQ(popped, std::vector<QWidget*>{opened});
  QTest::mouseClick(list->backButton(), Qt::LeftButton);
  // The list of closed pages already holds the reader from the step before, so just the last one
  // is compared.
  EXPECT_EQ(popped.back(), list);
}

TEST_F(RulebookTest, Screenshots) {
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      RulebookListScreen list(kRulebooks());
      list.resize(size);
      list.show();
      test::drainEvents();
      kx::testing::saveScreenshot(&list, QStringLiteral("RulebookListScreen"), dark);
      // Stored before the reader is built, because that is when it takes its settings. The light
      // theme is paired with the sepia page and the dark theme with the dark one.
      store->setString(ReadingSettings::kBackgroundKey, dark ? QStringLiteral("dark") : QStringLiteral("sepia"));
      auto r = std::make_unique<RulebookReaderScreen>(kRulebooks()[0]);
      r->resize(size);
      r->show();
      test::drainEvents();
      kx::testing::saveScreenshot(r.get(), QStringLiteral("RulebookReaderScreen"), dark);
      r->openComfort();
      test::drainEvents();
      kx::testing::saveScreenshot(r.get(), QStringLiteral("RulebookComfortSheet"), dark);
      // The comfort sheet is removed before its reader goes at the end of the pass. An entry may
      // already be null if its dialog has gone, hence the check. Clearing the list gives the next
      // size a fresh start.
      for (auto& d : dialogs)
        if (d) delete d.data();
      dialogs.clear();
    }
  }
}

}  // namespace
}  // namespace kx
