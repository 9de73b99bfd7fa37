#pragma once
// The club challenges tab: the challenges of one cadence, filtered and
// searched, in status sections, with the member's rank card, his streak and
// the challenge of the week above; the entry to every other challenge page.
// Managers create challenges and change several at once.
#include <QDate>
#include <QElapsedTimer>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/club_challenge_images.h"
#include "core/db/tables/club_challenges.h"
#include "core/repositories/club_challenges_repository.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kx {
class ScrollAwareFab;
class ScrollAwareFabController;
class SearchField;
}  // namespace kx

namespace kx::clubchallenges {

// What one list card shows; the list works it out.
struct ChallengeCardData {
  const db::ClubChallenge* challenge = nullptr;
  int participants = 0;
  const db::ClubChallengeImage* image = nullptr;
  bool selectionMode = false;
  bool selected = false;
  std::optional<int> myPlace;
  std::optional<QString> leaderName;
  bool done = false;
  std::function<void()> onToggleSelect;
  std::function<void()> onLog;  // none: no log button
  std::function<void()> onOpen;
};

class ChallengeCard : public QFrame {
  Q_OBJECT
 public:
  ChallengeCard(const ChallengeCardData& d, const AppThemeData& theme, QWidget* parent = nullptr);
  const QString& challengeId() const { return id_; }
  // The highlight border: none, "open" (can still take part) or "selected".
  QString borderKind() const { return border_; }
  int flameCount() const { return flames_; }
  QColor flameColor() const { return flameColor_; }
  QPushButton* logButton() const { return log_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QString id_;
  QString border_;
  QColor statusColor_;
  QColor primary_;
  int flames_ = 0;
  QColor flameColor_;
  QPushButton* log_ = nullptr;
  std::function<void()> tap_;
};

class ClubChallengesScreen : public QWidget {
  Q_OBJECT
 public:
  ClubChallengesScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~ClubChallengesScreen() override;

  // For tests and the screenshots.
  void rebuildNow();
  int64_t shownTab() const { return shownTab_; }
  const std::vector<QString>& passingIds() const { return passingIds_; }
  std::optional<QString> weekChallengeId() const { return weekChallengeId_; }
  bool rankCardShown() const { return rankCardShown_; }
  int streakShown() const { return streakShown_; }
  void setQuery(const QString& q);
  void selectTab(int64_t tab);
  void setStatusFilter(std::optional<int64_t> s);
  bool selectionMode() const { return selectionMode_; }
  const QSet<QString>& selectedIds() const { return selected_; }
  void startSelection();
  void toggleSelect(const QString& id);
  void selectAllShown();
  void exitSelection();
  void bulkSetStatus(int64_t status);
  void bulkDelete();
  std::vector<ChallengeCard*> cards() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct ListRows;
  void rebuild();
  // Below this height the header takes fewer rows, leaving the list room.
  static constexpr int kCompactHeight = 640;
  bool compactHeader() const;
  // Row i of the list: a section header or a card.
  QWidget* buildRow(int i, QWidget* parent);
  ChallengeCardData cardData(const db::ClubChallenge& c) const;
  // Swaps the built cards whose content changed for new ones.
  void refreshCards();
  void buildBar();
  QWidget* buildList();
  void openNew();
  // `gone`: templates just deleted, left out while the list catches up.
  void openTemplates(const QSet<QString>& gone = {});
  void openLog(const db::ClubChallenge& c);
  void openDetail(const QString& id);
  void push(QWidget* screen);
  void storeFilters();

  ChallengeSession s_;
  QWidget* accountButton_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* bar_ = nullptr;
  QVBoxLayout* barCol_ = nullptr;
  SearchField* search_ = nullptr;
  QHBoxLayout* searchRow_ = nullptr;
  QWidget* topBar_ = nullptr;
  QWidget* tabs_ = nullptr;
  QWidget* chips_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  kit::LazyColumn* list_ = nullptr;
  ScrollAwareFabController* fabController_ = nullptr;
  QPointer<ScrollAwareFab> fab_;

  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
  providers::DerivedPtr<ChallengeListSummary> summary_;                    // the scores as counts and places
  providers::DerivedPtr<std::vector<db::ClubChallengeAttempt>> attempts_;  // the member's own
  providers::DerivedPtr<std::vector<db::ClubChallengeImage>> images_;
  // Held from the start, so the templates sheet opens on a loaded list.
  providers::DerivedPtr<std::vector<db::ClubChallengeTemplate>> templates_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;

  QString query_;
  int64_t tab_ = 1;
  bool tabChosen_ = false;
  std::optional<int64_t> statusFilter_;
  std::optional<int> classFilter_;
  bool openForMe_ = false;
  bool selectionMode_ = false;
  QSet<QString> selected_;
  // When each card first entered: a card rebuilt mid-entrance goes on from there.
  QHash<QString, QElapsedTimer> entered_;

  std::shared_ptr<ListRows> rows_;
  // What the list showed besides the cards' content, as last built.
  QString frameKey_;
  int64_t shownTab_ = 1;
  std::vector<QString> passingIds_;
  std::optional<QString> weekChallengeId_;
  bool rankCardShown_ = false;
  int streakShown_ = 0;
};

}  // namespace kx::clubchallenges
