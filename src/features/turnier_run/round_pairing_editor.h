#pragma once
// Lets the director exchange the teams of a drawn round before its results
// come in: tap two teams to swap them; pairings that repeat an earlier round
// are marked, and each can be resolved by the exchange that leaves the fewest
// rematches. Every exchange is stored at once.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/providers/provider_container.h"

namespace kx {
class AppDialog;
}

namespace kx::turnierrun {

void showRoundPairingEditor(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId, int roundNo);

class RoundPairingEditor : public QWidget {
  Q_OBJECT
 public:
  RoundPairingEditor(providers::ProviderContainer& c, QString tournamentId, int roundNo, AppDialog* dialog);
  void tap(const QString& teamId);
  void resolve(int index);
  const std::optional<QString>& selectedTeam() const { return selected_; }
  bool started() const { return started_; }
  int conflicts() const { return conflicts_; }
  QString hintText() const;
  void rebuildNow() { rebuild(); }

 private:
  void rebuild();
  void swap(const QString& x, const QString& y);
  void close();

  providers::ProviderContainer& c_;
  QString tournamentId_;
  int round_;
  QPointer<AppDialog> dialog_;
  std::optional<QString> selected_;
  bool busy_ = false;
  bool started_ = false;
  int conflicts_ = 0;
  QWidget* body_ = nullptr;
  std::vector<std::shared_ptr<void>> held_;
};

}  // namespace kx::turnierrun
