/*
 * Each text is one entry in a single macro list, holding a name and its German, English and French
 * wording side by side, so a translation can't drift into a file of its own. The last line hands
 * that list to KX_TEXT_TABLE, which makes the table called failures from it. The texts are plain
 * literals: nothing here picks a language, fills in a number or chooses between related entries
 * such as unsentOne and unsentMany. Code that shows a text has to do that, and it has to supply a
 * value wherever the wording holds %1 or %2.
 */
#pragma once
// Texts for failures a member meets: why the program could not start, and the
// refusals of the store and the server in words instead of their codes.
#include "l10n/text.h"

// T is a parameter, called once per entry with four arguments: name, German, English, French. The
// order matters, since swapped languages still compile. Adjacent literals join into one argument,
// so a piece that breaks between words carries the space itself, and a comma stands only between
// languages. Every line but the last ends in a backslash; a // comment inside would swallow the
// entries after it. Placeholders must match across the languages: carriedText with 3 and 5 reads
// "Kugelix carried 3 of 5 unsent changes over". Labels keep their trailing space because a value
// follows, as in "Line " 12 ": ".
#define KX_FAILURE_TEXTS(T)                                                                                               \
  T(startTitle, "Kugelix kann nicht starten", "Kugelix cannot start", "Kugelix ne peut pas démarrer")                     \
  T(tooNewText,                                                                                                           \
    "Die Datenbank wurde von einer neueren Version von Kugelix geschrieben. Installiere die neuere Version, "             \
    "um weiterzuarbeiten. Die Datei bleibt unverändert.",                                                                 \
    "The database was written by a newer version of Kugelix. Install the newer version to carry on. The file "            \
    "stays as it is.",                                                                                                    \
    "La base de données a été écrite par une version plus récente de Kugelix. Installe la version plus récente "    \
    "pour continuer. Le fichier reste inchangé.")                                                                         \
  T(damagedText,                                                                                                          \
    "Die Datenbank ist beschädigt oder keine Kugelix-Datenbank. Kugelix kann sie beiseitelegen und mit einer "           \
    "leeren Datenbank neu beginnen; die alte Datei bleibt unverändert erhalten.",                                         \
    "The database is damaged or not a Kugelix database. Kugelix can set it aside and start afresh with an "               \
    "empty database; the old file is kept unchanged.",                                                                    \
    "La base de données est endommagée ou n'est pas une base Kugelix. Kugelix peut la mettre de côté et "             \
    "repartir d'une base vide ; l'ancien fichier est conservé tel quel.")                                                 \
  T(damagedTitle, "Die Datenbank ist beschädigt", "The database is damaged", "La base de données est endommagée")         \
  T(serverCopyText, "Die Daten deines Vereins werden danach wieder vom Server geladen.",                                  \
    "Your club's data is then loaded again from the server.",                                                             \
    "Les données de ton club seront ensuite rechargées depuis le serveur.")                                               \
  T(localOnlyText, "Ohne Server-Kopie beginnt die neue Datenbank leer.",                                                  \
    "Without a server copy the new database starts empty.",                                                               \
    "Sans copie sur le serveur, la nouvelle base "                                                                        \
    "démarre vide.")                                                                                                      \
  T(foreignJournalText,                                                                                                   \
    "Die Datenbank ist beschädigt: neben ihr liegt ein Journal (%1), das nicht von Kugelix stammt, und Kugelix "         \
    "spielt es nicht ein. Kugelix kann beides beiseitelegen und mit einer leeren Datenbank neu beginnen; die "            \
    "alten Dateien bleiben unverändert erhalten.",                                                                        \
    "The database is damaged: beside it lies a journal (%1) that Kugelix did not make, and Kugelix does not "             \
    "replay it. Kugelix can set both aside and start afresh with an empty database; the old files are kept "              \
    "unchanged.",                                                                                                         \
    "La base de données est endommagée : à côté d'elle se trouve un journal (%1) qui ne vient pas de Kugelix, "      \
    "et Kugelix ne le rejoue pas. Kugelix peut mettre les deux de côté et repartir d'une base vide ; les anciens "      \
    "fichiers sont conservés tels quels.")                                                                                \
  T(unsentOne,                                                                                                            \
    "%1 Änderung dieses Geräts hat den Server noch nicht erreicht. Was davon lesbar ist, übernimmt Kugelix in "        \
    "die neue Datenbank und sendet es.",                                                                                  \
    "%1 change made on this device has not reached the server. Kugelix carries what can be read of it into the "          \
    "new database and sends it.",                                                                                         \
    "%1 modification faite sur cet appareil n'a pas encore atteint le serveur. Kugelix reprend ce qui en est "            \
    "lisible dans la nouvelle base et l'envoie.")                                                                         \
  T(unsentMany,                                                                                                           \
    "%1 Änderungen dieses Geräts haben den Server noch nicht erreicht. Was davon lesbar ist, übernimmt Kugelix "       \
    "in die neue Datenbank und sendet es.",                                                                               \
    "%1 changes made on this device have not reached the server. Kugelix carries what can be read of them into "          \
    "the new database and sends them.",                                                                                   \
    "%1 modifications faites sur cet appareil n'ont pas encore atteint le serveur. Kugelix reprend ce qui en est "        \
    "lisible dans la nouvelle base et les envoie.")                                                                       \
  T(unsentNone, "Alle Änderungen dieses Geräts haben den Server erreicht.",                                               \
    "Every change made on this device has reached the server.",                                                           \
    "Toutes les modifications faites sur cet appareil ont atteint le serveur.")                                           \
  T(unsentUnknown,                                                                                                        \
    "Ob Änderungen dieses Geräts den Server noch nicht erreicht haben, lässt sich aus der Datei nicht lesen.",            \
    "Whether changes made on this device had not yet reached the server cannot be read from the file.",                   \
    "Le fichier ne permet pas de savoir si des modifications faites sur cet appareil n'avaient pas encore "               \
    "atteint le serveur.")                                                                                                \
  T(carriedTitle, "Änderungen übernommen", "Changes carried over", "Modifications reprises")                              \
  T(carriedText,                                                                                                          \
    "Aus der beiseitegelegten Datenbank hat Kugelix %1 von %2 noch nicht gesendeten Änderungen übernommen; sie "        \
    "werden an den Server gesendet.",                                                                                     \
    "Kugelix carried %1 of %2 unsent changes over from the database set aside; they are being sent to the "               \
    "server.",                                                                                                            \
    "Kugelix a repris %1 des %2 modifications non envoyées de la base mise de côté ; elles sont envoyées au "         \
    "serveur.")                                                                                                           \
  T(carriedLost, "%1 ließen sich nicht lesen; sie fehlen in der neuen Datenbank.",                                        \
    "%1 could not be read; they are missing from the new database.",                                                      \
    "%1 n'ont pas pu être lues ; elles manquent dans la nouvelle base.")                                                  \
  T(carriedUnreadable,                                                                                                    \
    "Die noch nicht gesendeten Änderungen ließen sich aus der beiseitegelegten Datenbank nicht lesen.",                   \
    "The unsent changes could not be read from the database set aside.",                                                  \
    "Les modifications non envoyées n'ont pas pu être lues dans la base mise de côté.")                                   \
  T(folderText,                                                                                                           \
    "Kugelix kann in seinen Ordner nicht schreiben. Prüfe, ob der Ordner existiert, beschreibbar ist und der "           \
    "Datenträger nicht voll ist, und starte Kugelix dann erneut.",                                                        \
    "Kugelix cannot write to its folder. Check that the folder exists, can be written to and the disk is not "            \
    "full, then start Kugelix again.",                                                                                    \
    "Kugelix ne peut pas écrire dans son dossier. Vérifie que le dossier existe, qu'il est accessible en "              \
    "écriture et que le disque n'est pas plein, puis relance Kugelix.")                                                   \
  T(codeOtherAccountsChanges,                                                                                             \
    "Auf diesem Gerät warten noch Änderungen eines anderen Kontos darauf, gesendet zu werden. Damit nichts unter "      \
    "deinem Konto gesendet wird, muss sich zuerst das Konto anmelden, das sie gemacht hat, und sie senden oder "          \
    "beim Abmelden verwerfen.",                                                                                           \
    "Changes of another account are still waiting on this device to be sent. So that nothing is sent under your "         \
    "account, the account that made them has to sign in first and send them, or discard them when signing out.",          \
    "Des modifications d'un autre compte attendent encore sur cet appareil d'être envoyées. Pour que rien ne "          \
    "soit envoyé sous ton compte, le compte qui les a faites doit d'abord se connecter et les envoyer, ou les "          \
    "abandonner en se déconnectant.")                                                                                     \
  T(alreadyRunningText,                                                                                                   \
    "Kugelix läuft schon mit diesem Datenordner, antwortet aber nicht. Beende das laufende Kugelix (oder warte, "        \
    "bis es wieder reagiert) und starte dann erneut. Zwei Kugelix auf einem Datenordner würden einander die "            \
    "Daten verändern.",                                                                                                   \
    "Kugelix is already running on this data folder but does not answer. Quit the running Kugelix (or wait "              \
    "until it responds again), then start again. Two Kugelix on one data folder would change each other's data.",         \
    "Kugelix tourne déjà sur ce dossier de données mais ne répond pas. Quitte le Kugelix en cours (ou attends "       \
    "qu'il réagisse de nouveau), puis relance. Deux Kugelix sur un même dossier modifieraient les données l'un "       \
    "de l'autre.")                                                                                                        \
  T(alreadyRunningNotice, "Kugelix läuft schon mit diesem Datenordner – hier ist sein Fenster.",                          \
    "Kugelix is already running on this data folder – here is its window.",                                               \
    "Kugelix tourne déjà sur ce dossier de données – voici sa fenêtre.")                                                  \
  T(otherText, "Beim Starten ist ein unerwarteter Fehler aufgetreten. Starte Kugelix erneut.",                            \
    "An unexpected error occurred while starting. Start Kugelix again.",                                                  \
    "Une erreur inattendue s'est produite au démarrage. Relance Kugelix.")                                                \
  T(fileLabel, "Datei: ", "File: ", "Fichier : ")                                                                         \
  T(settingsTitle, "Einstellungen werden nicht gespeichert", "Settings are not saved",                                    \
    "Les réglages ne sont pas enregistrés")                                                                               \
  T(settingsText,                                                                                                         \
    "Kugelix kann nicht in den Ordner seiner Einstellungen schreiben. Du kannst weiterarbeiten, doch was du "             \
    "an Einstellungen änderst (Sprache, Darstellung, Fenstergröße …), gilt nur bis zum Beenden. Prüfe, ob "         \
    "der Ordner existiert, beschreibbar ist und der Datenträger nicht voll ist, und starte Kugelix dann neu.",            \
    "Kugelix cannot write to its settings folder. You can keep working, but the settings you change "                     \
    "(language, appearance, window size …) last only until you quit. Check that the folder exists, is "                 \
    "writable and the disk is not full, then restart Kugelix.",                                                           \
    "Kugelix ne peut pas écrire dans le dossier de ses réglages. Tu peux continuer à travailler, mais les "            \
    "réglages que tu modifies (langue, apparence, taille de la fenêtre …) ne valent que jusqu'à la fermeture. "      \
    "Vérifie que le dossier existe, qu'il est accessible en écriture et que le disque n'est pas plein, puis "           \
    "relance Kugelix.")                                                                                                   \
  T(folderLabel, "Ordner: ", "Folder: ", "Dossier : ")                                                                    \
  T(understood, "Verstanden", "Understood", "Compris")                                                                    \
  T(detailsLabel, "Technische Angabe: ", "Technical detail: ", "Détail technique : ")                                     \
  T(startAfresh, "Beiseitelegen und neu beginnen", "Set aside and start afresh", "Mettre de côté et recommencer")         \
  T(quit, "Beenden", "Quit", "Quitter")                                                                                   \
  T(setAsideFailed, "Die Datei konnte nicht beiseitegelegt werden; sie ist unverändert.",                                 \
    "The file could not be set aside; it is unchanged.",                                                                  \
    "Le fichier n'a pas pu être mis de côté ; il est "                                                                 \
    "inchangé.")                                                                                                          \
  T(retry, "Erneut versuchen", "Try again", "Réessayer")                                                                  \
  T(codeOrganizationNotEmpty,                                                                                             \
    "Die Organisation hat noch Benutzer oder Daten. Entferne sie zuerst, dann kann sie gelöscht werden.",                 \
    "The organisation still has users or data. Remove them first, then it can be deleted.",                               \
    "L'organisation a encore des utilisateurs ou des données. Supprime-les d'abord, ensuite elle pourra être supprimée.") \
  T(codeDefaultOrganizationProtected, "Die Standardorganisation kann nicht gelöscht werden.",                             \
    "The default organisation cannot be deleted.", "L'organisation par défaut ne peut pas être supprimée.")               \
  T(codeOrganizationNotFound, "Diese Organisation gibt es nicht mehr.", "This organisation no longer exists.",            \
    "Cette organisation n'existe plus.")                                                                                  \
  T(codeUserNotFound, "Diesen Benutzer gibt es nicht mehr.", "This user no longer exists.",                               \
    "Cet utilisateur n'existe plus.")                                                                                     \
  T(codeAlreadyInOtherOrganization, "Dieser Benutzer gehört schon zu einer anderen Organisation.",                        \
    "This user already belongs to another organisation.", "Cet utilisateur appartient déjà à une autre organisation.")    \
  T(codeInvalidRole, "Diese Rolle gibt es nicht.", "This role does not exist.", "Ce rôle n'existe pas.")                  \
  T(codeWeakPassword, "Das Passwort ist zu schwach. Wähle ein längeres Passwort.",                                        \
    "The password is too weak. Choose a longer password.",                                                                \
    "Le mot de passe est trop faible. Choisis-en un plus "                                                                \
    "long.")                                                                                                              \
  T(codeNameRequired, "Bitte gib einen Namen ein.", "Please enter a name.", "Merci de saisir un nom.")                    \
  T(codeNameEmailRequired, "Name und E-Mail-Adresse sind nötig.", "Name and email address are required.",                 \
    "Le nom et l'adresse e-mail sont nécessaires.")                                                                       \
  T(codeCloudDisabled, "Dafür braucht Kugelix eine Verbindung zum Vereinsserver, und keiner ist eingerichtet.",           \
    "This needs a connection to the club's server, and none is set up.",                                                  \
    "Cela nécessite une connexion au serveur du club, et aucun n'est configuré.")                                         \
  T(codeReadOnly, "Die App ist im Nur-Lese-Modus; Änderungen sind gerade nicht möglich.",                                 \
    "The app is in read-only mode; changes are not possible right now.",                                                  \
    "L'application est en lecture seule ; les modifications ne sont pas possibles pour l'instant.")                       \
  T(codeNotFound, "Der Eintrag wurde nicht gefunden; vielleicht hat ihn jemand gelöscht.",                                \
    "The entry was not found; someone may have deleted it.",                                                              \
    "L'élément est introuvable ; quelqu'un l'a peut-être supprimé.")                                                      \
  T(codeDatabaseDamaged, "Die Datenbank ist beschädigt; die Änderung wurde nicht gespeichert.",                           \
    "The database is damaged; the change was not saved.",                                                                 \
    "La base de données est endommagée ; la modification n'a pas été enregistrée.")                                       \
  T(codeFolderNotWritable,                                                                                                \
    "Kugelix kann in seinen Ordner nicht schreiben; die Änderung wurde nicht gespeichert. Prüfe, ob der Ordner "        \
    "beschreibbar und der Datenträger nicht voll ist.",                                                                   \
    "Kugelix cannot write to its folder; the change was not saved. Check that the folder can be written to and "          \
    "the disk is not full.",                                                                                              \
    "Kugelix ne peut pas écrire dans son dossier ; la modification n'a pas été enregistrée. Vérifie que le "         \
    "dossier est accessible en écriture et que le disque n'est pas plein.")                                               \
  T(codeTournamentHasResults, "Das Turnier hat schon Ergebnisse; das ist jetzt nicht mehr möglich.",                      \
    "The tournament already has results; this is no longer possible.",                                                    \
    "Le tournoi a déjà des résultats ; ce n'est plus possible.")                                                          \
  T(codeTournamentHasGames, "Das Turnier hat schon Spiele; das ist jetzt nicht mehr möglich.",                            \
    "The tournament already has games; this is no longer possible.",                                                      \
    "Le tournoi a déjà des parties ; ce n'est plus possible.")                                                            \
  T(codeTournamentNotFound, "Dieses Turnier gibt es nicht mehr.", "This tournament no longer exists.",                    \
    "Ce tournoi n'existe plus.")                                                                                          \
  T(codePlayerNotInTournament, "Dieser Spieler nimmt nicht mehr am Turnier teil.",                                        \
    "This player no longer takes part in the tournament.", "Ce joueur ne participe plus au tournoi.")                     \
  T(codeAlreadyParticipant, "Dieser Spieler nimmt schon am Turnier teil.",                                                \
    "This player already takes part in the tournament.", "Ce joueur participe déjà au tournoi.")                          \
  T(codeParticipantHasGames, "Dieser Teilnehmer hat schon Spiele und kann nicht entfernt werden.",                        \
    "This participant already has games and cannot be removed.",                                                          \
    "Ce participant a déjà des parties et ne peut pas être retiré.")                                                      \
  T(codeInvalidScore, "Dieses Ergebnis ist nicht gültig.", "This result is not valid.",                                   \
    "Ce résultat n'est pas valable.")                                                                                     \
  T(codeRoundStarted, "Die Runde hat schon Ergebnisse; das ist nicht mehr möglich.",                                      \
    "The round already has results; this is no longer possible.",                                                         \
    "Le tour a déjà des résultats ; ce n'est plus possible.")                                                             \
  T(codeRoundLocked, "Die Runde ist abgeschlossen und kann nicht mehr geändert werden.",                                  \
    "The round is closed and can no longer be changed.", "Le tour est clos et ne peut plus être modifié.")                \
  T(codeLaterRoundPlayed,                                                                                                 \
    "Auf dieser Runde bauen Spiele mit Ergebnissen auf. Bitte zuerst die spätere Runde zurücknehmen.",                    \
    "Matches with results rest on this round. Please take back the later round first.",                                   \
    "Des matchs avec résultats reposent sur ce tour. Veuillez d'abord annuler le tour suivant.")                          \
  T(codeTeamDrawnTwice, "Die Auslosung hätte ein Team zweimal in dieselbe Runde gesetzt und wurde verworfen.",            \
    "The draw would have put one team into the same round twice and was discarded.",                                      \
    "Le tirage aurait placé une équipe deux fois dans le même tour et a été annulé.")                                     \
  T(codeMatchNotReady, "Für dieses Spiel stehen noch nicht beide Gegner fest.",                                           \
    "Both opponents of this match are not known yet.", "Les deux adversaires de ce match ne sont pas encore connus.")     \
  T(drawGroupsFirst, "Bitte zuerst die Gruppen auslosen, bevor das Turnier gestartet wird.",                              \
    "Please draw the groups before starting the tournament.",                                                             \
    "Veuillez tirer les poules avant de démarrer le tournoi.")                                                            \
  T(drawFirstRound, "Bitte zuerst die erste Runde auslosen, bevor das Turnier gestartet wird.",                           \
    "Please draw the first round before starting the tournament.",                                                        \
    "Veuillez tirer le premier tour avant de démarrer le tournoi.")                                                       \
  T(codeNotDrawn, "Das Turnier ist noch nicht ausgelost.", "The tournament has not been drawn yet.",                      \
    "Le tournoi n'a pas encore été tiré au sort.")                                                                        \
  T(codeDuplicateCell, "Ein Platz der Pyramide ist mehrfach belegt.", "A place of the pyramid is taken twice.",           \
    "Une place de la pyramide est occupée deux fois.")                                                                    \
  T(codeSlotBeyondRow, "Eine Spalte darf nicht größer als ihre Reihe sein.",                                              \
    "A column may not be greater than its row.", "Une colonne ne peut pas dépasser sa rangée.")                           \
  T(codeRowAndSlot, "Reihe und Spalte müssen mindestens 1 sein.", "Row and column must be at least 1.",                   \
    "La rangée et la colonne doivent valoir au moins 1.")                                                                 \
  T(codeDeadlineDuplicateDay, "Für diesen Tag gibt es schon eine Frist.", "There is already a deadline on this day.",     \
    "Il y a déjà une échéance ce jour-là.")                                                                               \
  T(codeInvalidJoinCode, "Dieser Beitrittscode ist ungültig.", "This join code is not valid.",                            \
    "Ce code d'adhésion n'est pas valable.")                                                                              \
  T(codeNoClub, "Es ist kein Verein eingestellt. Wähle zuerst einen Verein.", "No club is set. Choose a club first.",     \
    "Aucun club n'est défini. Choisis d'abord un club.")                                                                  \
  T(codeListNul,                                                                                                          \
    "Die Datei enthält ein NUL-Zeichen; so ist sie keine Namensliste. Speichere sie als CSV oder Text neu.",              \
    "The file holds a NUL character, so it is no list of names. Save it again as CSV or text.",                           \
    "Le fichier contient un caractère NUL ; ce n'est donc pas une liste de noms. Enregistre-le à nouveau en CSV ou "    \
    "en texte.")                                                                                                          \
  T(codeListControl, "Die Datei enthält Steuerzeichen, die in keinem Namen stehen dürfen; nichts wurde übernommen.",      \
    "The file holds control characters that no name may contain; nothing was taken.",                                     \
    "Le fichier contient des caractères de contrôle qu'aucun nom ne peut contenir ; rien n'a été repris.")                \
  T(listLineBefore, "Zeile ", "Line ", "Ligne ")                                                                          \
  T(listLineAfter, ": ", ": ", " : ")                                                                                     \
  T(codeListNotSpreadsheet,                                                                                               \
    "Die Datei ist keine Tabelle (xlsx, xlsm, CSV oder Text), sondern etwa ein Bild oder Dokument.",                      \
    "The file is not a spreadsheet (xlsx, xlsm, CSV or text) but, for instance, a picture or document.",                  \
    "Le fichier n'est pas un tableur (xlsx, xlsm, CSV ou texte) mais par exemple une image ou un document.")              \
  T(codeDiskFull,                                                                                                         \
    "Der Datenträger ist voll; die Änderung wurde nicht gespeichert. Schaffe Platz und versuche es erneut.",              \
    "The disk is full; the change was not saved. Free some space and try again.",                                         \
    "Le disque est plein ; la modification n'a pas été enregistrée. Libère de la place et réessaie.")                     \
  T(codeDatabaseReadOnly,                                                                                                 \
    "Die Datenbankdatei ist schreibgeschützt; die Änderung wurde nicht gespeichert. Prüfe die Rechte der Datei.",         \
    "The database file is read-only; the change was not saved. Check the file's permissions.",                            \
    "Le fichier de la base de données est en lecture seule ; la modification n'a pas été enregistrée. Vérifie les "  \
    "droits du fichier.")                                                                                                 \
  T(codeDatabaseGone, "Die Datenbankdatei ist nicht mehr da oder nicht lesbar; die Änderung wurde nicht gespeichert.",    \
    "The database file is gone or cannot be read; the change was not saved.",                                             \
    "Le fichier de la base de données a disparu ou n'est pas lisible ; la modification n'a pas été enregistrée.")

// The list is passed by its bare name. Without parentheses after it a function-like macro isn't
// expanded, so KX_TEXT_TABLE receives the list itself and can apply it to a T of its own choosing,
// more than once if needed. That is why a new text needs only a new entry above and no second edit
// here. The list has to be defined before this line. An entry added after codeDatabaseGone needs a
// backslash on the line that now ends the list, or it falls outside the macro.
KX_TEXT_TABLE(failures, KX_FAILURE_TEXTS)
