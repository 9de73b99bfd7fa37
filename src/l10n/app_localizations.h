#pragma once
// The localisation object every screen asks for: German (the default),
// English or French, chosen only by the stored language setting, never by the
// system language. Fixed texts live in the tables of l10n/texts/; texts with
// parameters and the plural rules are methods of the variants.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "l10n/text.h"

namespace kx {

enum class PluralCategory { one, other };

class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;
  AppLocalizations(const AppLocalizations&) = delete;
  AppLocalizations& operator=(const AppLocalizations&) = delete;

  // "de", "en" or "fr".
  const QString& localeName() const { return localeName_; }
  virtual Language language() const = 0;
  // The locale for date and number formats.
  QLocale locale() const { return QLocale(localeName_); }

  QString text(const Text& t) const { return t.in(language()); }
  QString operator()(const Text& t) const { return text(t); }

  // The language's plural rule: German and English count only 1 as singular,
  // French counts 0 and 1.
  virtual PluralCategory pluralCategory(int64_t n) const = 0;
  // The form the plural rule picks.
  QString plural(int64_t n, const QString& one, const QString& other) const;
  QString plural(int64_t n, const Text& one, const Text& other) const { return plural(n, text(one), text(other)); }
  // The count followed by the picked form: countPlural(2, " Tag", " Tagen") is "2 Tagen".
  QString countPlural(int64_t n, const QString& one, const QString& other) const;
  QString countPlural(int64_t n, const Text& one, const Text& other) const {
    return countPlural(n, text(one), text(other));
  }
  // Exactly 0 takes `zero`, exactly 1 takes `one` (both as written, without the
  // count), any other count the number followed by `other`.
  QString countPluralWithZero(int64_t n, const Text& zero, const Text& one, const Text& other) const;

  // "Runde " / "Round " / "Tour " followed by the label.
  virtual QString turnierRound(const QString& label) const;
  // The question before deleting a venue that tournaments and lanes still use.
  virtual QString venueDeleteConfirmDetail(int64_t tournaments, int64_t lanes) const;

  // The variant the root view installed; throws StateError when none is.
  static const AppLocalizations& of();
  static bool isInstalled();
  // Installs a variant for every screen and tells the widgets: QApplication
  // posts LanguageChange to every window, which hands it on to its children.
  // Pass a variant from forLanguage/forLocale/lookup: those live for the program.
  static void install(const AppLocalizations& l);
  static void uninstall();

  static const AppLocalizations& forLanguage(Language lang);
  // The variant for a stored language setting: an unsupported language falls
  // back to German, as the frame resolves locales to the first supported one.
  static const AppLocalizations& forLocale(const QLocale& locale);

 protected:
  explicit AppLocalizations(QString localeName) : localeName_(std::move(localeName)) {}

 private:
  QString localeName_;
};

class AppLocalizationsDe final : public AppLocalizations {
 public:
  AppLocalizationsDe() : AppLocalizations(QStringLiteral("de")) {}
  Language language() const override { return Language::de; }
  PluralCategory pluralCategory(int64_t n) const override;
};

class AppLocalizationsEn final : public AppLocalizations {
 public:
  AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}
  Language language() const override { return Language::en; }
  PluralCategory pluralCategory(int64_t n) const override;
};

class AppLocalizationsFr final : public AppLocalizations {
 public:
  AppLocalizationsFr() : AppLocalizations(QStringLiteral("fr")) {}
  Language language() const override { return Language::fr; }
  PluralCategory pluralCategory(int64_t n) const override;
};

// The variant for a locale by its language code; any code but "de", "en" and
// "fr" is a programming error (ArgumentError naming the locale).
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);
const AppLocalizations& lookupAppLocalizations(const QString& languageCode);

// How the frame loads the localisation for a locale.
class AppLocalizationsDelegate {
 public:
  static QStringList supportedLanguageCodes();
  // By language code; deprecated codes count as their current ones.
  static bool isSupported(const QLocale& locale);
  static bool isSupported(const QString& languageCode);
  static const AppLocalizations& load(const QLocale& locale) { return lookupAppLocalizations(locale); }
  static bool shouldReload() { return false; }
};

}  // namespace kx
