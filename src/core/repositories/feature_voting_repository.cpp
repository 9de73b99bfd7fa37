/*
 * Reads the idea board through a backend query and sends submissions and votes as remote calls,
 * turning the answers into items or an error text. The client is asked for afresh on each request,
 * so nothing is sent while there is none. The three writes share one helper and differ in the
 * function called and in whether a text answer is demanded. Results reach the caller only through
 * its callback, where an empty error means success.
 */
#include "core/repositories/feature_voting_repository.h"

#include "core/sync/backend/backend_client.h"
#include "core/util/errors.h"

namespace kx {

namespace {

// A missing key, null or any value that is not a number counts as 0. The number is read as a
// double and then cut, so 7, 7.0 and 7.9 all give 7.
int intOf(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number()) return 0;
  return int(it->get<double>());
}

QString cloudDisabled() { return QStringLiteral("cloud_disabled"); }

}  // namespace

FeatureRequestItem FeatureRequestItem::fromJson(const Json& row) {
  // The id is the one field a row must have, as voting needs it. The fields below keep their
  // defaults when absent or of another type.
  if (!row.is_object() || !row.contains("id") || !row["id"].is_string())
    throw InvalidDataException(QStringLiteral("feature request without id"));
  FeatureRequestItem item;
  item.id = QString::fromStdString(row["id"].get<std::string>());
  if (row.contains("title") && row["title"].is_string())
    item.title = QString::fromStdString(row["title"].get<std::string>());
  if (row.contains("description") && row["description"].is_string())
    item.description = QString::fromStdString(row["description"].get<std::string>());
  item.status = intOf(row, "status");
  item.score = intOf(row, "score");
  item.votes = intOf(row, "votes");
  item.votedByMe = row.contains("voted_by_me") && row["voted_by_me"].is_boolean() && row["voted_by_me"].get<bool>();
  return item;
}

std::vector<FeatureRequestItem> FeatureRequestItem::listFromJson(const Json& rows) {
  if (!rows.is_array()) throw InvalidDataException(QStringLiteral("feature request list is not a list"));
  std::vector<FeatureRequestItem> out;
  out.reserve(rows.size());
  // One refused row throws out of the loop, so list() reports an error and no items rather than a
  // shortened board.
  for (const auto& row : rows) out.push_back(fromJson(row));
  return out;
}

void FeatureVotingRepository::list(ListDone done) const {
  backend::BackendClient* client = client_ ? client_() : nullptr;
  if (!client) return done({}, cloudDisabled());
  client->from(QStringLiteral("feature_request_list"))
      .order(QStringLiteral("score"), false)
      .order(QStringLiteral("created_at"), false)
      .get([done](const backend::BackendResponse& r) {
        if (r.error) return done({}, r.error->message());
        try {
          done(FeatureRequestItem::listFromJson(r.json()), std::nullopt);
        } catch (const KxError& e) {
          done({}, e.message());
        }
      });
}

void FeatureVotingRepository::call(const QString& name, const Json& params, bool wantsText, Done done) const {
  backend::BackendClient* client = client_ ? client_() : nullptr;
  if (!client) return done(cloudDisabled());
  // The callback holds its own copies of done and wantsText, so it does not depend on this call's
  // parameters still existing when the answer comes.
  client->rpc(name, params, [done, wantsText](const backend::BackendResponse& r) {
    if (r.error) return done(r.error->message());
    // A submission answers the new request's id as text; anything else failed.
    if (wantsText && !r.json().is_string()) return done(QStringLiteral("unexpected_response"));
    done(std::nullopt);
  });
}

void FeatureVotingRepository::submit(const QString& title, const std::optional<QString>& description, Done done) const {
  Json p = Json::object();
  p["p_title"] = title.toStdString();
  // Without a description the parameter is still sent, as an explicit null.
  p["p_description"] = description ? Json(description->toStdString()) : Json(nullptr);
  call(QStringLiteral("submit_feature_request"), p, true, std::move(done));
}

void FeatureVotingRepository::vote(const QString& requestId, Done done) const {
  // With wantsText false the answer's content is not looked at: whatever comes back without an
  // error is a success.
  call(QStringLiteral("cast_feature_vote"), Json{{"p_request", requestId.toStdString()}}, false, std::move(done));
}

void FeatureVotingRepository::unvote(const QString& requestId, Done done) const {
  call(QStringLiteral("retract_feature_vote"), Json{{"p_request", requestId.toStdString()}}, false, std::move(done));
}

}  // namespace kx
