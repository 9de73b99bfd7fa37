/*
 * Lets a row and a column be set for each participant and hands all cells to the repository in one
 * call. The order of lines_ is both the order on screen and the order in which blank columns are
 * filled. Typing or dragging marks the guard as unsaved, and its changed signal updates the Save
 * button and shortcut. A drop goes through onReorderItem, which rewrites both fields of every line
 * from its new place. save() reads the texts back, has them checked and completed, and closes the
 * screen only when the repository call did not throw.
 */
#include "features/games/quick_assign_screen.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "core/db/display_names.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/util/errors.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/ladder_support.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/drag_handle.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::games {

namespace tx = texts::ladder;
using M = LadderMetrics;

namespace {
const char* const kLineMime = "application/x-kugelix-assign-line";

// A number typed by the user: digits only, blanks around ignored.
std::optional<int64_t> numberOf(const QString& text) {
  // Empty text and a number too large for 64 bits fail just as letters do. A minus sign parses, so
  // the caller still has to test for values below 1.
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace

// Works in three passes: parse every line, reserve the typed cells, then fill the blanks. Cells
// are only written in the last pass, so a result with an error has no cells.
AssignCells collectAssignCells(const std::vector<AssignInput>& lines, const AppLocalizations& l) {
  AssignCells out;
  struct Parsed {
    QString id;
    int64_t row;
    std::optional<int64_t> slot;
  };
  // A slot left empty here means that the last pass has to choose one.
  std::vector<Parsed> parsed;
  for (const auto& line : lines) {
    const auto row = numberOf(line.row);
    if (!row || *row < 1) {
      out.error = l(tx::rowMissing);
      return out;
    }
    auto slot = numberOf(line.column);
    if (slot && *slot < 1) slot.reset();
    parsed.push_back({line.playerId, *row, slot});
  }
  // The used columns of each row. Typed columns are all entered before any blank is filled,
  // otherwise a blank early in the list could take a cell that a later line names.
  std::map<int64_t, std::set<int64_t>> taken;
  for (const auto& p : parsed) {
    if (!p.slot) continue;
    if (!taken[p.row].insert(*p.slot).second) {
      out.error =
          l(tx::cellTwiceA) + QString::number(p.row) + l(tx::cellTwiceB) + QString::number(*p.slot) + l(tx::cellTwiceC);
      return out;
    }
  }
  for (auto& p : parsed) {
    if (!p.slot) {
      // Three lines in row 2 with the columns blank, 1, blank: 1 is already reserved, so the first
      // line gets 2 and the third gets 3. Each pick is inserted so that the next blank skips it.
      auto& used = taken[p.row];
      int64_t s = 1;
      while (used.count(s)) ++s;
      used.insert(s);
      p.slot = s;
    }
    out.cells.push_back({p.id, Cell{p.row, *p.slot}});
  }
  return out;
}

QuickAssignScreen::QuickAssignScreen(providers::ProviderContainer& c, QString tournamentId,
                                     std::vector<TournamentWithPlayer> participants, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("QuickAssignScreen"));
  setAcceptDrops(true);
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  guard_ = new UnsavedChangesGuard(this, l);
  connect(guard_, &UnsavedChangesGuard::changed, this, [this] { updateSave(); });

  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("QuickAssignPage"), .back = true});
  // Drops the page's own handling of the back button; otherwise it would act beside back() and
  // could pass by the question about unsaved entries.
  disconnect(page_->backButton(), nullptr, page_, nullptr);
  connect(page_->backButton(), &QToolButton::clicked, this, [this] { back(); });
  page_->setTitle(l(tx::quickAssignTitle));
  saveButton_ = kit::makeButton(kit::ButtonKind::text, l(tx::save), {.parent = page_, .look = kit::ButtonLook::form});
  saveButton_->setObjectName(QStringLiteral("SaveButton"));
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  page_->addAction(saveButton_);
  shortcut_ = new SaveShortcut(this);

  auto* body = page_->bodyLayout();
  auto* hint =
      styledLabel(l(tx::quickAssignHint), theme.text.bodySmall, theme, &ColorScheme::outline, page_->bodyWidget());
  hint->setObjectName(QStringLiteral("QuickAssignHint"));
  hint->setWordWrap(true);
  hint->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  body->addWidget(hint);
  auto* divider = new QFrame(page_->bodyWidget());
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  QPalette dp = divider->palette();
  dp.setColor(QPalette::WindowText, theme.scheme.outlineVariant);
  divider->setPalette(dp);
  body->addWidget(divider);

  auto* scroll = new QScrollArea(page_->bodyWidget());
  scroll->setObjectName(QStringLiteral("QuickAssignList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget(scroll);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
  listLayout_->setSpacing(0);
  scroll->setWidget(list_);
  body->addWidget(scroll, 1);

  // Stable, so participants with equal positions keep the order they came in, which also decides
  // who gets the lower free column.
  std::stable_sort(participants.begin(), participants.end(), [](const auto& a, const auto& b) {
    return a.participant.currentPosition < b.participant.currentPosition;
  });
  lines_.resize(participants.size());
  for (size_t i = 0; i < participants.size(); ++i) {
    // The participant has to be in place before buildLine, which reads the id, name and cell from
    // it and stores the widget pointers in the same line.
    lines_[i].p = std::move(participants[i]);
    lines_[i].widget = buildLine(lines_[i]);
  }
  relayout();
  updateSave();
}

QuickAssignScreen::~QuickAssignScreen() = default;

// Returns the captioned box for the layout and hands the field itself out through edit, so the
// caller can keep both.
QWidget* QuickAssignScreen::numberField(const QString& label, const QString& value, QLineEdit*& edit, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::xxs);
  auto* caption = styledLabel(label, theme.text.labelSmall, theme, onSurfaceVariantOf, box);
  caption->setAlignment(Qt::AlignHCenter);
  v->addWidget(caption);
  edit = new QLineEdit(value, box);
  edit->setAlignment(Qt::AlignCenter);
  // Lets the field be empty, since a blank column is a valid entry, but keeps signs and letters
  // from being typed.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*\\d*\\s*")), edit));
  edit->setInputMethodHints(Qt::ImhDigitsOnly);
  v->addWidget(edit);
  box->setFixedWidth(M::assignFieldWidth);
  // Connected after the starting value is set, so building the lines does not count as a change.
  connect(edit, &QLineEdit::textChanged, this, [this] { guard_->markUnsaved(); });
  return box;
}

QWidget* QuickAssignScreen::buildLine(Line& line) {
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  auto* w = new QWidget(list_);
  w->setObjectName(QStringLiteral("AssignLine_") + line.p.player.id);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
  h->setSpacing(Spacing::m);
  // Lines move by their handle only.
  line.handle =
      new DragHandle(QString::fromLatin1(kLineMime), line.p.player.id.toUtf8(), &ColorScheme::outline, theme, w);
  h->addWidget(line.handle);
  h->addWidget(
      PlayerInitialsAvatar::forPlayer(line.p.player, M::assignAvatarRadius, theme, PlayerPhotoSource::standard(), w));
  auto* name = styledLabel(db::PlayerDisplayName::displayName(line.p.player), theme.text.bodyLarge, theme,
                           &ColorScheme::onSurface, w);
  // Names are data: without this, QLabel could take one that looks like markup for rich text.
  name->setTextFormat(Qt::PlainText);
  name->setMinimumWidth(0);
  // The name takes whatever width is left; a long one is cut off instead of pushing the number
  // fields out.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  h->addWidget(name, 1);
  h->addWidget(numberField(l(tx::row), QString::number(line.p.participant.currentRow), line.row, w));
  h->addWidget(numberField(l(tx::column), QString::number(line.p.participant.currentSlot), line.column, w));
  return w;
}

// Deleting the layout items leaves the widgets alive, as list_ owns them. They are added again in
// the order of lines_, with a new stretch at the end that keeps a short list at the top.
void QuickAssignScreen::relayout() {
  while (listLayout_->count() > 0) delete listLayout_->takeAt(0);
  for (auto& line : lines_) listLayout_->addWidget(line.widget);
  listLayout_->addStretch(1);
}

std::vector<AssignInput> QuickAssignScreen::lines() const {
  std::vector<AssignInput> out;
  for (const auto& line : lines_) out.push_back({line.p.player.id, line.row->text(), line.column->text()});
  return out;
}

// at() throws for an index out of range; a negative one turns into a huge size_t and throws as
// well.
QLineEdit* QuickAssignScreen::rowField(int i) const { return lines_.at(size_t(i)).row; }
QLineEdit* QuickAssignScreen::columnField(int i) const { return lines_.at(size_t(i)).column; }
QWidget* QuickAssignScreen::handle(int i) const { return lines_.at(size_t(i)).handle; }
bool QuickAssignScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }
bool QuickAssignScreen::saveEnabled() const { return guard_->hasUnsavedChanges() && !saving_; }

// Sets button, text colour and shortcut from the same condition. When saving is off the shortcut
// gets an empty function, so it holds no way into save().
void QuickAssignScreen::updateSave() {
  const bool on = saveEnabled();
  saveButton_->setEnabled(on);
  const auto& theme = currentAppTheme();
  QPalette pal = saveButton_->palette();
  pal.setColor(QPalette::ButtonText, on ? theme.scheme.primary : onSurfaceVariantOf(theme));
  saveButton_->setPalette(pal);
  shortcut_->setSaveAction(on ? std::function<void()>([this] { save(); }) : std::function<void()>());
}

void QuickAssignScreen::onReorderItem(int from, int to) {
  const int n = int(lines_.size());
  // Also returns for an empty list, where the clamp below would get an upper bound of -1.
  if (from < 0 || from >= n) return;
  to = std::clamp(to, 0, n - 1);
  if (from != to) {
    // Copied before the erase. With A B C D, moving 0 to 2 leaves B C D and then gives B C A D.
    Line moved = lines_[size_t(from)];
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, moved);
  }
  // Runs even if the line stayed where it was, so a drop in place still replaces typed cells. In
  // that case the texts may not change and emit nothing, hence the explicit markUnsaved.
  applySequentialLayout();
  relayout();
  guard_->markUnsaved();
}

void QuickAssignScreen::applySequentialLayout() {
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Ladder positions count from 1, list indexes from 0.
    const auto [row, slot] = PyramidLogic::rowSlotOfPosition(int(i) + 1);
    lines_[i].row->setText(QString::number(row));
    lines_[i].column->setText(QString::number(slot));
  }
}

int QuickAssignScreen::dropIndexAt(const QPoint& pos) const {
  std::vector<QWidget*> rows;
  for (const auto& line : lines_) rows.push_back(line.widget);
  // Mapped into the list's coordinates so that the scroll offset is taken into account.
  return dropIndexAmong(rows, list_->mapFrom(this, pos).y());
}

void QuickAssignScreen::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(kLineMime))) e->acceptProposedAction();
}

void QuickAssignScreen::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(kLineMime))) e->acceptProposedAction();
}

void QuickAssignScreen::dropEvent(QDropEvent* e) {
  const QString id = QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kLineMime)));
  const auto it = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.p.player.id == id; });
  // The id belongs to no line here: the drop is left unaccepted and nothing moves.
  if (it == lines_.end()) return;
  const int from = int(it - lines_.begin());
  int to = dropIndexAt(e->position().toPoint());
  // The place counted before removal: past the line itself it shifts by one.
  if (to > from) --to;
  e->acceptProposedAction();
  onReorderItem(from, to);
}

void QuickAssignScreen::back() {
  if (guard_->canPop()) return nav::screenHost().popScreen(this);
  // The answer may come after the screen is gone, so the callbacks hold a pointer that turns null
  // with it.
  QPointer<QuickAssignScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        if (self) self->save();
      },
      [self] {
        if (self) nav::screenHost().popScreen(self);
      });
}

void QuickAssignScreen::save() {
  // Keeps a second trigger from starting another save while one is running.
  if (saving_ || !guard_->hasUnsavedChanges()) return;
  const auto& l = ladderL10n();
  // Checked before saving_ is raised, so a refused entry leaves the screen open and Save still
  // enabled.
  const auto collected = collectAssignCells(lines(), l);
  if (!collected.error.isEmpty()) {
    KugelixSnackBar::showOnMessenger(this, collected.error, std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  saving_ = true;
  updateSave();
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().assignPositions(tournamentId_, collected.cells);
  } catch (const std::exception& e) {
    // A refusal in the member's words; the entries stay.
    saving_ = false;
    updateSave();
    kit::showFailure(this, e);
    return;
  }
  saving_ = false;
  guard_->markSaved();
  nav::screenHost().popScreen(this);
}

}  // namespace kx::games

#include "moc_quick_assign_screen.cpp"
