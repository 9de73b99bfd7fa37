#pragma once
// The pairings of one round as the running tournament lists them, for the
// screens of other areas that embed the list (the tournament's presentation).
#include <QString>
#include <QWidget>
#include <functional>

class QWidget;

namespace kx::providers {
class ProviderContainer;
}

namespace kx {

struct RoundMatchesOptions {
  bool canEdit = false;
  bool allowPlayerEntry = false;
  bool revealPairings = false;
  bool animateScores = false;
  bool autoScroll = false;
};

class RoundPairings {
 public:
  virtual ~RoundPairings() = default;
  virtual int roundNo() const = 0;
  // Another round or other rights; a change of round or tournament stops a reveal.
  virtual void setRound(const QString& tournamentId, int roundNo, RoundMatchesOptions options) = 0;
};

// A new list of the round's pairings (a RoundPairings); none while the
// running tournament's area, which owns the list, has not registered it.
QWidget* makeRoundPairings(providers::ProviderContainer& c, const QString& tournamentId, int roundNo,
                           RoundMatchesOptions options);
using RoundPairingsMaker = std::function<QWidget*(providers::ProviderContainer& c, const QString& tournamentId,
                                                  int roundNo, RoundMatchesOptions options)>;
void registerRoundPairings(RoundPairingsMaker make);
// The list's controls when `w` is such a list.
inline RoundPairings* roundPairingsOf(QWidget* w) { return dynamic_cast<RoundPairings*>(w); }

}  // namespace kx
