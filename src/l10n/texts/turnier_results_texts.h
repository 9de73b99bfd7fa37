/*
 * Keeps the wording for a tournament's standings, win/loss overview, awards, closing summary,
 * ceremony board, bracket and documents in one list, with German, English and French side by side.
 * The list is a macro that produces nothing by itself: it applies whatever macro is passed as T to
 * one entry after another. The last line of the header hands the list to KX_TEXT_TABLE under the
 * name turnierResults, so a new text needs just one new entry here. l10n/text.h has to be included
 * before that line, since neither KX_TEXT_TABLE nor T is defined in this header.
 */
#pragma once
// Texts of a team tournament's results: standings, win/loss overview, awards,
// summary, award ceremony board and the two tournament documents.
#include "l10n/text.h"

// Each entry is T(name, German, English, French), and swapping two strings still compiles but
// shows the wrong language. Keep the trailing backslashes and use block comments: a // comment
// would swallow the rest of the list, because lines are joined before comments are removed. Spaces
// at the ends of fragments matter: 3, winsWord, 1 and lossWordOne join to "3 wins · 1 loss", with
// separate entries for singular and plural. Where word order differs by language, %1 marks the
// place, so slotLabel with 2 reads "2. Kriterium" but "Criterion 2". The 6 in solo is fixed text,
// unlike the count in ballsEach.
#define KX_TURNIER_RESULTS_TEXTS(T)                                                                                   \
  /* standings */                                                                                                     \
  T(standings, "Tabelle", "Standings", "Classement")                                                                  \
  T(colPlayer, "Spieler", "Player", "Joueur")                                                                         \
  T(colTeam, "Team", "Team", "Équipe")                                                                                \
  T(colGames, "Sp.", "GP", "J")                                                                                       \
  T(colScore, "Pkt.", "Pts", "Pts")                                                                                   \
  T(withdrawnMark, "abgemeldet", "withdrawn", "désinscrite")                                                          \
  T(colWins, "Siege", "Wins", "Victoires")                                                                            \
  T(colBuchholz, "Buchholz", "Buchholz", "Buchholz")                                                                  \
  T(colFineBuchholz, "Fein-Buchholz", "Fine Buchholz", "Buchholz fin")                                                \
  T(colSchoch, "Schoch", "Schoch", "Schoch")                                                                          \
  T(colProgressive, "Verlaufssumme", "Progressive", "Progressif")                                                     \
  T(colDiff, "Diff", "Diff", "Diff")                                                                                  \
  T(colPointsFor, "Pkt+", "Pts+", "Pts+")                                                                             \
  T(colQuotient, "Quot.", "Quot.", "Quot.")                                                                           \
  T(tieBreakTip, "Erklärung der Gleichheitskriterien", "Explanation of the tie-break criteria",                       \
    "Explication des critères de départage")                                                                          \
  T(asList, "Als Liste", "As list", "En liste")                                                                       \
  T(asTable, "Als Tabelle", "As table", "En tableau")                                                                 \
  T(close, "Schließen", "Close", "Fermer")                                                                            \
  /* win/loss overview */                                                                                             \
  T(winLossTitle, "Sieg/Niederlagen-Übersicht", "Win/loss overview", "Vue victoires/défaites")                        \
  T(noResults, "Noch keine Ergebnisse.", "No results yet.", "Aucun résultat pour l'instant.")                         \
  T(sorting, "Sortierung", "Sorting", "Tri")                                                                          \
  T(asPdf, "Als PDF", "As PDF", "En PDF")                                                                             \
  T(round, "Runde ", "Round ", "Tour ")                                                                               \
  T(winsWord, " Siege · ", " wins · ", " victoires · ")                                                               \
  T(winWordOne, " Sieg · ", " win · ", " victoire · ")                                                                \
  T(lossesWord, " Niederlagen", " losses", " défaites")                                                               \
  T(lossWordOne, " Niederlage", " loss", " défaite")                                                                  \
  T(critNone, "— (keins)", "— (none)", "— (aucun)")                                                                   \
  T(critDiff, "Kugeldifferenz", "Ball difference", "Différence de boules")                                            \
  T(critBallsFor, "Erzielte Kugeln", "Balls scored", "Boules marquées")                                               \
  T(critQuotient, "Quotient", "Quotient", "Quotient")                                                                 \
  T(sortTitle, "Sortierung festlegen", "Configure sorting", "Configurer le tri")                                      \
  T(reset, "Zurücksetzen", "Reset", "Réinitialiser")                                                                  \
  T(sortHint,                                                                                                         \
    "Lege je Position ein Kriterium fest. Sortiert wird von Kriterium 1 bis zum letzten, jeweils absteigend.",        \
    "Assign a criterion to each position. Teams are sorted from criterion 1 to the last, each descending.",           \
    "Attribuez un critère à chaque position. Le tri va du critère 1 au dernier, chacun décroissant.")                 \
  T(slotLabel, "%1. Kriterium", "Criterion %1", "Critère %1")                                                         \
  /* awards */                                                                                                        \
  T(awardChampion, "Turniersieger", "Champion", "Champion")                                                           \
  T(awardChampionSub, "An der Spitze der Pyramide", "At the top of the pyramid", "Au sommet de la pyramide")          \
  T(awardWins, "Seriensieger", "Win machine", "Machine à gagner")                                                     \
  T(awardWinsSub, "Die meisten Siege", "Most wins", "Plus de victoires")                                              \
  T(awardPoints, "Scharfschütze", "Sharpshooter", "Tireur d'élite")                                                   \
  T(awardPointsSub, "Die meisten erzielten Punkte", "Most points scored", "Plus de points marqués")                   \
  T(awardBiggest, "Kantersieg", "Demolition", "Démolition")                                                           \
  T(awardBiggestSub, "Der höchste Sieg", "The most one-sided win", "La victoire la plus nette")                       \
  T(awardClosest, "Herzschlagfinale", "Nail-biter", "Suspense")                                                       \
  T(awardClosestSub, "Das knappste Spiel", "The closest game", "La partie la plus serrée")                            \
  T(awardHottest, "Heißestes Spiel", "Hottest game", "Partie la plus chaude")                                         \
  T(awardHottestSub, "Bei der höchsten Temperatur gespielt", "Played at the highest temperature",                     \
    "Jouée à la température la plus élevée")                                                                          \
  T(awardColdest, "Kältestes Spiel", "Coldest game", "Partie la plus froide")                                         \
  T(awardColdestSub, "Bei der niedrigsten Temperatur gespielt", "Played at the lowest temperature",                   \
    "Jouée à la température la plus basse")                                                                           \
  T(awardWeather, "Schlechtwetter-Held", "Foul-weather hero", "Héros par mauvais temps")                              \
  T(awardWeatherSub, "Bei Nebel, Regen, Schnee oder Sturm gespielt", "Played in fog, rain, snow or storm",            \
    "Jouée dans le brouillard, la pluie, la neige ou la tempête")                                                     \
  T(awards, "Auszeichnungen", "Awards", "Récompenses")                                                                \
  /* summary and board */                                                                                             \
  T(roundsPlayed, "Gespielte Runden", "Rounds played", "Tours joués")                                                 \
  T(teams, "Teams", "Teams", "Équipes")                                                                               \
  T(competitors, "Teilnehmer", "Competitors", "Concurrents")                                                          \
  T(totalGames, "Spiele gesamt", "Total games", "Total des parties")                                                  \
  T(finish, "Turnier beenden", "Finish tournament", "Terminer le tournoi")                                            \
  T(finishQuestion, "Turnier beenden?", "Finish tournament?", "Terminer le tournoi ?")                                \
  T(finishText,                                                                                                       \
    "Das Turnier wird als abgeschlossen gekennzeichnet und alle Teilnehmer erhalten eine Abschlussnachricht.",        \
    "The tournament will be marked as completed and all participants receive a closing message.",                     \
    "Le tournoi sera marqué comme terminé et tous les participants recevront un message de clôture.")                 \
  T(finishOpenRounds, "Achtung: Noch sind nicht alle Runden gespielt.", "Note: not all rounds have been played yet.", \
    "Attention : tous les tours n'ont pas encore été joués.")                                                         \
  T(finished, "Turnier abgeschlossen.", "Tournament completed.", "Tournoi terminé.")                                  \
  T(ceremony, "Siegerehrung", "Award ceremony", "Cérémonie de remise des prix")                                       \
  T(congratulations, "Herzlichen Glückwunsch an die Sieger!", "Congratulations to the winners!",                      \
    "Félicitations aux vainqueurs !")                                                                                 \
  /* bracket */                                                                                                       \
  T(koStage, "Endrunde (K.-o.)", "Knockout final", "Phase finale (élim.)")                                            \
  T(poule, "Poule %1", "Poule %1", "Poule %1")                                                                        \
  T(winnersBracket, "Gewinnerbaum", "Winners bracket", "Tableau gagnants")                                            \
  T(losersBracket, "Verliererbaum", "Losers bracket", "Tableau perdants")                                             \
  T(grandFinal, "Grand Final", "Grand final", "Grande finale")                                                        \
  T(subTournament, "%1-Turnier", "%1 tournament", "Tournoi %1")                                                       \
  T(qualifying, "Vorrunde läuft – die Aufteilung in A- und B-Turnier erfolgt nach den Vorrunden.",                    \
    "Qualifying in progress — the split into the A- and B-tournament happens after the qualifying rounds.",           \
    "Qualifications en cours — la répartition en tournoi A et B a lieu après les tours de qualification.")            \
  /* documents */                                                                                                     \
  T(solo, "Solo · 6 Kugeln", "Solo · 6 boules", "Solo · 6 boules")                                                    \
  T(ballsEach, "je %1 Kugeln", "%1 boules each", "%1 boules chacun")

// The list is passed by its bare name. A function-like macro without a following parenthesis is
// not expanded, so KX_TEXT_TABLE receives the list itself and can apply it to a T of its own. This
// line must therefore stay below the list and the include. Entry names such as round, asPdf, close
// and ballsEach also occur in the turnierRun list with the same wording, and the table name keeps
// the two sets apart. A change to one of these shared texts has to be made in both lists if the
// screens are to keep matching.
KX_TEXT_TABLE(turnierResults, KX_TURNIER_RESULTS_TEXTS)
