#pragma once
// The weather is attached to results after they were written: a result never
// waits for the weather service, and one saved before its answer keeps
// everything but the weather when the answer never comes.
#include <QString>
#include <QStringList>

namespace kx::db {
class AppDatabase;
}

namespace kx {

enum class WeatherRows { roundMatches, championshipMatches, games };

// Sets `weather` on the rows among `ids` that still hold a result; returns how
// many were written.
int64_t attachWeather(db::AppDatabase& db, WeatherRows rows, const QStringList& ids, const QString& weather);

}  // namespace kx
