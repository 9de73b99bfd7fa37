/*
 * Supplies the German, English and French wording for taking a list of teams over into a
 * tournament, from choosing the source through the preview to the result message. Much of it
 * describes a decision about one player: known or new, same person or another, staying in a team
 * or moving. These texts come as a short label plus a longer tip that says what will happen and,
 * where there is a choice, what a click changes. One list macro holds the entries and the table
 * line at the end turns them into turnierImport. Values are filled into %1 and %2 by the code that
 * shows the text.
 */
#pragma once
// Texts of the team list import of the registration desk.
#include "l10n/text.h"

// Long texts are split into neighbouring string literals, which the compiler joins, so only a
// comma starts the next language. In otherPersonTip a comma too many would give T an extra
// argument, and one too few would run two languages together. Each piece needs its own space at
// the join, as in "wenn es " before "dieselbe". The tips work in pairs and must be changed
// together: otherPersonTip offers the state that samePersonTip describes and the other way round,
// and so do staysInTip and movesFromTip. In tooLarge, %1 is the actual size and %2 the limit: 5
// and 3 give "5 players in this team – the format allows 3."
#define KX_TURNIER_IMPORT_TEXTS(T)                                                                                     \
  T(importButton, "Importieren", "Import", "Importer")                                                                 \
  T(importFailed, "Import fehlgeschlagen.", "Import failed.", "Échec de l'import.")                                    \
  T(noTeamsFound, "Keine Teams in der Vorlage erkannt.", "No teams found in the list.",                                \
    "Aucune équipe reconnue dans la liste.")                                                                           \
  T(title, "Teams importieren", "Import teams", "Importer des équipes")                                                \
  T(summary, "%1 Teams · %2 Spieler", "%1 teams · %2 players", "%1 équipes · %2 joueurs")                              \
  T(summaryOneTeam, "%1 Team · %2 Spieler", "%1 team · %2 players", "%1 équipe · %2 joueurs")                          \
  T(imported, "%1 Teams · %2 Spieler importiert", "Imported %1 teams · %2 players",                                    \
    "%1 équipes · %2 joueurs importés")                                                                                \
  T(addTeam, "Team hinzufügen", "Add team", "Ajouter une équipe")                                                      \
  T(teamName, "Teamname", "Team name", "Nom de l'équipe")                                                              \
  T(group, "Gruppe ", "Group ", "Groupe ")                                                                             \
  T(remove, "Löschen", "Delete", "Supprimer")                                                                          \
  T(addPlayer, "Spieler hinzufügen", "Add player", "Ajouter un joueur")                                                \
  T(existing, "vorhanden", "existing", "existant")                                                                     \
  T(newGuest, "neu (Gast)", "new (guest)", "nouveau (invité)")                                                         \
  T(existingTip, "Wird als %1 angemeldet", "Registers %1", "Inscrit comme %1")                                         \
  T(otherPerson, "weitere Person", "another person", "autre personne")                                                 \
  T(otherPersonTip,                                                                                                    \
    "Der Name steht in diesem Team schon weiter oben: wird als eigene Person angemeldet. Klicken, wenn es "            \
    "dieselbe Person ist.",                                                                                            \
    "This name is already listed above in this team: registers as a person of their own. Click if it is the "          \
    "same person.",                                                                                                    \
    "Ce nom figure déjà plus haut dans cette équipe : inscrit comme une personne à part. Cliquer s'il s'agit de "  \
    "la même personne.")                                                                                               \
  T(samePerson, "dieselbe Person", "same person", "même personne")                                                     \
  T(tooLarge, "%1 Spieler in diesem Team – das Format erlaubt %2.", "%1 players in this team – the format allows %2.", \
    "%1 joueurs dans cette équipe – le format en permet %2.")                                                          \
  T(samePersonTip, "Wird nur einmal angemeldet. Klicken, wenn es zwei Personen sind.",                                 \
    "Registers only once. Click if these are two people.",                                                             \
    "Inscrit une seule fois. Cliquer s'il s'agit de deux "                                                             \
    "personnes.")                                                                                                      \
  T(alreadyImported, "Bereits importiert", "Already imported", "Déjà importé")                                         \
  T(sourceCamera, "Foto aufnehmen", "Take photo", "Prendre une photo")                                                 \
  T(sourceGallery, "Aus Galerie", "From gallery", "Depuis la galerie")                                                 \
  T(sourceFile, "Datei (Excel/CSV)", "File (Excel/CSV)", "Fichier (Excel/CSV)")                                        \
  T(choose, "wählen", "choose", "choisir")                                                                             \
  T(chooseTip, "%1 Spieler heißen so. Klicken, um zu wählen, wer gemeint ist.",                                        \
    "%1 players have this name. Click to choose who is meant.",                                                        \
    "%1 joueurs portent ce nom. Cliquer pour choisir de qui il s'agit.")                                               \
  T(chooseFirst, "Bitte zuerst wählen, wer „%1“ ist.", "Please choose first who “%1” is.",                             \
    "Veuillez d'abord choisir qui est « %1 ».")                                                                        \
  T(staysIn, "bleibt in „%1“", "stays in “%1”", "reste dans « %1 »")                                                   \
  T(staysInTip, "Spielt schon im Team „%1“ und bleibt dort. Klicken, um ihn in dieses Team zu nehmen.",                \
    "Already plays in team “%1” and stays there. Click to take them into this team.",                                  \
    "Joue déjà dans l'équipe « %1 » et y reste. Cliquer pour le prendre dans cette équipe.")                           \
  T(movesFrom, "wechselt aus „%1“", "moves from “%1”", "quitte « %1 »")                                                \
  T(movesFromTip, "Wechselt aus dem Team „%1“ in dieses. Klicken, damit er dort bleibt.",                              \
    "Moves from team “%1” into this one. Click to leave them there.",                                                  \
    "Passe de l'équipe « %1 » à celle-ci. Cliquer pour l'y laisser.")                                                  \
  T(unnamedTeam, "ein anderes Team", "another team", "une autre équipe")                                               \
  T(nothingChanged, "Nichts geändert: die Teams und Spieler sind schon angemeldet.",                                   \
    "Nothing changed: the teams and players are registered already.",                                                  \
    "Rien de changé : les équipes et les joueurs sont déjà inscrits.")                                                 \
  T(unchangedSuffix, " · %1 schon angemeldet", " · %1 registered already", " · %1 déjà inscrites")                     \
  T(stayedSuffix, " · %1 in ihrem Team geblieben", " · %1 stayed in their team", " · %1 restés dans leur équipe")

// The result line can be put together from several entries of this table. unchangedSuffix and
// stayedSuffix start with their own " · ", so they can follow imported directly: 3 teams, 8
// players and 2 unchanged give "Imported 3 teams · 8 players · 2 registered already". Each suffix
// counts its placeholders from %1 again, so a part has to be filled before it is joined on;
// otherwise %1 would stand for two different numbers. The French endings show what is counted:
// "inscrites" agrees with teams, "restés" with players. summaryOneTeam exists for a team count of
// 1, and group ends in a space because a name or number follows it.
KX_TEXT_TABLE(turnierImport, KX_TURNIER_IMPORT_TEXTS)
