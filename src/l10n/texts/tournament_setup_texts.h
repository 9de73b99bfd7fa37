/*
 * Keeps the texts in six macro lists, where an entry is a key followed by its German, English and
 * French wording, and hands each list to KX_TEXT_TABLE under a table name of its own. A list does
 * nothing until that macro applies it to a T, so a new text is added in the list alone. Because
 * the lists are separate, one key can stand in two of them: title is "New Tournament" in
 * tsetupCreate and "Mini tournament assistant" in tsetupWizard. Several texts are fragments that
 * need a value put between or before them, and others carry %1 and %2 as places for values.
 */
#pragma once
// Texts of the tournament setup screens: the tournaments tab and its trash,
// the create screen, the mini-tournament wizard, the tie-break and lane
// fields, the setting templates and the tournament documents.
#include "l10n/text.h"

// The three texts are told apart by position only, so a swapped pair still compiles and shows the
// wrong language. Neighbouring literals without a comma join into one text, as in drawLanesExpl; a
// comma lost between two languages would merge them and leave T one argument short. Each line but
// the last needs its closing backslash, and a // comment inside would swallow the entries after
// it, since lines are joined before comments are removed. Spaces at the edges of fragments count:
// endsHelpPre, 2 and endsHelpPost give "Finish the current end, then 2 more."
#define KX_TSETUP_LABEL_TEXTS(T)                                                                                         \
  T(typePyramid, "Pyramide", "Pyramid", "Pyramide")                                                                      \
  T(typeChampionship, "Vereinsmeisterschaft", "Club championship", "Championnat du club")                                \
  T(typeMini, "Miniturnier", "Mini tournament", "Mini-tournoi")                                                          \
  T(typeBagTag, "Bagtag", "Bag tag", "Bag tag")                                                                          \
  T(typeTournament, "Turnier", "Tournament", "Tournoi")                                                                  \
  T(statusPreparation, "In Bearbeitung", "In progress", "En cours")                                                      \
  T(statusReady, "Bereit zum Start", "Ready to start", "Prêt à démarrer")                                                \
  T(statusPaused, "Pausiert", "Paused", "En pause")                                                                      \
  T(statusCompleted, "Abgeschlossen", "Completed", "Terminé")                                                            \
  T(statusFinished, "Beendet", "Finished", "Terminé")                                                                    \
  T(statusRegistration, "Anmeldung läuft", "Registration open", "Inscriptions ouvertes")                                 \
  T(singles, "Einzel", "Singles", "Tête-à-tête")                                                                         \
  T(doublette, "Doublette", "Doublette", "Doublette")                                                                    \
  T(triplette, "Triplette", "Triplette", "Triplette")                                                                    \
  T(variantSuper, "Supermêlée (Zufalls-Mix)", "Supermêlée (random mix)", "Super-mêlée (mélange aléatoire)")              \
  T(variantFormee, "Formée (feste Teams)", "Formée (fixed teams)", "Formée (équipes fixes)")                             \
  T(tb0, "Kugeldifferenz", "Ball difference", "Différence de boules")                                                    \
  T(tb1, "Direkter Vergleich", "Head-to-head", "Confrontation directe")                                                  \
  T(tb2, "Erzielte Kugeln", "Balls scored", "Boules marquées")                                                           \
  T(tb3, "Kugelverhältnis", "Ball ratio", "Rapport de boules")                                                           \
  T(feeLabel, "Startgeld (€)", "Entry fee (€)", "Droit d'inscription (€)")                                               \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                            \
  T(close, "Schließen", "Close", "Fermer")                                                                               \
  T(deleteTip, "Löschen", "Delete", "Supprimer")                                                                         \
  T(somethingWrong, "Etwas ist schiefgelaufen.", "Something went wrong.", "Une erreur s'est produite.")                  \
  T(noOrgOnboarding, "Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen.",                                    \
    "No organization assigned — onboarding not complete yet.",                                                           \
    "Aucune association attribuée — intégration pas encore terminée.")                                                   \
  T(noClub, "Kein Verein zugeordnet.", "No club assigned.", "Aucun club attribué.")                                      \
  T(roundsCaption, "Runden", "Rounds", "Tours")                                                                          \
  T(timeLimitCaption, "Zeitlimit pro Runde (min)", "Time limit per round (min)", "Limite de temps par tour (min)")       \
  T(noLimit, "Kein Limit", "No limit", "Sans limite")                                                                    \
  T(endsCaption, "Aufnahmen nach Zeitablauf", "Ends after time limit", "Mènes après le temps imparti")                   \
  T(endsHelp0, "Nur die laufende Aufnahme wird fertig gespielt.", "Only the current end is finished.",                   \
    "Seule la mène en cours est terminée.")                                                                              \
  T(endsHelpPre, "Laufende Aufnahme fertig und dann noch ", "Finish the current end, then ",                             \
    "Terminer la mène en cours, puis encore ")                                                                           \
  T(endsHelpPost, ".", " more.", ".")                                                                                    \
  T(pointsToWin, "Punkte zum Sieg", "Points to win", "Points pour gagner")                                               \
  T(formatCaption, "Spielform", "Format", "Format")                                                                      \
  T(systemCaption, "Spielsystem", "Play system", "Système de jeu")                                                       \
  T(variantCaption, "Spielvariante", "Play variant", "Variante de jeu")                                                  \
  T(drawLanes, "Bahn auslosen", "Draw lanes", "Tirer les pistes au sort")                                                \
  T(drawLanesExpl,                                                                                                       \
    "An: Jede Partie bekommt bei der Auslosung eine Bahn zugelost (möglichst nicht zweimal dieselbe Bahn je Team); "    \
    "in der Rundenansicht lassen sich die Bahnen pro Spiel auch von Hand zuweisen. Aus: freie Bahnwahl.",                \
    "On: each match is assigned a lane during the draw (avoiding the same lane twice for a team where possible); "       \
    "in the round view lanes can also be assigned per match by hand. Off: free lane choice.",                            \
    "Activé : chaque partie reçoit une piste au tirage (en évitant si possible deux fois la même piste pour une "    \
    "équipe) ; dans la vue des tours, les pistes peuvent aussi être attribuées à la main par partie. Désactivé : " \
    "choix libre.")                                                                                                      \
  T(venue, "Spielort", "Venue", "Site")                                                                                  \
  T(noVenue, "Kein Spielort", "No venue", "Aucun site")                                                                  \
  T(scoreboard, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                                     \
  T(scoreboardExpl, "Nur Turniere mit aktivierter Anzeigetafel erscheinen in der Auswahl der Anzeigetafel.",             \
    "Only tournaments with the scoreboard enabled appear in the scoreboard selection.",                                  \
    "Seuls les tournois avec le tableau d'affichage activé apparaissent dans la sélection du tableau d'affichage.")      \
  T(autoDelete, "Automatische Löschung", "Automatic deletion", "Suppression automatique")                                \
  T(autoDeleteExpl,                                                                                                      \
    "Turnier und nur dafür angelegte Gastspieler werden 4 Wochen nach Turnierende automatisch gelöscht.",                \
    "The tournament and any guest players created just for it are deleted automatically 4 weeks after it ends.",         \
    "Le tournoi et les joueurs invités créés uniquement pour lui sont supprimés automatiquement 4 semaines après "  \
    "sa fin.")                                                                                                           \
  T(loadTemplate, "Vorlage laden", "Load template", "Charger un modèle")                                                 \
  T(saveAsTemplate, "Als Vorlage speichern", "Save as template", "Enregistrer comme modèle")                             \
  T(templatesTip, "Vorlagen", "Templates", "Modèles")                                                                    \
  T(templateSaved, "Vorlage gespeichert", "Template saved", "Modèle enregistré")                                         \
  T(templateApplied, "Vorlage übernommen", "Template applied", "Modèle appliqué")                                        \
  T(quickAdd, "Schnellerfassung", "Quick add", "Ajout rapide")                                                           \
  T(addGroup, "Gruppe hinzufügen", "Add group", "Ajouter le groupe")                                                     \
  T(present, "Anwesend", "Present", "Présent")                                                                           \
  T(wishedTeam, "Wunsch-Team", "Preferred team", "Équipe souhaitée")                                                     \
  T(dateLabel, "Datum", "Date", "Date")                                                                                  \
  T(recordedBy, "Erfasst von", "Recorded by", "Saisi par")                                                               \
  T(waitingList, "Warteliste", "Waiting list", "Liste d''attente")                                                       \
  T(nameLabel, "Name", "Name", "Nom")                                                                                    \
  T(notFound, "—", "—", "—")                                                                                             \
  T(minuteUnit, "Min.", "min", "min")                                                                                    \
  T(teams, "Teams", "Teams", "Équipes")

// The list is passed by its bare name. A function-like macro with no parenthesis after it is not
// expanded, so KX_TEXT_TABLE receives the list itself and can apply it to a T of its choosing. The
// list must therefore be defined before the table macro makes use of it, and its parameter must go
// on taking one macro that accepts a key and three texts. The line has no semicolon of its own, in
// keeping with the other tables below.
KX_TEXT_TABLE(tsetupLabels, KX_TSETUP_LABEL_TEXTS)

#define KX_TSETUP_CREATE_TEXTS(T)                                                                                        \
  T(title, "Neues Turnier", "New Tournament", "Nouveau tournoi")                                                         \
  T(saveChampionship, "Entwurf anlegen", "Create draft", "Créer un brouillon")                                           \
  T(saveDraft, "Entwurf speichern", "Save draft", "Enregistrer le brouillon")                                            \
  T(saveDraw, "Auslosen und starten", "Draw and start", "Tirer au sort et démarrer")                                     \
  T(docsTip, "Turnier-Unterlagen", "Tournament documents", "Documents du tournoi")                                       \
  T(tabGeneral, "Allgemein", "General", "Général")                                                                       \
  T(tabVenue, "Spielort & Startgeld", "Venue & fee", "Terrain et frais")                                                 \
  T(tabOptions, "Optionen", "Options", "Options")                                                                        \
  T(tabParticipants, "Teilnehmer", "Participants", "Participants")                                                       \
  T(advanced, "Erweitert", "Advanced", "Avancé")                                                                         \
  T(advancedTip,                                                                                                         \
    "Zeigt zusätzliche Optionen (Wertungspunkte, Auslosungs-Feinheiten …). Aus: nur die gängigsten Einstellungen.",      \
    "Shows extra options (scoring points, draw tuning …). Off: only the most common settings.",                          \
    "Affiche des options supplémentaires (points de classement, réglages du tirage …). Désactivé : seulement les " \
    "réglages les plus courants.")                                                                                       \
  T(kindField, "Turnierart", "Tournament kind", "Type de tournoi")                                                       \
  T(kindMulti, "Mehrtagesturnier", "Multi-day tournament", "Tournoi sur plusieurs jours")                                \
  T(kindSingle, "Tagesturnier", "Single-day tournament", "Tournoi d'une journée")                                        \
  T(typeField, "Turniertyp", "Tournament type", "Type de tournoi")                                                       \
  T(participantsNone, "Keine Teilnehmer", "No participants", "Aucun participant")                                        \
  T(participantsOne, "1 Teilnehmer", "1 participant", "1 participant")                                                   \
  T(participantsOther, " Teilnehmer", " participants", " participants")                                                  \
  T(champMinPre, "Für eine Vereinsmeisterschaft sind mindestens ", "A club championship needs at least ",                \
    "Un championnat de club nécessite au moins ")                                                                        \
  T(champMinPost, " Spieler nötig.", " players.", " joueurs.")                                                           \
  T(twoPlayerMin, "Mindestens 2 Spieler erforderlich.", "At least 2 players required.", "Au moins 2 joueurs requis.")    \
  T(phaseOne, "1-Phasen-Turnier", "Single-phase tournament", "Tournoi à une phase")                                      \
  T(phaseTwo, "2-Phasen-Turnier", "Two-phase tournament", "Tournoi à deux phases")                                       \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                  \
  T(dateEvent, "Veranstaltungsdatum", "Event date", "Date de l'événement")                                               \
  T(dateStart, "Turnierstart", "Tournament start", "Début du tournoi")                                                   \
  T(dateEnd, "Turnierende", "Tournament end", "Fin du tournoi")                                                          \
  T(clearDate, "Datum löschen", "Clear date", "Effacer la date")                                                         \
  T(description, "Beschreibung", "Description", "Description")                                                           \
  T(pointsToWinHelp, "Standard 13. Für Miniturniere z. B. 7 oder 9.",                                                    \
    "Standard is 13. For mini tournaments e.g. 7 or 9.", "Standard : 13. Pour les mini-tournois p. ex. 7 ou 9.")         \
  T(maxTeams, "Max. Teams", "Max. teams", "Équipes max.")                                                                \
  T(maxTeamsHelp, "Optional. Weitere Teams landen auf der Warteliste.", "Optional. Extra teams go on the waitlist.",     \
    "Facultatif. Les équipes en plus passent en liste d'attente.")                                                       \
  T(feeHelp, "Optional. Leer = kein Startgeld.", "Optional. Empty = no fee.", "Facultatif. Vide = aucun droit.")         \
  T(catering, "Catering", "Catering", "Restauration")                                                                    \
  T(catering3, "Kein Catering", "No catering", "Pas de restauration")                                                    \
  T(catering0, "Geschäft in der Nähe", "Shop nearby", "Commerce à proximité")                                            \
  T(catering1, "Essen und Getränke", "Food and drinks", "Repas et boissons")                                             \
  T(catering2, "Nur Getränke", "Drinks only", "Boissons uniquement")                                                     \
  T(shopSearchTip, "Brotzeit-Einkauf in der Nähe suchen", "Find food shops nearby",                                      \
    "Chercher des commerces à proximité")                                                                                \
  T(shopBakery, "Bäcker", "Bakery", "Boulangerie")                                                                       \
  T(shopButcher, "Metzger", "Butcher", "Boucherie")                                                                      \
  T(shopGrocery, "Einkaufsmöglichkeiten", "Grocery shops", "Commerces")                                                  \
  T(cateringNotes, "Notizen zum Catering", "Catering notes", "Notes sur la restauration")                                \
  T(mapFailure, "Karte konnte nicht geöffnet werden.", "Could not open the map.", "Impossible d'ouvrir la carte.")       \
  T(helpers, "Helferverwaltung", "Helper management", "Gestion des bénévoles")                                           \
  T(helpersExpl, "Zeigt für dieses Turnier den „Helfer\"-Reiter an. Aus: keine Helferplanung für dieses Turnier.",       \
    "Shows the \"Helpers\" tab for this tournament. Off: no helper planning for this tournament.",                       \
    "Affiche l'onglet « Bénévoles » pour ce tournoi. Désactivé : aucune planification de bénévoles pour ce tournoi.")    \
  T(keepGroups, "Gruppen zusammenhalten", "Keep groups together", "Garder les groupes ensemble")                         \
  T(keepGroupsExpl,                                                                                                      \
    "Bei der Auslosung Spieler derselben Gruppe möglichst ins selbe Team / dieselbe Vorrundengruppe legen.",             \
    "During the draw, place players of the same group in the same team / preliminary group where possible.",             \
    "Au tirage, placer si possible les joueurs d'un même groupe dans la même équipe / poule.")                           \
  T(chat, "Spieler dürfen im Chat schreiben", "Players may post in the chat",                                            \
    "Les joueurs peuvent écrire dans le chat")                                                                           \
  T(chatExpl,                                                                                                            \
    "Erlaubt Spielern, Fragen zu stellen. Sonst ist der Chat ein reiner Ankündigungskanal der Turnierleitung.",          \
    "Lets players ask questions. Otherwise the chat is an announcement-only channel for the leadership.",                \
    "Permet aux joueurs de poser des questions. Sinon, le chat est un canal d'annonces réservé à la direction.")         \
  T(resultEntry, "Ergebniseingabe durch Spieler", "Result entry by players", "Saisie des résultats par les joueurs")     \
  T(resultEntryExpl, "Spieler können eigene Ergebnisse selbst eintragen, aber nicht ändern oder löschen.",               \
    "Players can enter their own results but cannot change or delete them.",                                             \
    "Les joueurs peuvent saisir leurs propres résultats mais ne peuvent ni les modifier ni les supprimer.")              \
  T(testTournament, "Testturnier", "Test tournament", "Tournoi de test")                                                 \
  T(testExpl, "Enthält keine Echtdaten und kann bei einer Bereinigung gelöscht werden.",                                 \
    "Holds no real data and may be removed during cleanup.",                                                             \
    "Ne contient aucune donnée réelle et peut être supprimé lors d'un nettoyage.")                                       \
  T(advisorButton, "Welches System passt?", "Welches System passt?", "Welches System passt?")                            \
  T(rulesButton, "Regeln", "Regeln", "Regeln")                                                                           \
  T(countUp, "Ergebnis auf Siegpunkte hochzählen", "Count result up to the target score",                                \
    "Compter le résultat jusqu''aux points de victoire")                                                                 \
  T(countUpExpl,                                                                                                         \
    "Endet ein Spiel bei Zeitablauf unter den Siegpunkten, wird der Vorsprung auf beide Ergebnisse addiert, sodass "     \
    "der Sieger die Siegpunkte erreicht (z. B. 10:5 → 13:8). Aus: das Ergebnis wird so erfasst, wie es gespielt "      \
    "wurde.",                                                                                                            \
    "When a game ends on a time limit below the target, the winner's lead is added to both scores so the winner "        \
    "reaches the target (e.g. 10:5 → 13:8). Off: the score is recorded exactly as played.",                              \
    "Si un match se termine au temps sous les points de victoire, l''avance est ajoutée aux deux scores pour que le "   \
    "gagnant atteigne la cible (p. ex. 10:5 → 13:8). Désactivé : le score est enregistré tel qu''il a été joué.")        \
  T(pointsPerWin, "Wertungspunkte je Sieg", "Points per win", "Points par victoire")                                     \
  T(pointsPerWinHelp, "Beeinflusst nur die angezeigte Punktzahl – im Pétanque gibt es kein Unentschieden.",              \
    "Affects only the displayed points – pétanque has no draws.",                                                        \
    "N'affecte que les points affichés – la pétanque n'a pas de match nul.")                                             \
  T(buchholz, "Buchholz-Wertung", "Buchholz score", "Score Buchholz")                                                    \
  T(buchholzExpl1,                                                                                                       \
    "Im Schweizer System bei Punktgleichstand zuerst die Buchholz-Zahl (Summe der Gegnersiege) werten. Aus: direkt "     \
    "das oben gewählte Kriterium.",                                                                                      \
    "In the Swiss system, break ties on the Buchholz score (sum of opponents' wins) first. Off: use the criterion "      \
    "selected above directly.",                                                                                          \
    "Dans le système suisse, départager d'abord au score Buchholz (somme des victoires des adversaires). "             \
    "Désactivé : critère choisi ci-dessus directement.")                                                                 \
  T(buchholzExpl5,                                                                                                       \
    "Optional: in der Vorrunde zusätzlich Buchholz, Fein-Buchholz und Schochzahl zur Rangfolge heranziehen. Aus "       \
    "(Standard): es zählt nur die Anzahl der Siege.",                                                                    \
    "Optional: also use Buchholz, fine Buchholz and Schoch for the qualifying ranking. Off (default): only the "         \
    "number of wins counts.",                                                                                            \
    "Facultatif : utiliser aussi Buchholz, Buchholz fin et Schoch pour le classement des qualifications. Désactivé "   \
    "(par défaut) : seul le nombre de victoires compte.")                                                                \
  T(minTeams, "Mindest-Teamzahl", "Minimum teams", "Nombre minimum d'équipes")                                           \
  T(minTeamsHelp, "Erst ab dieser Teamzahl wird ausgelost (das Feld wird in A/B geteilt). Empfohlen mindestens 8.",      \
    "The draw only runs from this team count (the field is split into A/B). At least 8 recommended.",                    \
    "Le tirage ne se lance qu'à partir de ce nombre d'équipes (le plateau est divisé en A/B). 8 minimum recommandé.")    \
  T(bAwards, "Eigene Siegerehrung fürs B-Turnier", "Own award ceremony for the B-tournament",                            \
    "Remise des prix propre au tournoi B")                                                                               \
  T(bAwardsExpl,                                                                                                         \
    "Aus: B-Turnier liefert nur die Platzierung. An: auch der B-Turnier-Sieger bekommt eine Auszeichnung.",              \
    "Off: the B-tournament only yields the placement. On: the B-winner also gets an award.",                             \
    "Désactivé : le tournoi B ne donne que le classement. Activé : le vainqueur du tournoi B reçoit aussi une "      \
    "récompense.")                                                                                                       \
  T(pairingPattern, "Paarungsmuster", "Pairing pattern", "Schéma d'appariement")                                         \
  T(pairingPatternHelp,                                                                                                  \
    "Legt fest, wie je vier aufeinanderfolgende Plätze der Tabelle gegeneinander gepaart werden. Gilt ab der "          \
    "zweiten Runde.",                                                                                                    \
    "Sets how each block of four consecutive standings positions is paired against each other. Applies from the "        \
    "second round on.",                                                                                                  \
    "Définit comment chaque bloc de quatre places consécutives du classement est apparié. S'applique à partir du "   \
    "deuxième tour.")                                                                                                    \
  T(pattern0, "Nachbarn (1-2, 3-4)", "Neighbours (1-2, 3-4)", "Voisins (1-2, 3-4)")                                      \
  T(pattern1, "Faltung (1-4, 2-3)", "Fold (1-4, 2-3)", "Pliage (1-4, 2-3)")                                              \
  T(pattern2, "Schiebung (1-3, 2-4)", "Slide (1-3, 2-4)", "Glissement (1-3, 2-4)")                                       \
  T(pattern3, "Zufallsmodus (zufällige Paarung)", "Random mode (random pairing)", "Mode aléatoire (tirage aléatoire)")   \
  T(avoidRepeats, "Wiederholungen nach Möglichkeit verhindern", "Avoid rematches where possible",                        \
    "Éviter les remises si possible")                                                                                    \
  T(avoidRepeatsExpl, "Paart wenn möglich keine Teams, die bereits gegeneinander gespielt haben.",                       \
    "Where possible, do not pair teams that have already played each other.",                                            \
    "Dans la mesure du possible, ne pas opposer des équipes qui se sont déjà rencontrées.")                              \
  T(avoidByes, "Doppelte Freilose vermeiden", "Avoid double byes", "Éviter les byes doubles")                            \
  T(avoidByesExpl, "Gibt das Freilos möglichst einem Team, das noch keines hatte.",                                      \
    "Give the bye to a team that has not had one yet, where possible.",                                                  \
    "Attribuer le bye à une équipe qui n'en a pas encore eu, si possible.")                                              \
  T(manualPairing, "Paarungen von Hand umsetzen", "Adjust pairings by hand", "Ajuster les rencontres à la main")         \
  T(manualPairingExpl,                                                                                                   \
    "Nach dem Auslosen kannst du die Paarungen anpassen, bevor die Runde startet (Verlosung läuft → bekanntgeben). "  \
    "Aus: jede Runde wird in einem Schritt ausgelost und gestartet.",                                                    \
    "After the draw you can adjust the pairings before the round starts (draw in progress → announce). Off: each "     \
    "round is drawn and started in one step.",                                                                           \
    "Après le tirage, vous pouvez ajuster les rencontres avant le début du tour (tirage en cours → annoncer). "      \
    "Désactivé : chaque tour est tiré et lancé en une étape.")                                                           \
  T(recommendPre, "Empfehlung Schweizer System: ", "Swiss system suggestion: ", "Suggestion système suisse : ")          \
  T(recommendPost, " Runden", " rounds", " tours")                                                                       \
  T(recommendPostOne, " Runde", " round", " tour")                                                                       \
  T(apply, "Übernehmen", "Apply", "Appliquer")                                                                           \
  T(selectPlayers, "Spieler auswählen", "Select players", "Sélectionner les joueurs")                                    \
  T(selectAll, "Alle auswählen", "Select all", "Tout sélectionner")                                                      \
  T(deselectAll, "Alle abwählen", "Deselect all", "Tout désélectionner")                                                 \
  T(miniHint, "Ein Miniturnier ist für etwa 18 Spieler gedacht – mehr ist möglich, kann aber unübersichtlich werden.",   \
    "A mini tournament is meant for about 18 players — more is possible but can get unwieldy.",                          \
    "Un mini-tournoi est prévu pour environ 18 joueurs — davantage est possible mais peut devenir confus.")              \
  T(noPlayersYet, "Noch keine Spieler erfasst.", "No players added yet.", "Aucun joueur ajouté pour l'instant.")         \
  T(searchHint, "Nach Name suchen", "Search by name", "Rechercher par nom")                                              \
  T(addGuest, "Gastspieler anlegen", "Add guest player", "Ajouter un joueur invité")                                     \
  T(noMatch, "Keine Treffer.", "No matches.", "Aucune correspondance.")                                                  \
  T(inactive, "Inaktiv", "Inactive", "Inactif")                                                                          \
  T(edit, "Bearbeiten", "Edit", "Modifier")                                                                              \
  T(firstName, "Vorname", "First name", "Prénom")                                                                        \
  T(lastName, "Nachname", "Last name", "Nom")                                                                            \
  T(male, "Männlich", "Male", "Homme")                                                                                   \
  T(female, "Weiblich", "Female", "Femme")                                                                               \
  T(create, "Erstellen", "Create", "Créer")                                                                              \
  T(guestCreated, "Gastspieler angelegt.", "Guest player created.", "Joueur invité créé.")                               \
  T(existingTaken, "%1 ist schon Spieler und wurde ausgewählt.", "%1 is already a player and was selected.",             \
    "%1 est déjà joueur et a été sélectionné.")                                                                          \
  T(removeTip, "Entfernen", "Remove", "Retirer")                                                                         \
  T(teamTooLarge, "%1 Spieler – dieses Format erlaubt %2 je Team.", "%1 players – this format allows %2 per team.",      \
    "%1 joueurs – ce format en permet %2 par équipe.")                                                                   \
  T(addTeam, "Team hinzufügen", "Add team", "Ajouter une équipe")                                                        \
  T(randomTeams, "Zufallsteams", "Random teams", "Équipes aléatoires")                                                   \
  T(compositionNeeds, "Mindestens 2 Teams nötig.", "At least 2 teams required.", "Au moins 2 équipes requises.")         \
  T(directors, "Turnierleiter", "Tournament directors", "Directeurs de tournoi")                                         \
  T(addDirector, "Turnierleiter hinzufügen", "Add tournament director", "Ajouter un directeur de tournoi")               \
  T(directorsExpl,                                                                                                       \
    "Nur zugewiesene Turnierleiter können dieses Turnier verwalten. Ein Turnier kann mehrere Turnierleiter haben.",      \
    "Only assigned tournament directors can manage this tournament. A tournament can have several directors.",           \
    "Seuls les directeurs de tournoi assignés peuvent gérer ce tournoi. Un tournoi peut avoir plusieurs directeurs.")    \
  T(noDirector, "Keine Turnierleiter zugewiesen.", "No tournament directors assigned.",                                  \
    "Aucun directeur de tournoi assigné.")                                                                               \
  T(noCandidate, "Keine weiteren Benutzer mit der Rolle „Turnierleiter\" verfügbar.",                                    \
    "No further users with the \"tournament director\" role available.",                                                 \
    "Aucun autre utilisateur avec le rôle « directeur de tournoi » disponible.")                                         \
  T(deadlines, "Deadline-Termine", "Deadlines", "Échéances")                                                             \
  T(deadlinesExpl, "Wer bis zur Frist kein Spiel gespielt hat, fällt eine Reihe.",                                       \
    "Anyone who has not played a game by the deadline drops down one row.",                                              \
    "Quiconque n'a pas joué de partie avant l'échéance descend d'une rangée.")                                           \
  T(addDeadline, "Frist hinzufügen", "Add deadline", "Ajouter une échéance")                                             \
  T(partlyStoredPre,                                                                                                     \
    "Das Turnier wurde angelegt, aber nicht gespeichert: ", "The tournament was created, but this was not stored: ",     \
    "Le tournoi a été créé, mais ceci n'a pas été enregistré : ")                                                        \
  T(partDirectors, "Turnierleiter", "tournament directors", "directeurs de tournoi")                                     \
  T(partRegistration, "Anmeldedaten", "registration details", "données d'inscription")                                   \
  T(partStatus, "Status", "status", "statut")                                                                            \
  T(createdThenFailed, "Das Turnier wurde angelegt; danach ist ein Fehler aufgetreten.",                                 \
    "The tournament was created; an error occurred afterwards.",                                                         \
    "Le tournoi a été créé ; une erreur s'est produite ensuite.")                                                        \
  T(noRight, "Dafür fehlt dir die Berechtigung.", "You don't have permission to do that.",                               \
    "Tu n'as pas l'autorisation de faire cela.")

KX_TEXT_TABLE(tsetupCreate, KX_TSETUP_CREATE_TEXTS)

#define KX_TSETUP_WIZARD_TEXTS(T)                                                                                      \
  T(title, "Miniturnier-Assistent", "Mini tournament assistant", "Assistant mini-tournoi")                             \
  T(estimateTip, "Voraussichtliche Spielzeit (Runden × Rundenzeit + 20 % für die Turnierverwaltung)",                  \
    "Estimated playing time (rounds × round time + 20% for tournament administration)",                                \
    "Temps de jeu estimé (tours × temps par tour + 20 % pour la gestion du tournoi)")                                  \
  T(step1, "Einstellungen", "Settings", "Réglages")                                                                    \
  T(step2, "Optionen", "Options", "Options")                                                                           \
  T(step3, "Anmeldungen", "Registrations", "Inscriptions")                                                             \
  T(step4, "Zusammenfassung", "Summary", "Résumé")                                                                     \
  T(stepPre, "Schritt ", "Step ", "Étape ")                                                                            \
  T(stepOf, " von ", " of ", " sur ")                                                                                  \
  T(stepColon, ": ", ": ", " : ")                                                                                      \
  T(back, "Zurück", "Back", "Retour")                                                                                  \
  T(next, "Weiter", "Continue", "Continuer")                                                                           \
  T(createMini, "Miniturnier anlegen", "Create mini tournament", "Créer le mini-tournoi")                              \
  T(leaveTitle, "Assistent beenden?", "Leave the assistant?", "Quitter l''assistant ?")                                \
  T(leaveText,                                                                                                         \
    "Es wurde noch kein Turnier erstellt. Möchtest du den Assistenten wirklich beenden, ohne ein Turnier zu "         \
    "erstellen?",                                                                                                      \
    "No tournament has been created yet. Do you really want to leave without creating a tournament?",                  \
    "Aucun tournoi n''a encore été créé. Voulez-vous vraiment quitter sans créer de tournoi ?")                        \
  T(leave, "Beenden", "Leave", "Quitter")                                                                              \
  T(playersPresent, "Anwesende Spieler", "Players present", "Joueurs présents")                                        \
  T(calcTip, "Konfiguration berechnen", "Calculate configuration", "Calculer la configuration")                        \
  T(suggestionApplied, "Vorschlag übernommen", "Suggestion applied", "Proposition appliquée")                          \
  T(showRules, "Regeln anzeigen", "Show rules", "Afficher les règles")                                                 \
  T(intro,                                                                                                             \
    "Spieler erfassen: vorhandene auswählen, neue per Schnellerfassung anlegen oder eine ganze Gruppe übernehmen.",    \
    "Add players: pick existing ones, quick-add new ones, or add a whole group.",                                      \
    "Ajoutez des joueurs : choisissez des existants, créez-en de nouveaux ou ajoutez tout un groupe.")                 \
  T(addExisting, "Spieler hinzufügen", "Add player", "Ajouter un joueur")                                              \
  T(countOne, " Spieler", " player", " joueur")                                                                        \
  T(countOther, " Spieler", " players", " joueurs")                                                                    \
  T(oddPre, "Achtung: ", "Note: ", "Attention : ")                                                                     \
  T(oddPlayers, " Spieler (", " players (", " joueurs (")                                                              \
  T(oddMake, ") ergeben ", ") make ", ") forment ")                                                                    \
  T(oddPost, " Teams. Da die Teamzahl ungerade ist, setzt pro Runde 1 Team aus (Freilos).",                            \
    " teams. As the team count is odd, one team sits out each round (bye).",                                           \
    " équipes. Le nombre d'équipes étant impair, une équipe est exemptée à chaque tour (bye).")                        \
  T(emptyList, "Noch keine Spieler ausgewählt. Füge sie über die Schaltflächen oben hinzu.",                           \
    "No players selected yet. Add them with the buttons above.",                                                       \
    "Aucun joueur sélectionné. Ajoutez-les avec les boutons ci-dessus.")                                               \
  T(summaryIntro, "Diese Einstellungen wurden vorbelegt – du kannst sie anschließend noch ändern.",                    \
    "These settings were pre-filled — you can still change them afterwards.",                                          \
    "Ces réglages ont été pré-remplis — vous pouvez encore les modifier ensuite.")                                     \
  T(rowDrawMode, "Auslosemodus", "Draw mode", "Mode de tirage")                                                        \
  T(rowLanes, "Bahnen", "Lanes", "Pistes")                                                                             \
  T(lanesFixed, "Feste Zuweisung", "Fixed assignment", "Attribution fixe")                                             \
  T(lanesFree, "Freie Bahnwahl", "Free lane choice", "Choix libre des pistes")                                         \
  T(yes, "Ja", "Yes", "Oui")                                                                                           \
  T(no, "Nein", "No", "Non")                                                                                           \
  T(closingNote, "Das Turnier startet mit offener Anmeldung – die Auslosung startest du danach auf dem Turnierbrett.", \
    "The tournament starts with registration open — start the draw afterwards from the board.",                        \
    "Le tournoi démarre avec les inscriptions ouvertes — lancez le tirage ensuite depuis le tableau.")                 \
  T(emptyValue, "–", "–", "–")                                                                                         \
  T(minutesField, "Verfügbare Spielzeit (Minuten)", "Available playing time (minutes)",                                \
    "Temps de jeu disponible (minutes)")                                                                               \
  T(changeover, "Wechsel- & Auswertungszeit", "Changeover & scoring time", "Temps de transition et de saisie")         \
  T(total, "Geschätzte Gesamtdauer", "Estimated total time", "Durée totale estimée")                                   \
  T(matches, "Partien pro Runde", "Matches per round", "Parties par tour")                                             \
  T(lanesNeeded, "Benötigte Bahnen", "Lanes needed", "Terrains nécessaires")                                           \
  T(calcNote, "Schätzung inkl. Zeit für Auslosung, Wege und Ergebnismeldung pro Runde.",                               \
    "Estimate including time for the draw, walking and result reporting per round.",                                   \
    "Estimation incluant le tirage, les déplacements et la saisie des résultats par tour.")

KX_TEXT_TABLE(tsetupWizard, KX_TSETUP_WIZARD_TEXTS)

#define KX_TSETUP_TAB_TEXTS(T)                                                                                           \
  T(emptyCreateTitle, "Noch kein Turnier angelegt.", "No tournament created yet.",                                       \
    "Aucun tournoi créé pour l'instant.")                                                                                \
  T(emptyCreateMsg, "Lege ein Turnier an, wähle die Teilnehmer und lose aus.",                                           \
    "Create a tournament, choose the participants and draw.",                                                            \
    "Créez un tournoi, choisissez les participants et tirez au sort.")                                                   \
  T(emptyOtherTitle, "Noch keine Turniere für dich.", "No tournaments for you yet.", "Aucun tournoi pour toi.")          \
  T(emptyOtherMsg, "Sobald dein Verein dich zu einem Turnier hinzufügt, erscheint es hier.",                             \
    "As soon as your club adds you to a tournament, it shows up here.",                                                  \
    "Dès que ton club t'ajoute à un tournoi, il apparaît ici.")                                                          \
  T(chipAll, "Alle", "All", "Tous")                                                                                      \
  T(chipActiveUpcoming, "Läuft/Anstehend", "Running/Upcoming", "En cours/À venir")                                       \
  T(chipRunning, "Läuft", "Running", "En cours")                                                                         \
  T(chipUpcoming, "Anstehend", "Upcoming", "À venir")                                                                    \
  T(chipFinished, "Beendet & Archiviert", "Finished & archived", "Terminés et archivés")                                 \
  T(chipSingle, "Tagesturnier", "Single-day", "Un jour")                                                                 \
  T(chipMulti, "Mehrtagesturnier", "Multi-day", "Plusieurs jours")                                                       \
  T(onlyDirector, "Nur Turnierleiter", "Director only", "Directeur uniquement")                                          \
  T(onlyMine, "Von mir erstellt", "Created by me", "Créés par moi")                                                      \
  T(realBadge, "ECHT", "REAL", "RÉEL")                                                                                   \
  T(startTip, "Starten", "Start", "Démarrer")                                                                            \
  T(playerOne, " Spieler", " player", " joueur")                                                                         \
  T(playerOther, " Spieler", " players", " joueurs")                                                                     \
  T(shortChampionship, "VM", "Champ.", "Champ.")                                                                         \
  T(shortMini, "Mini", "Mini", "Mini")                                                                                   \
  T(statusConfirmPre, "Turnierstatus auf „", "Change tournament status to “", "Changer le statut du tournoi en « ")      \
  T(statusConfirmPost, "“ ändern?", "”?", " » ?")                                                                        \
  T(statusBackText,                                                                                                      \
    "Das Turnier hat schon begonnen. Auslosung und Ergebnisse bleiben erhalten; die Anmeldung lässt sich wieder "       \
    "bearbeiten. Ein Team, das gespielt hat, wird beim Abmelden nicht gelöscht: Es bleibt mit seinen Spielen in der "   \
    "Wertung und wird nicht mehr ausgelost.",                                                                            \
    "The tournament has already begun. The draw and the results are kept; registration can be edited again. A team "     \
    "that has played is not deleted when withdrawn: it stays in the standings with its games and is drawn no more.",     \
    "Le tournoi a déjà commencé. Le tirage et les résultats sont conservés ; les inscriptions redeviennent "        \
    "modifiables. Une équipe qui a joué n'est pas supprimée lors de son retrait : elle reste au classement avec ses " \
    "matchs et n'est plus tirée au sort.")                                                                               \
  T(confirm, "Bestätigen", "Confirm", "Confirmer")                                                                       \
  T(trash, "Papierkorb", "Trash", "Corbeille")                                                                           \
  T(trashSubtitle, "Gelöschte Turniere werden nach 30 Tagen endgültig entfernt.",                                        \
    "Deleted tournaments are removed for good after 30 days.",                                                           \
    "Les tournois supprimés sont définitivement effacés après 30 jours.")                                                \
  T(emptyTrash, "Papierkorb leeren", "Empty trash", "Vider la corbeille")                                                \
  T(deletedOn, "Gelöscht am ", "Deleted on ", "Supprimé le ")                                                            \
  T(restore, "Wiederherstellen", "Restore", "Restaurer")                                                                 \
  T(deleteForGood, "Endgültig löschen", "Delete permanently", "Supprimer définitivement")                                \
  T(deleteOneQ,                                                                                                          \
    "Dieses Turnier endgültig löschen? Alle Spiele, Termine/Herausforderungen, Ergebnisse und Teilnehmerdaten "        \
    "werden unwiderruflich entfernt.",                                                                                   \
    "Permanently delete this tournament? All games, match dates/challenges, results and participant data will be "       \
    "removed irreversibly.",                                                                                             \
    "Supprimer définitivement ce tournoi ? Toutes les parties, rendez-vous/défis, résultats et données des "         \
    "participants seront supprimés de façon irréversible.")                                                              \
  T(emptyOneQ, "Dieses Turnier endgültig löschen? Das kann nicht rückgängig gemacht werden.",                            \
    "Delete this tournament for good? This cannot be undone.",                                                           \
    "Supprimer définitivement ce tournoi ? Cette action est irréversible.")                                              \
  T(emptyManyPre, "Alle ", "Delete all ", "Supprimer définitivement les ")                                               \
  T(emptyManyPost, " Turniere im Papierkorb endgültig löschen? Das kann nicht rückgängig gemacht werden.",               \
    " tournaments in the trash for good? This cannot be undone.",                                                        \
    " tournois de la corbeille ? Cette action est irréversible.")                                                        \
  T(restored, "Turnier wiederhergestellt.", "Tournament restored.", "Tournoi restauré.")                                 \
  T(deleted, "Turnier gelöscht.", "Tournament deleted.", "Tournoi supprimé.")

KX_TEXT_TABLE(tsetupTab, KX_TSETUP_TAB_TEXTS)

#define KX_TSETUP_FIELD_TEXTS(T)                                                                                          \
  T(tbHelp, "Primäres Kriterium, wenn Spieler/Teams sieg- bzw. punktgleich sind.",                                        \
    "Primary criterion when players/teams are level on wins/points.",                                                     \
    "Critère principal lorsque les joueurs/équipes sont à égalité.")                                                      \
  T(tbField, "Bei Punktgleichstand", "On a tie", "En cas d'égalité")                                                      \
  T(tbInfo, "Wertung bei Gleichstand", "Tie-break methods", "Méthodes de départage")                                      \
  T(tbBuchholzText,                                                                                                       \
    "Summe der Siege aller tatsächlich gespielten Gegner. Wer gegen stärkere Gegner gespielt hat, steht höher. Nur "   \
    "im Schweizer System.",                                                                                               \
    "Sum of the wins of every opponent actually played — facing tougher opponents ranks you higher. Swiss system "      \
    "only.",                                                                                                              \
    "Somme des victoires de tous les adversaires réellement rencontrés — affronter des adversaires plus forts vous "  \
    "classe plus haut. Système suisse uniquement.")                                                                       \
  T(tbFine, "Fein-Buchholz", "Fine Buchholz", "Buchholz fin")                                                             \
  T(tbFineText,                                                                                                           \
    "Fein-Buchholz: Summe der Buchholz-Zahlen aller Gegner – eine feinere Stufe direkt nach der Buchholz-Wertung. "     \
    "Nur im Schweizer System.",                                                                                           \
    "Fine Buchholz: the sum of every opponent's Buchholz score — a finer step right after Buchholz. Swiss system "      \
    "only.",                                                                                                              \
    "Buchholz fin : somme des Buchholz de tous les adversaires — un niveau plus fin juste après le Buchholz. "         \
    "Système suisse uniquement.")                                                                                         \
  T(tbSchoch, "Schoch", "Schoch", "Schoch")                                                                               \
  T(tbSchochText,                                                                                                         \
    "Schoch-Zahl: Summe der Siege der tatsächlich besiegten Gegner – belohnt Siege gegen starke Gegner. Nur im "       \
    "Schweizer System.",                                                                                                  \
    "Schoch number: the sum of the wins of the opponents actually beaten — rewards wins against strong opponents. "     \
    "Swiss system only.",                                                                                                 \
    "Nombre de Schoch : somme des victoires des adversaires réellement battus — récompense les victoires contre des " \
    "adversaires forts. Système suisse uniquement.")                                                                      \
  T(tbProgressive, "Verlaufssumme", "Progressive", "Progressif")                                                          \
  T(tbProgressiveText,                                                                                                    \
    "Verlaufssumme: die Punktesumme wird nach jeder Runde aufaddiert, frühe Siege zählen dadurch mehr. Nur im "         \
    "Schweizer System.",                                                                                                  \
    "Cumulative score: the points total is summed after every round, so early wins weigh more. Swiss system only.",       \
    "Somme cumulée : le total de points est additionné après chaque ronde, les victoires précoces comptent donc "     \
    "davantage. Système suisse uniquement.")                                                                              \
  T(tbDiffText, "Kugeldifferenz: erzielte minus kassierte Kugeln (Punkte) über alle Spiele (z. B. 13:7 ergibt +6).",      \
    "Ball difference: balls (points) scored minus conceded across all games (e.g. 13:7 gives +6).",                       \
    "Différence de boules : boules (points) marquées moins encaissées sur l'ensemble des parties (p. ex. 13:7 "        \
    "donne +6).")                                                                                                         \
  T(tbH2hText, "Ergebnis der direkten Begegnung(en) der punktgleichen Teams untereinander.",                              \
    "The result of the direct game(s) between the level teams.",                                                          \
    "Résultat de la/des rencontre(s) directe(s) entre les équipes à égalité.")                                            \
  T(tbScoredText, "Summe aller selbst erzielten Kugeln (Punkte) über alle Spiele.",                                       \
    "Total balls (points) scored across all games.", "Total des boules (points) marquées sur l'ensemble des parties.")    \
  T(tbRatioText,                                                                                                          \
    "Kugelverhältnis: erzielte Kugeln geteilt durch kassierte Kugeln (höher ist besser). Beispiel: 52:26 ergibt "       \
    "2,00. Wer nichts kassiert hat, steht ganz oben.",                                                                    \
    "Ball ratio: balls scored divided by balls conceded (higher is better). Example: 52:26 gives 2.00. A competitor "     \
    "that conceded nothing ranks first.",                                                                                 \
    "Rapport de boules : boules marquées divisées par boules encaissées (plus c'est élevé, mieux c'est). Exemple : " \
    "52:26 donne 2,00. Qui n'a rien encaissé est en tête.")                                                               \
  T(lanesHeading, "Bahnen für dieses Turnier", "Lanes for this tournament", "Pistes pour ce tournoi")                     \
  T(lanesAll, "Alle", "All", "Toutes")                                                                                    \
  T(lanesNeededPre, "Benötigt: ", "Needed: ", "Nécessaires : ")                                                           \
  T(lanesSelectedPre, " · Ausgewählt: ", " · Selected: ", " · Sélectionnées : ")                                          \
  T(lanesShort, "Es sind weniger Bahnen ausgewählt als benötigt.", "Fewer lanes selected than needed.",                   \
    "Moins de pistes sélectionnées que nécessaire.")                                                                      \
  T(saveTemplateTitle, "Vorlage speichern", "Save template", "Enregistrer le modèle")                                     \
  T(templateName, "Vorlagenname", "Template name", "Nom du modèle")                                                       \
  T(save, "Speichern", "Save", "Enregistrer")                                                                             \
  T(noTemplates, "Noch keine Vorlagen gespeichert.", "No templates saved yet.", "Aucun modèle enregistré.")

KX_TEXT_TABLE(tsetupFields, KX_TSETUP_FIELD_TEXTS)

#define KX_TSETUP_DOCS_TEXTS(T)                                                                                \
  T(scoringRules, "Wertung & Regeln", "Scoring & rules", "Règles & barème")                                    \
  T(registrationList, "Anmeldeliste", "Registration list", "Liste d'inscription")                              \
  T(teamCards, "Mannschaftskarten", "Team cards", "Cartes d'équipe")                                           \
  T(dialogTitle, "Unterlagen auswählen", "Select documents", "Sélectionner les documents")                     \
  T(coverSheet, "Deckblatt", "Cover sheet", "Page de garde")                                                   \
  T(rows, "Zeilen", "Rows", "Lignes")                                                                          \
  T(cardCount, "Anzahl Mannschaftskarten", "Number of team cards", "Nombre de cartes d'équipe")                \
  T(cardCountHelp, "Eine Karte pro Team.", "One card per team.", "Une carte par équipe.")                      \
  T(superExpl, "Wechselnde Mannschaften: vor jeder Runde wird neu zusammengelost.",                            \
    "Shuffled teams: re-drawn before every round.", "Équipes mélangées : retirées au sort avant chaque tour.") \
  T(formeeExpl, "Feste Mannschaften, die das ganze Turnier über zusammenbleiben.",                             \
    "Fixed teams that stay together for the whole tournament.",                                                \
    "Équipes fixes qui restent ensemble durant tout le tournoi.")                                              \
  T(playingTime, "Voraussichtliche Spielzeit", "Estimated playing time", "Durée de jeu prévue")

KX_TEXT_TABLE(tsetupDocs, KX_TSETUP_DOCS_TEXTS)
