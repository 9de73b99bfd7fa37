/*
 * Gathers the labels, headings and messages for printed documents and their preview into one list
 * with German, English and French side by side. The list is a macro that applies T to each entry,
 * and KX_TEXT_TABLE receives it at the end under the name pdf. The entries are grouped by where
 * they appear, from file names and preview controls to ladder, championship, registration, helper
 * and team documents. None of them contains a numbered placeholder, so a changing value such as a
 * group or an error has to be joined to the text by the code that uses it.
 */
#pragma once
// Texts of the PDF documents, their preview and the championship documents.
// The tip sheet is German in every language and lives with the documents.
#include "l10n/text.h"

// Equal wording in one language does not make two entries interchangeable. laneWord and court are
// both "Bahn" in German, but "Lane" and "Court" in English; player and players are both "Spieler",
// but differ in English and French. Merging them by their German text would put the wrong word
// into the other languages. The file labels differ from one another within each language, which
// keeps documents of the same tournament apart, and they contain no slash or colon, which file
// systems may reject in a name. The section notes must stay in block form: after a line comment,
// the trailing backslash would pull the following entries into the comment.
#define KX_PDF_TEXTS(T)                                                                                       \
  T(saveLabel, "PDF speichern", "Save PDF", "Enregistrer le PDF")                                             \
  T(previewTitle, "PDF-Vorschau", "PDF preview", "Aperçu du PDF")                                             \
  T(exportFailed, "PDF-Export fehlgeschlagen: ", "PDF export failed: ", "Échec de l'export PDF : ")           \
  /* file labels: the part of a file name after the tournament's name */                                      \
  T(fileDocuments, "Unterlagen", "Documents", "Documents")                                                    \
  T(fileCertificate, "Urkunde", "Certificate", "Certificat")                                                  \
  T(filePlacings, "Platzierung", "Placings", "Classement")                                                    \
  T(fileGroupGames, "Gruppenspiele", "Group games", "Matchs de poule")                                        \
  T(fileSummary, "Zusammenfassung", "Summary", "Résumé")                                                      \
  T(fileGameHistory, "Spielhistorie", "Game history", "Historique des parties")                               \
  T(fileRegistrations, "Anmeldeliste", "Registration list", "Liste des inscriptions")                         \
  T(fileTeamRegistrations, "Anmeldeliste Teams", "Registration list teams", "Liste des inscriptions équipes") \
  T(fileHelperPlan, "Helferplan", "Helper plan", "Plan des bénévoles")                                        \
  T(fileHelperList, "Helferliste", "Helper list", "Liste des bénévoles")                                      \
  T(fileEventParticipants, "Teilnehmerliste", "Participant list", "Liste des participants")                   \
  T(fileEventAttendance, "Anwesenheitsliste", "Attendance list", "Liste de présence")                         \
  T(fileChallenge, "Challenge", "Challenge", "Challenge")                                                     \
  T(fileSeason, "Saison", "Season", "Saison")                                                                 \
  T(fileTips, "Tipps", "Tips", "Astuces")                                                                     \
  /* preview */                                                                                               \
  T(singlePage, "Einzelseite", "Single page", "Page unique")                                                  \
  T(twoPages, "Doppelseite", "Two pages", "Double page")                                                      \
  T(overview, "Übersicht", "Overview", "Vue d'ensemble")                                                      \
  T(previousPage, "Vorige Seite", "Previous page", "Page précédente")                                         \
  T(nextPage, "Nächste Seite", "Next page", "Page suivante")                                                  \
  T(zoomOut, "Verkleinern", "Zoom out", "Zoom arrière")                                                       \
  T(zoomIn, "Vergrößern", "Zoom in", "Zoom avant")                                                            \
  T(print, "Drucken", "Print", "Imprimer")                                                                    \
  T(previewFailed, "Vorschau konnte nicht erstellt werden", "Could not create the preview",                   \
    "Impossible de créer l'aperçu")                                                                           \
  T(retry, "Erneut versuchen", "Try again", "Réessayer")                                                      \
  T(noPages, "Keine Vorschau verfügbar.", "No preview available.", "Aucun aperçu disponible.")                \
  /* pyramid ladder */                                                                                        \
  T(pyramidTitle, "Pyramide", "Pyramid", "Pyramide")                                                          \
  T(rankingTitle, "Rangliste", "Ranking", "Classement")                                                       \
  T(trophiesTitle, "Pokale", "Trophies", "Trophées")                                                          \
  T(rowLabel, "Reihe", "Row", "Rangée")                                                                       \
  T(posLabel, "Pos.", "Pos.", "Pos.")                                                                         \
  T(playerLabel, "Spieler", "Player", "Joueur")                                                               \
  T(gamesLabel, "Sp.", "GP", "J")                                                                             \
  T(winsShortLabel, "S", "W", "V")                                                                            \
  T(lossesShortLabel, "N", "L", "D")                                                                          \
  T(pointsForLabel, "Pkt+", "Pts+", "Pts+")                                                                   \
  T(pointsAgainstLabel, "Pkt−", "Pts−", "Pts−")                                                               \
  T(diffLabel, "Diff", "Diff", "Diff")                                                                        \
  T(historyTitle, "Spielhistorie", "Game History", "Historique des parties")                                  \
  T(dateLabel, "Datum", "Date", "Date")                                                                       \
  T(challengerLabel, "Herausforderer", "Challenger", "Challengeur")                                           \
  T(opponentLabel, "Gegner", "Opponent", "Adversaire")                                                        \
  T(resultLabel, "Ergebnis", "Result", "Résultat")                                                            \
  T(notesLabel, "Notizen", "Notes", "Notes")                                                                  \
  /* club championship */                                                                                     \
  T(championshipRankingTitle, "Gesamtplatzierung", "Overall ranking", "Classement général")                   \
  T(groupsTitle, "Vorrunde", "Group stage", "Phase de poules")                                                \
  T(winsLabel, "Siege", "Wins", "Victoires")                                                                  \
  T(pointsLabel, "Punkte", "Score", "Score")                                                                  \
  T(groupPrefix, "Gruppe ", "Group ", "Poule ")                                                               \
  T(secondLeg, "Rückspiel", "Second leg", "Match retour")                                                     \
  T(firstLeg, "Hinspiel", "First leg", "Match aller")                                                         \
  T(aggregate, "Gesamt", "Aggregate", "Cumul")                                                                \
  T(bracketTitle, "Baum", "Bracket", "Arbre")                                                                 \
  T(summaryTitle, "Zusammenfassung", "Summary", "Récapitulatif")                                              \
  T(awardsHeading, "Auszeichnungen", "Awards", "Récompenses")                                                 \
  T(statisticsHeading, "Statistik", "Statistics", "Statistiques")                                             \
  T(statGames, "Spiele gesamt", "Total games", "Total des parties")                                           \
  T(statBalls, "Kugeln gesamt", "Total balls", "Total des boules")                                            \
  T(statAverage, "⌀ Kugeln pro Spiel", "Avg balls per game", "Moyenne de boules par partie")                  \
  T(statBiggestWin, "Höchster Sieg", "Biggest win", "Plus large victoire")                                    \
  T(statClosestGame, "Knappste Partie", "Closest game", "Partie la plus serrée")                              \
  T(statMostGames, "Meiste Spiele bestritten", "Most games played", "Plus de parties jouées")                 \
  T(statFinalists, "Finalteilnehmer", "Finalists", "Finalistes")                                              \
  T(statGroupWinners, "Gruppensieger", "Group winners", "Vainqueurs de poule")                                \
  T(statTopLane, "Meistgespielte Bahn", "Most-played lane", "Piste la plus jouée")                            \
  T(laneWord, "Bahn", "Lane", "Piste")                                                                        \
  T(awardChampion, "Turniersieger", "Champion", "Champion")                                                   \
  T(awardMostWins, "Meiste Siege", "Most wins", "Plus de victoires")                                          \
  T(awardTopScorer, "Topscorer (Kugeln)", "Top scorer (balls)", "Meilleur marqueur (boules)")                 \
  T(awardBestDefense, "Beste Defensive (wenigste erhaltene)", "Best defense (fewest conceded)",               \
    "Meilleure défense (moins encaissé)")                                                                     \
  T(awardBestDiff, "Bestes Punktverhältnis", "Best point difference", "Meilleure différence de points")       \
  /* tournament documents */                                                                                  \
  T(docsTitle, "Turnier-Unterlagen", "Tournament documents", "Documents du tournoi")                          \
  T(organizer, "Veranstalter", "Organizer", "Organisateur")                                                   \
  T(location, "Ort", "Location", "Lieu")                                                                      \
  T(contents, "Inhalt", "Contents", "Sommaire")                                                               \
  T(scoringRules, "Wertung & Regeln", "Scoring & rules", "Règles & barème")                                   \
  T(explanations, "Erläuterungen", "Explanations", "Explications")                                            \
  T(registrationList, "Anmeldeliste", "Registration list", "Liste d'inscription")                             \
  T(teamCards, "Mannschaftskarten", "Team cards", "Cartes d'équipe")                                          \
  T(name, "Name", "Name", "Nom")                                                                              \
  T(teamName, "Teamname", "Team name", "Nom de l'équipe")                                                     \
  T(club, "Verein", "Club", "Club")                                                                           \
  T(present, "Anwesend", "Present", "Présent")                                                                \
  T(court, "Bahn", "Court", "Terrain")                                                                        \
  T(player, "Spieler", "Player", "Joueur")                                                                    \
  T(round, "Runde", "Round", "Tour")                                                                          \
  T(team, "Team", "Team", "Équipe")                                                                           \
  /* attendance and player lists */                                                                           \
  T(directors, "Turnierleiter", "Tournament directors", "Directeurs de tournoi")                              \
  T(preferredTeam, "Wunsch-Team", "Preferred team", "Équipe souhaitée")                                       \
  T(comment, "Kommentar", "Comment", "Commentaire")                                                           \
  T(presentShort, "Anw.", "Pres.", "Prés.")                                                                   \
  T(fee, "Startg.", "Fee", "Frais")                                                                           \
  T(noTeam, "Ohne Team", "No team", "Sans équipe")                                                            \
  T(players, "Spieler", "Players", "Joueurs")                                                                 \
  T(teamCard, "Mannschaftsk.", "Team card", "Carte d'équipe")                                                 \
  T(email, "E-Mail", "Email", "E-mail")                                                                       \
  T(phone, "Telefon", "Phone", "Téléphone")                                                                   \
  /* helper roster */                                                                                         \
  T(helperPlan, "Helferplan", "Helper plan", "Plan des bénévoles")                                            \
  T(time, "Zeit", "Time", "Horaire")                                                                          \
  T(task, "Tätigkeit", "Task", "Tâche")                                                                       \
  T(helpers, "Helfer", "Helpers", "Bénévoles")                                                                \
  /* team tournaments */                                                                                      \
  T(turnierSummaryTitle, "Turnierzusammenfassung", "Tournament summary", "Récapitulatif du tournoi")          \
  T(standingsHeading, "Tabelle", "Standings", "Classement")                                                   \
  T(roundInfoTitle, "Runden-Informationen", "Round information", "Informations sur les tours")                \
  T(drawHeading, "Auslosung", "Draw", "Tirage")                                                               \
  T(pairingsHeading, "Paarungen", "Pairings", "Rencontres")                                                   \
  T(manualPairing, "Manuelle Paarung", "Manual pairing", "Appariement manuel")                                \
  T(bye, "Freilos", "Bye", "Exempt")                                                                          \
  T(recorded, "erfasst", "recorded", "saisi")                                                                 \
  T(changed, "geändert", "changed", "modifié")                                                                \
  T(open, "offen", "open", "ouvert")

// Texts meant to be continued carry their own space: groupPrefix followed by A gives "Gruppe A",
// and exportFailed ends in a colon and a space, ready for the reason. laneWord has no such space,
// so a number after it needs one added. The column heads are abbreviated per language, for example
// wins as S, W and V, and losses as N, L and D; a longer word there takes more room in a narrow
// column. Some texts use characters outside ASCII, such as the minus sign in pointsAgainstLabel
// and the sign that opens the German statAverage, so the font they are drawn with must contain
// them.
KX_TEXT_TABLE(pdf, KX_PDF_TEXTS)
