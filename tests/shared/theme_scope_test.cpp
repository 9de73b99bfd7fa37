// A theme for one subtree: its texts take the scope's scale wherever their
// size comes from (their own font, none, one added later), keep it when the
// application theme is applied again, and follow a new scale in place.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "support/event_loop.h"

namespace kx {
namespace {

TEST(ThemeScope, SubtreeTextsTakeTheScopeScaleOutsideNothingChanges) {
  const AppThemeData base = buildAppTheme(Brightness::light, UiPlatform::material);
  applyScaledAppTheme(base, 1.0);
  const int body = int(base.text.bodyMedium.size), title = int(base.text.titleLarge.size);
  auto titled = [&](const AppThemeData& th) {
    auto* l = new QLabel(QStringLiteral("Titel"));
    l->setFont(th.text.titleLarge.toFont(th.fontFamily));
    return l;
  };

  QWidget outside;
  auto* outTitle = titled(themeOf(&outside));
  outTitle->setParent(&outside);
  auto* outPlain = new QLabel(QStringLiteral("Text"), &outside);

  QWidget root;
  auto* col = new QVBoxLayout(&root);
  auto* prebuilt = titled(currentAppTheme());  // made before the scope, at the application's size
  auto* plain = new QLabel(QStringLiteral("Text"));
  col->addWidget(prebuilt);
  col->addWidget(plain);
  double wanted = 1.5;
  auto* scope = new ThemeScope(&root, [&](double) { return wanted; });
  EXPECT_EQ(ThemeScope::of(plain), scope);
  EXPECT_EQ(ThemeScope::of(&outside), nullptr);
  EXPECT_DOUBLE_EQ(themeOf(plain).text.titleLarge.size, base.text.titleLarge.size * 1.5);
  EXPECT_EQ(&themeOf(&outside), &currentAppTheme());
  QLabel* built = nullptr;
  {
    // A view made for the scope before it stands there.
    const ThemeScope::Building guard(scope);
    built = titled(themeOf(nullptr));
  }
  EXPECT_EQ(&themeOf(nullptr), &currentAppTheme()) << "the guard ends with its block";
  col->addWidget(built);
  root.setAttribute(Qt::WA_DontShowOnScreen);
  outside.setAttribute(Qt::WA_DontShowOnScreen);
  root.show();
  outside.show();
  test::drainEvents();
  auto* late = new QLabel(QStringLiteral("später"));  // added while shown, without a font
  col->addWidget(late);
  late->show();
  test::drainEvents();

  struct Seen {
    QLabel* label;
    int base;
  } inside[] = {{prebuilt, title}, {plain, body}, {built, title}, {late, body}};
  auto expectScale = [&](double scale, const char* when) {
    for (const auto& k : inside)
      EXPECT_EQ(k.label->font().pixelSize(), int(std::lround(k.base * scale)))
          << when << " " << k.label->text().toStdString();
    EXPECT_EQ(outTitle->font().pixelSize(), title) << when;
    EXPECT_EQ(outPlain->font().pixelSize(), body) << when;
  };
  expectScale(1.5, "at first");

  applyScaledAppTheme(base, 1.0);  // the application style sheet is set again
  test::drainEvents();
  expectScale(1.5, "after the application theme");

  wanted = 1.2;
  int changes = 0;
  QObject::connect(scope, &ThemeScope::changed, [&] { ++changes; });
  scope->refresh();
  expectScale(1.2, "after a new scale");
  EXPECT_EQ(changes, 1);
  scope->refresh();
  EXPECT_EQ(changes, 1) << "the same scale again changes nothing";
}

}  // namespace
}  // namespace kx
