/*
 * Builds one tile of a game history from widgets and paints the "new" ribbon on top of them. The
 * constructor takes what it needs from the game record: it decides who won and who is the
 * signed-in player, then hands those flags to small builders for name, position change, score and
 * trophy. The same builders serve both forms, so the wide and the narrow tile differ in
 * arrangement but not in content. After construction the tile keeps its flags, the game's id and a
 * copy of the theme, which paintEvent reads for the ribbon.
 */
#include "shared/ladder/game_history_tiles.h"

#include "shared/style/appearance_change.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "shared/ladder/ladder_support.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace tx = texts::ladder;
using M = LadderMetrics;

namespace {

// Position 1 is the top, so a smaller number afterwards is a rise: 7 to 4 gives the upward arrow
// in the success colour, 4 to 7 the downward arrow in the error colour, and equal numbers a
// neutral dash.
QWidget* positionDelta(int64_t before, int64_t after, const AppThemeData& theme, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::xxs);
  const ThemeColor color = after < before   ? ThemeColor(roles::success)
                           : after > before ? ThemeColor(&ColorScheme::error)
                                            : ThemeColor(onSurfaceVariantOf);
  row->addWidget(iconLabel(after < before   ? kit::icons::arrowUpward
                           : after > before ? kit::icons::arrowDownward
                                            : kit::icons::remove,
                           M::deltaIcon, color, theme, w));
  auto* text = styledLabel(positionDeltaText(before, after), theme.text.labelSmall.withWeight(600), theme, color, w);
  text->setObjectName(QStringLiteral("PositionDelta"));
  row->addWidget(text);
  row->addStretch(1);
  return w;
}

QLabel* scoreCell(int64_t score, bool won, const AppThemeData& theme, QWidget* parent) {
  const auto k = kugelixColorsOf(theme);
  const QColor bg = won ? k.success : surfaceHighestOf(theme);
  // The winner's cell has a coloured ground, so its text colour follows the ground's brightness: a
  // grey value above 140 takes black text, anything darker takes white.
  const QColor fg =
      won ? (qGray(k.success.rgb()) > 140 ? QColor(Qt::black) : QColor(Qt::white)) : onSurfaceVariantOf(theme);
  auto* l = styledLabel(QString::number(score), theme.text.bodyMedium.withWeight(700), theme, fg, parent);
  l->setObjectName(won ? QStringLiteral("WinnerScore") : QStringLiteral("LoserScore"));
  l->setAlignment(Qt::AlignCenter);
  l->setFixedWidth(M::scoreCellWidth);
  l->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px; padding: %4px 0;")
                       .arg(bg.name(), fg.name())
                       .arg(Radii::chip)
                       .arg(Spacing::xs));
  return l;
}

QWidget* trophy(bool won, const AppThemeData& theme, QWidget* parent) {
  // The loser gets an empty box as wide as the trophy, so scores and names stay in line whichever
  // side won.
  if (!won) {
    auto* w = new QWidget(parent);
    w->setFixedWidth(M::trophyBox);
    return w;
  }
  auto* l = iconLabel(kit::icons::trophy, M::trophySize, roles::gold, theme, parent);
  l->setObjectName(QStringLiteral("Trophy"));
  l->setFixedWidth(M::trophyBox);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// A missing player record shows as a dash. Being the signed-in player outranks having won: weight
// 700 for oneself, else 600 for the winner and 400 for the loser.
QLabel* nameLabel(const db::Player* p, bool self, bool won, const AppThemeData& theme, QWidget* parent) {
  auto* l = new ElidedLabel(p ? db::PlayerDisplayName::displayName(*p) : QStringLiteral("—"), parent);
  l->setFont(theme.text.bodyLarge.withWeight(self ? 700 : won ? 600 : 400).toFont(theme.fontFamily));
  setLabelColor(l, self ? ThemeColor(&ColorScheme::primary) : ThemeColor(&AppThemeData::textColor), theme);
  l->setObjectName(self ? QStringLiteral("SelfName") : QStringLiteral("PlayerName"));
  return l;
}

QWidget* avatar(const db::Player* p, int radius, const AppThemeData& theme, QWidget* parent) {
  // Without a player record an empty square of the avatar's size holds the place, so the names
  // beside it do not shift.
  if (!p) {
    auto* w = new QWidget(parent);
    w->setFixedSize(2 * radius, 2 * radius);
    return w;
  }
  return PlayerInitialsAvatar::forPlayer(*p, radius, theme, PlayerPhotoSource::standard(), parent);
}
}  // namespace

QString positionDeltaText(int64_t before, int64_t after) {
  // An unchanged position is written once: 3 and 3 give "#3", while 7 and 4 give "#7→#4".
  if (before == after) return QStringLiteral("#") + QString::number(before);
  return QStringLiteral("#%1→#%2").arg(before).arg(after);
}

QString gameDateText(const Timestamp& playedAt, Language lang) {
  // The time is judged in local time, and exactly 00:00 counts as a date without a time. A game at
  // 00:05 still shows its time, since one non-zero field is enough.
  const auto f = playedAt.toLocal().fields();
  if (f.hour != 0 || f.minute != 0)
    return formatDate(u"yMEd", lang, playedAt) + QStringLiteral(" ") + formatDate(u"Hm", lang, playedAt);
  return formatDate(u"yMEd", lang, playedAt);
}

GameHistoryTile::GameHistoryTile(const GameTileData& d, bool narrow, const AppThemeData& theme, QWidget* parent)
    : QFrame(parent), narrow_(narrow), isNew_(d.isNew), gameId_(d.game->game.id), theme_(theme) {
  // The initialiser list has already read through d.game, so the caller must pass a game. The
  // pointer itself is not kept, and the record need not outlive this constructor.
  followTheme(this, theme_);
  setObjectName(narrow ? QStringLiteral("GameHistoryTileNarrow") : QStringLiteral("GameHistoryTile"));
  const auto& g = *d.game;
  // Each game is shown with one winner: when the winner is not the challenger, the opponent's side
  // gets the trophy and the winner's colours.
  const bool leftWon = g.game.winnerId == g.game.challengerId;
  const db::Player* ch = g.challenger.get();
  const db::Player* op = g.opponent.get();
  // Without a current player both self flags stay false and neither name is emphasised.
  const bool selfCh = d.currentPlayerId && *d.currentPlayerId == g.game.challengerId;
  const bool selfOp = d.currentPlayerId && *d.currentPlayerId == g.game.opponentId;
  auto* col = new QVBoxLayout(this);
  // The ribbon is painted and takes no part in the layout, so a new game's left margin grows by
  // the ribbon's width to keep the avatar clear of it.
  col->setContentsMargins(Spacing::l + (d.isNew ? M::ribbonWidth : 0), Spacing::s, Spacing::l, Spacing::s);
  col->setSpacing(Spacing::xxs);
  auto nameBlock = [&](const db::Player* p, bool self, bool won, int64_t before, int64_t after, bool alignEnd) {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(Spacing::xxs);
    auto* n = nameLabel(p, self, won, theme, w);
    if (alignEnd) n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(n);
    auto* delta = positionDelta(before, after, theme, w);
    v->addWidget(delta, 0, alignEnd ? Qt::AlignRight : Qt::AlignLeft);
    return w;
  };
  // In the wide form both name blocks have stretch 1 and share the free width equally, which keeps
  // the score block between them in the middle. The trophy boxes stand on the outer sides of the
  // two scores.
  if (!narrow) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::s);
    row->addWidget(avatar(ch, M::tileAvatar, theme, this));
    row->addWidget(nameBlock(ch, selfCh, leftWon, g.game.posChallengerBefore, g.game.posChallengerAfter, false), 1);
    auto* block = new QHBoxLayout;
    block->setSpacing(0);
    block->addWidget(trophy(leftWon, theme, this));
    block->addWidget(scoreCell(g.game.scoreChallenger, leftWon, theme, this));
    block->addSpacing(Spacing::xs);
    block->addWidget(scoreCell(g.game.scoreOpponent, !leftWon, theme, this));
    block->addWidget(trophy(!leftWon, theme, this));
    row->addLayout(block);
    row->addWidget(nameBlock(op, selfOp, !leftWon, g.game.posOpponentBefore, g.game.posOpponentAfter, true), 1);
    row->addWidget(avatar(op, M::tileAvatar, theme, this));
    col->addLayout(row);
  } else {
    auto line = [&](const db::Player* p, bool self, bool won, int64_t before, int64_t after, int64_t score) {
      auto* row = new QHBoxLayout;
      row->setSpacing(0);
      row->addWidget(avatar(p, M::tileAvatarNarrow, theme, this));
      row->addSpacing(10);
      row->addWidget(nameBlock(p, self, won, before, after, false), 1);
      row->addSpacing(Spacing::s);
      row->addWidget(trophy(won, theme, this));
      row->addWidget(scoreCell(score, won, theme, this));
      col->addLayout(row);
    };
    line(ch, selfCh, leftWon, g.game.posChallengerBefore, g.game.posChallengerAfter, g.game.scoreChallenger);
    // The column already puts xxs between two rows, so only the remainder is added here and the
    // gap comes to sm.
    col->addSpacing(Spacing::sm - Spacing::xxs);
    line(op, selfOp, !leftWon, g.game.posOpponentBefore, g.game.posOpponentAfter, g.game.scoreOpponent);
  }
  QString sub = d.subtitle;
  // Notes share the subtitle's label on a line of their own; absent or empty notes add no blank
  // line.
  if (g.game.notes && !g.game.notes->isEmpty()) sub += QLatin1Char('\n') + *g.game.notes;
  auto* subtitle = styledLabel(sub, theme.text.bodySmall, theme, onSurfaceVariantOf, this);
  subtitle->setObjectName(QStringLiteral("TileSubtitle"));
  subtitle->setWordWrap(true);
  col->addWidget(subtitle);
}

void GameHistoryTile::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (!isNew_) return;
  // The "new" ribbon along the left edge, the word reading upwards.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kugelixColorsOf(theme_);
  // The shadow is shifted one pixel to the right and drawn first, so the ribbon covers all of it
  // but a thin edge.
  p.fillRect(QRect(1, 0, M::ribbonWidth, height()), withOpacity(Qt::black, 0.15));
  p.fillRect(QRect(0, 0, M::ribbonWidth, height()), k.success);
  // With the origin in the ribbon's centre and a quarter turn to the left, the x axis runs up the
  // tile. The text box is therefore as wide as the tile is high: a height of 60 gives x from -30
  // to 30.
  p.translate(M::ribbonWidth / 2.0, height() / 2.0);
  p.rotate(-90);
  QFont f = theme_.text.labelSmall.withWeight(800).toFont(theme_.fontFamily);
  f.setPixelSize(M::ribbonFont);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(-height() / 2.0, -M::ribbonWidth / 2.0, height(), M::ribbonWidth), Qt::AlignCenter,
             ladderL10n()(tx::newRibbon));
}

}  // namespace kx

#include "moc_game_history_tiles.cpp"
