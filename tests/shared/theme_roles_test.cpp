// Kit pieces given a role of the theme take it from the theme of the moment
// after a switch. The switch's map of old colours to new cannot tell two roles
// apart that share one colour in the old theme and differ in the new one: a
// piece that kept only the colour lands on the wrong role; one that kept the
// role does not.
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/design/branded_theme.h"
#include "core/design/theme_color.h"
#include "shared/style/app_style.h"
#include "shared/masterdata/player_pick_list.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/drag_handle.h"
#include "shared/widgets/kit_blocks.h"
#include "shared/widgets/kit_fields.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/simple_markdown.h"
#include "shared/widgets/widget_helpers.h"
#include "support/event_loop.h"
#include "support/painted_texts.h"
#include "widget_theme.h"

namespace kx {
namespace {

// Two roles of one colour in the light theme and of two in the dark, where
// the map of old colours to new takes the first for both.
struct SharedColour {
  QColor ColorScheme::*first;
  QColor ColorScheme::*second;
};

SharedColour sharedColour() {
  const ColorScheme &light = test::theme(false).scheme, &dark = test::theme(true).scheme;
  for (SharedColour c : {SharedColour{&ColorScheme::surface, &ColorScheme::surfaceBright},
                         SharedColour{&ColorScheme::primaryContainer, &ColorScheme::primaryFixed},
                         SharedColour{&ColorScheme::onPrimaryContainer, &ColorScheme::onPrimaryFixed}})
    if (light.*c.first == light.*c.second && dark.*c.first != dark.*c.second) return c;
  return {};
}

// The colour a piece paints its ink in: the most opaque pixel of its picture.
QColor paintedInk(QWidget* w) {
  QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  QRgb best = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
  return QColor::fromRgb(best | 0xFF000000);
}

QColor labelInk(QWidget* w) {
  auto* l = qobject_cast<QLabel*>(w);
  if (!l) l = w->findChild<QLabel*>();
  return l ? QColor(l->palette().color(QPalette::WindowText).rgb()) : QColor();
}

struct Piece {
  const char* what;
  std::function<QWidget*(const ThemeColor&, const AppThemeData&)> make;
  std::function<QColor(QWidget*)> ink;
};

const std::vector<Piece>& pieces() {
  static const std::vector<Piece> all = {
      {"styledLabel",
       [](const ThemeColor& c, const AppThemeData& t) { return styledLabel("Runde 3", t.text.bodyMedium, t, c); },
       labelInk},
      {"kit::text",
       [](const ThemeColor& c, const AppThemeData& t) { return kit::text("Runde 3", t.text.titleSmall, t, c, true); },
       labelInk},
      {"wrapLabel",
       [](const ThemeColor& c, const AppThemeData& t) { return kit::wrapLabel("Runde 3", t.text.bodySmall, t, c); },
       labelInk},
      {"iconLabel", [](const ThemeColor& c, const AppThemeData& t) { return iconLabel(kit::icons::trophy, 24, c, t); },
       labelInk},
      {"setIconLabel",
       [](const ThemeColor& c, const AppThemeData& t) {
         auto* l = new QLabel;
         setIconLabel(l, kit::icons::trophy, 24, c, t);
         return l;
       },
       labelInk},
      {"SimpleMarkdown",
       [](const ThemeColor& c, const AppThemeData& t) {
         return new SimpleMarkdown("**Ziel**\n- 13 Punkte", t.text.bodyMedium, t, c);
       },
       labelInk},
      {"DragHandle",
       [](const ThemeColor& c, const AppThemeData& t) { return new DragHandle("x/row", "1", c, t, nullptr); },
       labelInk},
      {"StatusPill", [](const ThemeColor& c, const AppThemeData& t) { return new StatusPill("Aktiv", c, t); },
       [](QWidget* w) { return static_cast<StatusPill*>(w)->color(); }},
      {"ProgressCircle", [](const ThemeColor& c, const AppThemeData& t) { return new ProgressCircle(24, 3, c, t); },
       paintedInk},
      {"BouleBallsIcon", [](const ThemeColor& c, const AppThemeData& t) { return new BouleBallsIcon(true, c, t, 32); },
       paintedInk},
  };
  return all;
}

// The application's style (its style sheet) as the app has it, so that the
// pieces are polished as on screen.
struct AppStyle {
  AppStyle() { applyAppTheme(test::theme(false)); }
  ~AppStyle() { applyAppTheme(test::theme(false)); }
};

// As the application switches: its new style sheet first, once for all
// windows (it puts back the palettes widgets had when polished), then the
// change for each.
void switchTheme(std::initializer_list<QWidget*> roots, const AppThemeData& from, const AppThemeData& to) {
  applyAppTheme(to);
  AppearanceChange change;
  change.themeBefore = from;
  change.themeAfter = to;
  for (QWidget* root : roots) applyAppearanceChange(root, change);
}

TEST(ThemeRoles, APieceKeepsItsRoleWhereTheOldThemeSharedItsColour) {
  AppStyle style;
  const SharedColour shared = sharedColour();
  ASSERT_TRUE(shared.second) << "no two roles share a colour in light only";
  const AppThemeData &light = test::theme(false), &dark = test::theme(true);
  for (const Piece& piece : pieces()) {
    SCOPED_TRACE(piece.what);
    std::unique_ptr<QWidget> w(piece.make(shared.second, light));
    w->resize(w->sizeHint().expandedTo(QSize(24, 24)));
    w->ensurePolished();
    EXPECT_EQ(piece.ink(w.get()), light.scheme.*shared.second);
    switchTheme({w.get()}, light, dark);
    EXPECT_EQ(piece.ink(w.get()), dark.scheme.*shared.second);
    switchTheme({w.get()}, dark, light);
    EXPECT_EQ(piece.ink(w.get()), light.scheme.*shared.second);
  }
}

// A colour that is data (a team's) stays, also where it is an old role's; a
// piece of a frame with a theme of its own keeps that theme's role, and one
// in a frame that looks the same in every theme keeps its colour.
TEST(ThemeRoles, FixedColoursAndFramesOfTheirOwnStayOverASwitch) {
  AppStyle style;
  const SharedColour shared = sharedColour();
  ASSERT_TRUE(shared.second);
  const AppThemeData &light = test::theme(false), &dark = test::theme(true);
  const AppThemeData brand = brandedDarkTheme(UiPlatform::material);
  const QColor data = light.scheme.*shared.second;
  for (const Piece& piece : pieces()) {
    SCOPED_TRACE(piece.what);
    std::unique_ptr<QWidget> fixed(piece.make(ThemeColor::fixed(data), light));
    std::unique_ptr<QWidget> branded(piece.make(&ColorScheme::primary, brand));
    QWidget own;
    own.setProperty(kOwnColoursProperty, true);
    QWidget* kept = piece.make(shared.second, light);
    kept->setParent(&own);
    for (QWidget* w : {fixed.get(), branded.get(), kept}) w->resize(w->sizeHint().expandedTo(QSize(24, 24)));
    switchTheme({fixed.get(), branded.get(), &own}, light, dark);
    EXPECT_EQ(piece.ink(fixed.get()), data);
    EXPECT_EQ(piece.ink(branded.get()), brand.scheme.primary);
    EXPECT_EQ(piece.ink(kept), data);
  }
}

// A colour the screen gives a label later, through the kit or its palette,
// is its own: the role no longer writes over it. A role given later, also to
// a label polished with another, replaces the first; a colour of the theme
// given later follows the switch as that colour, not as the one the label
// had when it was polished.
TEST(ThemeRoles, AColourSetLaterEndsTheLabelsRole) {
  AppStyle style;
  const AppThemeData &light = test::theme(false), &dark = test::theme(true);
  const QColor own(0x12, 0x34, 0x56);
  auto polished = [&] {
    std::unique_ptr<QLabel> l(styledLabel("Runde 3", light.text.bodyMedium, light, &ColorScheme::primary));
    l->ensurePolished();
    return l;
  };
  std::unique_ptr<QLabel> viaKit = polished();
  setLabelColor(viaKit.get(), own);
  std::unique_ptr<QLabel> again = polished();
  setLabelColor(again.get(), &ColorScheme::error, light);
  std::unique_ptr<QLabel> themeColour = polished();
  setLabelColor(themeColour.get(), light.scheme.error);
  std::unique_ptr<QLabel> viaPalette(styledLabel("Runde 3", light.text.bodyMedium, light, &ColorScheme::primary));
  QPalette p = viaPalette->palette();
  p.setColor(QPalette::WindowText, own);
  viaPalette->setPalette(p);
  viaPalette->ensurePolished();
  for (auto [from, to] : {std::pair{&light, &dark}, std::pair{&dark, &light}}) {
    switchTheme({viaKit.get(), again.get(), themeColour.get(), viaPalette.get()}, *from, *to);
    EXPECT_EQ(labelInk(viaKit.get()), own);
    EXPECT_EQ(labelInk(viaPalette.get()), own);
    EXPECT_EQ(labelInk(again.get()), to->scheme.error);
    EXPECT_EQ(labelInk(themeColour.get()), to->scheme.error);
  }
}

// A club colour picked by brightness, and a club colour shaded for the
// ground of the theme (an award's accent), are those of the theme of the
// moment: a label and a pill given them follow a switch both ways.
TEST(ThemeRoles, AColourPickedOrShadedByTheThemeFollowsASwitch) {
  AppStyle style;
  const AppThemeData &light = test::theme(false), &dark = test::theme(true);
  const QColor green(0x43, 0xA0, 0x47), paleGreen(0x66, 0xBB, 0x6A), gold(0xF2, 0xA9, 0x00);
  const ThemeColor picked = ThemeColor::lightDark(green, paleGreen);
  const ThemeColor shaded = ThemeColor::shaded(gold, awardAccentOnSurface);
  EXPECT_EQ(picked.of(light), green);
  EXPECT_EQ(picked.of(dark), paleGreen);
  EXPECT_EQ(shaded.of(light), gold);
  EXPECT_EQ(shaded.of(dark), awardAccentOnSurface(dark, gold));
  EXPECT_FALSE(ThemeColor::lightDark(QColor(), paleGreen));
  EXPECT_FALSE(ThemeColor::shaded(gold, nullptr));
  std::unique_ptr<QLabel> pickedLabel(styledLabel("Aktivieren", light.text.bodyMedium, light, picked));
  std::unique_ptr<QLabel> shadedLabel(styledLabel("42", light.text.bodyMedium, light, shaded));
  std::unique_ptr<StatusPill> pill(new StatusPill("Aktiv", picked, light));
  for (QWidget* w : {static_cast<QWidget*>(pickedLabel.get()), static_cast<QWidget*>(shadedLabel.get()),
                     static_cast<QWidget*>(pill.get())})
    w->ensurePolished();
  for (auto [from, to] : {std::pair{&light, &dark}, std::pair{&dark, &light}}) {
    switchTheme({pickedLabel.get(), shadedLabel.get(), pill.get()}, *from, *to);
    EXPECT_EQ(labelInk(pickedLabel.get()), picked.of(*to));
    EXPECT_EQ(labelInk(shadedLabel.get()), shaded.of(*to));
    EXPECT_EQ(pill->color(), picked.of(*to));
  }
}

// A list whose rows a delegate paints (the player pickers) paints them after
// a switch as the same list built fresh in the new theme: the same inks and
// grounds, the "active" pill's too.
TEST(ThemeRoles, APaintedPlayerListLooksAsBuiltFreshAfterASwitch) {
  AppStyle style;
  const AppThemeData &light = test::theme(false), &dark = test::theme(true);
  auto make = [](const AppThemeData& t) {
    auto* host = new QWidget;
    host->resize(360, 220);
    auto* col = new QVBoxLayout(host);
    PlayerPickModel* model = nullptr;
    col->addWidget(makePickList(host, QStringLiteral("Picks"), t, &model));
    std::vector<PickRow> rows;
    for (auto [first, last, active] : {std::tuple{"Ada", "Ahrens", true}, std::tuple{"Bert", "Brandt", false}}) {
      PickRow r;
      r.player.id = QString::fromLatin1(first).toLower();
      r.player.firstName = QString::fromLatin1(first);
      r.player.lastName = QString::fromLatin1(last);
      r.active = active;
      rows.push_back(r);
    }
    model->setRows(std::move(rows));
    host->show();
    test::drainEvents();
    return std::unique_ptr<QWidget>(host);
  };
  auto switched = make(light);
  switchTheme({switched.get()}, light, dark);
  test::drainEvents();
  auto fresh = make(dark);
  const QImage was = switched->grab().toImage(), now = fresh->grab().toImage();
  QStringList faults = test::fillDifferences(test::paintedFills(switched.get()), test::paintedFills(fresh.get()));
  faults << test::paintedDifferences(test::paintedTexts(switched.get()), was, test::paintedTexts(fresh.get()), now);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kx
