#pragma once
// Texts of the club administration screens: the users tab, the permission
// matrix and user editing.
#include "l10n/text.h"

#define KX_CLUB_ADMIN_TEXTS(T)                                                                                     \
  T(noUsersYet, "Noch keine Benutzer.", "No users yet.", "Aucun utilisateur pour l'instant.")                      \
  T(newUser, "Neuer Benutzer", "New User", "Nouvel utilisateur")                                                   \
  T(editUser, "Benutzer bearbeiten", "Edit User", "Modifier l'utilisateur")                                        \
  T(oneUser, "1 Benutzer", "1 user", "1 utilisateur")                                                              \
  T(usersSuffix, " Benutzer", " users", " utilisateurs")                                                           \
  T(usersOf, " von ", " of ", " sur ")                                                                             \
  T(usersOfSuffix, " Benutzern", " users", " utilisateurs")                                                        \
  T(you, "Du", "You", "Vous")                                                                                      \
  T(noPlayer, "Kein Spieler", "No player", "Aucun joueur")                                                         \
  T(matrixHeader, "Lege je Benutzer fest, was er in welchem Bereich darf. Admins haben immer Vollzugriff.",        \
    "Set what each user may do in each area. Admins always have full access.",                                    \
    "Définissez ce que chaque utilisateur peut faire dans chaque domaine. Les admins ont toujours un accès "       \
    "complet.")                                                                                                    \
  T(adminFullAccess, "Admin – Vollzugriff", "Admin – full access", "Admin – accès complet")                        \
  T(deleteUser, "Benutzer löschen", "Delete user", "Supprimer l'utilisateur")                                      \
  T(save, "Speichern", "Save", "Enregistrer")                                                                      \
  T(sectionPlayerLink, "Spielerverknüpfung", "Player link", "Lien joueur")                                         \
  T(pickPlayerRecord, "Spieler-Stammsatz wählen", "Select player record", "Sélectionner la fiche joueur")          \
  T(sectionSignIn, "Zugangsdaten", "Sign-in details", "Identifiants de connexion")                                 \
  T(username, "Benutzername", "Username", "Nom d'utilisateur")                                                     \
  T(email, "E-Mail", "Email", "E-mail")                                                                            \
  T(copy, "Kopieren", "Copy", "Copier")                                                                            \
  T(copied, "Kopiert", "Copied", "Copié")                                                                          \
  T(emailLocked, "Die Anmelde-E-Mail kann hier nicht geändert werden.", "The sign-in email can't be changed here.", \
    "L'e-mail de connexion ne peut pas être modifié ici.")                                                         \
  T(inviteByEmail, "Per E-Mail einladen", "Invite by email", "Inviter par e-mail")                                 \
  T(inviteSubtitle, "Erzeugt ein Zufallspasswort und schickt einen Link zum Setzen des Passworts.",                \
    "Creates a random password and sends a link to set the password.",                                            \
    "Crée un mot de passe aléatoire et envoie un lien pour le définir.")                                           \
  T(password, "Passwort", "Password", "Mot de passe")                                                              \
  T(repeatPassword, "Passwort wiederholen", "Repeat password", "Répéter le mot de passe")                          \
  T(resetLink, "Passwort-Reset-Link per E-Mail senden", "Send password reset link by email",                       \
    "Envoyer un lien de réinitialisation par e-mail")                                                              \
  T(sectionRole, "Rolle & Rechte", "Role & permissions", "Rôle et permissions")                                    \
  T(roleField, "Rechtegruppe", "Permission group", "Groupe de permissions")                                        \
  T(ownRoleNote, "Die eigene Rolle kann nicht geändert werden.", "You can't change your own role.",                \
    "Vous ne pouvez pas modifier votre propre rôle.")                                                              \
  T(sectionModules, "Modulrechte", "Module rights", "Droits par module")                                           \
  T(moduleHint,                                                                                                    \
    "Lege je Bereich fest, was dieser Benutzer darf. „Standard (Rolle)“ übernimmt das Recht aus der Rolle.",       \
    "Set what this user may do in each area. “Default (role)” inherits the right from the role.",                  \
    "Définissez ce que cet utilisateur peut faire dans chaque domaine. « Par défaut (rôle) » hérite du droit du "  \
    "rôle.")                                                                                                       \
  T(sectionAccount, "Benutzerkonto", "User account", "Compte utilisateur")                                         \
  T(createdOn, "Erstellt am", "Created on", "Créé le")                                                             \
  T(updatedOn, "Geändert am", "Updated on", "Modifié le")                                                          \
  T(playerRoleNeedsPlayer, "Für die Rechtegruppe „Spieler“ ist ein Spieler-Stammsatz nötig.",                      \
    "The \"Player\" role requires a linked player record.", "Le rôle « Joueur » nécessite une fiche joueur liée.")  \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                            \
  T(invalidEmail, "Ungültige E-Mail-Adresse", "Invalid email address", "Adresse e-mail invalide")                  \
  T(minSixChars, "Mindestens 6 Zeichen.", "At least 6 characters.", "Au moins 6 caractères.")                      \
  T(passwordsDiffer, "Passwörter stimmen nicht überein.", "Passwords do not match.",                              \
    "Les mots de passe ne correspondent pas.")                                                                     \
  T(usernameTaken, "Dieser Benutzername ist bereits vergeben.", "This username is already taken.",                 \
    "Ce nom d'utilisateur est déjà pris.")                                                                         \
  T(lastAdmin, "Der letzte Admin der Organisation kann nicht herabgestuft werden.",                                \
    "The organisation's last admin can't be demoted.", "Le dernier admin de l'organisation ne peut pas être "      \
    "rétrogradé.")                                                                                                 \
  T(roleDesc1, "Volle Verwaltung: Spieler, Turniere, Benutzer und Rollen.",                                       \
    "Full management: players, tournaments, users and roles.",                                                     \
    "Gestion complète : joueurs, tournois, utilisateurs et rôles.")                                                \
  T(roleDesc2, "Verwaltet Turniere und den Spielbetrieb.", "Manages tournaments and match play.",                  \
    "Gère les tournois et le déroulement des parties.")                                                            \
  T(roleDesc3, "Plattform-Betreiber: verwaltet alle Organisationen.", "Platform operator: manages all organisations.", \
    "Opérateur de la plateforme : gère toutes les organisations.")                                                 \
  T(roleDesc4, "Nur Lesezugriff — keine Änderungen möglich.", "Read-only — no changes possible.",                  \
    "Lecture seule — aucune modification possible.")                                                               \
  T(roleDesc5, "Nur Anzeigetafel: wählt ein laufendes Turnier und zeigt es im Vollbild.",                          \
    "Scoreboard only: picks a running tournament and shows it full-screen.",                                       \
    "Tableau d'affichage uniquement : choisit un tournoi en cours et l'affiche en plein écran.")                   \
  T(roleDesc6,                                                                                                     \
    "Stark vereinfachte, große Oberfläche: nur Teilnehmen am Turnier und eigene Ergebnisse per Sprache eingeben.", \
    "A greatly simplified, large interface: only take part in the tournament and enter your own results by "       \
    "voice.",                                                                                                      \
    "Interface très simplifiée et agrandie : participer au tournoi et saisir ses propres résultats à la voix.")    \
  T(roleDesc0, "Herausfordern, Ergebnisse eintragen, Pyramide & Rangliste sehen.",                                 \
    "Challenge, enter results, see the pyramid & ranking.",                                                        \
    "Défier, saisir les résultats, voir la pyramide et le classement.")                                            \
  T(errEmailTaken, "Diese E-Mail-Adresse ist bereits vergeben.", "This email address is already in use.",          \
    "Cette adresse e-mail est déjà utilisée.")                                                                     \
  T(errServerDb,                                                                                                   \
    "Das Konto konnte serverseitig nicht angelegt werden (Datenbankfehler beim Speichern). Bitte später erneut "   \
    "versuchen oder den Administrator kontaktieren.",                                                              \
    "The account could not be created on the server (database error while saving). Please try again later or "    \
    "contact the administrator.",                                                                                  \
    "Le compte n'a pas pu être créé côté serveur (erreur de base de données lors de l'enregistrement). Veuillez "  \
    "réessayer plus tard ou contacter l'administrateur.")                                                          \
  T(errNoConnection, "Keine Verbindung zum Server. Bitte Internetverbindung prüfen und erneut versuchen.",         \
    "No connection to the server. Please check your internet connection and try again.",                          \
    "Pas de connexion au serveur. Veuillez vérifier votre connexion Internet et réessayer.")                       \
  T(errGeneric, "Das Konto konnte nicht angelegt werden. Bitte erneut versuchen.",                                 \
    "The account could not be created. Please try again.", "Le compte n'a pas pu être créé. Veuillez réessayer.")  \
  T(cloudMissing,                                                                                                  \
    "Cloud-Konfiguration fehlt — bitte SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL setzen.",           \
    "Cloud configuration missing — please set SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL.",           \
    "Configuration cloud manquante — veuillez définir SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL.")   \
  T(resetSent, "Reset-Link wurde per E-Mail versandt.", "Reset link has been sent by email.",                      \
    "Le lien de réinitialisation a été envoyé par e-mail.")                                                        \
  T(deleteQuestion, "Benutzer wirklich löschen?", "Really delete this user?", "Vraiment supprimer cet utilisateur ?") \
  T(deleteConfirm, "Löschen", "Delete", "Supprimer")                                                               \
  T(quickAddUsersHelp,                                                                                             \
    "Mehrere Benutzerkonten anlegen. Pflicht: E-Mail und entweder Spitzname oder Vorname. Jeder Benutzer erhält "  \
    "eine E-Mail, um sein Passwort selbst zu setzen.",                                                             \
    "Add several user accounts. Required: email and either nickname or first name. Each user receives an email "   \
    "to set their own password.",                                                                                  \
    "Ajoutez plusieurs comptes utilisateur. Requis : e-mail et soit un surnom, soit un prénom. Chaque utilisateur " \
    "reçoit un e-mail pour définir son propre mot de passe.")                                                      \
  T(nameMissing, "Spitzname oder Vorname nötig", "Nickname or first name required", "Surnom ou prénom requis")     \
  T(oneUserCreated, "1 Benutzer erstellt", "1 user created", "1 utilisateur créé")                                 \
  T(usersCreatedSuffix, " Benutzer erstellt", " users created", " utilisateurs créés")                             \
  T(oneFailed, "1 fehlgeschlagen", "1 failed", "1 échec")                                                          \
  T(failedSuffix, " fehlgeschlagen", " failed", " échecs")                                                         \
  T(readOnlySuperadmin, "Nur ein Superadmin kann dieses Konto ändern.", "Only a superadmin can change this account.", \
    "Seul un superadmin peut modifier ce compte.")

KX_TEXT_TABLE(clubAdmin, KX_CLUB_ADMIN_TEXTS)
