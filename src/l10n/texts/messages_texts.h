/*
 * Declares a table of user-visible strings in German, English and French as one X-macro, then
 * hands that macro to KX_TEXT_TABLE under the name messages. The list holds no logic: each entry
 * passes an identifier and three literals to whatever macro is supplied as T, so the wording is
 * written once however often the list is expanded. Some entries are whole sentences, some carry %1
 * and %2 placeholders, and others are fragments meant to surround a name or follow a number. Code
 * using the fragments has to join them in the right order, because their spaces and punctuation
 * are part of the literals.
 */
#pragma once
// Texts of the inbox, the unread popup, the tournament chat and the send
// message dialog, with the labels of the message kinds.
#include "l10n/text.h"

// Arguments run name, German, English, French; a swap still compiles but shows the wrong language.
// Keep %1 and %2 in all three: deleteGroupText takes the count, then the group, and
// deleteGroupTextOne is its singular. Before/After pairs enclose a name: startedBefore, "Cup",
// startedAfter give The tournament “Cup” has started — good luck! in English. popupMany begins
// with a space so a number can precede it: 3 gives "3 new messages", and popupSince continues the
// sentence. Kind numbers skip 15, so don't assume a gapless range. Every line but the last needs
// its trailing backslash, and notes inside must be block comments, since a line comment would
// swallow the following entries.
#define KX_MESSAGES_TEXTS(T)                                                                                              \
  /* kinds */                                                                                                             \
  T(kind0, "Reihenabstieg", "Demotion", "Rétrogradation")                                                                 \
  T(kind1, "Spielergebnis", "Game result", "Résultat de partie")                                                          \
  T(kind2, "Herausforderung", "Challenge", "Défi")                                                                        \
  T(kind3, "Systemmeldung", "System notice", "Avis système")                                                              \
  T(kind4, "Boule-Tradition", "Boule tradition", "Tradition de la pétanque")                                              \
  T(kind5, "Willkommen", "Welcome", "Bienvenue")                                                                          \
  T(kind6, "Herausforderung angenommen", "Challenge accepted", "Défi accepté")                                            \
  T(kind7, "Privat", "Private", "Privé")                                                                                  \
  T(kind8, "Turnierstart", "Tournament start", "Début du tournoi")                                                        \
  T(kind9, "Turnierende", "Tournament end", "Fin du tournoi")                                                             \
  T(kind10, "Ankündigung", "Announcement", "Annonce")                                                                     \
  T(kind11, "Neue Runde", "New round", "Nouveau tour")                                                                    \
  T(kind12, "Siegerehrung", "Awards ceremony", "Remise des prix")                                                         \
  T(kind13, "Zusammenfassung", "Summary", "Résumé")                                                                       \
  T(kind14, "Abgeschlossen", "Closed", "Clôturé")                                                                         \
  T(kind16, "Event-Erinnerung", "Event reminder", "Rappel d'événement")                                                   \
  T(kind17, "Neue Challenge", "New challenge", "Nouveau défi")                                                            \
  T(kind18, "Freundschaftsanfrage", "Friend request", "Demande d'ami")                                                    \
  T(kind19, "Challenge-Duell", "Challenge duel", "Duel de défi")                                                          \
  T(kind20, "Duell-Ergebnis", "Duel result", "Résultat du duel")                                                          \
  /* tournament lifecycle notices in the reader's language */                                                             \
  T(started, "Turnier gestartet", "Tournament started", "Tournoi démarré")                                                \
  T(startedBefore, "Das Turnier „", "The tournament “", "Le tournoi « ")                                                  \
  T(startedAfter, " hat begonnen — viel Erfolg und allzeit eine ruhige Kugel!", "” has started — good luck!",             \
    " » a commencé — bonne chance !")                                                                                     \
  T(finished, "Turnier beendet", "Tournament finished", "Tournoi terminé")                                                \
  T(finishedBefore, "Das Turnier „", "The tournament “", "Le tournoi « ")                                                 \
  T(finishedAfter, " ist beendet. Vielen Dank fürs Mitspielen!", "” has finished. Thanks for playing!",                   \
    " » est terminé. Merci d'avoir joué !")                                                                               \
  T(roundDrawn, "Neue Runde ausgelost", "New round drawn", "Nouveau tour tiré")                                           \
  T(roundDrawnBefore, "Für das Turnier „", "A new round has been drawn for “", "Un nouveau tour a été tiré pour « ")      \
  T(roundDrawnAfter, " wurde eine neue Runde ausgelost. Schau auf die Anzeigetafel!", "”. Check the scoreboard!",         \
    " ». Regardez le tableau d'affichage !")                                                                              \
  T(awards, "Siegerehrung", "Awards ceremony", "Remise des prix")                                                         \
  T(awardsBefore, "Die Siegerehrung für „", "The awards ceremony for “", "La remise des prix pour « ")                    \
  T(awardsAfter, " wird jetzt gezeigt — herzlichen Glückwunsch an die Sieger!",                                           \
    "” is on now — congratulations to the winners!", " » a lieu maintenant — félicitations aux vainqueurs !")             \
  T(summary, "Turnier-Zusammenfassung", "Tournament summary", "Résumé du tournoi")                                        \
  T(summaryBefore, "Die Zusammenfassung zum Turnier „", "The summary for the “", "Le résumé du tournoi « ")               \
  T(summaryAfter, " ist jetzt verfügbar.", "” tournament is now available.", " » est désormais disponible.")              \
  T(closed, "Turnier abgeschlossen", "Tournament closed", "Tournoi clôturé")                                              \
  T(closedBefore, "Das Turnier „", "The tournament “", "Le tournoi « ")                                                   \
  T(closedAfter, " ist abgeschlossen. Wir freuen uns aufs nächste Mal!", "” is now closed. See you next time!",           \
    " » est clôturé. À la prochaine !")                                                                                   \
  /* inbox */                                                                                                             \
  T(reloadFromServer, "Vom Server neu laden", "Reload from server", "Recharger depuis le serveur")                        \
  T(compose, "Nachricht verfassen", "Compose message", "Rédiger un message")                                              \
  T(noMessages, "Noch keine Nachrichten.", "No messages yet.", "Aucun message pour l'instant.")                           \
  T(notLinked, "Dein Account ist mit keinem Spieler verknüpft.", "Your account isn't linked to a player.",                \
    "Votre compte n'est lié à aucun joueur.")                                                                             \
  T(markAllRead, "Alle als gelesen markieren", "Mark all as read", "Tout marquer comme lu")                               \
  T(deleteAll, "Alle löschen", "Delete all", "Tout supprimer")                                                            \
  T(deleteGroup, "Alles in Gruppe löschen", "Delete all in group", "Tout supprimer dans le groupe")                       \
  T(deleteGroupText, "Alle %1 Nachrichten in „%2“ löschen?", "Delete all %1 messages in “%2”?",                           \
    "Supprimer les %1 messages de « %2 » ?")                                                                              \
  T(deleteGroupTextOne, "%1 Nachricht in „%2“ löschen?", "Delete %1 message in “%2”?",                                    \
    "Supprimer %1 message de « %2 » ?")                                                                                   \
  T(deleteAllQuestion, "Alle Nachrichten löschen?", "Delete all messages?", "Supprimer tous les messages ?")              \
  T(cannotUndo, "Diese Aktion lässt sich nicht rückgängig machen.", "This action cannot be undone.",                      \
    "Cette action est irréversible.")                                                                                     \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                             \
  T(deleteAction, "Löschen", "Delete", "Supprimer")                                                                       \
  T(general, "Allgemein", "General", "Général")                                                                           \
  T(unread, "Ungelesen", "Unread", "Non lu")                                                                              \
  T(deleteMessage, "Nachricht löschen", "Delete message", "Supprimer le message")                                         \
  T(refreshed, "Vom Server aktualisiert.", "Refreshed from server.", "Actualisé depuis le serveur.")                      \
  T(reloadingNote, "Wird vom Server geladen …", "Loading from the server …", "Chargement depuis le serveur …")            \
  T(refreshFailed, "Aktualisieren fehlgeschlagen: ", "Refresh failed: ", "Échec de l'actualisation : ")                   \
  /* unread popup */                                                                                                      \
  T(newsForYou, "Neuigkeiten für dich", "News for you", "Des nouvelles pour vous")                                        \
  T(popupOne, "Eine neue Nachricht", "One new message", "Un nouveau message")                                             \
  T(popupMany, " neue Nachrichten", " new messages", " nouveaux messages")                                                \
  T(popupSince, " seit deinem letzten Besuch.", " since your last visit.", " depuis votre dernière visite.")              \
  T(gotIt, "Verstanden", "Got it", "Compris")                                                                             \
  T(popupNewestOnly, "Hier die neuesten %1, alle %2 im Posteingang.", "The newest %1 here, all %2 in the inbox.",         \
    "Les %1 plus récents ici, les %2 dans la boîte de réception.")                                                        \
  T(toInbox, "Zum Posteingang", "Open inbox", "Ouvrir la boîte de réception")                                             \
  /* tournament chat */                                                                                                   \
  T(fontSmaller, "Schrift kleiner", "Smaller text", "Texte plus petit")                                                   \
  T(fontLarger, "Schrift größer", "Larger text", "Texte plus grand")                                                      \
  T(clearHistory, "Chatverlauf löschen", "Clear chat history", "Effacer l'historique du chat")                            \
  T(clearHistoryText, "Gesamten Chatverlauf löschen? Das kann nicht rückgängig gemacht werden.",                          \
    "Delete the entire chat history? This cannot be undone.",                                                             \
    "Supprimer tout l'historique du chat ? Cette action est irréversible.")                                               \
  T(noActiveTournament, "Kein aktives Turnier.", "No active tournament.", "Aucun tournoi actif.")                         \
  T(leadershipOnly, "Nur die Turnierleitung kann hier schreiben.", "Only the tournament leadership can post here.",       \
    "Seule la direction du tournoi peut écrire ici.")                                                                     \
  T(chatTitle, "Turnierchat", "Tournament chat", "Chat du tournoi")                                                       \
  T(chatEmpty, "Noch keine Nachrichten. Die Turnierleitung meldet sich hier.",                                            \
    "No messages yet. The tournament leadership will post here.",                                                         \
    "Aucun message pour l'instant. La direction du tournoi publiera ici.")                                                \
  T(newMessages, "Neue Nachrichten", "New messages", "Nouveaux messages")                                                 \
  T(leadership, "Turnierleitung", "Leadership", "Direction")                                                              \
  T(deleteMessageQuestion, "Nachricht löschen?", "Delete message?", "Supprimer le message ?")                             \
  T(deleted, "Gelöscht", "Deleted", "Supprimé")                                                                           \
  T(writeMessage, "Nachricht schreiben…", "Write a message…", "Écrire un message…")                                       \
  T(send, "Senden", "Send", "Envoyer")                                                                                    \
  /* send message dialog */                                                                                               \
  T(sendTitle, "Nachricht an einen Spieler senden", "Send a message to a player", "Envoyer un message à un joueur")       \
  T(recipient, "Empfänger", "Recipient", "Destinataire")                                                                  \
  T(pickRecipientFirst, "Bitte zuerst einen Empfänger auswählen.", "Please pick a recipient first.",                      \
    "Veuillez d'abord choisir un destinataire.")                                                                          \
  T(messageType, "Nachrichten-Typ", "Message type", "Type de message")                                                    \
  T(bodyTooLong, "Der Text ist zu lang: höchstens %1 Zeichen.", "The text is too long: %1 characters at most.",           \
    "Le texte est trop long : %1 caractères au plus.")                                                                    \
  T(titleField, "Titel", "Title", "Titre")                                                                                \
  T(bodyField, "Text", "Body", "Corps")                                                                                   \
  T(noOrganization, "Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen.",                                      \
    "No organization assigned — onboarding not complete yet.",                                                            \
    "Aucune association attribuée — intégration pas encore terminée.")                                                    \
  T(messageSent, "Nachricht abgeschickt.", "Message sent.", "Message envoyé.")                                            \
  T(messageQueued,                                                                                                        \
    "Noch nicht verschickt: die Nachricht ist gespeichert und geht raus, sobald die Verbindung zum Server wieder steht.", \
    "Not sent yet: the message is saved and goes out as soon as the connection to the server is back.",                   \
    "Pas encore envoyé : le message est enregistré et partira dès que la connexion au serveur sera rétablie.")            \
  T(messageSentNobody, "An niemanden verschickt: der Empfänger hat diese Benachrichtigungen ausgeschaltet.",              \
    "Sent to no one: the recipient switched these notifications off.",                                                    \
    "Envoyé à personne : le destinataire a désactivé ces notifications.")                                                 \
  T(greeting, "Hallo ", "Hi ", "Bonjour ")                                                                                \
  T(chatPostTooLong, "Ein Beitrag hat höchstens %1 Zeichen – bitte kürze ihn.",                                           \
    "A post holds at most %1 characters – please shorten it.",                                                            \
    "Un message compte au plus %1 caractères – raccourcis-le.")                                                           \
  T(fromPrefix, "Von ", "From ", "De ")                                                                                   \
  T(sentBy, "Gesendet von %1", "Sent by %1", "Envoyé par %1")                                                             \
  T(fromColon, ":", ":", " :")                                                                                            \
  T(tpl0Title, "Abstieg um eine Reihe", "Dropped one row", "Descente d'une rangée")                                       \
  T(tpl0Text, "du bist eine Reihe abgestiegen — es wurde kein Spiel von dir eingetragen.",                                \
    "you dropped one row — no game was recorded for you.",                                                                \
    "tu es descendu d'une rangée — aucun jeu n'a été enregistré pour toi.")                                               \
  T(tpl1Title, "Spielergebnis eingetragen", "Game result recorded", "Résultat enregistré")                                \
  T(tpl1Text, "für dich wurde gerade ein Spielergebnis eingetragen.", "a game result was just recorded for you.",         \
    "un résultat vient d'être enregistré pour toi.")                                                                      \
  T(tpl2Title, "Neue Herausforderung", "New challenge", "Nouveau défi")                                                   \
  T(tpl2Text, "du hast eine neue Herausforderung erhalten.", "you received a new challenge.",                             \
    "tu as reçu un nouveau défi.")                                                                                        \
  T(tpl3Title, "Systemmeldung", "System message", "Message système")                                                      \
  T(tpl3Text, "das ist eine Systemmeldung — z. B. für Wartungs- oder Update-Hinweise.",                                   \
    "this is a system message — e.g. for maintenance or update notices.",                                                 \
    "ceci est un message système — par ex. pour des avis de maintenance ou de mise à jour.")                              \
  T(tpl4Title, "Küss die Fany", "Kiss Fanny", "Embrasse Fanny")                                                           \
  T(tpl4Text, "du hast mit 0:13 verloren — Tradition verpflichtet: Küss die Fany!",                                       \
    "you lost 0:13 — tradition demands it: kiss Fanny!", "tu as perdu 0:13 — la tradition l'exige : embrasse Fanny !")    \
  T(tpl5Title, "Herzlich willkommen bei ", "Welcome to ", "Bienvenue chez ")                                              \
  T(tpl5TitleEnd, "!", "!", " !")                                                                                         \
  T(tpl5Text, "schön dass du dabei bist! Viel Spaß und allzeit eine ruhige Kugel!",                                       \
    "great to have you on board! Have fun and always a smooth throw!",                                                    \
    "ravi de t'avoir parmi nous ! Amuse-toi bien et toujours une boule précise !")                                        \
  T(tpl6Title, "Herausforderung angenommen", "Challenge accepted", "Défi accepté")                                        \
  T(tpl6Text, "deine Herausforderung wurde angenommen.", "your challenge was accepted.", "ton défi a été accepté.")

// The list is passed by bare name, without parentheses, so the preprocessor leaves it unexpanded
// as an argument and KX_TEXT_TABLE can apply it to a T of its own choosing. The list must
// therefore keep exactly one parameter, and each entry its four arguments, in step with what that
// macro expects. KX_TEXT_TABLE has to be defined before this point, which is why the include
// stands above. A new text needs only a new entry in the list; this line stays unchanged.
KX_TEXT_TABLE(messages, KX_MESSAGES_TEXTS)
