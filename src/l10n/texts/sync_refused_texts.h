/*
 * Supplies the wording, in German, English and French, for telling a member that the server did
 * not take a change. The first list gives the notices, the reasons, the openings of the snack bar
 * and the sentences on what was undone on the device. The second gives a readable word for the
 * kind of row concerned. A message is put together from both: a word for the thing, its name or
 * date, and a reason. Both are list macros that produce nothing until KX_TEXT_TABLE receives them.
 */
#pragma once
// Texts of the changes the server refused: the notice, the list and the snack bar.
#include "l10n/text.h"

// Many entries are fragments without placeholders, so their blanks and punctuation are part of the
// result. The texts noticeOne and noticeMany start with a blank because the count stands before
// them: "3" gives "3 changes were refused by the server; they are not saved." The pair snackBefore
// and snackAfter encloses a part in brackets, "(" at the end of one and "): " at the start of the
// other, so they are to be used together. The openings ending in SnackBefore already close with a
// colon and a blank and need no snackAfter.
#define KX_SYNC_REFUSED_TEXTS(T)                                                                                    \
  T(title, "Vom Server abgelehnte Änderungen", "Changes refused by the server",                                     \
    "Modifications refusées par le serveur")                                                                        \
  T(none, "Der Server hat keine Änderung abgelehnt.", "The server has refused no change.",                          \
    "Le serveur n'a refusé aucune modification.")                                                                   \
  T(noticeOne, " Änderung hat der Server abgelehnt; sie ist nicht gespeichert.",                                    \
    " change was refused by the server; it is not saved.",                                                          \
    " modification a été refusée par le serveur ; elle n'est pas enregistrée.")                                     \
  T(noticeMany, " Änderungen hat der Server abgelehnt; sie sind nicht gespeichert.",                                \
    " changes were refused by the server; they are not saved.",                                                     \
    " modifications ont été refusées par le serveur ; elles ne sont pas enregistrées.")                             \
  T(kindChange, "Änderung", "Change", "Modification")                                                               \
  T(kindDelete, "Löschung", "Deletion", "Suppression")                                                              \
  T(reasonDenied, "Keine Berechtigung für diese Änderung", "No permission for this change",                         \
    "Pas d'autorisation pour cette modification")                                                                   \
  T(reasonInvalid, "Die Daten verletzen eine Regel des Servers", "The data break a rule of the server",             \
    "Les données enfreignent une règle du serveur")                                                                 \
  T(reasonUnknown, "Der Server hat die Änderung nicht übernommen", "The server did not take the change",            \
    "Le serveur n'a pas repris la modification")                                                                    \
  T(snackBefore, "Der Server hat eine Änderung abgelehnt (", "The server refused a change (",                       \
    "Le serveur a refusé une modification (")                                                                       \
  T(snackAfter, "): ", "): ", ") : ")                                                                               \
  T(reasonOverruled, "Auf einem anderen Gerät wurde das später geändert; diese Änderung gilt nicht.",               \
    "It was changed later on another device; this change does not count.",                                          \
    "Cela a été modifié plus tard sur un autre appareil ; cette modification ne compte pas.")                       \
  T(reasonDeleted, "Auf einem anderen Gerät wurde das gelöscht; diese Änderung gilt nicht.",                        \
    "It was deleted on another device; this change does not count.",                                                \
    "Cela a été supprimé sur un autre appareil ; cette modification ne compte pas.")                                \
  T(reasonResultEntered, "Dieses Ergebnis wurde schon auf einem anderen Gerät eingetragen.",                        \
    "This result was already entered on another device.", "Ce résultat a déjà été saisi sur un autre appareil.")    \
  T(reasonDeadlineProcessed,                                                                                        \
    "Diese Frist wurde schon auf einem anderen Gerät ausgeführt; hier gilt die Pyramide des Servers.",              \
    "This deadline was already run on another device; the server's pyramid holds here.",                            \
    "Cette échéance a déjà été exécutée sur un autre appareil ; la pyramide du serveur s'applique ici.")            \
  T(reasonParentGone, "Das, worauf sich das bezog, wurde inzwischen gelöscht; diese Änderung gilt nicht.",          \
    "What it belonged to has been deleted meanwhile; this change does not count.",                                  \
    "Ce à quoi cela se rapportait a été supprimé entre-temps ; cette modification ne compte pas.")                  \
  T(reasonMissing, "Das, worauf sich das bezog, gibt es auf dem Server nicht; diese Änderung gilt nicht.",          \
    "What it belonged to does not exist on the server; this change does not count.",                                \
    "Ce à quoi cela se rapportait n'existe pas sur le serveur ; cette modification ne compte pas.")                 \
  T(reasonStillUsed, "Das wird noch verwendet und bleibt deshalb erhalten.", "It is still in use and so it stays.", \
    "Cela est encore utilisé et reste donc en place.")                                                              \
  T(reasonClosed, "Das war inzwischen abgeschlossen (beendet, geschlossen oder voll); diese Änderung gilt nicht.",  \
    "It had been closed meanwhile (ended, closed or full); this change does not count.",                            \
    "Cela avait été clôturé entre-temps (terminé, fermé ou complet) ; cette modification ne compte pas.")           \
  T(parentGoneSnackBefore, "Inzwischen gelöscht, nicht gespeichert: ", "Deleted meanwhile, not saved: ",            \
    "Supprimé entre-temps, non enregistré : ")                                                                      \
  T(missingSnackBefore, "Zugehöriges fehlt, nicht gespeichert: ", "What it belongs to is missing, not saved: ",     \
    "Élément associé introuvable, non enregistré : ")                                                               \
  T(stillUsedSnackBefore,                                                                                           \
    "Wird noch verwendet, nicht gelöscht: ", "Still in use, not deleted: ", "Encore utilisé, non supprimé : ")      \
  T(closedSnackBefore, "Inzwischen abgeschlossen, nicht gespeichert: ", "Closed meanwhile, not saved: ",            \
    "Clôturé entre-temps, non enregistré : ")                                                                       \
  T(deletedSnackBefore,                                                                                             \
    "Auf einem anderen Gerät gelöscht: ", "Deleted on another device: ", "Supprimé sur un autre appareil : ")       \
  T(deadlineProcessedSnackBefore, "Schon auf einem anderen Gerät ausgeführt, zurückgenommen: ",                     \
    "Already run on another device, taken back: ", "Déjà exécutée sur un autre appareil, annulée : ")               \
  T(resultEnteredSnackBefore, "Schon auf einem anderen Gerät eingetragen: ", "Already entered on another device: ", \
    "Déjà saisi sur un autre appareil : ")                                                                          \
  T(overruledSnackBefore, "Auf einem anderen Gerät später geändert: ", "Changed later on another device: ",         \
    "Modifié plus tard sur un autre appareil : ")                                                                   \
  T(reasonNameTaken, "Der Name ist im Verein schon vergeben", "The name is already taken in the club",              \
    "Ce nom est déjà pris dans le club")                                                                            \
  T(reasonInvalidName, "Der Name ist so nicht zulässig (leer, zu lang oder mit Steuerzeichen)",                     \
    "The name is not allowed as it is (empty, too long or with control characters)",                                \
    "Ce nom n'est pas admis tel quel (vide, trop long ou avec des caractères de contrôle)")                         \
  T(reasonInvalidValue, "Ein Wert ist für den Server ungültig (zu lang, leer oder mit unzulässigen Zeichen)",       \
    "A value is not valid for the server (too long, empty or with characters it does not take)",                    \
    "Une valeur n'est pas valable pour le serveur (trop longue, vide ou avec des caractères refusés)")              \
  T(reasonTooLarge, "Zu groß für den Server", "Too large for the server", "Trop volumineux pour le serveur")        \
  T(undoneRemoved, "Auf diesem Gerät wieder entfernt.", "Removed again on this device.",                            \
    "Retiré de nouveau sur cet appareil.")                                                                          \
  T(undoneRestored, "Der Stand des Servers gilt wieder.", "The server's version is back.",                          \
    "La version du serveur est rétablie.")                                                                          \
  T(undoneReturned, "Das Löschen ist zurückgenommen.", "The deletion is undone.", "La suppression est annulée.")    \
  T(thingEnd, ": ", ": ", " : ")                                                                                    \
  T(reasonEnd, ". ", ". ", ". ")                                                                                    \
  T(subjectOpen, " „", " “", " « ")                                                                                 \
  T(subjectClose, "“", "”", " »")                                                                                   \
  T(subjectFrom, " vom ", " of ", " du ")                                                                           \
  T(show, "Anzeigen", "Show", "Afficher")

// Eight reasons have their own snack bar opening, for example reasonDeleted with
// deletedSnackBefore and reasonClosed with closedSnackBefore; reasons such as reasonDenied or
// reasonTooLarge have none. The joining pieces differ by language: "Player", subjectOpen, "Anna",
// subjectClose and thingEnd give "Player “Anna”: ", while French sets blanks inside its quotation
// marks and before the colon. In the list below, a renamed table needs its key renamed too. Its
// words are not unique, as tournament_matches and tournament_round_matches are both "Match", so a
// word cannot be traced back to its table. The key unknownThing is no table name but a general
// word, "Entry".
KX_TEXT_TABLE(syncRefused, KX_SYNC_REFUSED_TEXTS)

// What a synced row is, in the member's words; keyed by the table's name.
#define KX_SYNC_THING_TEXTS(T)                                                                   \
  T(organizations, "Verein", "Club", "Club")                                                     \
  T(users, "Benutzer", "User", "Utilisateur")                                                    \
  T(hometowns, "Heimatort", "Home town", "Ville d'origine")                                      \
  T(venues, "Spielstätte", "Venue", "Terrain")                                                   \
  T(venue_lanes, "Bahn", "Lane", "Piste")                                                        \
  T(players, "Spieler", "Player", "Joueur")                                                      \
  T(player_groups, "Gruppe", "Group", "Groupe")                                                  \
  T(player_group_members, "Gruppenmitglied", "Group member", "Membre du groupe")                 \
  T(player_friends, "Freund", "Friend", "Ami")                                                   \
  T(player_guardians, "Erziehungsberechtigter", "Guardian", "Tuteur")                            \
  T(tournaments, "Turnier", "Tournament", "Tournoi")                                             \
  T(tournament_directors, "Turnierleitung", "Tournament director", "Direction du tournoi")       \
  T(tournament_players, "Turnierteilnahme", "Tournament entry", "Participation au tournoi")      \
  T(tournament_teams, "Team", "Team", "Équipe")                                                  \
  T(tournament_matches, "Begegnung", "Match", "Rencontre")                                       \
  T(tournament_round_matches, "Begegnung", "Match", "Rencontre")                                 \
  T(tournament_round_log, "Rundenprotokoll", "Round log", "Journal de la manche")                \
  T(tournament_chat_messages, "Turnier-Nachricht", "Tournament message", "Message du tournoi")   \
  T(tournament_phase_dates, "Turnierphase", "Tournament phase", "Phase du tournoi")              \
  T(tournament_deadlines, "Frist", "Deadline", "Échéance")                                       \
  T(games, "Spielergebnis", "Game result", "Résultat de la partie")                              \
  T(position_history, "Platzierung", "Ladder position", "Classement")                            \
  T(messages, "Nachricht", "Message", "Message")                                                 \
  T(organization_invitations, "Einladung", "Invitation", "Invitation")                           \
  T(challenges, "Herausforderung", "Challenge", "Défi")                                          \
  T(challenge_slots, "Terminvorschlag", "Proposed time", "Créneau proposé")                      \
  T(helper_slots, "Helferschicht", "Helper shift", "Créneau de bénévole")                        \
  T(helper_slot_signups, "Helfereintrag", "Helper sign-up", "Inscription de bénévole")           \
  T(club_events, "Termin", "Event", "Événement")                                                 \
  T(club_event_occurrences, "Termin", "Event date", "Date de l'événement")                       \
  T(club_event_signups, "Anmeldung", "Sign-up", "Inscription")                                   \
  T(club_event_templates, "Terminvorlage", "Event template", "Modèle d'événement")               \
  T(event_polls, "Umfrage", "Poll", "Sondage")                                                   \
  T(event_poll_options, "Umfragetermin", "Poll date", "Date du sondage")                         \
  T(event_poll_votes, "Umfrage-Stimme", "Poll vote", "Vote du sondage")                          \
  T(club_challenge_seasons, "Saison", "Season", "Saison")                                        \
  T(club_challenges, "Vereins-Challenge", "Club challenge", "Défi du club")                      \
  T(club_challenge_images, "Challenge-Bild", "Challenge picture", "Image du défi")               \
  T(club_challenge_awards, "Auszeichnung", "Award", "Distinction")                               \
  T(club_challenge_scores, "Challenge-Punkte", "Challenge points", "Points du défi")             \
  T(club_challenge_trophies, "Trophäe", "Trophy", "Trophée")                                     \
  T(club_challenge_attempts, "Versuch", "Attempt", "Tentative")                                  \
  T(club_challenge_templates, "Challenge-Vorlage", "Challenge template", "Modèle de défi")       \
  T(club_challenge_artifacts, "Artefakt", "Artefact", "Artefact")                                \
  T(club_challenge_legends, "Legende", "Legend", "Légende")                                      \
  T(club_challenge_team_achievements, "Teamerfolg", "Team achievement", "Réussite d'équipe")     \
  T(club_challenge_season_awards, "Saisonauszeichnung", "Season award", "Distinction de saison") \
  T(club_challenge_duels, "Duell", "Duel", "Duel")                                               \
  T(club_challenge_reactions, "Reaktion", "Reaction", "Réaction")                                \
  T(unknownThing, "Eintrag", "Entry", "Entrée")

KX_TEXT_TABLE(syncThings, KX_SYNC_THING_TEXTS)
