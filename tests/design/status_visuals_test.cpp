/*
 * Checks which icon and colour stand for a tournament's status, and which label stands for its
 * phase. Both are decided by rules in a fixed order, so the tables hold the combinations where two
 * rules could apply. Colours are named by role in the table and looked up in the theme under test,
 * which lets the same rows serve light and dark.
 */
#include <gtest/gtest.h>

#include "core/design/status_visuals.h"
#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"

namespace kx {
namespace {

struct VisualCase {
  int status;
  int phase;
  bool done;
  const char* icon;
  bool outlined;
  const char* color;  // success, warm, gold, tertiary, outline, primary
};

// A name that matches none of the comparisons gives the outline colour.
QColor expectedColor(const AppThemeData& t, const char* which) {
  const KugelixColors k = kugelixColorsOf(t);
  // As a std::string the name is compared by its text; two const char pointers would be compared
  // by address.
  const std::string w = which;
  if (w == "success") return k.success;
  if (w == "warm") return warmStatusColor(t.brightness());
  if (w == "gold") return k.gold;
  if (w == "tertiary") return t.scheme.tertiary;
  if (w == "primary") return t.scheme.primary;
  return t.scheme.outline;
}

TEST(StatusVisualsTest, ColourAndIconPerStatus) {
  // Within status 2, phase 1 wins over `done`, and `done` wins over phase 2: {2, 1, true} shows
  // casino, {2, 2, true} flag_circle. Values outside 1 to 6 share the edit_note look, whatever
  // phase and `done` say, as the row with -1 shows.
  const std::vector<VisualCase> cases = {
      {2, 1, false, "casino", false, "warm"},          {2, 1, true, "casino", false, "warm"},
      {2, 2, true, "flag_circle", true, "warm"},  // a finished round beats the announced draw
      {2, 0, true, "flag_circle", true, "warm"},       {2, 2, false, "campaign", false, "success"},
      {2, 0, false, "play_circle", false, "success"},  {3, 0, false, "pause_circle", false, "warm"},
      {1, 0, false, "flag_circle", false, "tertiary"}, {4, 0, false, "inventory_2", true, "outline"},
      {5, 0, false, "emoji_events", false, "gold"},    {6, 0, false, "how_to_reg", false, "primary"},
      {0, 0, false, "edit_note", false, "outline"},    {7, 0, false, "edit_note", false, "outline"},
      {-1, 2, true, "edit_note", false, "outline"},
  };
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const AppThemeData theme = buildAppTheme(b, UiPlatform::material);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "status " << c.status << " phase " << c.phase << " done " << c.done);
      const StatusVisual v = tournamentStatusVisual(theme, c.status, c.phase, c.done);
      EXPECT_EQ(v.icon.name, QString::fromLatin1(c.icon));
      EXPECT_EQ(v.icon.outlined, c.outlined);
      // The name could match while the icon has no glyph to draw.
      EXPECT_NE(v.icon.codePoint, 0u);
      EXPECT_EQ(v.color, expectedColor(theme, c.color));
    }
  }
  const AppThemeData dark = buildAppTheme(Brightness::dark, UiPlatform::material);
  // Fixed values, because the loop above takes its expected colours from the theme itself and
  // would follow a changed palette.
  EXPECT_EQ(tournamentStatusVisual(dark, 2).color.rgba(), 0xFF6FCF7Bu);
  EXPECT_EQ(tournamentStatusVisual(dark, 3).color.rgba(), 0xFFFFB74Du);
}

TEST(StatusVisualsTest, PhaseLabelFirstRuleWins) {
  struct Case {
    bool done;
    int phase;
    const char* de;
    const char* en;
    const char* fr;
  };
  // The same order as for the icons: a running draw comes before a finished round, and a finished
  // round before the announced draw.
  const std::vector<Case> cases = {
      {true, 1, "Verlosung läuft", "Draw in progress", "Tirage en cours"},
      {true, 2, "Runde zuende", "Round finished", "Manche terminée"},
      {false, 2, "Verlosung beendet", "Draw announced", "Tirage annoncé"},
      {false, 0, "Läuft", "Running", "En cours"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.de);
    // The expected labels hold umlauts and accents, so they are decoded as UTF-8.
    EXPECT_EQ(tournamentPhaseLabel(AppLocalizations::forLanguage(Language::de), c.done, c.phase),
              QString::fromUtf8(c.de));
    EXPECT_EQ(tournamentPhaseLabel(AppLocalizations::forLanguage(Language::en), c.done, c.phase),
              QString::fromUtf8(c.en));
    EXPECT_EQ(tournamentPhaseLabel(AppLocalizations::forLanguage(Language::fr), c.done, c.phase),
              QString::fromUtf8(c.fr));
  }
}

}  // namespace
}  // namespace kx
