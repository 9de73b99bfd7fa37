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
  T(alreadyImported, "Bereits importiert", "Already imported", "Déjà importé")                                      \
  T(sourceCamera, "Foto aufnehmen", "Take photo", "Prendre une photo")                                              \
  T(sourceGallery, "Aus Galerie", "From gallery", "Depuis la galerie")                                              \
  T(sourceFile, "Datei (Excel/CSV)", "File (Excel/CSV)", "Fichier (Excel/CSV)")

KX_TEXT_TABLE(turnierImport, KX_TURNIER_IMPORT_TEXTS)
