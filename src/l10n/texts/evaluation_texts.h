/*
 * Gathers the wording for standings, rankings, awards and player comparisons as entries of a name
 * plus a German, an English and a French string, then passes the whole list to KX_TEXT_TABLE as
 * evaluation. None of these strings has a numbered slot, so a text that goes with a number is a
 * fragment to be joined to it outside the string. That makes leading spaces and separate singular
 * entries part of the wording. The position of a string alone decides its language, so swapping
 * two strings still compiles but shows the wrong language.
 */
#pragma once
// Texts of the standings and evaluation tab: its tabs and exports, the
// ranking, trophies, player profile, season leaderboard, head-to-head,
// position history and the evaluation presentation.
#include "l10n/text.h"

// The leading space in directGames and directGameOne is the gap after the number: 4 joins to "4
// head-to-head games" and 1 to "1 head-to-head game"; trimming it would give "4head-to-head
// games". gamesWord has no such space, so the gap must come from where it is used. Entries whose
// text is the same in all languages, such as versus, still give three strings, because a T with
// four parameters rejects a shorter call. chartCaption tells the reader that higher means better,
// so it fits a chart with first place at the top and would mislead if the axis were turned round.
#define KX_EVALUATION_TEXTS(T)                                                                                     \
  /* tabs */                                                                                                       \
  T(tabPyramid, "Pyramide", "Pyramid", "Pyramide")                                                                 \
  T(tabRanking, "Rangliste", "Ranking", "Classement")                                                              \
  T(tabTrophies, "Pokale", "Trophies", "Trophées")                                                                 \
  T(tabOverall, "Gesamtplatzierung", "Overall ranking", "Classement général")                                      \
  T(tabBracket, "Baum", "Bracket", "Arbre")                                                                        \
  T(tabTable, "Tabelle", "Standings", "Classement")                                                                \
  T(noTournament, "Kein Turnier vorhanden.", "No tournament available.", "Aucun tournoi disponible.")              \
  /* app bar and exports */                                                                                        \
  T(leaderboardTooltip, "Saison-Bestenliste", "Season leaderboard", "Classement de la saison")                     \
  T(pdfTooltip, "PDF-Export", "PDF export", "Export PDF")                                                          \
  T(pdfPyramid, "Pyramide als PDF", "Pyramid as PDF", "Pyramide en PDF")                                           \
  T(pdfRanking, "Rangliste als PDF", "Ranking as PDF", "Classement en PDF")                                        \
  T(pdfTrophies, "Pokale als PDF", "Trophies as PDF", "Trophées en PDF")                                           \
  T(pdfHistory, "Spielhistorie als PDF", "Game history as PDF", "Historique des parties en PDF")                   \
  T(pdfChampRanking, "Gesamtplatzierung (PDF)", "Overall ranking (PDF)", "Classement général (PDF)")               \
  T(pdfChampGroups, "Gruppenspiele (PDF)", "Group games (PDF)", "Matchs de poule (PDF)")                           \
  /* ranking and game history */                                                                                   \
  T(onlyMine, "Nur eigene", "Only mine", "Seulement les miens")                                                    \
  T(allGames, "Alle", "All", "Tous")                                                                               \
  T(searchByName, "Nach Name suchen", "Search by name", "Rechercher par nom")                                      \
  T(noMatches, "Keine Treffer.", "No matches.", "Aucune correspondance.")                                          \
  T(noGames, "Keine Spiele.", "No games.", "Aucune partie.")                                                       \
  /* trophies */                                                                                                   \
  T(noParticipantsForAwards, "Noch keine Teilnehmer für Auszeichnungen.", "No participants for awards yet.",       \
    "Aucun participant pour les récompenses pour l'instant.")                                                      \
  T(moreTrophiesHint, "Sobald Spiele erfasst sind, werden hier weitere Pokale vergeben.",                          \
    "More trophies are awarded once games have been recorded.",                                                    \
    "D'autres trophées sont décernés une fois des parties enregistrées.")                                          \
  T(championSubtitle, "An der Spitze der Pyramide", "At the top of the pyramid", "Au sommet de la pyramide")       \
  /* player detail */                                                                                              \
  T(playerProfile, "Spielerprofil", "Player Profile", "Profil du joueur")                                          \
  T(headToHead, "Direktvergleich", "Head-to-head", "Face-à-face")                                                  \
  T(usualTimes, "Übliche Spielzeiten", "Usual playing times", "Horaires de jeu habituels")                         \
  T(awardsTitle, "Auszeichnungen", "Awards", "Distinctions")                                                       \
  T(statistics, "Statistik", "Statistics", "Statistiques")                                                         \
  /* season leaderboard */                                                                                         \
  T(noRecordedGames, "Noch keine erfassten Spiele.", "No recorded games yet.",                                     \
    "Aucun match enregistré pour l'instant.")                                                                      \
  T(gamesWord, "Spiele", "games", "matchs")                                                                        \
  T(wins, "Siege", "Wins", "Victoires")                                                                            \
  /* head-to-head */                                                                                               \
  T(versus, "vs", "vs", "vs")                                                                                      \
  T(pickPlayer, "Spieler wählen", "Pick player", "Choisir un joueur")                                              \
  T(pickTwo, "Wähle zwei Spieler für den Direktvergleich.", "Pick two players to compare.",                        \
    "Choisissez deux joueurs à comparer.")                                                                         \
  T(noDirectGames, "Noch keine direkten Spiele zwischen diesen beiden.", "No direct games between these two yet.", \
    "Aucun match direct entre ces deux joueurs pour l'instant.")                                                   \
  T(directGames, " direkte Spiele", " head-to-head games", " matchs directs")                                      \
  T(directGameOne, " direktes Spiel", " head-to-head game", " match direct")                                       \
  T(points, "Punkte", "Points", "Points")                                                                          \
  /* position history */                                                                                           \
  T(allPlayers, "Alle Spieler", "All players", "Tous les joueurs")                                                 \
  T(chartCaption, "Platzierung über die Zeit (oben = besser)", "Placement over time (higher = better)",            \
    "Classement au fil du temps (haut = meilleur)")                                                                \
  T(noPositionChanges, "Noch keine Positionsänderungen.", "No position changes yet.",                              \
    "Aucun changement de position pour l'instant.")                                                                \
  /* championship awards */                                                                                        \
  T(champChampion, "Turniersieger", "Champion", "Champion")                                                        \
  T(champChampionSub, "Sieger der Vereinsmeisterschaft", "Winner of the club championship",                        \
    "Vainqueur du championnat du club")                                                                            \
  /* season honours */                                                                                             \
  T(medalGold, "Gold", "Gold", "Or")                                                                               \
  T(medalSilver, "Silber", "Silver", "Argent")                                                                     \
  T(medalBronze, "Bronze", "Bronze", "Bronze")                                                                     \
  T(medalParticipation, "Teilnahme", "Participation", "Participation")

KX_TEXT_TABLE(evaluation, KX_EVALUATION_TEXTS)
