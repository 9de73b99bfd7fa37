/*
 * Supplies the button, title and file type wording for pickers in German, English and French as
 * one list, which KX_TEXT_TABLE receives under the name pickers.
 */
#pragma once
// Texts of the shared date and time pickers.
#include "l10n/text.h"

// Every entry gives all three languages, even where they agree as in ok, because T is applied with
// a key and three texts throughout. imageFiles names a kind of file and not a date or time, so
// this list serves file selection too.
#define KX_PICKER_TEXTS(T)                                      \
  T(ok, "OK", "OK", "OK")                                       \
  T(imageFiles, "Bilder", "Images", "Images")                   \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                   \
  T(pickDate, "Datum wählen", "Select date", "Choisir la date") \
  T(pickTime, "Uhrzeit wählen", "Select time", "Choisir l'heure")

KX_TEXT_TABLE(pickers, KX_PICKER_TEXTS)
