/*
 * Supplies the wording for the app's outer frame: tab captions, banners, the account menu, and the
 * display, voice, text recognition and administration dialogs. It is a list macro that applies a
 * caller-supplied T to a name and its German, English and French text, and the last line registers
 * that list as the table home. Several texts are fragments to be joined with a name or value, so
 * their leading or trailing spaces matter as much as their words. Some tabs have a second, shorter
 * caption under a name ending in Short, which has to be kept in step with the long one.
 */
#pragma once
// Texts of the home shell, its banners, the account menu and the
// settings and administration dialogs it opens.
#include "l10n/text.h"

// Languages are told apart by position alone, so swapped texts still compile. Adjacent literals
// merge into one argument: the pieces of voiceNone need the space before the closing quote ("eine
// " and "deutsche"), and a comma forgotten between two languages would fuse them and leave the
// entry one argument short. Commas inside quotes do not split arguments. bannerActingAs,
// signedInAs and switchedProfile end in a space because a name follows; notAvailableTitleSuffix
// begins with one because it comes after a name. For elapsed time, 1 in agoDay gives "vor 1 Tag"
// and 3 in agoDays gives "vor 3 Tagen"; syncedNever and syncedJustNow take no number.
#define KX_HOME_TEXTS(T)                                                                                                 \
  T(tabGames, "Spiele", "Games", "Parties")                                                                              \
  T(tabHelpers, "Helfer", "Helpers", "Bénévoles")                                                                        \
  T(tabChallenges, "Challenges", "Challenges", "Défis")                                                                  \
  T(tabEvaluation, "Auswertung", "Standings", "Classement")                                                              \
  T(tabEvents, "Events", "Events", "Événements")                                                                         \
  T(tabClubChallenges, "Vereins-Challenges", "Club challenges", "Défis du club")                                         \
  T(tabMasterdata, "Stammdaten", "Master Data", "Données de base")                                                       \
  T(tabMasterdataShort, "Stamm", "Data", "Données")                                                                      \
  T(tabHelpersShort, "Helfer", "Helpers", "Aides")                                                                       \
  T(tabEvaluationShort, "Tabelle", "Table", "Scores")                                                                    \
  T(tabEventsShort, "Events", "Events", "Agenda")                                                                        \
  T(tabClubChallengesShort, "Verein", "Club", "Club")                                                                    \
  T(tabMessagesShort, "Post", "Inbox", "Courrier")                                                                       \
  T(tabChat, "Chat", "Chat", "Chat")                                                                                     \
  T(tabMessages, "Nachrichten", "Messages", "Messages")                                                                  \
  T(bannerSuspended, "Diese Organisation ist gesperrt. Das Programm ist nur noch im Lesemodus nutzbar.",                 \
    "This organisation is suspended. The app is read-only.",                                                             \
    "Cette organisation est suspendue. L'application est en lecture seule.")                                             \
  T(bannerOffline, "Keine Verbindung – Änderungen werden synchronisiert, sobald du wieder online bist.",                 \
    "No connection – changes will sync once you're back online.",                                                        \
    "Pas de connexion – les modifications seront synchronisées dès votre retour en ligne.")                              \
  T(bannerActingAs, "Du handelst als ", "You are acting as ", "Vous agissez en tant que ")                               \
  T(backToMe, "Zurück zu mir", "Back to me", "Revenir à moi")                                                            \
  T(notAvailableTitleSuffix, " ist noch nicht verfügbar", " is not available yet", " n'est pas encore disponible")       \
  T(notAvailableBody, "Dieser Bereich ist in dieser Version noch nicht enthalten.",                                      \
    "This area is not part of this version yet.", "Cette section n'est pas encore incluse dans cette version.")          \
  T(roleLabel0, "Spieler", "Player", "Joueur")                                                                           \
  T(roleLabel1, "Admin", "Admin", "Admin")                                                                               \
  T(roleLabel2, "Turnierleiter", "Tournament Director", "Directeur de tournoi")                                          \
  T(roleLabel3, "Superadmin", "Superadmin", "Superadmin")                                                                \
  T(roleLabel4, "Ansehen", "View only", "Lecture seule")                                                                 \
  T(roleLabel5, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                                     \
  T(roleLabel6, "Senior", "Senior", "Senior")                                                                            \
  T(signedInAs, "Angemeldet als ", "Signed in as ", "Connecté en tant que ")                                             \
  T(menuProfile, "Mein Profil", "My Profile", "Mon profil")                                                              \
  T(menuSwitchProfile, "Profil wechseln", "Switch profile", "Changer de profil")                                         \
  T(menuOrganization, "Verein", "Club", "Club")                                                                          \
  T(menuScoreboardControl, "Anzeigetafel steuern", "Scoreboard control", "Contrôle de l'affichage")                      \
  T(menuDisplay, "Darstellung & Sprache", "Display & language", "Affichage et langue")                                   \
  T(menuStyle, "Stil", "Style", "Style")                                                                                 \
  T(menuAdmin, "Administrator", "Administrator", "Administrateur")                                                       \
  T(menuSyncNow, "Daten synchronisieren", "Sync data now", "Synchroniser les données maintenant")                        \
  T(menuLastSynced, "Zuletzt synchronisiert", "Last synced", "Dernière synchro")                                         \
  T(menuRules, "Regelwerk", "Rules", "Règlement")                                                                        \
  T(menuRoadmap, "Mitbestimmen", "Have your say", "Votre avis")                                                          \
  T(menuWelcome, "Willkommensdialog anzeigen", "Show welcome dialog", "Afficher la boîte de bienvenue")                  \
  T(menuWhatsNew, "Was gibt's Neues?", "What's new?", "Quoi de neuf ?")                                                  \
  T(menuAbout, "Über die App", "About", "À propos")                                                                      \
  T(menuSwitchRole, "Rolle wechseln", "Switch role", "Changer de rôle")                                                  \
  T(menuLogout, "Abmelden", "Sign out", "Déconnexion")                                                                   \
  T(syncDone, "Synchronisierung abgeschlossen.", "Synchronization complete.", "Synchronisation terminée.")               \
  T(syncNotConnected, "Nicht verbunden – die Synchronisierung wurde nicht abgeschlossen.",                               \
    "Not connected – synchronization did not complete.", "Non connecté – la synchronisation n'est pas terminée.")        \
  T(logoutQuestion, "Wirklich abmelden?", "Really sign out?", "Vraiment se déconnecter ?")                               \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                            \
  T(syncedNever, "noch nie", "never", "jamais")                                                                          \
  T(syncedJustNow, "gerade eben", "just now", "à l’instant")                                                             \
  T(agoMinutes, "vor %1 Min.", "%1 min ago", "il y a %1 min")                                                            \
  T(agoHours, "vor %1 Std.", "%1 h ago", "il y a %1 h")                                                                  \
  T(agoDay, "vor %1 Tag", "%1 day ago", "il y a %1 jour")                                                                \
  T(agoDays, "vor %1 Tagen", "%1 days ago", "il y a %1 jours")                                                           \
  T(myself, "Ich selbst", "Myself", "Moi-même")                                                                          \
  T(switchedProfile, "Profil gewechselt: ", "Switched profile: ", "Profil changé : ")                                    \
  T(rulesSystems, "Turniersysteme", "Turniersysteme", "Turniersysteme")                                                  \
  T(rulesLearning, "Lernmodus", "Learning mode", "Mode apprentissage")                                                   \
  T(rulesAdvisor, "Turnierratgeber", "Tournament advisor", "Conseiller de tournoi")                                      \
  T(appearance, "Erscheinungsbild", "Appearance", "Apparence")                                                           \
  T(textSize, "Schriftgröße", "Text size", "Taille du texte")                                                            \
  T(language, "Sprache", "Language", "Langue")                                                                           \
  T(appearanceSystem, "System", "System", "Système")                                                                     \
  T(appearanceLight, "Hell", "Light", "Clair")                                                                           \
  T(appearanceDark, "Dunkel", "Dark", "Sombre")                                                                          \
  T(appearanceDark2, "Dunkel 2", "Dark 2", "Sombre 2")                                                                   \
  T(sizeSmall, "Klein", "Small", "Petite")                                                                               \
  T(sizeNormal, "Normal", "Normal", "Normale")                                                                           \
  T(sizeLarge, "Groß", "Large", "Grande")                                                                                \
  T(sizeExtraLarge, "Sehr groß", "Very large", "Très grande")                                                            \
  T(styleMaterial, "Material 3", "Material 3", "Material 3")                                                             \
  T(styleCupertino, "Cupertino (iOS)", "Cupertino (iOS)", "Cupertino (iOS)")                                             \
  T(voiceTitle, "Sprachausgabe-Stimme", "Speech voice", "Voix de synthèse")                                              \
  T(voiceNone,                                                                                                           \
    "Keine deutschen Stimmen gefunden. Installiere in den Geräteeinstellungen unter „Sprachausgabe“ eine "          \
    "deutsche Stimme.",                                                                                                  \
    "No German voices found. Install a German voice in the device settings under „Text-to-speech“.",                     \
    "Aucune voix allemande trouvée. Installez une voix allemande dans les paramètres de l'appareil sous « Synthèse " \
    "vocale ».")                                                                                                         \
  T(voiceDefault, "Standard (System)", "Default (system)", "Par défaut (système)")                                       \
  T(voiceSample, "Probe anhören", "Play sample", "Écouter un exemple")                                                   \
  T(voiceSampleText, "Guten Tag! Ich bin die Sprachausgabe des Assistenten. Ihr Gegner ist Nummer sieben.",              \
    "Hello! I am the assistant's voice. Your opponent is number seven.",                                                 \
    "Bonjour ! Je suis la voix de l'assistant. Votre adversaire est le numéro sept.")                                    \
  T(save, "Speichern", "Save", "Enregistrer")                                                                            \
  T(ocrTitle, "Texterkennung (Scan)", "Text recognition (scan)", "Reconnaissance de texte (scan)")                       \
  T(ocrAuto, "Automatisch", "Automatic", "Automatique")                                                                  \
  T(ocrOnDevice, "Auf dem Gerät", "On device", "Sur l'appareil")                                                         \
  T(ocrCloud, "Cloud (genauer)", "Cloud (more accurate)", "Cloud (plus précis)")                                         \
  T(ocrNote,                                                                                                             \
    "Auf dem Gerät arbeitet offline und ohne Upload (nur Android/iOS). Cloud erkennt auch am PC und ist meist "         \
    "genauer – das Foto wird zur Verarbeitung hochgeladen.",                                                             \
    "On-device works offline with no upload (Android/iOS only). Cloud also works on desktop and is usually more "        \
    "accurate — the photo is uploaded for processing.",                                                                  \
    "Sur l'appareil fonctionne hors ligne, sans envoi (Android/iOS uniquement). Le cloud fonctionne aussi sur PC "       \
    "et est généralement plus précis — la photo est envoyée pour le traitement.")                                        \
  T(adminTitle, "Administrator", "Administrator", "Administrateur")                                                      \
  T(adminShowTools, "Admin-Werkzeuge anzeigen", "Show admin tools", "Afficher les outils admin")                         \
  T(adminSendMessage, "Nachricht senden", "Send message", "Envoyer un message")                                          \
  T(adminEventEffects, "Ereignis-Effekt abspielen", "Play event effect", "Jouer un effet d'événement")                   \
  T(adminDiagnostics, "Diagnose", "Diagnostics", "Diagnostic")                                                           \
  T(adminScreenshots, "Screenshots (Admin)", "Screenshots (admin)", "Captures d'écran (admin)")                          \
  T(adminSwissSim, "Schweizer-System simulieren", "Simulate Swiss system", "Simuler le système suisse")                  \
  T(adminManageOrgs, "Organisationen verwalten", "Manage organisations", "Gérer les organisations")                      \
  T(adminServerMonitoring, "Server-Monitoring", "Server monitoring", "Supervision serveur")                              \
  T(effectsNote, "Spielt den Effekt auf diesem Gerät ab (zum Testen).",                                                  \
    "Plays the effect on this device (for testing).", "Joue l'effet sur cet appareil (pour tester).")                    \
  T(effectDraw, "Auslosung", "Draw", "Tirage")                                                                           \
  T(effectFanny, "Fanny", "Fanny", "Fanny")                                                                              \
  T(effectUpdate, "Update", "Update", "Update")                                                                          \
  T(effectAwards, "Siegerehrung", "Award ceremony", "Cérémonie de remise des prix")                                      \
  T(effectEnded, "Turnierende", "Tournament end", "Fin du tournoi")                                                      \
  T(effectSummary, "Zusammenfassung", "Summary", "Résumé")                                                               \
  T(effectNoTournament, "Kein aktives Turnier — nur der Effekt wurde abgespielt.",                                       \
    "No active tournament — only the effect was played.", "Aucun tournoi actif — seul l'effet a été joué.")              \
  T(effectFired, "Ereignis ausgelöst (stumm, ohne Benachrichtigung).", "Event triggered (silently, no notification).",   \
    "Événement déclenché (en silence, sans notification).")

// The first argument keeps this table apart from others: cancel, save and tabHelpers-like captions
// can recur in another list with their own wording, as cancel and save do in the helpers texts, so
// changing one here does not change its namesake there. Within this list a name should occur once,
// since T receives it as the entry's identifier. The digits in roleLabel0 to roleLabel6 belong to
// the names, so reordering the lines leaves each name with its text, but exchanging the texts of
// two labels changes what the role with that number is called.
KX_TEXT_TABLE(home, KX_HOME_TEXTS)
