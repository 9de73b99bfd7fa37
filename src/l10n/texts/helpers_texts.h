#pragma once
// Texts of the helpers tab: task kinds, slot lengths, the roster, its
// dialogs, the run sheets, the notices to helpers and the roster PDFs.
#include "l10n/text.h"

#define KX_HELPERS_TEXTS(T)                                                                                          \
  T(kind0, "Auf- und Abbau", "Set-up & teardown", "Montage & démontage")                                            \
  T(kind1, "Bahnen vorbereiten", "Prepare lanes", "Préparer les terrains")                                          \
  T(kind2, "Anmeldung / Empfang", "Registration / welcome", "Accueil / inscription")                                \
  T(kind3, "Catering / Verpflegung", "Catering / food", "Restauration")                                             \
  T(kind4, "Kuchen / Buffet", "Cake / buffet", "Gâteaux / buffet")                                                  \
  T(kind5, "Getränke / Bar", "Drinks / bar", "Boissons / bar")                                                      \
  T(kind6, "Grill", "Barbecue", "Barbecue")                                                                         \
  T(kind7, "Schiedsgericht", "Referee", "Arbitrage")                                                                \
  T(kind8, "Ergebnisdienst", "Scorekeeping", "Tenue des scores")                                                    \
  T(kind9, "Parkplatz", "Parking", "Parking")                                                                       \
  T(kind10, "Fotos / Doku", "Photos / docs", "Photos / docs")                                                       \
  T(kind11, "Siegerehrung", "Awards ceremony", "Remise des prix")                                                   \
  T(kind12, "Reinigung", "Cleaning", "Nettoyage")                                                                   \
  T(kind13, "Erste Hilfe", "First aid", "Premiers secours")                                                         \
  T(kindOther, "Sonstiges", "Other", "Autre")                                                                       \
  T(lengthMinutes, "%1 Min", "%1 min", "%1 min")                                                                    \
  T(lengthHours, "%1 Std", "%1 h", "%1 h")                                                                          \
  T(lengthHoursMinutes, "%1 Std %2 Min", "%1 h %2 min", "%1 h %2 min")                                              \
  /* coverage, groups and conflicts */                                                                              \
  T(allCovered, "Alle Tätigkeiten sind besetzt.", "All tasks are fully staffed.", "Toutes les tâches sont pourvues.") \
  T(bannerOpen, "%1 Tätigkeiten brauchen noch Helfer · %2 Plätze offen", "%1 tasks still need helpers · %2 open spots", \
    "%1 tâches cherchent encore des bénévoles · %2 places libres")                                                  \
  T(groupTasks, "%1 Tätigkeiten", "%1 tasks", "%1 tâches")                                                          \
  T(groupTasksFilled, "%1 Tätigkeiten · %2/%3 Plätze besetzt", "%1 tasks · %2/%3 spots filled",                     \
    "%1 tâches · %2/%3 places pourvues")                                                                            \
  T(conflictTitle, "Zeitkonflikt", "Time conflict", "Conflit horaire")                                              \
  T(conflictText, "Überschneidung mit %1 (%2). Trotzdem eintragen?", "Overlaps with “%1” (%2). Sign up anyway?",    \
    "Chevauchement avec « %1 » (%2). S'inscrire quand même ?")                                                      \
  T(conflictGoOn, "Trotzdem eintragen", "Sign up anyway", "S'inscrire quand même")                                  \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                       \
  /* notices */                                                                                                     \
  T(nobodyAssigned, "Es sind noch keine Helfer eingeteilt.", "No helpers assigned yet.",                            \
    "Aucun bénévole affecté pour l'instant.")                                                                       \
  T(notifyTitle, "Eingeteilte benachrichtigen", "Notify assigned helpers", "Notifier les bénévoles affectés")       \
  T(notifyQuestion, "%1 eingeteilte Helfer über ihre Schichten benachrichtigen?",                                   \
    "Notify %1 assigned helpers about their shifts?", "Notifier %1 bénévoles affectés de leurs créneaux ?")         \
  T(confirm, "Bestätigen", "Confirm", "Confirmer")                                                                  \
  T(noticeTitle, "Helfer-Einteilung", "Helper assignment", "Affectation bénévole")                                  \
  T(noticeFirstLine, "Du bist als Helfer eingeteilt:", "You've been assigned as a helper:",                         \
    "Tu as été affecté comme bénévole :")                                                                           \
  T(notified, "%1 Helfer benachrichtigt.", "%1 helpers notified.", "%1 bénévoles notifiés.")

KX_TEXT_TABLE(helpers, KX_HELPERS_TEXTS)
