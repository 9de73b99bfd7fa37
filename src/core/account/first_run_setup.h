#pragma once
// Creating the first administrator: a player (new or chosen), the account of
// role 1 in the default organisation, then the sign-in by user name. A failed
// account creation takes back the player made for it, so a retry does not
// leave a second one; a refused sign-in is reported. A sign-in held back by
// another account's unsent changes may go ahead by throwing them away, once
// the member agreed, without the account being made again.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx {
class PlayersRepository;
class UsersRepository;
namespace auth {
class AuthService;
}
}  // namespace kx

namespace kx::account {

inline const QString kDefaultOrganizationId = QStringLiteral("00000000-0000-0000-0000-000000000001");

struct SetupInput {
  std::optional<QString> playerId;  // none: a new player from the names below
  QString firstName, lastName;
  QString username, email, password;
};

class FirstRunSetup : public QObject {
  Q_OBJECT
 public:
  FirstRunSetup(PlayersRepository& players, UsersRepository& users, auth::AuthService& auth, QObject* parent = nullptr)
      : QObject(parent), players_(players), users_(users), auth_(auth) {}

  bool busy() const { return busy_; }
  // The raw failure (for friendlyError), or the refusal flag.
  const QString& failure() const { return failure_; }
  bool signInRefused() const { return refused_; }
  // The other account's unsent changes that held the sign-in back (0: none).
  int64_t othersWaiting() const { return othersWaiting_; }
  // The administrator's account exists (from then on a login, not a setup, is due).
  bool administratorCreated() const { return adminCreated_; }

  void submit(const SetupInput& input);
  // As account::SignInDeps::discardOthers.
  void setDiscardOthers(std::function<bool(int64_t waiting)> discard) { discardOthers_ = std::move(discard); }
  // The administrator's sign-in once more, after it was held back by as many
  // of another account's changes as `waiting`: those are thrown away first.
  void signInDiscardingOthers(int64_t waiting);

 signals:
  void changed();
  void finished(bool signedIn);

 private:
  void createUser(const SetupInput& in, const QString& playerId, bool playerIsNew);
  void signIn(const SetupInput& in, int64_t discardingOthers = 0);
  void end(bool signedIn, const QString& failure, bool refused, int64_t othersWaiting = 0);

  PlayersRepository& players_;
  UsersRepository& users_;
  auth::AuthService& auth_;
  bool busy_ = false;
  QString failure_;
  bool refused_ = false;
  int64_t othersWaiting_ = 0;
  bool adminCreated_ = false;
  // The input the administrator was made from, for the sign-in again.
  std::optional<SetupInput> created_;
  std::function<bool(int64_t)> discardOthers_;
};

}  // namespace kx::account
