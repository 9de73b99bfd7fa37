/*
 * Keeps the length limits of text columns in one table, keyed by SQL table and column name.
 * textBound searches it and textBoundOf wraps that search for plain C strings, so a limit added to
 * the list reaches both.
 */
#include "core/db/text_bounds.h"

namespace kx::db {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<TextBound>& textBounds() {
  static const std::vector<TextBound> all = {
      {"tournament_chat_messages", "body", 2000},
      {"club_event_signups", "comment", 500},
      {"club_events", "title", 200},
      {"club_events", "description", 5000},
      {"club_event_occurrences", "note", 2000},
      {"club_event_templates", "name", 200},
      {"event_polls", "title", 200},
      {"event_polls", "description", 5000},
      {"helper_slots", "title", 200},
      {"helper_slots", "note", 2000},
      {"club_challenges", "title", 200},
      {"club_challenges", "description", 5000},
      {"club_challenge_awards", "title", 200},
      {"club_challenge_awards", "description", 5000},
      {"club_challenge_attempts", "note", 2000},
      {"club_challenge_scores", "note", 2000},
      {"club_challenge_seasons", "name", 200},
      {"club_challenge_templates", "name", 200},
      {"challenges", "notes", 2000},
      {"games", "notes", 2000},
      {"messages", "title", 1000},
      {"tournaments", "name", 200},
      {"tournaments", "description", 5000},
      {"tournament_teams", "name", 200},
      {"player_groups", "name", 200},
      {"players", "notes", 5000},
      {"venues", "name", 200},
      {"venues", "comment", 2000},
      {"venue_lanes", "label", 100},
      {"venue_lanes", "notes", 2000},
  };
  return all;
}

// Names must match exactly, case included: "venue_lanes" with "label" gives 100, and a pair not
// listed gives no value.
std::optional<int> textBound(const QString& table, const QString& column) {
  for (const auto& b : textBounds())
    if (table == QLatin1String(b.table) && column == QLatin1String(b.column)) return b.most;
  return std::nullopt;
}

// Here 0 means that the pair is not listed, so a misspelt name also yields 0 and callers must not
// take it for a real limit.
int textBoundOf(const char* table, const char* column) {
  return textBound(QString::fromLatin1(table), QString::fromLatin1(column)).value_or(0);
}

}  // namespace kx::db
