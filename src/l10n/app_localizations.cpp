/*
 * Keeps one process-wide pointer to the installed language variant and finds variants by language,
 * code or locale. install() sets the pointer and Qt's default locale and then announces the
 * change; of() reads the pointer and throws while it is null. Lookups end in forLanguage, whose
 * three static objects are the variants handed out, so comparing addresses is enough to tell
 * languages apart. For an unsupported language forLocale falls back to German, while
 * lookupAppLocalizations throws.
 */
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>

#include "base/errors.h"
#include "l10n/texts/frame_texts.h"

namespace kx {

namespace {

// Returns a reference to the pointer itself, so that install() and uninstall() assign through it;
// null means nothing is installed.
const AppLocalizations*& installedSlot() {
  static const AppLocalizations* installed = nullptr;
  return installed;
}

// Deprecated ISO 639 codes by their current ones.
QString canonicalLanguageCode(const QString& code) {
  // Tolerates spaces and capitals (" DE " is "de") but cuts no region: "de_DE" would stay whole
  // and count as unsupported, so callers with a locale go through languageCodeOf first.
  const QString c = code.trimmed().toLower();
  if (c == QLatin1String("iw")) return QStringLiteral("he");
  if (c == QLatin1String("in")) return QStringLiteral("id");
  if (c == QLatin1String("ji")) return QStringLiteral("yi");
  if (c == QLatin1String("jw")) return QStringLiteral("jv");
  if (c == QLatin1String("mo")) return QStringLiteral("ro");
  return c;
}

QString languageCodeOf(const QLocale& locale) { return QLocale::languageToCode(locale.language()); }

}  // namespace

QString AppLocalizations::plural(int64_t n, const QString& one, const QString& other) const {
  return pluralCategory(n) == PluralCategory::one ? one : other;
}

QString AppLocalizations::countPlural(int64_t n, const QString& one, const QString& other) const {
  // No space is put in between; the forms bring their own.
  return QString::number(n) + plural(n, one, other);
}

// Tests 0 and 1 itself instead of asking pluralCategory: French counts 0 as singular there, yet
// must get the `zero` text here.
QString AppLocalizations::countPluralWithZero(int64_t n, const Text& zero, const Text& one, const Text& other) const {
  if (n == 0) return text(zero);
  if (n == 1) return text(one);
  // Every other count takes the plural form in the three languages.
  return QString::number(n) + text(other);
}

QString AppLocalizations::turnierRound(const QString& label) const { return text(texts::frame::roundPrefix) + label; }

QString AppLocalizations::venueDeleteConfirmDetail(int64_t tournaments, int64_t lanes) const {
  using namespace texts::frame;
  // The five pieces stand in the same order in every language, so each translation has to fit
  // start, tournaments, middle, lanes, end.
  return text(venueDeleteStart) +
         countPluralWithZero(tournaments, venueDeleteTournamentsZero, venueDeleteTournamentsOne,
                             venueDeleteTournamentsOther) +
         text(venueDeleteMiddle) +
         countPluralWithZero(lanes, venueDeleteLanesZero, venueDeleteLanesOne, venueDeleteLanesOther) +
         text(venueDeleteEnd);
}

PluralCategory AppLocalizationsDe::pluralCategory(int64_t n) const {
  return n == 1 ? PluralCategory::one : PluralCategory::other;
}

PluralCategory AppLocalizationsEn::pluralCategory(int64_t n) const {
  return n == 1 ? PluralCategory::one : PluralCategory::other;
}

PluralCategory AppLocalizationsFr::pluralCategory(int64_t n) const {
  return (n == 0 || n == 1) ? PluralCategory::one : PluralCategory::other;
}

const AppLocalizations& AppLocalizations::of() {
  const AppLocalizations* l = installedSlot();
  if (!l) throw StateError(QStringLiteral("localizations_not_installed"));
  return *l;
}

bool AppLocalizations::isInstalled() { return installedSlot() != nullptr; }

void AppLocalizations::install(const AppLocalizations& l) {
  // Compared before the assignment below, which would make the two equal. Installing the same
  // variant again therefore sends no event.
  const bool changed = installedSlot() != &l;
  installedSlot() = &l;
  // Calendars, time fields and Qt's own dialogs read the default locale.
  QLocale::setDefault(l.locale());
  // Without an application object there is nobody to tell, but the variant is installed all the
  // same.
  if (changed && QCoreApplication::instance()) {
    // QApplication hands this on to every widget, which then re-reads its texts.
    QEvent ev(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the event may live on the stack, and handlers
    // already find the new variant and default locale in place.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &ev);
  }
}

// Clears only the pointer: the default locale stays as it was and no event is sent.
void AppLocalizations::uninstall() { installedSlot() = nullptr; }

// The statics are made on the first call and live until the program ends, which keeps the pointer
// stored by install() valid.
const AppLocalizations& AppLocalizations::forLanguage(Language lang) {
  static const AppLocalizationsDe de;
  static const AppLocalizationsEn en;
  static const AppLocalizationsFr fr;
  switch (lang) {
    case Language::en: return en;
    case Language::fr: return fr;
    case Language::de: break;
  }
  return de;
}

const AppLocalizations& AppLocalizations::forLocale(const QLocale& locale) {
  const QString code = languageCodeOf(locale);
  // Asked first because the lookup below throws for an unsupported code; a Spanish locale ends
  // here with German.
  if (!AppLocalizationsDelegate::isSupported(code)) return forLanguage(Language::de);
  return lookupAppLocalizations(code);
}

const AppLocalizations& lookupAppLocalizations(const QString& languageCode) {
  const QString code = canonicalLanguageCode(languageCode);
  if (code == QLatin1String("de")) return AppLocalizations::forLanguage(Language::de);
  if (code == QLatin1String("en")) return AppLocalizations::forLanguage(Language::en);
  if (code == QLatin1String("fr")) return AppLocalizations::forLanguage(Language::fr);
  // Names the code as the caller gave it, not its canonical form.
  throw ArgumentError(QStringLiteral("No localizations for the unsupported locale \"%1\"").arg(languageCode));
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale) {
  return lookupAppLocalizations(languageCodeOf(locale));
}

QStringList AppLocalizationsDelegate::supportedLanguageCodes() {
  return {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")};
}

// Canonicalises as lookupAppLocalizations does, so both judge a code alike. A language added to
// the list also needs its branch there, or forLocale would throw for it.
bool AppLocalizationsDelegate::isSupported(const QString& languageCode) {
  return supportedLanguageCodes().contains(canonicalLanguageCode(languageCode));
}

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) { return isSupported(languageCodeOf(locale)); }

}  // namespace kx
