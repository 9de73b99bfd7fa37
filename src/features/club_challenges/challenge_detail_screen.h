#pragma once
// The page of one club challenge: header, description and facts, pictures,
// awards, the member's own result and attempts, and the ranking. Managers
// edit, activate, finish, copy, save as template and delete it.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/club_challenges.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QScrollArea;
class QVBoxLayout;

namespace kx::clubchallenges {

class ChallengeCrewRanking;

class ChallengeDetailScreen : public QWidget {
  Q_OBJECT
 public:
  ChallengeDetailScreen(providers::ProviderContainer& c, const QString& challengeId, QWidget* parent = nullptr);
  ~ChallengeDetailScreen() override;

  void rebuildNow();
  const QString& challengeId() const { return id_; }
  // The manager menu's entries as offered now ("edit", "activate", ...).
  QStringList menuActions() const { return menuActions_; }
  void runMenuAction(const QString& key);
  MyAttemptsPanel* attemptsPanel() const;
  bool startOffered() const { return startOffered_; }
  // The progress block's numbers ("7.5/20"), empty without the block.
  QString progressText() const { return progressText_; }

 private:
  void rebuild();
  void buildBody(const db::ClubChallenge& c, kit::LazyColumn* column);
  struct Ranking;
  // The ranking's scores, best first, with the names.
  std::shared_ptr<Ranking> rankingOf(const db::ClubChallenge& c);
  QWidget* rankingLine(const db::ClubChallenge& c, int i, QWidget* parent);
  // Everything the page shows but the ranking's entries and the crews.
  QString pageKey(const db::ClubChallenge& c);
  // Swaps the built entries whose content changed and the crews.
  void refreshRanking(const db::ClubChallenge& c);
  // One entry of the ranking with its reactions.
  QWidget* rankingEntry(const db::ClubChallenge& c, const db::ClubChallengeScore& score, int rank,
                        const QHash<QString, QString>& names, bool manages, const AppThemeData& theme,
                        const QColor& muted, QWidget* parent);
  void activate(const db::ClubChallenge& c);
  void saveAsTemplate(const db::ClubChallenge& c);
  void duplicate(const db::ClubChallenge& c);
  void remove(const db::ClubChallenge& c);

  ChallengeSession s_;
  QString id_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  kit::LazyColumn* scroll_ = nullptr;
  QPointer<MyAttemptsPanel> panel_;
  QStringList menuActions_;
  bool startOffered_ = false;
  QString progressText_;
  std::optional<db::ClubChallenge> shown_;
  std::shared_ptr<Ranking> ranking_;
  std::vector<QPointer<QWidget>> entries_;  // the built entries by rank
  QPointer<ChallengeCrewRanking> crews_;
  QString pageKey_;

  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
  providers::StreamPtr<std::vector<db::ClubChallengeScore>> scores_;  // the challenge's
  providers::DerivedPtr<std::vector<db::ClubChallengeAward>> awards_;
  providers::DerivedPtr<std::vector<db::ClubChallengeImage>> images_;
  providers::StreamPtr<std::vector<db::Player>> players_;
};

}  // namespace kx::clubchallenges
