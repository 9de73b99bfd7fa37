/*
 * Holds the wording as one X-macro list: each entry pairs an identifier with its German, English
 * and French string, in that order, and the code that expands the list decides what is built from
 * it. The last line hands the list to KX_TEXT_TABLE under the name masterdata, so an entry is
 * written once and its three languages stay side by side. Many entries are fragments rather than
 * whole sentences: prefixes, suffixes and A/B pairs that enclose a value, or patterns with %1 and
 * %2. Their spaces, quotation marks and placeholders are therefore part of what a caller relies
 * on, not mere layout.
 */
#pragma once
// Texts of the master-data screens: the host frame, the players tab and its
// rows, duplicates, bulk actions and exports, player editing, player groups,
// the player pickers and the quick add of players. The file-import messages
// of the quick add are German in every language.
#include "l10n/text.h"

// T is a macro supplied by whoever expands the list, and it must accept four arguments. Adjacent
// literals join into one argument, so long texts may span lines, but a comma lost between
// languages fuses them and leaves T one argument short. Every line except the last needs its
// trailing backslash, and a // comment inside would swallow the entries after it. Fragments carry
// their own spacing: 3 before playersCreatedSuffix reads "3 players created", while
// onePlayerCreated already contains its 1. Placeholders must survive in all three languages,
// though their order may differ: 3 and 12 in creatingProgress give "3 of 12 players created …".
#define KX_MASTERDATA_TEXTS(T)                                                                                          \
  T(tabTournaments, "Turniere", "Tournaments", "Tournois")                                                              \
  T(tabPlayers, "Spieler", "Players", "Joueurs")                                                                        \
  T(tabVenues, "Spielorte", "Venues", "Sites")                                                                          \
  T(tabUsers, "Benutzer", "Users", "Utilisateurs")                                                                      \
  T(tabPermissions, "Berechtigungen", "Permissions", "Autorisations")                                                   \
  T(searchByName, "Nach Name suchen", "Search by name", "Rechercher par nom")                                           \
  T(noMatches, "Keine Treffer.", "No matches.", "Aucune correspondance.")                                               \
  T(noPlayersYet, "Noch keine Spieler erfasst.", "No players added yet.", "Aucun joueur ajouté pour l'instant.")        \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                           \
  T(addPlayerTitle, "Spieler hinzufügen", "Add player", "Ajouter un joueur")                                            \
  T(addButton, "Hinzufügen", "Add", "Ajouter")                                                                          \
  T(selectAll, "Alle", "All", "Tous")                                                                                   \
  T(selectNone, "Keiner", "None", "Aucun")                                                                              \
  T(activity, "Aktivität", "Activity", "Activité")                                                                      \
  T(activeAndPassive, "Aktiv & passiv", "Active & passive", "Actifs & passifs")                                         \
  T(active, "Aktiv", "Active", "Actif")                                                                                 \
  T(passive, "Passiv", "Passive", "Passif")                                                                             \
  T(homeTown, "Heimatort", "Home town", "Ville d'origine")                                                              \
  T(noHomeTown, "Ohne Heimatort", "No home town", "Sans ville")                                                         \
  T(allHomeTowns, "Alle Heimatorte", "All home towns", "Toutes les villes")                                             \
  T(quickAddTitle, "Schnellerfassung", "Quick add", "Ajout rapide")                                                     \
  T(newGroupOptional, "Neue Gruppe (optional)", "New group (optional)", "Nouveau groupe (optionnel)")                   \
  T(newGroupHelp, "Name eingeben, um aus den erfassten Spielern direkt eine neue Gruppe anzulegen.",                    \
    "Enter a name to create a new group from the captured players right away.",                                         \
    "Saisir un nom pour créer aussitôt un groupe à partir des joueurs saisis.")                                         \
  T(modeNickname, "Spitzname", "Nickname", "Surnom")                                                                    \
  T(modeFullName, "Voller Name", "Full name", "Nom complet")                                                            \
  T(guestPlayer, "Gastspieler", "Guest player", "Joueur invité")                                                        \
  T(duplicateMarker, "Bereits vorhanden oder doppelt", "Already exists or duplicated", "Existe déjà ou en double")      \
  T(deleteRow, "Löschen", "Delete", "Supprimer")                                                                        \
  T(addRow, "Zeile hinzufügen", "Add row", "Ajouter une ligne")                                                         \
  T(importFile, "Excel/CSV", "Excel/CSV", "Excel/CSV")                                                                  \
  T(scanList, "Liste fotografieren", "Photograph list", "Photographier la liste")                                       \
  T(create, "Erstellen", "Create", "Créer")                                                                             \
  T(duplicatesTitle, "Mögliche Dubletten", "Possible duplicates", "Doublons possibles")                                 \
  T(duplicatesText, "Diese Namen sind doppelt oder existieren bereits:", "These names are repeated or already exist:",  \
    "Ces noms sont en double ou existent déjà :")                                                                       \
  T(createAll, "Trotzdem alle anlegen", "Create all anyway", "Tout créer quand même")                                   \
  T(skipDuplicates, "Dubletten überspringen", "Skip duplicates", "Ignorer les doublons")                                \
  T(noOrganization, "Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen.",                                    \
    "No organization assigned — onboarding not complete yet.",                                                          \
    "Aucune association attribuée — intégration pas encore terminée.")                                                  \
  T(onePlayerCreated, "1 Spieler erstellt", "1 player created", "1 joueur créé")                                        \
  T(playersCreatedSuffix, " Spieler erstellt", " players created", " joueurs créés")                                    \
  T(scanFailed, "Texterkennung fehlgeschlagen.", "Text recognition failed.", "Échec de la reconnaissance de texte.")    \
  T(nothingRecognized, "Kein Text erkannt. Bitte näher und mit besserem Licht erneut fotografieren.",                   \
    "No text recognized. Try again, closer and with better light.",                                                     \
    "Aucun texte reconnu. Réessayez de plus près et avec un meilleur éclairage.")                                       \
  T(noNameRecognized, "Kein Name erkannt", "No name recognized", "Aucun nom reconnu")                                   \
  T(oneNameRecognized, "1 Name erkannt", "1 name recognized", "1 nom reconnu")                                          \
  T(namesRecognizedSuffix, " Namen erkannt", " names recognized", " noms reconnus")                                     \
  T(fileUnreadable, "Datei konnte nicht gelesen werden.", "The file could not be read.",                                \
    "Impossible de lire le fichier.")                                                                                   \
  T(photoNotAnImage, "Die Datei ist kein Bild (JPEG, PNG, …).", "The file is not a picture (JPEG, PNG, …).",            \
    "Le fichier n'est pas une image (JPEG, PNG, …).")                                                                   \
  T(photoTooLarge, "Das Bild hat zu viele Pixel, um es zu lesen; verkleinere es und wähle es erneut.",                  \
    "The picture has too many pixels to be read; make it smaller and choose it again.",                                 \
    "L'image a trop de pixels pour être lue ; réduis-la et choisis-la de nouveau.")                                     \
  T(noNamesInFile, "Keine Namen in der Datei gefunden.", "No names found in the file.",                                 \
    "Aucun nom trouvé dans le fichier.")                                                                                \
  T(nameImportedSuffix, " Namen aus der Datei übernommen.", " name taken from the file.", " nom repris du fichier.")    \
  T(namesImportedSuffix, " Namen aus der Datei übernommen.", " names taken from the file.",                             \
    " noms repris du fichier.")                                                                                         \
  T(columnsIgnoredPrefix,                                                                                               \
    "Nicht übernommen (nur Namen): ", "Not taken (names only): ", "Non repris (noms seulement) : ")                     \
  T(fileParseFailed, "Die Datei konnte nicht gelesen werden.", "The file could not be read.",                           \
    "Le fichier n'a pas pu être lu.")                                                                                   \
  T(workbookTooLarge, "Die Datei ist entpackt zu groß zum Lesen (mehr als 64 MB in einem Teil).",                       \
    "The file unpacks to too much to read (more than 64 MB in one part).",                                              \
    "Le fichier décompressé est trop volumineux pour être lu (plus de 64 Mo dans une partie).")                         \
  T(createFailedPrefix, "Anlegen fehlgeschlagen: ", "Creating failed: ", "Échec de la création : ")                     \
  T(creatingProgress, "%1 von %2 Spielern erstellt …", "%1 of %2 players created …", "%1 joueurs créés sur %2 …")       \
  T(creatingCancelledSuffix, " (abgebrochen)", " (cancelled)", " (annulé)")                                             \
  T(invalidNameRows, "Nichts erstellt: ein Name hat höchstens 100 Zeichen und keine unsichtbaren Zeichen. Zeile ",      \
    "Nothing created: a name has at most 100 characters and no invisible characters. Row ",                             \
    "Rien créé : un nom a 100 caractères au plus et aucun caractère invisible. Ligne ")                                 \
  T(emptyPlayersText, "Tippe auf „Neuer Spieler\", um den ersten Spieler anzulegen.",                                   \
    "Tap “New Player” to add the first player.", "Touchez « Nouveau joueur » pour ajouter le premier joueur.")          \
  T(newPlayer, "Neuer Spieler", "New Player", "Nouveau joueur")                                                         \
  T(more, "Mehr", "More", "Plus")                                                                                       \
  T(playerGroups, "Spielergruppen", "Player groups", "Groupes de joueurs")                                              \
  T(performanceClass, "Leistungsklasse", "Performance class", "Niveau")                                                 \
  T(allClasses, "Alle Klassen", "All classes", "Toutes les catégories")                                                 \
  T(noClass, "Keine Klasse", "No class", "Aucune catégorie")                                                            \
  T(deactivated, "Deaktivierte", "Deactivated", "Désactivés")                                                           \
  T(hideAuto, "Auto ausblenden", "Hide auto", "Masquer auto")                                                           \
  T(multiSelect, "Mehrfachauswahl", "Multi-select", "Sélection multiple")                                               \
  T(showAlphabetFilter, "Alphabet-Filter anzeigen", "Show alphabet filter", "Afficher le filtre alphabétique")          \
  T(duplicateDetection, "Dubletten-Erkennung", "Duplicate detection", "Détection des doublons")                         \
  T(pdfExport, "PDF-Export", "PDF export", "Export PDF")                                                                \
  T(masterCsv, "Stammdaten als CSV", "Master data as CSV", "Données de base en CSV")                                    \
  T(deleteGuests, "Gastspieler löschen", "Delete guests", "Supprimer les invités")                                      \
  T(deleteAutoGuests, "Automatische Gäste löschen", "Delete auto guests", "Supprimer invités auto")                     \
  T(noEmail, "Keine E-Mail hinterlegt", "No email on file", "Aucun e-mail enregistré")                                  \
  T(noPhone, "Keine Telefonnummer hinterlegt", "No phone number on file", "Aucun numéro de téléphone enregistré")       \
  T(trophies, "Pokale", "Trophies", "Trophées")                                                                         \
  T(male, "Männlich", "Male", "Homme")                                                                                  \
  T(female, "Weiblich", "Female", "Femme")                                                                              \
  T(trainer, "Trainer", "Trainer", "Entraîneur")                                                                        \
  T(inactive, "Inaktiv", "Inactive", "Inactif")                                                                         \
  T(passiveSince, "Seit über 12 Monaten kein Spielergebnis", "No game result for over 12 months",                       \
    "Aucun résultat depuis plus de 12 mois")                                                                            \
  T(inactiveUntil, "Inaktiv bis ", "Inactive until ", "Inactif jusqu'au ")                                              \
  T(sendMessage, "Nachricht senden", "Send message", "Envoyer un message")                                              \
  T(noDuplicates, "Keine Dubletten gefunden.", "No duplicates found.", "Aucun doublon trouvé.")                         \
  T(duplicateWord, "Dublette", "Duplicate", "Doublon")                                                                  \
  T(mergeAll, "Alle zusammenführen", "Merge all", "Tout fusionner")                                                     \
  T(merge, "Zusammenführen", "Merge", "Fusionner")                                                                      \
  T(mostInfo, "meiste Infos", "most info", "le plus d'infos")                                                           \
  T(infosSuffix, " Infos", " Infos", " Infos")                                                                          \
  T(yearOfBirth, "Jahrgang", "Year of birth", "Année de naissance")                                                     \
  T(playerNumber, "Spielernummer", "Player number", "Numéro de joueur")                                                 \
  T(mergeTitle, "Dubletten zusammenführen", "Merge duplicates", "Fusionner les doublons")                               \
  T(mergeTextA, " Datensatz/Datensätze werden zu „", " record(s) will be merged into \"",                               \
    " fiche(s) seront fusionnées dans « ")                                                                              \
  T(mergeTextB,                                                                                                         \
    "\" zusammengeführt. Der Datensatz mit den meisten Infos bleibt erhalten, leere Felder werden ergänzt und "       \
    "alle Zuordnungen übernommen. Die übrigen werden gelöscht.",                                                        \
    "\". The record with the most information is kept, empty fields are filled in and all references are taken "        \
    "over. The others are deleted.",                                                                                    \
    " ». La fiche la plus complète est conservée, les champs vides sont complétés et toutes les affectations "     \
    "sont reprises. Les autres sont supprimées.")                                                                       \
  T(mergeLadder,                                                                                                        \
    "In einer Rangliste, in der mehrere von ihnen einen Platz haben, behält der verbleibende Spieler den besten "      \
    "dieser Plätze; alle dahinter rücken auf, sodass kein Platz leer bleibt.",                                          \
    "In a ladder where more than one of them holds a place, the remaining player keeps the best of those places; "      \
    "everyone behind moves up, so that no place stays empty.",                                                          \
    "Dans un classement où plusieurs d'entre elles ont une place, le joueur conservé garde la meilleure de ces "      \
    "places ; tous ceux qui suivent remontent, de sorte qu'aucune place ne reste vide.")                                \
  T(merged, "Dubletten zusammengeführt.", "Duplicates merged.", "Doublons fusionnés.")                                  \
  T(mergeUserConflict,                                                                                                  \
    "Zusammenführen nicht möglich: Ein doppelter Datensatz hat ein eigenes Benutzerkonto. Bitte das Konto zuerst "    \
    "entfernen oder zuweisen.",                                                                                         \
    "Merge not possible: a duplicate record has its own login account. Please remove or reassign the account "          \
    "first.",                                                                                                           \
    "Fusion impossible : une fiche en double possède son propre compte. Veuillez d'abord supprimer ou réaffecter "    \
    "le compte.")                                                                                                       \
  T(selectedSuffix, " ausgewählt", " selected", " sélectionné(s)")                                                      \
  T(moveToGroup, "In Gruppe verschieben", "Move to group", "Déplacer vers un groupe")                                   \
  T(deleteSelection, "Auswahl löschen", "Delete selection", "Supprimer la sélection")                                   \
  T(deleteSelectionQuestion, "%1 Spieler löschen?", "Delete %1 players?", "Supprimer %1 joueurs ?")                     \
  T(deleteSelectionQuestionOne, "%1 Spieler löschen?", "Delete %1 player?", "Supprimer %1 joueur ?")                    \
  T(deleteButton, "Löschen", "Delete", "Supprimer")                                                                     \
  T(playersDeletedSuffix, " Spieler gelöscht", " players deleted", " joueurs supprimés")                                \
  T(playerDeletedSuffixOne, " Spieler gelöscht", " player deleted", " joueur supprimé")                                 \
  T(addedToGroupA, " Spieler zu „", " players added to “", " joueurs ajoutés à « ")                                     \
  T(addedToGroupB, "“ hinzugefügt", "”", " »")                                                                          \
  T(noGuestsToDelete,                                                                                                   \
    "Keine Gastspieler zum Löschen. Gäste in noch nicht abgeschlossenen Turnieren bleiben erhalten.",                   \
    "No guest players to delete. Guests in tournaments that are not finished yet are kept.",                            \
    "Aucun joueur invité à supprimer. Les invités inscrits à des tournois non terminés sont conservés.")                \
  T(guestsQuestionOne,                                                                                                  \
    "1 Gastspieler wird gelöscht. Gäste mit Spielen werden archiviert, die übrigen endgültig entfernt. Gäste in "  \
    "noch nicht abgeschlossenen Turnieren bleiben erhalten.",                                                           \
    "1 guest player will be deleted. Guests with games are archived, the rest are removed permanently. Guests in "      \
    "tournaments that are not finished yet are kept.",                                                                  \
    "1 joueur invité va être supprimé. Les invités ayant des parties sont archivés, les autres sont supprimés "   \
    "définitivement. Les invités inscrits à des tournois non terminés sont conservés.")                                 \
  T(guestsQuestionOther,                                                                                                \
    " Gastspieler werden gelöscht. Gäste mit Spielen werden archiviert, die übrigen endgültig entfernt. Gäste in " \
    "noch nicht abgeschlossenen Turnieren bleiben erhalten.",                                                           \
    " guest players will be deleted. Guests with games are archived, the rest are removed permanently. Guests "         \
    "in tournaments that are not finished yet are kept.",                                                               \
    " joueurs invités vont être supprimés. Les invités ayant des parties sont archivés, les autres sont "          \
    "supprimés définitivement. Les invités inscrits à des tournois non terminés sont conservés.")                       \
  T(guestsDeletedZero, "Keine Gastspieler gelöscht", "No guests deleted", "Aucun invité supprimé")                      \
  T(guestsDeletedOne, "1 Gastspieler gelöscht", "1 guest deleted", "1 invité supprimé")                                 \
  T(guestsDeletedSuffix, " Gastspieler gelöscht", " guests deleted", " invités supprimés")                              \
  T(pdfCountSuffixOne, " Spieler", " player", " joueur")                                                                \
  T(pdfCountSuffix, " Spieler", " players", " joueurs")                                                                 \
  T(pdfCountOf, " von ", " of ", " sur ")                                                                               \
  T(pdfFailedPrefix, "PDF-Export fehlgeschlagen: ", "PDF export failed: ", "Échec de l'export PDF : ")                  \
  T(csvNothing, "Keine Teilnehmer zum Exportieren.", "No participants to export.", "Aucun participant à exporter.")     \
  T(csvFileName, "Spieler-Stammdaten", "Players-master-data", "Joueurs-donnees-de-base")                                \
  T(csvFailed, "Export fehlgeschlagen.", "Export failed.", "Échec de l'exportation.")                                   \
  T(exportedPrefix, "Exportiert: ", "Exported: ", "Exporté : ")                                                         \
  T(yes, "Ja", "Yes", "Oui")                                                                                            \
  T(no, "Nein", "No", "Non")                                                                                            \
  T(colFirstName, "Vorname", "First name", "Prénom")                                                                    \
  T(colLastName, "Nachname", "Last name", "Nom")                                                                        \
  T(colNickname, "Spitzname", "Nickname", "Surnom")                                                                     \
  T(colGender, "Geschlecht", "Gender", "Sexe")                                                                          \
  T(colEmail, "E-Mail", "Email", "E-mail")                                                                              \
  T(colPhone, "Telefon", "Phone", "Téléphone")                                                                          \
  T(colLicense, "Lizenznummer", "Licence number", "Numéro de licence")                                                  \
  T(colActive, "Verfügbar für Herausforderungen", "Available for challenges", "Disponible pour les défis")              \
  T(colVoice, "Senioren-Sprachassistent", "Senior voice assistant", "Assistant vocal senior")                           \
  T(colReturn, "Verfügbar ab", "Available from", "Disponible à partir du")                                              \
  T(colAvailability, "Übliche Spielzeiten", "Usual playing times", "Horaires de jeu habituels")                         \
  T(colNotes, "Notizen", "Notes", "Notes")                                                                              \
  T(colCreated, "Erstellt am", "Created on", "Créé le")                                                                 \
  T(colUpdated, "Geändert am", "Updated on", "Modifié le")                                                              \
  T(returnsToday, "kehrt heute zurück", "returns today", "revient aujourd'hui")                                         \
  T(returnsTomorrow, "kehrt morgen zurück", "returns tomorrow", "revient demain")                                       \
  T(returnsInPrefix, "kehrt in ", "returns in ", "revient dans ")                                                       \
  T(returnsInSuffix, " Tagen zurück", " days", " jours")                                                                \
  T(returnsInSuffixOne, " Tag zurück", " day", " jour")                                                                 \
  T(editPlayerTitle, "Spieler bearbeiten", "Edit Player", "Modifier le joueur")                                         \
  T(save, "Speichern", "Save", "Enregistrer")                                                                           \
  T(sectionPerson, "Person", "Person", "Personne")                                                                      \
  T(gender, "Geschlecht", "Gender", "Sexe")                                                                             \
  T(sectionContact, "Kontakt", "Contact", "Contact")                                                                    \
  T(availabilityHelp, "Wann ist der Spieler typischerweise auf dem Bouleplatz anzutreffen?",                            \
    "When is this player typically found at the boule court?",                                                          \
    "Quand trouve-t-on généralement ce joueur sur le terrain de boules ?")                                              \
  T(sectionStatus, "Status", "Status", "Statut")                                                                        \
  T(guestSubtitle, "Gastspieler sind keine Vereinsmitglieder.", "Guest players are not club members.",                  \
    "Les joueurs invités ne sont pas membres du club.")                                                                 \
  T(activeSubtitle, "Inaktive Spieler erscheinen nicht in den Dropdowns.",                                              \
    "Inactive players do not appear in the dropdowns.",                                                                 \
    "Les joueurs inactifs n'apparaissent pas dans les listes déroulantes.")                                             \
  T(clearDate, "Datum löschen", "Clear date", "Effacer la date")                                                        \
  T(trainerSubtitle, "Als Trainer/Coach kennzeichnen. Trainer können im Programm Sonderrechte erhalten.",               \
    "Mark as trainer/coach. Trainers may receive special rights in the app.",                                           \
    "Marquer comme entraîneur/coach. Les entraîneurs peuvent recevoir des droits spéciaux dans l'application.")         \
  T(voiceSubtitle,                                                                                                      \
    "Blendet auf der Seite „Spiele\" einen großen Knopf ein, mit dem dieser Spieler Ergebnisse per Sprache "         \
    "eingeben kann (nur Mobilgerät).",                                                                                  \
    "Shows a large button on the „Games\" page so this player can enter results by voice (mobile only).",               \
    "Affiche un grand bouton sur la page « Parties » pour que ce joueur puisse saisir les résultats à la voix "     \
    "(mobile uniquement).")                                                                                             \
  T(sectionAccount, "Benutzerkonto", "User account", "Compte utilisateur")                                              \
  T(createAccount, "Benutzerkonto anlegen", "Create user account", "Créer un compte utilisateur")                       \
  T(createAccountSubtitle,                                                                                              \
    "Legt zusammen mit dem Spieler einen verknüpften Login an. Der Spieler erhält eine E-Mail, um sein Passwort "     \
    "selbst zu setzen.",                                                                                                \
    "Creates a linked login together with the player. The player receives an email to set their own password.",         \
    "Crée un accès lié en même temps que le joueur. Le joueur reçoit un e-mail pour définir son propre mot de "   \
    "passe.")                                                                                                           \
  T(username, "Benutzername", "Username", "Nom d'utilisateur")                                                          \
  T(sectionGuardians, "Erziehungsberechtigte", "Guardians", "Responsables légaux")                                      \
  T(sectionNotifications, "Benachrichtigungen & Sichtbarkeit", "Notifications & visibility",                            \
    "Notifications & visibilité")                                                                                       \
  T(manageSettings, "Einstellungen verwalten", "Manage settings", "Gérer les réglages")                                 \
  T(manageSettingsSubtitle,                                                                                             \
    "Welche Mitteilungen dieser Spieler erhält und ob Events/Challenges für ihn sichtbar sind.",                        \
    "Which notifications this player receives and whether events/challenges are visible to them.",                      \
    "Quelles notifications ce joueur reçoit et si les événements/défis lui sont visibles.")                             \
  T(sectionInternal, "Intern", "Internal", "Interne")                                                                   \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                 \
  T(invalidYear, "Bitte ein gültiges Jahr eingeben.", "Please enter a valid year.",                                     \
    "Veuillez saisir une année valide.")                                                                                \
  T(accountFailedPrefix, "Benutzerkonto konnte nicht angelegt werden: ", "Could not create the user account: ",         \
    "Impossible de créer le compte utilisateur : ")                                                                     \
  T(savedWithAccount, "Spieler und Benutzerkonto gespeichert. Eine E-Mail zum Setzen des Passworts wurde versendet.",   \
    "Player and user account saved. An email to set the password has been sent.",                                       \
    "Joueur et compte utilisateur enregistrés. Un e-mail pour définir le mot de passe a été envoyé.")                   \
  T(duplicateHint, "Es gibt bereits einen Spieler „%1\". Mögliche Dublette.",                                           \
    "A player \"%1\" already exists. Possible duplicate.", "Un joueur « %1 » existe déjà. Doublon possible.")           \
  T(photo, "Foto", "Photo", "Photo")                                                                                    \
  T(choosePhoto, "Foto auswählen", "Choose photo", "Choisir une photo")                                                 \
  T(removePhoto, "Foto entfernen", "Remove photo", "Supprimer la photo")                                                \
  T(assignNumber, "Nr. vergeben", "Assign no.", "Attribuer un n°")                                                      \
  T(assignNumberShort, "Nr.", "No.", "N°")                                                                              \
  T(numberAssigned, "Spielernummer %1 vergeben", "Player number %1 assigned", "Numéro de joueur %1 attribué")           \
  T(guardiansHelp,                                                                                                      \
    "Erziehungsberechtigte können im Namen dieses Kindes handeln – Ergebnisse eintragen, zu Events/Challenges "      \
    "anmelden und Einstellungen ändern.",                                                                               \
    "Guardians can act on behalf of this child – record results, sign them up for events/challenges and change "      \
    "their settings.",                                                                                                  \
    "Les responsables légaux peuvent agir au nom de cet enfant – saisir des résultats, l'inscrire à des "          \
    "événements/défis et modifier ses paramètres.")                                                                     \
  T(noGuardians, "Noch keine Erziehungsberechtigten zugeordnet.", "No guardians assigned yet.",                         \
    "Aucun responsable légal attribué pour le moment.")                                                                 \
  T(remove, "Entfernen", "Remove", "Retirer")                                                                           \
  T(addGuardian, "Erziehungsberechtigte hinzufügen", "Add guardian", "Ajouter un responsable")                          \
  T(chooseGuardian, "Erziehungsberechtigte wählen", "Choose guardian", "Choisir un responsable")                        \
  T(noLinkedAccount, "Mit diesem Spieler ist kein Benutzerkonto verknüpft.",                                            \
    "No user account is linked to this player.", "Aucun compte utilisateur n'est lié à ce joueur.")                     \
  T(createInvite, "Konto anlegen & einladen", "Create account & invite", "Créer un compte et inviter")                  \
  T(emailNeeded, "Für ein Benutzerkonto wird zuerst eine E-Mail-Adresse benötigt.",                                     \
    "A user account needs an email address first.", "Un compte utilisateur nécessite d'abord une adresse e-mail.")      \
  T(resetLink, "Passwort-Reset-Link per E-Mail senden", "Send password reset link by email",                            \
    "Envoyer un lien de réinitialisation par e-mail")                                                                   \
  T(manageAccount, "Konto verwalten", "Manage account", "Gérer le compte")                                              \
  T(accountCreated, "Konto angelegt. Eine E-Mail zum Setzen des Passworts wurde gesendet.",                             \
    "Account created. An email to set the password was sent.",                                                          \
    "Compte créé. Un e-mail pour définir le mot de passe a été envoyé.")                                                \
  T(resetSent, "Reset-Link wurde per E-Mail versandt.", "Reset link has been sent by email.",                           \
    "Le lien de réinitialisation a été envoyé par e-mail.")                                                             \
  T(copy, "Kopieren", "Copy", "Copier")                                                                                 \
  T(copied, "Kopiert", "Copied", "Copié")                                                                               \
  T(linkFailed, "Aktion konnte nicht geöffnet werden.", "Could not open the action.", "Impossible d'ouvrir l'action.")  \
  T(statGames, "Spiele gesamt", "Total games", "Total des parties")                                                     \
  T(statWins, "Seriensieger", "Win machine", "Machine à gagner")                                                        \
  T(statRunning, "In laufenden Turnieren", "In running tournaments", "Dans des tournois en cours")                      \
  T(statLast, "Letztes Spiel", "Last game", "Dernière partie")                                                          \
  T(deleteTitle, "Spieler wirklich löschen?", "Really delete this player?", "Supprimer vraiment ce joueur ?")           \
  T(deleteReferenced, "Spieler hat Spiele und kann nicht gelöscht werden.",                                             \
    "This player has games and cannot be deleted.", "Ce joueur a des parties et ne peut pas être supprimé.")            \
  T(deactivateInstead, "Stattdessen deaktivieren", "Deactivate instead", "Désactiver à la place")                       \
  T(deactivatedDone, "Spieler deaktiviert.", "Player deactivated.", "Joueur désactivé.")                                \
  T(deletedDone, "Gelöscht", "Deleted", "Supprimé")                                                                     \
  T(noGroupsYet, "Noch keine Gruppen", "No groups yet", "Aucun groupe pour l'instant")                                  \
  T(noGroupsText, "Lege Gruppen an, um Spieler frei zu organisieren – mit Soll-Größe und Anzeigefarbe.",                \
    "Create groups to organise players freely — with a target size and display colour.",                                \
    "Créez des groupes pour organiser librement les joueurs — avec une taille cible et une couleur d'affichage.")       \
  T(createGroup, "Gruppe anlegen", "Create group", "Créer un groupe")                                                   \
  T(manageMembers, "Mitglieder verwalten", "Manage members", "Gérer les membres")                                       \
  T(editGroup, "Gruppe bearbeiten", "Edit group", "Modifier le groupe")                                                 \
  T(deleteGroup, "Gruppe löschen", "Delete group", "Supprimer le groupe")                                               \
  T(targetPrefix, "Ziel: ", "Target: ", "Cible : ")                                                                     \
  T(leaderPrefix, "Leitung: ", "Lead: ", "Responsable : ")                                                              \
  T(belowMin, "Unter Mindestgröße", "Below minimum size", "Sous la taille minimale")                                    \
  T(aboveMax, "Über Maximalgröße", "Above maximum size", "Au-dessus de la taille maximale")                             \
  T(deleteGroupText, "Gruppe „%1“ wirklich löschen? Die Spieler selbst bleiben erhalten.",                              \
    "Really delete the group “%1”? The players themselves are kept.",                                                   \
    "Supprimer vraiment le groupe « %1 » ? Les joueurs eux-mêmes sont conservés.")                                      \
  T(groupName, "Name", "Name", "Nom")                                                                                   \
  T(minSize, "Mindestgröße", "Minimum size", "Taille minimale")                                                         \
  T(maxSize, "Maximalgröße", "Maximum size", "Taille maximale")                                                         \
  T(groupType, "Gruppentyp", "Group type", "Type de groupe")                                                            \
  T(colour, "Farbe", "Colour", "Couleur")                                                                               \
  T(logo, "Logo", "Logo", "Logo")                                                                                       \
  T(chooseImage, "Bild wählen", "Choose image", "Choisir une image")                                                    \
  T(groupLeader, "Gruppenverantwortlicher", "Group leader", "Responsable du groupe")                                    \
  T(close, "Schließen", "Close", "Fermer")                                                                              \
  T(achVollzaehlig, "Vollzählig dabei", "All present", "Au complet")                                                    \
  T(achVollzaehligDesc, "Jedes Mitglied der Gruppe hat in mindestens einer Challenge gewertet.",                        \
    "Every member of the group scored in at least one challenge.",                                                      \
    "Chaque membre du groupe a marqué dans au moins un défi.")                                                          \
  T(achPunktewall, "Punktewall", "Points wall", "Mur de points")                                                        \
  T(achPunktewallDesc, "Das Team hat gemeinsam viele Challenge-Punkte gesammelt.",                                      \
    "The team collected many challenge points together.", "L'équipe a accumulé beaucoup de points de défis ensemble.")  \
  T(achMehrfachsieg, "Mehrfachsieg", "Multiple wins", "Victoires multiples")                                            \
  T(achMehrfachsiegDesc, "Mehrere Mitglieder haben eine Challenge gewonnen.", "Several members each won a challenge.",  \
    "Plusieurs membres ont chacun remporté un défi.")                                                                   \
  T(achTeamsieg, "Teamsieg", "Team victory", "Victoire d'équipe")                                                       \
  T(achTeamsiegDesc, "Das Team hat eine Team-Challenge gewonnen.", "The team won a team-type challenge.",               \
    "L'équipe a remporté un défi de type équipe.")

// The list is passed by name only: a function-like macro without parentheses after it is not
// expanded, so KX_TEXT_TABLE receives KX_MASTERDATA_TEXTS itself and can apply it to a T of its
// own. This line must come after the list's last entry, which has no trailing backslash; with one
// there and no blank line between, this call would become part of the macro body and no table
// would be made. KX_TEXT_TABLE has to be defined by this point, which is what the include of
// l10n/text.h is needed for.
KX_TEXT_TABLE(masterdata, KX_MASTERDATA_TEXTS)
