#pragma once
// Texts of the team list import of the registration desk.
#include "l10n/text.h"

#define KX_TURNIER_IMPORT_TEXTS(T)                                                                                  \
  T(importButton, "Importieren", "Import", "Importer")                                                              \
  T(importFailed, "Import fehlgeschlagen.", "Import failed.", "Échec de l'import.")                                 \
  T(noTeamsFound, "Keine Teams in der Vorlage erkannt.", "No teams found in the list.",                             \
    "Aucune équipe reconnue dans la liste.")                                                                        \
  T(title, "Teams importieren", "Import teams", "Importer des équipes")                                             \
  T(summary, "%1 Teams · %2 Spieler", "%1 teams · %2 players", "%1 équipes · %2 joueurs")                            \
  T(summaryOneTeam, "%1 Team · %2 Spieler", "%1 team · %2 players", "%1 équipe · %2 joueurs")                       \
  T(imported, "%1 Teams · %2 Spieler importiert", "Imported %1 teams · %2 players",                                \
    "%1 équipes · %2 joueurs importés")                                                                             \
  T(addTeam, "Team hinzufügen", "Add team", "Ajouter une équipe")                                                   \
  T(teamName, "Teamname", "Team name", "Nom de l'équipe")                                                           \
  T(group, "Gruppe ", "Group ", "Groupe ")                                                                          \
  T(remove, "Löschen", "Delete", "Supprimer")                                                                       \
  T(addPlayer, "Spieler hinzufügen", "Add player", "Ajouter un joueur")                                             \
  T(existing, "vorhanden", "existing", "existant")                                                                  \
  T(newGuest, "neu (Gast)", "new (guest)", "nouveau (invité)")                                                      \
  T(existingTip, "Wird als %1 angemeldet", "Registers %1", "Inscrit comme %1")                                      \
  T(otherPerson, "weitere Person", "another person", "autre personne")                                              \
  T(otherPersonTip,                                                                                                 \
    "Der Name steht in diesem Team schon weiter oben: wird als eigene Person angemeldet. Klicken, wenn es "         \
    "dieselbe Person ist.",                                                                                         \
    "This name is already listed above in this team: registers as a person of their own. Click if it is the "      \
    "same person.",                                                                                                 \
    "Ce nom figure déjà plus haut dans cette équipe : inscrit comme une personne à part. Cliquer s'il s'agit de "   \
    "la même personne.")                                                                                            \
  T(samePerson, "dieselbe Person", "same person", "même personne")                                                  \
  T(tooLarge, "%1 Spieler in diesem Team – das Format erlaubt %2.", "%1 players in this team – the format allows %2.", \
    "%1 joueurs dans cette équipe – le format en permet %2.")                                                          \
  T(samePersonTip, "Wird nur einmal angemeldet. Klicken, wenn es zwei Personen sind.",                              \
    "Registers only once. Click if these are two people.", "Inscrit une seule fois. Cliquer s'il s'agit de deux "   \
    "personnes.")                                                                                                   \
  T(alreadyImported, "Bereits importiert", "Already imported", "Déjà importé")                                      \
  T(sourceCamera, "Foto aufnehmen", "Take photo", "Prendre une photo")                                              \
  T(sourceGallery, "Aus Galerie", "From gallery", "Depuis la galerie")                                              \
  T(sourceFile, "Datei (Excel/CSV)", "File (Excel/CSV)", "Fichier (Excel/CSV)")

KX_TEXT_TABLE(turnierImport, KX_TURNIER_IMPORT_TEXTS)
