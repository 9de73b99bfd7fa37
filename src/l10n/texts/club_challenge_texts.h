/*
 * Builds the table clubChallenges, which keeps the wording of the whole challenge area in one list
 * of key, German, English and French. The list macro only describes entries; the last line hands
 * it to KX_TEXT_TABLE, which turns them into the table. Entries are either complete sentences,
 * patterns with %1 and %2 for values known only at run time, or fragments meant to stand next to a
 * value. A wording change therefore touches one entry, while a new placeholder or a renamed key
 * also concerns the code that uses the entry.
 */
#pragma once
// Texts of the club challenge area: the store's results that people read
// (rank names, the season clash, a copy's title suffix) and the screens.
#include "l10n/text.h"

// Every line but the last ends in a backslash, so a new final entry needs one added to the line
// before it. Section labels use block comments because a line comment would swallow the entries
// joined on after it. A comma lost between two strings merges them into one and leaves T an
// argument short. Placeholders must match across languages: in pointsToNext %1 is the points and
// %2 the rank, so 30 and "Champion" give "30 more points to Champion". Suffixes and prefixes carry
// their own space, as in "3" followed by " selected"; trimming it glues the words together.
#define KX_CLUB_CHALLENGE_TEXTS(T)                                                                                                                  \
  T(rankStarter, "Starter", "Starter", "Débutant")                                                                                                  \
  T(rankAufsteiger, "Aufsteiger", "Riser", "Ascendant")                                                                                             \
  T(rankChampion, "Champion", "Champion", "Champion")                                                                                               \
  T(rankLegende, "Legende", "Legend", "Légende")                                                                                                    \
  T(seasonNameTaken, "Es gibt bereits eine Saison „%1“ mit diesem Namen.", "A season named “%1” already exists.",                                   \
    "Une saison nommée « %1 » existe déjà.")                                                                                                        \
  T(copySuffix, " (Kopie)", " (copy)", " (copie)")                                                                                                  \
  /* list screen */                                                                                                                                 \
  T(thisWeek, "Diese Woche", "This week", "Cette semaine")                                                                                          \
  T(seasonStandings, "Saison-Wertung", "Season standings", "Classement de la saison")                                                               \
  T(hallOfFame, "Hall of Fame", "Hall of Fame", "Panthéon")                                                                                         \
  T(trophyBoard, "Trophäenboard", "Trophy board", "Tableau des trophées")                                                                           \
  T(templates, "Vorlagen", "Templates", "Modèles")                                                                                                  \
  T(newChallenge, "Neue Challenge", "New challenge", "Nouveau défi")                                                                                \
  T(fromCatalog, "Aus Boule-Katalog", "From Boule catalog", "Depuis le catalogue Boule")                                                            \
  T(fromCatalogSubtitle, "20 fertige Challenges mit Diagramm", "20 ready-made challenges with diagram",                                             \
    "20 défis prêts à l'emploi avec schéma")                                                                                                        \
  T(blankChallenge, "Leere Challenge", "Blank challenge", "Défi vierge")                                                                            \
  T(noTemplates,                                                                                                                                    \
    "Noch keine Challenge-Vorlagen. Öffne eine Challenge und wähle im Menü den Punkt zum Speichern als Vorlage.",                                   \
    "No challenge templates yet. Open a challenge and choose “Save as template” to create one.",                                                    \
    "Aucun modèle de défi. Ouvrez un défi et choisissez « Enregistrer comme modèle » pour en créer un.")                                            \
  T(deleteLabel, "Löschen", "Delete", "Supprimer")                                                                                                  \
  T(yourRank, "Dein Rang", "Your rank", "Ton rang")                                                                                                 \
  T(statusActive, "Aktiv", "Active", "Actif")                                                                                                       \
  T(statusFinished, "Beendet", "Finished", "Terminé")                                                                                               \
  T(statusDraft, "Entwurf", "Draft", "Brouillon")                                                                                                   \
  T(emptyList, "Noch keine Herausforderung geplant.", "No challenge scheduled yet.",                                                                \
    "Aucun défi planifié pour l'instant.")                                                                                                          \
  T(searchHint, "Challenge suchen", "Search challenges", "Rechercher un challenge")                                                                 \
  T(multiSelect, "Mehrfachauswahl", "Multi-select", "Sélection multiple")                                                                           \
  T(openForMe, "Offen für mich", "Open for me", "Ouverts pour moi")                                                                                 \
  T(cadenceDaily, "Täglich", "Daily", "Quotidien")                                                                                                  \
  T(cadenceWeekly, "Wöchentlich", "Weekly", "Hebdomadaire")                                                                                         \
  T(cadenceMonthly, "Monatlich", "Monthly", "Mensuel")                                                                                              \
  T(sectionProgress, "Fortschritt", "Progress", "Progression")                                                                                      \
  T(sectionBattle, "Battle", "Battle", "Battle")                                                                                                    \
  T(sectionBadges, "Abzeichen", "Badges", "Badges")                                                                                                 \
  T(sectionRanking, "Rangliste", "Leaderboard", "Classement")                                                                                       \
  T(sectionProfile, "Profil", "Profile", "Profil")                                                                                                  \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                                                       \
  T(selectedCount, " ausgewählt", " selected", " sélectionné(s)")                                                                                   \
  T(selectNone, "Keiner", "None", "Aucun")                                                                                                          \
  T(selectAll, "Alle", "All", "Tous")                                                                                                               \
  T(activate, "Aktivieren", "Activate", "Activer")                                                                                                  \
  T(finish, "Beenden", "Finish", "Terminer")                                                                                                        \
  T(bulkDeleteQuestion, "%1 Challenge(s) wirklich löschen?", "Really delete %1 challenge(s)?",                                                      \
    "Supprimer vraiment %1 challenge(s) ?")                                                                                                         \
  /* list cards */                                                                                                                                  \
  T(higherIsBetter, "Höher ist besser (Punkte/Treffer)", "Higher is better (points/hits)",                                                          \
    "Plus élevé = mieux (points/réussites)")                                                                                                        \
  T(lowerIsBetter, "Niedriger ist besser (Zeit/Versuche)", "Lower is better (time/attempts)",                                                       \
    "Plus bas = mieux (temps/essais)")                                                                                                              \
  T(groupsOnly, "Nur Gruppen", "Groups only", "Groupes uniquement")                                                                                 \
  T(done, "Erledigt", "Done", "Terminé")                                                                                                            \
  T(yourPlace, "Dein Platz %1", "Your place %1", "Ta place %1")                                                                                     \
  T(pointsUnit, "Pkt.", "pts", "pts")                                                                                                               \
  T(logButton, "Eintragen", "Log", "Saisir")                                                                                                        \
  T(challengeOfWeek, "Challenge der Woche", "Challenge of the week", "Challenge de la semaine")                                                     \
  T(weekBeFirst, "Sei die Erste oder der Erste – jetzt mitmachen!", "Be the first to join – jump in now!",                                          \
    "Sois le premier à participer – lance-toi !")                                                                                                   \
  T(weekJoined, "%1 machen schon mit – mach mit!", "%1 already in – join them!",                                                                    \
    "%1 participent déjà – rejoins-les !")                                                                                                          \
  T(streakTitle, "%1-Tage-Serie", "%1-day streak", "Série de %1 jours")                                                                             \
  T(streakHint, "Bleib dran – jeden Tag ein Ergebnis hält die Serie am Leben!",                                                                     \
    "Keep it up – one result a day keeps the streak alive!", "Continue – un résultat par jour entretient la série !")                               \
  /* detail page */                                                                                                                                 \
  T(edit, "Bearbeiten", "Edit", "Modifier")                                                                                                         \
  T(more, "Mehr", "More", "Plus")                                                                                                                   \
  T(saveAsTemplate, "Als Vorlage speichern", "Save as template", "Enregistrer comme modèle")                                                        \
  T(duplicate, "Challenge duplizieren", "Duplicate challenge", "Dupliquer le challenge")                                                            \
  T(deleteChallenge, "Challenge löschen", "Delete challenge", "Supprimer le défi")                                                                  \
  T(deleteChallengeText, "Die Challenge mit allen Wertungen und Auszeichnungen wird gelöscht. Fortfahren?",                                         \
    "The challenge with all scores and awards will be deleted. Continue?",                                                                          \
    "Le défi avec tous les scores et récompenses sera supprimé. Continuer ?")                                                                       \
  T(notifyTitle, "Neue Challenge verfügbar", "New challenge available", "Nouveau défi disponible")                                                  \
  T(notifyBody, "Die Challenge „%1\" ist jetzt aktiv – stell dich der Aufgabe und kämpf um die Auszeichnungen!",                                    \
    "The challenge \"%1\" is now active — take it on and compete for the awards!",                                                                  \
    "Le défi « %1 » est maintenant actif — relevez-le et jouez pour les récompenses !")                                                             \
  T(activatedNotified, "Challenge aktiviert – %1 Mitglieder benachrichtigt.",                                                                       \
    "Challenge activated – %1 members notified.", "Challenge activé – %1 membres notifiés.")                                                        \
  T(activatedNotifiedOne, "Challenge aktiviert – %1 Mitglied benachrichtigt.",                                                                      \
    "Challenge activated – %1 member notified.", "Défi activé – %1 membre notifié.")                                                                \
  T(activated, "Challenge aktiviert.", "Challenge activated.", "Challenge activé.")                                                                 \
  T(duplicated, "Challenge dupliziert.", "Challenge duplicated.", "Challenge dupliqué.")                                                            \
  T(templateName, "Vorlagenname", "Template name", "Nom du modèle")                                                                                 \
  T(save, "Speichern", "Save", "Enregistrer")                                                                                                       \
  T(templateSaved, "Vorlage gespeichert", "Template saved", "Modèle enregistré")                                                                    \
  T(description, "Beschreibung", "Description", "Description")                                                                                      \
  T(difficulty, "Schwierigkeit ", "Difficulty ", "Difficulté ")                                                                                     \
  T(awardsToWin, "Zu erspielende Auszeichnungen", "Awards to win", "Récompenses à gagner")                                                          \
  T(noAwards, "Für diese Challenge sind noch keine Auszeichnungen festgelegt.",                                                                     \
    "No awards have been defined for this challenge yet.", "Aucune récompense n'a encore été définie pour ce défi.")                                \
  T(fromPoints, "ab %1 Punkten", "from %1 points", "à partir de %1 points")                                                                         \
  T(windowEnded, "Das Zeitfenster dieser Challenge ist abgelaufen — keine Eingabe mehr möglich.",                                                   \
    "This challenge's time window has ended — no more entries.",                                                                                    \
    "La période de ce challenge est terminée — plus de saisie possible.")                                                                           \
  T(myResult, "Mein Ergebnis", "My result", "Mon résultat")                                                                                         \
  T(ranking, "Rangliste", "Ranking", "Classement")                                                                                                  \
  T(noScores, "Noch keine Wertungen erfasst.", "No scores recorded yet.", "Aucun score enregistré pour l'instant.")                                 \
  T(resultPrefix, "Ergebnis ", "Result ", "Résultat ")                                                                                              \
  T(attemptsCount, "%1 Versuche", "%1 attempts", "%1 essais")                                                                                       \
  T(howItWorks, "So funktioniert's", "How it works", "Comment ça marche")                                                                           \
  T(tiersMalformed,                                                                                                                                 \
    "Die Punktestufen dieser Challenge sind unlesbar und werden nicht angewandt. Bitte im Editor neu festlegen.",                                   \
    "This challenge's score tiers cannot be read and are not applied. Please set them again in the editor.",                                        \
    "Les paliers de points de ce défi sont illisibles et ne sont pas appliqués. Veuillez les redéfinir dans l'éditeur.")                            \
  T(yourProgress, "Dein Fortschritt", "Your progress", "Ta progression")                                                                            \
  T(startChallenge, "Challenge starten", "Start challenge", "Démarrer le défi")                                                                     \
  /* attempt panel and completion */                                                                                                                \
  T(recordAttempt, "Versuch eintragen", "Record attempt", "Enregistrer essai")                                                                      \
  T(attachProof, "Beweisfoto anhängen", "Attach proof photo", "Joindre photo de preuve")                                                            \
  T(chooseTier, "Stufe wählen", "Choose tier", "Choisir un palier")                                                                                 \
  T(tierPointsSuffix, " Pkt.", " pts", " pts")                                                                                                      \
  T(resultLabel, "Ergebnis", "Result", "Résultat")                                                                                                  \
  T(unitLine, "Einzutragen: ", "Enter in: ", "À saisir : ")                                                                                         \
  T(tieredHint, "Erreichten Wert aus der Liste wählen – jede Stufe gibt feste Punkte.",                                                             \
    "Pick the value you reached from the list – each tier grants fixed points.",                                                                    \
    "Choisis la valeur atteinte dans la liste – chaque palier donne des points fixes.")                                                             \
  T(freeHint, "Ergebnis als Zahl eingeben (Dezimalstellen mit Komma).",                                                                             \
    "Enter your result as a number (decimals with a dot).",                                                                                         \
    "Saisis ton résultat sous forme de nombre (décimales avec une virgule).")                                                                       \
  T(bestCounts, "Der beste Versuch zählt.", "Your best attempt counts.", "Ton meilleur essai compte.")                                              \
  T(recentValues, "Frühere Werte:", "Recent values:", "Valeurs récentes :")                                                                         \
  T(chooseWitness, "Zeuge wählen", "Choose witness", "Choisir un témoin")                                                                           \
  T(witnessedBy, "Bezeugt von ", "Witnessed by ", "Attesté par ")                                                                                   \
  T(noWitness, "Kein Zeuge", "No witness", "Aucun témoin")                                                                                          \
  T(requiredPrefix, "Pflicht: ", "Required: ", "Obligatoire : ")                                                                                    \
  T(witness, "Zeuge", "Witness", "Témoin")                                                                                                          \
  T(photo, "Foto", "Photo", "Photo")                                                                                                                \
  T(bestResult, "Bestes Ergebnis ", "Best result ", "Meilleur résultat ")                                                                           \
  T(pointsSuffix, " Punkte", " points", " points")                                                                                                  \
  T(pointSuffixOne, " Punkt", " point", " point")                                                                                                   \
  T(myAttempts, "Meine Versuche", "My attempts", "Mes essais")                                                                                      \
  T(chooseTierError, "Bitte eine Stufe wählen.", "Please choose a tier.", "Veuillez choisir un palier.")                                            \
  T(invalidNumber, "Bitte einen gültigen Zahlenwert eingeben.", "Please enter a valid number.",                                                     \
    "Veuillez saisir un nombre valide.")                                                                                                            \
  T(witnessMissing, "Für diese Challenge ist ein Zeuge erforderlich.", "This challenge requires a witness.",                                        \
    "Ce défi exige un témoin.")                                                                                                                     \
  T(photoMissing, "Für diese Challenge ist ein Foto erforderlich.", "This challenge requires a photo.",                                             \
    "Ce défi exige une photo.")                                                                                                                     \
  T(saveFailed, "Versuch konnte nicht gespeichert werden.", "Could not save the attempt.",                                                          \
    "Impossible d'enregistrer l'essai.")                                                                                                            \
  T(challengeEnded, "Diese Challenge ist beendet; der Versuch zählt nicht mehr.",                                                                   \
    "This challenge has ended; the attempt no longer counts.", "Ce défi est terminé ; l'essai ne compte plus.")                                     \
  T(attemptSaved, "Versuch eingetragen.", "Attempt recorded.", "Essai enregistré.")                                                                 \
  T(attemptRemoved, "Versuch entfernt", "Attempt removed", "Essai supprimé")                                                                        \
  T(undo, "Rückgängig", "Undo", "Annuler")                                                                                                          \
  T(challengeCompleted, "Challenge abgeschlossen!", "Challenge completed!", "Défi terminé !")                                                       \
  T(attemptsLabel, "Versuche", "Attempts", "Essais")                                                                                                \
  T(continueLabel, "Weiter", "Continue", "Continuer")                                                                                               \
  /* edit screen */                                                                                                                                 \
  T(editChallenge, "Challenge bearbeiten", "Edit challenge", "Modifier le défi")                                                                    \
  T(sectionGeneral, "Allgemein", "General", "Général")                                                                                              \
  T(titleField, "Titel", "Title", "Titre")                                                                                                          \
  T(descriptionField, "Beschreibung / Aufgabe", "Description / task", "Description / tâche")                                                        \
  T(descriptionHelp, "Formatierung möglich: **fett**, *kursiv*, Zeilen mit „- “ werden zu Aufzählungen.",                                           \
    "Formatting allowed: **bold**, *italic*, lines starting with “- ” become bullets.",                                                             \
    "Mise en forme possible : **gras**, *italique*, les lignes commençant par « - » deviennent des puces.")                                         \
  T(measureField, "Einheit / Messgröße", "Unit / measurement", "Unité / mesure")                                                                    \
  T(measureHelp,                                                                                                                                    \
    "Was die Teilnehmer eintragen, z. B. „Meter\", „Treffer von 10\", „Sekunden\". Leer = einfache Zahl.",                                          \
    "What participants enter, e.g. „metres\", „hits out of 10\", „seconds\". Empty = a plain number.",                                              \
    "Ce que les participants saisissent, p. ex. « mètres », « touches sur 10 », « secondes ». Vide = un simple nombre.")                            \
  T(unitPoints, "Punkte", "Points", "Points")                                                                                                       \
  T(unitCm, "cm", "cm", "cm")                                                                                                                       \
  T(unitM, "m", "m", "m")                                                                                                                           \
  T(unitHits, "Treffer", "Hits", "Touches")                                                                                                         \
  T(unitSeconds, "Sekunden", "Seconds", "Secondes")                                                                                                 \
  T(unitEnds, "Aufnahmen", "Ends", "Mènes")                                                                                                         \
  T(unitThrows, "Würfe", "Throws", "Lancers")                                                                                                       \
  T(difficultyLabel, "Schwierigkeit (1–5)", "Difficulty (1–5)", "Difficulté (1–5)")                                                                 \
  T(difficultyHint, "Höhere Schwierigkeit bringt mehr Punkte und größere Auszeichnungen.",                                                          \
    "Higher difficulty yields more points and bigger awards.",                                                                                      \
    "Une difficulté plus élevée rapporte plus de points et de plus grandes récompenses.")                                                           \
  T(cadenceLabel, "Häufigkeit", "Frequency", "Fréquence")                                                                                           \
  T(cadenceNone, "Ohne", "None", "Aucune")                                                                                                          \
  T(pointsField, "Punkte pro Challenge", "Points per challenge", "Points par défi")                                                                 \
  T(pointsHelp, "Feste Punkte für das Erfüllen dieser Challenge (z. B. 100). Leer = platzierungsbasierte Wertung.",                                 \
    "Fixed points for completing this challenge (e.g. 100). Empty = rank-based scoring.",                                                           \
    "Points fixes pour réussir ce défi (p. ex. 100). Vide = notation par classement.")                                                              \
  T(scoringLabel, "Wertung", "Scoring", "Notation")                                                                                                 \
  T(seasonField, "Saison", "Season", "Saison")                                                                                                      \
  T(noSeasonYet, "Noch keine Saison angelegt.", "No season created yet.", "Aucune saison créée.")                                                   \
  T(newSeason, "Neue Saison", "New season", "Nouvelle saison")                                                                                      \
  T(seasonName, "Name der Saison", "Season name", "Nom de la saison")                                                                               \
  T(sectionHowTo, "So funktioniert's & Tipp", "How it works & tip", "Fonctionnement & astuce")                                                      \
  T(stepsField, "Schritte", "Steps", "Étapes")                                                                                                      \
  T(stepsHelp, "Ein Schritt pro Zeile. Leer = die Schritte werden aus der Beschreibung abgeleitet.",                                                \
    "One step per line. Empty = steps are derived from the description.",                                                                           \
    "Une étape par ligne. Vide = les étapes sont déduites de la description.")                                                                      \
  T(tipField, "Tipp", "Tip", "Astuce")                                                                                                              \
  T(tipHelp, "Kurzer Tipp, der in der Detailansicht hervorgehoben wird.",                                                                           \
    "Short tip highlighted on the detail screen.", "Courte astuce mise en avant sur l'écran de détail.")                                            \
  T(sectionClasses, "Leistungsklassen", "Performance classes", "Catégories de niveau")                                                              \
  T(classesHint, "Für welche Klassen ist diese Challenge gedacht? (leer = alle)",                                                                   \
    "Which classes is this challenge intended for? (empty = all)",                                                                                  \
    "À quelles catégories ce challenge s'adresse-t-il ? (vide = toutes)")                                                                           \
  T(sectionGroups, "Sichtbar für Gruppen", "Visible to groups", "Visible pour les groupes")                                                         \
  T(groupsHint,                                                                                                                                     \
    "Ohne Auswahl für alle Mitglieder sichtbar. Sonst nur für Mitglieder der gewählten Gruppen (Verwalter sehen sie immer).",                       \
    "With no selection it's visible to all members. Otherwise only to members of the chosen groups (managers always see it).",                      \
    "Sans sélection, visible pour tous les membres. Sinon uniquement pour les membres des groupes choisis (les gestionnaires la voient toujours).") \
  T(sectionRequirements, "Anforderungen", "Requirements", "Conditions")                                                                             \
  T(witnessRequired, "Zeuge erforderlich", "Witness required", "Témoin requis")                                                                     \
  T(photoRequired, "Foto erforderlich", "Photo required", "Photo requise")                                                                          \
  T(sectionTiers, "Punktestufen", "Scoring tiers", "Paliers de points")                                                                             \
  T(tiersHint, "Optional: bis zu 10 Stufen. Der eingegebene Wert wählt die erreichte Stufe und ihre Punkte.",                                       \
    "Optional: up to 10 tiers. The entered value picks the reached tier and its points.",                                                           \
    "Optionnel : jusqu'à 10 paliers. La valeur saisie choisit le palier atteint et ses points.")                                                    \
  T(tierValue, "Wert", "Value", "Valeur")                                                                                                           \
  T(tierPointsField, "Punkte", "Points", "Points")                                                                                                  \
  T(tierAdd, "Stufe hinzufügen", "Add tier", "Ajouter un palier")                                                                                   \
  T(sectionPeriod, "Zeitraum", "Period", "Période")                                                                                                 \
  T(presetsLabel, "Zeitrahmen", "Time frame", "Période")                                                                                            \
  T(presetThisWeek, "Diese Woche", "This week", "Cette semaine")                                                                                    \
  T(presetNextWeek, "Nächste Woche", "Next week", "Semaine prochaine")                                                                              \
  T(preset14Days, "14 Tage", "14 days", "14 jours")                                                                                                 \
  T(presetIn14Days, "In 14 Tagen", "In 14 days", "Dans 14 jours")                                                                                   \
  T(presetThisMonth, "Dieser Monat", "This month", "Ce mois-ci")                                                                                    \
  T(presetNextMonth, "Nächster Monat", "Next month", "Mois prochain")                                                                               \
  T(startField, "Beginn", "Start", "Début")                                                                                                         \
  T(endField, "Ende", "End", "Fin")                                                                                                                 \
  T(enterTitle, "Bitte einen Titel eingeben.", "Please enter a title.", "Veuillez saisir un titre.")                                                \
  T(endBeforeStart, "Das Ende darf nicht vor dem Start liegen.", "The end can't be before the start.",                                              \
    "La fin ne peut pas précéder le début.")                                                                                                        \
  /* catalogue */                                                                                                                                   \
  T(catalogTitle, "Boule-Katalog", "Boule catalog", "Catalogue Boule")                                                                              \
  T(catalogPoints, " Pkt.", " pts", " pts")                                                                                                         \
  /* rewards */                                                                                                                                     \
  T(rarityRare, "Selten", "Rare", "Rare")                                                                                                           \
  T(rarityEpic, "Episch", "Epic", "Épique")                                                                                                         \
  T(rarityLegendary, "Legendär", "Legendary", "Légendaire")                                                                                         \
  T(rarityMythic, "Mythisch", "Mythic", "Mythique")                                                                                                 \
  T(close, "Schließen", "Close", "Fermer")                                                                                                          \
  T(onlyMine, "Nur meine", "Only mine", "Seulement les miens")                                                                                      \
  T(noAwardsYet, "Noch keine Auszeichnungen verdient.", "No awards earned yet.",                                                                    \
    "Aucune récompense gagnée pour l'instant.")                                                                                                     \
  T(tabAll, "Alle", "All", "Tous")                                                                                                                  \
  T(tabEarned, "Erhalten", "Earned", "Obtenus")                                                                                                     \
  T(tabInProgress, "In Arbeit", "In progress", "En cours")                                                                                          \
  T(earnedSuffix, " erhalten", " earned", " obtenus")                                                                                               \
  /* weekly board */                                                                                                                                \
  T(weekBoardEmpty, "Diese Woche wurde noch nichts eingetragen. Sei die oder der Erste!",                                                           \
    "Nothing entered this week yet. Be the first!", "Rien d'enregistré cette semaine. Sois le premier !")                                           \
  T(weekBoardNote, "Punkte der letzten 7 Tage – jede Woche zählt neu.",                                                                             \
    "Points from the last 7 days – every week counts anew.",                                                                                        \
    "Points des 7 derniers jours – chaque semaine repart à zéro.")                                                                                  \
  T(oneResult, "1 Ergebnis", "1 result", "1 résultat")                                                                                              \
  T(nResults, "%1 Ergebnisse", "%1 results", "%1 résultats")                                                                                        \
  /* season standings */                                                                                                                            \
  T(noSeasonScores, "Für diese Saison liegen noch keine Wertungen vor.", "No scores for this season yet.",                                          \
    "Aucun score pour cette saison.")                                                                                                               \
  T(finalizeSeason, "Saison abschließen & küren", "Finalize season & crown", "Clôturer la saison & couronner")                                      \
  T(finalizeSeasonText, "Die Saison %1 abschließen und die Bestplatzierten küren? Eine frühere Ehrung wird ersetzt.",                               \
    "Finalize the season %1 and crown the top players? Any previous honour is replaced.",                                                           \
    "Clôturer la saison %1 et couronner les meilleurs joueurs ? Tout palmarès précédent est remplacé.")                                             \
  T(crown, "Küren", "Crown", "Couronner")                                                                                                           \
  T(seasonCrowned, "Saison gekürt.", "Season crowned.", "Saison couronnée.")                                                                        \
  T(challengesSuffix, " Challenges", " challenges", " challenges")                                                                                  \
  T(challengeSuffixOne, " Challenge", " challenge", " challenge")                                                                                   \
  T(seasonChampion, "Saison-Champion", "Season champion", "Champion de la saison")                                                                  \
  T(honorBoard, "Ehrentafel", "Honour board", "Tableau d'honneur")                                                                                  \
  T(participantsSuffix, " Teilnehmer", " participants", " participants")                                                                            \
  T(participantSuffixOne, " Teilnehmer", " participant", " participant")                                                                            \
  T(crownedOn, "Gekürt am ", "Crowned on ", "Couronnée le ")                                                                                        \
  /* team achievements and hall of fame */                                                                                                          \
  T(teamVollzaehlig, "Vollzählig dabei", "All present", "Au complet")                                                                               \
  T(teamVollzaehligDesc, "Jedes Mitglied der Gruppe hat in mindestens einer Challenge gewertet.",                                                   \
    "Every member of the group scored in at least one challenge.",                                                                                  \
    "Chaque membre du groupe a marqué dans au moins un défi.")                                                                                      \
  T(teamPunktewall, "Punktewall", "Points wall", "Mur de points")                                                                                   \
  T(teamPunktewallDesc, "Das Team hat gemeinsam viele Challenge-Punkte gesammelt.",                                                                 \
    "The team collected many challenge points together.", "L'équipe a accumulé beaucoup de points de défis ensemble.")                              \
  T(teamMehrfachsieg, "Mehrfachsieg", "Multiple wins", "Victoires multiples")                                                                       \
  T(teamMehrfachsiegDesc, "Mehrere Mitglieder haben eine Challenge gewonnen.",                                                                      \
    "Several members each won a challenge.", "Plusieurs membres ont chacun remporté un défi.")                                                      \
  T(teamTeamsieg, "Teamsieg", "Team victory", "Victoire d'équipe")                                                                                  \
  T(teamTeamsiegDesc, "Das Team hat eine Team-Challenge gewonnen.", "The team won a team-type challenge.",                                          \
    "L'équipe a remporté un défi de type équipe.")                                                                                                  \
  T(hallEmpty, "Noch keine Legenden. Sammle Punkte über die Challenges, um zur Legende zu werden!",                                                 \
    "No legends yet. Earn points across the challenges to become a legend!",                                                                        \
    "Pas encore de légendes. Accumule des points dans les défis pour devenir une légende !")                                                        \
  T(hallLegends, "Legenden", "Legends", "Légendes")                                                                                                 \
  T(hallTeams, "Team-Erfolge", "Team achievements", "Succès d'équipe")                                                                              \
  T(hallSeasons, "Saison-Ehrungen", "Season honours", "Distinctions de saison")                                                                     \
  T(storySpan, "%1 wurde zur Boule-Legende – an %2 Tagen konsequent dabei.",                                                                        \
    "%1 became a Boule legend – competing consistently across %2 days.",                                                                            \
    "%1 est devenu une légende de la boule – présent avec constance pendant %2 jours.")                                                             \
  T(storySpanOne, "%1 wurde zur Boule-Legende – an %2 Tag konsequent dabei.",                                                                       \
    "%1 became a Boule legend – competing consistently on %2 day.",                                                                                 \
    "%1 est devenu une légende de la boule – présent avec constance pendant %2 jour.")                                                              \
  T(storyChallenges, "%1 erreichte den Rang Legende und meisterte %2 Challenges.",                                                                  \
    "%1 reached the Legend rank, mastering %2 challenges.", "%1 a atteint le rang Légende en maîtrisant %2 défis.")                                 \
  T(storyPoints, "%1 erreichte den Rang Legende mit %2 Punkten.", "%1 reached the Legend rank with %2 points.",                                     \
    "%1 a atteint le rang Légende avec %2 points.")                                                                                                 \
  /* documents */                                                                                                                                   \
  T(pdfExport, "Als PDF exportieren", "Export as PDF", "Exporter en PDF")                                                                           \
  T(pdfCertificates, "Urkunden (PDF)", "Certificates (PDF)", "Diplômes (PDF)")                                                                      \
  T(pdfSeason, "Saison als PDF", "Season as PDF", "Saison en PDF")                                                                                  \
  T(pdfRank, "Rang", "Rank", "Rang")                                                                                                                \
  T(pdfName, "Name", "Name", "Nom")                                                                                                                 \
  T(pdfResult, "Ergebnis", "Result", "Résultat")                                                                                                    \
  T(pdfPoints, "Punkte", "Points", "Points")                                                                                                        \
  T(pdfSeasonTitle, "Saison: %1", "Season: %1", "Saison : %1")                                                                                      \
  T(pdfCertificate, "Urkunde", "Certificate", "Diplôme")                                                                                            \
  /* rank card */                                                                                                                                   \
  T(pointsToNext, "Noch %1 Punkte bis %2", "%1 more points to %2", "Encore %1 points jusqu'à %2")                                                   \
  T(pointToNext, "Noch %1 Punkt bis %2", "%1 more point to %2", "Encore %1 point jusqu'à %2")                                                       \
  T(pointsToPrestige, "Noch %1 Punkte bis Prestige %2", "%1 more points to Prestige %2",                                                            \
    "Encore %1 points jusqu'au Prestige %2")                                                                                                        \
  T(topRankReached, "Höchster Rang erreicht – Legende!", "Top rank reached – Legend!",                                                              \
    "Rang maximal atteint – Légende !")

// The list must be defined above this line, since its name is looked up when the table is
// expanded, and it stays defined for everything that includes the header. Some limits are written
// into the wording instead of being filled in, such as 20 catalogue challenges, up to 10 tiers,
// difficulty 1–5 and the last 7 days, so changing one means editing three languages. Counts of one
// have their own keys where the noun changes: oneResult already contains its "1" and takes no
// value, while nResults with %1 = 4 reads "4 results".
KX_TEXT_TABLE(clubChallenges, KX_CLUB_CHALLENGE_TEXTS)
