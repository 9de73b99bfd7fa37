/*
 * Defines, in German, English and French, the wording that several tournament dialogs draw on,
 * held as a single list macro that is then handed to KX_TEXT_TABLE. The list itself produces
 * nothing: it only calls whatever macro is passed in as T once per entry, with a key followed by
 * the three texts. The table line at the end turns it into the table called turnierDialogs. The
 * list and its table therefore stay in step, and a new text needs one new entry here. Texts with
 * %1 are patterns, and the code that shows them has to put the value in.
 */
#pragma once
// Texts of the team and registration dialogs that the tournament screens
// share: random team names and teams, the add-team dialog, the team
// composition and the registration edit dialog.
#include "l10n/text.h"

// Each entry is T(key, German, English, French), and the order matters because the texts are told
// apart only by position. Entries have no comma between them, and every line but the last must end
// in a backslash, so a text added after dragHere needs one on the dragHere line first. Notes with
// two slashes can't go inside the list: lines are joined before comments are removed, so such a
// note would swallow all entries after it. Keys that read alike in one language are still
// separate: players and playerSlot are both "Spieler" in German but "Players" and "Player" in
// English.
#define KX_TURNIER_DIALOG_TEXTS(T)                                                                                  \
  T(randomNameTitle, "Zufälligen Namen vergeben", "Assign a random name", "Attribuer un nom aléatoire")             \
  T(alliteration, "Alliteration (gleicher Anfangsbuchstabe)", "Alliteration (same initial letter)",                 \
    "Allitération (même initiale)")                                                                                 \
  T(rollAgain, "Nochmal würfeln", "Roll again", "Relancer les dés")                                                 \
  T(randomTeams, "Zufallsteams", "Random teams", "Équipes aléatoires")                                              \
  T(add, "Hinzufügen", "Add", "Ajouter")                                                                            \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                       \
  T(save, "Speichern", "Save", "Enregistrer")                                                                       \
  T(editRegistration, "Anmeldung bearbeiten", "Edit registration", "Modifier l''inscription")                       \
  T(name, "Name", "Name", "Nom")                                                                                    \
  T(date, "Datum", "Date", "Date")                                                                                  \
  T(recordedBy, "Erfasst von", "Recorded by", "Saisi par")                                                          \
  T(wishedTeam, "Wunsch-Team", "Preferred team", "Équipe souhaitée")                                                \
  T(randomTeamName, "Zufälliger Teamname", "Random team name", "Nom d''équipe aléatoire")                           \
  T(comment, "Kommentar", "Comment", "Commentaire")                                                                 \
  T(present, "Anwesend", "Present", "Présent")                                                                      \
  T(waitingList, "Warteliste", "Waiting list", "Liste d''attente")                                                  \
  T(editTeam, "Team bearbeiten", "Edit team", "Modifier l'équipe")                                                  \
  T(addTeam, "Team hinzufügen", "Add team", "Ajouter une équipe")                                                   \
  T(randomTeam, "Zufallsteam erzeugen", "Generate random team", "Générer une équipe aléatoire")                     \
  T(createTeam, "Team erstellen", "Create team", "Créer l'équipe")                                                  \
  T(teamName, "Teamname", "Team name", "Nom de l'équipe")                                                           \
  T(club, "Verein", "Club", "Club")                                                                                 \
  T(homeTown, "Herkunftsort", "Home town", "Ville d'origine")                                                       \
  T(players, "Spieler", "Players", "Joueurs")                                                                       \
  T(playerSlot, "Spieler", "Player", "Joueur")                                                                      \
  T(member, "Mitglied", "Member", "Membre")                                                                         \
  T(use, "Übernehmen", "Use", "Reprendre")                                                                          \
  T(adopted, "Übernommen", "Adopted", "Repris")                                                                     \
  T(someoneElse, "Jemand anderes", "Someone else", "Quelqu'un d'autre")                                             \
  T(someoneElseTip, "Nicht %1, sondern ein neuer Gast mit diesem Namen", "Not %1 but a new guest of this name",     \
    "Pas %1, mais un nouvel invité de ce nom")                                                                      \
  T(newGuestChip, "Neuer Gast", "New guest", "Nouvel invité")                                                       \
  T(chooseNamesake, "Auswählen", "Choose", "Choisir")                                                               \
  T(namesakesTip, "%1 Spieler heißen so: wer ist gemeint?", "%1 players have this name: who is meant?",             \
    "%1 joueurs portent ce nom : de qui s'agit-il ?")                                                               \
  T(alreadyEntered, "%1 ist schon im Turnier.", "%1 is already in the tournament.", "%1 est déjà dans le tournoi.") \
  T(pickExisting, "Bestandsspieler auswählen", "Pick existing player", "Choisir un joueur existant")                \
  T(firstName, "Vorname", "First name", "Prénom")                                                                   \
  T(lastName, "Nachname", "Last name", "Nom")                                                                       \
  T(nickname, "Spitzname", "Nickname", "Surnom")                                                                    \
  T(male, "Männlich", "Male", "Homme")                                                                              \
  T(female, "Weiblich", "Female", "Femme")                                                                          \
  T(hometownLine, "Heimatort", "Home town", "Ville d'origine")                                                      \
  T(guestPlayer, "Gastspieler", "Guest player", "Joueur invité")                                                    \
  T(playerNumber, "Spielernummer", "Player number", "Numéro de joueur")                                             \
  T(existingPlayer, "Vorhandener Spieler", "Existing player", "Joueur existant")                                    \
  T(clearSearch, "Leeren", "Clear", "Effacer")                                                                      \
  T(all, "Alle", "All", "Tous")                                                                                     \
  T(noPlayersYet, "Noch keine Spieler erfasst.", "No players added yet.", "Aucun joueur ajouté pour l'instant.")    \
  T(needOnePlayer, "Mindestens ein Spieler mit Name (Vor- und Nachname) oder Spitzname erforderlich.",              \
    "At least one player with a name (first + last) or nickname is required.",                                      \
    "Au moins un joueur avec un nom (prénom + nom) ou un surnom est requis.")                                       \
  T(noClub, "Kein Verein zugeordnet.", "No club assigned.", "Aucun club attribué.")                                 \
  T(composeTeams, "Teams zusammenstellen", "Compose teams", "Composer les équipes")                                 \
  T(assignRandomly, "Zufällig zuteilen", "Assign randomly", "Attribuer au hasard")                                  \
  T(unassigned, "Nicht zugeteilt", "Unassigned", "Non attribué")                                                    \
  T(team, "Team", "Team", "Équipe")                                                                                 \
  T(dragHere, "Spieler hierher ziehen", "Drag players here", "Glissez les joueurs ici")

// The list is passed by name, without parentheses, so the preprocessor leaves it alone until it is
// called with a macro for T. Renaming the list means changing this line too. Patterns must keep
// the same placeholder in all three languages, or a value would vanish in one of them. For
// example, namesakesTip with 3 for %1 reads "3 players have this name: who is meant?"; its wording
// is plural only, so it suits counts from two up. needOnePlayer spells out a rule, first and last
// name or else a nickname, and has to change whenever the check behind the message does.
KX_TEXT_TABLE(turnierDialogs, KX_TURNIER_DIALOG_TEXTS)
