/*
 * Provides the wording for event dates, sign-ups, calendar and list exports, the event form and
 * date polls, with German, English and French side by side in each entry. The list runs through
 * the parameter T and is then given to KX_TEXT_TABLE as events. Instead of numbered slots it uses
 * fragments that are set before, between or after a value, so their spaces and punctuation matter.
 * Several entries depend on each other: a prefix needs its suffix, a plural has a singular
 * partner, and a hint may quote another entry's label. Such entries should be changed together and
 * in all three languages.
 */
#pragma once
// Texts of the events tab: the dates list, week and month views, a date's
// detail, the event form, calendar files, participant lists and date polls.
#include "l10n/text.h"

// Fragments close up around values: waitingPrefix, 3 and waitingSuffix give "You are on the
// waiting list (position 3).", where the suffix supplies the closing bracket and full stop.
// Likewise 8, checkInOf, 12 and checkInHere give "8 of 12 here". countGoing and countGoingOne are
// equal in English but not in German or French, so both are needed. The German noTemplates is
// split into two adjacent literals that the compiler joins; a comma between them would make a
// fifth argument, and the space after "zu" keeps the words apart. Its English and French texts
// quote the label of saveAsTemplate, so renaming that label affects both entries.
#define KX_EVENTS_TEXTS(T)                                                                                            \
  T(kindEvent, "Veranstaltung", "Event", "Événement")                                                                 \
  T(kindTraining, "Training", "Training", "Entraînement")                                                             \
  T(modeResponse, "Zu-/Absage (Ja / Vielleicht / Nein)", "Response (yes / maybe / no)",                               \
    "Réponse (oui / peut-être / non)")                                                                                \
  T(modeSimple, "Einfache Anmeldung (Ich komme)", "Simple sign-up (I'm coming)", "Inscription simple (je viens)")     \
  T(recurrenceSingle, "Einzeltermin", "Single date", "Date unique")                                                   \
  T(recurrenceWeekly, "Wöchentlich", "Weekly", "Hebdomadaire")                                                        \
  T(recurrenceMonthly, "Monatlich", "Monthly", "Mensuel")                                                             \
  T(responseGoing, "Zusage", "Going", "Présent")                                                                      \
  T(responseMaybe, "Vielleicht", "Maybe", "Peut-être")                                                                \
  T(responseDeclined, "Absage", "Decline", "Absent")                                                                  \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                         \
  T(save, "Speichern", "Save", "Enregistrer")                                                                         \
  T(deleteTooltip, "Löschen", "Delete", "Supprimer")                                                                  \
  T(undo, "Rückgängig", "Undo", "Annuler")                                                                            \
  T(noUpcomingDates, "Es stehen keine kommenden Termine an.", "There are no upcoming dates.", "Aucune date à venir.") \
  /* events screen */                                                                                                 \
  T(datePollsTooltip, "Terminfindung", "Date finder", "Sondage de date")                                              \
  T(exportAllTooltip, "Alle Termine exportieren (.ics)", "Export all dates (.ics)",                                   \
    "Exporter tous les rendez-vous (.ics)")                                                                           \
  T(templates, "Vorlagen", "Templates", "Modèles")                                                                    \
  T(newEvent, "Neues Event", "New event", "Nouvel événement")                                                         \
  T(modeList, "Liste", "List", "Liste")                                                                               \
  T(modeWeek, "Woche", "Week", "Semaine")                                                                             \
  T(modeMonth, "Monat", "Month", "Mois")                                                                              \
  T(searchHint, "Termin suchen", "Search events", "Rechercher un événement")                                          \
  T(today, "Heute", "Today", "Aujourd'hui")                                                                           \
  T(previousPage, "Vorherige Seite", "Previous page", "Page précédente")                                              \
  T(nextPage, "Nächste Seite", "Next page", "Page suivante")                                                          \
  T(allEvents, "Alle", "All", "Tous")                                                                                 \
  T(myEvents, "Meine", "Mine", "Les miens")                                                                           \
  T(openSpots, "Freie Plätze", "Open spots", "Places libres")                                                         \
  T(pastDates, "Vergangene", "Past", "Passés")                                                                        \
  T(hideEmptyDays, "Tage ohne Termin ausblenden", "Hide days without events", "Masquer les jours sans événement")     \
  T(thisWeek, "Diese Woche", "This week", "Cette semaine")                                                            \
  T(weekPrefix, "Woche ", "Week ", "Semaine ")                                                                        \
  T(noUpcomingMine, "Es stehen keine kommenden Termine an, bei denen du Leiter oder Mitglied bist.",                  \
    "There are no upcoming dates where you are a leader or member.",                                                  \
    "Aucune date à venir où vous êtes responsable ou membre.")                                                        \
  T(noTemplates,                                                                                                      \
    "Noch keine Event-Vorlagen. Öffne ein Event und tippe auf den Lesezeichen-Knopf, um eines als Vorlage zu "       \
    "speichern.",                                                                                                     \
    "No event templates yet. Open an event and tap “Save as template” to create one.",                                \
    "Aucun modèle d’événement. Ouvrez un événement et touchez « Enregistrer comme modèle » pour en créer un.")        \
  T(noEventsOnDay, "Keine Termine", "No events", "Aucun événement")                                                   \
  T(respondBy, "Antworten bis: ", "Respond by: ", "Répondre avant : ")                                                \
  T(missingTitle, "—", "—", "—")                                                                                      \
  /* calendar files */                                                                                                \
  T(icsDialogTitle, "Zum Kalender (.ics)", "Add to calendar (.ics)", "Ajouter au calendrier (.ics)")                  \
  T(icsSaved, "Kalenderdatei gespeichert.", "Calendar file saved.", "Fichier calendrier enregistré.")                 \
  /* participant lists */                                                                                             \
  T(pdfName, "Name", "Name", "Nom")                                                                                   \
  T(pdfHere, "Da?", "Here?", "Là ?")                                                                                  \
  T(pdfGoing, "Zusagen", "Going", "Présents")                                                                         \
  T(pdfMaybe, "Vielleicht", "Maybe", "Peut-être")                                                                     \
  T(pdfDeclined, "Absagen", "Declined", "Absents")                                                                    \
  T(pdfSave, "PDF speichern", "Save PDF", "Enregistrer le PDF")                                                       \
  T(pdfPreview, "PDF-Vorschau", "PDF preview", "Aperçu du PDF")                                                       \
  /* event detail */                                                                                                  \
  T(menuEdit, "Bearbeiten", "Edit", "Modifier")                                                                       \
  T(menuEditDate, "Diesen Termin bearbeiten", "Edit this date", "Modifier cette date")                                \
  T(menuParticipantList, "Teilnehmerliste (PDF)", "Participant list (PDF)", "Liste des participants (PDF)")           \
  T(menuAttendanceList, "Anwesenheitsliste (PDF)", "Attendance list (PDF)", "Liste de présence (PDF)")                \
  T(menuCancelDate, "Termin absagen", "Cancel date", "Annuler la date")                                               \
  T(menuReopenDate, "Termin wieder öffnen", "Reopen date", "Rouvrir la date")                                         \
  T(deleteEvent, "Event löschen", "Delete event", "Supprimer l'événement")                                            \
  T(deleteEventText, "Das ganze Event mit allen Terminen und Anmeldungen wird gelöscht. Fortfahren?",                 \
    "The whole event with all dates and sign-ups will be deleted. Continue?",                                         \
    "L'ensemble de l'événement avec toutes les dates et inscriptions sera supprimé. Continuer ?")                     \
  T(dateCancelled, "Termin abgesagt", "Date cancelled", "Date annulée")                                               \
  T(signupRemoved, "Anmeldung entfernt", "Sign-up removed", "Inscription supprimée")                                  \
  T(undoDateGone, "Rückgängig nicht möglich: Den Termin gibt es nicht mehr.",                                         \
    "Can't undo: the date no longer exists.", "Impossible d'annuler : cette date n'existe plus.")                     \
  T(undoDateOver, "Rückgängig nicht möglich: Der Termin ist inzwischen vorbei.",                                      \
    "Can't undo: the date is over by now.", "Impossible d'annuler : cette date est passée entre-temps.")              \
  T(undoDateCancelled, "Rückgängig nicht möglich: Der Termin wurde inzwischen abgesagt.",                             \
    "Can't undo: the date has been cancelled meanwhile.",                                                             \
    "Impossible d'annuler : cette date a été annulée entre-temps.")                                                   \
  T(undoAnsweredAgain, "Rückgängig nicht möglich: Inzwischen liegt eine neue Antwort vor.",                           \
    "Can't undo: a new answer has been given meanwhile.",                                                             \
    "Impossible d'annuler : une nouvelle réponse a été donnée entre-temps.")                                          \
  T(undoDateBackOn, "Rückgängig nicht möglich: Der Termin findet inzwischen wieder statt.",                           \
    "Can't undo: the date is back on meanwhile.", "Impossible d'annuler : cette date a été rétablie entre-temps.")    \
  T(cancelledBanner, "Dieser Termin wurde abgesagt.", "This date was cancelled.", "Cette date a été annulée.")        \
  T(yourResponse, "Deine Antwort", "Your response", "Votre réponse")                                                  \
  T(imComing, "Ich komme", "I'm coming", "Je viens")                                                                  \
  T(signedUpSignOff, "Angemeldet – abmelden", "Signed up – sign off", "Inscrit – se désinscrire")                     \
  T(guests, "Begleitung", "Guests", "Accompagnants")                                                                  \
  T(waitingPrefix, "Du bist auf der Warteliste (Platz ", "You are on the waiting list (position ",                    \
    "Vous êtes sur la liste d'attente (position ")                                                                    \
  T(waitingSuffix, ").", ").", ").")                                                                                  \
  T(countGoing, " Zusagen", " going", " inscrits")                                                                    \
  T(countGoingOne, " Zusage", " going", " inscrit")                                                                   \
  T(checkInOf, " von ", " of ", " sur ")                                                                              \
  T(checkInHere, " da", " here", " présents")                                                                         \
  T(addParticipant, "Teilnehmer hinzufügen", "Add participant", "Ajouter un participant")                             \
  T(groupConfirmed, "Zusagen", "Going", "Présents")                                                                   \
  T(groupWaiting, "Warteliste", "Waiting list", "Liste d'attente")                                                    \
  T(groupMaybe, "Vielleicht", "Maybe", "Peut-être")                                                                   \
  T(groupDeclined, "Absagen", "Declined", "Absents")                                                                  \
  T(attendanceTooltip, "Anwesenheit", "Attendance", "Présence")                                                       \
  T(pending, "Ausstehend", "Awaiting reply", "En attente")                                                            \
  T(remind, "Erinnern", "Remind", "Rappeler")                                                                         \
  T(remindedSuffix, " Mitglieder erinnert", " members reminded", " membres rappelés")                                 \
  T(remindedSuffixOne, " Mitglied erinnert", " member reminded", " membre rappelé")                                   \
  T(noSignups, "Noch keine Anmeldungen.", "No sign-ups yet.", "Aucune inscription pour l'instant.")                   \
  T(dateLocation, "Ort", "Location", "Lieu")                                                                          \
  T(dateNote, "Notiz zu diesem Termin", "Note for this date", "Note pour cette date")                                 \
  /* event form */                                                                                                    \
  T(editEvent, "Event bearbeiten", "Edit event", "Modifier l'événement")                                              \
  T(saveAsTemplate, "Als Vorlage speichern", "Save as template", "Enregistrer comme modèle")                          \
  T(sectionGeneral, "Allgemein", "General", "Général")                                                                \
  T(title, "Titel", "Title", "Titre")                                                                                 \
  T(description, "Beschreibung", "Description", "Description")                                                        \
  T(location, "Ort", "Location", "Lieu")                                                                              \
  T(pickVenue, "Spielort wählen", "Pick a venue", "Choisir un lieu")                                                  \
  T(sectionImage, "Bild / Flyer", "Image / flyer", "Image / affiche")                                                 \
  T(chooseImage, "Bild wählen", "Choose image", "Choisir une image")                                                  \
  T(removeImage, "Entfernen", "Remove", "Retirer")                                                                    \
  T(sectionKind, "Art & Anmeldung", "Type & sign-up", "Type et inscription")                                          \
  T(kind, "Art", "Kind", "Type")                                                                                      \
  T(signup, "Anmeldung", "Sign-up", "Inscription")                                                                    \
  T(capacity, "Maximale Teilnehmerzahl", "Maximum participants", "Nombre maximal de participants")                    \
  T(capacityHelp, "Leer = unbegrenzt.", "Empty = unlimited.", "Vide = illimité.")                                     \
  T(sectionDate, "Termin", "Date", "Date")                                                                            \
  T(date, "Datum", "Date", "Date")                                                                                    \
  T(from, "Von", "From", "De")                                                                                        \
  T(to, "Bis", "To", "À")                                                                                             \
  T(sectionRecurrence, "Wiederholung", "Recurrence", "Récurrence")                                                    \
  T(weekdays, "Wochentage", "Weekdays", "Jours de la semaine")                                                        \
  T(intervalWeeks, "Intervall (Wochen)", "Interval (weeks)", "Intervalle (semaines)")                                 \
  T(intervalWeeksHelp, "1 = jede Woche, 2 = jede zweite Woche …", "1 = every week, 2 = every other week …",           \
    "1 = chaque semaine, 2 = une semaine sur deux …")                                                                 \
  T(intervalMonths, "Intervall (Monate)", "Interval (months)", "Intervalle (mois)")                                   \
  T(intervalMonthsHelp, "1 = jeden Monat, 2 = jeden zweiten Monat …", "1 = every month, 2 = every other month …",     \
    "1 = chaque mois, 2 = tous les deux mois …")                                                                      \
  T(seriesEnds, "Serie endet am", "Series ends on", "La série se termine le")                                         \
  T(sectionReminders, "Erinnerungen", "Reminders", "Rappels")                                                         \
  T(reminderDays, "Erinnerung X Tage vorher", "Reminder X days before", "Rappel X jours avant")                       \
  T(reminderHelp, "Leer = keine Erinnerung.", "Empty = no reminder.", "Vide = aucun rappel.")                         \
  T(respondReminderDays, "„Bitte antworten\" X Tage vorher", "\"Please respond\" X days before",                      \
    "« Merci de répondre » X jours avant")                                                                            \
  T(respondReminderHelp, "Erinnert Unentschiedene ans Antworten. Leer = aus.",                                        \
    "Reminds undecided members to respond. Empty = off.", "Rappelle aux indécis de répondre. Vide = désactivé.")      \
  T(sectionTargetGroups, "Ziel-Gruppen", "Target groups", "Groupes cibles")                                           \
  T(targetGroupsNote, "Keine Auswahl = alle Mitglieder. Erinnerungen gehen nur an die gewählten Gruppen.",            \
    "No selection = all members. Reminders only go to the selected groups.",                                          \
    "Aucune sélection = tous les membres. Les rappels ne vont qu'aux groupes choisis.")                               \
  T(enterTitle, "Bitte einen Titel eingeben.", "Please enter a title.", "Veuillez saisir un titre.")                  \
  T(seriesNeedsEnd, "Eine Serie braucht ein Enddatum.", "A series needs an end date.",                                \
    "Une série a besoin d'une date de fin.")                                                                          \
  T(chooseWeekday, "Bitte mindestens einen Wochentag wählen.", "Please choose at least one weekday.",                 \
    "Veuillez choisir au moins un jour.")                                                                             \
  T(seriesEmpty, "Die Serie ergibt keinen Termin – bitte das Enddatum prüfen.",                                       \
    "The series has no date – please check its end date.",                                                            \
    "La série ne contient aucune date – veuillez vérifier sa date de fin.")                                           \
  T(templateName, "Vorlagenname", "Template name", "Nom du modèle")                                                   \
  T(templateSaved, "Vorlage gespeichert", "Template saved", "Modèle enregistré")                                      \
  /* date polls */                                                                                                    \
  T(noPolls, "Noch keine Terminumfragen.", "No date polls yet.", "Aucun sondage de date pour l'instant.")             \
  T(pollClosed, "Abgeschlossen", "Closed", "Clôturé")                                                                 \
  T(pollOpen, "Offen", "Open", "Ouvert")                                                                              \
  T(pollUntil, "Bis ", "Until ", "Jusqu'au ")                                                                         \
  T(frontRunner, "Favorit", "Front-runner", "Favori")                                                                 \
  T(closeVoting, "Abstimmung schließen", "Close voting", "Clôturer le vote")                                          \
  T(reopenPoll, "Wieder öffnen", "Reopen", "Rouvrir")                                                                 \
  T(deletePoll, "Umfrage löschen", "Delete poll", "Supprimer le sondage")                                             \
  T(deletePollText, "Diese Umfrage wirklich löschen?", "Really delete this poll?", "Supprimer vraiment ce sondage ?") \
  T(newPoll, "Neue Terminumfrage", "New date poll", "Nouveau sondage de date")                                        \
  T(pollDescription, "Beschreibung (optional)", "Description (optional)", "Description (facultatif)")                 \
  T(proposedDates, "Terminvorschläge", "Proposed dates", "Dates proposées")                                           \
  T(addDate, "Termin hinzufügen", "Add date", "Ajouter une date")                                                     \
  T(votingUntil, "Abstimmung bis", "Voting until", "Vote jusqu'au")                                                   \
  T(noEndDate, "Kein Enddatum", "No end date", "Pas de date de fin")                                                  \
  T(createPoll, "Umfrage anlegen", "Create poll", "Créer le sondage")                                                 \
  T(proposeTwoDates, "Bitte mindestens zwei Termine vorschlagen.", "Please propose at least two dates.",              \
    "Veuillez proposer au moins deux dates.")

// The undo messages each name a different reason for refusal, and two are opposites:
// undoDateCancelled fits a date called off in the meantime, undoDateBackOn one that takes place
// again. In French cancel and undo are both "Annuler", so the entry name has to tell them apart.
// The help texts state rules the form must share: an empty capacity means unlimited, an empty
// reminder field means none, and an interval of 2 means every other week or month. Likewise
// proposeTwoDates spells out its minimum of two in words, so a new minimum would need all three
// strings rewritten.
KX_TEXT_TABLE(events, KX_EVENTS_TEXTS)
