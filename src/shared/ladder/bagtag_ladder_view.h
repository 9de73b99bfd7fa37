#pragma once
// The standings of a bag-tag ladder, one line per tag; the current player
// records a result against, or challenges, a holder of a better tag.
#include <QFrame>
#include <QWidget>

#include "shared/widgets/kit_fwd.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "core/db/tables/tournaments.h"

namespace kx {

class BagtagLadderView : public QWidget {
  Q_OBJECT
 public:
  // `standalone`: the view is a page of its own and scrolls.
  BagtagLadderView(providers::ProviderContainer& c, QString tournamentId, bool standalone, QWidget* parent = nullptr);
  // The lines as shown: player id and whether it offers actions.
  std::vector<std::pair<QString, bool>> lines() const;
  // The action sheet of a line (tests press its entries).
  void showActions(const QString& playerId);
  void rebuildNow();

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  bool standalone_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<std::vector<db::Tournament>> tournaments_;
  kit::RebuildScheduler* rebuilds_;
  QWidget* body_ = nullptr;
  std::vector<std::pair<QString, bool>> lines_;
};

}  // namespace kx
