#include "features/masterdata/quick_add_players_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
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

void snack(QWidget* messenger, const QString& text, KugelixSnackBarKind kind) {
  if (messenger) KugelixSnackBar::showOnMessenger(messenger, text, std::nullopt, 4000, kind);
}

// Entries with the number of the same entry before them, so that a retry
// finds what an earlier attempt made of each.
QString occurrenceKey(const QStringList& entries, int index) {
  int n = 0;
  for (int i = 0; i < index; ++i)
    if (entries[i] == entries[index]) ++n;
  return entries[index] + QChar(0x1F) + QString::number(n);
}
}  // namespace

QString normName(const QString& text) {
  return text.toLower().replace(whitespaceRuns(), QStringLiteral(" ")).trimmed();
}

QStringList quickAddEntries(const QStringList& rows) {
  QStringList out;
  for (const auto& r : rows) {
    const QString t = r.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

std::vector<bool> duplicateMarks(const QStringList& rows, const PlayerNameMatcher& existing) {
  std::vector<bool> out(size_t(rows.size()), false);
  QSet<QString> seen;
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].trimmed().isEmpty()) continue;
    // Compared as every typed name is: case, accents and word order aside.
    const QString n = typedNameKey(rows[i]);
    out[size_t(i)] = seen.contains(n) || !existing.match(rows[i]).none();
    seen.insert(n);
  }
  return out;
}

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
    if (!m.captured(1).isEmpty()) nickname = m.captured(1);
    rest.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" "));
  }
  QStringList parts = rest.split(whitespaceRuns(), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {entry, QString(), std::nullopt};
  const QString first = parts.takeFirst();
  return {first, parts.join(QLatin1Char(' ')), nickname};
}

std::function<void(QWidget*, const QStringList&, std::function<void(std::optional<DupChoice>)>)>&
QuickAddPlayersDialog::askDuplicatesHook() {
  static std::function<void(QWidget*, const QStringList&, std::function<void(std::optional<DupChoice>)>)> hook;
  return hook;
}

QuickAddPlayersDialog::QuickAddPlayersDialog(AppDialog& dialog, providers::ProviderContainer& c, QWidget* messenger,
                                             bool takesIds)
    : dialog_(dialog), c_(c), messenger_(messenger), takesIds_(takesIds) {
  setObjectName(QStringLiteral("QuickAddPlayersDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  players_ = masterDataProviders(c).currentOrgPlayersProvider();
  connect(players_.get(), &providers::Observable::changed, this, [this] {
    matcher_.reset();
    refreshMarks();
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
  connect(modeNick_, &QPushButton::clicked, this, [this] { setMode(PlayerNameMode::nickname); });
  connect(modeFull_, &QPushButton::clicked, this, [this] { setMode(PlayerNameMode::fullName); });
  col->addLayout(modeRow);

  guest_ = new QCheckBox(l(tx::guestPlayer), this);
  guest_->setObjectName(QStringLiteral("GuestBox"));
  col->addWidget(guest_);

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsBox_ = new QWidget(scroll_);
  rowsLayout_ = new QVBoxLayout(rowsBox_);
  rowsLayout_->setContentsMargins(0, 0, Spacing::s, 0);
  rowsLayout_->setSpacing(Spacing::xs);
  rowsLayout_->addStretch(1);
  scroll_->setWidget(rowsBox_);
  col->addWidget(scroll_, 1);
  for (int i = 0; i < kInitialRows; ++i) rows_.push_back(makeRow(QString()));
  renumber();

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

  cancel_ = addCancelButton(dialog_);
  create_ = dialog_.addButton(l(tx::create), AppDialog::Button::primary, [this] { submit(); });
  create_->setObjectName(QStringLiteral("CreateButton"));
  dialog_.placeButtonRow(col);
  refreshMarks();
  QTimer::singleShot(0, this, [this] {
    if (!rows_.empty()) rows_.front().field->setFocus();
  });
}

QuickAddPlayersDialog::~QuickAddPlayersDialog() { *alive_ = false; }

QuickAddPlayersDialog::Row QuickAddPlayersDialog::makeRow(const QString& text) {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  Row r;
  r.box = new QWidget(rowsBox_);
  auto* line = new QHBoxLayout(r.box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(Spacing::s);
  r.number = new QLabel(r.box);
  r.number->setMinimumWidth(28);
  r.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setLabelColor(r.number, onSurfaceVariantOf, theme);
  r.field = new QLineEdit(text, r.box);
  r.field->setPlaceholderText(mode_ == PlayerNameMode::nickname ? l(tx::modeNickname) : l(tx::modeFullName));
  r.field->installEventFilter(this);
  CapitalizeFirstLetter::install(r.field);
  r.underline = new QWidget(r.field);
  r.underline->setObjectName(QStringLiteral("DuplicateUnderline"));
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
  r.remove->setFocusPolicy(Qt::NoFocus);
  line->addWidget(r.number);
  line->addWidget(r.field, 1);
  line->addWidget(r.remove);
  rowsLayout_->insertWidget(rowsLayout_->count() - 1, r.box);
  QLineEdit* field = r.field;
  QToolButton* remove = r.remove;
  connect(field, &QLineEdit::textChanged, this, [this, field] {
    for (int i = 0; i < int(rows_.size()); ++i)
      if (rows_[size_t(i)].field == field) return onChanged(i);
  });
  connect(remove, &QToolButton::clicked, this, [this, remove] {
    for (int i = 0; i < int(rows_.size()); ++i)
      if (rows_[size_t(i)].remove == remove) return removeRow(i);
  });
  return r;
}

QLineEdit* QuickAddPlayersDialog::rowField(int i) const { return rows_.at(size_t(i)).field; }
QToolButton* QuickAddPlayersDialog::rowDelete(int i) const { return rows_.at(size_t(i)).remove; }
bool QuickAddPlayersDialog::rowMarked(int i) const { return rows_.at(size_t(i)).marker->isVisible(); }

QPushButton* QuickAddPlayersDialog::modeButton(PlayerNameMode m) const {
  return m == PlayerNameMode::nickname ? modeNick_ : modeFull_;
}

QStringList QuickAddPlayersDialog::rowTexts() const {
  QStringList out;
  for (const auto& r : rows_) out << r.field->text();
  return out;
}

void QuickAddPlayersDialog::setMode(PlayerNameMode m) {
  mode_ = m;
  modeButton(m)->setChecked(true);
  const auto& l = mdL10n();
  for (auto& r : rows_)
    r.field->setPlaceholderText(m == PlayerNameMode::nickname ? l(tx::modeNickname) : l(tx::modeFullName));
}

void QuickAddPlayersDialog::addRow() {
  rows_.push_back(makeRow(QString()));
  renumber();
  refreshMarks();
}

void QuickAddPlayersDialog::removeRow(int index) {
  if (rows_.size() <= 1 || index < 0 || index >= int(rows_.size())) return;
  Row r = rows_[size_t(index)];
  rows_.erase(rows_.begin() + index);
  r.box->hide();
  r.box->deleteLater();
  renumber();
  refreshMarks();
}

void QuickAddPlayersDialog::onChanged(int index) {
  if (index == int(rows_.size()) - 1 && !rows_[size_t(index)].field->text().trimmed().isEmpty()) {
    addRow();
    return;
  }
  refreshMarks();
}

void QuickAddPlayersDialog::renumber() {
  for (int i = 0; i < int(rows_.size()); ++i) {
    rows_[size_t(i)].number->setText(QString::number(i + 1) + QLatin1Char('.'));
    rows_[size_t(i)].remove->setEnabled(!busy_ && rows_.size() > 1);
  }
}

void QuickAddPlayersDialog::refreshMarks() {
  // The club's players change seldom; the rows on every key.
  if (!matcher_) matcher_ = std::make_unique<PlayerNameMatcher>(currentOrgPlayers(c_));
  const auto marks = duplicateMarks(rowTexts(), *matcher_);
  for (int i = 0; i < int(rows_.size()); ++i) {
    Row& r = rows_[size_t(i)];
    r.marker->setVisible(marks[size_t(i)]);
    placeUnderline(r);
  }
  create_->setEnabled(!busy_ && !entries().isEmpty());
}

void QuickAddPlayersDialog::placeUnderline(Row& r) {
  // The underline turns to the error colour while the field is not focused.
  const bool underline = r.marker->isVisible() && !r.field->hasFocus();
  const int inset = std::min(r.field->height() / 2, currentAppTheme().radius);
  r.underline->setGeometry(inset, r.field->height() - 3, std::max(0, r.field->width() - 2 * inset), 2);
  r.underline->setVisible(underline);
}

bool QuickAddPlayersDialog::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    // Enter in a row goes on to the next row and never reaches the dialog's
    // buttons: a list is typed name, Enter, name, Enter.
    const auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].field == o) {
          if (i + 1 == int(rows_.size())) return true;  // the last row is the empty one
          rows_[size_t(i + 1)].field->setFocus(Qt::TabFocusReason);
          scroll_->ensureWidgetVisible(rows_[size_t(i + 1)].box);
          return true;
        }
    }
  }
  // Focus and size move only that row's underline: the marks follow the texts.
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::Resize)
    if (auto* field = qobject_cast<QLineEdit*>(o)) {
      QPointer<QLineEdit> f(field);
      QTimer::singleShot(0, this, [this, f] {
        if (!f) return;
        for (auto& r : rows_)
          if (r.field == f) return placeUnderline(r);
      });
    }
  return QWidget::eventFilter(o, e);
}

void QuickAddPlayersDialog::setBusy(bool on) {
  busy_ = on;
  for (QWidget* w : std::initializer_list<QWidget*>{group_, modeNick_, modeFull_, guest_, addRow_, import_, cancel_})
    w->setEnabled(!on);
  if (scan_) scan_->setEnabled(!on);
  for (auto& r : rows_) r.field->setEnabled(!on);
  renumber();
  create_->setEnabled(!on && !entries().isEmpty());
  if (!on && scanNote_) scanNote_->end();
}

void QuickAddPlayersDialog::rebuildRows(const QStringList& names) {
  QStringList texts = entries();
  texts << names << QString();
  // Out of sight while the rows are made: the column is laid out once for
  // all of them, not once a row (a club's list has thousands).
  const bool shown = rowsBox_->isVisible();
  rowsBox_->hide();
  for (auto& r : rows_) {
    r.box->hide();
    r.box->deleteLater();
  }
  rows_.clear();
  rows_.reserve(size_t(texts.size()));
  for (const auto& t : texts) rows_.push_back(makeRow(t));
  renumber();
  refreshMarks();
  if (shown) rowsBox_->show();
}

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
  std::weak_ptr<bool> alive = alive_;
  askDuplicates(dupNames, [this, alive, all, dup, club](std::optional<DupChoice> choice) {
    if (alive.expired() || !choice) return;
    Picks picks;
    std::vector<std::pair<QString, std::vector<db::Player>>> namesakes;
    QSet<QString> seen;
    for (int i = 0; i < all.size(); ++i) {
      if (*choice == DupChoice::createAll || !dup[size_t(i)]) {
        picks.create << all[i];
        continue;
      }
      // Skipped, a known name is that player: he is taken instead of a new
      // one. Of two namesakes the member says which (the caller uses him).
      const QString key = typedNameKey(all[i]);
      if (!takesIds_ || seen.contains(key)) continue;
      seen.insert(key);
      const NameFits fits = club.match(all[i]);
      if (const auto p = fits.only(); p && !picks.known.contains(p->id)) picks.known << p->id;
      else if (fits.several()) namesakes.push_back({all[i], fits.players});
    }
    askNamesakes(std::move(namesakes), std::move(picks), [this, alive](std::optional<Picks> done) {
      if (alive.expired() || !done) return;
      if (done->create.isEmpty() && done->known.isEmpty()) {
        dialog_.reject();
        return;
      }
      createEntries(done->create, done->known);
    });
  });
}

void QuickAddPlayersDialog::askNamesakes(std::vector<std::pair<QString, std::vector<db::Player>>> open, Picks picks,
                                         std::function<void(std::optional<Picks>)> done) {
  if (open.empty()) return done(std::move(picks));
  const QString name = open.front().first;
  const std::vector<db::Player> fits = open.front().second;
  open.erase(open.begin());
  std::weak_ptr<bool> alive = alive_;
  askWhichPlayerAsync(this, name, fits,
                      [this, alive, name, open = std::move(open), picks = std::move(picks),
                       done = std::move(done)](std::optional<NameChoice> choice) mutable {
                        if (alive.expired()) return;
                        if (!choice) return done(std::nullopt);
                        if (!choice->playerId) picks.create << name;
                        else if (!picks.known.contains(*choice->playerId)) picks.known << *choice->playerId;
                        askNamesakes(std::move(open), std::move(picks), std::move(done));
                      });
}

void QuickAddPlayersDialog::createEntries(const QStringList& entries, const QStringList& known) {
  const auto& l = mdL10n();
  const auto org = currentOrgId(c_);
  if (!org) {
    snack(messenger_, l(tx::noOrganization), KugelixSnackBarKind::error);
    return;
  }
  QPointer<QWidget> messenger = messenger_;
  setBusy(true);
  QStringList ids = known;
  try {
    for (int i = 0; i < entries.size(); ++i) {
      const QString key = occurrenceKey(entries, i);
      if (const auto it = createdByEntry_.constFind(key); it != createdByEntry_.constEnd()) {
        ids << *it;
        continue;
      }
      const QuickAddNames names = quickAddNames(entries[i], mode_);
      NewPlayer np{names.firstName, names.lastName, *org};
      np.nickname = names.nickname;
      np.isGuest = guest_->isChecked();
      const QString id = masterDataProviders(c_).playersRepositoryProvider().create(np).result();
      createdByEntry_.insert(key, id);
      createdOrder_ << id;
      ids << id;
    }
    const QString groupName = group_->text().trimmed();
    if (!groupName.isEmpty() && !ids.isEmpty()) {
      auto& groups = masterDataProviders(c_).playerGroupsRepositoryProvider();
      if (!createdGroupId_ || createdGroupName_ != groupName) {
        createdGroupId_ = groups.createGroup(*org, GroupValues{groupName});
        createdGroupName_ = groupName;
      }
      groups.setMembers(*createdGroupId_, *org, ids);
    }
  } catch (const std::exception& e) {
    // What was made stays and is reused by the next attempt; the dialog can be used again.
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("async"));
    setBusy(false);
    refreshMarks();
    snack(messenger, l(tx::createFailedPrefix) + friendlyError(l, e), KugelixSnackBarKind::error);
    return;
  }
  const int n = int(ids.size() - known.size());
  dialog_.finish(ids);
  if (n > 0)
    snack(messenger, n == 1 ? l(tx::onePlayerCreated) : QString::number(n) + l(tx::playersCreatedSuffix),
          KugelixSnackBarKind::success);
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
    file = masterdataPlatform().pickFile(this, {});
  }
  if (!file) return;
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
  setBusy(false);
}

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
      names = watcher->future().result();
    } catch (...) {
      snack(messenger, l(tx::scanFailed), KugelixSnackBarKind::error);
      setBusy(false);
      return;
    }
    if (names.isEmpty()) {
      snack(messenger, l(tx::nothingRecognized), KugelixSnackBarKind::error);
    } else {
      rebuildRows(names);
      snack(messenger,
            names.size() == 1 ? l(tx::oneNameRecognized) : QString::number(names.size()) + l(tx::namesRecognizedSuffix),
            KugelixSnackBarKind::success);
    }
    setBusy(false);
  });
  watcher->setFuture(future);
}

void showQuickAddPlayersDialog(QWidget* context, providers::ProviderContainer& c,
                               std::function<void(std::optional<QStringList>)> done) {
  QPointer<QWidget> messenger(context);
  const bool takesIds = bool(done);
  showAppDialogAsync<QStringList>(
      context,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("QuickAddPlayersDialogWindow"));
        auto* content = new QuickAddPlayersDialog(d, c, context, takesIds);
        content->setFixedHeight(std::max(360, std::min(680, windowSizeOf(context).height() - 96)));
        return content;
      },
      noneWhenEmpty(std::move(done)));
}

}  // namespace kx::masterdata

#include "moc_quick_add_players_dialog.cpp"
