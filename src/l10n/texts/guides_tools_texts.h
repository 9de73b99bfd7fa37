/*
 * Provides four separate text tables, one per tool, each made from its own list macro directly
 * above it. Splitting them lets the same entry name carry different texts: fieldTitle is a file
 * name hint in the screenshot list and a plain title in the voting list, and listTitle occurs in
 * both the rulebook and the learning list. An entry therefore has to be looked up through the
 * right table. Every entry gives German, English and French, and texts that surround a number or a
 * name are stored as fragments with their spaces included.
 */
#pragma once
// Texts of the guides' tools: the rulebook and its reading comfort, the
// learning mode, the screenshot tool and the feature board. The rulebook's
// and the modules' content itself is German only and lives in src/core.
#include "l10n/text.h"

// The reading comfort entries pair headings with choices: light, sepia and dark are the values
// offered under background, while smaller and larger describe the actions that change the size
// named by textSize. Each listIntro column is a single literal here, so the commas inside the
// quotes are plain text and do not split the macro arguments; only commas outside quotes do. To
// append an entry after dark, the line holding dark first needs a trailing backslash, or the list
// ends there and the new entry falls outside the macro.
#define KX_GUIDES_RULEBOOK_TEXTS(T)                                                                             \
  T(listTitle, "Regelwerk", "Rules", "Règlement")                                                               \
  T(listIntro,                                                                                                  \
    "Regeln und Erläuterungen zu den Turniersystemen. Tippe auf einen Eintrag, um ihn im Lesemodus zu öffnen.", \
    "Rules and explanations of the tournament systems. Tap an entry to open it in reading mode.",               \
    "Règles et explications des systèmes de tournoi. Touche une entrée pour l'ouvrir en mode lecture.")         \
  T(smaller, "Schrift verkleinern", "Decrease text size", "Réduire la taille du texte")                         \
  T(larger, "Schrift vergrößern", "Increase text size", "Augmenter la taille du texte")                         \
  T(comfort, "Lesekomfort", "Reading comfort", "Confort de lecture")                                            \
  T(textSize, "Schriftgröße", "Text size", "Taille du texte")                                                   \
  T(lineSpacing, "Zeilenabstand", "Line spacing", "Interligne")                                                 \
  T(background, "Hintergrund", "Background", "Arrière-plan")                                                    \
  T(light, "Hell", "Light", "Clair")                                                                            \
  T(sepia, "Sepia", "Sepia", "Sépia")                                                                           \
  T(dark, "Dunkel", "Dark", "Sombre")

// The three lists below follow the same pattern, each with its own joining rules. Learning builds
// "Question 2 of 5" from question and questionOf, and "3 of 5 correct" from scoreOf and
// scoreCorrect; level0 to level2 rise from beginner to pro. In the screenshot list, savedHeading
// ends with an open bracket, so the closing one has to follow the count, and captureNote names the
// keyboard shortcut in each language, so a new shortcut means three edits. Voting has a complete
// text for one vote, "1 vote", but only a suffix for other counts: 7 + " votes".
KX_TEXT_TABLE(guidesRulebook, KX_GUIDES_RULEBOOK_TEXTS)

#define KX_GUIDES_LEARNING_TEXTS(T)                                                                                  \
  T(listTitle, "Lernmodus", "Learning mode", "Mode apprentissage")                                                   \
  T(listIntro,                                                                                                       \
    "Lerne die Turnierverwaltung Schritt für Schritt – vom Einsteiger zum Profi. Tippe auf einen Abschnitt; ein " \
    "freiwilliges Quiz festigt das Gelernte.",                                                                       \
    "Learn tournament management step by step – from beginner to pro. Tap a section; a voluntary quiz reinforces " \
    "what you learned.",                                                                                             \
    "Apprenez la gestion de tournois pas à pas – du débutant au pro. Touchez une section ; un quiz facultatif "  \
    "consolide vos acquis.")                                                                                         \
  T(level0, "Einsteiger", "Beginner", "Débutant")                                                                    \
  T(level1, "Fortgeschrittener", "Intermediate", "Intermédiaire")                                                    \
  T(level2, "Profi", "Pro", "Pro")                                                                                   \
  T(scoreOf, " von ", " of ", " sur ")                                                                               \
  T(scoreCorrect, " richtig", " correct", " correct")                                                                \
  T(startQuiz, "Quiz starten (freiwillig)", "Start quiz (optional)", "Lancer le quiz (facultatif)")                  \
  T(question, "Frage ", "Question ", "Question ")                                                                    \
  T(questionOf, " von ", " of ", " sur ")                                                                            \
  T(right, "Richtig!", "Correct!", "Correct !")                                                                      \
  T(wrong, "Leider falsch.", "Sorry, wrong.", "Faux, désolé.")                                                       \
  T(next, "Weiter", "Next", "Suivant")                                                                               \
  T(results, "Auswertung", "Results", "Résultats")                                                                   \
  T(close, "Schließen", "Close", "Fermer")

KX_TEXT_TABLE(guidesLearning, KX_GUIDES_LEARNING_TEXTS)

#define KX_GUIDES_SCREENSHOT_TEXTS(T)                                                                                 \
  T(title, "Screenshots (Admin)", "Screenshots (admin)", "Captures d'écran (admin)")                                  \
  T(refresh, "Aktualisieren", "Refresh", "Actualiser")                                                                \
  T(intro,                                                                                                            \
    "Erstellt App-interne Screenshots für Play Store und Webseite. Die Bilder werden ohne Fensterrahmen "            \
    "aufgenommen und in das gewählte Verzeichnis gespeichert; ein Inhaltsverzeichnis (Textdatei) wird mitgeführt.",   \
    "Creates app-internal screenshots for the Play Store and website. Images are captured without window chrome "     \
    "and saved to the chosen directory; an index (text file) is kept alongside.",                                     \
    "Crée des captures internes à l'application pour le Play Store et le site web. Les images sont prises sans "    \
    "cadre de fenêtre et enregistrées dans le dossier choisi ; un index (fichier texte) est tenu à jour.")            \
  T(enabled, "Screenshot-Modus aktiv", "Screenshot mode on", "Mode capture activé")                                   \
  T(targetDir, "Zielverzeichnis", "Target directory", "Dossier cible")                                                \
  T(openFolder, "Ordner öffnen", "Open folder", "Ouvrir le dossier")                                                  \
  T(manual, "Manuell (Drucktaste / Knopf)", "Manual (print key / button)", "Manuel (touche Impr. écran / bouton)")    \
  T(automatic, "Automatisch (geführte Tour)", "Automatic (guided tour)", "Automatique (visite guidée)")               \
  T(captureNow, "Jetzt aufnehmen", "Capture now", "Capturer maintenant")                                              \
  T(captureNote,                                                                                                      \
    "Schließt diese Seite und nimmt den darunterliegenden Bildschirm auf. Für eine bestimmte Ansicht dorthin "      \
    "wechseln und die Drucktaste (bzw. Strg+Umschalt+S) drücken.",                                                    \
    "Closes this page and captures the screen underneath. For a specific view, go there and press the print key "     \
    "(or Ctrl+Shift+S).",                                                                                             \
    "Ferme cette page et capture l'écran en dessous. Pour une vue précise, rendez-vous-y et appuyez sur la touche " \
    "Impr. écran (ou Ctrl+Maj+S).")                                                                                   \
  T(startTour, "Geführte Tour starten", "Start guided tour", "Démarrer la visite guidée")                             \
  T(tourNote,                                                                                                         \
    "Die Tour erfasst die Haupt-Reiter. Tiefere Ansichten bitte manuell mit der Drucktaste aufnehmen. Am besten "     \
    "mit einer befüllten Demo-Organisation.",                                                                         \
    "The tour captures the main tabs. Capture deeper views manually with the print key. Best run with a populated "   \
    "demo organisation.",                                                                                             \
    "La visite capture les onglets principaux. Capturez les vues plus profondes manuellement. À lancer de "          \
    "préférence avec une organisation de démonstration remplie.")                                                     \
  T(savedHeading, "Gespeicherte Screenshots (", "Saved screenshots (", "Captures enregistrées (")                     \
  T(none, "Noch keine Screenshots.", "No screenshots yet.", "Aucune capture pour l'instant.")                         \
  T(indexCard, "Inhaltsverzeichnis (Textdatei)", "Index (text file)", "Index (fichier texte)")                        \
  T(saved, "Gespeichert: ", "Saved: ", "Enregistré : ")                                                               \
  T(failed, "Aufnahme fehlgeschlagen.", "Capture failed.", "Échec de la capture.")                                    \
  T(dialogTitle, "Screenshot speichern", "Save screenshot", "Enregistrer la capture")                                 \
  T(fieldTitle, "Kurzer Titel (wird zum Dateinamen)", "Short title (becomes the filename)",                           \
    "Titre court (devient le nom de fichier)")                                                                        \
  T(fieldDescription, "Beschreibung (bis zu 3 Zeilen)", "Description (up to 3 lines)",                                \
    "Description (jusqu'à 3 lignes)")                                                                                 \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                         \
  T(capture, "Aufnehmen", "Capture", "Capturer")                                                                      \
  T(tourDone, " Screenshots gespeichert.", " screenshots saved.", " captures enregistrées.")

KX_TEXT_TABLE(guidesScreenshots, KX_GUIDES_SCREENSHOT_TEXTS)

#define KX_GUIDES_VOTING_TEXTS(T)                                                                                 \
  T(refresh, "Aktualisieren", "Refresh", "Actualiser")                                                            \
  T(submitIdea, "Vorschlag einreichen", "Submit idea", "Proposer une idée")                                       \
  T(loadFailed, "Das Board konnte nicht geladen werden.", "The board could not be loaded.",                       \
    "Le tableau n'a pas pu être chargé.")                                                                         \
  T(hint, "Stimme für die Funktionen ab, die dir am wichtigsten sind — oder reiche einen eigenen Vorschlag ein.", \
    "Vote for the features that matter most to you — or submit your own idea.",                                   \
    "Votez pour les fonctions qui comptent le plus pour vous — ou proposez la vôtre.")                            \
  T(empty, "Noch keine Vorschläge — reiche den ersten ein!", "No ideas yet — be the first to submit one!",        \
    "Aucune idée pour l'instant — soyez le premier !")                                                            \
  T(statusOpen, "Offen", "Open", "Ouvert")                                                                        \
  T(statusPlanned, "Geplant", "Planned", "Prévu")                                                                 \
  T(statusDone, "Erledigt", "Done", "Terminé")                                                                    \
  T(statusDeclined, "Abgelehnt", "Declined", "Refusé")                                                            \
  T(oneVote, "1 Stimme", "1 vote", "1 voix")                                                                      \
  T(votesSuffix, " Stimmen", " votes", " voix")                                                                   \
  T(newIdea, "Neuer Vorschlag", "New idea", "Nouvelle idée")                                                      \
  T(fieldTitle, "Titel", "Title", "Titre")                                                                        \
  T(fieldDescription, "Beschreibung (optional)", "Description (optional)", "Description (facultatif)")            \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                     \
  T(thanks, "Danke! Dein Vorschlag wurde eingereicht.", "Thanks! Your idea has been submitted.",                  \
    "Merci ! Votre idée a été envoyée.")

KX_TEXT_TABLE(guidesVoting, KX_GUIDES_VOTING_TEXTS)
