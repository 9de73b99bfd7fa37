/*
 * Defines the wording of the challenges tab as a list macro and builds the table named challenges
 * from it through l10n/text.h. Several messages exist in two versions, one speaking of a challenge
 * and one of a plain match date; the identifiers of the latter often end in Dates. The two
 * versions belong together, so a change of meaning in one usually needs the same change in its
 * partner. Which version appears, and in which language, isn't decided here. Other rows are pieces
 * of longer sentences, and their order and spacing matter as much as their words.
 */
#pragma once
// Texts of the challenges tab: the list of match-date challenges, a
// challenge's detail and the create screen.
#include "l10n/text.h"

// The invitation is built for the sequence msgHello, name, msgGame or msgChallenge, tournament,
// msgEnd. For a tournament called Cup, English reads "about our game in the Cup tournament — let's
// arrange a date!", German "es geht um unser Spiel im Turnier Cup. Lass uns einen Termin
// ausmachen!". The word for tournament sits in msgEnd in English but before the name in German and
// French, so these pieces must be translated as a set. oneSlot already contains its 1, while
// nSlots starts with a space to follow a number: 3 gives "3 proposed dates". noPhone likewise
// follows a name, and acceptedFor precedes a date.
#define KX_CHALLENGES_TEXTS(T)                                                                                            \
  T(statusOpen, "Offen", "Open", "Ouvert")                                                                                \
  T(statusAccepted, "Angenommen", "Accepted", "Accepté")                                                                  \
  T(statusWithdrawn, "Zurückgezogen", "Withdrawn", "Retiré")                                                              \
  T(statusDeclined, "Abgelehnt", "Declined", "Refusé")                                                                    \
  T(statusDone, "Erledigt", "Done", "Terminé")                                                                            \
  T(onlyMine, "Nur eigene", "Only mine", "Seulement les miens")                                                           \
  T(all, "Alle", "All", "Tous")                                                                                           \
  T(emptyTitleDates, "Noch kein Termin geplant.", "No match date scheduled yet.",                                         \
    "Aucun rendez-vous planifié pour l'instant.")                                                                         \
  T(emptyMessageDates, "Schlage 1–5 mögliche Termine vor.", "Propose 1–5 possible dates.",                                \
    "Proposez 1 à 5 dates possibles.")                                                                                    \
  T(emptyTitle, "Noch keine Herausforderung geplant.", "No challenge scheduled yet.",                                     \
    "Aucun défi planifié pour l'instant.")                                                                                \
  T(emptyMessage, "Erfasse eine Herausforderung mit 1–5 Terminvorschlägen.",                                              \
    "Create a challenge with 1–5 proposed dates.", "Créez un défi avec 1 à 5 dates proposées.")                           \
  T(acceptedFor, "Angenommen für ", "Accepted for ", "Accepté pour le ")                                                  \
  T(recordResult, "Spielergebnis eintragen", "Record game result", "Enregistrer le résultat de la partie")                \
  T(sendEmail, "E-Mail senden", "Send email", "Envoyer un e-mail")                                                        \
  T(sendMessenger, "Per WhatsApp senden", "Send via WhatsApp", "Envoyer via WhatsApp")                                    \
  T(emailAnswer, "E-Mail: ", "Email: ", "E-mail : ")                                                                      \
  T(emailQueued, "wird versendet.", "on its way.", "en cours d'envoi.")                                                   \
  T(emailFailed, "E-Mail fehlgeschlagen: ", "Email failed: ", "Échec de l'e-mail : ")                                     \
  T(noPhone, " hat keine Telefonnummer hinterlegt.", " has no phone number on file.",                                     \
    " n'a aucun numéro de téléphone enregistré.")                                                                         \
  T(messengerFailed, "WhatsApp konnte nicht geöffnet werden.", "Couldn't open WhatsApp.",                                 \
    "Impossible d'ouvrir WhatsApp.")                                                                                      \
  T(detailTitle, "Termin annehmen", "Accept a date", "Accepter une date")                                                 \
  T(instructionDates, "Wähle einen Termin und nimm ihn an.", "Pick a date and confirm it.",                               \
    "Choisissez une date et confirmez-la.")                                                                               \
  T(instruction, "Wähle einen Termin und nimm die Herausforderung an.", "Pick a date and accept the challenge.",          \
    "Choisissez une date et acceptez le défi.")                                                                           \
  T(accept, "Annehmen", "Accept", "Accepter")                                                                             \
  T(declineAll, "Alle ablehnen", "Decline all", "Tout refuser")                                                           \
  T(withdraw, "Zurückziehen", "Withdraw", "Retirer")                                                                      \
  T(notes, "Notizen", "Notes", "Notes")                                                                                   \
  T(deleteLabel, "Löschen", "Delete", "Supprimer")                                                                        \
  T(deleteQuestion, "Herausforderung löschen?", "Delete challenge?", "Supprimer le défi ?")                               \
  T(deleteText,                                                                                                           \
    "Die Herausforderung samt aller Terminvorschläge wird dauerhaft entfernt. Das kann nicht rückgängig gemacht werden.", \
    "The challenge and all its proposed slots will be permanently removed. This cannot be undone.",                       \
    "Le défi et tous ses créneaux proposés seront définitivement supprimés. Cette action est irréversible.")              \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                             \
  T(deleted, "Gelöscht", "Deleted", "Supprimé")                                                                           \
  T(msgHello, "Hallo ", "Hi ", "Salut ")                                                                                  \
  T(msgGame, ", es geht um unser Spiel im Turnier ", ", about our game in the ",                                          \
    ", à propos de notre partie dans le tournoi ")                                                                        \
  T(msgChallenge, ", es geht um unsere Herausforderung im Turnier ", ", about our challenge in the ",                     \
    ", à propos de notre défi dans le tournoi ")                                                                          \
  T(msgEnd, ". Lass uns einen Termin ausmachen!", " tournament — let's arrange a date!", " — fixons une date !")          \
  /* tab */                                                                                                               \
  T(noActiveTournament, "Lege erst ein aktives Turnier an.", "Create an active tournament first.",                        \
    "Créez d'abord un tournoi actif.")                                                                                    \
  T(noAppointments, "Keine Termine", "No appointments", "Aucun rendez-vous")                                              \
  T(noAppointmentsMessage, "Tagesturniere haben keine Herausforderungen oder Termine.",                                   \
    "Single-day tournaments have no challenges or appointments.",                                                         \
    "Les tournois d'une journée n'ont ni défis ni rendez-vous.")                                                          \
  T(newMatchDate, "Neuer Termin", "New match date", "Nouveau rendez-vous")                                                \
  T(newChallenge, "Neue Herausforderung", "New Challenge", "Nouveau défi")                                                \
  /* create */                                                                                                            \
  T(noLinkedPlayer, "Dein Konto ist mit keinem Spieler verknüpft. Wende dich an deinen Admin, um teilzunehmen.",          \
    "Your account isn't linked to a player. Ask your admin to take part.",                                                \
    "Ton compte n'est lié à aucun joueur. Demande à ton admin pour participer.")                                          \
  T(challenger, "Herausforderer", "Challenger", "Challengeur")                                                            \
  T(noOpponentTitle, "Aktuell ist niemand herausforderbar.", "No one can be challenged right now.",                       \
    "Personne ne peut être défié pour le moment.")                                                                        \
  T(noOpponentSubtitle, "Sobald wieder ein passender Gegner verfügbar ist, erscheint er hier.",                           \
    "As soon as a suitable opponent is available, they show up here.",                                                    \
    "Dès qu'un adversaire approprié est disponible, il apparaît ici.")                                                    \
  T(opponent, "Gegner", "Opponent", "Adversaire")                                                                         \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                   \
  T(venue, "Spielort", "Venue", "Site")                                                                                   \
  T(noVenue, "Kein Spielort", "No venue", "Aucun site")                                                                   \
  T(slotsHeading, "Terminvorschläge", "Proposed dates", "Dates proposées")                                                \
  T(slotsHint, "1 bis 5 Termine vorschlagen", "Propose 1 to 5 dates", "Proposez 1 à 5 dates")                             \
  T(tomorrow, "Morgen 18 Uhr", "Tomorrow 6 pm", "Demain 18 h")                                                            \
  T(weekend, "Wochenende", "Weekend", "Week-end")                                                                         \
  T(addSlot, "Termin hinzufügen", "Add date", "Ajouter une date")                                                         \
  T(notesNote, "Optional, z. B. Platz oder Boulekugel-Modus", "Optional, e.g. court or boule mode",                       \
    "Facultatif, p. ex. terrain ou mode de jeu")                                                                          \
  T(oneSlot, "1 Terminvorschlag", "1 proposed date", "1 date proposée")                                                   \
  T(nSlots, " Terminvorschläge", " proposed dates", " dates proposées")                                                   \
  T(summaryTo, " an ", " to ", " à ")                                                                                     \
  T(slotPast, "Termine müssen in der Zukunft liegen.", "Dates must be in the future.",                                    \
    "Les dates doivent être dans le futur.")                                                                              \
  T(slotTaken, "Dieser Termin ist bereits vorgeschlagen.", "That date is already proposed.",                              \
    "Cette date est déjà proposée.")                                                                                      \
  T(noPairing, "Du musst selbst als Herausforderer oder Gegner beteiligt sein.",                                          \
    "You must be involved as either the challenger or the opponent.",                                                     \
    "Vous devez être impliqué soit comme challengeur, soit comme adversaire.")                                            \
  T(openPairing, "Für diese Spielerkombination gibt es bereits eine offene Herausforderung.",                             \
    "There is already an open challenge for this pairing.", "Il existe déjà un défi ouvert pour cet appariement.")        \
  T(openPairingDates, "Für diese Spielerkombination gibt es bereits einen offenen Termin.",                               \
    "There is already an open match date for this pairing.",                                                              \
    "Il existe déjà un rendez-vous ouvert pour cet appariement.")                                                         \
  T(create, "Herausforderung erstellen", "Create challenge", "Créer le défi")                                             \
  T(createDates, "Termin vereinbaren", "Arrange match date", "Fixer le rendez-vous")                                      \
  T(endedTitle, "Turnier ist beendet.", "Tournament has ended.", "Le tournoi est terminé.")                               \
  T(endedSubtitle, "Keine weiteren Spiele oder Herausforderungen möglich.",                                               \
    "No further games or challenges possible.", "Plus aucune partie ni défi possible.")

// Some rows of this table spell out rules as fixed text, not as markers, so they don't follow a
// change in the code. The range of 1 to 5 proposed dates is written into emptyMessageDates,
// emptyMessage and slotsHint, in all three languages; a new limit means editing nine strings. The
// tomorrow row likewise names its hour in each language, as 18 Uhr, 6 pm and 18 h, and has to
// match the time that the choice really sets. As the list macro is handed over unexpanded, a
// mistake in a row may be reported by the compiler at this line.
KX_TEXT_TABLE(challenges, KX_CHALLENGES_TEXTS)
