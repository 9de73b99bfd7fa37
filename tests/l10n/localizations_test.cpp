/*
 * Checks how a language is picked, how counts and names are worded in it, and how an installed
 * language reaches widgets. Lookups by locale, by code and by Language value give references that
 * the tests compare by localeName() or by dynamic type. The installed localization is state shared
 * by the whole program: the last two tests change it and uninstall again at their end. They also
 * depend on order: install first, then drain the posted events or build the picker, then look.
 */
#include <QCalendarWidget>
#include <QEvent>
#include <QTimeEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "support/event_loop.h"

namespace kx {
namespace {

// The country plays no part in the lookup: German for Austria gives "de" and French for Canada
// gives "fr".
TEST(LocalizationsTest, LookupByLanguageCode) {
  const std::vector<std::pair<QLocale, QString>> cases = {
      {QLocale(QLocale::German), QStringLiteral("de")},
      {QLocale(QLocale::German, QLocale::Austria), QStringLiteral("de")},
      {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("en")},
      {QLocale(QLocale::French, QLocale::Canada), QStringLiteral("fr")}};
  for (const auto& [locale, name] : cases) {
    // The cases share the same source lines, so the locale's name is what tells them apart in a
    // failure.
    SCOPED_TRACE(locale.name().toStdString());
    EXPECT_EQ(lookupAppLocalizations(locale).localeName(), name);
    EXPECT_TRUE(AppLocalizationsDelegate::isSupported(locale));
  }
  // localeName() does not show which class answered. A dynamic_cast of the address gives null for
  // a wrong type instead of throwing, so the expectation can report it.
  EXPECT_NE(dynamic_cast<const AppLocalizationsFr*>(&lookupAppLocalizations(QStringLiteral("fr"))), nullptr);
  EXPECT_NE(dynamic_cast<const AppLocalizationsEn*>(&lookupAppLocalizations(QStringLiteral("en"))), nullptr);
  EXPECT_NE(dynamic_cast<const AppLocalizationsDe*>(&lookupAppLocalizations(QStringLiteral("de"))), nullptr);
  EXPECT_FALSE(AppLocalizationsDelegate::shouldReload());
}

TEST(LocalizationsTest, UnsupportedLocalesFailByNameOrFallBackForSettings) {
  // "iw" and "he" are the old and the current code for Hebrew. The error has to quote the code as
  // it was passed, so one must not be turned into the other on the way.
  for (const char* code : {"es", "iw", "he", "nl"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(AppLocalizationsDelegate::isSupported(QString::fromLatin1(code)));
    try {
      lookupAppLocalizations(QString::fromLatin1(code));
      // Reached when the lookup returns instead of throwing. Without it a quiet fallback would
      // pass, because the expectation in the catch block would not run.
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(code)));
    }
  }
  // A stored language that is neither English nor French shows German.
  EXPECT_EQ(AppLocalizations::forLocale(QLocale(QLocale::Spanish)).localeName(), QStringLiteral("de"));
  // Shows that the fallback above is not simply German for whatever is asked.
  EXPECT_EQ(AppLocalizations::forLocale(QLocale(QLocale::French)).localeName(), QStringLiteral("fr"));
}

// one and other start with a space because countPlural() puts the number directly before them: 2
// and " Tagen" give "2 Tagen".
struct PluralCase {
  Language lang;
  int64_t n;
  const char* one;
  const char* other;
  const char* expected;
};

// Zero separates the rules: plural in German and English, singular in French. French -1 is plural,
// so "less than two" is not the rule, and German 21 is plural, so the last digit does not decide.
TEST(LocalizationsTest, PluralHelpersFollowEachLanguage) {
  const std::vector<PluralCase> cases = {
      {Language::de, 1, " Tag", " Tagen", "1 Tag"},    {Language::de, 2, " Tag", " Tagen", "2 Tagen"},
      {Language::de, 0, " Tag", " Tagen", "0 Tagen"},  {Language::en, 1, " day", " days", "1 day"},
      {Language::en, 2, " day", " days", "2 days"},    {Language::en, 0, " day", " days", "0 days"},
      {Language::fr, 0, " jour", " jours", "0 jour"},  {Language::fr, 1, " jour", " jours", "1 jour"},
      {Language::fr, 2, " jour", " jours", "2 jours"}, {Language::fr, -1, " jour", " jours", "-1 jours"},
      {Language::de, 21, " Tag", " Tagen", "21 Tagen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const AppLocalizations& l = AppLocalizations::forLanguage(c.lang);
    EXPECT_EQ(l.countPlural(c.n, QString::fromUtf8(c.one), QString::fromUtf8(c.other)), QString::fromUtf8(c.expected));
  }
}

TEST(LocalizationsTest, ParameterisedTexts) {
  const auto& de = AppLocalizations::forLanguage(Language::de);
  const auto& en = AppLocalizations::forLanguage(Language::en);
  const auto& fr = AppLocalizations::forLanguage(Language::fr);
  EXPECT_EQ(de.turnierRound(QStringLiteral("3")), QStringLiteral("Runde 3"));
  EXPECT_EQ(en.turnierRound(QStringLiteral("3")), QStringLiteral("Round 3"));
  EXPECT_EQ(fr.turnierRound(QStringLiteral("3")), QStringLiteral("Tour 3"));

  // The two counts are worded independently: (0, 3) gives "Kein Turnier" with "3 Bahnen", (1, 0)
  // gives "1 Turnier wird" with "keine Bahn".
  EXPECT_EQ(de.venueDeleteConfirmDetail(0, 3),
            QStringLiteral("Diesen Spielort löschen? Kein Turnier entkoppelt und 3 Bahnen entfernt."));
  EXPECT_EQ(en.venueDeleteConfirmDetail(2, 1),
            QStringLiteral("Delete this venue? 2 tournaments will be detached and 1 lane removed."));
  EXPECT_EQ(de.venueDeleteConfirmDetail(1, 0),
            QStringLiteral("Diesen Spielort löschen? 1 Turnier wird entkoppelt und keine Bahn entfernt."));
  // French 0 takes the zero form, not the singular.
  EXPECT_EQ(fr.venueDeleteConfirmDetail(0, 2),
            QStringLiteral("Supprimer ce site ? Aucun tournoi dissocié(s) et 2 pistes supprimée(s)."));
}

class LanguageChangeCounter : public QWidget {
 public:
  int changes = 0;

 protected:
  // Counts the event and still hands it to the base class, so the widget's own handling of this
  // and other changes goes on.
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::LanguageChange) ++changes;
    QWidget::changeEvent(e);
  }
};

TEST(LocalizationsTest, InstallTellsEveryWidget) {
  // Starts from a known state whatever ran before; with nothing installed, of() throws instead of
  // choosing a language.
  AppLocalizations::uninstall();
  EXPECT_FALSE(AppLocalizations::isInstalled());
  EXPECT_THROW(AppLocalizations::of(), StateError);

  LanguageChangeCounter top;
  // The counter has no constructor that takes a parent, so the child gets its parent by
  // setParent(). From then on top owns and deletes it.
  auto* child = new LanguageChangeCounter;
  child->setParent(&top);
  AppLocalizations::install(AppLocalizations::forLanguage(Language::en));
  EXPECT_EQ(AppLocalizations::of().localeName(), QStringLiteral("en"));
  test::drainEvents();  // the application posts the change on to its windows
  // Exactly one for parent and child: a child told both directly and through its parent would
  // count 2.
  EXPECT_EQ(top.changes, 1);
  EXPECT_EQ(child->changes, 1);
  AppLocalizations::install(AppLocalizations::forLanguage(Language::en));  // same: nothing to tell
  test::drainEvents();
  EXPECT_EQ(child->changes, 1);
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  test::drainEvents();
  EXPECT_EQ(child->changes, 2);
  AppLocalizations::uninstall();
}

// Calendars and time fields made after a change speak the new language
// (month and day names), not the system's.
TEST(LocalizationsTest, PickersFollowTheInstalledLanguage) {
  const struct {
    Language lang;
    const char* december;
  } cases[] = {{Language::de, "Dezember"}, {Language::en, "December"}, {Language::fr, "décembre"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.december);
    AppLocalizations::install(AppLocalizations::forLanguage(c.lang));
    QCalendarWidget cal;
    // Months count from 1, so 12 is December. Going through three languages keeps a machine whose
    // own language is one of them from passing by luck.
    EXPECT_EQ(cal.locale().standaloneMonthName(12), QString::fromUtf8(c.december));
    EXPECT_EQ(cal.locale().language(), AppLocalizations::of().locale().language());
    QTimeEdit time;
    EXPECT_EQ(time.locale().language(), AppLocalizations::of().locale().language());
  }
  AppLocalizations::uninstall();
}

}  // namespace
}  // namespace kx
