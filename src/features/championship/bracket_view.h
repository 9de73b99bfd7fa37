#pragma once
// One or more knock-out phases of a championship: a header per phase, then
// one card per tie with its two legs and, once both are complete, the
// aggregate banner naming who advances. Managers edit the drawn pairings
// before the phase starts; admins fill test phases with random results.
#include <QString>
#include <vector>

#include "shared/widgets/app_dialog.h"
#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"

namespace kx::championship {

class BracketView : public WatchingView {
  Q_OBJECT
 public:
  BracketView(providers::ProviderContainer& c, QString tournamentId, std::vector<int64_t> phases,
              QWidget* parent = nullptr);
  static QString phaseLabel(int64_t phase, Language lang);
  // "Gesamt: Anna (21:17)", or empty while the tie is undecided.
  static QString aggregateText(const Matches& legs, const QHash<QString, QString>& names, Language lang);
  static QString legLabel(std::optional<int64_t> leg, bool narrow, Language lang);

  void fillRandom(int64_t phase);

 protected:
  void rebuild() override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QWidget* phaseHeader(int64_t phase, const Matches& pm, bool editable, bool fillable, bool complete,
                       const PhaseDates& dates);
  QWidget* tieCard(const Matches& legs);

  QString tid_;
  std::vector<int64_t> phases_;
  Matches matches_;
  QHash<QString, QString> names_;
  QHash<QString, QString> lanes_;
  bool readOnly_ = false, canManage_ = false, playersEnter_ = false;
  std::optional<QString> me_;
  bool narrow_ = false;
};

// The pairing editor of one knock-out phase: two taps swap two players in
// both legs, while no match of the phase has begun.
void showKnockoutPairingEditor(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                               int64_t phase);

class KnockoutPairingEditor : public WatchingView {
  Q_OBJECT
 public:
  // Its buttons are `dialog`'s row, which it closes.
  KnockoutPairingEditor(providers::ProviderContainer& c, QString tournamentId, int64_t phase, QWidget* messenger,
                        AppDialog& dialog, QWidget* parent = nullptr);
  void tap(const QString& playerId);
  std::optional<QString> selected() const { return selected_; }
  bool started() const;

 protected:
  void rebuild() override;

 private:
  QString tid_;
  int64_t phase_;
  QPointer<QWidget> messenger_;
  QPointer<AppDialog> dialog_;
  std::function<void()> close_;
  std::optional<QString> selected_;
  bool busy_ = false;
};

}  // namespace kx::championship
