/*
 * Draws the ladder from two streams, the participants and the tournaments, together with the
 * current player and the read-only mode. A change in any of these goes through the rebuild
 * scheduler, which replaces the whole body instead of patching single rows. The participants
 * decide whether a loading, error, empty or filled body appears; the other sources only decide
 * which rows are highlighted or can be tapped. A tapped row opens a sheet whose entries call the
 * routes registered for the ladder.
 */
#include "shared/ladder/bagtag_ladder_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "shared/widgets/kit.h"
#include "core/providers/tournament_providers.h"
#include "shared/ladder/ladder_sheet.h"
#include "shared/ladder/ladder_support.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace tx = texts::ladder;
using M = LadderMetrics;

namespace {

// One line of the ladder. It copies what it shows during construction and keeps only the tap
// callback; an empty callback makes the line inert, without chevron or hand cursor.
class LadderRow : public QFrame {
 public:
  LadderRow(const TournamentWithPlayer& p, bool self, std::function<void()> tap, const AppThemeData& theme,
            QWidget* parent)
      : QFrame(parent), tap_(std::move(tap)) {
    setObjectName(QStringLiteral("LadderRow"));
    const auto& sc = theme.scheme;
    const auto k = kugelixColorsOf(theme);
    const int64_t tag = p.participant.currentPosition;
    // Tag 1 is the top of the ladder and gets the gold border, gold circle and trophy. This is
    // independent of the highlight for the player's own line, so a leader looking at the ladder
    // sees both.
    const bool first = tag == 1;
    const QColor bg = self ? withOpacity(sc.secondaryContainer.isValid() ? sc.secondaryContainer : sc.secondary, 0.5)
                           : withOpacity(surfaceHighestOf(theme), 0.4);
    // The selector ties the style to the object name set above; without it the border and
    // background would also reach the child labels.
    setStyleSheet(
        QStringLiteral("#LadderRow { background: %1; border-radius: 12px; %2 }")
            .arg(bg.name(QColor::HexArgb),
                 first ? QStringLiteral("border: 1.5px solid %1;").arg(withOpacity(k.gold, 0.7).name(QColor::HexArgb))
                       : QString()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    row->setSpacing(0);
    auto* circle =
        styledLabel(QString::number(tag), theme.text.titleMedium.withWeight(700), theme,
                    first ? ThemeColor::fixed(withOpacity(Qt::black, 0.87)) : ThemeColor(&ColorScheme::primary), this);
    circle->setObjectName(QStringLiteral("TagNumber"));
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(M::tagCircle, M::tagCircle);
    // A radius of half the fixed side length turns the square label into a circle, so size and
    // radius must change together.
    circle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;")
            .arg((first ? withOpacity(k.gold, 0.9) : withOpacity(sc.primary, 0.12)).name(QColor::HexArgb))
            .arg(M::tagCircle / 2));
    row->addWidget(circle);
    row->addSpacing(Spacing::m);
    row->addWidget(PlayerInitialsAvatar::forPlayer(p.player, 16, theme, PlayerPhotoSource::standard(), this));
    row->addSpacing(10);
    auto* name = new ElidedLabel(db::PlayerDisplayName::displayName(p.player), this);
    name->setFont(theme.text.bodyLarge.withWeight(self ? 700 : 500).toFont(theme.fontFamily));
    setLabelColor(name, self ? ThemeColor(&ColorScheme::primary) : ThemeColor(&AppThemeData::textColor), theme);
    // The stretch gives the name all remaining width and pushes trophy and chevron to the right
    // edge; a name too long for it is elided.
    row->addWidget(name, 1);
    if (first) row->addWidget(iconLabel(kit::icons::trophy, 20, roles::gold, theme, this));
    if (tap_) {
      row->addWidget(iconLabel(kit::icons::chevronRight, 20, &ColorScheme::outline, theme, this));
      setCursor(Qt::PointingHandCursor);
    }
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the position test lets the user cancel a tap by dragging off the line.
    if (e->button() == Qt::LeftButton && tap_ && rect().contains(e->pos())) tap_();
  }

 private:
  std::function<void()> tap_;
};
}  // namespace

BagtagLadderView::BagtagLadderView(providers::ProviderContainer& c, QString tournamentId, bool standalone,
                                   QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), standalone_(standalone) {
  setObjectName(QStringLiteral("BagtagLadderView"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  auto& tp = providers::tournamentProviders(c);
  // Both streams must be set before the scheduler watches them, because it is handed their raw
  // pointers; the members keep them alive for as long as the view exists.
  participants_ = tp.participantsStreamProvider(tournamentId_);
  tournaments_ = tp.tournamentsStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({participants_.get(), tournaments_.get(), &c.currentPlayerIdProvider(), &c.readOnlyModeProvider()});
  // The first body is built at once, so the view is never shown without one.
  rebuild();
}

void BagtagLadderView::rebuildNow() { rebuilds_->rebuildNow(); }

std::vector<std::pair<QString, bool>> BagtagLadderView::lines() const { return lines_; }

// Each path that returns leaves exactly one new widget in body_ and in the layout, which the next
// call then removes. The recorded lines are cleared first, so they are empty whenever no ladder is
// shown.
void BagtagLadderView::rebuild() {
  if (body_) discardLater(body_);
  body_ = nullptr;
  lines_.clear();
  const auto& l = ladderL10n();
  const auto& theme = themeOf(this);
  const auto& pv = participants_->value();
  // Error and loading share a box of the same minimum height, so the layout keeps its room when
  // one replaces the other.
  if (!pv.hasData()) {
    auto* w = new QWidget(this);
    w->setMinimumHeight(M::historyLoadingHeight);
    if (pv.isError()) (new QVBoxLayout(w))->addWidget(new ErrorState(theme, l, w));
    else (new ProgressCircle(24, 2.5, std::nullopt, w))->centreOnParent();
    body_ = w;
    layout()->addWidget(w);
    return;
  }
  // These pointers lead into the stream's own data and are valid only during this call; anything a
  // row needs later has to be copied.
  std::vector<const TournamentWithPlayer*> sorted;
  for (const auto& p : *pv.data) sorted.push_back(&p);
  if (sorted.empty()) {
    body_ = new EmptyState(kit::icons::tag, l(tx::noTags), std::nullopt, nullptr, theme, this);
    layout()->addWidget(body_);
    return;
  }
  // A lower number is the better tag and comes first. Lines with equal numbers keep the order of
  // the stream, so they do not swap places between rebuilds.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](auto* a, auto* b) { return a->participant.currentPosition < b->participant.currentPosition; });
  const auto me = currentPlayerId(c_);
  const bool readOnly = c_.readOnlyModeProvider().value().dataOr(false);
  std::optional<db::Tournament> tournament;
  for (const auto& t : dataOf(tournaments_))
    if (t.id == tournamentId_) tournament = t;
  // Stays empty when no player is known or the player holds no tag here; then no line offers
  // actions.
  std::optional<int64_t> myTag;
  if (me)
    for (auto* p : sorted)
      if (p->participant.playerId == *me) {
        myTag = p->participant.currentPosition;
        break;
      }

  auto* column = new QWidget(this);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, standalone_ ? Spacing::s : 0, 0, standalone_ ? Spacing::s : 0);
  v->setSpacing(Spacing::xs + 2);
  if (!standalone_) {
    auto* h = styledLabel(l(tx::tagStandings), theme.text.titleSmall.withWeight(600), theme, &AppThemeData::textColor,
                          column);
    h->setContentsMargins(Spacing::m, 0, 0, 0);
    v->addWidget(h);
  }
  for (auto* p : sorted) {
    const QString id = p->participant.playerId;
    const bool self = me && *me == id;
    const bool action = !readOnly && tournament && myTag && !self && p->participant.currentPosition < *myTag;
    lines_.push_back({id, action});
    std::function<void()> tap;
    // The id is captured as a copy because the participant pointer may be stale by the time of the
    // tap.
    if (action) tap = [this, id] { showActions(id); };
    auto* line = new LadderRow(*p, self, tap, theme, column);
    line->setProperty("playerId", id);
    v->addWidget(line);
  }
  // Takes up spare height at the bottom, so a short ladder stays at the top instead of spreading
  // its lines.
  v->addStretch(1);
  if (standalone_) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the column, so discarding body_ removes both.
    scroll->setWidget(column);
    body_ = scroll;
  } else {
    body_ = column;
  }
  layout()->addWidget(body_);
}

// Looks up tournament and player afresh, as either may have changed since the line was drawn, and
// opens nothing if one is unknown. The tag comparison and read-only mode are evaluated in
// rebuild(), not here.
void BagtagLadderView::showActions(const QString& playerId) {
  std::optional<db::Tournament> tournament;
  for (const auto& t : dataOf(tournaments_))
    if (t.id == tournamentId_) tournament = t;
  const auto me = currentPlayerId(c_);
  if (!tournament || !me) return;
  const auto& l = ladderL10n();
  // The sheet's entries run after this function has returned, so they work on copies; the guarded
  // pointer makes them do nothing once the view is gone. A route that is not registered is skipped
  // as well.
  const db::Tournament t = *tournament;
  const QString mine = *me;
  providers::ProviderContainer* c = &c_;
  QPointer<QWidget> from(this);
  LadderSheet::open(this, QStringLiteral("BagtagActions"), {},
                    {
                        {kit::icons::scoreboard, l(tx::recordResult), QString(),
                         [from, c, t, mine, playerId] {
                           if (from && ladderRoutes().gameEntry) ladderRoutes().gameEntry(from, *c, t, mine, playerId);
                         }},
                        {kit::icons::calendar, l(tx::createChallenge), QString(),
                         [from, c, t, playerId] {
                           if (from && ladderRoutes().challengeCreate)
                             ladderRoutes().challengeCreate(from, *c, t, playerId);
                         }},
                    });
}

}  // namespace kx

#include "moc_bagtag_ladder_view.cpp"
