/*
 * Holds the wording of the helpers area as one macro list, in which an entry ties a name to its
 * German, English and French text, in that order. The list produces nothing by itself: it calls
 * whatever macro is passed in as T once per entry, and the closing KX_TEXT_TABLE line hands it
 * over under the table name helpers. Names, languages and wording therefore stay together in a
 * single place. Texts with %1, %2 or %3 are templates that need their values filled in before they
 * are shown, while the others are complete as they stand.
 */
#pragma once
// Texts of the helpers tab: task kinds, slot lengths, the roster, its
// dialogs, the run sheets, the notices to helpers and the roster PDFs.
#include "l10n/text.h"

#define KX_HELPERS_TEXTS(T)                                                                                               \
  T(kind0, "Auf- und Abbau", "Set-up & teardown", "Montage & démontage")                                                  \
  T(kind1, "Bahnen vorbereiten", "Prepare lanes", "Préparer les terrains")                                                \
  T(kind2, "Anmeldung / Empfang", "Registration / welcome", "Accueil / inscription")                                      \
  T(kind3, "Catering / Verpflegung", "Catering / food", "Restauration")                                                   \
  T(kind4, "Kuchen / Buffet", "Cake / buffet", "Gâteaux / buffet")                                                        \
  T(kind5, "Getränke / Bar", "Drinks / bar", "Boissons / bar")                                                            \
  T(kind6, "Grill", "Barbecue", "Barbecue")                                                                               \
  T(kind7, "Schiedsgericht", "Referee", "Arbitrage")                                                                      \
  T(kind8, "Ergebnisdienst", "Scorekeeping", "Tenue des scores")                                                          \
  T(kind9, "Parkplatz", "Parking", "Parking")                                                                             \
  T(kind10, "Fotos / Doku", "Photos / docs", "Photos / docs")                                                             \
  T(kind11, "Siegerehrung", "Awards ceremony", "Remise des prix")                                                         \
  T(kind12, "Reinigung", "Cleaning", "Nettoyage")                                                                         \
  T(kind13, "Erste Hilfe", "First aid", "Premiers secours")                                                               \
  T(kindOther, "Sonstiges", "Other", "Autre")                                                                             \
  T(lengthMinutes, "%1 Min", "%1 min", "%1 min")                                                                          \
  T(lengthHours, "%1 Std", "%1 h", "%1 h")                                                                                \
  T(lengthHoursMinutes, "%1 Std %2 Min", "%1 h %2 min", "%1 h %2 min")                                                    \
  /* coverage, groups and conflicts */                                                                                    \
  T(allCovered, "Alle Tätigkeiten sind besetzt.", "All tasks are fully staffed.", "Toutes les tâches sont pourvues.")     \
  T(bannerTasksOne, "%1 Tätigkeit braucht noch Helfer", "%1 task still needs helpers",                                    \
    "%1 tâche cherche encore des bénévoles")                                                                              \
  T(bannerTasks, "%1 Tätigkeiten brauchen noch Helfer", "%1 tasks still need helpers",                                    \
    "%1 tâches cherchent encore des bénévoles")                                                                           \
  T(spotsOpenOne, "%1 Platz offen", "%1 open spot", "%1 place libre")                                                     \
  T(spotsOpen, "%1 Plätze offen", "%1 open spots", "%1 places libres")                                                    \
  T(groupTasks, "%1 Tätigkeiten", "%1 tasks", "%1 tâches")                                                                \
  T(groupTaskOne, "%1 Tätigkeit", "%1 task", "%1 tâche")                                                                  \
  T(spotsFilled, "%1/%2 Plätze besetzt", "%1/%2 spots filled", "%1/%2 places pourvues")                                   \
  T(conflictTitle, "Zeitkonflikt", "Time conflict", "Conflit horaire")                                                    \
  T(conflictText, "Überschneidung mit %1 (%2). Trotzdem eintragen?", "Overlaps with “%1” (%2). Sign up anyway?",          \
    "Chevauchement avec « %1 » (%2). S'inscrire quand même ?")                                                            \
  T(conflictGoOn, "Trotzdem eintragen", "Sign up anyway", "S'inscrire quand même")                                        \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                             \
  /* notices */                                                                                                           \
  T(nobodyAssigned, "Es sind noch keine Helfer eingeteilt.", "No helpers assigned yet.",                                  \
    "Aucun bénévole affecté pour l'instant.")                                                                             \
  T(notifyTitle, "Eingeteilte benachrichtigen", "Notify assigned helpers", "Notifier les bénévoles affectés")             \
  T(notifyQuestion, "%1 eingeteilte Helfer über ihre Schichten benachrichtigen?",                                         \
    "Notify %1 assigned helpers about their shifts?", "Notifier %1 bénévoles affectés de leurs créneaux ?")               \
  T(confirm, "Bestätigen", "Confirm", "Confirmer")                                                                        \
  T(noticeTitle, "Helfer-Einteilung", "Helper assignment", "Affectation bénévole")                                        \
  T(noticeFirstLine,                                                                                                      \
    "Du bist als Helfer eingeteilt:", "You've been assigned as a helper:", "Tu as été affecté comme bénévole :")          \
  T(noticeShiftWhen, " — %1, %2–%3", " — %1, %2–%3", " — %1, %2–%3")                                                      \
  T(noticeRemovedLine, "Du bist nicht mehr als Helfer eingeteilt:", "You're no longer assigned as a helper:",             \
    "Tu n'es plus affecté comme bénévole :")                                                                              \
  T(removeHelperQuestion, "%1 aus dieser Einteilung austragen?", "Take %1 off this assignment?",                          \
    "Retirer %1 de cette affectation ?")                                                                                  \
  T(removeHelperText, "%1 erhält darüber eine Nachricht.", "%1 will get a message about it.",                             \
    "%1 en recevra un message.")                                                                                          \
  T(removeHelper, "Austragen", "Take off", "Retirer")                                                                     \
  T(notified, "%1 Helfer benachrichtigt.", "%1 helpers notified.", "%1 bénévoles notifiés.")                              \
  T(notifiedOne, "1 Helfer benachrichtigt.", "1 helper notified.", "1 bénévole notifié.")                                 \
  T(notifiedNobody, "An niemanden verschickt: die Helfer haben diese Benachrichtigungen ausgeschaltet.",                  \
    "Sent to no one: the helpers switched these notifications off.",                                                      \
    "Envoyé à personne : les bénévoles ont désactivé ces notifications.")                                                 \
  /* roster view */                                                                                                       \
  T(tabTitle, "Helfer", "Helpers", "Bénévoles")                                                                           \
  T(noTournament, "Noch kein Turnier zu sehen. Sobald es eines gibt, erscheint hier seine Helferplanung.",                \
    "No tournament to show yet. Once there is one, its helper plan appears here.",                                        \
    "Aucun tournoi à afficher pour l'instant. Dès qu'il y en aura un, son plan des bénévoles apparaîtra ici.")            \
  T(noTournamentMember,                                                                                                   \
    "Du nimmst an keinem Turnier teil. Sobald du für eines angemeldet bist, erscheint hier seine Helferplanung.",         \
    "You're not taking part in any tournament. Once you're registered for one, its helper plan appears here.",            \
    "Tu ne participes à aucun tournoi. Dès que tu seras inscrit à l'un d'eux, son plan des bénévoles apparaîtra ici.")    \
  T(introTitle, "Helferverwaltung", "Helper management", "Gestion des bénévoles")                                         \
  T(introText,                                                                                                            \
    "Hier organisiert ihr die Helfer rund ums Turnier: Die Turnierleitung legt Aufgaben-Slots mit Zeit und Ort an, und "  \
    "Helfer tragen sich selbst ein. So sieht jeder auf einen Blick, wo noch Unterstützung gebraucht wird.",               \
    "Organise the helpers around the tournament here: the organisers create task slots with time and place, and "         \
    "helpers sign up themselves. Everyone sees at a glance where support is still needed.",                               \
    "Organisez ici les bénévoles autour du tournoi : les organisateurs créent des créneaux de tâches avec heure et " \
    "lieu, et les bénévoles s'inscrivent eux-mêmes. Chacun voit d'un coup d'œil où de l'aide est encore nécessaire.")     \
  T(emptyManager, "Noch keine Tätigkeiten. Lege welche an, in die sich Helfer eintragen können.",                         \
    "No tasks yet. Create some for helpers to sign up to.",                                                               \
    "Aucune tâche pour l'instant. Créez-en pour que les bénévoles s'inscrivent.")                                         \
  T(emptyOther, "Noch keine Helfer-Tätigkeiten angelegt.", "No helper tasks created yet.",                                \
    "Aucune tâche de bénévole créée pour l'instant.")                                                                     \
  T(introManager, "Lege Tätigkeiten mit Zeit und Bedarf an. Helfer tragen sich selbst ein.",                              \
    "Create tasks with time and required helpers. Helpers sign themselves up.",                                           \
    "Créez des tâches avec horaire et besoin. Les bénévoles s'inscrivent eux-mêmes.")                                     \
  T(introOther, "Trage dich in die Tätigkeiten ein, bei denen du helfen möchtest.",                                       \
    "Sign up for the tasks where you want to help.", "Inscrivez-vous aux tâches où vous souhaitez aider.")                \
  T(newSlot, "Tätigkeit anlegen", "Add task", "Ajouter une tâche")                                                        \
  T(loadRunsheet, "Vorlage laden", "Load template", "Charger un modèle")                                                  \
  T(saveRunsheet, "Als Vorlage speichern", "Save as template", "Enregistrer comme modèle")                                \
  T(testData, "Testdaten anlegen", "Create test data", "Créer des données de test")                                       \
  T(testCleanup, "Testdaten aufräumen", "Clean up test data", "Nettoyer les données de test")                             \
  T(more, "Mehr", "More", "Plus")                                                                                         \
  T(pdfList, "PDF: Liste (gruppiert)", "PDF: list (grouped)", "PDF : liste (groupée)")                                    \
  T(pdfTimetable, "PDF: Timetable", "PDF: timetable", "PDF : planning")                                                   \
  T(chipMine, "Meine Schichten", "My shifts", "Mes créneaux")                                                             \
  T(chipOpen, "Nur offene", "Open only", "À pourvoir")                                                                    \
  T(chipByTask, "Nach Tätigkeit", "By task", "Par tâche")                                                                 \
  T(allFull, "Alle Tätigkeiten sind voll besetzt. 🎉", "Every task is fully staffed. 🎉",                                   \
    "Toutes les tâches sont pourvues. 🎉")                                                                                 \
  T(noneMine, "Du bist aktuell für keine Aufgabe eingeteilt.", "You're not assigned to any task yet.",                    \
    "Tu n'es affecté à aucune tâche pour l'instant.")                                                                     \
  T(noHelpers, "Noch keine Helfer eingetragen.", "No helpers signed up yet.",                                             \
    "Aucun bénévole inscrit pour l'instant.")                                                                             \
  T(assign, "Zuordnen", "Assign", "Affecter")                                                                             \
  T(signOut, "Austragen", "Sign out", "Se désinscrire")                                                                   \
  T(full, "Voll", "Full", "Complet")                                                                                      \
  T(signUp, "Eintragen", "Sign up", "S'inscrire")                                                                         \
  T(slotFullNow, "Diese Schicht ist inzwischen voll.", "This shift is full by now.",                                      \
    "Ce créneau est désormais complet.")                                                                                  \
  T(editSlot, "Einteilung bearbeiten", "Edit assignment", "Modifier l'affectation")                                       \
  T(duplicate, "Duplizieren", "Duplicate", "Dupliquer")                                                                   \
  T(copyToDay, "Auf anderen Tag kopieren", "Copy to another day", "Copier vers un autre jour")                            \
  T(deleteSlot, "Einteilung entfernen", "Remove assignment", "Supprimer l'affectation")                                   \
  T(deleteQuestion, "Diese Einteilung wirklich entfernen?", "Really remove this assignment?",                             \
    "Vraiment supprimer cette affectation ?")                                                                             \
  T(back, "Zurück", "Back", "Retour")                                                                                     \
  T(duplicated, "Tätigkeit dupliziert.", "Task duplicated.", "Tâche dupliquée.")                                          \
  /* slot dialog */                                                                                                       \
  T(editSlotTitle, "Tätigkeit bearbeiten", "Edit task", "Modifier la tâche")                                              \
  T(fieldKind, "Tätigkeit", "Task", "Tâche")                                                                              \
  T(fieldLabel, "Bezeichnung (optional)", "Label (optional)", "Libellé (facultatif)")                                     \
  T(fieldDate, "Datum", "Date", "Date")                                                                                   \
  T(fieldFrom, "Von", "From", "De")                                                                                       \
  T(fieldTo, "Bis", "To", "À")                                                                                            \
  T(fieldLocation, "Ort", "Location", "Lieu")                                                                             \
  T(fieldCapacity, "Benötigte Helfer", "Required helpers", "Bénévoles requis")                                            \
  T(fieldNote, "Notiz", "Note", "Note")                                                                                   \
  T(save, "Speichern", "Save", "Enregistrer")                                                                             \
  /* run sheets */                                                                                                        \
  T(builtInHeading, "Mitgelieferte Vorlagen", "Built-in templates", "Modèles fournis")                                    \
  T(ownHeading, "Eigene Vorlagen", "Your templates", "Vos modèles")                                                       \
  T(deleteTooltip, "Löschen", "Delete", "Supprimer")                                                                      \
  T(runsheetTasks, "%1 Tätigkeiten", "%1 tasks", "%1 tâches")                                                             \
  T(runsheetTaskOne, "%1 Tätigkeit", "%1 task", "%1 tâche")                                                               \
  T(applyTitle, "Vorlage anwenden", "Apply template", "Appliquer le modèle")                                              \
  T(applyQuestion, "Es gibt bereits Tätigkeiten. Sollen sie ersetzt oder ergänzt werden?",                                \
    "There are already tasks. Replace them or add to them?",                                                              \
    "Des tâches existent déjà. Les remplacer ou les compléter ?")                                                         \
  T(append, "Ergänzen", "Add", "Compléter")                                                                               \
  T(replace, "Ersetzen", "Replace", "Remplacer")                                                                          \
  T(runsheetName, "Name der Vorlage", "Template name", "Nom du modèle")                                                   \
  T(runsheetSaved, "Vorlage gespeichert.", "Template saved.", "Modèle enregistré.")                                       \
  T(runsheetLoaded, "%1 Helfer-Tätigkeiten aus der Vorlage erstellt.", "Created %1 helper tasks from the template.",      \
    "%1 tâches de bénévoles créées depuis le modèle.")                                                                    \
  T(runsheetLoadedOne, "%1 Helfer-Tätigkeit aus der Vorlage erstellt.", "Created %1 helper task from the template.",      \
    "%1 tâche de bénévole créée depuis le modèle.")                                                                       \
  T(runsheetsDiscarded, "Die eigenen Vorlagen auf diesem Gerät waren beschädigt und wurden zurückgesetzt.",               \
    "Your templates on this device were damaged and have been reset.",                                                    \
    "Vos modèles sur cet appareil étaient endommagés et ont été réinitialisés.")                                          \
  /* assignment dialog */                                                                                                 \
  T(assignTitle, "Spieler zuordnen", "Assign player", "Affecter un joueur")                                               \
  T(searchPlayers, "Spieler suchen", "Search players", "Rechercher des joueurs")                                          \
  T(guestOffer, "%1 als Gast-Helfer anlegen", "Add “%1” as a guest helper", "Ajouter « %1 » comme bénévole invité")       \
  T(noMorePlayers, "Keine weiteren Spieler verfügbar.", "No more players available.",                                     \
    "Aucun autre joueur disponible.")                                                                                     \
  T(close, "Schließen", "Close", "Fermer")                                                                                \
  /* roster documents */                                                                                                  \
  T(pdfTitle, "Helferplan", "Helper plan", "Plan des bénévoles")                                                          \
  T(pdfTime, "Zeit", "Time", "Horaire")                                                                                   \
  T(pdfTask, "Tätigkeit", "Task", "Tâche")                                                                                \
  T(pdfLocation, "Ort", "Location", "Lieu")                                                                               \
  T(pdfHelpers, "Helfer", "Helpers", "Bénévoles")                                                                         \
  T(pdfSave, "PDF speichern", "Save PDF", "Enregistrer le PDF")                                                           \
  T(pdfPreview, "PDF-Vorschau", "PDF preview", "Aperçu du PDF")                                                           \
  T(pdfFailed, "PDF-Export fehlgeschlagen: %1", "PDF export failed: %1", "Échec de l'export PDF : %1")

// The list is passed by its bare name. A function-like macro without parentheses after it is not
// expanded, so it arrives intact and can be applied to a T of the receiver's choosing.
// KX_TEXT_TABLE has to be known by this point, which is why the include stands above. A new text
// needs only a new entry in the list, and this line remains unchanged. Renaming an entry changes
// the identifier given to T, so code using the old name must change with it, whereas rewording a
// text leaves the name alone.
KX_TEXT_TABLE(helpers, KX_HELPERS_TEXTS)
