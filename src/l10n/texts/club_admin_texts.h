/*
 * Keeps the wording as one list macro whose rows each hold a bare key and then the German, English
 * and French text, and hands that list to KX_TEXT_TABLE under the name clubAdmin. Only the
 * position in a row tells the languages apart, so swapped texts still compile and show up in the
 * wrong language. Some rows are whole sentences, some carry numbered marks such as %1, and others
 * are fragments to be joined around a number or name. Limits quoted in the wording, such as 256 px
 * or 100 MB, are plain text repeated in each language, so a changed limit means editing all three.
 */
#pragma once
// Texts of the club administration screens: the club page and its cards,
// the users tab, the permission matrix and user editing.
#include "l10n/text.h"

// Every row but the last ends in a backslash, since the list is one macro; a // comment inside
// would swallow the rows after it. Neighbouring literals without a comma merge into one text, so a
// lost comma leaves T an argument short. Spaces at the ends of fragments count: vdOpening, 2,
// vdTournamentsOther, vdMiddle, 3, vdLanesOther, vdEnding read "Delete this venue? 2 tournaments
// will be detached and 3 lanes removed." Word order may move between fragments: "3 of 8 features
// active" is "3 fonctions sur 8 actives". Marks go by number, not place: backupWrongValue has %3
// before %4 in German, the reverse in English.
#define KX_CLUB_ADMIN_TEXTS(T)                                                                                                                                                \
  T(noUsersYet, "Noch keine Benutzer.", "No users yet.", "Aucun utilisateur pour l'instant.")                                                                                 \
  T(newUser, "Neuer Benutzer", "New User", "Nouvel utilisateur")                                                                                                              \
  T(editUser, "Benutzer bearbeiten", "Edit User", "Modifier l'utilisateur")                                                                                                   \
  T(oneUser, "1 Benutzer", "1 user", "1 utilisateur")                                                                                                                         \
  T(usersSuffix, " Benutzer", " users", " utilisateurs")                                                                                                                      \
  T(usersOf, " von ", " of ", " sur ")                                                                                                                                        \
  T(usersOfSuffix, " Benutzern", " users", " utilisateurs")                                                                                                                   \
  T(you, "Du", "You", "Vous")                                                                                                                                                 \
  T(noPlayer, "Kein Spieler", "No player", "Aucun joueur")                                                                                                                    \
  T(matrixHeader, "Lege je Benutzer fest, was er in welchem Bereich darf. Admins haben immer Vollzugriff.",                                                                   \
    "Set what each user may do in each area. Admins always have full access.",                                                                                                \
    "Définissez ce que chaque utilisateur peut faire dans chaque domaine. Les admins ont toujours un accès "                                                                \
    "complet.")                                                                                                                                                               \
  T(adminFullAccess, "Admin – Vollzugriff", "Admin – full access", "Admin – accès complet")                                                                                   \
  T(deleteUser, "Benutzer löschen", "Delete user", "Supprimer l'utilisateur")                                                                                                 \
  T(save, "Speichern", "Save", "Enregistrer")                                                                                                                                 \
  T(sectionPlayerLink, "Spielerverknüpfung", "Player link", "Lien joueur")                                                                                                    \
  T(pickPlayerRecord, "Spieler-Stammsatz wählen", "Select player record", "Sélectionner la fiche joueur")                                                                     \
  T(sectionSignIn, "Zugangsdaten", "Sign-in details", "Identifiants de connexion")                                                                                            \
  T(username, "Benutzername", "Username", "Nom d'utilisateur")                                                                                                                \
  T(email, "E-Mail", "Email", "E-mail")                                                                                                                                       \
  T(copy, "Kopieren", "Copy", "Copier")                                                                                                                                       \
  T(copied, "Kopiert", "Copied", "Copié")                                                                                                                                     \
  T(emailLocked, "Die Anmelde-E-Mail kann hier nicht geändert werden.", "The sign-in email can't be changed here.",                                                           \
    "L'e-mail de connexion ne peut pas être modifié ici.")                                                                                                                    \
  T(inviteByEmail, "Per E-Mail einladen", "Invite by email", "Inviter par e-mail")                                                                                            \
  T(inviteSubtitle, "Erzeugt ein Zufallspasswort und schickt einen Link zum Setzen des Passworts.",                                                                           \
    "Creates a random password and sends a link to set the password.",                                                                                                        \
    "Crée un mot de passe aléatoire et envoie un lien pour le définir.")                                                                                                      \
  T(password, "Passwort", "Password", "Mot de passe")                                                                                                                         \
  T(repeatPassword, "Passwort wiederholen", "Repeat password", "Répéter le mot de passe")                                                                                     \
  T(resetLink, "Passwort-Reset-Link per E-Mail senden", "Send password reset link by email",                                                                                  \
    "Envoyer un lien de réinitialisation par e-mail")                                                                                                                         \
  T(sectionRole, "Rolle & Rechte", "Role & permissions", "Rôle et permissions")                                                                                               \
  T(roleField, "Rechtegruppe", "Permission group", "Groupe de permissions")                                                                                                   \
  T(ownRoleNote, "Die eigene Rolle kann nicht geändert werden.", "You can't change your own role.",                                                                           \
    "Vous ne pouvez pas modifier votre propre rôle.")                                                                                                                         \
  T(sectionModules, "Modulrechte", "Module rights", "Droits par module")                                                                                                      \
  T(moduleHint,                                                                                                                                                               \
    "Lege je Bereich fest, was dieser Benutzer darf. „Standard (Rolle)“ übernimmt das Recht aus der Rolle.",                                                                  \
    "Set what this user may do in each area. “Default (role)” inherits the right from the role.",                                                                             \
    "Définissez ce que cet utilisateur peut faire dans chaque domaine. « Par défaut (rôle) » hérite du droit du "                                                       \
    "rôle.")                                                                                                                                                                  \
  T(sectionAccount, "Benutzerkonto", "User account", "Compte utilisateur")                                                                                                    \
  T(createdOn, "Erstellt am", "Created on", "Créé le")                                                                                                                        \
  T(updatedOn, "Geändert am", "Updated on", "Modifié le")                                                                                                                     \
  T(playerRoleNeedsPlayer, "Für die Rechtegruppe „Spieler“ ist ein Spieler-Stammsatz nötig.",                                                                                 \
    "The \"Player\" role requires a linked player record.", "Le rôle « Joueur » nécessite une fiche joueur liée.")                                                            \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                                                                       \
  T(invalidEmail, "Ungültige E-Mail-Adresse", "Invalid email address", "Adresse e-mail invalide")                                                                             \
  T(minSixChars, "Mindestens 6 Zeichen.", "At least 6 characters.", "Au moins 6 caractères.")                                                                                 \
  T(passwordsDiffer, "Passwörter stimmen nicht überein.", "Passwords do not match.",                                                                                          \
    "Les mots de passe ne correspondent pas.")                                                                                                                                \
  T(usernameTaken, "Dieser Benutzername ist bereits vergeben.", "This username is already taken.",                                                                            \
    "Ce nom d'utilisateur est déjà pris.")                                                                                                                                    \
  T(chooseOtherUsername, "Bitte wähle einen anderen Benutzernamen.", "Please choose another user name.",                                                                      \
    "Choisis un autre nom d'utilisateur.")                                                                                                                                    \
  T(nameLooksLikeAnother,                                                                                                                                                     \
    "Der Name sieht aus wie der eines anderen Mitglieds und könnte mit ihm verwechselt werden. Gib dem Spieler einen "                                                       \
    "Spitznamen oder wähle einen anderen Benutzernamen.",                                                                                                                     \
    "The name looks like another member's and could be taken for his. Give the player a nickname or choose another "                                                          \
    "user name.",                                                                                                                                                             \
    "Ce nom ressemble à celui d'un autre membre et pourrait être confondu avec lui. Donne un surnom au joueur ou "                                                          \
    "choisis un autre nom d'utilisateur.")                                                                                                                                    \
  T(playerAlreadyLinked, "Dieser Spieler hat schon ein Benutzerkonto. Wähle einen anderen Spieler.",                                                                          \
    "This player already has a user account. Choose another player.",                                                                                                         \
    "Ce joueur a déjà un compte utilisateur. Choisis un autre joueur.")                                                                                                       \
  T(lastAdmin, "Der letzte Admin der Organisation kann nicht herabgestuft werden.",                                                                                           \
    "The organisation's last admin can't be demoted.",                                                                                                                        \
    "Le dernier admin de l'organisation ne peut pas être "                                                                                                                   \
    "rétrogradé.")                                                                                                                                                            \
  T(roleDesc1, "Volle Verwaltung: Spieler, Turniere, Benutzer und Rollen.",                                                                                                   \
    "Full management: players, tournaments, users and roles.",                                                                                                                \
    "Gestion complète : joueurs, tournois, utilisateurs et rôles.")                                                                                                           \
  T(roleDesc2, "Verwaltet Turniere und den Spielbetrieb.", "Manages tournaments and match play.",                                                                             \
    "Gère les tournois et le déroulement des parties.")                                                                                                                       \
  T(roleDesc3, "Plattform-Betreiber: verwaltet alle Organisationen.", "Platform operator: manages all organisations.",                                                        \
    "Opérateur de la plateforme : gère toutes les organisations.")                                                                                                            \
  T(roleDesc4, "Nur Lesezugriff — keine Änderungen möglich.", "Read-only — no changes possible.",                                                                             \
    "Lecture seule — aucune modification possible.")                                                                                                                          \
  T(roleDesc5, "Nur Anzeigetafel: wählt ein laufendes Turnier und zeigt es im Vollbild.",                                                                                     \
    "Scoreboard only: picks a running tournament and shows it full-screen.",                                                                                                  \
    "Tableau d'affichage uniquement : choisit un tournoi en cours et l'affiche en plein écran.")                                                                              \
  T(roleDesc6,                                                                                                                                                                \
    "Stark vereinfachte, große Oberfläche: nur Teilnehmen am Turnier und eigene Ergebnisse per Sprache eingeben.",                                                            \
    "A greatly simplified, large interface: only take part in the tournament and enter your own results by "                                                                  \
    "voice.",                                                                                                                                                                 \
    "Interface très simplifiée et agrandie : participer au tournoi et saisir ses propres résultats à la voix.")                                                               \
  T(roleDesc0, "Herausfordern, Ergebnisse eintragen, Pyramide & Rangliste sehen.",                                                                                            \
    "Challenge, enter results, see the pyramid & ranking.",                                                                                                                   \
    "Défier, saisir les résultats, voir la pyramide et le classement.")                                                                                                       \
  T(errEmailTaken, "Diese E-Mail-Adresse ist bereits vergeben.", "This email address is already in use.",                                                                     \
    "Cette adresse e-mail est déjà utilisée.")                                                                                                                                \
  T(errServerDb,                                                                                                                                                              \
    "Das Konto konnte serverseitig nicht angelegt werden (Datenbankfehler beim Speichern). Bitte später erneut "                                                             \
    "versuchen oder den Administrator kontaktieren.",                                                                                                                         \
    "The account could not be created on the server (database error while saving). Please try again later or "                                                                \
    "contact the administrator.",                                                                                                                                             \
    "Le compte n'a pas pu être créé côté serveur (erreur de base de données lors de l'enregistrement). Veuillez "                                                       \
    "réessayer plus tard ou contacter l'administrateur.")                                                                                                                     \
  T(errNoConnection, "Keine Verbindung zum Server. Bitte Internetverbindung prüfen und erneut versuchen.",                                                                    \
    "No connection to the server. Please check your internet connection and try again.",                                                                                      \
    "Pas de connexion au serveur. Veuillez vérifier votre connexion Internet et réessayer.")                                                                                  \
  T(errGeneric, "Das Konto konnte nicht angelegt werden. Bitte erneut versuchen.",                                                                                            \
    "The account could not be created. Please try again.", "Le compte n'a pas pu être créé. Veuillez réessayer.")                                                             \
  T(errSaveFailed, "Die Änderungen konnten nicht gespeichert werden. Bitte erneut versuchen.",                                                                                \
    "The changes could not be saved. Please try again.",                                                                                                                      \
    "Les modifications n'ont pas pu être enregistrées. Veuillez réessayer.")                                                                                                  \
  T(cloudMissing, "Cloud-Konfiguration fehlt — bitte SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL setzen.",                                                        \
    "Cloud configuration missing — please set SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL.",                                                                      \
    "Configuration cloud manquante — veuillez définir SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL.")                                                              \
  T(resetSent, "Reset-Link wurde per E-Mail versandt.", "Reset link has been sent by email.",                                                                                 \
    "Le lien de réinitialisation a été envoyé par e-mail.")                                                                                                                   \
  T(deleteQuestion, "Benutzer wirklich löschen?", "Really delete this user?", "Vraiment supprimer cet utilisateur ?")                                                         \
  T(deleteConfirm, "Löschen", "Delete", "Supprimer")                                                                                                                          \
  T(quickAddUsersHelp,                                                                                                                                                        \
    "Mehrere Benutzerkonten anlegen. Pflicht: E-Mail und entweder Spitzname oder Vorname. Jeder Benutzer erhält "                                                            \
    "eine E-Mail, um sein Passwort selbst zu setzen.",                                                                                                                        \
    "Add several user accounts. Required: email and either nickname or first name. Each user receives an email "                                                              \
    "to set their own password.",                                                                                                                                             \
    "Ajoutez plusieurs comptes utilisateur. Requis : e-mail et soit un surnom, soit un prénom. Chaque utilisateur "                                                          \
    "reçoit un e-mail pour définir son propre mot de passe.")                                                                                                                 \
  T(nameMissing, "Spitzname oder Vorname nötig", "Nickname or first name required", "Surnom ou prénom requis")                                                                \
  T(oneUserCreated, "1 Benutzer erstellt", "1 user created", "1 utilisateur créé")                                                                                            \
  T(usersCreatedSuffix, " Benutzer erstellt", " users created", " utilisateurs créés")                                                                                        \
  T(oneFailed, "1 fehlgeschlagen", "1 failed", "1 échec")                                                                                                                     \
  T(failedSuffix, " fehlgeschlagen", " failed", " échecs")                                                                                                                    \
  T(readOnlySuperadmin, "Nur ein Superadmin kann dieses Konto ändern.", "Only a superadmin can change this account.",                                                         \
    "Seul un superadmin peut modifier ce compte.")                                                                                                                            \
  T(back, "Zurück", "Back", "Retour")                                                                                                                                         \
  T(orgTitle, "Verein", "Club", "Club")                                                                                                                                       \
  T(noAccessTitle, "Kein Zugriff", "No access", "Pas d'accès")                                                                                                                \
  T(noAccessMessage, "Die Vereinsverwaltung steht nur Admin- und Turnierverwalter-Konten offen.",                                                                             \
    "Club administration is only available to admin and tournament-manager accounts.",                                                                                        \
    "L'administration du club n'est accessible qu'aux comptes administrateur et directeur de tournoi.")                                                                       \
  T(noClubTitle, "Kein Verein", "No club", "Aucun club")                                                                                                                      \
  T(noClubMessage, "Es ist noch kein Verein zugeordnet. Beim nächsten Login durchläufst du den Onboarding-Schritt.",                                                          \
    "No club is assigned yet. You will run through the onboarding step on your next login.",                                                                                  \
    "Aucun club n'est encore attribué. Vous suivrez l'étape d'intégration à votre prochaine connexion.")                                                                      \
  T(idPrefix, "ID: ", "ID: ", "ID : ")                                                                                                                                        \
  T(settingsTitle, "Einstellungen", "Settings", "Paramètres")                                                                                                                 \
  T(featuresOf, " von ", " of ", " fonctions sur ")                                                                                                                           \
  T(featuresActive, " Funktionen aktiv", " features active", " actives")                                                                                                      \
  T(swEmail, "E-Mail-Benachrichtigungen", "Email notifications", "Notifications par e-mail")                                                                                  \
  T(swChat, "Turnierchat", "Tournament chat", "Chat du tournoi")                                                                                                              \
  T(swChatHint, "Blendet den Chat-Tab in allen Turnieren ein oder aus.",                                                                                                      \
    "Shows or hides the chat tab in all tournaments.", "Affiche ou masque l'onglet chat dans tous les tournois.")                                                             \
  T(swInternal, "Interne Benachrichtigungen", "Internal notifications", "Notifications internes")                                                                             \
  T(swInternalHint, "Zeigt In-App-Hinweise als Pop-up an. Aus: keine internen Benachrichtigungen.",                                                                           \
    "Shows in-app notices as pop-ups. Off: no internal notifications.",                                                                                                       \
    "Affiche les avis in-app en pop-up. Désactivé : aucune notification interne.")                                                                                            \
  T(swWeather, "Wetterdaten", "Weather data", "Données météo")                                                                                                                \
  T(swWeatherHint, "Erfasst und zeigt das Wetter zu Spielen. Aus: keine Wetteranzeige und keine Wetter-Pokale.",                                                              \
    "Captures and shows the weather for games. Off: no weather display and no weather trophies.",                                                                             \
    "Capture et affiche la météo des parties. Désactivé : aucune météo ni trophée météo.")                                                                                    \
  T(swHelpers, "Helferverwaltung", "Helper management", "Gestion des bénévoles")                                                                                              \
  T(swHelpersHint,                                                                                                                                                            \
    "Spieler melden sich für Tätigkeiten und werden eingeteilt. Ein: „Helfer\"-Reiter bei Tagesturnieren.",                                                                   \
    "Players sign up for tasks and get assigned. On: a \"Helpers\" tab on day tournaments.",                                                                                  \
    "Les joueurs s'inscrivent à des tâches et sont affectés. Activé : un onglet « Bénévoles » sur les tournois d'un jour.")                                                   \
  T(swEvents, "Eventverwaltung", "Event management", "Gestion des événements")                                                                                                \
  T(swEventsHint, "Vereinsweite Termine (Training/Veranstaltungen) mit An-/Abmeldung. Ein: „Events\"-Reiter.",                                                                \
    "Club-wide dates (training/events) with sign-up. On: an \"Events\" tab.",                                                                                                 \
    "Dates à l'échelle du club (entraînements/événements) avec inscription. Activé : un onglet « Événements ».")                                                              \
  T(swChallenges, "Challenges", "Challenges", "Défis du club")                                                                                                                \
  T(swChallengesHint, "Boule-Aufgaben mit Wertung, Ranking und Auszeichnungen. Ein: „Challenges\"-Reiter.",                                                                   \
    "Boule tasks with scoring, ranking and awards. On: a \"Challenges\" tab.",                                                                                                \
    "Tâches de boule avec notation, classement et récompenses. Activé : un onglet « Défis ».")                                                                                \
  T(swVenues, "Spielort-Feature", "Venue feature", "Fonction des sites")                                                                                                      \
  T(mainVenue, "Hauptspielort", "Main venue", "Site principal")                                                                                                               \
  T(noVenue, "Kein Spielort", "No venue", "Aucun site")                                                                                                                       \
  T(yes, "Ja", "Yes", "Oui")                                                                                                                                                  \
  T(no, "Nein", "No", "Non")                                                                                                                                                  \
  T(logoTitle, "Vereinslogo", "Club logo", "Logo du club")                                                                                                                    \
  T(logoSet, "Logo gesetzt", "Logo set", "Logo défini")                                                                                                                       \
  T(noLogo, "Kein Logo", "No logo", "Aucun logo")                                                                                                                             \
  T(logoHint,                                                                                                                                                                 \
    "Wird im Login-Dialog des nächsten Logins und im App-Header angezeigt. JPEG/PNG, wird automatisch auf 256 px verkleinert.",                                               \
    "Shown in the next login dialog and the app header. JPEG/PNG, automatically downscaled to 256 px.",                                                                       \
    "Affiché dans le prochain dialogue de connexion et dans l'en-tête de l'application. JPEG/PNG, automatiquement réduit à 256 px.")                                          \
  T(upload, "Hochladen", "Upload", "Téléverser")                                                                                                                              \
  T(replace, "Ersetzen", "Replace", "Remplacer")                                                                                                                              \
  T(remove, "Entfernen", "Remove", "Supprimer")                                                                                                                               \
  T(notAnImage, "Datei konnte nicht als Bild gelesen werden.", "The file could not be read as an image.",                                                                     \
    "Le fichier n'a pas pu être lu comme image.")                                                                                                                             \
  T(logoUpdated, "Logo aktualisiert", "Logo updated", "Logo mis à jour")                                                                                                      \
  T(uploadFailed, "Upload fehlgeschlagen: ", "Upload failed: ", "Échec du téléversement : ")                                                                                  \
  T(logoRemoveFailed,                                                                                                                                                         \
    "Logo konnte nicht entfernt werden: ", "Could not remove the logo: ", "Impossible de supprimer le logo : ")                                                               \
  T(joinTitle, "Beitrittscode", "Join code", "Code d'adhésion")                                                                                                               \
  T(noJoinCode, "Noch kein Code gesetzt — würfle einen.", "No code set yet — generate one.",                                                                                  \
    "Aucun code défini — générez-en un.")                                                                                                                                     \
  T(joinHint,                                                                                                                                                                 \
    "Mitglieder geben diesen Code im Onboarding ein, um deinem Verein beizutreten. Code regelmäßig wechseln, falls er weitergegeben wurde.",                                  \
    "Members enter this code during onboarding to join your club. Change it regularly if it has been shared.",                                                                \
    "Les membres saisissent ce code lors de l'intégration pour rejoindre votre club. Changez-le régulièrement s'il a été partagé.")                                           \
  T(active, "Aktiv", "Active", "Actif")                                                                                                                                       \
  T(activeHint, "Wenn aus, akzeptiert der Code keine Beitritte mehr.", "When off, the code no longer accepts joins.",                                                         \
    "Désactivé, le code n'accepte plus d'adhésions.")                                                                                                                         \
  T(regenerateCode, "Code erneuern", "Regenerate code", "Régénérer le code")                                                                                                  \
  T(generateCode, "Code generieren", "Generate code", "Générer un code")                                                                                                      \
  T(codeCopied, "Code kopiert", "Code copied", "Code copié")                                                                                                                  \
  T(newCode, "Neuer Code: ", "New code: ", "Nouveau code : ")                                                                                                                 \
  T(regenerateFailed,                                                                                                                                                         \
    "Konnte den Code nicht erneuern: ", "Could not regenerate the code: ", "Impossible de régénérer le code : ")                                                              \
  T(activeFailed, "Konnte den Aktiv-Status nicht setzen: ", "Could not set the active status: ",                                                                              \
    "Impossible de définir le statut actif : ")                                                                                                                               \
  T(invTitle, "Einladungen", "Invitations", "Invitations")                                                                                                                    \
  T(noInvitations, "Noch keine Einladungen verschickt.", "No invitations sent yet.",                                                                                          \
    "Aucune invitation envoyée pour l'instant.")                                                                                                                              \
  T(invPending, "Offen", "Pending", "En attente")                                                                                                                             \
  T(invAll, "Alle", "All", "Tous")                                                                                                                                            \
  T(invAccepted, "Angenommen", "Accepted", "Acceptée")                                                                                                                        \
  T(invExpired, "Abgelaufen", "Expired", "Expirée")                                                                                                                           \
  T(invite, "Einladen", "Invite", "Inviter")                                                                                                                                  \
  T(inviteFailed, "Einladung fehlgeschlagen: ", "Invitation failed: ", "Échec de l'invitation : ")                                                                            \
  T(newInvitation, "Neue Einladung", "New invitation", "Nouvelle invitation")                                                                                                 \
  T(role, "Rolle", "Role", "Rôle")                                                                                                                                            \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                                                                                 \
  T(generateToken, "Token erzeugen", "Generate token", "Générer un jeton")                                                                                                    \
  T(invitationCreated, "Einladung erzeugt", "Invitation created", "Invitation créée")                                                                                         \
  T(tokenFor, "Token für ", "Token for ", "Jeton pour ")                                                                                                                      \
  T(tokenPassOn, " — bitte sicher an den Eingeladenen weitergeben (WhatsApp, Mail, persönlich):",                                                                             \
    " — please pass it on securely to the invitee (WhatsApp, mail, in person):",                                                                                              \
    " — veuillez le transmettre de façon sécurisée à l'invité (WhatsApp, e-mail, en personne) :")                                                                             \
  T(scanHint, "Oder den QR-Code vom neuen Mitglied scannen lassen:", "Or let the new member scan the QR code:",                                                               \
    "Ou laissez le nouveau membre scanner le code QR :")                                                                                                                      \
  T(tokenCopied, "Token kopiert", "Token copied", "Jeton copié")                                                                                                              \
  T(done, "Fertig", "Done", "Terminé")                                                                                                                                        \
  T(acceptedOn, "Angenommen am ", "Accepted on ", "Acceptée le ")                                                                                                             \
  T(expiredOn, "Abgelaufen am ", "Expired on ", "Expirée le ")                                                                                                                \
  T(validUntil, "Gültig bis ", "Valid until ", "Valable jusqu'au ")                                                                                                           \
  T(showToken, "Token/QR anzeigen", "Show token/QR", "Afficher le jeton/QR")                                                                                                  \
  T(copyToken, "Token kopieren", "Copy token", "Copier le jeton")                                                                                                             \
  T(revokeTitle, "Einladung widerrufen", "Revoke invitation", "Révoquer l'invitation")                                                                                        \
  T(revokeQuestion, "Einladung an „%1\" widerrufen?", "Revoke the invitation to \"%1\"?",                                                                                     \
    "Révoquer l'invitation envoyée à « %1 » ?")                                                                                                                               \
  T(backupTitle, "Datensicherung", "Data backup", "Sauvegarde des données")                                                                                                   \
  T(backupText,                                                                                                                                                               \
    "Alle Vereinsdaten als Datei sichern und bei Bedarf wiederherstellen. Die Spielerliste gibt es zusätzlich als CSV.",                                                      \
    "Back up all club data to a file and restore it when needed. The player list is also available as CSV.",                                                                  \
    "Sauvegarder toutes les données du club dans un fichier et les restaurer si besoin. La liste des joueurs est aussi disponible en CSV.")                                   \
  T(exportBackup, "Backup exportieren (JSON)", "Export backup (JSON)", "Exporter la sauvegarde (JSON)")                                                                       \
  T(playersCsv, "Spielerliste als CSV", "Player list as CSV", "Liste des joueurs en CSV")                                                                                     \
  T(importBackup, "Backup importieren", "Import backup", "Importer la sauvegarde")                                                                                            \
  T(importQuestion,                                                                                                                                                           \
    "Backup wiederherstellen? Vorhandene Datensätze mit gleicher ID werden mit dem Stand aus der Datei überschrieben.",                                                       \
    "Restore this backup? Existing records with the same id are overwritten with the file's state.",                                                                          \
    "Restaurer cette sauvegarde ? Les enregistrements existants avec le même identifiant seront remplacés par l'état du fichier.")                                            \
  T(savedPath, "Gespeichert: ", "Saved: ", "Enregistré : ")                                                                                                                   \
  T(backupTooLarge, "Die Datei ist zu groß für einen Import (max. 100 MB).",                                                                                                  \
    "The file is too large to import (max. 100 MB).", "Le fichier est trop volumineux pour l'import (max. 100 Mo).")                                                          \
  T(notABackup, "Keine gültige Backup-Datei.", "Not a valid backup file.", "Fichier de sauvegarde non valide.")                                                               \
  T(otherClubBackup, "Das Backup gehört zu einem anderen Verein.", "This backup belongs to a different club.",                                                                \
    "Cette sauvegarde appartient à un autre club.")                                                                                                                           \
  T(backupMissingValue, "Nichts wurde wiederhergestellt: im Backup fehlt bei %1 Nr. %2 der Wert „%3“.",                                                                       \
    "Nothing was restored: in the backup, %1 no. %2 has no value for “%3”.",                                                                                                  \
    "Rien n'a été restauré : dans la sauvegarde, %1 n° %2 n'a pas de valeur pour « %3 ».")                                                                                    \
  T(backupWrongValue, "Nichts wurde wiederhergestellt: im Backup hat %1 Nr. %2 bei „%3“ den ungültigen Wert „%4“.",                                                           \
    "Nothing was restored: in the backup, %1 no. %2 has the invalid value “%4” for “%3”.",                                                                                    \
    "Rien n'a été restauré : dans la sauvegarde, %1 n° %2 a la valeur non valable « %4 » pour « %3 ».")                                                                       \
  T(backupForeignRow, "Nichts wurde wiederhergestellt: im Backup gehört %1 Nr. %2 zu einem anderen Verein.",                                                                  \
    "Nothing was restored: in the backup, %1 no. %2 belongs to another club.",                                                                                                \
    "Rien n'a été restauré : dans la sauvegarde, %1 n° %2 appartient à un autre club.")                                                                                       \
  T(invitationsLeftOutOne,                                                                                                                                                    \
    "1 Einladung wurde nicht wiederhergestellt: Einladungen entstehen nur neu; lade bei Bedarf erneut ein.",                                                                  \
    "1 invitation was not restored: invitations are only made anew; invite again if needed.",                                                                                 \
    "1 invitation n'a pas été restaurée : les invitations ne se créent qu'à nouveau ; invite de nouveau si besoin.")                                                          \
  T(invitationsLeftOutMany,                                                                                                                                                   \
    "%1 Einladungen wurden nicht wiederhergestellt: Einladungen entstehen nur neu; lade bei Bedarf erneut ein.",                                                              \
    "%1 invitations were not restored: invitations are only made anew; invite again if needed.",                                                                              \
    "%1 invitations n'ont pas été restaurées : les invitations ne se créent qu'à nouveau ; invite de nouveau si besoin.")                                                     \
  T(recordsRestored, " Datensätze wiederhergestellt.", " records restored.", " enregistrements restaurés.")                                                                   \
  T(notRestored, "Der Server hat nicht übernommen: ", "The server did not take: ", "Le serveur n'a pas repris : ")                                                            \
  T(restoreAllWaiting, "Sie warten auf den Server.", "They wait for the server.", "Ils attendent le serveur.")                                                                \
  T(restoreOneWaiting, "%1 davon wartet auf den Server.", "%1 of them waits for the server.",                                                                                 \
    "%1 d'entre eux attend le serveur.")                                                                                                                                      \
  T(restoreManyWaiting, "%1 davon warten auf den Server.", "%1 of them wait for the server.",                                                                                 \
    "%1 d'entre eux attendent le serveur.")                                                                                                                                   \
  T(clubSettingsWaiting,                                                                                                                                                      \
    "Die Vereinseinstellungen (Funktionen, Anzeigetafel, Logo) nimmt nur der Server an: stelle die Sicherung "                                                                \
    "erneut her, sobald er erreichbar ist.",                                                                                                                                  \
    "Only the server takes the club's settings (features, scoreboard, logo): restore the backup again once it can "                                                           \
    "be reached.",                                                                                                                                                            \
    "Seul le serveur reprend les réglages du club (fonctions, tableau d'affichage, logo) : restaure la sauvegarde "                                                          \
    "à nouveau dès qu'il est joignable.")                                                                                                                                     \
  T(clubSettingsRefused, "Die Vereinseinstellungen hat der Server nicht übernommen: ",                                                                                        \
    "The server did not take the club's settings: ", "Le serveur n'a pas repris les réglages du club : ")                                                                     \
  T(clubNameKept, "Den Vereinsnamen ändert nur ein Superadmin; „%1“ aus der Sicherung wurde nicht übernommen.",                                                               \
    "Only a superadmin renames the club; “%1” from the backup was not taken.",                                                                                                \
    "Seul un superadmin renomme le club ; « %1 » de la sauvegarde n'a pas été repris.")                                                                                       \
  T(demoTitle, "Demodaten (Superadmin)", "Demo data (superadmin)", "Données de démo (superadmin)")                                                                            \
  T(demoText,                                                                                                                                                                 \
    "Legt je ein Turnier pro Typ (Pyramide, Vereinsmeisterschaft, Bagtag, Turnier) mit Demospielern und gespielten Ergebnissen an. Wird nach 30 Tagen automatisch entfernt.", \
    "Creates one tournament of each type (Pyramid, championship, Bagtag, Turnier) with demo players and played results. Removed automatically after 30 days.",                \
    "Crée un tournoi de chaque type (Pyramide, championnat, Bagtag, Turnier) avec des joueurs de démo et des résultats. Supprimé automatiquement après 30 jours.")            \
  T(demoActiveUntil, "Demodaten aktiv bis ", "Demo data active until ", "Données de démo actives jusqu'au ")                                                                  \
  T(demoCreate, "Demodaten anlegen", "Create demo data", "Créer des données de démo")                                                                                         \
  T(demoRemove, "Demodaten entfernen", "Remove demo data", "Supprimer les données de démo")                                                                                   \
  T(demoQuestion, "Für diesen Verein umfangreiche Demodaten anlegen? (~16 Spieler, 4 Turniere)",                                                                              \
    "Create extensive demo data for this club? (~16 players, 4 tournaments)",                                                                                                 \
    "Créer des données de démo complètes pour ce club ? (~16 joueurs, 4 tournois)")                                                                                           \
  T(demoCreated, "Demodaten angelegt.", "Demo data created.", "Données de démo créées.")                                                                                      \
  T(demoRemoved, "Demodaten entfernt.", "Demo data removed.", "Données de démo supprimées.")                                                                                  \
  T(demoFailed, "Aktion fehlgeschlagen.", "Action failed.", "Échec de l'action.")                                                                                             \
  T(newVenue, "Neuer Spielort", "New venue", "Nouveau site")                                                                                                                  \
  T(noVenuesTitle, "Noch keine Spielorte erfasst.", "No venues yet.", "Aucun site pour l'instant.")                                                                           \
  T(noVenuesMessage, "Lege einen Spielort mit seinen Bahnen an.", "Add a venue with its lanes.",                                                                              \
    "Ajoutez un site avec ses pistes.")                                                                                                                                       \
  T(oneVenue, "1 Spielort", "1 venue", "1 site")                                                                                                                              \
  T(venuesSuffix, " Spielorte", " venues", " sites")                                                                                                                          \
  T(venueStats, "Spielort-Auswertung", "Venue usage", "Utilisation des sites")                                                                                                \
  T(oneLane, "1 Bahn", "1 lane", "1 terrain")                                                                                                                                 \
  T(lanesSuffix, " Bahnen", " lanes", " terrains")                                                                                                                            \
  T(lanesActive, "%1 von %2 Bahnen aktiv", "%1 of %2 lanes active", "%1 terrains actifs sur %2")                                                                              \
  T(editVenue, "Spielort bearbeiten", "Edit venue", "Modifier le site")                                                                                                       \
  T(deleteVenue, "Spielort löschen", "Delete venue", "Supprimer le site")                                                                                                     \
  T(saveVenue, "Spielort speichern", "Save venue", "Enregistrer le site")                                                                                                     \
  T(sectionBasics, "Stammdaten", "Basics", "Informations")                                                                                                                    \
  T(venueName, "Name", "Name", "Nom")                                                                                                                                         \
  T(venueClub, "Verein (optional)", "Club (optional)", "Club (facultatif)")                                                                                                   \
  T(mainVenueHint, "Vorausgewählt für neue Turniere und für die Wetter-Anzeige.",                                                                                             \
    "Pre-selected for new tournaments and the weather display.",                                                                                                              \
    "Présélectionné pour les nouveaux tournois et l'affichage météo.")                                                                                                        \
  T(mainVenueFailed, "Hauptspielort konnte nicht gesetzt werden.", "Could not set the main venue.",                                                                           \
    "Impossible de définir le site principal.")                                                                                                                               \
  T(sectionLocation, "Lage", "Location", "Emplacement")                                                                                                                       \
  T(sectionLanes, "Bahnen", "Lanes", "Pistes")                                                                                                                                \
  T(sectionInternal, "Intern", "Internal", "Interne")                                                                                                                         \
  T(venueComment, "Kommentar", "Comment", "Commentaire")                                                                                                                      \
  T(choosePhoto, "Foto auswählen", "Choose photo", "Choisir une photo")                                                                                                       \
  T(removePhoto, "Foto entfernen", "Remove photo", "Supprimer la photo")                                                                                                      \
  T(usageTournaments, "Turniere", "Tournaments", "Tournois")                                                                                                                  \
  T(usageLastUsed, "Zuletzt genutzt", "Last used", "Dernière utilisation")                                                                                                    \
  T(openStats, "Statistik öffnen", "Open statistics", "Ouvrir les statistiques")                                                                                              \
  T(venueDeletePlain,                                                                                                                                                         \
    "Diesen Spielort und alle seine Bahnen löschen? Verknüpfungen zu Turnieren und Spielen werden entfernt.",                                                                 \
    "Delete this venue and all its lanes? Links from tournaments and games are removed.",                                                                                     \
    "Supprimer ce site et toutes ses pistes ? Les liens depuis les tournois et les parties seront retirés.")                                                                  \
  T(venueDeleted, "Spielort gelöscht.", "Venue deleted.", "Site supprimé.")                                                                                                   \
  T(vdOpening, "Diesen Spielort löschen? ", "Delete this venue? ", "Supprimer ce site ? ")                                                                                    \
  T(vdTournamentsZero, "Kein Turnier", "No tournament", "Aucun tournoi")                                                                                                      \
  T(vdTournamentsOne, "1 Turnier wird", "1 tournament will be", "1 tournoi sera")                                                                                             \
  T(vdTournamentsOther, " Turniere werden", " tournaments will be", " tournois seront")                                                                                       \
  T(vdMiddle, " entkoppelt und ", " detached and ", " dissocié(s) et ")                                                                                                       \
  T(vdLanesZero, "keine Bahn", "no lane", "aucune piste")                                                                                                                     \
  T(vdLanesOne, "1 Bahn", "1 lane", "1 piste")                                                                                                                                \
  T(vdLanesOther, " Bahnen", " lanes", " pistes")                                                                                                                             \
  T(vdEnding, " entfernt.", " removed.", " supprimée(s).")                                                                                                                    \
  T(addLane, "Bahn hinzufügen", "Add lane", "Ajouter une piste")                                                                                                              \
  T(multipleLanes, "Mehrere Bahnen", "Multiple lanes", "Plusieurs pistes")                                                                                                    \
  T(noLanes, "Noch keine Bahnen.", "No lanes yet.", "Aucune piste pour l'instant.")                                                                                           \
  T(inactive, "Inaktiv", "Inactive", "Inactive")                                                                                                                              \
  T(oneGame, "1 Spiel", "1 game", "1 partie")                                                                                                                                 \
  T(gamesSuffix, " Spiele", " games", " parties")                                                                                                                             \
  T(deactivateLane, "Bahn deaktivieren", "Deactivate lane", "Désactiver la piste")                                                                                            \
  T(activateLane, "Bahn aktivieren", "Activate lane", "Activer la piste")                                                                                                     \
  T(editLane, "Bahn bearbeiten", "Edit lane", "Modifier la piste")                                                                                                            \
  T(laneLabel, "Bezeichnung", "Label", "Libellé")                                                                                                                             \
  T(laneLabelHint, "z. B. „A\" oder „1\"", "e.g. \"A\" or \"1\"", "p. ex. « A » ou « 1 »")                                                                                    \
  T(laneNote, "Notiz", "Note", "Note")                                                                                                                                        \
  T(confirm, "Bestätigen", "Confirm", "Confirmer")                                                                                                                            \
  T(laneTaken, "Eine Bahn mit diesem Namen existiert bereits.", "A lane with this name already exists.",                                                                      \
    "Une piste portant ce nom existe déjà.")                                                                                                                                  \
  T(laneCount, "Anzahl Bahnen (1…N)", "Number of lanes (1…N)", "Nombre de pistes (1…N)")                                                                                      \
  T(lanesAddedZero, "Keine neuen Bahnen", "No new lanes", "Aucune nouvelle piste")                                                                                            \
  T(lanesAddedOne, "1 Bahn angelegt", "1 lane added", "1 piste ajoutée")                                                                                                      \
  T(lanesAddedSuffix, " Bahnen angelegt", " lanes added", " pistes ajoutées")                                                                                                 \
  T(deleteLane, "Bahn löschen", "Delete lane", "Supprimer la piste")                                                                                                          \
  T(ldOpening, "Bahn „%1\" löschen? ", "Delete lane \"%1\"? ", "Supprimer la piste « %1 » ? ")                                                                                \
  T(ldGamesOne, "1 erfasstes Spiel verliert", "1 recorded game loses", "1 partie enregistrée perd")                                                                           \
  T(ldGamesOther, " erfasste Spiele verlieren", " recorded games lose", " parties enregistrées perdent")                                                                      \
  T(ldEnding, " die Bahn-Zuordnung.", " the lane reference.", " la référence de piste.")                                                                                      \
  T(noLaneGames, "Noch keine Spiele auf Bahnen erfasst.", "No games recorded on lanes yet.",                                                                                  \
    "Aucune partie enregistrée sur les pistes pour l'instant.")                                                                                                               \
  T(lanePrefix, "Bahn", "Lane", "Piste")                                                                                                                                      \
  T(address, "Adresse", "Address", "Adresse")                                                                                                                                 \
  T(findFromAddress, "Aus Adresse ermitteln", "Find from address", "Trouver depuis l'adresse")                                                                                \
  T(latitude, "Breitengrad", "Latitude", "Latitude")                                                                                                                          \
  T(longitude, "Längengrad", "Longitude", "Longitude")                                                                                                                        \
  T(invalidValue, "Ungültiger Wert", "Invalid value", "Valeur invalide")                                                                                                      \
  T(viewOnMap, "Auf Karte ansehen", "View on map", "Voir sur la carte")                                                                                                       \
  T(enterAddressFirst, "Bitte zuerst eine Adresse eingeben.", "Please enter an address first.",                                                                               \
    "Veuillez d'abord saisir une adresse.")                                                                                                                                   \
  T(noCoordinatesFound, "Keine Koordinaten zur Adresse gefunden.", "No coordinates found for the address.",                                                                   \
    "Aucune coordonnée trouvée pour l'adresse.")                                                                                                                              \
  T(nothingToShow, "Keine Koordinaten/Adresse hinterlegt.", "No coordinates/address set.",                                                                                    \
    "Aucune coordonnée/adresse définie.")                                                                                                                                     \
  T(mapNotOpened, "Karte konnte nicht geöffnet werden.", "Could not open the map.", "Impossible d'ouvrir la carte.")                                                          \
  T(weatherLabel, "Wetter", "Weather", "Météo")                                                                                                                               \
  T(pickLocation, "Standort wählen", "Pick location", "Choisir l'emplacement")                                                                                                \
  T(apply, "Übernehmen", "Apply", "Appliquer")                                                                                                                                \
  T(currentPosition, "Aktuelle Position", "Current location", "Position actuelle")                                                                                            \
  T(tapToPick, "Tippe auf die Karte, um den Standort festzulegen.", "Tap the map to set the location.",                                                                       \
    "Touchez la carte pour définir l'emplacement.")                                                                                                                           \
  T(locationOff, "Standortdienste sind deaktiviert.", "Location services are disabled.",                                                                                      \
    "Les services de localisation sont désactivés.")                                                                                                                          \
  T(locationDenied, "Standortberechtigung verweigert.", "Location permission denied.",                                                                                        \
    "Autorisation de localisation refusée.")                                                                                                                                  \
  T(locationFailed, "Standort konnte nicht ermittelt werden.", "Could not determine location.",                                                                               \
    "Impossible de déterminer la position.")                                                                                                                                  \
  T(pickOnMap, "Auf Karte wählen", "Pick on map", "Choisir sur la carte")

// The list macro is passed by name, without parentheses, so it does not expand at this point; it
// yields rows only once it is called with a macro to stand in for T. That macro has to accept four
// arguments: key, German, English, French. A new text therefore needs just a new row in the list,
// and this line stays as it is. KX_TEXT_TABLE has to be defined before this line, so the include
// of l10n/text.h must stay above it.
KX_TEXT_TABLE(clubAdmin, KX_CLUB_ADMIN_TEXTS)
