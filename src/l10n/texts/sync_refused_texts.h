#pragma once
// Texts of the changes the server refused: the notice, the list and the snack bar.
#include "l10n/text.h"

#define KX_SYNC_REFUSED_TEXTS(T)                                                                                   \
  T(title, "Vom Server abgelehnte Änderungen", "Changes refused by the server",                                   \
    "Modifications refusées par le serveur")                                                                       \
  T(none, "Der Server hat keine Änderung abgelehnt.", "The server has refused no change.",                        \
    "Le serveur n'a refusé aucune modification.")                                                                  \
  T(noticeOne, " Änderung hat der Server abgelehnt; sie ist nicht gespeichert.",                                  \
    " change was refused by the server; it is not saved.",                                                         \
    " modification a été refusée par le serveur ; elle n'est pas enregistrée.")                                    \
  T(noticeMany, " Änderungen hat der Server abgelehnt; sie sind nicht gespeichert.",                              \
    " changes were refused by the server; they are not saved.",                                                    \
    " modifications ont été refusées par le serveur ; elles ne sont pas enregistrées.")                            \
  T(kindChange, "Änderung", "Change", "Modification")                                                             \
  T(kindDelete, "Löschung", "Deletion", "Suppression")                                                            \
  T(reasonDenied, "Keine Berechtigung für diese Änderung", "No permission for this change",                       \
    "Pas d'autorisation pour cette modification")                                                                  \
  T(reasonInvalid, "Die Daten verletzen eine Regel des Servers", "The data break a rule of the server",           \
    "Les données enfreignent une règle du serveur")                                                                \
  T(reasonUnknown, "Der Server kennt diese Daten nicht", "The server does not know this data",                    \
    "Le serveur ne connaît pas ces données")                                                                       \
  T(snackBefore, "Der Server hat eine Änderung abgelehnt (", "The server refused a change (",                     \
    "Le serveur a refusé une modification (")                                                                      \
  T(snackAfter, "): ", "): ", ") : ")                                                                              \
  T(show, "Anzeigen", "Show", "Afficher")

KX_TEXT_TABLE(syncRefused, KX_SYNC_REFUSED_TEXTS)
