/*
 * Keeps each text once, as a name with its German, English and French wording, in a list macro
 * that the last line turns into a table. Nothing here chooses a language; the three wordings
 * always travel together. The entries are plain data in no order that code here depends on, so a
 * text can be added, reworded or moved within the list without touching anything else in this
 * header.
 */
#pragma once
// Texts of the shared screen components (snack bar, error states, export,
// unsaved-changes guard, filters, avatars, presentation frame, pickers).
#include "l10n/text.h"

// Each entry calls T with a bare identifier and then the German, English and French text, as in
// T(save, "Speichern", "Save", "Enregistrer"). All three are string literals, so the compiler
// accepts swapped languages without a word and the mistake shows only on screen. A wording that is
// the same everywhere, like "Challenges", is still written three times. Every line but the last
// must end in a backslash: without it the macro stops there. A // comment inside would swallow all
// the entries after it, since lines are joined before comments are removed. exportedPrefix ends in
// a space on purpose, as a prefix for what follows it.
#define KX_SHARED_TEXTS(T)                                                                                             \
  T(errNoConnection, "Keine Verbindung. Prüfe deine Internetverbindung und versuche es erneut.",                       \
    "No connection. Check your internet connection and try again.",                                                    \
    "Pas de connexion. Vérifie ta connexion Internet et réessaie.")                                                    \
  T(errNotSignedIn, "Du bist nicht angemeldet. Bitte melde dich erneut an.",                                           \
    "You're not signed in. Please sign in again.", "Tu n'es pas connecté. Merci de te reconnecter.")                   \
  T(errNoPermission, "Dafür fehlt dir die Berechtigung.", "You don't have permission to do that.",                     \
    "Tu n'as pas l'autorisation de faire cela.")                                                                       \
  T(errEmailTaken, "E-Mail ist schon vergeben.", "Email is already taken.", "Cette adresse e-mail est déjà utilisée.") \
  T(errUsernameTaken, "Benutzername ist schon vergeben.", "Username is already taken.",                                \
    "Ce nom d'utilisateur est déjà pris.")                                                                             \
  T(errNameTaken, "Unter diesem Namen ist im Verein schon jemand.", "Someone in the club already goes by this name.",  \
    "Quelqu'un du club porte déjà ce nom.")                                                                            \
  T(errInvalidName, "Ein Name hat höchstens 100 Zeichen und keine unsichtbaren Zeichen.",                              \
    "A name has at most 100 characters and no hidden characters.",                                                     \
    "Un nom a au plus 100 caractères et aucun caractère invisible.")                                                   \
  T(errGeneric, "Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll.",                          \
    "An error occurred. The details are in the error log.",                                                            \
    "Une erreur s'est produite. Les détails figurent dans le journal des erreurs.")                                    \
  T(errorStateText, "Etwas ist schiefgelaufen.", "Something went wrong.", "Quelque chose s'est mal passé.")            \
  T(exportedPrefix, "Exportiert: ", "Exported: ", "Exporté : ")                                                        \
  T(exportFailed, "Export fehlgeschlagen.", "Export failed.", "Échec de l'export.")                                    \
  T(unsavedTitle, "Ungespeicherte Änderungen", "Unsaved changes", "Modifications non enregistrées")                    \
  T(unsavedQuestion, "Möchtest du die Änderungen speichern?", "Do you want to save your changes?",                     \
    "Veux-tu enregistrer les modifications ?")                                                                         \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                          \
  T(discard, "Verwerfen", "Discard", "Ignorer")                                                                        \
  T(save, "Speichern", "Save", "Enregistrer")                                                                          \
  T(exitButton, "Beenden", "Exit", "Quitter")                                                                          \
  T(kioskExitTitle, "Anzeigetafel beenden?", "Close the scoreboard?", "Quitter le tableau d'affichage ?")              \
  T(fitToScreen, "An Bildschirm anpassen", "Fit to screen", "Adapter à l'écran")                                       \
  T(male, "Männlich", "Male", "Masculin")                                                                              \
  T(female, "Weiblich", "Female", "Féminin")                                                                           \
  T(guestPlayer, "Gastspieler", "Guest player", "Joueur invité")                                                       \
  T(member, "Mitglied", "Member", "Membre")                                                                            \
  T(required, "Pflichtfeld", "Required", "Champ obligatoire")                                                          \
  T(invalidEmail, "Ungültige E-Mail-Adresse", "Invalid email address", "Adresse e-mail invalide")                      \
  T(moduleMasterdata, "Stammdaten", "Master data", "Données de base")                                                  \
  T(moduleTournaments, "Turniere", "Tournaments", "Tournois")                                                          \
  T(moduleVenues, "Spielorte", "Venues", "Terrains")                                                                   \
  T(moduleScoreboard, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                             \
  T(moduleHelpers, "Helfer", "Helpers", "Bénévoles")                                                                   \
  T(moduleEvents, "Events", "Events", "Événements")                                                                    \
  T(moduleChallenges, "Challenges", "Challenges", "Challenges")                                                        \
  T(productName, "Kugelix", "Kugelix", "Kugelix")

// Hands over the list macro by its bare name, so that KX_TEXT_TABLE can call it with a T of its
// own for every entry; `shared` names the table. A new text needs only its entry in the list
// above, and this line stays as it is. The macro has to be known here, which is why l10n/text.h is
// included first.
KX_TEXT_TABLE(shared, KX_SHARED_TEXTS)
