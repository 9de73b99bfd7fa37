/*
 * Keeps the duel wording in a single list macro that calls a macro T once per entry, with a name
 * and three strings in the order German, English, French. The last line hands that list to
 * KX_TEXT_TABLE under the name duels, so a new text needs one new entry and no second edit in this
 * header. Texts with changing parts carry numbered slots from %1 up to %4 that stand for values
 * put in later, and the three translations of such an entry use the same slots. A slot added to or
 * dropped from one language has to change in the other two as well.
 */
#pragma once
// Texts of the club challenge duels: the challenge picker, the result notice,
// the duel card, the battle screen, the duels of a challenge, the clash and
// the victory celebration.
#include "l10n/text.h"

// The list is one logical line: each row but the last ends in a backslash, and a missing one ends
// the macro early. Group headings are block comments because a // comment would swallow the rows
// spliced on after it. Nothing separates the entries, so a comma or semicolon between the results
// must come from T. Slots are numbered so that a translation can reorder them: resultBody with
// Anna, Ben, 13 and 7 reads "Anna beats Ben 13:7 on points!". A plural has its own entry: 3 fits
// moreRewards as "+3 more rewards", 1 fits moreRewardsOne as "+1 more reward".
#define KX_DUEL_TEXTS(T)                                                                                               \
  /* picker */                                                                                                         \
  T(pickTitle, "Challenges fürs Duell", "Challenges for the duel", "Défis pour le duel")                               \
  T(pickHint, "Wähle 1–5 Challenges (üblich: 3). Wer in Summe mehr Punkte holt, gewinnt.",                             \
    "Pick 1–5 challenges (usually 3). Whoever scores more points in total wins.",                                      \
    "Choisis 1 à 5 défis (en général 3). Celui qui marque le plus de points au total gagne.")                          \
  T(pickConfirm, "Challenges wählen", "Choose challenges", "Choisir des défis")                                        \
  T(pickedCount, "%1 gewählt", "%1 selected", "%1 sélectionné(s)")                                                     \
  /* result notice */                                                                                                  \
  T(resultTitle, "💥 Duell-Ergebnis 💥", "💥 Duel result 💥", "💥 Résultat du duel 💥")                                      \
  T(resultBody,                                                                                                        \
    "🥊 %1 schlägt %2 mit %3:%4 Punkten! 💥 POW! 💨 Der Staub legt sich – einer steht, einer liegt. 🏆",    \
    "🥊 %1 beats %2 %3:%4 on points! 💥 POW! 💨 The dust settles – one stands, one is flat out. 🏆",         \
    "🥊 %1 bat %2 %3:%4 aux points ! 💥 POW ! 💨 La poussière retombe – l'un debout, l'autre à terre. 🏆") \
  T(resultSent, "Ergebnis verschickt.", "Result sent.", "Résultat envoyé.")                                            \
  T(resultSentNobody, "Ergebnis an niemanden verschickt: die Empfänger haben diese Benachrichtigungen ausgeschaltet.", \
    "Result sent to no one: the recipients switched these notifications off.",                                         \
    "Résultat envoyé à personne : les destinataires ont désactivé ces notifications.")                                 \
  T(announce, "Ergebnis verkünden", "Announce result", "Annoncer le résultat")                                         \
  T(announceHint, "An wen soll das Duell-Ergebnis gehen?", "Who should receive the duel result?",                      \
    "À qui envoyer le résultat du duel ?")                                                                             \
  /* card */                                                                                                           \
  T(versus, "VS", "VS", "VS")                                                                                          \
  T(you, "Du", "You", "Vous")                                                                                          \
  T(enterResult, "Ergebnis eintragen", "Enter result", "Saisir le résultat")                                           \
  T(decline, "Ablehnen", "Decline", "Refuser")                                                                         \
  T(accept, "Annehmen", "Accept", "Accepter")                                                                          \
  T(requestPending, "Anfrage offen", "Request pending", "Demande en attente")                                          \
  T(winnerPrefix, "Sieger: ", "Winner: ", "Vainqueur : ")                                                              \
  T(draw, "Unentschieden", "Draw", "Égalité")                                                                          \
  T(watchAgain, "Nochmal ansehen", "Watch again", "Revoir")                                                            \
  T(shareResult, "Ergebnis teilen", "Share result", "Partager le résultat")                                            \
  T(waitingForResult, "Warten auf Ergebnis", "Waiting for result", "En attente du résultat")                           \
  T(enterYourResults, "Trag deine Ergebnisse ein", "Enter your results", "Saisis tes résultats")                       \
  T(declined, "Herausforderung abgelehnt", "Challenge declined", "Défi refusé")                                        \
  /* battle screen */                                                                                                  \
  T(battleTitle, "Challenge Battle", "Challenge Battle", "Battle de défis")                                            \
  T(challengeFriends, "Fordere deine Freunde heraus", "Challenge your friends", "Défie tes amis")                      \
  T(challenge, "Herausfordern", "Challenge", "Défier")                                                                 \
  T(randomOpponent, "Zufälligen Gegner finden", "Find a random opponent", "Trouver un adversaire au hasard")           \
  T(yourDuels, "Deine Duelle", "Your duels", "Tes duels")                                                              \
  T(noDuels, "Noch keine Duelle. Fordere jemanden heraus!", "No duels yet. Challenge someone!",                        \
    "Pas encore de duels. Défie quelqu'un !")                                                                          \
  T(noActiveChallenge, "Keine aktive Challenge verfügbar.", "No active challenge available.",                          \
    "Aucun défi actif disponible.")                                                                                    \
  T(noOpponent, "Kein Gegner verfügbar.", "No opponent available.", "Aucun adversaire disponible.")                    \
  T(noFriends, "Du hast noch keine Freunde zum Herausfordern.", "You don't have any friends to challenge yet.",        \
    "Tu n'as pas encore d'amis à défier.")                                                                             \
  T(noticeTitle, "Neue Herausforderung", "New challenge", "Nouveau défi")                                              \
  T(noticeBody, "%1 fordert dich heraus: %2", "%1 challenges you: %2", "%1 te défie : %2")                             \
  T(challengeSent, "Herausforderung gesendet", "Challenge sent", "Défi envoyé")                                        \
  /* duels of a challenge */                                                                                           \
  T(sectionTitle, "Duelle (1 gegen 1)", "Duels (1 vs 1)", "Duels (1 contre 1)")                                        \
  T(sectionEmpty, "Noch keine Duelle. Fordere jemanden heraus!", "No duels yet. Challenge someone!",                   \
    "Aucun duel pour l'instant. Défiez quelqu'un !")                                                                   \
  T(pickOpponent, "Gegner wählen", "Pick an opponent", "Choisir un adversaire")                                        \
  /* clash */                                                                                                          \
  T(skip, "Überspringen", "Skip", "Passer")                                                                            \
  T(wins, "%1 gewinnt!", "%1 wins!", "%1 gagne !")                                                                     \
  T(scoreLine, "%1 : %2 Pkt.", "%1 : %2 pts", "%1 : %2 pts")                                                           \
  /* victory celebration */                                                                                            \
  T(congratulations, "Glückwunsch!", "Congratulations!", "Félicitations !")                                            \
  T(newRank, "Neuer Rang erreicht", "New rank reached", "Nouveau rang atteint")                                        \
  T(legend, "Legende", "Legend", "Légende")                                                                            \
  T(legendReached, "Legende erreicht!", "Legend reached!", "Légende atteinte !")                                       \
  T(trophyWon, "Trophäe gewonnen", "Trophy won", "Trophée gagné")                                                      \
  T(artifactUnlocked, "Artefakt freigeschaltet", "Artifact unlocked", "Artefact débloqué")                             \
  T(artifactKind, "Artefakt", "Artifact", "Artefact")                                                                  \
  T(moreRewards, "+%1 weitere Belohnungen", "+%1 more rewards", "+%1 récompenses de plus")                             \
  T(moreRewardsOne, "+%1 weitere Belohnung", "+%1 more reward", "+%1 récompense de plus")                              \
  T(shareSuccess, "Teile deinen Erfolg", "Share your success", "Partage ta réussite")                                  \
  T(continueLabel, "Weiter", "Continue", "Continuer")                                                                  \
  T(trophyShareText, "%1 hat eine Trophäe bei %2 gewonnen! 🏆 #Kugelix #Pétanque",                                      \
    "%1 won a trophy at %2! 🏆 #Kugelix #Petanque", "%1 a gagné un trophée à %2 ! 🏆 #Kugelix #Pétanque")                \
  T(artifactShareText, "%1 hat ein Artefakt freigeschaltet: %2 🚀 #Kugelix #Pétanque",                                  \
    "%1 unlocked an artifact: %2 🚀 #Kugelix #Petanque", "%1 a débloqué un artefact : %2 🚀 #Kugelix #Pétanque")

// The list is named without parentheses, so it is not expanded as an argument, and KX_TEXT_TABLE
// can apply it to a T of its own. This header does not define KX_TEXT_TABLE, so the include must
// stay above this line. The names wins and versus also occur in the evaluation list with other
// texts: wins is "%1 wins!" here and "Wins" there. The picker's range of 1–5 and its usual 3 are
// written out in all three strings of pickHint, so a changed limit must be changed there too.
// noDuels and sectionEmpty differ in French, so merging them would alter that wording.
KX_TEXT_TABLE(duels, KX_DUEL_TEXTS)
