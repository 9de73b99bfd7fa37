#pragma once
// The pages of the club challenge area, opened from the list, its cards and
// the detail page.
#include <QString>
#include <QWidget>
#include <optional>

#include "core/challenges/challenge_templates.h"
#include "core/db/tables/club_challenges.h"

namespace kx::providers {
class ProviderContainer;
}

namespace kx::clubchallenges {

enum class ChallengeSection { progress, battle, badges, ranking, profile };
enum class ChallengeBoard { weekly, season, hallOfFame, trophies };
inline constexpr ChallengeBoard kChallengeBoards[] = {ChallengeBoard::weekly, ChallengeBoard::season,
                                                      ChallengeBoard::hallOfFame, ChallengeBoard::trophies};

// How the editor starts: an existing challenge, a template, or blank.
struct EditorStart {
  std::optional<QString> challengeId;
  std::optional<ChallengeTemplateData> templateData;
  std::optional<QString> diagramAsset;
  std::optional<QString> catalogType;
};

class ChallengePages {
 public:
  QWidget* detail(providers::ProviderContainer& c, const QString& challengeId);
  QWidget* editor(providers::ProviderContainer& c, const EditorStart& start);
  QWidget* catalog(providers::ProviderContainer& c);
  QWidget* board(providers::ProviderContainer& c, ChallengeBoard b);
  QWidget* section(providers::ProviderContainer& c, ChallengeSection s);
  // The attempt sheet over `from`.
  void recordSheet(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                   const QString& playerId);
  // Decodes a template's stored text and opens the editor with it; an
  // unreadable one shows an error and opens nothing.
  void openTemplate(QWidget* from, providers::ProviderContainer& c, const QString& data);
};

ChallengePages& challengePages();

}  // namespace kx::clubchallenges
