/*
 * Supplies the wording for browsing the tournament systems, printing or saving their rules and
 * answering the advisor's questions. All entries sit in one list macro, which the last line turns
 * into the table guidesSystems. Each entry still fills the three language columns used by the
 * other text tables, but repeats the same German text in each. Entries starting with chip, pdf and
 * adv belong to the labels, the printed document and the advisor; the advisor's run in the order
 * of its questions, from team count to ranking, followed by the result texts.
 */
#pragma once
// Texts of the guides: the tournament systems list, rules screen, PDFs and
// advisor. These views speak German only, like the catalogue they show.
#include "l10n/text.h"

// A wording change has to be made three times per entry, because the columns are separate literals
// and an edit to the first alone would leave the other two languages with the old text. The same
// state appears in several lengths: twoPhase is "2-phasig" and chipTwoPhase "Zweiphasig", while
// engineLater, notCreatable and notCreatableMessage all say that a system has rules but no
// playable engine yet, so they should be changed together. The PDF introduction is cut around the
// number of systems: "Alle " + 12 + " Systeme im Überblick" reads "Alle 12 Systeme im Überblick",
// with both spaces coming from the fragments.
#define KX_GUIDES_SYSTEMS_TEXTS(T)                                                                                  \
  T(listTitle, "Turniersysteme", "Turniersysteme", "Turniersysteme")                                                \
  T(exportAll, "Alle als PDF", "Alle als PDF", "Alle als PDF")                                                      \
  T(advisorTitle, "Turnierratgeber", "Turnierratgeber", "Turnierratgeber")                                          \
  T(advisorLine, "Ein paar Fragen – und ich empfehle dir das passende System.",                                     \
    "Ein paar Fragen – und ich empfehle dir das passende System.",                                                  \
    "Ein paar Fragen – und ich empfehle dir das passende System.")                                                  \
  T(allSystems, "Alle Systeme", "Alle Systeme", "Alle Systeme")                                                     \
  T(twoPhase, "2-phasig", "2-phasig", "2-phasig")                                                                   \
  T(onePhase, "1-phasig", "1-phasig", "1-phasig")                                                                   \
  T(playable, "spielbar", "spielbar", "spielbar")                                                                   \
  T(engineLater, "Engine folgt", "Engine folgt", "Engine folgt")                                                    \
  T(print, "Drucken", "Drucken", "Drucken")                                                                         \
  T(chipTwoPhase, "Zweiphasig", "Zweiphasig", "Zweiphasig")                                                         \
  T(chipOnePhase, "Einphasig", "Einphasig", "Einphasig")                                                            \
  T(chipPlayable, "In der App spielbar", "In der App spielbar", "In der App spielbar")                              \
  T(createNew, "Als neues Turnier anlegen", "Als neues Turnier anlegen", "Als neues Turnier anlegen")               \
  T(notCreatable, "Engine folgt – noch nicht anlegbar", "Engine folgt – noch nicht anlegbar",                       \
    "Engine folgt – noch nicht anlegbar")                                                                           \
  T(notCreatableMessage,                                                                                            \
    "Dieses System ist derzeit nur als Regelwerk verfügbar. Die spielbare Engine folgt in einer späteren Version.", \
    "Dieses System ist derzeit nur als Regelwerk verfügbar. Die spielbare Engine folgt in einer späteren Version.", \
    "Dieses System ist derzeit nur als Regelwerk verfügbar. Die spielbare Engine folgt in einer späteren Version.") \
  T(pdfTitle, "Turniersysteme für Boule / Pétanque", "Turniersysteme für Boule / Pétanque",                         \
    "Turniersysteme für Boule / Pétanque")                                                                          \
  T(pdfIntroLead, "Alle ", "Alle ", "Alle ")                                                                        \
  T(pdfIntroRest,                                                                                                   \
    " Systeme im Überblick – Ablauf, Besonderheiten, Vor- und Nachteile sowie Einsatzempfehlung. Jedes System "  \
    "beginnt auf einer neuen Seite.",                                                                               \
    " Systeme im Überblick – Ablauf, Besonderheiten, Vor- und Nachteile sowie Einsatzempfehlung. Jedes System "  \
    "beginnt auf einer neuen Seite.",                                                                               \
    " Systeme im Überblick – Ablauf, Besonderheiten, Vor- und Nachteile sowie Einsatzempfehlung. Jedes System "  \
    "beginnt auf einer neuen Seite.")                                                                               \
  T(pdfPage, "Seite ", "Seite ", "Seite ")                                                                          \
  T(saveRules, "Regeln speichern", "Regeln speichern", "Regeln speichern")                                          \
  T(saveSystems, "Turniersysteme speichern", "Turniersysteme speichern", "Turniersysteme speichern")                \
  T(advNext, "Weiter", "Weiter", "Weiter")                                                                          \
  T(advBack, "Zurück", "Zurück", "Zurück")                                                                          \
  T(advRecommend, "Empfehlung", "Empfehlung", "Empfehlung")                                                         \
  T(advQTeams, "Wie viele Teams bzw. Meldungen erwartest du?", "Wie viele Teams bzw. Meldungen erwartest du?",      \
    "Wie viele Teams bzw. Meldungen erwartest du?")                                                                 \
  T(advTeamsLead, "Aktuell: ", "Aktuell: ", "Aktuell: ")                                                            \
  T(advTeamsRest, " Teams", " Teams", " Teams")                                                                     \
  T(advQTime, "Wie viel Zeit habt ihr?", "Wie viel Zeit habt ihr?", "Wie viel Zeit habt ihr?")                      \
  T(advTimeShort, "Wenige Stunden", "Wenige Stunden", "Wenige Stunden")                                             \
  T(advTimeHalf, "Halber Tag", "Halber Tag", "Halber Tag")                                                          \
  T(advTimeFull, "Ganzer Tag", "Ganzer Tag", "Ganzer Tag")                                                          \
  T(advTimeAny, "Egal / flexibel", "Egal / flexibel", "Egal / flexibel")                                            \
  T(advQGames, "Soll jedes Team viele Spiele garantiert haben?", "Soll jedes Team viele Spiele garantiert haben?",  \
    "Soll jedes Team viele Spiele garantiert haben?")                                                               \
  T(advGamesLine, "Also nicht schon nach einer Niederlage ausscheiden.",                                            \
    "Also nicht schon nach einer Niederlage ausscheiden.", "Also nicht schon nach einer Niederlage ausscheiden.")   \
  T(advGamesYes, "Ja, wichtig", "Ja, wichtig", "Ja, wichtig")                                                       \
  T(advGamesMedium, "Wäre schön", "Wäre schön", "Wäre schön")                                                       \
  T(advAny, "Egal", "Egal", "Egal")                                                                                 \
  T(advQSkill, "Wie ist das Teilnehmerfeld?", "Wie ist das Teilnehmerfeld?", "Wie ist das Teilnehmerfeld?")         \
  T(advSkillMixed, "Bunt gemischte Spielstärken", "Bunt gemischte Spielstärken", "Bunt gemischte Spielstärken")     \
  T(advSkillSimilar, "Ähnlich starke Teams", "Ähnlich starke Teams", "Ähnlich starke Teams")                        \
  T(advQCharacter, "Welchen Charakter soll das Turnier haben?", "Welchen Charakter soll das Turnier haben?",        \
    "Welchen Charakter soll das Turnier haben?")                                                                    \
  T(advCharacter1, "Gesellig & locker", "Gesellig & locker", "Gesellig & locker")                                   \
  T(advCharacter2, "Sportlicher Wettkampf", "Sportlicher Wettkampf", "Sportlicher Wettkampf")                       \
  T(advCharacter3, "Meisterschaft / ambitioniert", "Meisterschaft / ambitioniert", "Meisterschaft / ambitioniert")  \
  T(advQPhase, "Ein- oder zweiphasig?", "Ein- oder zweiphasig?", "Ein- oder zweiphasig?")                           \
  T(advPhaseLine, "Zweiphasig = Vorrunde + getrennte Endrunde (A/B …).",                                            \
    "Zweiphasig = Vorrunde + getrennte Endrunde (A/B …).", "Zweiphasig = Vorrunde + getrennte Endrunde (A/B …).")   \
  T(advPhaseOne, "Lieber einphasig", "Lieber einphasig", "Lieber einphasig")                                        \
  T(advPhaseTwo, "Lieber zweiphasig", "Lieber zweiphasig", "Lieber zweiphasig")                                     \
  T(advQRanking, "Ist eine vollständige Abschlussrangliste wichtig?",                                               \
    "Ist eine vollständige Abschlussrangliste wichtig?", "Ist eine vollständige Abschlussrangliste wichtig?")       \
  T(advRankingLine, "Nicht nur ein Sieger, sondern alle Plätze.", "Nicht nur ein Sieger, sondern alle Plätze.",     \
    "Nicht nur ein Sieger, sondern alle Plätze.")                                                                   \
  T(advRankingYes, "Ja, alle Plätze", "Ja, alle Plätze", "Ja, alle Plätze")                                         \
  T(advRankingAny, "Sieger reicht", "Sieger reicht", "Sieger reicht")                                               \
  T(advMyPick, "Meine Empfehlung", "Meine Empfehlung", "Meine Empfehlung")                                          \
  T(advViewRules, "Regeln ansehen", "Regeln ansehen", "Regeln ansehen")                                             \
  T(advTake, "Übernehmen", "Übernehmen", "Übernehmen")                                                              \
  T(advCreate, "Turnier anlegen", "Turnier anlegen", "Turnier anlegen")                                             \
  T(advAlso, "Auch passend", "Auch passend", "Auch passend")                                                        \
  T(advRestart, "Neu starten", "Neu starten", "Neu starten")

// The advisor's names tie questions to answers: advQTime goes with advTimeShort, advTimeHalf,
// advTimeFull and advTimeAny, and advQPhase with advPhaseOne and advPhaseTwo. advAny is the
// exception, a neutral "Egal" whose name is bound to no question. The entries ending in Line, such
// as advGamesLine, explain the question before them. advCharacter1 to advCharacter3 carry numbers
// instead of meanings and rise from sociable to ambitious, so swapping their texts would change
// what an answer says without any compile error. The team count is joined from two fragments:
// "Aktuell: " + 16 + " Teams" gives "Aktuell: 16 Teams".
KX_TEXT_TABLE(guidesSystems, KX_GUIDES_SYSTEMS_TEXTS)
