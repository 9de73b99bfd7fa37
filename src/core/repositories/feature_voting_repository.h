#pragma once
// The idea board on the hosted backend: the list of requests with their
// votes, submitting an idea and casting or taking back one's own vote. The
// backend takes author and voter from the session; nothing is kept here.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/util/json.h"

namespace kx::backend {
class BackendClient;
}

namespace kx {

struct FeatureRequestItem {
  QString id;
  QString title;
  std::optional<QString> description;
  int status = 0;
  int score = 0;
  int votes = 0;
  bool votedByMe = false;

  // A row without a text "id" is refused (throws InvalidDataException).
  static FeatureRequestItem fromJson(const Json& row);
  // Every row of a list answer; throws for an answer that is not a list.
  static std::vector<FeatureRequestItem> listFromJson(const Json& rows);
};

class FeatureVotingRepository {
 public:
  // The error's text, or none on success.
  using Done = std::function<void(std::optional<QString> error)>;
  using ListDone = std::function<void(std::vector<FeatureRequestItem> items, std::optional<QString> error)>;

  explicit FeatureVotingRepository(std::function<backend::BackendClient*()> client) : client_(std::move(client)) {}
  virtual ~FeatureVotingRepository() = default;

  // Highest score first, then newest first.
  virtual void list(ListDone done) const;
  // The trimmed title and the description (none when blank).
  virtual void submit(const QString& title, const std::optional<QString>& description, Done done) const;
  virtual void vote(const QString& requestId, Done done) const;
  virtual void unvote(const QString& requestId, Done done) const;

 private:
  void call(const QString& name, const Json& params, bool wantsText, Done done) const;
  std::function<backend::BackendClient*()> client_;
};

}  // namespace kx
