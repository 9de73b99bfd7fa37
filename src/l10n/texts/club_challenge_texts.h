#pragma once
// Texts of the club challenge area: the store's results that people read
// (rank names, the season clash, a copy's title suffix) and the screens.
#include "l10n/text.h"

#define KX_CLUB_CHALLENGE_TEXTS(T)                                                                                  \
  T(rankStarter, "Starter", "Starter", "Débutant")                                                                  \
  T(rankAufsteiger, "Aufsteiger", "Riser", "Ascendant")                                                             \
  T(rankChampion, "Champion", "Champion", "Champion")                                                               \
  T(rankLegende, "Legende", "Legend", "Légende")                                                                    \
  T(seasonNameTaken, "Es gibt bereits eine Saison „%1“ mit diesem Namen.", "A season named “%1” already exists.",   \
    "Une saison nommée « %1 » existe déjà.")                                                                        \
  T(copySuffix, " (Kopie)", " (copy)", " (copie)")                                                                  \
  /* list screen */                                                                                                 \
  T(thisWeek, "Diese Woche", "This week", "Cette semaine")                                                          \
  T(seasonStandings, "Saison-Wertung", "Season standings", "Classement de la saison")                               \
  T(hallOfFame, "Hall of Fame", "Hall of Fame", "Panthéon")                                                         \
  T(trophyBoard, "Trophäenboard", "Trophy board", "Tableau des trophées")                                           \
  T(templates, "Vorlagen", "Templates", "Modèles")                                                                  \
  T(newChallenge, "Neue Challenge", "New challenge", "Nouveau défi")                                                \
  T(fromCatalog, "Aus Boule-Katalog", "From Boule catalog", "Depuis le catalogue Boule")                            \
  T(fromCatalogSubtitle, "20 fertige Challenges mit Diagramm", "20 ready-made challenges with diagram",             \
    "20 défis prêts à l'emploi avec schéma")                                                                        \
  T(blankChallenge, "Leere Challenge", "Blank challenge", "Défi vierge")                                            \
  T(noTemplates,                                                                                                    \
    "Noch keine Challenge-Vorlagen. Öffne eine Challenge und wähle im Menü den Punkt zum Speichern als Vorlage.",   \
    "No challenge templates yet. Open a challenge and choose “Save as template” to create one.",                    \
    "Aucun modèle de défi. Ouvrez un défi et choisissez « Enregistrer comme modèle » pour en créer un.")            \
  T(deleteLabel, "Löschen", "Delete", "Supprimer")                                                                  \
  T(yourRank, "Dein Rang", "Your rank", "Ton rang")                                                                 \
  T(statusActive, "Aktiv", "Active", "Actif")                                                                       \
  T(statusFinished, "Beendet", "Finished", "Terminé")                                                               \
  T(statusDraft, "Entwurf", "Draft", "Brouillon")                                                                   \
  T(emptyList, "Noch keine Herausforderung geplant.", "No challenge scheduled yet.",                                \
    "Aucun défi planifié pour l'instant.")                                                                          \
  T(searchHint, "Challenge suchen", "Search challenges", "Rechercher un challenge")                                 \
  T(multiSelect, "Mehrfachauswahl", "Multi-select", "Sélection multiple")                                           \
  T(openForMe, "Offen für mich", "Open for me", "Ouverts pour moi")                                                 \
  T(cadenceDaily, "Täglich", "Daily", "Quotidien")                                                                  \
  T(cadenceWeekly, "Wöchentlich", "Weekly", "Hebdomadaire")                                                         \
  T(cadenceMonthly, "Monatlich", "Monthly", "Mensuel")                                                              \
  T(sectionProgress, "Fortschritt", "Progress", "Progression")                                                      \
  T(sectionBattle, "Battle", "Battle", "Battle")                                                                    \
  T(sectionBadges, "Abzeichen", "Badges", "Badges")                                                                 \
  T(sectionRanking, "Rangliste", "Leaderboard", "Classement")                                                       \
  T(sectionProfile, "Profil", "Profile", "Profil")                                                                  \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                       \
  T(selectedCount, " ausgewählt", " selected", " sélectionné(s)")                                                   \
  T(selectNone, "Keiner", "None", "Aucun")                                                                          \
  T(selectAll, "Alle", "All", "Tous")                                                                               \
  T(activate, "Aktivieren", "Activate", "Activer")                                                                  \
  T(finish, "Beenden", "Finish", "Terminer")                                                                        \
  T(bulkDeleteQuestion, "%1 Challenge(s) wirklich löschen?", "Really delete %1 challenge(s)?",                      \
    "Supprimer vraiment %1 challenge(s) ?")                                                                         \
  /* list cards */                                                                                                  \
  T(higherIsBetter, "Höher ist besser (Punkte/Treffer)", "Higher is better (points/hits)",                          \
    "Plus élevé = mieux (points/réussites)")                                                                        \
  T(lowerIsBetter, "Niedriger ist besser (Zeit/Versuche)", "Lower is better (time/attempts)",                       \
    "Plus bas = mieux (temps/essais)")                                                                              \
  T(groupsOnly, "Nur Gruppen", "Groups only", "Groupes uniquement")                                                 \
  T(done, "Erledigt", "Done", "Terminé")                                                                            \
  T(yourPlace, "Dein Platz %1", "Your place %1", "Ta place %1")                                                     \
  T(pointsUnit, "Pkt.", "pts", "pts")                                                                               \
  T(logButton, "Eintragen", "Log", "Saisir")                                                                        \
  T(challengeOfWeek, "Challenge der Woche", "Challenge of the week", "Challenge de la semaine")                     \
  T(weekBeFirst, "Sei die Erste oder der Erste – jetzt mitmachen!", "Be the first to join – jump in now!",          \
    "Sois le premier à participer – lance-toi !")                                                                   \
  T(weekJoined, "%1 machen schon mit – mach mit!", "%1 already in – join them!",                                    \
    "%1 participent déjà – rejoins-les !")                                                                          \
  T(streakTitle, "%1-Tage-Serie", "%1-day streak", "Série de %1 jours")                                             \
  T(streakHint, "Bleib dran – jeden Tag ein Ergebnis hält die Serie am Leben!",                                     \
    "Keep it up – one result a day keeps the streak alive!", "Continue – un résultat par jour entretient la série !") \
  /* detail page */                                                                                                 \
  T(edit, "Bearbeiten", "Edit", "Modifier")                                                                         \
  T(more, "Mehr", "More", "Plus")                                                                                   \
  T(saveAsTemplate, "Als Vorlage speichern", "Save as template", "Enregistrer comme modèle")                        \
  T(duplicate, "Challenge duplizieren", "Duplicate challenge", "Dupliquer le challenge")                            \
  T(deleteChallenge, "Challenge löschen", "Delete challenge", "Supprimer le défi")                                  \
  T(deleteChallengeText, "Die Challenge mit allen Wertungen und Auszeichnungen wird gelöscht. Fortfahren?",        \
    "The challenge with all scores and awards will be deleted. Continue?",                                          \
    "Le défi avec tous les scores et récompenses sera supprimé. Continuer ?")                                       \
  T(notifyTitle, "Neue Challenge verfügbar", "New challenge available", "Nouveau défi disponible")                  \
  T(notifyBody, "Die Challenge „%1\" ist jetzt aktiv – stell dich der Aufgabe und kämpf um die Auszeichnungen!",    \
    "The challenge \"%1\" is now active — take it on and compete for the awards!",                                  \
    "Le défi « %1 » est maintenant actif — relevez-le et jouez pour les récompenses !")                             \
  T(activatedNotified, "Challenge aktiviert – %1 Mitglieder benachrichtigt.", "Challenge activated – %1 members notified.", \
    "Challenge activé – %1 membres notifiés.")                                                                      \
  T(activated, "Challenge aktiviert.", "Challenge activated.", "Challenge activé.")                                 \
  T(duplicated, "Challenge dupliziert.", "Challenge duplicated.", "Challenge dupliqué.")                            \
  T(templateName, "Vorlagenname", "Template name", "Nom du modèle")                                                 \
  T(save, "Speichern", "Save", "Enregistrer")                                                                       \
  T(templateSaved, "Vorlage gespeichert", "Template saved", "Modèle enregistré")                                    \
  T(description, "Beschreibung", "Description", "Description")                                                      \
  T(difficulty, "Schwierigkeit ", "Difficulty ", "Difficulté ")                                                     \
  T(awardsToWin, "Zu erspielende Auszeichnungen", "Awards to win", "Récompenses à gagner")                          \
  T(noAwards, "Für diese Challenge sind noch keine Auszeichnungen festgelegt.",                                     \
    "No awards have been defined for this challenge yet.", "Aucune récompense n'a encore été définie pour ce défi.") \
  T(fromPoints, "ab %1 Punkten", "from %1 points", "à partir de %1 points")                                         \
  T(windowEnded, "Das Zeitfenster dieser Challenge ist abgelaufen — keine Eingabe mehr möglich.",                   \
    "This challenge's time window has ended — no more entries.",                                                    \
    "La période de ce challenge est terminée — plus de saisie possible.")                                           \
  T(myResult, "Mein Ergebnis", "My result", "Mon résultat")                                                         \
  T(ranking, "Rangliste", "Ranking", "Classement")                                                                  \
  T(noScores, "Noch keine Wertungen erfasst.", "No scores recorded yet.", "Aucun score enregistré pour l'instant.")  \
  T(resultPrefix, "Ergebnis ", "Result ", "Résultat ")                                                              \
  T(attemptsCount, "%1 Versuche", "%1 attempts", "%1 essais")                                                       \
  T(howItWorks, "So funktioniert's", "How it works", "Comment ça marche")                                           \
  T(yourProgress, "Dein Fortschritt", "Your progress", "Ta progression")                                            \
  T(startChallenge, "Challenge starten", "Start challenge", "Démarrer le défi")                                     \
  /* attempt panel and completion */                                                                               \
  T(recordAttempt, "Versuch eintragen", "Record attempt", "Enregistrer essai")                                      \
  T(attachProof, "Beweisfoto anhängen", "Attach proof photo", "Joindre photo de preuve")                            \
  T(chooseTier, "Stufe wählen", "Choose tier", "Choisir un palier")                                                 \
  T(tierPointsSuffix, " Pkt.", " pts", " pts")                                                                      \
  T(resultLabel, "Ergebnis", "Result", "Résultat")                                                                  \
  T(unitLine, "Einzutragen: ", "Enter in: ", "À saisir : ")                                                         \
  T(tieredHint, "Erreichten Wert aus der Liste wählen – jede Stufe gibt feste Punkte.",                             \
    "Pick the value you reached from the list – each tier grants fixed points.",                                    \
    "Choisis la valeur atteinte dans la liste – chaque palier donne des points fixes.")                             \
  T(freeHint, "Ergebnis als Zahl eingeben (Dezimalstellen mit Komma).",                                             \
    "Enter your result as a number (decimals with a dot).",                                                         \
    "Saisis ton résultat sous forme de nombre (décimales avec une virgule).")                                       \
  T(bestCounts, "Der beste Versuch zählt.", "Your best attempt counts.", "Ton meilleur essai compte.")               \
  T(recentValues, "Frühere Werte:", "Recent values:", "Valeurs récentes :")                                         \
  T(chooseWitness, "Zeuge wählen", "Choose witness", "Choisir un témoin")                                           \
  T(witnessedBy, "Bezeugt von ", "Witnessed by ", "Attesté par ")                                                   \
  T(noWitness, "Kein Zeuge", "No witness", "Aucun témoin")                                                          \
  T(requiredPrefix, "Pflicht: ", "Required: ", "Obligatoire : ")                                                    \
  T(witness, "Zeuge", "Witness", "Témoin")                                                                          \
  T(photo, "Foto", "Photo", "Photo")                                                                                \
  T(bestResult, "Bestes Ergebnis ", "Best result ", "Meilleur résultat ")                                           \
  T(pointsSuffix, " Punkte", " points", " points")                                                                  \
  T(myAttempts, "Meine Versuche", "My attempts", "Mes essais")                                                      \
  T(chooseTierError, "Bitte eine Stufe wählen.", "Please choose a tier.", "Veuillez choisir un palier.")            \
  T(invalidNumber, "Bitte einen gültigen Zahlenwert eingeben.", "Please enter a valid number.",                     \
    "Veuillez saisir un nombre valide.")                                                                            \
  T(witnessMissing, "Für diese Challenge ist ein Zeuge erforderlich.", "This challenge requires a witness.",         \
    "Ce défi exige un témoin.")                                                                                     \
  T(photoMissing, "Für diese Challenge ist ein Foto erforderlich.", "This challenge requires a photo.",              \
    "Ce défi exige une photo.")                                                                                     \
  T(saveFailed, "Versuch konnte nicht gespeichert werden.", "Could not save the attempt.",                          \
    "Impossible d'enregistrer l'essai.")                                                                            \
  T(attemptSaved, "Versuch eingetragen.", "Attempt recorded.", "Essai enregistré.")                                 \
  T(attemptRemoved, "Versuch entfernt", "Attempt removed", "Essai supprimé")                                        \
  T(undo, "Rückgängig", "Undo", "Annuler")                                                                          \
  T(challengeCompleted, "Challenge abgeschlossen!", "Challenge completed!", "Défi terminé !")                        \
  T(attemptsLabel, "Versuche", "Attempts", "Essais")                                                                \
  T(continueLabel, "Weiter", "Continue", "Continuer")                                                               \
  /* rank card */                                                                                                   \
  T(pointsToNext, "Noch %1 Punkte bis %2", "%1 more points to %2", "Encore %1 points jusqu'à %2")                          \
  T(pointsToPrestige, "Noch %1 Punkte bis Prestige %2", "%1 more points to Prestige %2",                         \
    "Encore %1 points jusqu'au Prestige %2")                                                                       \
  T(topRankReached, "Höchster Rang erreicht – Legende!", "Top rank reached – Legend!",                              \
    "Rang maximal atteint – Légende !")

KX_TEXT_TABLE(clubChallenges, KX_CLUB_CHALLENGE_TEXTS)
