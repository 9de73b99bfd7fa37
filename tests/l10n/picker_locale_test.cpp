// Every date and time picker shows the application's language, also when the
// default locale says otherwise and after a switch of language, because each
// takes its calendar and time field from the one kit piece.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFile>
#include <QRegularExpression>
#include <QTimeEdit>
#include <memory>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/date_time_pickers.h"
#include "support/source_files.h"

namespace kx {
namespace {

struct LanguageBack {
  ~LanguageBack() {
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    QLocale::setDefault(QLocale(QLocale::German));
  }
};

TEST(PickerLocale, CalendarAndTimeFieldSpeakTheAppsLanguageAndFollowASwitch) {
  LanguageBack back;
  const struct {
    Language lang;
    QLocale::Language expected;
    const char* march;
  } cases[] = {{Language::de, QLocale::German, "März"},
               {Language::en, QLocale::English, "March"},
               {Language::fr, QLocale::French, "mars"}};
  for (const auto& c : cases) {
    AppLocalizations::install(AppLocalizations::forLanguage(c.lang));
    QLocale::setDefault(QLocale(QLocale::Japanese));  // what the system may say
    std::unique_ptr<QCalendarWidget> cal(makeCalendar());
    std::unique_ptr<QTimeEdit> time(makeTimeEdit(QTime(9, 30)));
    EXPECT_EQ(cal->locale().language(), c.expected);
    EXPECT_EQ(cal->locale().standaloneMonthName(3), QString::fromUtf8(c.march));
    EXPECT_EQ(time->locale().language(), c.expected);
  }
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  std::unique_ptr<QCalendarWidget> cal(makeCalendar());
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  AppearanceChange change;
  change.themeBefore = change.themeAfter = currentAppTheme();
  change.languageBefore = Language::de;
  change.languageAfter = Language::fr;
  applyAppearanceChange(cal.get(), change);
  EXPECT_EQ(cal->locale().language(), QLocale::French);
}

// No picker builds a calendar or a time field of its own.
TEST(PickerLocale, EveryCalendarAndTimeFieldComesFromTheKit) {
  if (test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression own(QStringLiteral(R"(new\s+Q(Calendar|Date|Time|DateTime)(Widget|Edit)\b)"));
  QStringList offenders, unreadable;
  for (const auto& file :
       test::sourceFiles({QStringLiteral("src")}, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, &unreadable)) {
    if (file.relative == QLatin1String("src/shared/widgets/date_time_pickers.cpp")) continue;
    if (own.match(file.text).hasMatch()) offenders << file.relative;
  }
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kx
