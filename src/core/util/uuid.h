#pragma once
#include <QString>
#include <cstdint>

namespace kx {

// Random (version 4) id in its lower-case text form with dashes.
QString uuidV4();
// Time-ordered (version 7) id: 48 bits of Unix milliseconds, then random bits.
QString uuidV7(int64_t unixMillis);
QString uuidV7();  // at the process clock's now
// 32 random lower-case hex digits, the id form of rows made by schema upgrades.
QString randomHexId();

}  // namespace kx
