#pragma once
// A new match-date challenge: the member challenges an opponent the rules
// allow and proposes one to five dates; stored with its slots, the opponent
// is notified and the screen closes.
#include <QDateTime>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/db/tables/tournament_matches.h"
#include "core/repositories/tournaments_repository.h"
#include "shared/widgets/kit_fwd.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kx {
class SaveShortcut;
class UnsavedChangesGuard;
}  // namespace kx

namespace kx::challenges {

class ChallengeCreateScreen : public QWidget {
  Q_OBJECT
 public:
  ChallengeCreateScreen(providers::ProviderContainer& c, db::Tournament tournament,
                        std::optional<QString> opponentId = std::nullopt, QWidget* parent = nullptr);
  ~ChallengeCreateScreen() override;

  // ---- state, for tests ----
  const std::vector<QDateTime>& proposedSlots() const { return slots_; }
  const std::optional<QString>& opponentId() const { return opponentId_; }
  const std::optional<QString>& errorText() const { return error_; }
  QStringList opponentOptions() const;
  QString countText() const;
  QString summaryText() const;
  bool createEnabled() const;
  bool hasUnsavedChanges() const;
  void rebuildNow();
  QWidget* body() const { return body_; }

  // ---- actions ----
  void setOpponent(const std::optional<QString>& id);
  void setNotes(const QString& text);
  void addTomorrow();
  void addWeekend();
  void addSlot();
  void removeSlot(size_t i);
  void editSlot(size_t i);
  // Replaces slot i, or refuses with the snack bar.
  bool replaceSlot(size_t i, const QDateTime& at);
  void save();
  void back();

 private:
  void rebuild();
  bool addSlotAt(const QDateTime& at);
  bool refuseSlot(int refusal);
  std::vector<const TournamentWithPlayer*> validOpponents() const;
  QDateTime now() const;
  void markUnsaved();
  void updateCreate();

  providers::ProviderContainer& c_;
  db::Tournament tournament_;
  std::optional<QString> challengerId_;
  std::optional<QString> opponentId_;
  std::optional<QString> venueId_;
  std::vector<QDateTime> slots_;
  QString notes_;
  bool saving_ = false;
  bool opponentMissing_ = false;
  std::optional<QString> error_;

  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<std::vector<ChallengeBundle>> challenges_;
  providers::StreamPtr<std::vector<db::TournamentMatch>> matches_;
  kit::RebuildScheduler* rebuilds_;
  UnsavedChangesGuard* guard_;
  SaveShortcut* shortcut_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  QPushButton* createButton_ = nullptr;
};

}  // namespace kx::challenges
