#pragma once
// The personal data export: the user's account, organisation, linked player
// and activity summary as one ordered, two-blank-indented JSON document.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "core/repositories/players_repository.h"
#include "core/util/timestamp.h"

namespace kx::account {

// `roleLabel` is the profile's label of the user's role in the current language.
Json personalDataDocument(const db::User& user, const QString& roleLabel, const std::optional<db::Organization>& org,
                          const std::optional<db::Player>& player, const std::optional<PlayerActivity>& activity,
                          const Timestamp& exportedAt);
// UTF-8 without byte-order mark, no line break at the end.
QByteArray encodePersonalData(const Json& document);
// "kugelix-export-yyyy-MM-dd.json" for the local date.
QString personalDataFileName(const QDate& localDate);

}  // namespace kx::account
