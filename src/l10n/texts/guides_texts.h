#pragma once
// Texts of the guides: the tournament systems list and rules screen. These
// views speak German only, like the catalogue they show.
#include "l10n/text.h"

#define KX_GUIDES_SYSTEMS_TEXTS(T)                                                                                   \
  T(listTitle, "Turniersysteme", "Turniersysteme", "Turniersysteme")                                                 \
  T(exportAll, "Alle als PDF", "Alle als PDF", "Alle als PDF")                                                       \
  T(advisorTitle, "Turnierratgeber", "Turnierratgeber", "Turnierratgeber")                                           \
  T(advisorLine, "Ein paar Fragen – und ich empfehle dir das passende System.",                                      \
    "Ein paar Fragen – und ich empfehle dir das passende System.",                                                   \
    "Ein paar Fragen – und ich empfehle dir das passende System.")                                                   \
  T(allSystems, "Alle Systeme", "Alle Systeme", "Alle Systeme")                                                      \
  T(twoPhase, "2-phasig", "2-phasig", "2-phasig")                                                                    \
  T(onePhase, "1-phasig", "1-phasig", "1-phasig")                                                                    \
  T(playable, "spielbar", "spielbar", "spielbar")                                                                    \
  T(engineLater, "Engine folgt", "Engine folgt", "Engine folgt")                                                     \
  T(print, "Drucken", "Drucken", "Drucken")                                                                          \
  T(chipTwoPhase, "Zweiphasig", "Zweiphasig", "Zweiphasig")                                                          \
  T(chipOnePhase, "Einphasig", "Einphasig", "Einphasig")                                                             \
  T(chipPlayable, "In der App spielbar", "In der App spielbar", "In der App spielbar")                               \
  T(createNew, "Als neues Turnier anlegen", "Als neues Turnier anlegen", "Als neues Turnier anlegen")                \
  T(notCreatable, "Engine folgt – noch nicht anlegbar", "Engine folgt – noch nicht anlegbar",                        \
    "Engine folgt – noch nicht anlegbar")                                                                            \
  T(notCreatableMessage,                                                                                             \
    "Dieses System ist derzeit nur als Regelwerk verfügbar. Die spielbare Engine folgt in einer späteren Version.",   \
    "Dieses System ist derzeit nur als Regelwerk verfügbar. Die spielbare Engine folgt in einer späteren Version.",   \
    "Dieses System ist derzeit nur als Regelwerk verfügbar. Die spielbare Engine folgt in einer späteren Version.") \
  T(pdfTitle, "Turniersysteme für Boule / Pétanque", "Turniersysteme für Boule / Pétanque",                          \
    "Turniersysteme für Boule / Pétanque")                                                                           \
  T(pdfIntroLead, "Alle ", "Alle ", "Alle ")                                                                         \
  T(pdfIntroRest,                                                                                                    \
    " Systeme im Überblick – Ablauf, Besonderheiten, Vor- und Nachteile sowie Einsatzempfehlung. Jedes System "      \
    "beginnt auf einer neuen Seite.",                                                                                \
    " Systeme im Überblick – Ablauf, Besonderheiten, Vor- und Nachteile sowie Einsatzempfehlung. Jedes System "      \
    "beginnt auf einer neuen Seite.",                                                                                \
    " Systeme im Überblick – Ablauf, Besonderheiten, Vor- und Nachteile sowie Einsatzempfehlung. Jedes System "      \
    "beginnt auf einer neuen Seite.")                                                                                \
  T(pdfPage, "Seite ", "Seite ", "Seite ")                                                                           \
  T(saveRules, "Regeln speichern", "Regeln speichern", "Regeln speichern")                                           \
  T(saveSystems, "Turniersysteme speichern", "Turniersysteme speichern", "Turniersysteme speichern")

KX_TEXT_TABLE(guidesSystems, KX_GUIDES_SYSTEMS_TEXTS)
