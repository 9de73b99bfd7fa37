/*
 * Defines two text tables, account and sharedDevice, each as a list macro that KX_TEXT_TABLE turns
 * into named Text constants and a table pointing to them. Screens can use a constant directly
 * through in(lang), while stored_text.cpp reaches the same constant by its name once
 * text_tables.cpp lists the table. The constants are inline, so many source files can include this
 * header and still share one object per text. In sharedDevice a %1 stands for a value filled in
 * later and has to appear in all three wordings. Singular and plural are separate keys there,
 * because verbs and pronouns change along with the number, and the caller picks between them.
 */
#pragma once
// Texts of the sign-in and account screens: login, registration, first-run
// setup, role chooser, profile, data export, notification settings, senior
// home, what's new, welcome and module intro. The onboarding screen and the
// release notes are German in every language (see onboarding.h, whats_new.h).
#include "l10n/text.h"

// Each entry is key, German, English, French. The wordings have the same type, so a swapped pair
// compiles and shows the wrong language. Neighbouring literals join into one argument, so a comma
// belongs only between languages. The key becomes an identifier and part of the stored name: it
// must be unique in the list, and renaming it leaves stored texts that use the old name in German.
// shownText also compares stored German with the current wording, so editing the German affects
// records already holding it. Equal German does not make entries interchangeable: signOut and
// onboardingSignOut both say "Abmelden" but differ in French.
#define KX_ACCOUNT_TEXTS(T)                                                                                                              \
  T(signInTitle, "Anmelden", "Sign in", "Se connecter")                                                                                  \
  T(signInSubtitle, "Benutzername oder E-Mail eingeben.", "Enter your username or email.",                                               \
    "Saisis ton nom d'utilisateur ou ton e-mail.")                                                                                       \
  T(loginLabel, "Benutzername oder E-Mail", "Username or email", "Nom d'utilisateur ou e-mail")                                          \
  T(passwordLabel, "Passwort", "Password", "Mot de passe")                                                                               \
  T(showPassword, "Passwort anzeigen", "Show password", "Afficher le mot de passe")                                                      \
  T(hidePassword, "Passwort verbergen", "Hide password", "Masquer le mot de passe")                                                      \
  T(signInFailed, "Anmeldung fehlgeschlagen.", "Sign-in failed.", "Échec de la connexion.")                                              \
  T(signInNeedsEmailAddress,                                                                                                             \
    "Mit diesem Benutzernamen geht es hier nicht eindeutig. Bitte melde dich mit deiner E-Mail-Adresse an.",                             \
    "This user name is not unique here. Please sign in with your e-mail address.",                                                       \
    "Ce nom d'utilisateur n'est pas unique ici. Connecte-toi avec ton adresse e-mail.")                                                  \
  T(onboardingTitle, "Willkommen bei Kugelix", "Welcome to Kugelix", "Bienvenue sur Kugelix")                                            \
  T(onboardingSignOut, "Abmelden", "Sign out", "Déconnexion")                                                                            \
  T(onboardingHeading, "Wähle deinen Verein", "Choose your club", "Choisis ton club")                                                    \
  T(onboardingLead, "Um loszulegen, brauchst du einen Beitrittscode oder eine Einladung deines Vereins.",                                \
    "To get started you need a join code or an invitation from your club.",                                                              \
    "Pour commencer, il te faut un code d'adhésion ou une invitation de ton club.")                                                      \
  T(joinCodeTitle, "Beitrittscode", "Join code", "Code d'adhésion")                                                                      \
  T(joinButton, "Beitreten", "Join", "Rejoindre")                                                                                        \
  T(inviteTokenTitle, "Einladungs-Token", "Invitation token", "Jeton d'invitation")                                                      \
  T(inviteTokenHint, "Hat dir dein Admin einen langen Token geschickt, gib ihn hier ein.",                                               \
    "If your admin sent you a long token, enter it here.", "Si ton admin t'a envoyé un long jeton, saisis-le ici.")                      \
  T(pasteToken, "Token einfügen", "Paste token", "Coller le jeton")                                                                      \
  T(acceptInvitation, "Einladung annehmen", "Accept invitation", "Accepter l'invitation")                                                \
  T(enterCode, "Bitte einen Code eingeben.", "Please enter a code.", "Saisis un code.")                                                  \
  T(enterToken, "Bitte den Einladungstoken eingeben.", "Please enter the invitation token.",                                             \
    "Saisis le jeton d'invitation.")                                                                                                     \
  T(joinCodeUnknown, "Code unbekannt oder abgelaufen.", "Code unknown or expired.", "Code inconnu ou expiré.")                           \
  T(inOtherClub, "Du bist bereits einem anderen Verein zugeordnet.", "You already belong to another club.",                              \
    "Tu appartiens déjà à un autre club.")                                                                                               \
  T(notSignedIn, "Du bist nicht eingeloggt.", "You are not signed in.", "Tu n'es pas connecté.")                                         \
  T(profileMissing, "Profil noch nicht angelegt — bitte einen Moment warten und erneut versuchen.",                                      \
    "Profile not created yet — please wait a moment and try again.",                                                                     \
    "Profil pas encore créé — attends un instant et réessaie.")                                                                          \
  T(joinNeedsCloud, "Die App läuft im lokalen Modus — Beitritt erfordert Cloud-Anbindung.",                                              \
    "The app runs in local mode — joining needs the cloud connection.",                                                                  \
    "L'application fonctionne en mode local — rejoindre nécessite la connexion au cloud.")                                               \
  T(invitationUnknown, "Einladung unbekannt oder abgelaufen.", "Invitation unknown or expired.",                                         \
    "Invitation inconnue ou expirée.")                                                                                                   \
  T(joinFailed, "Beitritt fehlgeschlagen. Die Einzelheiten stehen im Fehlerprotokoll.",                                                  \
    "Joining failed. The details are in the error log.",                                                                                 \
    "L'adhésion a échoué. Les détails sont dans le journal des erreurs.")                                                                \
  T(joinedSyncing, "Beigetreten — wird synchronisiert…", "Joined — syncing…", "Adhésion faite — synchronisation…")                       \
  T(invitationSyncing, "Einladung angenommen — wird synchronisiert…", "Invitation accepted — syncing…",                                  \
    "Invitation acceptée — synchronisation…")                                                                                            \
  T(firstSignInNeedsEmail, "Die erste Anmeldung auf diesem Gerät geht nur mit der E-Mail-Adresse.",                                      \
    "The first sign-in on this device needs your e-mail address.",                                                                       \
    "La première connexion sur cet appareil nécessite votre adresse e-mail.")                                                            \
  T(forgotPassword, "Passwort vergessen?", "Forgot password?", "Mot de passe oublié ?")                                                  \
  T(createPersonalAccount, "Neu hier? Persönliches Konto erstellen", "New here? Create a personal account",                              \
    "Nouveau ici ? Crée un compte personnel")                                                                                            \
  T(clubAccessHint,                                                                                                                      \
    "Zum Mitspielen im Verein – der Vereinszugang läuft über Code oder Einladung. (Kein Vereinsaccount.)",                               \
    "To play in your club – club access is via code or invitation. (Not a club account.)",                                               \
    "Pour jouer dans ton club – l'accès au club se fait par code ou invitation. (Pas un compte de club.)")                               \
  T(partnerCredit, "In Kooperation mit Velmora (VMC)", "In cooperation with Velmora (VMC)",                                              \
    "En coopération avec Velmora (VMC)")                                                                                                 \
  T(resetTitle, "Passwort zurücksetzen", "Reset password", "Réinitialiser le mot de passe")                                              \
  T(resetText,                                                                                                                           \
    "Trage deine E-Mail-Adresse ein. Wir senden dir einen Link, mit dem du ein neues Passwort vergeben kannst.",                         \
    "Enter your e-mail address. We'll send you a link to choose a new password.",                                                        \
    "Saisis ton adresse e-mail. Nous t'enverrons un lien pour choisir un nouveau mot de passe.")                                         \
  T(emailLabel, "E-Mail", "Email", "E-mail")                                                                                             \
  T(sendLink, "Link senden", "Send link", "Envoyer le lien")                                                                             \
  T(cloudConfigMissing,                                                                                                                  \
    "Cloud-Konfiguration fehlt — bitte SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL setzen.",                                 \
    "Cloud configuration missing — please set SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL.",                                 \
    "Configuration cloud manquante — définis SUPABASE_URL / SUPABASE_PUBLISHABLE_KEY / POWERSYNC_URL.")                                  \
  T(resetSent, "Reset-Link wurde per E-Mail versandt.", "Reset link has been sent by email.",                                            \
    "Le lien de réinitialisation a été envoyé par e-mail.")                                                                              \
  T(enterEmail, "Bitte E-Mail-Adresse eintragen.", "Please enter an e-mail address.",                                                    \
    "Merci de saisir une adresse e-mail.")                                                                                               \
  T(passwordMin6, "Mindestens 6 Zeichen.", "At least 6 characters.", "Au moins 6 caractères.")                                           \
  T(passwordsDiffer, "Passwörter stimmen nicht überein.", "Passwords do not match.",                                                     \
    "Les mots de passe ne correspondent pas.")                                                                                           \
  T(usernameLabel, "Benutzername", "Username", "Nom d'utilisateur")                                                                      \
  T(repeatPassword, "Passwort wiederholen", "Repeat password", "Répéter le mot de passe")                                                \
  T(registerTitle, "Konto erstellen", "Create account", "Créer un compte")                                                               \
  T(registerIntro,                                                                                                                       \
    "Erstelle dein Konto. Danach trittst du mit einem Beitrittscode oder einem Einladungs-Token deinem Verein bei.",                     \
    "Create your account. Afterwards you join your club with a join code or an invitation token.",                                       \
    "Crée ton compte. Ensuite, tu rejoins ton club avec un code d'adhésion ou un jeton d'invitation.")                                   \
  T(registerSubmit, "Konto erstellen & weiter", "Create account & continue", "Créer le compte et continuer")                             \
  T(accountExists, "Für diese E-Mail existiert bereits ein Konto. Bitte melde dich stattdessen an.",                                     \
    "An account already exists for this e-mail. Please sign in instead.",                                                                \
    "Un compte existe déjà pour cet e-mail. Connecte-toi plutôt.")                                                                       \
  T(setupTitle, "Erste Einrichtung", "Initial Setup", "Configuration initiale")                                                          \
  T(setupIntro, "Lege den ersten Admin-Benutzer an. Dieser bekommt Vollzugriff auf alle Funktionen.",                                    \
    "Create the first admin user. They get full access to all features.",                                                                \
    "Crée le premier utilisateur administrateur. Il a accès à toutes les fonctions.")                                                    \
  T(selectPlayerRecord, "Spieler-Stammsatz wählen", "Select player record", "Choisir la fiche joueur")                                   \
  T(selectPlayerHelp, "Mit welchem Spieler wird dieser Benutzer verknüpft?",                                                             \
    "Which player should this user be linked to?", "À quel joueur cet utilisateur est-il lié ?")                                         \
  T(newPlayer, "Neuer Spieler", "New Player", "Nouveau joueur")                                                                          \
  T(firstName, "Vorname", "First name", "Prénom")                                                                                        \
  T(lastName, "Nachname", "Last name", "Nom")                                                                                            \
  T(createAdmin, "Admin anlegen", "Create admin", "Créer l'administrateur")                                                              \
  T(clubHasAdmin, "Der Verein hat inzwischen einen Administrator. Bitte melde dich an.",                                                 \
    "The club has an administrator by now. Please sign in.",                                                                             \
    "L'association a désormais un administrateur. Veuillez vous connecter.")                                                             \
  T(goToSignIn, "Zur Anmeldung", "Go to sign-in", "Aller à la connexion")                                                                \
  T(roleForSession, "Rolle für diese Sitzung", "Role for this session", "Rôle pour cette session")                                       \
  T(roleChooserText,                                                                                                                     \
    "Wähle, mit welcher Rolle du diese Sitzung starten möchtest. Du kannst die Rolle jederzeit wechseln.",                               \
    "Choose which role to start this session as. You can switch roles anytime.",                                                         \
    "Choisis le rôle avec lequel démarrer cette session. Tu peux changer de rôle à tout moment.")                                        \
  T(skipAsPlayer, "Überspringen (als Spieler fortfahren)", "Skip (continue as player)",                                                  \
    "Passer (continuer en tant que joueur)")                                                                                             \
  T(close, "Schließen", "Close", "Fermer")                                                                                               \
  T(greetMorning, "Guten Morgen, ", "Good morning, ", "Bonjour, ")                                                                       \
  T(greetDay, "Hallo, ", "Hello, ", "Salut, ")                                                                                           \
  T(greetEvening, "Guten Abend, ", "Good evening, ", "Bonsoir, ")                                                                        \
  T(rolePlayer, "Spieler", "Player", "Joueur")                                                                                           \
  T(roleAdmin, "Admin", "Admin", "Admin")                                                                                                \
  T(roleDirector, "Turnierleiter", "Tournament Director", "Directeur de tournoi")                                                        \
  T(roleSuperadmin, "Superadmin", "Superadmin", "Superadmin")                                                                            \
  T(roleViewer, "Ansehen", "View only", "Lecture seule")                                                                                 \
  T(roleScoreboard, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                                                 \
  T(roleSenior, "Senior", "Senior", "Senior")                                                                                            \
  T(descPlayer, "Sieht die eigenen Turniere und Ergebnisse und kann eigene Spielergebnisse eintragen.",                                  \
    "Sees their own tournaments and results and can enter their own match results.",                                                     \
    "Voit ses propres tournois et résultats et peut saisir ses propres résultats.")                                                      \
  T(descAdmin, "Voller Zugriff: Turniere anlegen und leiten, Spieler- und Vereinsdaten pflegen, alle Einstellungen.",                    \
    "Full access: create and run tournaments, manage player and club data, all settings.",                                               \
    "Accès complet : créer et diriger des tournois, gérer les joueurs et le club, tous les réglages.")                                   \
  T(descDirector, "Leitet die zugewiesenen Turniere: Anmeldung, Auslosung, Ergebnisse und Anzeigetafel.",                                \
    "Runs the assigned tournaments: registration, draw, results and scoreboard.",                                                        \
    "Dirige les tournois attribués : inscription, tirage, résultats et tableau d'affichage.")                                            \
  T(descSuperadmin,                                                                                                                      \
    "Verwaltung über alle Vereine hinweg: Organisationen, Server-Monitoring und alle Admin-Funktionen.",                                 \
    "Cross-club management: organisations, server monitoring and all admin functions.",                                                  \
    "Gestion de tous les clubs : organisations, surveillance du serveur et toutes les fonctions d'admin.")                               \
  T(descViewer, "Nur-Lese-Zugriff: alles ansehen, aber nichts ändern.",                                                                  \
    "Read-only access: view everything, but change nothing.", "Accès en lecture seule : tout voir, rien modifier.")                      \
  T(descScoreboard, "Anzeigetafel-Modus für Beamer oder Bildschirm: zeigt Paarungen, Ergebnisse und Tabellen.",                          \
    "Scoreboard mode for a projector or screen: shows pairings, results and standings.",                                                 \
    "Mode tableau pour projecteur ou écran : affiche appariements, résultats et classements.")                                           \
  T(descSenior, "Vereinfachte, große Ansicht mit Sprachassistent für die einfache Ergebniseingabe.",                                     \
    "Simplified, large view with voice assistant for easy result entry.",                                                                \
    "Vue simplifiée en grand avec assistant vocal pour saisir facilement les résultats.")                                                \
  T(profileTitle, "Mein Profil", "My Profile", "Mon profil")                                                                             \
  T(clubLabel, "Verein", "Club", "Club")                                                                                                 \
  T(noPlayerLinkedHint, "Noch kein Spieler verknüpft — dein Admin kann das in der Benutzerverwaltung tun.",                              \
    "No player linked yet — your admin can do this in user management.",                                                                 \
    "Aucun joueur lié — ton admin peut le faire dans la gestion des utilisateurs.")                                                      \
  T(accountSection, "Konto", "Account", "Compte")                                                                                        \
  T(emailChangeHint,                                                                                                                     \
    "Beim Ändern der E-Mail erhältst du eine Bestätigungsmail. Bis zur Bestätigung gilt die bisherige Adresse zum Anmelden.",            \
    "Changing your e-mail sends a confirmation message. Until you confirm, the previous address remains your sign-in.",                  \
    "En changeant ton e-mail, tu reçois un message de confirmation. Jusqu'à la confirmation, l'ancienne adresse reste ton identifiant.") \
  T(memberSince, "Mitglied seit ", "Member since ", "Membre depuis ")                                                                    \
  T(accountId, "Konto-ID", "Account ID", "ID du compte")                                                                                 \
  T(copy, "Kopieren", "Copy", "Copier")                                                                                                  \
  T(copied, "Kopiert", "Copied", "Copié")                                                                                                \
  T(exportMyData, "Meine Daten exportieren", "Export my data", "Exporter mes données")                                                   \
  T(changePassword, "Passwort ändern", "Change password", "Changer le mot de passe")                                                     \
  T(changePasswordHint, "Leer lassen, um das Passwort nicht zu ändern.", "Leave empty to keep the current password.",                    \
    "Laisser vide pour garder le mot de passe actuel.")                                                                                  \
  T(currentPassword, "Aktuelles Passwort", "Current password", "Mot de passe actuel")                                                    \
  T(newPassword, "Neues Passwort", "New password", "Nouveau mot de passe")                                                               \
  T(repeatNewPassword, "Neues Passwort wiederholen", "Repeat new password", "Répéter le nouveau mot de passe")                           \
  T(myPlayerProfile, "Mein Spielerprofil", "My player profile", "Mon profil joueur")                                                     \
  T(notifications, "Benachrichtigungen", "Notifications", "Notifications")                                                               \
  T(signOut, "Abmelden", "Sign out", "Se déconnecter")                                                                                   \
  T(reallySignOut, "Wirklich abmelden?", "Really sign out?", "Vraiment se déconnecter ?")                                                \
  T(currentPasswordWrong, "Aktuelles Passwort stimmt nicht.", "Current password is incorrect.",                                          \
    "Le mot de passe actuel est incorrect.")                                                                                             \
  T(choosePhoto, "Foto auswählen", "Choose photo", "Choisir une photo")                                                                  \
  T(removePhoto, "Foto entfernen", "Remove photo", "Supprimer la photo")                                                                 \
  T(savingFailedPrefix, "Speichern fehlgeschlagen: ", "Saving failed: ", "Échec de l'enregistrement : ")                                 \
  T(photoUnreadable, "Die Datei ließ sich nicht als Bild lesen.", "The file could not be read as an image.",                             \
    "Le fichier n'a pas pu être lu comme image.")                                                                                        \
  T(photoSavingNote, "Foto wird gespeichert …", "Saving photo …", "Enregistrement de la photo …")                                        \
  T(dataSaved, "Daten gespeichert.", "Data saved.", "Données enregistrées.")                                                             \
  T(noPlayerForNotifications,                                                                                                            \
    "Für dein Konto ist kein Spieler verknüpft. Benachrichtigungseinstellungen stehen erst nach der Verknüpfung zur Verfügung.",         \
    "No player is linked to your account. Notification settings become available once a player is linked.",                              \
    "Aucun joueur n'est lié à ton compte. Les réglages de notification seront disponibles après la liaison.")                            \
  T(modules, "Module", "Modules", "Modules")                                                                                             \
  T(showEvents, "Eventverwaltung anzeigen", "Show event management", "Afficher la gestion des événements")                               \
  T(showEventsSub, "Aus = der „Events\"-Reiter wird für dich ausgeblendet und du erhältst keine Event-Erinnerungen.",                    \
    "Off = the \"Events\" tab is hidden for you and you receive no event reminders.",                                                    \
    "Désactivé = l'onglet « Événements » est masqué pour toi et tu ne reçois aucun rappel d'événement.")                                 \
  T(showChallenges, "Challenges anzeigen", "Show challenges", "Afficher les challenges")                                                 \
  T(showChallengesSub,                                                                                                                   \
    "Aus = der „Challenges\"-Reiter wird für dich ausgeblendet und du erhältst keine Challenge-Benachrichtigungen.",                     \
    "Off = the \"Challenges\" tab is hidden for you and you receive no challenge notifications.",                                        \
    "Désactivé = l'onglet « Challenges » est masqué pour toi et tu ne reçois aucune notification de challenge.")                         \
  T(internalNotifications, "Interne Benachrichtigungen", "Internal notifications", "Notifications internes")                             \
  T(internalNotificationsSub, "Hinweise in der App (Glocke). Aus = keine internen Benachrichtigungen.",                                  \
    "In-app notices (bell). Off = no internal notifications.",                                                                           \
    "Avis dans l'application (cloche). Désactivé = aucune notification interne.")                                                        \
  T(emailNotifications, "E-Mail-Benachrichtigungen", "E-mail notifications", "Notifications par e-mail")                                 \
  T(emailNotificationsSub, "Benachrichtigungen zusätzlich per E-Mail. Aus = keine E-Mails.",                                             \
    "Also receive notifications by e-mail. Off = no e-mails.",                                                                           \
    "Recevoir aussi les notifications par e-mail. Désactivé = aucun e-mail.")                                                            \
  T(individualInternal, "Einzelne interne Arten", "Individual internal types", "Types internes individuels")                             \
  T(individualEmail, "Einzelne E-Mail-Arten", "Individual e-mail types", "Types d'e-mail individuels")                                   \
  T(kind0, "Reihenabstieg", "Demotion", "Rétrogradation")                                                                                \
  T(kind1, "Spielergebnis", "Game result", "Résultat de partie")                                                                         \
  T(kind4, "Boule-Tradition", "Boule tradition", "Tradition de la pétanque")                                                             \
  T(kind5, "Willkommen", "Welcome", "Bienvenue")                                                                                         \
  T(kind8, "Turnierstart", "Tournament start", "Début du tournoi")                                                                       \
  T(kind9, "Turnierende", "Tournament end", "Fin du tournoi")                                                                            \
  T(kind10, "Ankündigung", "Announcement", "Annonce")                                                                                    \
  T(kind11, "Neue Runde", "New round", "Nouveau tour")                                                                                   \
  T(kind12, "Siegerehrung", "Awards ceremony", "Remise des prix")                                                                        \
  T(kind13, "Zusammenfassung", "Summary", "Résumé")                                                                                      \
  T(kind14, "Abgeschlossen", "Closed", "Clôturé")                                                                                        \
  T(kindOther, "Systemmeldung", "System notice", "Avis système")                                                                         \
  T(switchRole, "Rolle wechseln", "Switch role", "Changer de rôle")                                                                      \
  T(seniorWelcome, "Willkommen!", "Welcome!", "Bienvenue !")                                                                             \
  T(seniorHello, "Hallo ", "Hello ", "Bonjour ")                                                                                         \
  T(yourPlayerNumber, "Ihre Spielernummer", "Your player number", "Votre numéro de joueur")                                              \
  T(voiceUnavailable, "Sprachfunktion ist auf diesem Gerät nicht verfügbar.",                                                            \
    "Voice features are not available on this device.", "La fonction vocale n'est pas disponible sur cet appareil.")                     \
  T(noTournamentRunning, "Zurzeit läuft kein Turnier.", "No tournament is running right now.",                                           \
    "Aucun tournoi en cours pour le moment.")                                                                                            \
  T(possibleOpponents, "Mögliche Gegner:", "Possible opponents:", "Adversaires possibles :")                                             \
  T(openMatchesAgainst,                                                                                                                  \
    "Ihre offenen Begegnungen gegen:", "Your open matches against:", "Vos rencontres ouvertes contre :")                                 \
  T(nextMatchAgainst, "Ihr nächstes Spiel gegen:", "Your next match against:", "Votre prochain match contre :")                          \
  T(noOpenMatch, "Kein offenes Spiel.", "No open match.", "Aucun match ouvert.")                                                         \
  T(enterResult, "Ergebnis eingeben", "Enter result", "Saisir le résultat")                                                              \
  T(whatsNewTitle, "Was gibt's Neues?", "What's new?", "Quoi de neuf ?")                                                                 \
  T(versionPrefix, "Version ", "Version ", "Version ")                                                                                   \
  T(whatsNewNew, "Neu", "New", "Nouveau")                                                                                                \
  T(whatsNewImproved, "Verbessert & behoben", "Improved & fixed", "Amélioré et corrigé")                                                 \
  T(dontShowAgain, "Nicht mehr anzeigen", "Don't show again", "Ne plus afficher")                                                        \
  T(welcomeTitle, "Willkommen bei Kugelix", "Welcome to Kugelix", "Bienvenue sur Kugelix")                                               \
  T(welcomeText, "Schön, dass du dabei bist! Hier ein paar Startpunkte für den Einstieg:",                                               \
    "Glad you're here! A few starting points to get you going:",                                                                         \
    "Ravi de te compter parmi nous ! Voici quelques points de départ :")                                                                 \
  T(rulebook, "Regelwerk", "Rulebook", "Règlement")                                                                                      \
  T(rulebookText, "Alle Spiel- und Turnierregeln zum Nachlesen – tippe hier, um es zu öffnen.",                                          \
    "All game and tournament rules to read up on — tap here to open it.",                                                                \
    "Toutes les règles du jeu et des tournois — touche ici pour l'ouvrir.")                                                              \
  T(assistant, "Turnierassistent", "Tournament assistant", "Assistant de tournoi")                                                       \
  T(assistantText, "Legt Turniere Schritt für Schritt an: System, Teams, Auslosung und Zeitsteuerung.",                                  \
    "Creates tournaments step by step: system, teams, draw and time control.",                                                           \
    "Crée les tournois pas à pas : système, équipes, tirage et gestion du temps.")                                                       \
  T(tips, "Tipps & Tricks", "Tips & tricks", "Trucs et astuces")                                                                         \
  T(tipsText, "Beim ersten Turnier erscheinen kurze Hinweise, die dir den Einstieg erleichtern.",                                        \
    "Short hints appear during your first tournament to help you get started.",                                                          \
    "Lors du premier tournoi, de courts conseils t'aident à démarrer.")                                                                  \
  T(dontShowDialogAgain, "Diesen Dialog nicht mehr anzeigen", "Don't show this dialog again",                                            \
    "Ne plus afficher cette boîte de dialogue")

// Expands the list twice: first into one constant per entry, then into the array of their
// addresses, whose size becomes the table's count. The first entry becomes Text{"signInTitle",
// "Anmelden", "Sign in", "Se connecter"}, its address is entries[0], and its stored name is
// "account.signInTitle". The word account serves as both the namespace and the area string, so
// changing it changes the name of every text in the table, and the entry in text_tables.cpp must
// follow. The line has to stand outside any namespace, because the macro opens kx::texts::account
// itself. The list cannot be empty, as the array needs at least one element.
KX_TEXT_TABLE(account, KX_ACCOUNT_TEXTS)

// A shared device: another account's unsent changes hold a sign-in back.
#define KX_SHARED_DEVICE_TEXTS(T)                                                                                     \
  T(othersWaitingOne,                                                                                                 \
    "Auf diesem Gerät wartet noch %1 Änderung eines anderen Kontos darauf, gesendet zu werden; unter deinem "       \
    "Konto wird sie nicht gesendet. Das Konto, das sie gemacht hat, kann sich anmelden und sie senden – oder du "   \
    "verwirfst sie.",                                                                                                 \
    "%1 change of another account is still waiting on this device to be sent; it is not sent under your "             \
    "account. The account that made it can sign in and send it – or you discard it.",                                 \
    "%1 modification d'un autre compte attend encore sur cet appareil d'être envoyée ; elle n'est pas envoyée "    \
    "sous ton compte. Le compte qui l'a faite peut se connecter et l'envoyer – ou tu l'abandonnes.")                  \
  T(othersWaitingMany,                                                                                                \
    "Auf diesem Gerät warten noch %1 Änderungen eines anderen Kontos darauf, gesendet zu werden; unter deinem "     \
    "Konto werden sie nicht gesendet. Das Konto, das sie gemacht hat, kann sich anmelden und sie senden – oder "    \
    "du verwirfst sie.",                                                                                              \
    "%1 changes of another account are still waiting on this device to be sent; they are not sent under your "        \
    "account. The account that made them can sign in and send them – or you discard them.",                           \
    "%1 modifications d'un autre compte attendent encore sur cet appareil d'être envoyées ; elles ne sont pas "     \
    "envoyées sous ton compte. Le compte qui les a faites peut se connecter et les envoyer – ou tu les "           \
    "abandonnes.")                                                                                                    \
  T(discardOthersAction, "Änderungen des anderen Kontos verwerfen …", "Discard the other account's changes …",        \
    "Abandonner les modifications de l'autre compte …")                                                               \
  T(discardOthersTitle, "Änderungen des anderen Kontos verwerfen?", "Discard the other account's changes?",           \
    "Abandonner les modifications de l'autre compte ?")                                                               \
  T(discardOthersOne,                                                                                                 \
    "%1 Änderung eines anderen Kontos wartet auf diesem Gerät darauf, gesendet zu werden. Sie geht endgültig "     \
    "verloren und wird nicht unter deinem Konto gesendet. Was sie geändert hat, liest Kugelix wieder vom Server.",    \
    "%1 change of another account is waiting on this device to be sent. It is lost for good and is not sent "         \
    "under your account. What it changed Kugelix reads again from the server.",                                       \
    "%1 modification d'un autre compte attend sur cet appareil d'être envoyée. Elle est perdue définitivement et " \
    "n'est pas envoyée sous ton compte. Ce qu'elle a changé, Kugelix le relit depuis le serveur.")                    \
  T(discardOthersMany,                                                                                                \
    "%1 Änderungen eines anderen Kontos warten auf diesem Gerät darauf, gesendet zu werden. Sie gehen endgültig "  \
    "verloren und werden nicht unter deinem Konto gesendet. Was sie geändert haben, liest Kugelix wieder vom "       \
    "Server.",                                                                                                        \
    "%1 changes of another account are waiting on this device to be sent. They are lost for good and are not "        \
    "sent under your account. What they changed Kugelix reads again from the server.",                                \
    "%1 modifications d'un autre compte attendent sur cet appareil d'être envoyées. Elles sont perdues "            \
    "définitivement et ne sont pas envoyées sous ton compte. Ce qu'elles ont changé, Kugelix le relit depuis le "  \
    "serveur.")                                                                                                       \
  T(discardOthersConfirm, "Verwerfen und anmelden", "Discard and sign in", "Abandonner et se connecter")

KX_TEXT_TABLE(sharedDevice, KX_SHARED_DEVICE_TEXTS)
