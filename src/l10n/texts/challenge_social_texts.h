/*
 * Keeps the wording of the social screens as one list macro and turns it into a table called
 * challengeSocial with the help of l10n/text.h. A row holds an identifier followed by the same
 * text in German, English and French, so a text and its translations are changed together in one
 * place. The list has no logic of its own: picking a language, filling in values and joining
 * sentence pieces is left to the code that uses the table. Some rows are therefore whole
 * sentences, while others are fragments or patterns that only read correctly once a name or number
 * is added.
 */
#pragma once
// Texts of the social club challenge screens: share cards and their dialog,
// friends, the leaderboard, the profile and the progress page.
#include "l10n/text.h"

// T stands for a macro that is applied to each row, so the column order must stay identifier,
// German, English, French; swapped columns still compile but show the wrong language. Rows are
// joined by trailing backslashes, so notes inside need the block form: a line comment would
// swallow the rows after it. Spaces at the edges of fragments separate them from inserted names:
// name, trophyShareMiddle, place, trophyShareEnd. German puts its verb in the last piece, English
// only "!". Patterns carry markers instead: ringToNext with 40 and Gold reads "40 more points to
// Gold", and ringToNextOne has the singular for 1.
#define KX_CHALLENGE_SOCIAL_TEXTS(T)                                                                                  \
  /* share cards and dialog */                                                                                        \
  T(shareHint, "Als Bild auf Instagram, Snapchat & Co. teilen", "Share as an image to Instagram, Snapchat & co.",     \
    "Partager en image sur Instagram, Snapchat & co.")                                                                \
  T(formatPost, "Beitrag", "Post", "Post")                                                                            \
  T(formatStory, "Story", "Story", "Story")                                                                           \
  T(shareSuccess, "Teile deinen Erfolg", "Share your success", "Partage ta réussite")                                 \
  T(kindTrophy, "Trophäe", "Trophy", "Trophée")                                                                       \
  T(trophyShareMiddle, " hat eine Trophäe bei ", " won a trophy at ", " a gagné un trophée à ")                       \
  T(trophyShareEnd, " gewonnen! 🏆 #Kugelix #Pétanque", "! 🏆 #Kugelix #Petanque", " ! 🏆 #Kugelix #Pétanque")           \
  T(shareTrophy, "Trophäe teilen", "Share trophy", "Partager le trophée")                                             \
  T(savePicture, "Bild speichern", "Save picture", "Enregistrer l'image")                                             \
  T(pngFiles, "PNG-Bilder (*.png)", "PNG images (*.png)", "Images PNG (*.png)")                                       \
  /* friends */                                                                                                       \
  T(friendsTitle, "Freunde", "Friends", "Amis")                                                                       \
  T(addFriend, "Freund hinzufügen", "Add friend", "Ajouter un ami")                                                   \
  T(requests, "Anfragen", "Requests", "Demandes")                                                                     \
  T(accept, "Annehmen", "Accept", "Accepter")                                                                         \
  T(decline, "Ablehnen", "Decline", "Refuser")                                                                        \
  T(yourFriends, "Deine Freunde", "Your friends", "Tes amis")                                                         \
  T(noFriends, "Noch keine Freunde. Tippe auf „Freund hinzufügen\".", "No friends yet. Tap „Add friend\".",           \
    "Pas encore d'amis. Touche « Ajouter un ami ».")                                                                  \
  /* for a member who may not send requests */                                                                        \
  T(noFriendsYet, "Noch keine Freunde.", "No friends yet.", "Pas encore d'amis.")                                     \
  T(removeFriend, "Entfernen", "Remove", "Retirer")                                                                   \
  T(pendingRequests, "Ausstehende Anfragen", "Pending requests", "Demandes en attente")                               \
  T(withdraw, "Zurückziehen", "Withdraw", "Annuler")                                                                  \
  T(noPlayerLinked, "Dein Konto ist keinem Spieler zugeordnet — du kannst keine Freundschaftsanfrage senden.",        \
    "Your account isn't linked to a player — you can't send a friend request.",                                       \
    "Votre compte n'est lié à aucun joueur — impossible d'envoyer une demande d'ami.")                                \
  T(chooseFriend, "Freund auswählen", "Choose a friend", "Choisir un ami")                                            \
  T(friendRequestTitle, "Neue Freundschaftsanfrage", "New friend request", "Nouvelle demande d'ami")                  \
  T(friendRequestBody, " möchte mit dir befreundet sein.", " wants to be your friend.", " souhaite devenir ton ami.") \
  T(friendRequestNotice, "%1 möchte mit dir befreundet sein.", "%1 wants to be your friend.",                         \
    "%1 souhaite devenir ton ami.")                                                                                   \
  T(friendRequestSent, "Freundschaftsanfrage gesendet", "Friend request sent", "Demande d'ami envoyée")               \
  /* leaderboard */                                                                                                   \
  T(tabGlobal, "Global", "Global", "Global")                                                                          \
  T(tabFriends, "Freunde", "Friends", "Amis")                                                                         \
  T(tabClubs, "Clubs", "Clubs", "Clubs")                                                                              \
  T(pointsUnit, "Pkt.", "pts", "pts")                                                                                 \
  T(you, "Du", "You", "Vous")                                                                                         \
  T(noPointsYet, "Noch keine Punkte vergeben.", "No points awarded yet.", "Aucun point attribué pour l'instant.")     \
  T(manageFriends, "Freunde verwalten", "Manage friends", "Gérer les amis")                                           \
  /* profile */                                                                                                       \
  T(trophyCabinet, "Trophäenschrank", "Trophy cabinet", "Vitrine à trophées")                                         \
  T(noBadgesYet, "Noch keine Abzeichen erhalten.", "No badges earned yet.", "Aucun badge obtenu pour l'instant.")     \
  T(favouriteStats, "Lieblingsstatistik", "Favourite stats", "Statistiques préférées")                                \
  T(totalGames, "Gesamtspiele", "Total games", "Parties au total")                                                    \
  T(winRate, "Gewinnrate", "Win rate", "Taux de victoire")                                                            \
  T(avgPoints, "Ø Punkte", "Avg points", "Points moy.")                                                               \
  /* progress */                                                                                                      \
  T(progressTitle, "Dein Fortschritt", "Your progress", "Ta progression")                                             \
  T(challengesCompleted, "Challenges abgeschlossen", "Challenges completed", "Défis terminés")                        \
  T(streak, "Serie", "Streak", "Série")                                                                               \
  T(totalPoints, "Punkte gesamt", "Total points", "Points au total")                                                  \
  T(pointsHistory, "Punkteverlauf", "Points history", "Historique des points")                                        \
  T(lastSevenDays, "Letzte 7 Tage", "Last 7 days", "7 derniers jours")                                                \
  T(nextMilestone, "Nächster Meilenstein", "Next milestone", "Prochain palier")                                       \
  T(ringToNext, "Noch %1 Punkte bis %2", "%1 more points to %2", "Encore %1 points jusqu'à %2")                       \
  T(ringToNextOne, "Noch %1 Punkt bis %2", "%1 more point to %2", "Encore %1 point jusqu'à %2")                       \
  T(ringTopRank, "Höchster Rang erreicht – Legende!", "Top rank reached – Legend!", "Rang maximal atteint – Légende !")

// The list is passed by name without parentheses, so the preprocessor doesn't expand it here but
// hands it on for KX_TEXT_TABLE to apply with a row macro. It must be defined above this line and
// keep its single parameter. The table name keeps these rows apart from those of other tables:
// accept and withdraw are also identifiers in the challenges list, and the French withdraw is
// "Annuler" here but "Retirer" there, so the two can't be swapped freely. Renaming an identifier
// affects the code that refers to it, while rewording a text doesn't, as long as its markers and
// edge spaces stay.
KX_TEXT_TABLE(challengeSocial, KX_CHALLENGE_SOCIAL_TEXTS)
