/*
 * Collects the wording of shared interface parts in one macro list, with a key and a German, an
 * English and a French string per entry, and hands that list to the table macro from the included
 * text header. The list itself produces no code: it applies whatever macro is passed in as T to
 * each entry, so the table macro decides what an entry turns into. Wording and language order are
 * therefore kept here, while the mechanics of a text table stay in the included header. The
 * include has to come before the last line, which uses its macro.
 */
#pragma once
// Texts of the shared form, filter, badge, app bar, sync and info components.
#include "l10n/text.h"

// T gets four arguments: key, German, English, French. Swapped languages still compile, so order
// matters. Neighbouring literals join into one string; only the comma outside quotes starts the
// next language. Every line but the last ends in a backslash, and notes inside need the block
// form, since a line comment would swallow the following entries. Spaces at the edges of prefixes
// and suffixes count: "in " + 5 + " Tagen" reads "in 5 Tagen". oneMember already contains its
// number, unlike memberSuffixOne, so 1 before it would read "11 Mitglied". %1 marks where a value
// goes and must stay in all three languages.
#define KX_WIDGET_TEXTS(T)                                                                                           \
  T(type, "Typ", "Type", "Type")                                                                                     \
  T(all, "Alle", "All", "Tous")                                                                                      \
  T(playerGroups, "Spielergruppen", "Player groups", "Groupes de joueurs")                                           \
  T(allGroups, "Alle Gruppen", "All groups", "Tous les groupes")                                                     \
  T(active, "Aktiv", "Active", "Actif")                                                                              \
  T(passive, "Passiv", "Passive", "Passif")                                                                          \
  T(chooseGroup, "Gruppe wählen", "Choose group", "Choisir un groupe")                                               \
  T(noMembers, "Keine Mitglieder", "No members", "Aucun membre")                                                     \
  T(oneMember, "1 Mitglied", "1 member", "1 membre")                                                                 \
  T(membersSuffix, " Mitglieder", " members", " membres")                                                            \
  T(memberSuffixOne, " Mitglied", " member", " membre")                                                              \
  T(club, "Verein", "Club", "Club")                                                                                  \
  T(deleteTooltip, "Löschen", "Delete", "Supprimer")                                                                 \
  T(permDefault, "Standard (Rolle)", "Default (role)", "Par défaut (rôle)")                                          \
  T(permNone, "Kein Zugriff", "No access", "Aucun accès")                                                            \
  T(permRead, "Nur Lesen", "Read only", "Lecture seule")                                                             \
  T(permWrite, "Schreiben", "Write", "Écriture")                                                                     \
  T(permManage, "Verwalten", "Manage", "Gestion")                                                                    \
  T(batteryLowPrefix, "Akku niedrig: ", "Battery low: ", "Batterie faible : ")                                       \
  T(switchTournament, "Turnier wechseln", "Switch tournament", "Changer de tournoi")                                 \
  T(editTournament, "Turnier bearbeiten", "Edit Tournament", "Modifier le tournoi")                                  \
  T(newTournament, "Neues Turnier", "New Tournament", "Nouveau tournoi")                                             \
  T(typeTournament, "Turnier", "Tournament", "Tournoi")                                                              \
  T(typeMiniTournament, "Miniturnier", "Mini tournament", "Mini-tournoi")                                            \
  T(directorOnly, "Nur Turnierleiter", "Director only", "Directeur uniquement")                                      \
  T(searchTournament, "Turnier suchen", "Search tournaments", "Rechercher un tournoi")                               \
  T(noTournamentFits, "Kein Turnier gefunden", "No tournament found", "Aucun tournoi trouvé")                        \
  T(realBadge, "ECHT", "REAL", "RÉEL")                                                                               \
  T(statusTooltip, "Status", "Status", "Statut")                                                                     \
  T(today, "heute", "today", "aujourd'hui")                                                                          \
  T(tomorrow, "morgen", "tomorrow", "demain")                                                                        \
  T(inPrefix, "in ", "in ", "dans ")                                                                                 \
  T(daysShortSuffix, " Tg.", " d", " j")                                                                             \
  T(daysLongSuffix, " Tagen", " days", " jours")                                                                     \
  T(upcomingDeadlines, "Kommende Stichtage", "Upcoming deadlines", "Échéances à venir")                              \
  T(tournamentEnd, "Turnierende", "Tournament end", "Fin du tournoi")                                                \
  T(syncing, "Synchronisiert …", "Syncing …", "Synchronisation …")                                                   \
  T(allSynced, "Alles synchronisiert — tippen zum Sync", "All synced — tap to sync",                                 \
    "Tout est synchronisé — touche pour synchroniser")                                                               \
  T(oneChangeToSync, "1 Änderung zu synchronisieren — tippen", "1 change to sync — tap",                             \
    "1 modification à synchroniser — touche")                                                                        \
  T(changesToSyncSuffix, " Änderungen zu synchronisieren — tippen", " changes to sync — tap",                        \
    " modifications à synchroniser — touche")                                                                        \
  T(changeToSyncSuffixOne, " Änderung zu synchronisieren — tippen", " change to sync — tap",                         \
    " modification à synchroniser — touche")                                                                         \
  T(syncError, "Sync-Fehler — tippen für erneuten Versuch", "Sync error — tap to retry",                             \
    "Erreur de synchronisation — touche pour réessayer")                                                             \
  T(syncDone, "Synchronisation abgeschlossen.", "Sync complete.", "Synchronisation terminée.")                       \
  T(syncFailed, "Sync fehlgeschlagen — bitte später erneut versuchen.", "Sync failed — please try again later.",     \
    "Échec de la synchronisation — réessaie plus tard.")                                                             \
  T(syncNotStarted, "Sync nicht gestartet — nicht beim Server angemeldet.",                                          \
    "Sync not started — not signed in to the server.", "Synchronisation non lancée — pas connecté au serveur.")      \
  T(close, "Schließen", "Close", "Fermer")                                                                           \
  T(licenses, "Lizenzen", "Licenses", "Licences")                                                                    \
  T(versionPrefix, "Version ", "Version ", "Version ")                                                               \
  T(versionCopied, "Version kopiert", "Version copied", "Version copiée")                                            \
  T(appDescription,                                                                                                  \
    "Verwaltung von Boule-Turnieren für Einzel und Teams – Pyramide, Vereinsmeisterschaft mit Gruppen- und "      \
    "K.-o.-Runden sowie Miniturniere.",                                                                              \
    "Manage boule tournaments for singles and teams – pyramid, club championship with group and knockout "         \
    "rounds, and mini tournaments.",                                                                                 \
    "Gestion de tournois de boules en individuel et en équipes – pyramide, championnat du club avec phases "      \
    "de groupes et à élimination directe, et mini-tournois.")                                                        \
  T(developer, "Entwickler", "Developer", "Développeur")                                                             \
  T(cooperationPartner, "Kooperationspartner", "Cooperation partner", "Partenaire de coopération")                   \
  T(website, "Webseite", "Website", "Site web")                                                                      \
  T(madeWith, "Mit", "Made with", "Fait avec")                                                                       \
  T(inTownPrefix, "in ", "in ", "à ")                                                                                \
  T(licensesTitle, "Open-Source-Lizenzen", "Open source licences", "Licences open source")                           \
  T(applicationVersion, "Anwendungsversion", "Application version", "Version de l'application")                      \
  /* match tile */                                                                                                   \
  T(matchTileResult, "Ergebnis", "Result", "Résultat")                                                               \
  T(matchTilePlaying, "Läuft", "Playing", "En cours")                                                                \
  T(matchTilePending, "ausstehend", "pending", "en attente")                                                         \
  T(matchTileNotPlayed, "nicht gespielt", "not played", "non joué")                                                  \
  T(matchTileLane, "Bahn", "Lane", "Piste")                                                                          \
  T(matchTileAssignLane, "Bahn zuweisen", "Assign lane", "Attribuer une piste")                                      \
  T(savingNote, "Wird gespeichert …", "Saving …", "Enregistrement …")                                                \
  T(signingInNote, "Anmeldung läuft …", "Signing in …", "Connexion en cours …")                                      \
  T(sendingNote, "Wird gesendet …", "Sending …", "Envoi en cours …")                                                 \
  T(joiningNote, "Beitritt läuft …", "Joining …", "Adhésion en cours …")                                             \
  T(recognizingNote, "Texterkennung läuft …", "Recognising text …", "Reconnaissance du texte …")                     \
  /* taking part */                                                                                                  \
  T(takePartNeedsBoth,                                                                                               \
    "Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil und das Recht dazu. Beides "          \
    "vergibt ein Administrator deines Vereins.",                                                                     \
    "To take part you need a player profile linked to your account and the right to do so. An administrator "        \
    "of your club can give you both.",                                                                               \
    "Pour participer, il te faut un profil de joueur lié à ton compte et le droit de le faire. Un "                \
    "administrateur de ton club peut te donner les deux.")                                                           \
  T(takePartNeedsPlayer,                                                                                             \
    "Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil. Ein Administrator deines "           \
    "Vereins kann es verknüpfen.",                                                                                   \
    "To take part you need a player profile linked to your account. An administrator of your club can link "         \
    "one.",                                                                                                          \
    "Pour participer, il te faut un profil de joueur lié à ton compte. Un administrateur de ton club peut "        \
    "le lier.")                                                                                                      \
  T(takePartNeedsRight,                                                                                              \
    "Du kannst hier nur mitlesen. Das Recht zum Mitmachen vergibt ein Administrator deines Vereins.",                \
    "You can only read here. An administrator of your club can give you the right to take part.",                    \
    "Tu peux seulement consulter ici. Un administrateur de ton club peut te donner le droit de participer.")         \
  T(signOutUnsentTitle, "Wirklich abmelden?", "Really sign out?", "Vraiment se déconnecter ?")                       \
  T(signOutUnsentOne,                                                                                                \
    "%1 Änderung von dir ist noch nicht an den Server gesendet. Nach dem Abmelden sendet sie kein anderes "         \
    "Konto; sende sie jetzt, damit sie nicht verloren geht.",                                                        \
    "%1 change of yours has not been sent to the server yet. After signing out no other account sends it; "          \
    "send it now so that it is not lost.",                                                                           \
    "%1 modification de ta part n'a pas encore été envoyée au serveur. Après la déconnexion, aucun autre "      \
    "compte ne l'envoie ; envoie-la maintenant pour qu'elle ne soit pas perdue.")                                    \
  T(signOutUnsentMany,                                                                                               \
    "%1 Änderungen von dir sind noch nicht an den Server gesendet. Nach dem Abmelden sendet sie kein "              \
    "anderes Konto; sende sie jetzt, damit sie nicht verloren gehen.",                                               \
    "%1 changes of yours have not been sent to the server yet. After signing out no other account sends "            \
    "them; send them now so that they are not lost.",                                                                \
    "%1 modifications de ta part n'ont pas encore été envoyées au serveur. Après la déconnexion, aucun autre "  \
    "compte ne les envoie ; envoie-les maintenant pour qu'elles ne soient pas perdues.")                             \
  T(signOutSendFirst, "Senden und abmelden", "Send and sign out", "Envoyer et se déconnecter")                       \
  T(signOutDiscard, "Verwerfen …", "Discard …", "Abandonner …")                                                      \
  T(signOutSending, "Wird gesendet …", "Sending …", "Envoi …")                                                       \
  T(signOutSendFailed,                                                                                               \
    "Die Änderungen konnten nicht gesendet werden; du bleibst angemeldet und sie bleiben auf diesem Gerät. "       \
    "Versuche es erneut, sobald der Server erreichbar ist.",                                                         \
    "The changes could not be sent; you stay signed in and they stay on this device. Try again once the "            \
    "server can be reached.",                                                                                        \
    "Les modifications n'ont pas pu être envoyées ; tu restes connecté et elles restent sur cet appareil. "       \
    "Réessaie dès que le serveur est joignable.")                                                                    \
  T(discardUnsentTitle, "Änderungen verwerfen?", "Discard changes?", "Abandonner les modifications ?")               \
  T(discardUnsentOne, "%1 Änderung geht endgültig verloren. Was sie geändert hat, liest Kugelix wieder vom Server.", \
    "%1 change is lost for good. What it changed Kugelix reads again from the server.",                              \
    "%1 modification est perdue définitivement. Ce qu'elle a changé, Kugelix le relit depuis le serveur.")           \
  T(discardUnsentMany,                                                                                               \
    "%1 Änderungen gehen endgültig verloren. Was sie geändert haben, liest Kugelix wieder vom Server.",              \
    "%1 changes are lost for good. What they changed Kugelix reads again from the server.",                          \
    "%1 modifications sont perdues définitivement. Ce qu'elles ont changé, Kugelix le relit depuis le "            \
    "serveur.")                                                                                                      \
  T(discardAndSignOut, "Verwerfen und abmelden", "Discard and sign out", "Abandonner et se déconnecter")             \
  T(signOutCancel, "Abbrechen", "Cancel", "Annuler")                                                                 \
  T(textAtBound, "Höchstens %1 Zeichen – was darüber hinausging, wurde nicht übernommen.",                           \
    "At most %1 characters – what went beyond was not taken.",                                                       \
    "Au plus %1 caractères – ce qui dépassait n'a pas été repris.")

// The list is passed by its bare name. A function-like macro without a following parenthesis is
// not expanded, so the table macro receives the list itself and can apply it with a T of its own,
// as often as it needs. With KX_WIDGET_TEXTS(...) written here, the entries would be expanded
// before the table macro could choose T. A new text needs only a new entry in the list, with this
// line unchanged. The list macro stays defined after this point, so its name must not be reused
// for another list in a source that includes this header.
KX_TEXT_TABLE(widgets, KX_WIDGET_TEXTS)
