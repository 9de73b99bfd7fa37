#pragma once
// The evaluation tab's PDF exports by menu value: for ladder tournaments
// "pyramid", "ranking", "trophies" and "history"; for club championships
// "ranking", "groups" and "bracket"; for team tournaments "summary". Each
// reports its own failure ("PDF-Export fehlgeschlagen: …") and ends silently
// when the screen has gone meanwhile.
#include <QString>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"

class QWidget;

namespace kx::evaluation {

void runEvaluationExport(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, const QString& value);

}  // namespace kx::evaluation
