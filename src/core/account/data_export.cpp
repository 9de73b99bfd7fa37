#include "core/account/data_export.h"

namespace kx::account {

namespace {
std::string iso(const Timestamp& t) { return t.toUtc().toIso8601().toStdString(); }
Json textOrNull(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
}  // namespace

Json personalDataDocument(const db::User& user, const QString& roleLabel, const std::optional<db::Organization>& org,
                          const std::optional<db::Player>& player, const std::optional<PlayerActivity>& activity,
                          const Timestamp& exportedAt) {
  Json doc = Json::object();
  doc["exportedAt"] = iso(exportedAt);
  doc["app"] = "Kugelix";
  Json account = Json::object();
  account["id"] = user.id.toStdString();
  account["username"] = user.username.toStdString();
  account["email"] = user.email.toStdString();
  account["role"] = roleLabel.toStdString();
  account["createdAt"] = iso(user.createdAt);
  doc["account"] = account;
  if (org) {
    Json o = Json::object();
    o["id"] = org->id.toStdString();
    o["name"] = org->name.toStdString();
    doc["organization"] = o;
  } else {
    doc["organization"] = nullptr;
  }
  if (player) {
    Json p = Json::object();
    p["id"] = player->id.toStdString();
    p["firstName"] = player->firstName.toStdString();
    p["lastName"] = player->lastName.toStdString();
    p["nickname"] = textOrNull(player->nickname);
    p["email"] = textOrNull(player->email);
    p["phone"] = textOrNull(player->phone);
    p["gender"] = textOrNull(player->gender);
    p["active"] = player->active;
    p["createdAt"] = iso(player->createdAt);
    doc["player"] = p;
    const PlayerActivity a = activity.value_or(PlayerActivity{});
    Json act = Json::object();
    act["games"] = a.games;
    act["wins"] = a.wins;
    act["runningTournaments"] = a.runningTournaments;
    act["lastGameAt"] = a.lastGameAt ? Json(iso(*a.lastGameAt)) : Json(nullptr);
    doc["activity"] = act;
  } else {
    doc["player"] = nullptr;
    doc["activity"] = nullptr;
  }
  return doc;
}

QByteArray encodePersonalData(const Json& document) { return QByteArray::fromStdString(document.dump(2)); }

QString personalDataFileName(const QDate& localDate) {
  return QStringLiteral("kugelix-export-") + localDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".json");
}

}  // namespace kx::account
