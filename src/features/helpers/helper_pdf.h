#pragma once
// The roster as printed: a timetable with one column per task a day, or a
// list grouped by day, from what the roster holds when the export starts.
#include "core/db/tables/tournaments.h"

class QWidget;

namespace kx::providers {
class ProviderContainer;
}

namespace kx::helpers {

class HelperPdf {
 public:
  // Shows the preview; any failure appears as "PDF-Export fehlgeschlagen: …".
  static void exportGrid(QWidget* context, providers::ProviderContainer& c, const db::Tournament& tournament);
  static void exportList(QWidget* context, providers::ProviderContainer& c, const db::Tournament& tournament);
};

}  // namespace kx::helpers
