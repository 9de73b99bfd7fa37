/*
 * Lets the user spread players over teams by dragging rows or through a combo box in each row. The
 * map assignment_, from player id to team index, is the central state: assign and autoAssign
 * change it, rebuild the boxes from it and report the result of currentTeams through onChanged_.
 * Name fields are kept per team index in names_ and outlive the boxes, so typed names survive a
 * rebuild. Typing a name reports the teams without rebuilding. Dragging is limited to desktop
 * systems, while the combo box is there on all of them.
 */
#include "shared/turnier_setup/team_composition_step.h"

#include "shared/style/appearance_change.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "shared/widgets/kit.h"
#include "shared/turnier_setup/player_drag_row.h"
#include "shared/turnier_setup/random_teams.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_dialog_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace dt = texts::turnierDialogs;

namespace {
// The rows send a player's id under this type and the boxes react to no other, so a drag of
// foreign text or files is ignored.
const char* kTeamPlayerMime = "application/x-kugelix-player-id";

// Indices count from 0, titles from 1: index 0 is shown as number 1.
QString teamTitle(int index) { return kit::l10n()(dt::team) + QLatin1Char(' ') + QString::number(index + 1); }

// A framed box of one team (or of the unassigned players) that takes drops.
class TeamBox : public QWidget {
 public:
  TeamBox(std::optional<int> team, const AppThemeData& theme, std::function<bool(const QString&)> accepts,
          std::function<void(const QString&)> dropped, QWidget* parent)
      : QWidget(parent), team_(team), theme_(theme), accepts_(std::move(accepts)), dropped_(std::move(dropped)) {
    setAcceptDrops(TeamCompositionStep::desktop());
    setAttribute(Qt::WA_StyledBackground, false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = theme_.scheme;
    QColor bg = team_ ? QColor(Qt::transparent) : surfaceHighestOf(theme_);
    if (hover_) bg = withOpacity(s.primary, 0.06);
    p.setBrush(bg);
    p.setPen(QPen(hover_ ? s.primary : s.outlineVariant, hover_ ? 2 : 1));
    // The frame is drawn one unit inside the widget, so the two-unit pen used while hovering, half
    // of which lies outside the line, is not cut off at the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    // Returning without accepting keeps the drop away from this box. That covers foreign data as
    // well as players for whom accepts_ says no, and the hover frame stays off in both cases.
    if (!e->mimeData()->hasFormat(kTeamPlayerMime)) return;
    if (!accepts_(QString::fromUtf8(e->mimeData()->data(kTeamPlayerMime)))) return;
    hover_ = true;
    update();
    e->acceptProposedAction();
  }
  void dragLeaveEvent(QDragLeaveEvent*) override {
    hover_ = false;
    update();
  }
  void dropEvent(QDropEvent* e) override {
    hover_ = false;
    update();
    const QString id = QString::fromUtf8(e->mimeData()->data(kTeamPlayerMime));
    e->acceptProposedAction();
    // The callback ends in rebuild(), which clears away the boxes including this one, so it waits
    // until the drop event is finished. The lambda carries its own copy of the callback because
    // the member may vanish while it runs.
    QTimer::singleShot(0, this, [d = dropped_, id] { d(id); });
  }

 private:
  std::optional<int> team_;
  AppThemeData theme_;
  std::function<bool(const QString&)> accepts_;
  std::function<void(const QString&)> dropped_;
  bool hover_ = false;
};

}  // namespace

bool TeamCompositionStep::desktop() {
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX) || defined(Q_OS_MACOS)
  return true;
#else
  return false;
#endif
}

// The team size is raised to at least 1, because teamCount and autoAssign divide by it.
TeamCompositionStep::TeamCompositionStep(std::vector<CompositionCandidate> players, int teamSize,
                                         std::function<void(std::vector<TeamEntry>)> onChanged,
                                         const AppThemeData& theme, QWidget* parent)
    : QWidget(parent),
      players_(std::move(players)),
      teamSize_(std::max(1, teamSize)),
      onChanged_(std::move(onChanged)),
      theme_(theme),
      rng_(std::make_shared<RandomSource>()) {
  followTheme(this, theme_);
  setObjectName(QStringLiteral("TeamCompositionStep"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  const auto& l = kit::l10n();
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text(l(dt::composeTeams), theme_.text.titleSmall, theme_, &ColorScheme::onSurface, false, this),
                  1);
  auto* shuffle = kit::makeButton(kit::ButtonKind::text, l(dt::assignRandomly),
                                  {.icon = kit::icons::shuffle, .parent = this, .theme = &theme_});
  shuffle->setObjectName(QStringLiteral("assignRandomly"));
  connect(shuffle, &QPushButton::clicked, this, [this] { autoAssign(); });
  head->addWidget(shuffle);
  col->addLayout(head);
  // A hidden parent for the name fields while they stand in no box. It has to exist before the
  // first rebuild(), which creates fields and passes it on.
  holder_ = new QWidget(this);
  holder_->hide();
  boxes_ = new QVBoxLayout;
  boxes_->setSpacing(Spacing::s);
  col->addLayout(boxes_);
  // Assigns without drawing or reporting; the boxes are then built once below.
  autoAssign(false, false);
  rebuild();
  // The first report waits for the event loop, so onChanged_ does not run before the constructor
  // has returned and the caller holds the finished step.
  QTimer::singleShot(0, this, [this] { emitTeams(); });
}

// Rounds up, so that a remainder gets a team of its own: 7 players in teams of 2 give (7 + 1) / 2
// = 4. With no players the division gives 0 and the result is still 1, which keeps one box on
// show.
int TeamCompositionStep::teamCount() const {
  const int n = int(players_.size());
  return std::max(1, (n + teamSize_ - 1) / teamSize_);
}

// Shuffles a copy, so players_ keeps its order for display, and cuts it into runs of teamSize_.
// With 7 players and a size of 2, positions 0 and 1 go to index 0 and position 6 goes alone to
// index 3. Earlier manual assignments are discarded, while typed names stay with their team index.
void TeamCompositionStep::autoAssign(bool emitTeamsNow, bool notify) {
  std::vector<CompositionCandidate> shuffled = players_;
  rng_->shuffle(shuffled);
  assignment_.clear();
  for (int i = 0; i < int(shuffled.size()); ++i) assignment_.insert(shuffled[size_t(i)].id, i / teamSize_);
  if (notify) rebuild();
  if (emitTeamsNow) emitTeams();
}

// None takes the player out of the teams. Neither the index nor the team's size is checked here:
// an index out of range makes the player count as unassigned through validIndex, and a team may
// grow beyond teamSize_.
void TeamCompositionStep::assign(const QString& playerId, std::optional<int> teamIndex) {
  if (teamIndex) assignment_.insert(playerId, *teamIndex);
  else assignment_.remove(playerId);
  rebuild();
  emitTeams();
}

// Guards the indexing by team in rebuild and currentTeams. A player without an entry, or with an
// index outside 0 to teamCount() - 1, is unassigned; with 3 teams, index 3 is already outside.
bool TeamCompositionStep::validIndex(const QString& id) const {
  auto it = assignment_.constFind(id);
  return it != assignment_.constEnd() && *it >= 0 && *it < teamCount();
}

std::optional<int> TeamCompositionStep::teamOf(const QString& playerId) const {
  if (!validIndex(playerId)) return std::nullopt;
  return assignment_.value(playerId);
}

// Collects the members in the order of players_, whatever the order of assignment. Unassigned
// players do not appear.
std::vector<TeamEntry> TeamCompositionStep::currentTeams() const {
  std::vector<TeamEntry> buckets(static_cast<size_t>(teamCount()));
  for (const auto& p : players_)
    if (validIndex(p.id)) buckets[size_t(assignment_.value(p.id))].playerIds << p.id;
  std::vector<TeamEntry> out;
  for (int i = 0; i < int(buckets.size()); ++i) {
    TeamEntry t = buckets[size_t(i)];
    // Empty teams are left out, so positions in the result can differ from the box numbers: if
    // boxes 1 and 3 are filled, box 3 becomes the second entry. The name is therefore looked up by
    // box index, and a blank one leaves t.name untouched.
    if (t.playerIds.isEmpty()) continue;
    auto it = names_.find(i);
    if (it != names_.end()) {
      const QString n = it->second->text().trimmed();
      if (!n.isEmpty()) t.name = n;
    }
    out.push_back(std::move(t));
  }
  return out;
}

void TeamCompositionStep::emitTeams() {
  if (onChanged_) onChanged_(currentTeams());
}

// Null until a box with a name field has been built for this index, and thus for teams of one
// player too.
QLineEdit* TeamCompositionStep::nameField(int teamIndex) const {
  auto it = names_.find(teamIndex);
  return it == names_.end() ? nullptr : it->second;
}

// Creates the field of a team at its first use and returns the same one afterwards, with the text
// typed so far.
QLineEdit* TeamCompositionStep::ctlFor(int teamIndex) {
  auto it = names_.find(teamIndex);
  if (it != names_.end()) return it->second;
  auto* edit = new QLineEdit(holder_);
  edit->setObjectName(QStringLiteral("compositionTeamName"));
  edit->setClearButtonEnabled(false);
  // textEdited fires for the user's typing but not for setText, so code that sets a name has to
  // call emitTeams itself.
  connect(edit, &QLineEdit::textEdited, this, [this] { emitTeams(); });
  names_[teamIndex] = edit;
  return edit;
}

bool TeamCompositionStep::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }

QWidget* TeamCompositionStep::box(std::optional<int> teamIndex,
                                  const std::vector<const CompositionCandidate*>& members) {
  const auto& l = kit::l10n();
  auto accepts = [this, teamIndex](const QString& id) {
    // Looked up when a drag arrives, not when the box is built. A box refuses the players it
    // already holds; the unassigned box does so too, as none equals none.
    const auto current = teamOf(id);
    return current != teamIndex;
  };
  auto dropped = [this, teamIndex](const QString& id) { assign(id, teamIndex); };
  auto* b = new TeamBox(teamIndex, theme_, accepts, dropped, this);
  b->setObjectName(teamIndex ? QStringLiteral("compositionTeamBox") : QStringLiteral("compositionUnassignedBox"));
  auto* col = new QVBoxLayout(b);
  col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  col->setSpacing(Spacing::xs);
  auto* head = new QHBoxLayout;
  head->addWidget(
      iconLabel(teamIndex ? kit::icons::groups : kit::icons::personOutline, 18, onSurfaceVariantOf, theme_, b));
  if (!teamIndex) {
    head->addWidget(kit::text(l(dt::unassigned), theme_.text.labelLarge, theme_, &ColorScheme::onSurface, false, b), 1);
  } else if (teamSize_ == 1) {
    // A team of one shows just its title. No field is created, so it gets no name from this step.
    head->addWidget(kit::text(teamTitle(*teamIndex), theme_.text.labelLarge, theme_, &ColorScheme::onSurface, false, b),
                    1);
  } else {
    QLineEdit* edit = ctlFor(*teamIndex);
    QStringList names;
    for (const auto* m : members) names << m->name;
    // The label stands above the field, so it stays once a name is typed;
    // the hint while empty is the players' names.
    const QString caption = teamTitle(*teamIndex) + QStringLiteral(" — ") + l(dt::teamName);
    edit->setPlaceholderText(names.join(QStringLiteral(" / ")));
    edit->setToolTip(caption);
    auto* field = new QWidget(b);
    auto* fc = new QVBoxLayout(field);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->setSpacing(2);
    auto* label = kit::text(caption, theme_.text.bodySmall, theme_, onSurfaceVariantOf, false, field);
    label->setObjectName(QStringLiteral("compositionTeamLabel"));
    fc->addWidget(label);
    edit->setParent(field);
    // Changing the parent hides a widget, so the field taken over from holder_ or an old box has
    // to be shown again.
    edit->show();
    fc->addWidget(edit);
    head->addWidget(field, 1);
    auto* dice = kit::makeIconButton(kit::icons::dice, l(dt::randomNameTitle), {.parent = b, .theme = &theme_});
    dice->setObjectName(QStringLiteral("compositionDice"));
    const int index = *teamIndex;
    connect(dice, &QToolButton::clicked, this, [this, index] {
      // Names in the other teams' fields count as used; this team's own name does not, since it is
      // about to be replaced.
      QSet<QString> used;
      for (const auto& [i, e] : names_)
        if (i != index && !e->text().trimmed().isEmpty()) used.insert(e->text().trimmed());
      QPointer<TeamCompositionStep> self(this);
      auto picked = showRandomTeamNamePicker(this, used);
      // The step may have been destroyed while the picker was open, so `self` is tested before any
      // member is touched.
      if (!picked || !self) return;
      QLineEdit* e = ctlFor(index);
      e->setText(*picked);
      e->setCursorPosition(int(picked->size()));
      emitTeams();
    });
    head->addWidget(dice);
  }
  head->addWidget(
      kit::text(QString::number(members.size()), theme_.text.labelMedium, theme_, onSurfaceVariantOf, false, b));
  col->addLayout(head);
  if (members.empty()) {
    col->addWidget(kit::muted(desktop() ? l(dt::dragHere) : l(dt::unassigned), theme_, false, b));
  }
  for (const auto* m : members) {
    auto* row = new PlayerDragRow(m->id, m->name, QString::fromLatin1(kTeamPlayerMime), b);
    row->setDragEnabled(TeamCompositionStep::desktop());
    row->setObjectName(QStringLiteral("compositionPlayer"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    if (desktop()) h->addWidget(iconLabel(kit::icons::dragHandle, 18, onSurfaceVariantOf, theme_, row));
    h->addWidget(kit::text(m->name, theme_.text.bodyMedium, theme_, &ColorScheme::onSurface, false, row), 1);
    auto* combo = new QComboBox(row);
    combo->setObjectName(QStringLiteral("compositionAssign"));
    combo->addItem(l(dt::unassigned), -1);
    for (int t = 0; t < teamCount(); ++t) combo->addItem(teamTitle(t), t);
    // The unassigned entry with data -1 comes first, which shifts the teams by one: team index 1
    // is at position 2.
    combo->setCurrentIndex(teamIndex ? *teamIndex + 1 : 0);
    const QString id = m->id;
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo, id](int) {
      const int v = combo->currentData().toInt();
      // The choice is read at once, but assign runs later, because its rebuild clears away the
      // combo box whose signal is still being handled. `activated` reports the user's choices
      // only, so the setCurrentIndex above triggers nothing.
      QTimer::singleShot(0, this, [this, id, v] { assign(id, v < 0 ? std::nullopt : std::optional<int>(v)); });
    });
    h->addWidget(combo);
    col->addWidget(row);
  }
  return b;
}

// Clears all boxes and builds them anew from assignment_. The name fields are passed as widgets to
// keep, so that they go to holder_ instead of ending with their boxes.
void TeamCompositionStep::rebuild() {
  std::vector<QWidget*> keep;
  for (const auto& [i, e] : names_) keep.push_back(e);
  kit::clearLayout(boxes_, keep, holder_);
  // The lists point into players_, which must not change until the boxes are built; the rows take
  // ids and names from there.
  std::vector<std::vector<const CompositionCandidate*>> teams(static_cast<size_t>(teamCount()));
  std::vector<const CompositionCandidate*> unassigned;
  for (const auto& p : players_) {
    if (validIndex(p.id)) teams[size_t(assignment_.value(p.id))].push_back(&p);
    else unassigned.push_back(&p);
  }
  // On the desktop the unassigned box stays even when empty, as the place to drop a player who is
  // to leave a team. Elsewhere it appears only when someone is unassigned.
  if (!unassigned.empty() || desktop()) boxes_->addWidget(box(std::nullopt, unassigned));
  for (int t = 0; t < teamCount(); ++t) boxes_->addWidget(box(t, teams[size_t(t)]));
}

}  // namespace kx

#include "moc_team_composition_step.cpp"
