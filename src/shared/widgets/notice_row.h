#pragma once
// A tinted row that says what a screen leaves out and why: a view without
// the right to change it, a member without what taking part needs.
#include <QString>
#include <QWidget>
#include <optional>

#include "core/design/theme_data.h"

namespace kx::kit {

QWidget* noticeRow(char32_t icon, const QString& text, const AppThemeData& theme, QWidget* parent = nullptr);

// What a member lacks to take part (answer, vote, help) and who gives it;
// empty when he has both a linked player and the right to write, and for the
// view-only and scoreboard roles, which never take part.
QString takePartHint(bool hasPlayer, bool mayWrite, std::optional<int64_t> role);

}  // namespace kx::kit
