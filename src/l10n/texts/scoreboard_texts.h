/*
 * Holds the scoreboard's wording in German, English and French as four list macros, for the status
 * line, the display's own screens, the control dialog and the remote control. A list produces
 * nothing by itself: it takes the name of another macro as T and applies it to one entry after the
 * other, with the key first and then the German, English and French text. KX_TEXT_TABLE from
 * l10n/text.h receives a table name together with the list and so decides what the entries become.
 * The order of the three languages is therefore fixed for all entries, since only the position
 * tells them apart.
 */
#pragma once
// Texts of the scoreboard display: the status of the displays, the display's
// own screens, the control dialog with its remote control and scenes.
#include "l10n/text.h"

// The numbered placeholders must mean the same in all three languages, because the filling code
// knows the number and not the sentence. In lagging, %1 is the command that did not arrive and %2
// the one the board has reached: with 12 and 9 it reads "Board lagging: command no. 12 not
// received (board at no. 9)". Every line of a list except its last must end in a backslash, with
// nothing after it. A line comment inside the list would swallow the entries below it, since
// continued lines are joined before comments are removed.
#define KX_SCOREBOARD_STATUS_TEXTS(T)                                                                                  \
  T(online, "Tafel online", "Scoreboard online", "Affichage en ligne")                                                 \
  T(updatedAgo, "aktualisiert vor %1", "updated %1 ago", "mis à jour il y a %1")                                       \
  T(noneConnected, "Keine Tafel verbunden", "No scoreboard connected", "Aucun affichage connecté")                     \
  T(upToDate, "Tafel aktuell (Befehl Nr. %1)", "Board up to date (command no. %1)", "Tableau à jour (commande n° %1)") \
  T(lagging, "Tafel hängt: Befehl Nr. %1 nicht angekommen (Tafel bei Nr. %2)",                                         \
    "Board lagging: command no. %1 not received (board at no. %2)",                                                    \
    "Tableau en retard : commande n° %1 non reçue (tableau à n° %2)")

// The list is passed by its bare name: a function-like macro without parentheses behind it is not
// expanded, so the table macro can still choose T. The same form serves the three lists below.
// There, sendOne carries its number in the text while sendMany takes it as %1, so 3 changes give
// "Send 3 changes"; sendNone names no number at all. The trailing blanks in previewLeads and
// sendFailed belong to the text, because something is meant to follow directly; trimming them
// would glue the parts together. A comma within the quotes, as in sponsorHelp, does not split the
// macro's arguments.
KX_TEXT_TABLE(scoreboardStatus, KX_SCOREBOARD_STATUS_TEXTS)

#define KX_SCOREBOARD_DISPLAY_TEXTS(T)                                                                           \
  T(cloudLost, "Verbindung zur Cloud unterbrochen", "Connection to the cloud lost", "Connexion au cloud perdue") \
  T(offlineAsOf, "Offline · Stand %1", "Offline · as of %1", "Hors ligne · à %1")                                \
  T(farewell, "Auf Wiedersehen!", "Goodbye!", "Au revoir !")                                                     \
  T(pleaseWait, "Bitte warten …", "Please wait …", "Veuillez patienter …")                                       \
  T(refresh, "Aktualisieren", "Refresh", "Actualiser")                                                           \
  T(switchRole, "Rolle wechseln", "Switch role", "Changer de rôle")                                              \
  T(pickHeading, "Turnier für die Anzeigetafel wählen", "Pick a tournament for the scoreboard",                  \
    "Choisir un tournoi pour le tableau d'affichage")                                                            \
  T(emptyTitle, "Kein Turnier verfügbar", "No tournament available", "Aucun tournoi disponible")                 \
  T(emptyText, "Sobald ein Turnier läuft, erscheint es hier.",                                                   \
    "As soon as a tournament is running, it shows up here.", "Dès qu'un tournoi est en cours, il apparaît ici.")

KX_TEXT_TABLE(scoreboardDisplay, KX_SCOREBOARD_DISPLAY_TEXTS)

#define KX_SCOREBOARD_CONTROL_TEXTS(T)                                                                              \
  T(title, "Anzeigetafel steuern", "Scoreboard control", "Contrôle de l'affichage")                                 \
  T(showHint, "Hinweis einblenden", "Show hint", "Afficher l'info")                                                 \
  T(hideHint, "Hinweis ausblenden", "Hide hint", "Masquer l'info")                                                  \
  T(close, "Schließen", "Close", "Fermer")                                                                          \
  T(preview, "Vorschau", "Preview", "Aperçu")                                                                       \
  T(previewLeads, "Anna führt · ", "Anna leads · ", "Anna en tête · ")                                              \
  T(previewLast, "Letztes: 13:7", "Last: 13:7", "Dernier : 13:7")                                                   \
  T(hint,                                                                                                           \
    "Diese Einstellungen werden an alle Anzeigetafeln des Vereins gesendet und dort nach wenigen Sekunden "         \
    "übernommen.",                                                                                                  \
    "These settings are sent to every scoreboard of the club and applied there within a few seconds.",              \
    "Ces réglages sont envoyés à tous les tableaux d'affichage du club et appliqués en quelques secondes.")         \
  T(cloudOnly, "Nur mit Cloud-Verbindung möglich.", "Only available with a cloud connection.",                      \
    "Disponible uniquement avec une connexion cloud.")                                                              \
  T(reset, "Standard", "Default", "Défaut")                                                                         \
  T(sendNone, "An Anzeigetafel senden", "Send to scoreboard", "Envoyer à l'affichage")                              \
  T(sendOne, "1 Änderung senden", "Send 1 change", "Envoyer 1 modification")                                        \
  T(sendMany, "%1 Änderungen senden", "Send %1 changes", "Envoyer %1 modifications")                                \
  T(sent, "An die Anzeigetafel gesendet.", "Sent to the scoreboard.", "Envoyé à l'affichage.")                      \
  T(sendFailed, "Senden fehlgeschlagen: ", "Sending failed: ", "Échec de l'envoi : ")                               \
  T(sectionDisplay, "Anzeige", "Display", "Affichage")                                                              \
  T(sectionPages, "Seiten", "Pages", "Pages")                                                                       \
  T(sectionLive, "Live-Effekte", "Live effects", "Effets en direct")                                                \
  T(sectionAnim, "Animationen", "Animations", "Animations")                                                         \
  T(sectionExtras, "Aggregationen & Extras", "Aggregations & extras", "Agrégations & extras")                       \
  T(sectionStandby, "Wartebild", "Standby screen", "Écran d'attente")                                               \
  T(rotatePanel, "Inhalte rechts automatisch wechseln", "Auto-cycle the right-hand contents",                       \
    "Alterner automatiquement le contenu de droite")                                                                \
  T(rotatePanelLine, "Tabelle, Rundenverlauf und Pokale werden auf der rechten Hälfte abwechselnd angezeigt.",      \
    "Standings, round history and trophies take turns on the right half.",                                          \
    "Le classement, l'historique des tours et les coupes s'alternent sur la moitié droite.")                        \
  T(rotateSeconds, "Wechselintervall", "Cycle interval", "Intervalle de rotation")                                  \
  T(fontScale, "Schriftgröße", "Text size", "Taille du texte")                                                      \
  T(fontNormal, "Normal", "Normal", "Normale")                                                                      \
  T(fontLarge, "Groß", "Large", "Grande")                                                                           \
  T(fontVeryLarge, "Sehr groß", "Very large", "Très grande")                                                        \
  T(autoAdvance, "Seiten automatisch wechseln", "Auto-advance pages", "Défilement auto des pages")                  \
  T(off, "Aus", "Off", "Désactivé")                                                                                 \
  T(pollSeconds, "Aktualisierung (Abruf)", "Refresh interval", "Intervalle d'actualisation")                        \
  T(showClock, "Uhr anzeigen", "Show clock", "Afficher l'horloge")                                                  \
  T(stageBackground, "Animierter Hintergrund", "Animated background", "Arrière-plan animé")                         \
  T(pageLanes, "Seite „Bahnen“", "\"Lanes\" page", "Page « Terrains »")                                             \
  T(pageHistory, "Seite „Rundenverlauf“", "\"Round history\" page", "Page « Historique »")                          \
  T(pageTrophies, "Seite „Pokale“", "\"Trophies\" page", "Page « Trophées »")                                       \
  T(pageRules, "Seite „Wertung & Regeln“", "\"Scoring & rules\" page", "Page « Règles & barème »")                  \
  T(pageBrotzeit, "Seite „Brotzeit“", "„Brotzeit“ page", "Page « Brotzeit »")                                       \
  T(pageBracket, "Seite „Turnierbaum“", "\"Bracket\" page", "Page « Arbre »")                                       \
  T(scoreCountUp, "Punkte hochzählen", "Count scores up", "Faire défiler les scores")                               \
  T(leaderGlow, "Tabellenführer hervorheben", "Highlight the leader", "Mettre en avant le leader")                  \
  T(newLeaderFlash, "„Neuer Tabellenführer“-Einblendung", "\"New leader\" banner", "Bannière « Nouveau leader »")   \
  T(roundProgress, "Rundenfortschritt & Countdown", "Round progress & countdown", "Progression & compte à rebours") \
  T(drawShow, "Auslosungs-Show", "Draw show", "Spectacle du tirage")                                                \
  T(fannyAnimation, "Fanny-Animation (13:0)", "Fanny animation (13:0)", "Animation Fanny (13:0)")                   \
  T(updateCue, "Ergebnis-Einblendung", "Result cue", "Annonce de résultat")                                         \
  T(awardsFireworks, "Siegerehrung: Feuerwerk & Konfetti", "Awards: fireworks & confetti",                          \
    "Remise des prix : feux & confettis")                                                                           \
  T(closingCeremony, "Abschluss-Zeremonie", "Closing ceremony", "Cérémonie de clôture")                             \
  T(summaryJump, "Bei Zusammenfassung zu „Pokale“", "Jump to \"Trophies\" on summary",                              \
    "Aller à « Trophées » au résumé")                                                                               \
  T(featuredMatch, "Spiel des Augenblicks", "Match of the moment", "Match du moment")                               \
  T(ticker, "Laufband (Ticker)", "News ticker", "Bandeau défilant")                                                 \
  T(dayRecords, "Seite „Tages-Rekorde“", "\"Day records\" page", "Page « Records du jour »")                        \
  T(tableMovement, "Tabellen-Bewegung (▲▼)", "Table movement (▲▼)", "Mouvement du classement (▲▼)")                 \
  T(sound, "Ton bei Ereignissen", "Sound on events", "Son lors des événements")                                     \
  T(sponsorText, "Sponsoren-Text", "Sponsor text", "Texte sponsors")                                                \
  T(sponsorHelp, "Ein Sponsor pro Zeile — als rotierende Folie und im Laufband gezeigt (leer = aus).",              \
    "One sponsor per line — shown as a rotating slide and in the ticker (empty = off).",                            \
    "Un sponsor par ligne — affiché en diapo rotative et dans le bandeau (vide = désactivé).")                      \
  T(sponsorLogo, "Sponsoren-Logo", "Sponsor logo", "Logo du sponsor")                                               \
  T(chooseLogo, "Logo wählen", "Choose logo", "Choisir un logo")                                                    \
  T(removeLogo, "Logo entfernen", "Remove logo", "Retirer le logo")                                                 \
  T(showWeather, "Wetter anzeigen", "Show weather", "Afficher la météo")

KX_TEXT_TABLE(scoreboardControl, KX_SCOREBOARD_CONTROL_TEXTS)

#define KX_SCOREBOARD_REMOTE_TEXTS(T)                                   \
  T(remote, "Fernbedienung", "Remote control", "Télécommande")          \
  T(back, "Zurück", "Back", "Précédent")                                \
  T(home, "Startseite", "Home", "Accueil")                              \
  T(next, "Weiter", "Next", "Suivant")                                  \
  T(live, "Live", "Live", "Direct")                                     \
  T(lanes, "Bahnen", "Courts", "Terrains")                              \
  T(history, "Rundenverlauf", "Round history", "Historique des tours")  \
  T(trophies, "Pokale", "Trophies", "Trophées")                         \
  T(rules, "Wertung & Regeln", "Scoring & rules", "Règles & barème")    \
  T(brotzeit, "Brotzeit", "Brotzeit", "Brotzeit")                       \
  T(bracket, "Turnierbaum", "Bracket", "Arbre")                         \
  T(records, "Tages-Rekorde", "Day records", "Records du jour")         \
  T(sponsors, "Sponsoren", "Sponsors", "Sponsors")                      \
  T(scenes, "Szenen", "Scenes", "Scènes")                               \
  T(saveScene, "Szene speichern", "Save scene", "Enregistrer la scène") \
  T(sceneName, "Name der Szene", "Scene name", "Nom de la scène")       \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                           \
  T(save, "Speichern", "Save", "Enregistrer")

KX_TEXT_TABLE(scoreboardRemote, KX_SCOREBOARD_REMOTE_TEXTS)
