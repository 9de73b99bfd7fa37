#pragma once
// The welcome notice (message kind 5) that the players and users repositories
// write directly, inside the transaction that creates the player or user.
#include <QString>

#include "core/util/timestamp.h"

namespace kx {
namespace db {
class AppDatabase;
}

constexpr int kWelcomeNoticeKind = 5;

// Inserts an unread notice without tournament for `playerId`; returns its id.
QString insertWelcomeNotice(db::AppDatabase& db, const QString& organizationId, const QString& playerId,
                            const QString& title, const QString& body, const Timestamp& now);

}  // namespace kx
