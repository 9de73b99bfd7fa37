/*
 * Turns a typed, imported or scanned list of names into players of the current organization and,
 * on request, into members of a new group. The texts of the rows are kept in one list, with a key,
 * a known flag and a mark for each row in lists beside it, while a small pool of widgets shows the
 * part scrolled into view. Changed texts lead to refreshMarks, which recomputes the marks and ends
 * in bindRows. submit checks the names, asks about duplicates and then about namesakes, and
 * createEntries starts a job whose batches run one by one from the event loop. What a failed job
 * made is remembered in the dialog, so the next attempt reuses it.
 */
#include "features/masterdata/quick_add_players_dialog.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/players/name_rule.h"
#include "shared/widgets/name_choice_dialog.h"
#include "core/diagnostics/error_log.h"
#include "core/import/name_list_import.h"
#include "core/ocr/ocr_providers.h"
#include "shared/masterdata/masterdata_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/scan_image_picker.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "core/providers/masterdata_providers.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {
constexpr int kContentWidth = 460;

const QRegularExpression& whitespaceRuns() {
  static const QRegularExpression re(QStringLiteral("\\s+"));
  return re;
}

// Without a messenger the text is dropped without notice.
void snack(QWidget* messenger, const QString& text, KugelixSnackBarKind kind) {
  if (messenger) KugelixSnackBar::showOnMessenger(messenger, text, std::nullopt, 4000, kind);
}

}  // namespace

// Runs of white space become one space before the ends are trimmed, so "  Anna   MARIA " gives
// "anna maria".
QString normName(const QString& text) {
  return text.toLower().replace(whitespaceRuns(), QStringLiteral(" ")).trimmed();
}

// Blank rows are dropped, so a position in the result is not a row number. Code that has to point
// at a row works on the rows themselves, as refusedRows does.
QStringList quickAddEntries(const QStringList& rows) {
  QStringList out;
  for (const auto& r : rows) {
    const QString t = r.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

// Gives one flag for each row, blank rows included, so that flags and rows share an index. With no
// existing players, "Anna", "" and "anna" give false, false, true: the first of equal names stays
// unmarked.
std::vector<bool> duplicateMarks(const QStringList& rows, const PlayerNameMatcher& existing) {
  std::vector<bool> out(size_t(rows.size()), false);
  QSet<QString> seen;
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].trimmed().isEmpty()) continue;
    // Compared as every typed name is: case, accents and word order aside.
    const QString n = typedNameKey(rows[i]);
    // Looked up before the insert below, otherwise a row would count as its own duplicate.
    out[size_t(i)] = seen.contains(n) || !existing.match(rows[i]).none();
    seen.insert(n);
  }
  return out;
}

// The rule of duplicateMarks for a list whose blanks are already gone: a blank entry would not be
// passed over here. A repeated name is true without asking the matcher again, and the result has
// one flag for each entry in the same order.
std::vector<bool> classifyEntries(const QStringList& entries, const PlayerNameMatcher& existing) {
  std::vector<bool> out;
  QSet<QString> seen;
  for (const auto& e : entries) {
    const QString n = typedNameKey(e);
    if (seen.contains(n)) {
      out.push_back(true);
      continue;
    }
    seen.insert(n);
    out.push_back(!existing.match(e).none());
  }
  return out;
}

// Nickname mode puts the whole entry into both first name and nickname. In full name mode the
// first word is the first name and all the others are the last name: Anna Maria Weiß gives "Anna"
// and "Maria Weiß", and Anna "Mimi" Weiß gives "Anna", "Weiß" and the nickname "Mimi".
QuickAddNames quickAddNames(const QString& entry, PlayerNameMode mode) {
  if (mode == PlayerNameMode::nickname) return {entry, QString(), entry};
  // "Nachname, Vorname": the comma says which is which.
  if (entry.contains(QLatin1Char(','))) {
    const SplitName n = splitWholeName(entry);
    return {n.first, n.last, std::nullopt};
  }
  // A name in quotes is the nickname that people write between first and
  // last name (Anna "Mimi" Weiß), not a part of the last name.
  static const QRegularExpression quoted(
      QStringLiteral("[\"\u201E\u201C\u201D\u00AB\u00BB]\\s*([^\"\u201E\u201C\u201D\u00AB\u00BB]*?)\\s*"
                     "[\"\u201E\u201C\u201D\u00AB\u00BB]"));
  QString rest = entry;
  std::optional<QString> nickname;
  if (const auto m = quoted.match(rest); m.hasMatch()) {
    // Empty quotes set no nickname but are still cut out of the name below.
    if (!m.captured(1).isEmpty()) nickname = m.captured(1);
    // A space takes the place of the quoted part, so that Anna"Mimi"Weiß still falls into two
    // words.
    rest.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" "));
  }
  QStringList parts = rest.split(whitespaceRuns(), Qt::SkipEmptyParts);
  // An entry that is nothing but a quoted name has no words left, so its whole text, quotes
  // included, becomes the first name.
  if (parts.isEmpty()) return {entry, QString(), std::nullopt};
  const QString first = parts.takeFirst();
  return {first, parts.join(QLatin1Char(' ')), nickname};
}

// The result holds zero-based indexes into the rows with blanks counted, and submit adds one for
// display. The parts are checked after the split, so the same row can pass in one mode and be
// refused in the other.
QList<int> refusedRows(const QStringList& rows, PlayerNameMode mode) {
  QList<int> out;
  for (int i = 0; i < rows.size(); ++i) {
    const QString entry = rows[i].trimmed();
    if (entry.isEmpty()) continue;
    const QuickAddNames n = quickAddNames(entry, mode);
    if (nameFault(n.firstName) != NameFault::none || nameFault(n.lastName) != NameFault::none ||
        (n.nickname && nameFault(*n.nickname) != NameFault::none))
      out << i;
  }
  return out;
}

// Handed out by reference, so that a caller can set another length in milliseconds. createBatch
// compares it with the time spent before it starts a further chunk.
int& QuickAddPlayersDialog::batchMs() {
  static int ms = 120;
  return ms;
}

// When a function is set here, askDuplicates calls it in place of its own question, and that
// function has to pass the choice to the callback it is given.
std::function<void(QWidget*, const QStringList&, std::function<void(std::optional<DupChoice>)>)>&
QuickAddPlayersDialog::askDuplicatesHook() {
  static std::function<void(QWidget*, const QStringList&, std::function<void(std::optional<DupChoice>)>)> hook;
  return hook;
}

// takesIds says whether somebody waits for the ids. Only then does submit look up which existing
// players the skipped duplicates stand for.
QuickAddPlayersDialog::QuickAddPlayersDialog(AppDialog& dialog, providers::ProviderContainer& c, QWidget* messenger,
                                             bool takesIds)
    : dialog_(dialog), c_(c), messenger_(messenger), takesIds_(takesIds) {
  setObjectName(QStringLiteral("QuickAddPlayersDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  players_ = masterDataProviders(c).currentOrgPlayersProvider();
  // Dropping the matcher is enough to note the change: the next call of matcher() reads the
  // players again and matches all rows anew.
  connect(players_.get(), &providers::Observable::changed, this, [this] {
    matcher_.reset();
    // Our own batches change the players: the marks wait until creating ends.
    if (!job_) refreshMarks();
  });

  setFixedWidth(kContentWidth);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  auto* heading = new QLabel(l(tx::quickAddTitle), this);
  heading->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  col->addWidget(heading);

  auto* groupLabel = new QLabel(l(tx::newGroupOptional), this);
  groupLabel->setFont(theme.text.labelLarge.toFont(theme.fontFamily));
  col->addWidget(groupLabel);
  group_ = new QLineEdit(this);
  group_->setObjectName(QStringLiteral("GroupField"));
  group_->setPlaceholderText(l(tx::newGroupOptional));
  col->addWidget(group_);
  auto* help = new QLabel(l(tx::newGroupHelp), this);
  help->setWordWrap(true);
  help->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
  setLabelColor(help, onSurfaceVariantOf, theme);
  col->addWidget(help);

  auto* modeRow = new QHBoxLayout;
  modeRow->setSpacing(0);
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  modeNick_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::modeNickname),
                              {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  modeFull_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::modeFullName),
                              {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  for (auto* b : {modeNick_, modeFull_}) {
    b->setCheckable(true);
    b->setObjectName(b == modeNick_ ? QStringLiteral("ModeNickname") : QStringLiteral("ModeFullName"));
    modes->addButton(b);
    modeRow->addWidget(b, 1);
  }
  modeNick_->setChecked(true);
  // Bound to clicked and not to toggled: setMode checks the button itself, and setChecked does not
  // emit clicked, so it does not call itself again.
  connect(modeNick_, &QPushButton::clicked, this, [this] { setMode(PlayerNameMode::nickname); });
  connect(modeFull_, &QPushButton::clicked, this, [this] { setMode(PlayerNameMode::fullName); });
  col->addLayout(modeRow);

  guest_ = new QCheckBox(l(tx::guestPlayer), this);
  guest_->setObjectName(QStringLiteral("GuestBox"));
  col->addWidget(guest_);

  // The rows: texts in a list, shown through as many row widgets as fit, so
  // that an imported list of any length costs what the window shows.
  auto* rowsArea = new QAbstractScrollArea(this);
  rowsArea->setObjectName(QStringLiteral("QuickAddRows"));
  rowsArea->setFrameShape(QFrame::NoFrame);
  rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsArea->viewport()->setAutoFillBackground(false);
  // The rows have no layout: bindRows places them by hand on this viewport, and the event filter
  // tells it when the size changes.
  rowsBox_ = rowsArea->viewport();
  rowsBox_->installEventFilter(this);
  bar_ = rowsArea->verticalScrollBar();
  connect(bar_, &QScrollBar::valueChanged, this, [this] { bindRows(); });
  col->addWidget(rowsArea, 1);
  // texts_, keys_, known_ and marks_ are read by the same row index and must have the same length
  // whenever refreshMarks or bindRows runs.
  for (int i = 0; i < kInitialRows; ++i) texts_ << QString();
  keys_.assign(size_t(kInitialRows), QString());
  known_.assign(size_t(kInitialRows), false);
  marks_.assign(size_t(kInitialRows), false);
  {
    // One row is built ahead to measure the height that all rows get. It then stays in the pool as
    // its first member.
    Row probe = makeRow();
    rowHeight_ = std::max(probe.box->sizeHint().height(), probe.field->sizeHint().height());
    rowStep_ = rowHeight_ + Spacing::xs;
    pool_.push_back(probe);
  }

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(Spacing::s);
  addRow_ =
      kit::makeButton(kit::ButtonKind::outlined, l(tx::addRow),
                      {.icon = kit::icons::add, .parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  import_ = kit::makeButton(
      kit::ButtonKind::outlined, l(tx::importFile),
      {.icon = kit::icons::importIcon, .parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  addRow_->setObjectName(QStringLiteral("AddRowButton"));
  import_->setObjectName(QStringLiteral("ImportButton"));
  connect(addRow_, &QPushButton::clicked, this, &QuickAddPlayersDialog::addRow);
  connect(import_, &QPushButton::clicked, this, &QuickAddPlayersDialog::importFile);
  buttons->addWidget(addRow_);
  buttons->addWidget(import_);
  // Without recognition there is no scan button, which is why setBusy tests scan_ before using it.
  if (ocrAvailableOf(c)) {
    scan_ = kit::makeButton(
        kit::ButtonKind::outlined, l(tx::scanList),
        {.icon = kit::icons::camera, .parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
    scan_->setObjectName(QStringLiteral("ScanButton"));
    connect(scan_, &QPushButton::clicked, this, &QuickAddPlayersDialog::scanList);
    buttons->addWidget(scan_);
  }
  buttons->addStretch(1);
  col->addLayout(buttons);
  // The recognition takes a while and greys the form: this line says why.
  scanNote_ = new kit::SavingNote(this);
  scanNote_->setObjectName(QStringLiteral("ScanNote"));
  scanNote_->setHoldsQuit(false);
  col->addWidget(scanNote_);

  // While creating, "Abbrechen" stops after the batch under way.
  cancel_ = dialog_.addButton(l(tx::cancel), AppDialog::Button::plain, [this] {
    // This only sets a flag. createBatch reads it at its next start, so a batch that was committed
    // is kept and handed back.
    if (job_) job_->cancelled = true;
    else dialog_.reject();
  });
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  create_ = dialog_.addButton(l(tx::create), AppDialog::Button::primary, [this] { submit(); });
  create_->setObjectName(QStringLiteral("CreateButton"));
  dialog_.placeButtonRow(col);
  // Called this late because refreshMarks sets the state of the create button, which has to exist
  // by then. With all rows blank the button starts out disabled.
  refreshMarks();
  QTimer::singleShot(0, this, [this] {
    if (auto* f = rowField(0)) f->setFocus();
  });
}

// The answers to the questions asked by submit and askNamesakes may come after the dialog is gone.
// They hold alive_ weakly and do nothing once it has expired.
QuickAddPlayersDialog::~QuickAddPlayersDialog() { *alive_ = false; }

// Builds one hidden row for the pool; bindRows decides later which text it shows. The handlers
// search the pool by widget instead of remembering an index, because scrolling gives the same
// widget another row.
QuickAddPlayersDialog::Row QuickAddPlayersDialog::makeRow() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  Row r;
  r.box = new QWidget(rowsBox_);
  auto* line = new QHBoxLayout(r.box);
  line->setContentsMargins(0, 0, Spacing::s, 0);
  line->setSpacing(Spacing::s);
  r.number = new QLabel(r.box);
  // Room for five digits and the dot, so that the fields stay aligned as the numbers grow longer.
  r.number->setMinimumWidth(QFontMetrics(r.number->font()).horizontalAdvance(QStringLiteral("00000.")));
  r.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setLabelColor(r.number, onSurfaceVariantOf, theme);
  r.field = new QLineEdit(r.box);
  r.field->installEventFilter(this);
  CapitalizeFirstLetter::install(r.field);
  r.underline = new QWidget(r.field);
  r.underline->setObjectName(QStringLiteral("DuplicateUnderline"));
  // The line lies on top of the field, so mouse clicks have to pass through it.
  r.underline->setAttribute(Qt::WA_TransparentForMouseEvents);
  r.underline->setAutoFillBackground(true);
  {
    QPalette pal = r.underline->palette();
    pal.setColor(QPalette::Window, theme.scheme.error);
    r.underline->setPalette(pal);
  }
  r.underline->hide();
  r.marker = r.field->addAction(glyphIcon(kit::icons::warning, theme.scheme.error), QLineEdit::TrailingPosition);
  r.marker->setToolTip(l(tx::duplicateMarker));
  r.marker->setVisible(false);
  r.remove = kit::makeIconButton(kit::icons::deleteOutline, l(tx::deleteRow),
                                 {.parent = r.box, .look = kit::IconButtonLook::text});
  // Tab then goes from name to name without stopping at the delete buttons.
  r.remove->setFocusPolicy(Qt::NoFocus);
  line->addWidget(r.number);
  line->addWidget(r.field, 1);
  line->addWidget(r.remove);
  r.box->hide();
  QLineEdit* field = r.field;
  QToolButton* remove = r.remove;
  // The field's text, not the signal's: the capitalising edit inside it reports first.
  connect(field, &QLineEdit::textChanged, this, [this, field] {
    for (auto& row : pool_)
      if (row.field == field && row.index >= 0 && row.index < int(texts_.size())) {
        // The list takes the text first, because onChanged reads it from there. onChanged can end
        // in bindRows, which may add to the pool, so the loop returns instead of going on over a
        // changed container.
        texts_[row.index] = field->text();
        return onChanged(row.index);
      }
  });
  connect(remove, &QToolButton::clicked, this, [this, remove] {
    for (auto& row : pool_)
      if (row.remove == remove && row.index >= 0) return removeRow(row.index);
  });
  return r;
}

// Lays the pool over the visible part of the list. With a step of 40 and the bar at 90, the first
// shown row is index 2 and starts at y = -10, partly above the edge. Everything a row displays is
// set again here, so calling it once too often does no harm.
void QuickAddPlayersDialog::bindRows() {
  const auto& l = mdL10n();
  const int n = int(texts_.size());
  const int h = rowsBox_->height();
  // Two more than fit whole, for the rows cut off at the top and at the bottom. A height of 400
  // with a step of 40 asks for 12.
  const int needed = std::max(1, h / std::max(1, rowStep_) + 2);
  while (int(pool_.size()) < needed) pool_.push_back(makeRow());
  // A shorter range can move the bar's value, and valueChanged would then call bindRows from
  // within itself. The value is read only after the range is set, so it is already within bounds.
  bar_->blockSignals(true);
  // The last row has no gap below it. Twenty rows with a step of 40, a gap of 4 and a height of
  // 400 give 800 - 4 - 400 = 396.
  bar_->setRange(0, std::max(0, n * rowStep_ - Spacing::xs - h));
  bar_->setPageStep(std::max(1, h));
  bar_->setSingleStep(rowStep_);
  bar_->blockSignals(false);
  const int first = bar_->value() / std::max(1, rowStep_);
  const int dy = -(bar_->value() % std::max(1, rowStep_));
  const QString placeholder = mode_ == PlayerNameMode::nickname ? l(tx::modeNickname) : l(tx::modeFullName);
  for (int k = 0; k < int(pool_.size()); ++k) {
    Row& r = pool_[size_t(k)];
    const int index = first + k;
    if (index >= n || k >= needed) {
      // An index of -1 marks a widget without a row, and the handlers and the event filter pass
      // over it.
      r.index = -1;
      r.box->hide();
      continue;
    }
    r.index = index;
    r.box->setGeometry(0, dy + k * rowStep_, rowsBox_->width(), rowHeight_);
    r.number->setText(QString::number(index + 1) + QLatin1Char('.'));
    // The field being typed in already holds its text and is left alone, which keeps its cursor
    // and undo steps. For the others the blocker keeps setText from being taken for typing.
    if (r.field->text() != texts_[index]) {
      const QSignalBlocker quiet(r.field);
      r.field->setText(texts_[index]);
    }
    r.field->setPlaceholderText(placeholder);
    r.field->setEnabled(!busy_);
    r.remove->setEnabled(!busy_ && n > 1);
    r.marker->setVisible(marks_[size_t(index)]);
    r.box->show();
    placeUnderline(r);
  }
}

// Scrolls only as far as needed. Row 12 with a step of 40, a height of 36 and a view of 400 ends
// at 516, so the bar goes to 116. The result is null for an index outside the list, and it points
// into the pool, so it should be used at once and not kept.
QuickAddPlayersDialog::Row* QuickAddPlayersDialog::showRow(int i) {
  if (i < 0 || i >= int(texts_.size())) return nullptr;
  const int top = i * rowStep_, h = rowsBox_->height();
  if (top < bar_->value()) bar_->setValue(top);
  else if (top + rowHeight_ > bar_->value() + h) bar_->setValue(top + rowHeight_ - h);
  // Needed even when the bar did not move, since setValue emits nothing for an unchanged value.
  bindRows();
  for (auto& r : pool_)
    if (r.index == i) return &r;
  return nullptr;
}

QLineEdit* QuickAddPlayersDialog::rowField(int i) {
  Row* r = showRow(i);
  return r ? r->field : nullptr;
}
QToolButton* QuickAddPlayersDialog::rowDelete(int i) {
  Row* r = showRow(i);
  return r ? r->remove : nullptr;
}
bool QuickAddPlayersDialog::rowMarked(int i) const { return marks_.at(size_t(i)); }

QPushButton* QuickAddPlayersDialog::modeButton(PlayerNameMode m) const {
  return m == PlayerNameMode::nickname ? modeNick_ : modeFull_;
}

QStringList QuickAddPlayersDialog::rowTexts() const { return texts_; }

// The mode changes the placeholder and how names are split, but not the keys, so the rows are
// bound again without new marks.
void QuickAddPlayersDialog::setMode(PlayerNameMode m) {
  mode_ = m;
  modeButton(m)->setChecked(true);
  bindRows();
}

// A blank row needs no keyRow: its key is empty and it is not a known player.
void QuickAddPlayersDialog::addRow() {
  texts_ << QString();
  keys_.emplace_back();
  known_.push_back(false);
  marks_.push_back(false);
  refreshMarks();
}

// At least one row stays. The same index leaves all four lists, and the marks are worked out again
// because the removed row may have been the first of two equal names, whose second one then loses
// its mark.
void QuickAddPlayersDialog::removeRow(int index) {
  if (texts_.size() <= 1 || index < 0 || index >= int(texts_.size())) return;
  texts_.removeAt(index);
  keys_.erase(keys_.begin() + index);
  known_.erase(known_.begin() + index);
  marks_.erase(marks_.begin() + index);
  refreshMarks();
}

void QuickAddPlayersDialog::onChanged(int index) {
  keyRow(index);
  // Text in the last row brings a new blank one below it, so there is room for the next name
  // without pressing the button. addRow refreshes the marks itself, hence the return.
  if (index == int(texts_.size()) - 1 && !texts_[index].trimmed().isEmpty()) {
    addRow();
    return;
  }
  refreshMarks();
}

const PlayerNameMatcher& QuickAddPlayersDialog::matcher() {
  // The club's players change seldom; the rows on every key.
  if (!matcher_) {
    // Set before the loop, since keyRow reads matcher_ directly. All rows are matched again
    // because their known flags came from the former set of players.
    matcher_ = std::make_unique<PlayerNameMatcher>(currentOrgPlayers(c_));
    for (int i = 0; i < int(texts_.size()); ++i) keyRow(i);
  }
  return *matcher_;
}

void QuickAddPlayersDialog::keyRow(int i) {
  const QString& t = texts_[i];
  if (t.trimmed().isEmpty()) {
    keys_[size_t(i)].clear();
    known_[size_t(i)] = false;
    return;
  }
  // Compared as every typed name is: case, accents and word order aside.
  keys_[size_t(i)] = typedNameKey(t);
  // Without a matcher the flag stays false for now. refreshMarks has the matcher built before it
  // reads the flags, and that runs keyRow again for all rows.
  known_[size_t(i)] = matcher_ && !matcher_->match(t).none();
}

void QuickAddPlayersDialog::refreshMarks() {
  // Called for its effect: if the matcher was dropped, it is rebuilt here and the keys and flags
  // with it, before the loop reads them.
  matcher();
  // As duplicateMarks, from the keys each row keeps: a key stroke costs one row's match.
  QSet<QString> seen;
  seen.reserve(int(texts_.size()));
  bool any = false;
  // All rows are gone through, since a change in one can set or clear the mark of a later one. An
  // empty key stands for a blank row, and at least one key must be filled for the create button to
  // be enabled.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].isEmpty()) {
      marks_[i] = false;
      continue;
    }
    any = true;
    marks_[i] = seen.contains(keys_[i]) || known_[i];
    seen.insert(keys_[i]);
  }
  bindRows();
  create_->setEnabled(!busy_ && any);
}

void QuickAddPlayersDialog::placeUnderline(Row& r) {
  // The underline turns to the error colour while the field is not focused.
  const bool underline = r.index >= 0 && marks_[size_t(r.index)] && !r.field->hasFocus();
  const int inset = std::min(r.field->height() / 2, currentAppTheme().radius);
  r.underline->setGeometry(inset, r.field->height() - 3, std::max(0, r.field->width() - 2 * inset), 2);
  r.underline->setVisible(underline);
}

// Serves two kinds of object: the viewport, whose resizing changes how many rows are needed, and
// the row fields, for Enter and for the underline.
bool QuickAddPlayersDialog::eventFilter(QObject* o, QEvent* e) {
  if (o == rowsBox_) {
    if (e->type() == QEvent::Resize) bindRows();
    return QWidget::eventFilter(o, e);
  }
  if (e->type() == QEvent::KeyPress) {
    // Enter in a row goes on to the next row and never reaches the dialog's
    // buttons: a list is typed name, Enter, name, Enter.
    const auto* k = static_cast<QKeyEvent*>(e);
    // Enter on the number pad carries the keypad modifier, so that one is ignored. With Shift,
    // Ctrl or another modifier the key takes its normal way.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      for (const auto& r : pool_)
        if (r.field == o && r.index >= 0) {
          // Worked out before showRow, which may scroll and give this same widget another row.
          const int next = r.index + 1;
          if (next == int(texts_.size())) return true;  // the last row is the empty one
          if (Row* n = showRow(next)) n->field->setFocus(Qt::TabFocusReason);
          return true;
        }
    }
  }
  // Focus and size move only that row's underline: the marks follow the texts.
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::Resize)
    if (auto* field = qobject_cast<QLineEdit*>(o)) {
      // A filter sees an event before the field has handled it, so the underline is placed from
      // the event loop afterwards. The field may be gone by then, which the QPointer tells.
      QPointer<QLineEdit> f(field);
      QTimer::singleShot(0, this, [this, f] {
        if (!f) return;
        for (auto& r : pool_)
          if (r.field == f) return placeUnderline(r);
      });
    }
  return QWidget::eventFilter(o, e);
}

// Greys or frees the whole form; the row fields and the create button follow through refreshMarks.
// A job must be in job_ before this is called with true, otherwise the cancel button is disabled
// too, as it is during import and scan. Going idle also ends the progress note.
void QuickAddPlayersDialog::setBusy(bool on) {
  busy_ = on;
  for (QWidget* w : std::initializer_list<QWidget*>{group_, modeNick_, modeFull_, guest_, addRow_, import_})
    w->setEnabled(!on);
  // While creating, "Abbrechen" is the way to stop.
  cancel_->setEnabled(!on || job_);
  if (scan_) scan_->setEnabled(!on);
  refreshMarks();
  if (!on && scanNote_) scanNote_->end();
}

// Keeps the entries already there and puts the new names after them, then one blank row for typing
// on. "Anna" plus an imported "Ben" gives "Anna", "Ben" and a blank.
void QuickAddPlayersDialog::rebuildRows(const QStringList& names) {
  QStringList texts = entries();
  texts << names << QString();
  texts_ = std::move(texts);
  // All three lists get the new length before the bar moves: setValue can run bindRows at once,
  // and that reads marks_ by row index.
  keys_.assign(size_t(texts_.size()), QString());
  known_.assign(size_t(texts_.size()), false);
  marks_.assign(size_t(texts_.size()), false);
  for (int i = 0; i < int(texts_.size()); ++i) keyRow(i);
  bar_->setValue(0);
  refreshMarks();
}

// The answer is empty when the question is closed without a choice, and submit then leaves the
// dialog as it was.
void QuickAddPlayersDialog::askDuplicates(const QStringList& names,
                                          std::function<void(std::optional<DupChoice>)> answer) {
  if (askDuplicatesHook()) return askDuplicatesHook()(this, names, std::move(answer));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  showAppDialogAsync<int>(
      this,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("DuplicatesQuestion"));
        auto* box = new QWidget;
        box->setMaximumWidth(420);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(l(tx::duplicatesTitle), box);
        title->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
        col->addWidget(title);
        auto* text = new QLabel(l(tx::duplicatesText), box);
        text->setWordWrap(true);
        col->addWidget(text);
        auto* scroll = new QScrollArea(box);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* list = new QLabel(names.join(QLatin1Char('\n')));
        list->setFont(theme.text.bodyMedium.withWeight(600).toFont(theme.fontFamily));
        list->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        scroll->setWidget(list);
        // A long list of names scrolls inside this height instead of stretching the question.
        scroll->setMaximumHeight(240);
        col->addWidget(scroll);
        AppDialog* dp = &d;
        addCancelButton(d);
        d.addButton(l(tx::createAll), AppDialog::Button::plain, [dp] { dp->finish(int(DupChoice::createAll)); });
        d.addButton(l(tx::skipDuplicates), AppDialog::Button::primary, [dp] { dp->finish(int(DupChoice::skip)); });
        return box;
      },
      [answer = std::move(answer)](std::optional<int> v) {
        answer(v ? std::optional<DupChoice>(DupChoice(*v)) : std::nullopt);
      });
}

// The checks run from cheap to costly, and no player is written before all of them have passed and
// the questions are answered. With no names at all the dialog simply closes, as if cancelled.
void QuickAddPlayersDialog::submit() {
  if (busy_) return;
  const auto& l = mdL10n();
  const QStringList all = entries();
  if (all.isEmpty()) {
    dialog_.reject();
    return;
  }
  const auto org = currentOrgId(c_);
  if (!org) {
    snack(messenger_, l(tx::noOrganization), KugelixSnackBarKind::error);
    return;
  }
  // The player form's rule, row by row: nothing is made while a row breaks it.
  if (const auto refused = refusedRows(texts_, mode_); !refused.isEmpty()) {
    // Shows row numbers counted from one, ten at the most. Twelve refused rows give ten numbers
    // and an ellipsis, and the view jumps to the first of them.
    QStringList shown;
    for (int r : refused.mid(0, 10)) shown << QString::number(r + 1);
    if (refused.size() > 10) shown << QString(QChar(0x2026));
    showRow(refused.front());
    snack(messenger_, l(tx::invalidNameRows) + shown.join(QStringLiteral(", ")), KugelixSnackBarKind::error);
    return;
  }
  // Players this dialog made in an earlier, failed attempt are not duplicates of themselves.
  std::vector<db::Player> others;
  const QSet<QString> ours(createdOrder_.begin(), createdOrder_.end());
  // Read now, not from the watched list, which may not have arrived yet.
  for (auto& p : providers::playersOfOrganization(masterDataProviders(c_).playersRepositoryProvider().all(), org))
    if (!ours.contains(p.id)) others.push_back(std::move(p));
  const PlayerNameMatcher club(others);
  const auto dup = classifyEntries(all, club);
  QStringList dupNames;
  for (int i = 0; i < all.size(); ++i)
    if (dup[size_t(i)]) dupNames << all[i];
  if (dupNames.isEmpty()) return createEntries(all);
  // The answer may come after submit has returned. The entries, their flags and the matcher are
  // therefore copied into the callback, which works on the list as it was submitted.
  std::weak_ptr<bool> alive = alive_;
  askDuplicates(dupNames, [this, alive, all, dup, club](std::optional<DupChoice> choice) {
    if (alive.expired() || !choice) return;
    Picks picks;
    std::vector<std::pair<QString, std::vector<db::Player>>> namesakes;
    QSet<QString> seen;
    // Say the list is Anna, Ben, Anna, the club has one Anna, and duplicates are skipped: Ben is
    // created, the first Anna is taken by her id, and the second is passed over because her key
    // was seen. A new name typed twice is created once, as its repeat fits no player and falls
    // away.
    for (int i = 0; i < all.size(); ++i) {
      if (*choice == DupChoice::createAll || !dup[size_t(i)]) {
        picks.create << all[i];
        continue;
      }
      // Skipped, a known name is that player: he is taken instead of a new
      // one. Of two namesakes the member says which (the caller uses him).
      const QString key = typedNameKey(all[i]);
      // With nobody waiting for ids, a skipped name needs no player and is just left out.
      if (!takesIds_ || seen.contains(key)) continue;
      seen.insert(key);
      const NameFits fits = club.match(all[i]);
      if (const auto p = fits.only(); p && !picks.known.contains(p->id)) picks.known << p->id;
      else if (fits.several()) namesakes.push_back({all[i], fits.players});
    }
    askNamesakes(std::move(namesakes), std::move(picks), [this, alive](std::optional<Picks> done) {
      if (alive.expired() || !done) return;
      // Every name was skipped and no existing player was taken, so there is nothing to hand back
      // and the dialog closes as if cancelled.
      if (done->create.isEmpty() && done->known.isEmpty()) {
        dialog_.reject();
        return;
      }
      createEntries(done->create, done->known);
    });
  });
}

// Asks about one name at a time: each answer calls this again with one name less, until none is
// left and done gets the collected picks. Closing one of the questions gives done an empty result,
// so the whole submission is given up and nothing has been created yet.
void QuickAddPlayersDialog::askNamesakes(std::vector<std::pair<QString, std::vector<db::Player>>> open, Picks picks,
                                         std::function<void(std::optional<Picks>)> done) {
  if (open.empty()) return done(std::move(picks));
  // Name and players are copied out before the erase, which destroys the element they come from.
  const QString name = open.front().first;
  const std::vector<db::Player> fits = open.front().second;
  open.erase(open.begin());
  std::weak_ptr<bool> alive = alive_;
  askWhichPlayerAsync(this, name, fits,
                      [this, alive, name, open = std::move(open), picks = std::move(picks),
                       done = std::move(done)](std::optional<NameChoice> choice) mutable {
                        if (alive.expired()) return;
                        if (!choice) return done(std::nullopt);
                        // No player chosen means a new one with this name. It goes to the end of
                        // the list, so the creation order can differ from the order of the rows.
                        if (!choice->playerId) picks.create << name;
                        else if (!picks.known.contains(*choice->playerId)) picks.known << *choice->playerId;
                        askNamesakes(std::move(open), std::move(picks), std::move(done));
                      });
}

// Copies all that the batches need into a job, so that they do not depend on the form while they
// run. The known players go into the ids first and are counted apart, so that the final message
// counts only the names worked through here.
void QuickAddPlayersDialog::createEntries(const QStringList& entries, const QStringList& known) {
  const auto& l = mdL10n();
  const auto org = currentOrgId(c_);
  if (!org) {
    snack(messenger_, l(tx::noOrganization), KugelixSnackBarKind::error);
    return;
  }
  auto job = std::make_shared<CreateJob>();
  job->entries = entries;
  job->ids = known;
  job->known = int(known.size());
  job->organizationId = *org;
  job->guest = guest_->isChecked();
  job->mode = mode_;
  job->messenger = messenger_;
  // Each entry with the number of the same entry before it, so that a retry
  // finds what an earlier attempt made of each.
  QHash<QString, int> seen;
  job->keys.reserve(entries.size());
  // The entries Anna, Ben, Anna get the numbers 0, 0 and 1 after the separator. Two equal names
  // thus stay two players, while a retry finds each of them again.
  for (const auto& e : entries) job->keys << e + QChar(0x1F) + QString::number(seen[e]++);
  // Comes before setBusy, which leaves the cancel button enabled only when there is a job.
  job_ = job;
  setBusy(true);
  scanNote_->begin(l(tx::creatingProgress).arg(0).arg(entries.size()));
  // Started from the event loop, so that the window can show the greyed form and the note first.
  QTimer::singleShot(0, this, [this] { createBatch(); });
}

// Writes one batch in a single transaction, starting at job->next, and then queues itself again or
// finishes. job->next moves on only after the batch has succeeded.
void QuickAddPlayersDialog::createBatch() {
  if (!job_) return;
  auto job = job_;
  const auto& l = mdL10n();
  if (job->cancelled) return finishCreating();
  auto& players = masterDataProviders(c_).playersRepositoryProvider();
  // One commit a batch, each a fraction of a second, so that the window
  // answers between them and the watchers of the players read once a batch.
  QElapsedTimer slice;
  slice.start();
  QList<std::pair<QString, QString>> made;  // key → id, kept once committed
  int next = job->next;
  auto newPlayer = [&](int i) {
    const QuickAddNames names = quickAddNames(job->entries[i], job->mode);
    NewPlayer np{names.firstName, names.lastName, job->organizationId};
    np.nickname = names.nickname;
    np.isGuest = job->guest;
    return np;
  };
  auto createAt = [&](int i) {
    const QString& key = job->keys[i];
    if (const auto it = createdByEntry_.constFind(key); it != createdByEntry_.constEnd()) return *it;
    return players.create(newPlayer(i)).result();
  };
  // Runs only after a commit, so that ids from a batch that was rolled back are not remembered. A
  // reused id is added to the job again but not to the dialog's own record, which already has it.
  auto keep = [&] {
    for (const auto& [key, id] : made) {
      if (!createdByEntry_.contains(key)) {
        createdByEntry_.insert(key, id);
        createdOrder_ << id;
      }
      job->ids << id;
    }
    made.clear();
  };
  try {
    c_.databaseProvider().transaction([&] {
      // Reset inside the transaction body, so that a run of it begins at job->next with nothing
      // collected.
      made.clear();
      next = job->next;
      // No more rows than a commit lists one by one: the players' watchers
      // then take the batch in, instead of reading every player again.
      const int last = std::min(int(job->entries.size()), job->next + db::AppDatabase::kMaxListedRows);
      // The first chunk runs whatever the clock says, so a batch makes progress even with a time
      // limit of 0. The time is looked at only between chunks.
      while (next < last && (next == job->next || slice.elapsed() < batchMs())) {
        const int end = std::min(last, next + kChunk);
        std::vector<NewPlayer> fresh;
        // Suppose the second of three entries was made earlier. made then holds an empty id, the
        // known id and an empty id, two new players are in fresh, and freshAt is 0 and 2, so
        // ids[0] and ids[1] fill the first and the third place. This relies on createMany giving
        // the ids in the order of its input.
        QList<int> freshAt;  // where in `made` each fresh one goes
        for (; next < end; ++next) {
          const QString& key = job->keys[next];
          const auto it = createdByEntry_.constFind(key);
          made.append({key, it != createdByEntry_.constEnd() ? *it : QString()});
          if (it != createdByEntry_.constEnd()) continue;
          fresh.push_back(newPlayer(next));
          freshAt << int(made.size()) - 1;
        }
        const QStringList ids = players.createMany(fresh);
        for (int k = 0; k < freshAt.size(); ++k) made[freshAt[k]].second = ids[k];
      }
    });
    keep();
  } catch (const std::exception&) {
    // The batch went back as a whole: made again one by one, what comes
    // before the failing entry stays, as if each had been written alone.
    made.clear();
    try {
      // Runs to the end of the entries and not just of the batch, so if all succeed, the job goes
      // straight on to finishCreating. Each id is kept at once, which lets a later attempt begin
      // with the players made before the failure.
      for (next = job->next; next < int(job->entries.size()); ++next) {
        made.append({job->keys[next], createAt(next)});
        keep();
      }
    } catch (const std::exception& e) {
      return failCreating(e);
    }
  }
  job->next = next;
  if (job->next < int(job->entries.size())) {
    scanNote_->setSaving(true, l(tx::creatingProgress).arg(job->next).arg(job->entries.size()));
    // Goes through the event loop between batches, which is when a click on cancel is noticed and
    // the progress is drawn.
    QTimer::singleShot(0, this, [this] { createBatch(); });
    return;
  }
  finishCreating();
}

// What was made stays and is reused by the next attempt; the dialog can be used again.
void QuickAddPlayersDialog::failCreating(const std::exception& e) {
  const auto& l = mdL10n();
  // Read before the job is dropped below.
  const QPointer<QWidget> messenger = job_ ? job_->messenger : messenger_;
  ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("async"));
  job_.reset();
  scanNote_->end();
  setBusy(false);
  snack(messenger, l(tx::createFailedPrefix) + friendlyError(l, e), KugelixSnackBarKind::error);
}

// Reached after the last entry and also after a cancel. The group is written first, because a
// failure there has to leave the dialog open for another attempt.
void QuickAddPlayersDialog::finishCreating() {
  auto job = job_;
  const auto& l = mdL10n();
  const QString groupName = group_->text().trimmed();
  try {
    if (!groupName.isEmpty() && !job->ids.isEmpty()) {
      auto& groups = masterDataProviders(c_).playerGroupsRepositoryProvider();
      // A group made by an attempt that failed afterwards is used again as long as its name is
      // unchanged; another name makes another group.
      if (!createdGroupId_ || createdGroupName_ != groupName) {
        createdGroupId_ = groups.createGroup(job->organizationId, GroupValues{groupName});
        createdGroupName_ = groupName;
      }
      // The members include the existing players taken for skipped names, not only the new ones.
      groups.setMembers(*createdGroupId_, job->organizationId, job->ids);
    }
  } catch (const std::exception& e) {
    return failCreating(e);
  }
  job_.reset();
  scanNote_->end();
  // Stopped half-way, the dialog still hands back what it made.
  const int n = int(job->ids.size()) - job->known;
  const bool cut = job->next < int(job->entries.size());
  // What follows uses only the local job and local values, not the dialog's members, since finish
  // closes the dialog.
  dialog_.finish(job->ids);
  QString text = n == 1 ? l(tx::onePlayerCreated) : QString::number(n) + l(tx::playersCreatedSuffix);
  if (cut) text += l(tx::creatingCancelledSuffix);
  // When only existing players were taken and nothing was cut short, there is nothing to report.
  if (n > 0 || cut) snack(job->messenger, text, KugelixSnackBarKind::success);
}

void QuickAddPlayersDialog::importFile() {
  if (busy_) return;
  const auto& l = mdL10n();
  QPointer<QWidget> messenger = messenger_;
  std::optional<PickedFile> file;
  try {
    file = masterdataPlatform().pickFile(
        this, {QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("csv"), QStringLiteral("txt")});
  } catch (const std::exception&) {
    // If the picker fails with the list of file types, it is opened again without one.
    file = masterdataPlatform().pickFile(this, {});
  }
  if (!file) return;
  // No file means that the picker was closed, which needs no message. A file without bytes was
  // chosen but could not be read, and that is told.
  if (!file->bytes) {
    snack(messenger, l(tx::fileUnreadable), KugelixSnackBarKind::error);
    return;
  }
  setBusy(true);
  try {
    const import::NameListParseResult result = import::parseNameList(*file->bytes, file->name);
    if (result.isEmpty()) {
      snack(messenger, l(tx::noNamesInFile), KugelixSnackBarKind::error);
    } else {
      // From here on the rows are split as full names, including those typed earlier in nickname
      // mode.
      setMode(PlayerNameMode::fullName);
      rebuildRows(result.names);
      QString message = l.countPlural(qint64(result.names.size()), tx::nameImportedSuffix, tx::namesImportedSuffix);
      if (!result.ignoredColumns.isEmpty())
        message += QLatin1Char(' ') + l(tx::columnsIgnoredPrefix) + result.ignoredColumns.join(QStringLiteral(", "));
      snack(messenger, message, KugelixSnackBarKind::success);
    }
  } catch (const import::WorkbookTooLarge&) {
    snack(messenger, l(tx::workbookTooLarge), KugelixSnackBarKind::error);
  } catch (const std::exception&) {
    snack(messenger, l(tx::fileParseFailed), KugelixSnackBarKind::error);
  }
  // Reached from all outcomes of the parsing above, so the form does not stay greyed.
  setBusy(false);
}

// Picks an image, starts the recognition and returns; the names arrive later in the watcher's
// handler. Until then the form is busy without a job, so the cancel button is disabled as well.
void QuickAddPlayersDialog::scanList() {
  if (busy_) return;
  OcrEngine* engine = ocrEngineOf(c_);
  if (!engine) return;
  const auto& l = mdL10n();
  QPointer<QWidget> messenger = messenger_;
  std::optional<QString> path;
  try {
    path = pickScanImage(this);
  } catch (const std::exception& e) {
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("async"));
    snack(messenger, l(tx::scanFailed), KugelixSnackBarKind::error);
    return;
  }
  if (!path) return;
  setBusy(true);
  scanNote_->begin(l(texts::widgets::recognizingNote));
  QFuture<QStringList> future;
  try {
    future = engine->recognizeNames(*path);
  } catch (const std::exception&) {
    snack(messenger, l(tx::scanFailed), KugelixSnackBarKind::error);
    // This also ends the note begun above, since setBusy does so when it goes idle.
    setBusy(false);
    return;
  }
  // The watcher is the dialog's child, so it reports only while the dialog is shown.
  auto* watcher = new QFutureWatcher<QStringList>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, messenger] {
    watcher->deleteLater();
    const auto& l = mdL10n();
    QStringList names;
    try {
      // result() throws again what the recognition threw, so a failure there ends in the handler
      // below and the form is freed.
      names = watcher->future().result();
    } catch (...) {
      snack(messenger, l(tx::scanFailed), KugelixSnackBarKind::error);
      setBusy(false);
      return;
    }
    if (names.isEmpty()) {
      snack(messenger, l(tx::nothingRecognized), KugelixSnackBarKind::error);
    } else {
      // The mode stays as the user set it, unlike after a file import.
      rebuildRows(names);
      snack(messenger,
            names.size() == 1 ? l(tx::oneNameRecognized) : QString::number(names.size()) + l(tx::namesRecognizedSuffix),
            KugelixSnackBarKind::success);
    }
    setBusy(false);
  });
  // Set only after the handler is connected, so that a recognition that is already finished is
  // still reported.
  watcher->setFuture(future);
}

void showQuickAddPlayersDialog(QWidget* context, providers::ProviderContainer& c,
                               std::function<void(std::optional<QStringList>)> done) {
  QPointer<QWidget> messenger(context);
  // Read before done is moved away below, after which it would no longer tell whether a caller
  // wants the ids.
  const bool takesIds = bool(done);
  showAppDialogAsync<QStringList>(
      context,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("QuickAddPlayersDialogWindow"));
        auto* content = new QuickAddPlayersDialog(d, c, context, takesIds);
        // The height follows the window but stays between 360 and 680: a window of 600 gives 504,
        // one of 1000 gives 680 and one of 400 gives 360.
        content->setFixedHeight(std::max(360, std::min(680, windowSizeOf(context).height() - 96)));
        return content;
      },
      noneWhenEmpty(std::move(done)));
}

}  // namespace kx::masterdata

#include "moc_quick_add_players_dialog.cpp"
