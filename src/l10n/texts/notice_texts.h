/*
 * Holds the titles, sentences and single lines from which notices are put together, in German,
 * English and French. Some entries are whole messages, others are fragments that read on from one
 * another, such as a greeting followed by a body that starts in lower case. Names, scores and
 * dates are left open as the numbered placeholders %1 and %2. The list is written once as a macro
 * that applies T to each entry, and the last line passes it to KX_TEXT_TABLE as the table notices.
 * What a placeholder stands for is settled per entry, so the code that fills a text has to match
 * that entry.
 */
#pragma once
// Texts of the notices the program itself writes to members (welcome, game
// results, the 0:13 tradition, a row's demotion): stored as what they say,
// read in each member's language.
#include "l10n/text.h"

// Placeholders go by number, not by position: with Anna as %1 and 13 as %2, fannyBody reads "gegen
// Anna mit 0:13" in German but "0:13 against Anna" in English. The loser's 0 is fixed text, so the
// entry fits only a game lost without a point. Numbers can shift between sister entries: the date
// is %2 in challengeAcceptedBody but %1 in challengeAcceptedBodyNoName. Long texts are split into
// adjacent literals that the compiler joins, so a comma may stand only between languages, and a
// piece must keep its final space or "erstes " and "Turnier" run together.
#define KX_NOTICE_TEXTS(T)                                                                                                   \
  T(greeting, "Hallo %1, ", "Hi %1, ", "Bonjour %1, ")                                                                       \
  T(firstUserTitle, "Willkommen bei Kugelix!", "Welcome to Kugelix!", "Bienvenue sur Kugelix !")                             \
  T(firstUserBody,                                                                                                           \
    "schön, dass du dabei bist! Du bist der erste Benutzer in deinem Verein. So bringst du dein erstes "                    \
    "Turnier an den Start:\n\n"                                                                                              \
    "1. Spieler in den Stammdaten anlegen.\n"                                                                                \
    "2. In den Stammdaten unter „Turniere\" auf „Neues Turnier\" tippen, Namen und Teilnehmer wählen — Kugelix lost " \
    "die Pyramide automatisch aus.\n"                                                                                        \
    "3. Im Turniereditor auf „Status: läuft\" stellen — fertig, die Pyramide ist live.",                                     \
    "great to have you on board! You are the first user of your club. This is how you get your first "                       \
    "tournament going:\n\n"                                                                                                  \
    "1. Add players in the master data.\n"                                                                                   \
    "2. In the master data under \"Tournaments\", tap \"New tournament\", choose a name and the participants — "           \
    "Kugelix draws the pyramid by itself.\n"                                                                                 \
    "3. In the tournament editor, set \"Status: running\" — done, the pyramid is live.",                                     \
    "ravi de t'avoir parmi nous ! Tu es le premier utilisateur de ton club. Voici comment lancer ton premier "               \
    "tournoi :\n\n"                                                                                                          \
    "1. Ajoute des joueurs dans les données de base.\n"                                                                     \
    "2. Dans les données de base, sous « Tournois », touche « Nouveau tournoi », choisis un nom et les participants "   \
    "— Kugelix tire la pyramide tout seul.\n"                                                                              \
    "3. Dans l'éditeur du tournoi, règle « Statut : en cours » — c'est fait, la pyramide est en ligne.")                     \
  T(accountReadyTitle, "Dein Benutzerkonto ist bereit", "Your user account is ready",                                        \
    "Ton compte utilisateur est prêt")                                                                                       \
  T(accountReadyBody,                                                                                                        \
    "dein Benutzerkonto „%1\" wurde angelegt. Du kannst dich ab sofort mit deiner E-Mail-Adresse einloggen — das "       \
    "Passwort setzt du über den Link in der Willkommens-Mail. Viel Spaß im Kugelix und allzeit eine ruhige Kugel!",          \
    "your user account \"%1\" has been created. You can sign in with your e-mail address right away — you set the "        \
    "password through the link in the welcome e-mail. Have fun with Kugelix and always a smooth throw!",                     \
    "ton compte utilisateur « %1 » a été créé. Tu peux te connecter dès maintenant avec ton adresse e-mail — tu "   \
    "définis le mot de passe avec le lien de l'e-mail de bienvenue. Amuse-toi bien avec Kugelix et toujours une "           \
    "boule précise !")                                                                                                       \
  T(playerWelcomeTitle, "Herzlich willkommen!", "Welcome!", "Bienvenue !")                                                   \
  T(playerWelcomeTitleAt, "Herzlich willkommen bei %1!", "Welcome to %1!", "Bienvenue chez %1 !")                            \
  T(playerWelcomeBody,                                                                                                       \
    "Hallo %1, schön dass du dabei bist! In Kugelix kannst du deine Herausforderungen verwalten, Spielergebnisse "          \
    "eintragen und siehst jederzeit deinen Platz in der Pyramide. Viel Spaß und allzeit eine ruhige Kugel!",                 \
    "Hi %1, great to have you on board! In Kugelix you manage your challenges, record game results and always see "          \
    "your place in the pyramid. Have fun and always a smooth throw!",                                                        \
    "Bonjour %1, ravi de t'avoir parmi nous ! Dans Kugelix, tu gères tes défis, saisis les résultats et vois à tout "    \
    "moment ta place dans la pyramide. Amuse-toi bien et toujours une boule précise !")                                      \
  T(youWonAgainst, "Du hast gegen %1 gewonnen.", "You won against %1.", "Tu as gagné contre %1.")                            \
  T(youLostAgainst, "Du hast gegen %1 verloren.", "You lost against %1.", "Tu as perdu contre %1.")                          \
  T(versus, "%1 gegen %2", "%1 against %2", "%1 contre %2")                                                                  \
  T(resultLine, "Ergebnis: %1:%2", "Result: %1:%2", "Résultat : %1:%2")                                                      \
  T(winnerLine, "Sieger: %1", "Winner: %1", "Vainqueur : %1")                                                                \
  T(whenLine, "Wann: %1 um %2 Uhr", "When: %1 at %2", "Quand : %1 à %2")                                                     \
  T(venueLine, "Spielort: %1", "Venue: %1", "Lieu : %1")                                                                     \
  T(venueLaneLine, "Spielort: %1, Bahn %2", "Venue: %1, lane %2", "Lieu : %1, terrain %2")                                   \
  T(enteredByLine, "Eingetragen von: %1", "Entered by: %1", "Saisi par : %1")                                                \
  T(chatAnnouncementTitle, "Ankündigung: %1", "Announcement: %1", "Annonce : %1")                                            \
  T(chatImportantTitle, "Wichtig: %1", "Important: %1", "Important : %1")                                                    \
  T(challengeTitle, "Neue Herausforderung", "New challenge", "Nouveau défi")                                                 \
  T(challengeBody, "%1 hat dich herausgefordert.", "%1 has challenged you.", "%1 t'a lancé un défi.")                        \
  T(challengeBodyNoName, "Du hast eine neue Herausforderung erhalten.", "You have received a new challenge.",                \
    "Tu as reçu un nouveau défi.")                                                                                           \
  T(challengeAcceptedTitle, "Herausforderung angenommen", "Challenge accepted", "Défi accepté")                              \
  T(challengeAcceptedBody, "%1 hat deine Herausforderung angenommen. Termin: %2.",                                           \
    "%1 has accepted your challenge. Date: %2.", "%1 a accepté ton défi. Date : %2.")                                        \
  T(challengeAcceptedBodyNoName, "Deine Herausforderung wurde angenommen. Termin: %1.",                                      \
    "Your challenge was accepted. Date: %1.", "Ton défi a été accepté. Date : %1.")                                          \
  T(fannyTitle, "Küss die Fany", "Kiss Fanny", "Embrasse Fanny")                                                             \
  T(fannyBody, "Du hast gegen %1 mit 0:%2 verloren — Tradition verpflichtet: Küss die Fany!",                                \
    "You lost 0:%2 against %1 — tradition demands it: kiss Fanny!",                                                          \
    "Tu as perdu 0:%2 contre %1 — la tradition l'exige : embrasse Fanny !")                                                  \
  T(roundDrawnBody, "Runde %1 im Turnier %2 wurde ausgelost. Viel Erfolg!",                                                  \
    "Round %1 of the tournament %2 has been drawn. Good luck!", "Le tour %1 du tournoi %2 a été tiré. Bonne chance !")       \
  T(demotedTitle, "Abstieg um eine Reihe", "Dropped one row", "Descente d'une rangée")                                       \
  T(demotedGreeting, "Hallo %1,", "Hi %1,", "Bonjour %1,")                                                                   \
  T(demotedBody,                                                                                                             \
    "du bist bei der Stichtagprüfung abgestiegen — bis zur Deadline-Frist wurde kein Spiel von dir eingetragen.",            \
    "you dropped a row at the deadline check — no game of yours was recorded before the deadline.",                          \
    "tu es descendu d'une rangée au contrôle de l'échéance — aucun jeu de toi n'a été enregistré avant la date "    \
    "limite.")                                                                                                               \
  T(demotedOpponents, "Du kannst jetzt gegen folgende Spieler antreten:", "You can now play against these players:",         \
    "Tu peux maintenant affronter ces joueurs :")                                                                            \
  T(demotedClosing, "Such mal gleich deine Kugeln, schnapp dir einen Gegner und kämpf dich zurück nach oben!",               \
    "Find your boules, grab an opponent and fight your way back up!",                                                        \
    "Cherche vite tes boules, trouve un adversaire et remonte à la force du poignet !")

// Needs the list above to be complete, down to an entry without a backslash: that missing
// backslash is what ends the macro. An entry added at the end therefore needs one on the line
// before it. Fragments keep their own spacing: greeting ends in a space so that a body can follow
// on the same line, while demotedGreeting ends at the comma. playerWelcomeBody already contains
// its greeting, so putting greeting in front would address the player twice. In whenLine the
// German text supplies "Uhr" itself, so %2 should be the bare time, as in "um 18:30 Uhr".
KX_TEXT_TABLE(notices, KX_NOTICE_TEXTS)
