/*
 * Provides the German, English and French wording for the whole course of a registration: entering
 * players, forming teams, fees, waiting list, withdrawal, the draw, and going back to registration
 * or resuming play. Some entries are complete sentences, some are patterns with %1, and some are
 * fragments to be placed before or after a value, so the calling code has to know which kind it
 * uses. Several questions and hints also promise what an action will do, which ties their wording
 * to the behaviour of the tournament code. The list macro feeds the table line at the end, which
 * makes turnierRegistration out of it.
 */
#pragma once
// Texts of the registration desk of a team tournament.
#include "l10n/text.h"

// Keys ending in Pre or Post are fragments that carry their own spaces, so they are joined to the
// value without adding any: notePre, 5 and unpaidPost give "Note: 5 participants have not paid the
// entry fee yet." Trimming these texts would glue the words together. feeOpenPre goes before a
// count and then feeTeamsOpenPost or feePlayersOpenPost, while feeAllPaid is already a full
// sentence. A plain double quote inside a text, as in withdrawQuestion, must stay escaped or it
// would end the literal. The 6 boules of a solo team are written out in both soloBalls and
// allowSolo, so the two have to change together.
#define KX_TURNIER_REGISTRATION_TEXTS(T)                                                                                 \
  T(listTab, "Anmeldeliste", "Registration list", "Liste des inscriptions")                                              \
  T(teamsTab, "Teams", "Teams", "Équipes")                                                                               \
  T(pleaseWait, "Bitte warten …", "Please wait …", "Veuillez patienter …")                                               \
  T(remove, "Entfernen", "Remove", "Retirer")                                                                            \
  T(removeFromTeam, "Aus Team entfernen", "Remove from team", "Retirer de l'équipe")                                     \
  T(present, "Anwesend", "Present", "Présent")                                                                           \
  T(makeActive, "Aktiv setzen", "Make active", "Rendre actif")                                                           \
  T(toWaitingList, "Auf Warteliste", "Move to waiting list", "Mettre en liste d'attente")                                \
  T(assignTeam, "Team zuweisen", "Assign team", "Attribuer une équipe")                                                  \
  T(newTeam, "Neues Team", "New team", "Nouvelle équipe")                                                                \
  T(teamFull, "Team ist voll (%1 Spieler).", "Team is full (%1 players).", "L'équipe est complète (%1 joueurs).")        \
  T(teamFullOne, "Team ist voll (%1 Spieler).", "Team is full (%1 player).", "L'équipe est complète (%1 joueur).")       \
  T(member, "Mitglied", "Member", "Membre")                                                                              \
  T(wish, "Wunsch-Team", "Preferred team", "Équipe souhaitée")                                                           \
  T(date, "Datum", "Date", "Date")                                                                                       \
  T(recordedBy, "Erfasst von", "Recorded by", "Saisi par")                                                               \
  T(paid, "Bezahlt", "Paid", "Payé")                                                                                     \
  T(open, "Offen", "Open", "Dû")                                                                                         \
  T(hasGames, "Spieler hat schon Spiele und kann nicht entfernt werden.",                                                \
    "This player already has games and cannot be removed.",                                                              \
    "Ce joueur a déjà des parties et ne peut pas être retiré.")                                                          \
  T(addTeam, "Team hinzufügen", "Add team", "Ajouter une équipe")                                                        \
  T(fromWishes, "Teams aus Wunschteams bilden", "Form teams from wish names", "Former les équipes selon les souhaits")   \
  T(randomTeams, "Zufällige Teams bilden", "Form random teams", "Former des équipes aléatoires")                         \
  T(randomTeamsText,                                                                                                     \
    "Für alle noch nicht zugeordneten Spieler werden Teams mit zufälligen Namen gebildet und die Spieler zufällig "   \
    "zugeordnet. Fortfahren?",                                                                                           \
    "Random teams with random names are created for all still-unassigned players, and the players are assigned "         \
    "at random. Continue?",                                                                                              \
    "Des équipes aux noms aléatoires sont créées pour tous les joueurs encore non attribués, qui y sont répartis " \
    "au hasard. Continuer ?")                                                                                            \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                            \
  T(save, "Speichern", "Save", "Enregistrer")                                                                            \
  T(noneAssigned, "Keine Spieler eingeteilt", "No players assigned", "Aucun joueur réparti")                             \
  T(oneAssigned, "1 Spieler in ein Team eingeteilt", "1 player assigned to a team",                                      \
    "1 joueur réparti dans une équipe")                                                                                  \
  T(manyAssignedPost, " Spieler in Teams eingeteilt", " players assigned to teams",                                      \
    " joueurs répartis dans des équipes")                                                                                \
  T(noWishTeams, "Keine offenen Wunschteams zum Einteilen gefunden.", "No open wish teams found to assign.",             \
    "Aucun souhait d'équipe à répartir.")                                                                                \
  T(teamName, "Teamname", "Team name", "Nom de l'équipe")                                                                \
  T(randomName, "Zufälligen Namen vergeben", "Assign a random name", "Attribuer un nom aléatoire")                       \
  T(drawAndStart, "Auslosen und starten", "Draw and start", "Tirer et démarrer")                                         \
  T(finishRegistration, "Anmeldung abschließen", "Finish registration", "Terminer les inscriptions")                     \
  T(drawConfirm, "Das Turnier wird ausgelost und gestartet. Danach ist die Anmeldung nicht mehr möglich. Fortfahren?",   \
    "The tournament will be drawn and started. Registration won't be possible afterwards. Continue?",                    \
    "Le tournoi va être tiré et démarré. Les inscriptions ne seront plus possibles. Continuer ?")                        \
  T(notePre, "Achtung: ", "Note: ", "Attention : ")                                                                      \
  T(unpaidPost, " Teilnehmer haben das Startgeld noch nicht bezahlt.",                                                   \
    " participants have not paid the entry fee yet.", " participants n'ont pas encore payé les frais d'inscription.")    \
  T(cannotRedraw, "Neu auslosen nicht möglich — es wurden bereits Spiele erfasst.",                                      \
    "Cannot redraw — games have already been recorded.",                                                                 \
    "Nouveau tirage impossible — des parties ont déjà été enregistrées.")                                                \
  T(twoTeams, "Mindestens 2 Teams nötig.", "At least 2 teams required.", "Au moins 2 équipes requises.")                 \
  T(drawing, "Auslosung läuft …", "Drawing …", "Tirage en cours …")                                                      \
  T(addPlayer, "Spieler hinzufügen", "Add player", "Ajouter un joueur")                                                  \
  T(quickAdd, "Schnellerfassung", "Quick add", "Saisie rapide")                                                          \
  T(addingPlayers, "Spieler werden hinzugefügt …", "Adding players …", "Ajout des joueurs …")                            \
  T(noPlayersYet, "Noch keine Spieler erfasst.", "No players added yet.", "Aucun joueur ajouté pour l'instant.")         \
  T(appended, "An letzter Reihe angehängt.", "Appended to the last row.", "Ajouté au dernier rang.")                     \
  T(composeTeams, "Teams zusammenstellen", "Compose teams", "Composer les équipes")                                      \
  T(next, "Weiter", "Next", "Suivant")                                                                                   \
  T(withoutTeamFilter, "Ohne Team", "Without team", "Sans équipe")                                                       \
  T(withoutTeamGroup, "Noch ohne Team", "Not in a team yet", "Pas encore d'équipe")                                      \
  T(waitingList, "Warteliste", "Waiting list", "Liste d'attente")                                                        \
  T(atLeastFour, "Mindestens 4 Spieler zum Auslosen.", "At least 4 players to draw.",                                    \
    "Au moins 4 joueurs pour le tirage.")                                                                                \
  T(notAllTeamed, "Es haben noch nicht alle Spieler ein Team gebildet.", "Not all players have formed a team yet.",      \
    "Tous les joueurs n'ont pas encore formé d'équipe.")                                                                 \
  T(participantsPost, " Teilnehmer", " participants", " participants")                                                   \
  T(participantPostOne, " Teilnehmer", " participant", " participant")                                                   \
  T(teamsPost, " Teams", " teams", " équipes")                                                                           \
  T(teamPostOne, " Team", " team", " équipe")                                                                            \
  T(markAllPaid, "Startgeld für alle abhaken", "Mark entry fee paid for all", "Marquer les frais payés pour tous")       \
  T(feeOpenPre, "Startgeld: ", "Entry fee: ", "Frais d'inscription : ")                                                  \
  T(feeTeamsOpenPost, " Teams noch offen.", " teams still open.", " équipes encore dues.")                               \
  T(feePlayersOpenPost, " Spieler noch offen.", " players still open.", " joueurs encore dus.")                          \
  T(feeAllPaid, "Startgeld: alle bezahlt.", "Entry fee: all paid.", "Frais d'inscription : tout est payé.")              \
  T(editTeam, "Team bearbeiten", "Edit team", "Modifier l'équipe")                                                       \
  T(addMember, "Spieler zum Team hinzufügen", "Add player to team", "Ajouter un joueur à l'équipe")                      \
  T(withdrawTeam, "Team abmelden", "Withdraw team", "Désinscrire l'équipe")                                              \
  T(withdrawn, "Team abgemeldet.", "Team withdrawn.", "Équipe désinscrite.")                                             \
  T(withdrawnPromoted, "Team abgemeldet – nächstes Wartelisten-Team nachgerückt.",                                       \
    "Team withdrawn – the next waitlisted team moved up.",                                                               \
    "Équipe désinscrite – l'équipe suivante de la liste d'attente monte.")                                               \
  T(inOtherTeamPost,                                                                                                     \
    " ist bereits in einer anderen Mannschaft eingetragen. Ein Spieler kann nicht in zwei Mannschaften sein.",           \
    " is already in another team. A player cannot be in two teams.",                                                     \
    " fait déjà partie d'une autre équipe. Un joueur ne peut pas être dans deux équipes.")                               \
  T(incomplete, "Unvollständig", "Incomplete", "Incomplète")                                                             \
  T(soloBalls, "Solo · 6 Kugeln", "Solo · 6 boules", "Solo · 6 boules")                                                  \
  T(ballsEach, "je %1 Kugeln", "%1 boules each", "%1 boules chacun")                                                     \
  T(oneBye, "Bei dieser Teamanzahl wird 1 Freilos vergeben.", "1 bye will be assigned with this number of teams.",       \
    "Avec ce nombre d'équipes, 1 exempt sera attribué.")                                                                 \
  T(manyByes, "Bei dieser Teamanzahl werden %1 Freilose vergeben.",                                                      \
    "%1 byes will be assigned with this number of teams.", "Avec ce nombre d'équipes, %1 exempts seront attribués.")     \
  T(expandTeams, "Teams ausklappen", "Expand teams", "Déplier les équipes")                                              \
  T(collapseTeams, "Teams einklappen", "Collapse teams", "Replier les équipes")                                          \
  T(renameTeam, "Team umbenennen", "Rename team", "Renommer l'équipe")                                                   \
  T(markAllPaidQuestion, "Das Startgeld für alle Teilnehmer als bezahlt markieren?",                                     \
    "Mark the entry fee as paid for every participant?",                                                                 \
    "Marquer les frais d'inscription comme payés pour tous les participants ?")                                          \
  T(withdrawQuestion, "„%1\" wirklich abmelden? Bei freiem Platz rückt das erste Team der Warteliste nach.",             \
    "Withdraw \"%1\"? If a slot frees up, the first waitlisted team moves up.",                                          \
    "Désinscrire « %1 » ? Si une place se libère, la première équipe de la liste d'attente monte.")                      \
  T(withdrawPlayedQuestion,                                                                                              \
    "„%1\" abmelden? Das Team hat schon gespielt: Es bleibt mit seinen Spielen in der Wertung, wird nicht mehr "       \
    "ausgelost, und seine offenen Spiele gehen kampflos an den Gegner.",                                                 \
    "Withdraw \"%1\"? The team has already played: it stays in the standings with its games, is drawn no more, "         \
    "and its open games go to the opponent without play.",                                                               \
    "Désinscrire « %1 » ? L'équipe a déjà joué : elle reste au classement avec ses matchs, n'est plus tirée au " \
    "sort et ses matchs non joués reviennent à l'adversaire sans jouer.")                                                \
  T(resumeTournament, "Turnier fortsetzen", "Resume tournament", "Reprendre le tournoi")                                 \
  T(resumeHint,                                                                                                          \
    "Es wurden schon Spiele erfasst: Auslosung und Ergebnisse bleiben, das Turnier geht mit ihnen weiter.",              \
    "Games have already been recorded: the draw and the results stay, and the tournament goes on with them.",            \
    "Des parties ont déjà été enregistrées : le tirage et les résultats restent, et le tournoi continue avec eux.")      \
  T(setBackHint, "Das Turnier nimmt wieder Anmeldungen an; die Runden ruhen, bis es fortgesetzt wird.",                  \
    "The tournament takes registrations again; its rounds rest until it is resumed.",                                    \
    "Le tournoi accepte de nouveau des inscriptions ; ses tours attendent sa reprise.")                                  \
  T(withdrawnBadge, "Abgemeldet", "Withdrawn", "Désinscrite")                                                            \
  T(somethingWrong, "Etwas ist schiefgelaufen.", "Something went wrong.", "Une erreur s'est produite.")                  \
  T(leftoverQuestion, "%1 Spieler noch ohne Team – auf bestehende Teams verteilen?",                                     \
    "%1 players still have no team – distribute them onto the existing teams?",                                          \
    "%1 joueurs sont encore sans équipe – les répartir dans les équipes existantes ?")                                   \
  T(leftoverQuestionOne, "%1 Spieler noch ohne Team – auf bestehende Teams verteilen?",                                  \
    "%1 player still has no team – distribute them onto the existing teams?",                                            \
    "%1 joueur est encore sans équipe – le répartir dans les équipes existantes ?")                                      \
  T(allowSolo, "Solo-Teams erlauben (6 Kugeln)", "Allow solo teams (6 boules)",                                          \
    "Autoriser les équipes solo (6 boules)")                                                                             \
  T(distribute, "Auf Teams verteilen", "Distribute onto teams", "Répartir dans les équipes")                             \
  T(nothingToDistribute, "Keine Spieler zum Verteilen.", "No players to distribute.", "Aucun joueur à répartir.")        \
  T(distributed, "%1 Spieler verteilt.", "%1 players distributed.", "%1 joueurs répartis.")                              \
  T(distributedOne, "%1 Spieler verteilt.", "%1 player distributed.", "%1 joueur réparti.")                              \
  T(previewTitle, "Verteilung – Vorschau", "Distribution – preview", "Répartition – aperçu")                             \
  T(becomesTriplette, "wird Triplette", "becomes a triplette", "devient une triplette")                                  \
  T(apply, "Anwenden", "Apply", "Appliquer")                                                                             \
  T(ownSoloTeam, "eigenes Team (Solo)", "own team (solo)", "équipe propre (solo)")                                       \
  T(tipsTitle, "Tipps & Tricks fürs erste Turnier", "Tips & tricks for your first tournament",                           \
    "Conseils & astuces pour votre premier tournoi")                                                                     \
  T(gotIt, "Verstanden, nicht mehr anzeigen", "Got it, don't show again", "Compris, ne plus afficher")                   \
  T(printListTitle, "Anmeldeliste drucken", "Print registration list", "Imprimer la liste des inscriptions")             \
  T(printListQuestion, "Wie soll die Liste ausgegeben werden?", "How should the list be printed?",                       \
    "Comment la liste doit-elle être imprimée ?")                                                                        \
  T(layoutGrouped, "Gruppiert (eine Zeile pro Spieler)", "Grouped (one row per player)",                                 \
    "Groupée (une ligne par joueur)")                                                                                    \
  T(layoutTeamRows, "Eine Zeile pro Team (Querformat)", "One row per team (landscape)",                                  \
    "Une ligne par équipe (paysage)")                                                                                    \
  T(noneToExport, "Keine Teilnehmer zum Exportieren.", "No participants to export.", "Aucun participant à exporter.")    \
  T(noParticipants, "Noch keine Anmeldungen.", "No registrations yet.", "Aucune inscription pour l'instant.")            \
  T(searchByName, "Nach Name suchen", "Search by name", "Rechercher par nom")                                            \
  T(genderLabel, "Geschlecht", "Gender", "Sexe")                                                                         \
  T(residence, "Heimatort", "Home town", "Ville")                                                                        \
  T(noMatches, "Keine Treffer.", "No matches.", "Aucun résultat.")                                                       \
  T(newPlayer, "Neuer Spieler", "New Player", "Nouveau joueur")                                                          \
  T(createPlayer, "Erstellen", "Create", "Créer")                                                                        \
  T(selectAll, "Alle auswählen", "Select all", "Tout sélectionner")                                                      \
  T(deselectAll, "Alle abwählen", "Deselect all", "Tout désélectionner")                                                 \
  T(addChosen, "Hinzufügen", "Add", "Ajouter")                                                                           \
  T(noParticipantsTitle, "Keine Teilnehmer", "No participants", "Aucun participant")                                     \
  T(oneParticipant, "1 Teilnehmer", "1 participant", "1 participant")                                                    \
  T(addGroup, "Gruppe hinzufügen", "Add group", "Ajouter un groupe")

// Singular keys look redundant in German but are not: teamFull and teamFullOne match there,
// because "Spieler" has one form, while English and French differ. The caller picks by count, so 1
// leads to distributedOne, "1 player distributed.", and 4 to distributed, "4 players distributed."
// oneBye and oneAssigned have the 1 written in and take no value. The withdrawal questions are
// chosen by whether the team has played: withdrawQuestion announces that a waitlisted team may
// move up, withdrawPlayedQuestion that the team stays in the standings and its open games go to
// the opponent. Whoever changes those rules must change these texts in all three languages.
KX_TEXT_TABLE(turnierRegistration, KX_TURNIER_REGISTRATION_TEXTS)
