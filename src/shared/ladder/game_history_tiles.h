#pragma once
// One row of a game history: both players with their position change, the
// score with the winner's trophy, the date line and notes, and the "new"
// ribbon. The wide form faces the players across the score; the narrow form
// gives each player a line.
#include <QFrame>
#include <QString>
#include <optional>

#include "core/design/theme_data.h"
#include "core/repositories/games_repository.h"
#include "l10n/text.h"

namespace kx {

struct GameTileData {
  const GameWithPlayers* game = nullptr;
  QString subtitle;
  bool isNew = false;
  std::optional<QString> currentPlayerId;
};

// "#7→#4" for a rise, "#3" when unchanged.
QString positionDeltaText(int64_t before, int64_t after);
// The date line: "yMEd", with "Hm" when the time is not midnight.
QString gameDateText(const Timestamp& playedAt, Language lang);

class GameHistoryTile : public QFrame {
  Q_OBJECT
 public:
  // `narrow`: one line per player (windows under 520 pixels).
  GameHistoryTile(const GameTileData& data, bool narrow, const AppThemeData& theme, QWidget* parent = nullptr);
  bool narrow() const { return narrow_; }
  bool isNew() const { return isNew_; }
  const QString& gameId() const { return gameId_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool narrow_;
  bool isNew_;
  QString gameId_;
  AppThemeData theme_;
};

}  // namespace kx
