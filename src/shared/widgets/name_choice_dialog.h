#pragma once
// The one question every place asks where a typed or imported name fits
// club players: which of them is meant, or someone else (a new guest of
// that name). Never the first of two namesakes taken silently.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"

class QWidget;

namespace kx {

struct NameChoice {
  std::optional<QString> playerId;  // none: someone else, a new guest
};

// Waits for the answer; none when cancelled.
std::optional<NameChoice> askWhichPlayer(QWidget* parent, const QString& typed, const std::vector<db::Player>& fits);
// The same without waiting.
void askWhichPlayerAsync(QWidget* parent, const QString& typed, const std::vector<db::Player>& fits,
                         std::function<void(std::optional<NameChoice>)> done);

}  // namespace kx
