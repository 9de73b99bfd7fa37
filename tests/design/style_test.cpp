/*
 * Applies themes to the running QApplication and then checks the outcome, both as values (palette
 * roles, style hints, size hints) and as pixels of grabbed widgets. The applied theme and the
 * installed localization belong to the whole process, so one fixture puts both back after a test.
 * Pixel checks compare colours by the summed difference of their red, green and blue channels
 * against a small limit. The focus tests need a fixed order: show the form, give a neutral field
 * the focus, run pending events, measure, move the focus, then measure again.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QWheelEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/style/kugelix_style.h"
#include "shared/style/palette.h"
#include "shared/style/style_sheet.h"
#include "shared/style/tournament_status_chip.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/icons.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

class StyleTest : public ::testing::Test {
 protected:
  // Both settings outlive a test's widgets, so without this reset a dark theme or a French label
  // would leak into whichever test runs next.
  void TearDown() override {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::uninstall();
  }
};

TEST_F(StyleTest, PaletteTakesTheSchemeRoles) {
  const AppThemeData t = buildAppTheme(Brightness::dark, UiPlatform::material);
  const QPalette p = paletteFor(t);
  EXPECT_EQ(p.color(QPalette::Active, QPalette::Window), t.pageBackground);
  EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), t.scheme.onSurface);
  EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), t.scheme.primary);
  EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), t.scheme.onPrimary);
  EXPECT_EQ(p.color(QPalette::Active, QPalette::ToolTipBase), t.scheme.inverseSurface);
  // QColor::rgb() leaves the alpha out, so the colour is compared on its own and the opacity
  // separately below.
  const QColor disabled = p.color(QPalette::Disabled, QPalette::Text);
  EXPECT_EQ(disabled.rgb(), t.scheme.onSurface.rgb());
  // The tolerance allows for alpha being stored in integer steps: 0.38 does not come back exactly.
  EXPECT_NEAR(disabled.alphaF(), 0.38, 0.01);
}

TEST_F(StyleTest, ApplyingAThemeSetsStylePaletteAndSheet) {
  const AppThemeData t = themesForAppearance(AppAppearance::dunkel2, UiStyle::cupertino).dark;
  applyAppTheme(t);
  // Once a style sheet is set, QApplication::style() returns Qt's wrapper, so the theme is read
  // from the style this accessor returns.
  KugelixStyle* style = appliedKugelixStyle();
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->theme().platform, UiPlatform::ios);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x0C, 0x17, 0x26));
  EXPECT_EQ(currentAppTheme().scheme.primary, QColor(0x2F, 0x80, 0xED));
  // The tab indicator's colour stands as a sample for the sheet: finding it shows that the sheet
  // was built from this theme's values.
  EXPECT_TRUE(qApp->styleSheet().contains(cssColor(t.tabs.indicator)));
  // Widgets get it through the style sheet's wrapper.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_DialogButtonLayout), QDialogButtonBox::MacLayout);

  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  // Fetched again instead of reusing the earlier pointer, so that the test does not rely on the
  // style object surviving a second applyAppTheme().
  style = appliedKugelixStyle();
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->styleHint(QStyle::SH_DialogButtonLayout), QDialogButtonBox::GnomeLayout);
  // Created after the switch and never shown: sizeHint() alone asks the style for the height.
  QPushButton button(QStringLiteral("OK"));
  EXPECT_GE(button.sizeHint().height(), 40);
  EXPECT_EQ(style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), Spacing::s);
}

TEST_F(StyleTest, ValueFieldsTakeTheWheelOnlyWhileFocused) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  QWidget form;
  auto* col = new QVBoxLayout(&form);
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("Herren"), QStringLiteral("Damen"), QStringLiteral("Senioren")});
  auto* spin = new QSpinBox;
  spin->setRange(0, 100);
  // Starting in the middle of the range leaves room for a notch to move the value either way; the
  // slider is set up likewise.
  spin->setValue(50);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(50);
  auto* other = new QLineEdit;
  for (QWidget* w : std::initializer_list<QWidget*>{combo, spin, slider, other}) col->addWidget(w);
  form.resize(400, 300);
  form.show();
  test::drainEvents();
  // The slider is the fallback, so this may only be called with one of the three value fields, not
  // with the line edit.
  auto value = [&](QWidget* w) {
    if (w == combo) return combo->currentIndex();
    if (w == spin) return spin->value();
    return slider->value();
  };
  auto wheel = [](QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // An angle delta of 120 is one notch of a usual wheel, and minus turns it down. The combo box
    // starts at index 0, where a downward notch can go on to index 1 while an upward one would
    // have nowhere to go.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // sendEvent() delivers at once, so the event's accepted flag can be read as soon as it
    // returns.
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
  };
  for (QWidget* w : std::initializer_list<QWidget*>{combo, spin, slider}) {
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_NE(w->focusPolicy(), Qt::WheelFocus);  // the wheel alone gives no focus
    // Takes the focus away from the field left focused by the previous round of the loop.
    other->setFocus();
    // Read once and used for both halves: the first notch must leave this value alone and the
    // second must change it.
    const int before = value(w);
    // Left unaccepted, so the application hands it on to what scrolls.
    EXPECT_FALSE(wheel(w));
    EXPECT_EQ(value(w), before);
    // focusWidget() asks the form for the child that would hold its focus, which does not depend
    // on the window being active.
    EXPECT_NE(form.focusWidget(), w);
    w->setFocus();
    // The same notch as before, so the focus is the only thing that differs between the two
    // halves.
    wheel(w);
    EXPECT_NE(value(w), before);
  }
}

// The ring the keyboard brings to a tab and to a text button in a tight box
// (a header that folds) goes round the label with room: none of its pixels
// falls on the label's letters.
TEST_F(StyleTest, TheKeyboardsRingGoesRoundTabsAndTightLabelsNotThroughThem) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  const auto& t = currentAppTheme();
  QWidget form;
  auto* col = new QVBoxLayout(&form);
  auto* start = new QLineEdit;
  auto* tabs = new QTabBar;
  tabs->addTab(QStringLiteral("Spiele"));
  tabs->addTab(QStringLiteral("Tabelle"));
  auto* header = kit::makeButton(kit::ButtonKind::text, QStringLiteral("Tipps fürs erste Turnier"),
                                 {.look = kit::ButtonLook::inlineText, .pointer = false});
  col->addWidget(start);
  col->addWidget(tabs);
  col->addWidget(header);
  form.resize(420, 160);
  form.show();
  // hasFocus() and QApplication::focusWidget() only report a widget in the active window, and the
  // key presses below are sent to that widget.
  QApplication::setActiveWindow(&form);
  // The field comes before the tab bar and the header in the focus chain, so each Tab press in the
  // loop moves on by one widget.
  start->setFocus();
  test::drainEvents();
  struct Case {
    QWidget* w;
    QColor label;
    QRect area;  // where the label stands
  };
  // The order must match the focus chain, as the loop presses Tab once per case. The tab's area
  // stops four rows short of its bottom edge, so what is drawn there is not taken for letters.
  const std::vector<Case> cases{{tabs, t.tabs.selectedLabel, tabs->tabRect(0).adjusted(0, 0, 0, -4)},
                                {header, t.scheme.onSurface, header->rect()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w->metaObject()->className());
    // Has to be taken before the key press, while the focus is still on the previous widget; it is
    // the reference for both the letters and the ring.
    const QImage before = c.w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    test::drainEvents();
    // Fatal, because the next case's Tab press would otherwise start from the wrong widget.
    ASSERT_TRUE(c.w->hasFocus());
    const QImage after = c.w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), after.size());
    // grab() draws in device pixels while the areas are in logical ones: at a ratio of 2, an area
    // of 80 by 30 covers 160 by 60 pixels of the image.
    const qreal dpr = before.devicePixelRatio();
    const QRect area(c.area.topLeft() * dpr, c.area.size() * dpr);
    // The letters: the label's colour where it is drawn.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor p = before.pixelColor(x, y);
        // The three channel differences are added up: a pixel 15 off in each channel has 45 and
        // counts as ink, one 20 off in each has 60 and does not. Smoothed letter edges therefore
        // mostly drop out, and ink becomes the bounding box of the rest.
        if (std::abs(p.red() - c.label.red()) + std::abs(p.green() - c.label.green()) +
                std::abs(p.blue() - c.label.blue()) <
            60)
          ink |= QRect(x, y, 1, 1);
      }
    // Without this stop, a label that was not found would leave the letter check below with
    // nothing to test.
    ASSERT_FALSE(ink.isEmpty()) << "no label found";
    int ring = 0, onLetters = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x) {
        const QColor a = after.pixelColor(x, y), b = before.pixelColor(x, y);
        // A pixel that hardly changed is no part of the ring; the limit is the one used for the
        // letters.
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60)
          continue;
        ++ring;
        // The box is grown by a pixel on each side to take in the letters' smoothed edges. It also
        // covers the gaps between letters, so a line passing between two of them counts as a hit
        // too.
        onLetters += ink.adjusted(-1, -1, 1, 1).contains(x, y);
      }
    // A closed outline has two upright sides plus its top and bottom. One pixel thick round 100 by
    // 30 it has 256 pixels, well over the limit of 60, which two upright strokes alone would not
    // exceed.
    EXPECT_GT(ring, 2 * c.w->height()) << "no ring";
    EXPECT_EQ(onLetters, 0) << "the ring runs through the label " << ink.x() << "," << ink.y() << " " << ink.width()
                            << "x" << ink.height();
    if (c.w == header) kx::testing::saveScreenshot(after, QStringLiteral("TightLabelRing"), false, after.size());
    else kx::testing::saveScreenshot(after, QStringLiteral("TabRing"), false, after.size());
  }
}

// Icon buttons and check boxes have no border of their own to show the
// focus in: a ring marks them once the keyboard moves it, not for a click.
TEST_F(StyleTest, TheKeyboardsFocusIsMarkedOnIconButtonsAndCheckBoxes) {
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  // Counts the pixels of a widget's picture that are close to one colour, so a ring shows up as a
  // higher count.
  auto pixelsOf = [](QWidget* w, const QColor& ink) {
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        // The sum binds tighter than the comparison, so each pixel adds 1 or 0.
        n += std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 40;
      }
    return n;
  };
  auto primaryPixels = [&](QWidget* w) { return pixelsOf(w, currentAppTheme().scheme.primary); };
  auto onPrimaryPixels = [&](QWidget* w) { return pixelsOf(w, currentAppTheme().scheme.onPrimary); };
  for (bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Tab" : "click");
    // Each pass builds its own form, so no focus mark from the keyboard pass can carry over into
    // the click pass.
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    auto* start = new QLineEdit;
    auto* icon = kit::makeIconButton(kit::icons::moreVert, QStringLiteral("Mehr"), {});
    // Stays unchecked throughout, since the test only moves the focus and never clicks.
    auto* box = new QCheckBox(QStringLiteral("Anwesend"));
    // A filled pill, whose fill is the primary colour: its ring is in its text colour.
    auto* pill = kit::makeButton(kit::ButtonKind::filled, QStringLiteral("Weiter"), {.look = kit::ButtonLook::pill});
    for (QWidget* w : std::initializer_list<QWidget*>{start, icon, box, pill}) row->addWidget(w);
    form.resize(400, 80);
    form.show();
    QApplication::setActiveWindow(&form);
    start->setFocus();
    test::drainEvents();
    // The pill's label already has pixels in this colour, so its ring is measured as an increase:
    // 300 before and 520 after would make a ring of 220.
    const int pillUnfocused = onPrimaryPixels(pill);
    for (QWidget* w : std::initializer_list<QWidget*>{icon, box, pill}) {
      SCOPED_TRACE(w->metaObject()->className());
      if (byKey) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      } else {
        // Gives the focus the reason a click would give, without sending a mouse event, so no
        // button is triggered.
        w->setFocus(Qt::MouseFocusReason);
      }
      test::drainEvents();
      ASSERT_TRUE(w->hasFocus());
      if (w == pill) {
        const int ring = onPrimaryPixels(pill) - pillUnfocused;
        if (byKey) EXPECT_GT(ring, 2 * w->height()) << "no ring";
        else EXPECT_LE(ring, 0);
      } else if (byKey) {
        // An absolute count is enough here, because the click pass expects these two to show no
        // primary pixel at all without a ring.
        EXPECT_GT(primaryPixels(w), 2 * w->height()) << "no ring";
      } else {
        EXPECT_EQ(primaryPixels(w), 0);
      }
    }
  }
}

TEST_F(StyleTest, CompactChipShowsItsLabelOnlyAsTooltip) {
  TournamentStatusChip full(5, QStringLiteral("Beendet"));
  TournamentStatusChip compact(5, QStringLiteral("Beendet"), 0, false, true);
  EXPECT_TRUE(full.toolTip().isEmpty());
  EXPECT_EQ(compact.toolTip(), QStringLiteral("Beendet"));
  EXPECT_LT(compact.sizeHint().width(), full.sizeHint().width());
  // A fixed square that does not depend on the label's length.
  EXPECT_EQ(compact.sizeHint(), QSize(28, 28));
  EXPECT_EQ(full.visual().color, kugelixColorsOf(currentAppTheme()).gold);
}

TEST_F(StyleTest, ChipPaintsInItsStatusColour) {
  TournamentStatusChip chip(2, QStringLiteral("Läuft"));
  // The chip is neither shown nor in a layout, so nothing else would give it its proper size
  // before the grab.
  chip.resize(chip.sizeHint());
  const QImage img = chip.grab().toImage();
  // The fill: the status colour at 14 % over the window background.
  const QColor expected =
      alphaBlend(withOpacity(chip.visual().color, StatusChipStyle::fillOpacity), currentAppTheme().pageBackground);
  // Near the right end at half height, a spot chosen to meet the fill and not the label or the
  // border. At 14 %, a channel of 200 over 250 gives 28 + 215 = 243; the tolerance of 6 takes up
  // rounding.
  const QColor inside = img.pixelColor(img.width() - 4, img.height() / 2);
  EXPECT_NEAR(inside.red(), expected.red(), 6);
  EXPECT_NEAR(inside.green(), expected.green(), 6);
  EXPECT_NEAR(inside.blue(), expected.blue(), 6);
}

TEST_F(StyleTest, PhaseChipFollowsTheLanguage) {
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  TournamentPhaseChip chip(2, true);
  EXPECT_EQ(chip.label(), QStringLiteral("Runde zuende"));
  EXPECT_EQ(chip.visual().icon.name, QStringLiteral("flag_circle"));
  EXPECT_EQ(chip.status(), 2);
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  // The same chip is kept, not built anew: its label has to follow the switch, and pending events
  // are run first so that an update that was queued has taken place.
  test::drainEvents();
  EXPECT_EQ(chip.label(), QStringLiteral("Manche terminée"));
}

// Renders a small sample of the styled controls for a look by eye
// (set KX_SCREENSHOT_DIR to keep the pictures).
TEST_F(StyleTest, SampleRendersInEveryTheme) {
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  const std::vector<std::pair<const char*, AppThemeData>> themes = {
      {"light", buildAppTheme(Brightness::light, UiPlatform::material)},
      {"dark", buildAppTheme(Brightness::dark, UiPlatform::material)},
      {"dunkel2", themesForAppearance(AppAppearance::dunkel2, UiStyle::cupertino).dark}};
  for (const auto& [name, theme] : themes) {
    SCOPED_TRACE(name);
    applyAppTheme(theme);
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* title = new QLabel(QStringLiteral("Kugelix – Turniere"));
    title->setFont(theme.text.titleLarge.toFont(theme.fontFamily));
    column->addWidget(title);
    auto* chips = new QHBoxLayout;
    // Status 2 is missing from this list; the phase chips below stand in for it, as
    // PhaseChipFollowsTheLanguage expects 2 from such a chip's status().
    for (int status : {0, 1, 3, 4, 5, 6}) chips->addWidget(new TournamentStatusChip(status, QStringLiteral("Status")));
    chips->addWidget(new TournamentPhaseChip(1, false));
    chips->addWidget(new TournamentPhaseChip(2, false, true));
    column->addLayout(chips);
    auto* field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Suchen"));
    column->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    column->addWidget(buttons);
    auto* row = new QHBoxLayout;
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Schweizer System"), QStringLiteral("K.-o.")});
    row->addWidget(combo);
    auto* spin = new QSpinBox;
    spin->setValue(13);
    row->addWidget(spin);
    row->addWidget(new QCheckBox(QStringLiteral("Nur eigene")));
    auto* flat = new QPushButton(QStringLiteral("Mehr"));
    flat->setFlat(true);
    row->addWidget(flat);
    column->addLayout(row);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel(QStringLiteral("Spiele")), QStringLiteral("Spiele"));
    tabs->addTab(new QLabel(QStringLiteral("Tabelle")), QStringLiteral("Tabelle"));
    column->addWidget(tabs);
    auto* disabled = new QPushButton(QStringLiteral("Gesperrt"));
    disabled->setEnabled(false);
    column->addWidget(disabled);
    // The page is never shown, so it is sized by hand. expandedTo() takes the larger value per
    // direction: a hint of 500 by 400 becomes 640 by 400.
    page.resize(page.sizeHint().expandedTo(QSize(640, 0)));
    const QImage img = page.grab().toImage();
    ASSERT_FALSE(img.isNull());
    // This pixel lies in the layout's margin, where no control covers the page's background.
    EXPECT_EQ(img.pixelColor(1, 1).rgb(), theme.pageBackground.rgb());
    const QString style = QStringLiteral("StyleSample");
    // This theme gets a file name of its own, while light and dark share one name and are told
    // apart by the flag.
    if (QLatin1String(name) == QLatin1String("dunkel2"))
      kx::testing::saveScreenshot(img, style + QStringLiteral("-dunkel2"), true, page.size());
    else kx::testing::saveScreenshot(img, style, QLatin1String(name) == QLatin1String("dark"), page.size());
  }
}

}  // namespace
}  // namespace kx
