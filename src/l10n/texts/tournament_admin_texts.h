/*
 * Supplies the wording for administering a tournament, split into three macro lists that each go
 * into a table of their own: tadminEdit for the form, tadminSections for players, draws and the
 * round schedule, and tadminActions for confirmation questions, outcome messages, participant
 * export and entry fees. Each list is defined directly before the KX_TEXT_TABLE line that takes
 * it, and its entries give an identifier followed by the German, English and French text. The
 * lists don't refer to one another, so a wording can be changed within its own list.
 */
#pragma once
// Texts of the tournament edit screen: its frame, field groups, status field
// and format fields.
#include "l10n/text.h"

// Long texts are adjacent literals that the compiler joins without adding a blank, so each piece
// carries its own space at the joint. The backslash must stay the last character of each line but
// the final one, and a // comment inside would swallow the rest of the list, because lines are
// spliced before comments are removed. By playingTimeTip, 5 rounds of 45 minutes give 225 plus 20
// %, so 270 minutes. In finalDrawHelp with 8 qualifiers, the offset draw moves ranks 1 to 3 on to
// 6 to 8 and leaves 5 for rank 4, while FIPJP pairs ranks that add up to 9.
#define KX_TADMIN_EDIT_TEXTS(T)                                                                                        \
  T(title, "Turnier bearbeiten", "Edit Tournament", "Modifier le tournoi")                                             \
  T(titleView, "Turnier ansehen", "View Tournament", "Voir le tournoi")                                                \
  T(viewOnly,                                                                                                          \
    "Nur zum Ansehen: Ändern dürfen die Administratoren des Vereins und die Turnierleitung dieses Turniers.",          \
    "View only: the club's administrators and this tournament's directors can make changes.",                          \
    "Consultation seule : seuls les administrateurs du club et la direction de ce tournoi peuvent le modifier.")       \
  T(tabVenueNarrow, "Spielort", "Venue", "Terrain")                                                                    \
  T(tabRegistrations, "Anmeldungen", "Registrations", "Inscriptions")                                                  \
  T(tabDates, "Termine", "Dates", "Dates")                                                                             \
  T(save, "Speichern", "Save", "Enregistrer")                                                                          \
  T(duplicateTip, "Turnier duplizieren", "Duplicate tournament", "Dupliquer le tournoi")                               \
  T(deleteTip, "Turnier löschen", "Delete tournament", "Supprimer le tournoi")                                         \
  T(playingTimeTip, "Voraussichtliche Spielzeit (Runden × Rundenzeit + 20 % für die Turnierverwaltung)",               \
    "Estimated playing time (rounds × round time + 20% for tournament administration)",                                \
    "Temps de jeu estimé (tours × temps par tour + 20 % pour la gestion du tournoi)")                                  \
  T(moreTip, "Mehr", "More", "Plus")                                                                                   \
  T(groupGeneral, "Allgemein", "General", "Général")                                                                   \
  T(groupFormat, "Format & Wertung", "Format & scoring", "Format et points")                                           \
  T(groupVenue, "Spielort & Bahnen", "Venue & lanes", "Terrain et pistes")                                             \
  T(groupCatering, "Catering", "Catering", "Restauration")                                                             \
  T(groupFee, "Teilnahme & Startgeld", "Participation & fee", "Participation et frais")                                \
  T(groupOptions, "Optionen", "Options", "Options")                                                                    \
  T(groupAdmin, "Verwaltung", "Administration", "Administration")                                                      \
  T(status, "Status", "Status", "Statut")                                                                              \
  T(notDrawn, "Bitte zuerst die Gruppen auslosen, bevor das Turnier gestartet wird.",                                  \
    "Please draw the groups before starting the tournament.",                                                          \
    "Veuillez tirer les poules avant de démarrer le tournoi.")                                                         \
  T(startShort, "Start", "Start", "Début")                                                                             \
  T(endShort, "Ende", "End", "Fin")                                                                                    \
  T(addEndDate, "Enddatum hinzufügen", "Add end date", "Ajouter une date de fin")                                      \
  T(manageFee, "Startgeld verwalten", "Manage entry fee", "Gérer le droit d'inscription")                              \
  T(finalDraw, "Auslosung der ersten Finalrunde", "First final-round draw", "Tirage du premier tour final")            \
  T(finalDrawHelp,                                                                                                     \
    "Standard (Versatz) setzt mit +1, sodass der beste Qualifikant nicht sofort auf den letzten trifft (z. B. 1-6, "   \
    "2-7, 3-8, 4-5). FIPJP setzt den Besten gegen den Schlechtesten (1-8, 2-7, 3-6, 4-5).",                            \
    "Standard (offset) shifts by +1 so the top qualifier does not immediately meet the last (e.g. 1-6, 2-7, 3-8, "     \
    "4-5). FIPJP seeds best against worst (1-8, 2-7, 3-6, 4-5).",                                                      \
    "Standard (décalage) décale de +1 pour que le meilleur qualifié ne rencontre pas tout de suite le dernier (p. " \
    "ex. 1-6, 2-7, 3-8, 4-5). FIPJP oppose le meilleur au moins bon (1-8, 2-7, 3-6, 4-5).")                            \
  T(finalDraw0, "Standard-Auslosung (Versatz)", "Standard draw (offset)", "Tirage standard (décalage)")                \
  T(finalDraw1, "FIPJP – Bester trifft Schlechtesten", "FIPJP – best meets worst", "FIPJP – meilleur contre dernier")

// The two lists below follow the same pattern but also hold fragments, whose outer spaces are part
// of the text. Joined with numbers, rowPre and slotPre read "Row 2 · Slot 3", and feeOf and
// feePaid read "3 of 12 paid"; trimming them would run words and numbers together. Entries that
// look alike are not interchangeable: teamPre and feeTeamPre agree in German and English but
// differ in French ("Team " and "Équipe "), and groupHint says "Poule" where csvGroup says
// "Groupe". resetQuestion names the group stage as the restart point, so its wording has to stay
// in step with phase0.
KX_TEXT_TABLE(tadminEdit, KX_TADMIN_EDIT_TEXTS)

#define KX_TADMIN_SECTION_TEXTS(T)                                                                                     \
  T(addPlayer, "Spieler hinzufügen", "Add player", "Ajouter un joueur")                                                \
  T(drawGroups, "Gruppen auslosen", "Draw groups", "Tirer les poules")                                                 \
  T(redrawGroups, "Gruppen neu auslosen", "Redraw groups", "Retirer les poules")                                       \
  T(redrawPositions, "Plätze neu auslosen", "Redraw positions", "Retirer les positions")                               \
  T(reset, "Zurücksetzen", "Reset", "Réinitialiser")                                                                   \
  T(clearHistory, "Spielhistorie leeren", "Clear game history", "Effacer l'historique des parties")                    \
  T(archive, "Archivieren", "Archive", "Archiver")                                                                     \
  T(rowPre, "Reihe ", "Row ", "Rangée ")                                                                               \
  T(slotPre, " · Slot ", " · Slot ", " · Slot ")                                                                       \
  T(notDrawnYet, "Noch nicht ausgelost", "Not drawn yet", "Pas encore tiré")                                           \
  T(groupPre, "Gruppe ", "Group ", "Poule ")                                                                           \
  T(groupHint, "Gruppe", "Group", "Poule")                                                                             \
  T(removed, "Gelöscht", "Deleted", "Supprimé")                                                                        \
  T(removeRefused, "Spieler hat schon Spiele und kann nicht entfernt werden.",                                         \
    "This player already has games and cannot be removed.",                                                            \
    "Ce joueur a déjà des parties et ne peut pas être retiré.")                                                        \
  T(resultsExist, "Auslosen nicht möglich — es wurden bereits Ergebnisse erfasst.",                                    \
    "Cannot draw — results have already been recorded.",                                                               \
    "Tirage impossible — des résultats ont déjà été enregistrés.")                                                     \
  T(appended, "An letzter Reihe angehängt.", "Appended to the last row.", "Ajouté à la dernière rangée.")              \
  T(redrawQuestion, "Alle Platzierungen des Turniers neu auslosen?", "Redraw all tournament positions?",               \
    "Retirer au sort toutes les positions du tournoi ?")                                                               \
  T(groupsQuestion, "Die Gruppen werden (neu) ausgelost. Eine bestehende Auslosung wird dabei verworfen. Fortfahren?", \
    "The groups will be (re)drawn, discarding any existing draw. Continue?",                                           \
    "Les poules seront (re)tirées au sort, annulant tout tirage existant. Continuer ?")                                \
  T(confirm, "Bestätigen", "Confirm", "Confirmer")                                                                     \
  T(gamesExist, "Neu auslosen nicht möglich — es wurden bereits Spiele erfasst.",                                      \
    "Cannot redraw — games have already been recorded.",                                                               \
    "Nouveau tirage impossible — des parties ont déjà été enregistrées.")                                              \
  T(groupsDrawn, "Gruppen wurden ausgelost.", "Groups have been drawn.", "Les poules ont été tirées.")                 \
  T(processedPre, "Abstieg erfolgt am ", "Demotion applied on ", "Rétrogradation appliquée le ")                       \
  T(resetProcessed, "Verarbeitet-Flag zurücksetzen", "Reset processed flag",                                           \
    "Réinitialiser l'indicateur de traitement")                                                                        \
  T(duplicateDay, "Für diesen Tag ist bereits eine Frist eingetragen.", "A deadline for this day already exists.",     \
    "Une échéance existe déjà pour ce jour.")                                                                          \
  T(roundSchedule, "Runden-Zeiträume", "Round schedule", "Calendrier des tours")                                       \
  T(phase0, "Vorrunde", "Group stage", "Phase de poules")                                                              \
  T(phase1, "Achtelfinale", "Round of 16", "Huitièmes de finale")                                                      \
  T(phase2, "Viertelfinale", "Quarterfinals", "Quarts de finale")                                                      \
  T(phase3, "Finalrunde", "Finals", "Phase finale")

KX_TEXT_TABLE(tadminSections, KX_TADMIN_SECTION_TEXTS)

#define KX_TADMIN_ACTION_TEXTS(T)                                                                                           \
  T(registrationList, "Anmeldeliste", "Registration list", "Liste d'inscription")                                           \
  T(docs, "Turnier-Unterlagen", "Tournament documents", "Documents du tournoi")                                             \
  T(exportParticipants, "Teilnehmer exportieren", "Export participants", "Exporter les participants")                       \
  T(archiveQuestion, "Aktives Turnier archivieren?", "Archive the active tournament?", "Archiver le tournoi actif ?")       \
  T(trashQuestion,                                                                                                          \
    "Dieses Turnier in den Papierkorb verschieben? Es kann 30 Tage lang wiederhergestellt werden und wird danach "          \
    "endgültig gelöscht.",                                                                                                  \
    "Move this tournament to the trash? It can be restored for 30 days and is permanently deleted afterwards.",             \
    "Déplacer ce tournoi vers la corbeille ? Il peut être restauré pendant 30 jours, puis sera supprimé "               \
    "définitivement.")                                                                                                      \
  T(duplicateQuestion,                                                                                                      \
    "Erstellt eine Kopie mit allen Einstellungen und Anmeldungen (Spieler und Teams), aber ohne gespielte Runden – "      \
    "als neuer Entwurf mit offener Anmeldung.",                                                                             \
    "Creates a copy with all settings and registrations (players and teams), but without any played rounds — as a "       \
    "new draft with registration open.",                                                                                    \
    "Crée une copie avec tous les réglages et inscriptions (joueurs et équipes), mais sans les tours déjà joués — " \
    "comme nouveau brouillon avec inscriptions ouvertes.")                                                                  \
  T(clearQuestion,                                                                                                          \
    "Alle Spiele dieses Turniers löschen und die Pyramide auf die ausgeloste Startaufstellung zurücksetzen?",               \
    "Delete every game of this tournament and reset the pyramid to the drawn starting line-up?",                            \
    "Supprimer toutes les parties de ce tournoi et réinitialiser la pyramide à la composition de départ tirée au "      \
    "sort ?")                                                                                                               \
  T(deleteButton, "Löschen", "Delete", "Supprimer")                                                                         \
  T(resetQuestion,                                                                                                          \
    "Alle gespielten Spiele und Rundenergebnisse dieses Turniers löschen? Das Turnier beginnt wieder in der "              \
    "Vorrunde.",                                                                                                            \
    "Delete all played matches and round results of this tournament? It will start again in the group stage.",              \
    "Supprimer tous les matchs joués et résultats de tour de ce tournoi ? Il recommencera à la phase de poules.")           \
  T(trashed, "Turnier in den Papierkorb verschoben.", "Tournament moved to the trash.",                                     \
    "Tournoi déplacé vers la corbeille.")                                                                                   \
  T(duplicated, "Turnier dupliziert.", "Tournament duplicated.", "Tournoi dupliqué.")                                       \
  T(copySuffix, " (Kopie)", " (copy)", " (copie)")                                                                          \
  T(historyCleared, "Spielhistorie geleert.", "Game history cleared.", "Historique des parties effacé.")                    \
  T(wasReset, "Turnier wurde zurückgesetzt.", "Tournament has been reset.", "Le tournoi a été réinitialisé.")               \
  T(csvPosition, "#", "#", "#")                                                                                             \
  T(csvFirstName, "Vorname", "First name", "Prénom")                                                                        \
  T(csvLastName, "Nachname", "Last name", "Nom")                                                                            \
  T(csvNickname, "Spitzname", "Nickname", "Surnom")                                                                         \
  T(csvGuest, "Gastspieler", "Guest player", "Joueur invité")                                                               \
  T(csvTeam, "Team", "Team", "Équipe")                                                                                      \
  T(csvGroup, "Gruppe", "Group", "Groupe")                                                                                  \
  T(yes, "Ja", "Yes", "Oui")                                                                                                \
  T(no, "Nein", "No", "Non")                                                                                                \
  T(nothingToExport, "Keine Teilnehmer zum Exportieren.", "No participants to export.",                                     \
    "Aucun participant à exporter.")                                                                                        \
  T(exported, "Exportiert: ", "Exported: ", "Exporté : ")                                                                   \
  T(exportFailed, "Export fehlgeschlagen.", "Export failed.", "Échec de l'exportation.")                                    \
  T(csvFallbackName, "Teilnehmer", "Participants", "Participants")                                                          \
  T(teamPre, "Team ", "Team ", "Team ")                                                                                     \
  T(feeTitle, "Startgeld", "Entry fee", "Droit d'inscription")                                                              \
  T(feeNoParticipants, "Keine Teilnehmer.", "No participants.", "Aucun participant.")                                       \
  T(feeOf, " von ", " of ", " sur ")                                                                                        \
  T(feePaid, " bezahlt", " paid", " payé(s)")                                                                               \
  T(feeOpen, "Offen: ", "Outstanding: ", "Restant : ")                                                                      \
  T(feeTeamPre, "Team ", "Team ", "Équipe ")

KX_TEXT_TABLE(tadminActions, KX_TADMIN_ACTION_TEXTS)
