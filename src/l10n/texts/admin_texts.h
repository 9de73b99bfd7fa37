/*
 * Holds the on-screen wording as preprocessor lists, one per area of the console, with German,
 * English and French side by side. An entry has the form T(key, German, English, French), and a
 * list produces no code until some macro is supplied for T. The KX_TEXT_TABLE lines at the end
 * hand each list over under a table name, so a text is added or changed in its list alone. No text
 * contains a placeholder: where a number or name belongs in a sentence, the list holds the pieces
 * around it, with their spaces and punctuation, to be joined in order.
 */
#pragma once
// Texts of the administration console: the organisations console, the
// organisation editor and its sections, server monitoring, the sync status
// screen and the test-data actions.
#include "l10n/text.h"

// The position of an argument decides its language, so a text that is the same everywhere, such as
// testBadge, is still written three times. Every line except the last must end in a backslash;
// when an entry is added at the end, the former last line needs one too. A // comment inside a
// list would swallow all entries after it, because lines are spliced before comments are removed.
// Commas inside the quotes are harmless, while one outside them starts a new argument. noOrgs
// words a list that is empty, noMatches one where nothing fits the search or filter.
#define KX_ADMIN_CONSOLE_TEXTS(T)                                                 \
  T(consoleTitle, "Organisationen", "Organisations", "Organisations")             \
  T(sort, "Sortieren", "Sort", "Trier")                                           \
  T(sortName, "Name", "Name", "Nom")                                              \
  T(sortActivity, "Letzte Aktivität", "Last activity", "Dernière activité")       \
  T(sortPlayers, "Spieler", "Players", "Joueurs")                                 \
  T(newOrg, "Neue Organisation", "New organisation", "Nouvelle organisation")     \
  T(searchHint, "Nach Name suchen", "Search by name", "Rechercher par nom")       \
  T(filterAll, "Alle", "All", "Tous")                                             \
  T(filterActive, "Aktiv", "Active", "Actif")                                     \
  T(filterSuspended, "Gesperrt", "Suspended", "Suspendue")                        \
  T(total, "Gesamt", "Total", "Total")                                            \
  T(noOrgs, "Keine Organisationen.", "No organisations.", "Aucune organisation.") \
  T(noMatches, "Keine Treffer.", "No matches.", "Aucune correspondance.")         \
  T(testBadge, "TEST", "TEST", "TEST")

// typePromptBefore and typePromptAfter enclose the name to be typed, and the quotation marks
// belong to the texts: with the name Demo the English pieces give: Type the name "Demo" to
// confirm: and the French ones bring their own guillemets and inner spaces. Adding quotes or
// spaces while joining would double them. Several texts promise behaviour and must change along
// with it: deleteBody says that deletion needs an organisation without users, players or
// tournaments, suspendHint that access becomes read-only and the data stays, and selfServiceHint
// that switching off code joining leaves invitations as the only way in.
#define KX_ADMIN_EDITOR_TEXTS(T)                                                                                       \
  T(titleCreate, "Neue Organisation", "New organisation", "Nouvelle organisation")                                     \
  T(titleEdit, "Organisation bearbeiten", "Edit organisation", "Modifier l'organisation")                              \
  T(deleteOrg, "Organisation löschen", "Delete organisation", "Supprimer l'organisation")                              \
  T(save, "Speichern", "Save", "Enregistrer")                                                                          \
  T(name, "Name", "Name", "Nom")                                                                                       \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                \
  T(joinCode, "Beitrittscode", "Join code", "Code d'adhésion")                                                         \
  T(copy, "Kopieren", "Copy", "Copier")                                                                                \
  T(copied, "Kopiert", "Copied", "Copié")                                                                              \
  T(contact, "Hauptverantwortlicher", "Main contact", "Responsable principal")                                         \
  T(email, "E-Mail", "Email", "E-mail")                                                                                \
  T(invalidEmail, "Ungültige E-Mail-Adresse", "Invalid email address", "Adresse e-mail invalide")                      \
  T(venues, "Spielort-Feature", "Venue feature", "Fonction des sites")                                                 \
  T(emailNotices, "E-Mail-Benachrichtigungen", "Email notifications", "Notifications par e-mail")                      \
  T(chat, "Turnierchat", "Tournament chat", "Chat du tournoi")                                                         \
  T(suspend, "Organisation sperren", "Suspend organisation", "Suspendre l'organisation")                               \
  T(suspendHint, "Sperrt den Zugang (nur Lesemodus). Die Daten bleiben erhalten.",                                     \
    "Blocks access (read-only). The data is kept.", "Bloque l'accès (lecture seule). Les données sont conservées.")    \
  T(onboarding, "Onboarding", "Onboarding", "Intégration")                                                             \
  T(selfService, "Self-Service-Beitritt erlauben", "Allow self-service join", "Autoriser l'adhésion en libre-service") \
  T(selfServiceHint, "Erlaubt den Beitritt per Code. Aus: nur per Einladung.",                                         \
    "Allows joining via code. Off: invitation only.",                                                                  \
    "Permet d'adhérer via le code. Désactivé : sur invitation uniquement.")                                            \
  T(joinActive, "Aktiv", "Active", "Actif")                                                                            \
  T(defaultRole, "Standardrolle neuer Mitglieder", "Default role for new members",                                     \
    "Rôle par défaut des nouveaux membres")                                                                            \
  T(saved, "Organisation gespeichert.", "Organisation saved.", "Organisation enregistrée.")                            \
  T(deleted, "Organisation gelöscht.", "Organisation deleted.", "Organisation supprimée.")                             \
  T(unreadableLogo, "Datei konnte nicht als Bild gelesen werden.", "The file could not be read as an image.",          \
    "Le fichier n'a pas pu être lu comme image.")                                                                      \
  T(remove, "Löschen", "Delete", "Supprimer")                                                                          \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                          \
  T(deleteBody, "Diese Organisation löschen? Nur möglich, wenn sie keine Benutzer, Spieler oder Turniere mehr hat.",   \
    "Delete this organisation? Only possible when it has no users, players or tournaments left.",                      \
    "Supprimer cette organisation ? Possible uniquement si elle n'a plus d'utilisateurs, de joueurs ni de tournois.")  \
  T(typePromptBefore, "Zum Bestätigen den Namen „", "Type the name \"", "Saisissez le nom « ")                         \
  T(typePromptAfter, "\" eingeben:", "\" to confirm:", " » pour confirmer :")                                          \
  T(countActivePlayers, "Aktive Spieler", "Active players", "Joueurs actifs")                                          \
  T(countUsers, "Benutzer", "Users", "Utilisateurs")                                                                   \
  T(countTournaments, "Erstellte Turniere", "Tournaments created", "Tournois créés")                                   \
  T(countYear, "Turniere dieses Jahr", "Tournaments this year", "Tournois cette année")                                \
  T(countRunning, "Laufende Turniere", "Running tournaments", "Tournois en cours")                                     \
  T(logoPickTitle, "Logo wählen", "Choose logo", "Choisir un logo")

// adminCreatedNoMail still reports success: the admin exists and only the password mail failed, so
// it points to the user list, where sendPassword words the resend, instead of suggesting a second
// creation. Long texts are split into adjacent literals that the compiler joins; the space before
// the closing quote separates the words, and a comma there would begin the next language.
// oneParticipant already contains its digit, while participantsOne and participantsOther start
// with a space and need a number in front: 5 gives "5 participants", but putting 1 before
// oneParticipant would read "11 participant". The action texts name log entries and so lack the
// full stop of the confirmations.
#define KX_ADMIN_SECTIONS_TEXTS(T)                                                                                       \
  T(adminTitle, "Ersten Admin anlegen", "Create first admin", "Créer le premier admin")                                  \
  T(saveFirst, "Bitte zuerst die Organisation speichern.", "Please save the organisation first.",                        \
    "Veuillez d'abord enregistrer l'organisation.")                                                                      \
  T(username, "Benutzername", "Username", "Nom d'utilisateur")                                                           \
  T(createAdmin, "Admin anlegen", "Create admin", "Créer l'admin")                                                       \
  T(adminCreated, "Admin angelegt. Eine E-Mail zum Setzen des Passworts wurde gesendet.",                                \
    "Admin created. An email to set the password has been sent.",                                                        \
    "Admin créé. Un e-mail pour définir le mot de passe a été envoyé.")                                                  \
  T(adminCreatedNoMail,                                                                                                  \
    "Admin angelegt. Die E-Mail zum Setzen des Passworts konnte nicht gesendet werden – bitte in der Benutzerliste "   \
    "erneut senden.",                                                                                                    \
    "Admin created. The email to set the password could not be sent – please resend it from the user list.",             \
    "Admin créé. L'e-mail pour définir le mot de passe n'a pas pu être envoyé – renvoyez-le depuis la liste des " \
    "utilisateurs.")                                                                                                     \
  T(usersTitle, "Benutzer", "Users", "Utilisateurs")                                                                     \
  T(noUsers, "Keine Benutzer.", "No users.", "Aucun utilisateur.")                                                       \
  T(sendPassword, "Passwort-Mail senden", "Send password email", "Envoyer l'e-mail de mot de passe")                     \
  T(passwordSent, "Passwort-Mail gesendet.", "Password email sent.", "E-mail de mot de passe envoyé.")                   \
  T(removeUser, "Benutzer entfernen", "Remove user", "Retirer l'utilisateur")                                            \
  T(removeQuestion, "Diesen Benutzer entfernen? Der Anmelde-Account bleibt bestehen, verliert aber den Org-Zugang.",     \
    "Remove this user? The sign-in account stays but loses access to the org.",                                          \
    "Retirer cet utilisateur ? Le compte de connexion subsiste mais perd l'accès à l'organisation.")                     \
  T(userRemoved, "Benutzer entfernt.", "User removed.", "Utilisateur retiré.")                                           \
  T(roleChanged, "Rolle geändert.", "Role changed.", "Rôle modifié.")                                                    \
  T(auditTitle, "Änderungsprotokoll", "Change log", "Journal des modifications")                                         \
  T(noEntries, "Noch keine Einträge.", "No entries yet.", "Aucune entrée pour l'instant.")                               \
  T(runningTitle, "Laufende Turniere", "Running tournaments", "Tournois en cours")                                       \
  T(noneRunning, "Keine laufenden Turniere.", "No running tournaments.", "Aucun tournoi en cours.")                      \
  T(actionOrgCreate, "Organisation angelegt", "Organisation created", "Organisation créée")                              \
  T(actionOrgUpdate, "Organisation geändert", "Organisation updated", "Organisation modifiée")                           \
  T(actionOrgDelete, "Organisation gelöscht", "Organisation deleted", "Organisation supprimée")                          \
  T(actionUserRole, "Rolle geändert", "Role changed", "Rôle modifié")                                                    \
  T(actionUserDelete, "Benutzer entfernt", "User removed", "Utilisateur retiré")                                         \
  T(actionAdminCreate, "Admin angelegt", "Admin created", "Admin créé")                                                  \
  T(typeChampionship, "Vereinsmeisterschaft", "Club championship", "Championnat du club")                                \
  T(typeMini, "Miniturnier", "Mini tournament", "Mini-tournoi")                                                          \
  T(typeBagTag, "Bagtag", "Bag tag", "Bag tag")                                                                          \
  T(typeTournament, "Turnier", "Tournament", "Tournoi")                                                                  \
  T(typePyramid, "Pyramide", "Pyramid", "Pyramide")                                                                      \
  T(noParticipants, "Keine Teilnehmer", "No participants", "Aucun participant")                                          \
  T(oneParticipant, "1 Teilnehmer", "1 participant", "1 participant")                                                    \
  T(participantsOne, " Teilnehmer", " participant", " participant")                                                      \
  T(participantsOther, " Teilnehmer", " participants", " participants")

// The pending texts cover three cases: noPending for zero and onePending for one are complete
// phrases, while manyPending needs the number in front, so 4 gives "4 pending operations".
// backoffBefore and backoffAfter enclose a failure count and share one pair of brackets: 3 gives
// "Backoff active (3 failures)", so neither piece can be shown alone. dropped and held must stay
// distinct, since held describes data that came from the server and is not stored locally yet, not
// data that was given up. restartHint belongs with the two switching texts, because a changed sync
// path takes effect only after a restart.
#define KX_ADMIN_SYNC_TEXTS(T)                                                                                              \
  T(refresh, "Aktualisieren", "Refresh", "Actualiser")                                                                      \
  T(title, "Diagnose", "Diagnostics", "Diagnostic")                                                                         \
  T(backendTitle, "Sync-Backend", "Sync backend", "Backend de synchronisation")                                             \
  T(powerSync, "PowerSync", "PowerSync", "PowerSync")                                                                       \
  T(offline, "App läuft im Offline-Modus — kein PowerSync verbunden.",                                                      \
    "App is running in offline mode — PowerSync not connected.",                                                            \
    "L'application fonctionne en mode hors ligne — PowerSync non connecté.")                                                \
  T(authTitle, "Authentifizierung", "Authentication", "Authentification")                                                   \
  T(localTitle, "Lokale Datenbank", "Local database", "Base de données locale")                                             \
  T(errorsTitle, "Letzte Fehler", "Recent errors", "Erreurs récentes")                                                      \
  T(usageNote,                                                                                                              \
    "Datenverbrauch in Bytes ist im Client nicht abrufbar — die Quoten und Egress-Werte siehst du im Supabase- bzw. "     \
    "PowerSync-Dashboard.",                                                                                                 \
    "Byte-level data usage is not exposed on the client — check the Supabase / PowerSync dashboards for quotas and "      \
    "egress.",                                                                                                              \
    "La consommation de données en octets n'est pas exposée côté client — consultez les tableaux de bord Supabase / " \
    "PowerSync pour les quotas et le trafic sortant.")                                                                      \
  T(stalled,                                                                                                                \
    "PowerSync scheint zu hängen (verbunden, aber keine Synchronisation). Du kannst auf den Supabase-Direkt-Sync "         \
    "umschalten.",                                                                                                          \
    "PowerSync appears to be stuck (connected but not syncing). You can switch to Supabase direct sync.",                   \
    "PowerSync semble bloqué (connecté mais sans synchronisation). Vous pouvez passer à la synchro Supabase directe.")      \
  T(active, "Aktiv", "Active", "Actif")                                                                                     \
  T(supabaseDirect, "Supabase direkt", "Supabase direct", "Supabase direct")                                                \
  T(switchToDirect, "Auf Supabase-Direkt-Sync umschalten", "Switch to Supabase direct sync",                                \
    "Passer à la synchro Supabase directe")                                                                                 \
  T(backToPowerSync, "Zurück zu PowerSync", "Back to PowerSync", "Revenir à PowerSync")                                     \
  T(restartHint, "Änderung wirkt erst nach einem Neustart der App.",                                                        \
    "The change takes effect after restarting the app.",                                                                    \
    "La modification prend effet après le redémarrage de l'application.")                                                   \
  T(directTitle, "Supabase-Direkt-Sync", "Supabase direct sync", "Synchro Supabase directe")                                \
  T(syncing, "Synchronisiert …", "Syncing …", "Synchronisation …")                                                          \
  T(ready, "Bereit", "Ready", "Prêt")                                                                                       \
  T(lastCycleFailed, "Letzter Abgleich fehlgeschlagen", "Last sync failed", "Échec de la dernière synchronisation")         \
  T(lastSync, "Letzte Synchronisation", "Last sync", "Dernière synchronisation")                                            \
  T(uploadQueue, "Hochlade-Warteschlange", "Upload queue", "File d'envoi")                                                  \
  T(uploaded, "Hochgeladen", "Uploaded", "Envoyés")                                                                         \
  T(downloaded, "Heruntergeladen", "Downloaded", "Reçus")                                                                   \
  T(dropped, "Verworfen", "Dropped", "Abandonnés")                                                                          \
  T(held, "Vom Server, hier noch nicht gespeichert", "From the server, not stored here yet",                                \
    "Du serveur, pas encore enregistrés ici")                                                                               \
  T(downloadError, "Download-Fehler", "Download error", "Erreur de téléchargement")                                         \
  T(uploadError, "Upload-Fehler", "Upload error", "Erreur d'envoi")                                                         \
  T(backoffBefore, "Backoff aktiv (", "Backoff active (", "Backoff actif (")                                                \
  T(backoffAfter, " Fehler)", " failures)", " échecs)")                                                                     \
  T(noPending, "Keine offenen Operationen", "No pending operations", "Aucune opération en attente")                         \
  T(onePending, "1 offene Operation", "1 pending operation", "1 opération en attente")                                      \
  T(manyPending, " offene Operationen", " pending operations", " opérations en attente")                                    \
  T(connected, "Verbunden", "Connected", "Connecté")                                                                        \
  T(connecting, "Verbindet …", "Connecting …", "Connexion …")                                                               \
  T(disconnected, "Getrennt", "Disconnected", "Déconnecté")                                                                 \
  T(downloading, "Lädt herunter", "Downloading", "Téléchargement")                                                          \
  T(uploading, "Lädt hoch", "Uploading", "Envoi")                                                                           \
  T(idle, "Leerlauf", "Idle", "Inactif")                                                                                    \
  T(firstSyncDone, "Erstes Sync abgeschlossen", "Initial sync complete", "Synchronisation initiale terminée")               \
  T(notSyncedYet, "Noch kein Sync gelaufen", "Has not synced yet", "Pas encore synchronisé")                                \
  T(noSession, "Keine aktive Session", "No active session", "Aucune session active")                                        \
  T(userId, "Supabase User-ID", "Supabase user id", "ID utilisateur Supabase")                                              \
  T(email, "E-Mail", "E-mail", "E-mail")                                                                                    \
  T(tokenExpired, "Token abgelaufen", "Token expired", "Jeton expiré")                                                      \
  T(tokenExpires, "Token läuft ab", "Token expires", "Le jeton expire")                                                     \
  T(fileSize, "Datei-Größe", "File size", "Taille du fichier")                                                              \
  T(path, "Pfad", "Path", "Chemin")                                                                                         \
  T(tableContents, "Tabellen-Inhalte", "Table contents", "Contenu des tables")                                              \
  T(noErrors, "Keine Fehler aufgezeichnet.", "No errors recorded.", "Aucune erreur enregistrée.")                           \
  T(clearErrors, "Fehler löschen", "Clear errors", "Effacer les erreurs")

// Many texts here are tails that follow a number, and the separators are part of them: 120, 3 and
// 2 with commits, rollbacks and deadlocks give "120 commits · 3 rollbacks · 2 deadlocks".
// sevenDays ends with the plus sign of the second number, so 5 and 12 give "5 (7d) · +12 (30d)".
// used and vacuumMiddle begin with a percent sign and must be joined as plain text; as a printf
// format, "% used" would be read as a conversion. Near the limit the wording depends on the plan:
// levelNearFree suggests moving to Pro, levelNearPro only watching usage. failed names the
// migration file in all three languages, so renaming it means three edits.
#define KX_ADMIN_MONITOR_TEXTS(T)                                                                                      \
  T(title, "Server-Monitoring", "Server monitoring", "Supervision serveur")                                            \
  T(failed,                                                                                                            \
    "Kennzahlen konnten nicht geladen werden. Nur Superadmins haben Zugriff, und die Migration "                       \
    "„0120_server_metrics.sql“ muss eingespielt sein.",                                                                \
    "Could not load the metrics. Only superadmins have access, and migration “0120_server_metrics.sql” must be "   \
    "applied.",                                                                                                        \
    "Impossible de charger les indicateurs. Seuls les superadmins y ont accès, et la migration "                      \
    "« 0120_server_metrics.sql » doit être appliquée.")                                                                \
  T(plan, "Tarif", "Plan", "Forfait")                                                                                  \
  T(used, "% ausgelastet", "% used", "% utilisé")                                                                      \
  T(levelExceeded, "Limit überschritten – ein größerer Tarif ist nötig.", "Limit exceeded – a larger plan is needed.", \
    "Limite dépassée – un forfait supérieur est nécessaire.")                                                          \
  T(levelNearFree, "Nähert sich dem Limit – ein Wechsel auf Pro wäre bald sinnvoll.",                                  \
    "Approaching the limit – moving to Pro will make sense soon.",                                                     \
    "Proche de la limite – passer à Pro sera bientôt utile.")                                                          \
  T(levelNearPro, "Nähert sich dem Limit – Verbrauch im Auge behalten.",                                               \
    "Approaching the limit – keep an eye on usage.", "Proche de la limite – surveille la consommation.")               \
  T(levelOk, "Im grünen Bereich – der aktuelle Tarif reicht aus.", "All good – the current plan is sufficient.",       \
    "Tout va bien – le forfait actuel suffit.")                                                                        \
  T(dbSize, "Datenbankgröße", "Database size", "Taille de la base")                                                    \
  T(storage, "Speicher", "Storage", "Stockage")                                                                        \
  T(objects, " Objekte", " objects", " objets")                                                                        \
  T(objectOne, " Objekt", " object", " objet")                                                                         \
  T(activeUsers, "Aktive Nutzer (30 Tage)", "Active users (30 days)", "Utilisateurs actifs (30 jours)")                \
  T(totalSuffix, " insgesamt", " total", " au total")                                                                  \
  T(sevenDays, " (7 T.) · +", " (7d) · +", " (7 j) · +")                                                               \
  T(thirtyDays, " (30 T.)", " (30d)", " (30 j)")                                                                       \
  T(dbActivity, "Datenbank-Aktivität", "Database activity", "Activité de la base")                                     \
  T(connections, "Verbindungen", "Connections", "Connexions")                                                          \
  T(activeSuffix, " aktiv · ", " active · ", " actives · ")                                                            \
  T(idleSuffix, " im Leerlauf", " idle", " inactives")                                                                 \
  T(cacheHit, "Cache-Trefferquote", "Cache hit ratio", "Taux de cache")                                                \
  T(commits, " Commits · ", " commits · ", " commits · ")                                                              \
  T(rollbacks, " Rollbacks · ", " rollbacks · ", " rollbacks · ")                                                      \
  T(deadlocks, " Deadlocks", " deadlocks", " interblocages")                                                           \
  T(deadlockOne, " Deadlock", " deadlock", " interblocage")                                                            \
  T(buckets, "Storage je Bucket", "Storage per bucket", "Stockage par bucket")                                         \
  T(noData, "Keine Daten", "No data", "Aucune donnée")                                                                 \
  T(largestTables, "Größte Tabellen", "Largest tables", "Plus grandes tables")                                         \
  T(rows, " Zeilen", " rows", " lignes")                                                                               \
  T(vacuumBefore, "VACUUM empfohlen: ", "VACUUM advised: ", "VACUUM conseillé : ")                                     \
  T(vacuumMiddle, "% tote Zeilen (", "% dead rows (", "% de lignes mortes (")                                          \
  T(asOf, "Stand: ", "As of: ", "Au : ")                                                                               \
  T(last, "zuletzt ", "last ", "dernier ")                                                                             \
  T(noUploads, "Keine ausstehenden Uploads", "No pending uploads", "Aucun envoi en attente")                           \
  T(pendingUploads, " ausstehende Uploads", " pending uploads", " envois en attente")                                  \
  T(dashboardNote,                                                                                                     \
    "Genaue PowerSync-Serverwerte (synchronisierte Datenmenge, Spitzen-Verbindungen) findest du im "                   \
    "PowerSync-Dashboard. Hier siehst du nur den Live-Verbindungsstatus dieses Geräts.",                               \
    "Exact PowerSync server figures (synced data volume, peak connections) are in the PowerSync dashboard. Here you "  \
    "only see this device's live connection status.",                                                                  \
    "Les chiffres précis du serveur PowerSync (volume synchronisé, pics de connexions) se trouvent dans le tableau " \
    "de bord PowerSync. Ici, tu ne vois que l'état de connexion en direct de cet appareil.")                           \
  T(supabaseDashboard, "Supabase-Dashboard", "Supabase dashboard", "Tableau de bord Supabase")                         \
  T(powerSyncDashboard, "PowerSync-Dashboard", "PowerSync dashboard", "Tableau de bord PowerSync")

// seeded and cleaned start with a space because the record count goes directly in front: 12 gives
// "12 test records created." The two questions set different expectations that the actions have to
// meet: created samples can be edited and deleted like other data, whereas the clean-up covers
// only the automatically generated data of the current module. cancel also occurs in the editor
// list, just as title and email occur in two lists each; keys may repeat between lists because
// each list goes into a table of its own, but a change to one copy does not reach the other.
#define KX_ADMIN_TEST_DATA_TEXTS(T)                                                                                  \
  T(seed, "Testdaten anlegen", "Create test data", "Créer des données de test")                                      \
  T(cleanup, "Testdaten aufräumen", "Clean up test data", "Nettoyer les données de test")                            \
  T(seedQuestion, "Beispieldaten zum Ausprobieren anlegen? Sie lassen sich normal bearbeiten und löschen.",          \
    "Create sample data to try things out? You can edit and delete it like any other data.",                         \
    "Créer des données d'exemple pour tester ? Vous pouvez les modifier et les supprimer comme n'importe quelles " \
    "données.")                                                                                                      \
  T(cleanupQuestion, "Alle automatisch erzeugten Testdaten dieses Moduls löschen?",                                  \
    "Delete all auto-generated test data of this module?",                                                           \
    "Supprimer toutes les données de test générées de ce module ?")                                                  \
  T(seeded, " Testdatensätze angelegt.", " test records created.", " jeux de données de test créés.")                \
  T(cleaned, " Testdatensätze entfernt.", " test records removed.", " jeux de données de test supprimés.")           \
  T(cancel, "Abbrechen", "Cancel", "Annuler")

// The list is passed by name, without parentheses, so the preprocessor does not expand it at this
// point and KX_TEXT_TABLE can apply it to a macro of its own choosing. Writing the list with an
// argument here would expand it too early. A new list has no effect until it gets a line here,
// below its definition, and the first argument is the name that sets its table apart from the
// others. The list macros are not undefined afterwards, so they stay visible in whatever includes
// this header, and their names must not clash with macros defined there.
KX_TEXT_TABLE(adminConsole, KX_ADMIN_CONSOLE_TEXTS)
KX_TEXT_TABLE(adminEditor, KX_ADMIN_EDITOR_TEXTS)
KX_TEXT_TABLE(adminSections, KX_ADMIN_SECTIONS_TEXTS)
KX_TEXT_TABLE(adminSync, KX_ADMIN_SYNC_TEXTS)
KX_TEXT_TABLE(adminMonitor, KX_ADMIN_MONITOR_TEXTS)
KX_TEXT_TABLE(adminTestData, KX_ADMIN_TEST_DATA_TEXTS)
