/*
 * Holds the texts of the what's-new dialog as a fixed list and records in the preference store
 * what has been shown or switched off. The close functions are called with the state of the
 * dialog's tick box and write the matching flags. takeModuleIntro asks and records in a single
 * call, so its caller has nothing to store afterwards.
 */
#include "core/account/release_notes.h"

#include "core/settings/preference_classes.h"

namespace kx::account {

namespace {
// The texts contain umlauts and typographic quotes, so the bytes are decoded explicitly as UTF-8.
// The items keep their order.
QStringList lines(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out << QString::fromUtf8(s);
  return out;
}
}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A new release goes to the front, and its build must match kLatestReleaseBuild: here
// both are 14.
const std::vector<ReleaseNote>& releaseNotes() {
  // Each entry gives version, build, month, new items and improved items, in that order.
  // Neighbouring literals without a comma between them join into one item, so a forgotten comma
  // merges two items into a single one.
  static const std::vector<ReleaseNote> notes{
      ReleaseNote{
          QStringLiteral("1.5.0"), 14, QStringLiteral("Juli 2026"),
          lines(
              {"Synchronisation komplett überarbeitet: schneller und ausfallsicherer, funktioniert jetzt auch ohne den "
               "externen Sync-Dienst. Ein neues Symbol im Kopfbereich zeigt, ob noch Daten hochzuladen sind — ein Tipp "
               "darauf synchronisiert sofort.",
               "Sieg/Niederlagen-Übersicht: Sortierung frei einstellbar über ein Panel (bis zu 5 Kriterien in beliebiger "
               "Reihenfolge, u. a. Buchholz, Fein-Buchholz, Kugeldifferenz) — die Einstellung wird gespeichert, und die "
               "Kacheln zeigen genau die gewählten Kriterien.",
               "Neue Turniereigenschaft: das Hochzählen eines Ergebnisses auf die Siegpunkte bei Zeitablauf lässt sich "
               "jetzt abschalten (nur bei gesetztem Zeitlimit sichtbar).",
               "Frischere Material-3-Optik: die „Neu\"-Schaltflächen über den Listen schrumpfen beim Scrollen animiert "
               "aufs Symbol und wachsen wieder, einheitlichere Seitenübergänge und ein sanftes „Aufklappen\" von Kacheln "
               "zur Detailseite."}),
          lines(
              {"Info-Einblendung über den Spielerkacheln in der Pyramide ist jetzt auch im dunklen Design gut lesbar.",
               "Overflow-Fehler der „Wird beendet …\"-Meldung beim Schließen behoben.",
               "Start-Hänger im neuen Sync-Modus behoben."})},
      ReleaseNote{
          QStringLiteral("1.4.0"), 13, QStringLiteral("Juni 2026"),
          lines(
              {"Eigene Spielparameter pro Runde: Zeitlimit (an/aus und Dauer), Siegpunkte und Aufnahmen nach Zeitablauf — "
               "frei je Runde einstellbar.",
               "Runden während des Turniers anhängen oder verkürzen, auch wenn noch nicht alle Runden gespielt sind.",
               "Team-Import per Foto, Excel- oder CSV-Liste direkt im Anmeldung-Reiter.",
               "Alters- und Leistungsklassen (Kinder, Jugend, Damen, Herren, Erwachsene, Senioren) für Spieler und "
               "Challenges — mit Filter, Gruppierung und Badge.",
               "Helferverwaltung: Tätigkeiten mit Zeit und Bedarf, Selbst-Eintrag oder Einteilung, Lücken-Übersicht und "
               "Benachrichtigung.",
               "Eventverwaltung in Listen-, Wochen- und Monatsansicht mit An-/Abmeldung und automatischen Erinnerungen.",
               "Anzeigetafel: Countdown, automatisches Scrollen langer Listen und Brotzeitseite nur, wenn es Meldungen gibt.",
               "Senioren-Sprachassistent zur Ergebniseingabe und „Spielernamen anzeigen\" in der Rundenansicht.",
               "Sieg/Niederlagen-Übersicht pro Runde mit Vergleichskriterien sowie Rundeninformationen — beides als PDF "
               "druckbar.",
               "Feine Modulrechte pro Mitglied (Nur Lesen, Normal, Verwalten) und ein „Was gibt’s Neues?\"-Dialog "
               "(dieser hier)."}),
          lines({"Spieler tauschen / Ersatzspieler wählen stürzte beim Auswählen ab — behoben.",
                 "Mehrere seltene Dialog-Abstürze beseitigt (u. a. bei Eltern/Kind, Anmeldung und Spielerauswahl).",
                 "„Diagnose\" ist im Administratormenü wieder dauerhaft erreichbar.",
                 "Jeder PDF-Druck trägt nun das Kugelix-Logo auf der ersten Seite."})},
  };
  return notes;
}

void closeWhatsNew(bool dontShowAgain, PreferenceStore& store) {
  // Done with or without the tick. The build comes from the constant and not from the list, so a
  // new entry whose build is not also put there would not be the one recorded as seen.
  WhatsNewState::markSeen(kLatestReleaseBuild, store);
  if (dontShowAgain) WhatsNewState::setSuppressed(store);
}

void closeWelcome(bool dontShowAgain, PreferenceStore& store) {
  // Without the tick nothing is stored; unlike the what's-new dialog, closing this one leaves no
  // mark of its own.
  if (dontShowAgain) WelcomeOnboarding::setSuppressed(store);
}

// Asking uses up the intro: for a module not yet suppressed, the first call stores the suppression
// and returns true, and the next finds it and returns false. Call it only when the intro will
// really be shown, not as a mere query.
bool takeModuleIntro(const QString& moduleId, PreferenceStore& store) {
  // Checked before the store is touched, so no suppression is written for these two modules.
  if (moduleId == QLatin1String("events") || moduleId == QLatin1String("challenges")) return false;
  if (ModuleIntro::isSuppressed(moduleId, store)) return false;
  // Stored before returning, and so before the caller can open the intro.
  ModuleIntro::setSuppressed(moduleId, store);
  return true;
}

}  // namespace kx::account
