/*
 * Provides the wording of the application frame in German, English and French: the screens shown
 * while the app cannot be used yet, the questions before quitting and the banner about stalled
 * synchronisation. All of it is one list macro, which applies a macro T to a key and its three
 * texts and yields nothing until KX_TEXT_TABLE is given the list. The texts hold no logic, but
 * they make promises about what happens to the user's data, so the code that picks a key has to
 * match the situation the sentence describes.
 */
#pragma once
// Texts of the application frame: gate screens, window, banner.
#include "l10n/text.h"

// An entry passes exactly four arguments to T. Long texts are split into neighbouring literals,
// which the compiler joins into one; a comma between two pieces would turn them into two arguments
// and break the entry. The blank at the end of a piece is the only gap between the words: "dich an
// " and "den Admin" give "dich an den Admin", and without it "anden". The text configMissingText
// ends in a colon in all three languages, so the names of the absent settings have to come after
// it.
#define KX_SHELL_TEXTS(T)                                                                                                 \
  T(syncingText, "Anmeldung erfolgreich. Daten werden synchronisiert…", "Signed in. Syncing data…",                       \
    "Connexion réussie. Synchronisation des données…")                                                                    \
  T(noUserRowText,                                                                                                        \
    "Zu dieser Anmeldung ist im Verein kein Benutzer angelegt, oder er wurde nicht übernommen. Bitte wende dich an "     \
    "den Admin deines Vereins und melde dich solange ab.",                                                                \
    "No user of the club belongs to this sign-in, or it was not taken. Please ask your club's admin, and sign out "       \
    "until then.",                                                                                                        \
    "Aucun utilisateur du club n'appartient à cette connexion, ou il n'a pas été accepté. Adresse-toi à l'admin de " \
    "ton club et déconnecte-toi en attendant.")                                                                           \
  T(signOut, "Abmelden", "Sign out", "Déconnexion")                                                                       \
  T(configMissingTitle, "Cloud-Konfiguration fehlt", "Cloud configuration missing", "Configuration cloud manquante")      \
  T(configMissingText,                                                                                                    \
    "Kugelix braucht die Zugangsdaten von Supabase und PowerSync. Sie werden beim Start der App aus den "                 \
    "Umgebungsvariablen oder der Einstellungsdatei gelesen (Start wie unten). Es fehlen:",                                \
    "Kugelix needs the access data of Supabase and PowerSync. They are read when the app starts, from the "               \
    "environment variables or the settings file (start as below). Missing:",                                              \
    "Kugelix a besoin des accès à Supabase et PowerSync. Ils sont lus au démarrage de l'application, depuis les "      \
    "variables d'environnement ou le fichier de paramètres (lancement ci-dessous). Manquants :")                          \
  T(unreachableTitle, "Server nicht erreichbar", "Server unreachable", "Serveur injoignable")                             \
  T(unreachableText, "Der Server konnte nicht erreicht werden. Prüfe die Verbindung und versuche es erneut.",             \
    "The server could not be reached. Check the connection and try again.",                                               \
    "Le serveur n'a pas pu être joint. Vérifiez la connexion et réessayez.")                                              \
  T(retry, "Erneut versuchen", "Try again", "Réessayer")                                                                  \
  T(quitTitle, "Beenden?", "Quit?", "Quitter ?")                                                                          \
  T(quitText, "Möchtest du Kugelix wirklich beenden?", "Do you really want to quit Kugelix?",                             \
    "Voulez-vous vraiment quitter Kugelix ?")                                                                             \
  T(quitPendingSave, "Es wird noch gespeichert. Wenn du jetzt beendest, geht das Ungespeicherte verloren.",               \
    "Something is still being saved. Quitting now loses what is not saved yet.",                                          \
    "Un enregistrement est en cours. Si tu quittes maintenant, ce qui n'est pas enregistré est perdu.")                   \
  T(quitPendingWeather,                                                                                                   \
    "Die Ergebnisse sind gespeichert; das Wetter dazu wird noch abgefragt und fehlt, wenn du jetzt beendest.",            \
    "The results are saved; their weather is still being fetched and stays empty if you quit now.",                       \
    "Les résultats sont enregistrés ; leur météo est encore demandée et restera vide si tu quittes maintenant.")          \
  T(quitPendingUpload,                                                                                                    \
    "%1 Änderungen sind noch nicht auf dem Server. Sie bleiben auf diesem Gerät und werden beim nächsten Start "       \
    "hochgeladen.",                                                                                                       \
    "%1 changes are not on the server yet. They stay on this device and are uploaded at the next start.",                 \
    "%1 modifications ne sont pas encore sur le serveur. Elles restent sur cet appareil et seront envoyées au "          \
    "prochain démarrage.")                                                                                                \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                             \
  T(quit, "Beenden", "Quit", "Quitter")                                                                                   \
  T(closing, "Wird beendet …", "Closing …", "Fermeture …")                                                                \
  T(stalledText,                                                                                                          \
    "PowerSync scheint zu hängen (verbunden, aber keine Synchronisation). Du kannst auf den Supabase-Direkt-Sync "       \
    "umschalten.",                                                                                                        \
    "PowerSync appears to be stuck (connected but not syncing). You can switch to Supabase direct sync.",                 \
    "PowerSync semble bloqué (connecté mais sans synchronisation). Vous pouvez passer à la synchro Supabase "          \
    "directe.")                                                                                                           \
  T(stalledRestart, "Änderung wirkt erst nach einem Neustart der App.",                                                   \
    "The change takes effect after restarting the app.",                                                                  \
    "La modification prend effet après le redémarrage de l'application.")                                                 \
  T(stalledSwitch, "Auf Supabase-Direkt-Sync umschalten", "Switch to Supabase direct sync",                               \
    "Passer à la synchro Supabase directe")                                                                               \
  T(close, "Schließen", "Close", "Fermer")

// The three quitPending texts are not interchangeable. With quitPendingSave the unsaved data is
// lost on quitting, with quitPendingWeather the results are kept and only their weather stays
// empty, and with quitPendingUpload the changes stay on the device until the next start. Only the
// last one has a placeholder: with 4 it reads "4 changes are not on the server yet", and its
// wording is plural throughout. The text stalledRestart belongs with stalledSwitch, as it tells
// the user that switching the sync shows no effect before a restart. Keys must stay unique within
// this list, though cancel and close also occur in scoreboard lists.
KX_TEXT_TABLE(shell, KX_SHELL_TEXTS)
