#pragma once
// Playful German team names, and made-up teams of new guest players for
// trying a tournament out.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/repositories/team_tournament_store.h"
#include "core/util/random_source.h"

class QWidget;

namespace kx {

class PlayersRepository;

namespace randomnames {
const QStringList& adjectives();   // 80, inflected for a plural noun
const QStringList& nouns();        // 80, plural
const QStringList& maleFirst();    // 72
const QStringList& femaleFirst();  // 71
const QStringList& lastNames();    // 75
}  // namespace randomnames

inline const QString kAlliterationKey = QStringLiteral("random_team_name_alliteration");

// Adjective, blank, noun: two uniform draws, adjective first.
QString randomFunnyTeamName(RandomSource& rng);
// At most five names whose lower-cased form is not among the (trimmed,
// lower-cased) used names; with alliteration both words share their initial
// and no noun repeats.
QStringList fiveFunnyNames(bool alliteration, const QSet<QString>& used, RandomSource& rng);

// The picker dialog: five unused names, the alliteration switch (remembered)
// and "Nochmal würfeln". None when dismissed.
std::optional<QString> showRandomTeamNamePicker(QWidget* parent, const QSet<QString>& usedNames);
// "Zufallsteams": a count from 4, at least 2. None on "Abbrechen".
std::optional<int> askRandomTeamCount(QWidget* parent);
// `count` teams of `teamSize` new guest players each (marked as made up,
// random gender and names) with invented names; a failure passes on and the
// players made so far stay.
std::vector<TeamEntry> generateRandomTeams(int count, const QString& organizationId, PlayersRepository& players,
                                           int teamSize);

}  // namespace kx
