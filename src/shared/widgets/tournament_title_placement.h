#pragma once
// The active tournament's title in a tab screen's app bar: centred over the
// bar on wide windows; on narrow ones a band of its own below the bar that
// takes the tab bar (when given) under the title.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/db/tables/tournaments.h"

class QVBoxLayout;

namespace kx::providers {
class ProviderContainer;
}

namespace kx::kit {

// Below this width a tab screen is narrow: the title moves into its band.
inline constexpr int kTitleNarrowWidth = 520;

// What the title's tournament content does besides switching; the
// tournament screens install it at start-up.
struct TournamentTitleHooks {
  std::function<bool(providers::ProviderContainer& c)> canCreate;
  // 2 the mini-tournament wizard, else the create screen
  std::function<void(QWidget* from, providers::ProviderContainer& c, int type)> create;
  std::function<QString(int status, int roundPhase)> statusLabel;
  // The tournament's edit screen.
  std::function<void(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t)> edit;
};
void setTournamentTitleHooks(TournamentTitleHooks hooks);

class TournamentTitlePlacement {
 public:
  TournamentTitlePlacement(QWidget* owner, QVBoxLayout* column, QWidget* appBar, QWidget* tabBar);
  // Removes the title; the tab bar goes back to its place in the column.
  void clear();
  void place(providers::ProviderContainer& c, const db::Tournament& active,
             const std::vector<db::Tournament>& switchable, bool narrow);
  // Follows the app bar's size (call on resize).
  void fit();
  QWidget* band() const { return band_; }
  QWidget* overlay() const { return overlay_; }

 private:
  QWidget* owner_;
  QVBoxLayout* column_;
  QWidget* appBar_;
  QWidget* tabBar_;
  QWidget* overlay_ = nullptr;
  QWidget* band_ = nullptr;
};

}  // namespace kx::kit
