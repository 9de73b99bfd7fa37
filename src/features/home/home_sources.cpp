/*
 * Keeps the unread messages, the two counts and the ward ids in step with the database. attach()
 * reads the current player, the self player and the active tournament, opens watched queries keyed
 * by them, and replaces just the queries whose key has changed. Message rows are published as they
 * arrive, while challenge, chat and guardian rows pass through a lambda that filters them first.
 * The lambdas share one Feeds object by reference, so it has to outlive their connections.
 */
#include "features/home/home_sources.h"

#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/player_guardians.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/providers/provider_container.h"

namespace kx::home {

using providers::DerivedPtr;

// player, self and tournament are the keys the present watches were opened with, kept so that the
// next run can tell which changed. player selects messages, self selects guardians, tournament
// selects challenges and chat.
struct HomeSources::Feeds {
  providers::ProviderContainer* container = nullptr;
  DerivedPtr<std::optional<db::Tournament>> active;
  std::optional<QString> player, self, tournament;
  bool keyed = false;
  std::shared_ptr<db::Watch<std::vector<db::Message>>> messages;
  std::shared_ptr<db::Watch<std::vector<db::Challenge>>> challenges;
  std::shared_ptr<db::Watch<std::vector<db::TournamentChatMessage>>> chat;
  std::shared_ptr<db::Watch<std::vector<db::PlayerGuardian>>> guardians;
  std::vector<QMetaObject::Connection> connections;
};

HomeSources::HomeSources() = default;

// feeds_ is destroyed before the QObject base drops its connections, so the handlers on the
// container's objects are cut here first; otherwise a change arriving in between would use freed
// state.
HomeSources::~HomeSources() {
  if (feeds_)
    for (const auto& c : feeds_->connections) QObject::disconnect(c);
}

namespace {
std::optional<QString> nonEmpty(const std::optional<QString>& s) {
  if (!s || s->isEmpty()) return std::nullopt;
  return s;
}
}  // namespace

void HomeSources::attach(providers::ProviderContainer& container) {
  feeds_ = std::make_unique<Feeds>();
  Feeds& f = *feeds_;
  f.container = &container;
  f.active = container.activeTournamentProvider();

  // Counts rows with status 0 that have the player on either side. With player P, a status 0 row
  // challenging P, a status 0 row by P and a status 1 row by P give 2.
  auto countChallenges = [this, &f] {
    int n = 0;
    if (f.challenges && f.challenges->hasValue() && f.player)
      for (const auto& ch : f.challenges->value())
        if (ch.status == 0 && (ch.challengerId == *f.player || ch.opponentId == *f.player)) ++n;
    openChallengeCount.set(n);
  };
  auto countChat = [this, &f] {
    int n = 0;
    if (f.chat && f.chat->hasValue()) {
      const Timestamp seen = f.container->chatSeenControllerProvider().lastSeenAt();
      for (const auto& m : f.chat->value()) {
        // Strictly later: a message created at exactly the seen time counts as read.
        if (!m.createdAt.isAfter(seen)) continue;
        if (f.player && m.authorPlayerId == f.player) continue;
        // Without a player, messages lacking an author are skipped; with one they count. New
        // messages by P, by Q and without author give 2 for player P, and also 2 when there is no
        // player.
        if (!f.player && !m.authorPlayerId) continue;
        ++n;
      }
    }
    unreadChatCount.set(n);
  };
  auto wards = [this, &f] {
    QSet<QString> ids;
    if (f.guardians && f.guardians->hasValue() && f.self)
      for (const auto& g : f.guardians->value())
        if (g.guardianPlayerId == *f.self) ids.insert(g.childPlayerId);
    myWardIds.set(ids);
  };

  auto rekey = [this, &f, countChallenges, countChat, wards] {
    auto& c = *f.container;
    const auto player = nonEmpty(c.currentPlayerIdProvider().value().data.value_or(std::nullopt));
    const auto self = nonEmpty(c.selfPlayerIdProvider().value().data.value_or(std::nullopt));
    const auto active = f.active->value().data.value_or(std::nullopt);
    const std::optional<QString> tournament = active ? std::optional<QString>(active->id) : std::nullopt;
    auto& db = c.databaseProvider();
    // On the first run all keys may be absent and so equal the stored ones; this flag still forces
    // each branch, so an empty message list gets published.
    const bool first = !f.keyed;
    f.keyed = true;
    if (first || player != f.player) {
      f.player = player;
      f.messages.reset();
      if (player) {
        f.messages = db.watchRows<db::Message>(QStringLiteral("player_id = ? AND read_at IS NULL"), {*player},
                                               QStringLiteral("created_at ASC, id ASC"));
        connect(f.messages.get(), &db::WatchBase::updated, this,
                [this, &f] { unreadMessages.setData(f.messages->value()); });
        connect(f.messages.get(), &db::WatchBase::failed, this, [this](const QString& m) {
          unreadMessages.set(providers::AsyncValue<std::vector<db::Message>>::failed(m, unreadMessages.value().data));
        });
      } else {
        unreadMessages.setData({});
      }
    }
    if (first || self != f.self) {
      f.self = self;
      f.guardians.reset();
      if (self) {
        f.guardians = db.watchRows<db::PlayerGuardian>(QStringLiteral("guardian_player_id = ?"), {*self});
        connect(f.guardians.get(), &db::WatchBase::updated, this, wards);
      }
      wards();
    }
    if (first || tournament != f.tournament) {
      f.tournament = tournament;
      f.challenges.reset();
      f.chat.reset();
      if (tournament) {
        f.challenges = db.watchRows<db::Challenge>(QStringLiteral("tournament_id = ?"), {*tournament});
        f.chat = db.watchRows<db::TournamentChatMessage>(QStringLiteral("tournament_id = ?"), {*tournament});
        connect(f.challenges.get(), &db::WatchBase::updated, this, countChallenges);
        connect(f.chat.get(), &db::WatchBase::updated, this, countChat);
      }
    }
    // Runs even when no watch was replaced, because a new player changes both counts over the same
    // rows.
    countChallenges();
    countChat();
  };
  f.connections.push_back(connect(&container.currentPlayerIdProvider(), &providers::Observable::changed, this, rekey));
  f.connections.push_back(connect(&container.selfPlayerIdProvider(), &providers::Observable::changed, this, rekey));
  f.connections.push_back(connect(f.active.get(), &providers::Observable::changed, this, rekey));
  f.connections.push_back(connect(&container.chatSeenControllerProvider(), &SettingsController::changed, this, countChat));
  rekey();
}

}  // namespace kx::home
