#pragma once
// The small shared states through which screens ask each other for something:
// the requested home tab, the presentation's page jump and the pairing reveal.
#include <QString>
#include <optional>

namespace kx::providers {

// The home tabs another screen may request, in this order.
enum class HomeTab { games, helpers, challenges, events, clubChallenges, chat, messages };

// "HomeTab." and the value's name.
QString toText(HomeTab tab);

// The presentation page to show; each request carries a new sequence number.
struct PageJump {
  int page = 0;
  int seq = 0;
  bool operator==(const PageJump&) const = default;
};

// The round whose pairings are to be revealed one by one.
struct PairingReveal {
  int roundNo = 0;
  int seq = 0;
  QString tournamentId;
  bool operator==(const PairingReveal&) const = default;
};

// The next request's sequence number: the previous one plus 1, else 1.
template <class R>
int nextSeq(const std::optional<R>& previous) {
  return previous ? previous->seq + 1 : 1;
}

}  // namespace kx::providers
