#pragma once
// The application's read-only mode as the database obeys it. The root view
// copies the computed mode here on every build; nothing else writes it.

namespace kx::db {

bool readOnlyModeActive();
void setReadOnlyModeActive(bool active);

}  // namespace kx::db
