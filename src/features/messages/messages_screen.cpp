/*
 * Shows the signed-in player's inbox, grouped by tournament, and handles reading, deleting,
 * composing and reloading. A scheduler watches four providers and leads to rebuild(), which picks
 * one page of a stack: empty, error, loading or content. For content, buildInbox flattens the
 * messages into header and message rows, and the lazy list asks rowWidget for widgets by row
 * index. The rows point into the message vector held by the screen, so vector and model have to be
 * replaced together. User actions write through the messages repository and leave the list alone.
 * The reload button and the pull gesture run independently but share one progress note, which the
 * last of them to finish ends.
 */
#include "features/messages/messages_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <map>

#include "shared/text/friendly_error.h"
#include "core/design/kugelix_colors.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/sync/powersync_bundle.h"
#include "shared/widgets/kit.h"
#include "shared/messages/message_looks.h"
#include "shared/messages/messages_common.h"
#include "features/messages/send_message_dialog.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/messages_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::messages {
namespace tx = texts::messages;

namespace {
constexpr int kReloadTimeoutMs = 10000;
constexpr int kPullTimeoutMs = 8000;
// An ordinary mouse wheel reports 120 units a notch, so two notches upward at the top reach the
// threshold.
constexpr int kPullThreshold = 240;  // wheel units past the top

// Uses HSL lightness, not perceived brightness: pure red has 0.5 and counts as dark, so a pill in
// that colour gets white text.
bool isDarkColor(const QColor& c) { return c.lightnessF() < 0.55; }
}  // namespace

// Returns one flat list in which a header row is followed by its messages. For input A (t1), B (no
// tournament), C (t1), with A newest, the rows are header t1, A, C, header general, B. The rows
// hold pointers into `messages`, so the caller must keep that vector alive and unchanged for as
// long as the model is used.
InboxModel buildInbox(const std::vector<db::Message>& messages, const QHash<QString, QString>& tournamentNames,
                      const QSet<QString>& collapsed, const QString& general) {
  InboxModel out;
  struct Group {
    std::optional<QString> key;
    std::vector<const db::Message*> items;
  };
  // Groups are found by index rather than by pointer, because push_back may move the whole vector.
  std::vector<Group> groups;
  QHash<QString, size_t> byKey;
  std::optional<size_t> noTournament;
  for (const auto& m : messages) {
    // Collected before collapsing is looked at, so the unread messages of a collapsed group count
    // too.
    if (db::isUnread(m)) out.unreadIds << m.id;
    size_t g;
    // Messages without a tournament have an index of their own and never enter byKey, so they
    // cannot mix with a real tournament id.
    if (!m.tournamentId) {
      if (!noTournament) {
        noTournament = groups.size();
        groups.push_back({std::nullopt, {}});
      }
      g = *noTournament;
    } else {
      auto it = byKey.find(*m.tournamentId);
      if (it == byKey.end()) {
        // The index is read before the push, so it is the position the new group is about to take.
        it = byKey.insert(*m.tournamentId, groups.size());
        groups.push_back({m.tournamentId, {}});
      }
      g = *it;
    }
    groups[g].items.push_back(&m);
  }
  // Groups are ordered by the time of their first message, later ones first. That message is the
  // group's newest only when the input arrives newest first; no maximum is computed here. front()
  // is valid because a group gets a message in the same pass that creates it. Equal times keep the
  // order in which the groups first appeared.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return b.items.front()->createdAt.micros() < a.items.front()->createdAt.micros();
  });
  for (const auto& g : groups) {
    InboxRow h;
    h.header = true;
    h.groupKey = g.key;
    // A tournament whose name is not known, for instance because the tournaments have not loaded
    // yet, keeps its own group but carries the general label.
    h.label = g.key && tournamentNames.contains(*g.key) ? tournamentNames.value(*g.key) : general;
    h.count = int(g.items.size());
    // The collapsed set holds the tournament id, or "" for the group without one.
    h.collapsed = collapsed.contains(g.key.value_or(QString()));
    // Filled for a collapsed group as well, so its delete button covers the hidden messages.
    for (const auto* m : g.items) h.groupIds << m->id;
    out.rows.push_back(h);
    // A collapsed group contributes its header alone; the count on it still tells how many
    // messages are hidden.
    if (h.collapsed) continue;
    bool first = true;
    for (const auto* m : g.items) {
      InboxRow r;
      r.message = m;
      // The line belongs above a message, so the first one under a header goes without: three
      // messages get two lines.
      r.divider = !first;
      first = false;
      out.rows.push_back(r);
    }
  }
  return out;
}

// ---------------------------------------------------------------- badge and row

KindBadge::KindBadge(char32_t icon, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color) {
  setFixedSize(40, 40);
}

void KindBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The disc is a faint tint of the same colour that the icon is then drawn with at full strength.
  // The pen is off until the ellipse is done, otherwise the disc would get an outline.
  p.setBrush(withOpacity(color_, 0.16));
  p.drawEllipse(rect());
  p.setPen(color_);
  p.setFont(materialIconFont(22));
  p.drawText(rect(), Qt::AlignCenter, materialIconText(icon_));
}

// Some parts exist only under a condition: the pill for an unread message, the sender line when
// there is a sender text, the delete button outside read-only mode. Code that uses those members
// has to allow for their absence.
MessageRow::MessageRow(const db::Message& m, const QString& tournamentName, bool readOnly, const AppThemeData& theme,
                       QWidget* parent)
    : QFrame(parent), id_(m.id) {
  setObjectName(QStringLiteral("MessageRow"));
  setCursor(Qt::PointingHandCursor);
  const auto& l = messagesL10n();
  const auto look = inboxKindLook(m.kind, theme);
  icon_ = look.icon;
  const bool unread = db::isUnread(m);
  // The selector names this one object, so the tint does not cascade into the labels and the
  // button inside the row.
  if (unread)
    setStyleSheet(QStringLiteral("QFrame#MessageRow { background: %1; }").arg(cssRgba(withOpacity(look.color, 0.06))));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::l, Spacing::m, Spacing::s, Spacing::m);
  row->setSpacing(Spacing::l);
  row->addWidget(new KindBadge(look.icon, look.color, this), 0, Qt::AlignTop);
  auto* col = new QVBoxLayout;
  col->setSpacing(0);
  // If this yields a text, it replaces both the stored title and the stored body; otherwise both
  // go through shownNoticeText. Title and body therefore come from the same source.
  const auto localized = localizedEventMessage(l.language(), m.kind, tournamentName);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::s);
  title_ = styledLabel(localized ? localized->title : shownNoticeText(m.kind, m.title, l.language()),
                       theme.text.titleSmall.withWeight(unread ? 700 : 600), theme, &ColorScheme::onSurface, this);
  title_->setObjectName(QStringLiteral("MessageTitle"));
  title_->setWordWrap(true);
  // Limits the title to two lines: at a line spacing of 18 the label may be 38 pixels high, and
  // further wrapped lines are cut off.
  title_->setMaximumHeight(2 * QFontMetrics(title_->font()).lineSpacing() + 2);
  head->addWidget(title_, 1);
  if (unread) {
    pill_ = new QLabel(l(tx::unread), this);
    pill_->setObjectName(QStringLiteral("UnreadPill"));
    pill_->setFont(theme.text.labelSmall.withWeight(700).toFont(theme.fontFamily));
    const QColor fg = isDarkColor(look.color) ? QColor(Qt::white) : QColor(Qt::black);
    pill_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 8px;")
                             .arg(look.color.name(), fg.name()));
    head->addWidget(pill_, 0, Qt::AlignTop);
  }
  col->addLayout(head);
  const Timestamp at = m.createdAt.toLocal();
  kind_ = styledLabel(l(*look.label) + QStringLiteral(" · ") + formatDate(u"yMMMd", l.language(), at) +
                          QLatin1Char(' ') + formatDate(u"Hm", l.language(), at),
                      theme.text.bodySmall, theme, onSurfaceVariantOf, this);
  kind_->setObjectName(QStringLiteral("MessageKind"));
  col->addWidget(kind_);
  const QString sender = noticeSenderLine(m, l.language());
  if (!sender.isEmpty()) {
    sender_ = styledLabel(sender, theme.text.labelSmall, theme, onSurfaceVariantOf, this);
    sender_->setObjectName(QStringLiteral("MessageSender"));
    sender_->setWordWrap(true);
    col->addWidget(sender_);
  }
  col->addSpacing(Spacing::xs);
  body_ = styledLabel(localized ? localized->body : shownNoticeText(m.kind, m.body, l.language()),
                      theme.text.bodyMedium, theme, &ColorScheme::onSurface, this);
  body_->setObjectName(QStringLiteral("MessageBody"));
  body_->setWordWrap(true);
  // A long text starts under its head, whatever height the list gives it.
  body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  col->addWidget(body_);
  row->addLayout(col, 1);
  if (!readOnly) {
    delete_ =
        kit::makeIconButton(kit::icons::del, l(tx::deleteMessage),
                            {.parent = this, .size = 22, .color = deleteIconColor, .look = kit::IconButtonLook::glyph});
    delete_->setObjectName(QStringLiteral("DeleteMessage"));
    connect(delete_, &QToolButton::clicked, this, &MessageRow::deleteRequested);
    row->addWidget(delete_, 0, Qt::AlignVCenter);
  }
}

// The default handler of QWidget ignores a press, which would pass it to the parent, and the
// release would then go there too. Accepting it here is what brings the release back to this row.
void MessageRow::mousePressEvent(QMouseEvent* e) { e->accept(); }

// A tap counts on release, with the left button and still inside the row, so dragging off the row
// cancels it. The signal is emitted last, so nothing here touches the row after a slot has run.
void MessageRow::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit tapped();
}

// ---------------------------------------------------------------- screen

MessagesScreen::MessagesScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("MessagesScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  messages_ = providers::clubLifeProviders(c).playerMessagesProvider();
  tournaments_ = providers::tournamentProviders(c).tournamentsStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // Tournaments are watched because the headers show their names; read-only mode and the current
  // player decide which buttons and which page appear.
  rebuilds_->watch({messages_.get(), tournaments_.get(), &c.readOnlyModeProvider(), &c.currentPlayerIdProvider()});

  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("MessagesPage")});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, l));
  // Without a sync database there is nothing to reload from, so the button is not created and
  // later code checks reload_ before using it.
  if (c.powerSyncDatabaseProvider()) {
    reload_ = kit::makeIconButton(kit::icons::cloudSync, l(tx::reloadFromServer),
                                  {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    reload_->setObjectName(QStringLiteral("ReloadFromServer"));
    reloadProgress_ = new ProgressCircle(18, 2, std::nullopt, reload_);
    reloadProgress_->hide();
    connect(reload_, &QToolButton::clicked, this, &MessagesScreen::reloadFromServer);
    page_->addAction(reload_);
  }
  if (accountButton) {
    accountButton->setProperty("kxKeepAction", true);
    page_->addAction(accountButton);
  }

  // Either circle says nothing by itself; this line says what runs, above
  // whatever the list shows (an empty inbox too).
  reloadNote_ = new kit::SavingNote(page_->bodyWidget());
  reloadNote_->setObjectName(QStringLiteral("ReloadNote"));
  reloadNote_->setHoldsQuit(false);
  reloadNote_->setContentsMargins(Spacing::l, Spacing::xs, Spacing::l, Spacing::xs);
  page_->bodyLayout()->addWidget(reloadNote_);
  // The loading and content pages are built here; rebuild() adds the error and empty pages when
  // they are first needed.
  stack_ = new QStackedWidget(page_->bodyWidget());
  page_->bodyLayout()->addWidget(stack_, 1);
  loading_ = new QWidget(stack_);
  auto* lc = new QVBoxLayout(loading_);
  lc->addWidget(new ProgressCircle(32, 3, std::nullopt, loading_), 0, Qt::AlignCenter);
  stack_->addWidget(loading_);

  content_ = new QWidget(stack_);
  auto* cc = new QVBoxLayout(content_);
  cc->setContentsMargins(0, 0, 0, 0);
  cc->setSpacing(0);
  actionBar_ = new QWidget(content_);
  actionBar_->setObjectName(QStringLiteral("MessagesActionBar"));
  auto* bar = new QHBoxLayout(actionBar_);
  bar->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, 0);
  bar->addStretch(1);
  markAll_ = kit::makeButton(kit::ButtonKind::text, l(tx::markAllRead),
                             {.icon = kit::icons::doneAll, .parent = actionBar_, .look = kit::ButtonLook::plain});
  markAll_->setObjectName(QStringLiteral("MarkAllRead"));
  connect(markAll_, &QPushButton::clicked, this, &MessagesScreen::markAllRead);
  bar->addWidget(markAll_);
  deleteAll_ = kit::makeButton(kit::ButtonKind::text, l(tx::deleteAll),
                               {.icon = kit::icons::deleteSweep, .parent = actionBar_, .look = kit::ButtonLook::plain});
  deleteAll_->setObjectName(QStringLiteral("DeleteAllMessages"));
  connect(deleteAll_, &QPushButton::clicked, this, &MessagesScreen::confirmDeleteAll);
  bar->addWidget(deleteAll_);
  cc->addWidget(actionBar_);
  pullProgress_ = new ProgressCircle(24, 2.5, std::nullopt, content_);
  pullProgress_->hide();
  cc->addWidget(pullProgress_, 0, Qt::AlignHCenter);
  list_ = new kit::LazyColumn(content_);
  list_->setObjectName(QStringLiteral("MessagesList"));
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Wheel events arrive at the scroll area's viewport, not at the list itself, so the filter for
  // the pull gesture has to sit there.
  list_->viewport()->installEventFilter(this);
  cc->addWidget(list_, 1);
  stack_->addWidget(content_);

  fabController_ = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(fabController_, list_, list_);
  // A direct child of the screen, outside the page's layouts, so that it floats above the content.
  // In return placeFab() must position it by hand.
  fab_ = new ScrollAwareFab(
      fabController_, [this] { openCompose(); }, kit::icons::edit, tx::compose, theme, this);
  fab_->setObjectName(QStringLiteral("ComposeMessage"));
  fab_->setToolTip(l(tx::compose));
  fab_->hide();
  shortcut_ = new nav::NewShortcutRegistrar(this, {});
  // Comes last because it uses the stack, the list, the floating button and the shortcut created
  // above.
  rebuild();
}

MessagesScreen::~MessagesScreen() = default;

void MessagesScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Finds the rows that exist as widgets right now; the messages of a collapsed group are not among
// them.
std::vector<MessageRow*> MessagesScreen::messageRows() const {
  const auto rows = list_->findChildren<MessageRow*>();
  return std::vector<MessageRow*>(rows.begin(), rows.end());
}

// The checks run in a fixed order: no player, error, no data yet, empty inbox, content. Each of
// the first four returns early. On an error or while loading, current_ and model_ stay as they
// were, so the pointers between them remain valid.
void MessagesScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  readOnly_ = readOnly(c_);
  const auto player = signedInPlayerId(c_);
  const bool canCompose = !readOnly_ && player.has_value();
  fab_->setVisible(canCompose);
  if (canCompose) {
    placeFab();
    fab_->raise();
  }
  // An empty function takes the shortcut's action away, so the shortcut follows the same condition
  // as the floating button.
  shortcut_->setAction(canCompose ? std::function<void()>([this] { openCompose(); }) : std::function<void()>());

  // Builds the page anew on each call, because the icon and text differ between an unlinked player
  // and an empty inbox. The previous page is handed to discardLater first, so the stack does not
  // gather old ones.
  auto showEmpty = [&](char32_t icon, const std::optional<QString>& message) {
    if (emptyShown_) discardLater(emptyShown_);
    emptyShown_ = new EmptyState(icon, l(tx::noMessages), message, nullptr, theme, stack_);
    emptyShown_->setObjectName(message ? QStringLiteral("MessagesNotLinked") : QStringLiteral("MessagesEmpty"));
    stack_->addWidget(emptyShown_);
    stack_->setCurrentWidget(emptyShown_);
  };
  if (!player) {
    current_.clear();
    model_ = {};
    showEmpty(kit::icons::markUnread, l(tx::notLinked));
    return;
  }
  const auto& v = messages_->value();
  if (v.isError()) {
    // The error page is created once and then reused.
    if (!error_) {
      error_ = new ErrorState(theme, l, stack_);
      stack_->addWidget(error_);
    }
    stack_->setCurrentWidget(error_);
    return;
  }
  if (!v.isData() || !v.data) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  // Assigning here leaves the pointers in the old model_ dangling. Both paths below replace model_
  // before anything reads it; a new early return in between would have to do the same.
  current_ = *v.data;
  names_.clear();
  const auto& t = tournaments_->value();
  // The inbox does not wait for the tournaments: while they are missing, names_ is empty and the
  // headers fall back to the general label.
  if (t.isData() && t.data)
    for (const auto& x : *t.data) names_.insert(x.id, x.name);
  if (current_.empty()) {
    model_ = {};
    showEmpty(kit::icons::mailRead, std::nullopt);
    return;
  }
  if (emptyShown_) {
    discardLater(emptyShown_);
    emptyShown_ = nullptr;
  }
  model_ = buildInbox(current_, names_, collapsed_, l(tx::general));
  actionBar_->setVisible(!readOnly_);
  markAll_->setVisible(!model_.unreadIds.isEmpty());
  stack_->setCurrentWidget(content_);
  // The scroll position is read before the rows are replaced and put back afterwards, so an update
  // does not throw the reader to the top. If the list got shorter, the scroll bar clamps the value
  // to its new range.
  const int keep = list_->verticalScrollBar()->value();
  list_->setRows(
      int(model_.rows.size()), [this](int i, QWidget* p) { return rowWidget(i, p); }, nullptr, Spacing::l);
  list_->verticalScrollBar()->setValue(keep);
}

QWidget* MessagesScreen::headerWidget(const InboxRow& r, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  auto* h = new ClickableFrame(parent);
  h->setObjectName(QStringLiteral("MessagesGroupHeader"));
  h->setStyleSheet(QStringLiteral("QFrame#MessagesGroupHeader { background: %1; }")
                       .arg(cssRgba(withOpacity(surfaceHighestOf(theme), 0.6))));
  h->setProperty("collapsed", r.collapsed);
  auto* row = new QHBoxLayout(h);
  row->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::s);
  row->setSpacing(Spacing::s);
  row->addWidget(
      iconLabel(r.collapsed ? kit::icons::chevronRight : kit::icons::expandMore, 20, &ColorScheme::primary, theme, h));
  row->addWidget(iconLabel(kit::icons::labelOutline, 18, &ColorScheme::primary, theme, h));
  auto* label = new ElidedLabel(r.label, h);
  label->setObjectName(QStringLiteral("GroupLabel"));
  label->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  setLabelColor(label, &ColorScheme::onSurface, theme);
  row->addWidget(label, 1);
  auto* count = styledLabel(QString::number(r.count), theme.text.labelMedium, theme, onSurfaceVariantOf, h);
  count->setObjectName(QStringLiteral("GroupCount"));
  row->addWidget(count);
  // Copied because r refers into model_, which a rebuild replaces while the click handlers may
  // still hold their captures. The label and ids below are copied for the same reason.
  const auto key = r.groupKey;
  if (!readOnly_) {
    auto* del = kit::makeIconButton(kit::icons::deleteSweep, l(tx::deleteGroup),
                                    {.parent = h, .size = 20, .look = kit::IconButtonLook::glyph});
    del->setObjectName(QStringLiteral("DeleteGroup"));
    const QString labelText = r.label;
    const QStringList ids = r.groupIds;
    connect(del, &QToolButton::clicked, this, [this, labelText, ids] { confirmDeleteGroup(labelText, ids); });
    row->addWidget(del);
  }
  connect(h, &ClickableFrame::clicked, this, [this, key] { toggleGroup(key); });
  return h;
}

// The index counts headers and messages alike and is valid for the model_ that setRows was last
// given.
QWidget* MessagesScreen::rowWidget(int index, QWidget* parent) {
  const InboxRow& r = model_.rows[size_t(index)];
  if (r.header) return headerWidget(r, parent);
  const auto& theme = currentAppTheme();
  // A full copy, since the tap handler keeps it and the pointer in the row ends with the next
  // assignment to current_.
  const db::Message m = *r.message;
  // The holder makes the divider and the message a single list item, so the list sees one widget
  // per index.
  auto* holder = new QWidget(parent);
  auto* col = new QVBoxLayout(holder);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  if (r.divider) {
    auto* line = new QFrame(holder);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
    col->addWidget(line);
  }
  const QString name = m.tournamentId ? names_.value(*m.tournamentId) : QString();
  auto* row = new MessageRow(m, name, readOnly_, theme, holder);
  connect(row, &MessageRow::tapped, this, [this, m] { openMessage(m); });
  const QString id = m.id;
  // A single message is deleted without a question, unlike a group or the whole inbox. The handler
  // needs just the id.
  connect(row, &MessageRow::deleteRequested, this, [this, id] {
    runLogged(this, [&] { providers::clubLifeProviders(c_).messagesRepositoryProvider().deleteMessage(id); });
  });
  col->addWidget(row);
  return holder;
}

// Has to turn a missing key into the same string as buildInbox does, or the group without a
// tournament would never collapse. Rebuilds directly because collapsed_ is not among the watched
// sources.
void MessagesScreen::toggleGroup(const std::optional<QString>& key) {
  const QString k = key.value_or(QString());
  if (collapsed_.contains(k)) collapsed_.remove(k);
  else collapsed_.insert(k);
  rebuild();
}

// Covers all unread messages in the model, including those in collapsed groups, and does nothing
// in read-only mode.
void MessagesScreen::markAllRead() {
  if (readOnly_ || model_.unreadIds.isEmpty()) return;
  const QStringList ids = model_.unreadIds;
  runLogged(this, [&] { providers::clubLifeProviders(c_).messagesRepositoryProvider().markReadAll(ids); });
}

// The ids are those the header had when it was built, so a message that arrives while the dialog
// is open is not deleted with the group.
void MessagesScreen::confirmDeleteGroup(const QString& label, const QStringList& ids) {
  if (ids.isEmpty()) return;
  const auto& l = messagesL10n();
  // The answer comes through a callback, and the screen may be gone by then; the QPointer turns
  // null in that case and the answer is dropped.
  QPointer<MessagesScreen> self(this);
  kit::confirm(
      this,
      {.title = l(tx::deleteGroup),
       .message = l.plural(int64_t(ids.size()), tx::deleteGroupTextOne, tx::deleteGroupText).arg(ids.size()).arg(label),
       .confirm = l(tx::deleteAction),
       .destructive = true,
       .objectName = QStringLiteral("DeleteGroupDialog")},
      [self, ids](bool yes) {
        if (!yes || !self) return;
        runLogged(self, [&] { providers::clubLifeProviders(self->c_).messagesRepositoryProvider().deleteMany(ids); });
      });
}

void MessagesScreen::confirmDeleteAll() {
  const auto player = signedInPlayerId(c_);
  if (!player) return;
  const auto& l = messagesL10n();
  QPointer<MessagesScreen> self(this);
  // The player is fixed before the question is asked. If the current player changes while the
  // dialog is open, the answer still applies to the one it was asked for.
  const QString id = *player;
  kit::confirm(this,
               {.title = l(tx::deleteAllQuestion),
                .message = l(tx::cannotUndo),
                .confirm = l(tx::deleteAll),
                .destructive = true,
                .objectName = QStringLiteral("DeleteAllMessagesDialog")},
               [self, id](bool yes) {
                 if (!yes || !self) return;
                 runLogged(self, [&] {
                   providers::clubLifeProviders(self->c_).messagesRepositoryProvider().deleteAllForPlayer(id);
                 });
               });
}

// Marking read is queued for the next turn of the event loop, so openMessageTarget is called
// first. With the screen as the timer's context, the write is dropped if the screen is destroyed
// before then. In read-only mode the message opens but stays unread.
void MessagesScreen::openMessage(const db::Message& m) {
  if (db::isUnread(m) && !readOnly_) {
    const QString id = m.id;
    // Not awaited: the target opens whatever the write does.
    QTimer::singleShot(0, this, [this, id] {
      runLogged(this, [&] { providers::clubLifeProviders(c_).messagesRepositoryProvider().markRead(id); });
    });
  }
  openMessageTarget(c_, m);
}

void MessagesScreen::reloadFromServer() {
  // A second click during a running reload is ignored; reloading_ stays set until finish clears
  // it.
  if (reloading_ || !c_.powerSyncDatabaseProvider()) return;
  reloading_ = true;
  if (reload_) {
    reload_->setEnabled(false);
    // The button's icon is a glyph in its text, so clearing the text makes room for the circle,
    // and finish has to set the glyph again.
    reload_->setText(QString());
    reloadProgress_->show();
    reloadProgress_->centreOnParent();
  }
  reloadNote_->begin(messagesL10n()(tx::reloadingNote));
  QPointer<MessagesScreen> self(this);
  QPointer<QWidget> messenger(window());
  // Shared by the refresh callback and the catch block. The guard comes first because the callback
  // can arrive after the screen has gone.
  auto finish = [self](bool ok, const QString& error) {
    if (!self) return;
    const auto& l = messagesL10n();
    if (ok) KugelixSnackBar::showOnMessenger(self, l(tx::refreshed), std::nullopt, 4000, KugelixSnackBarKind::success);
    else
      KugelixSnackBar::showOnMessenger(self, l(tx::refreshFailed) + error, std::nullopt, 4000,
                                       KugelixSnackBarKind::error);
    self->reloading_ = false;
    if (self->reload_) {
      self->reload_->setEnabled(true);
      self->reload_->setText(materialIconText(kit::icons::cloudSync));
      self->reloadProgress_->hide();
    }
    // The note is shared with the pull gesture. If both run and the reload ends first, the note
    // stays until the pull ends it.
    if (!self->pulling_) self->reloadNote_->end();
    self->rebuild();
  };
  try {
    // The callback reports success; the failure message is reached through an exception thrown by
    // this call.
    c_.powerSyncRefreshServiceProvider().refresh([finish] { finish(true, {}); }, kReloadTimeoutMs);
  } catch (const std::exception& e) {
    finish(false, friendlyError(messagesL10n(), e));
  }
}

// Unlike the button, this shows no snack bar, and an exception merely ends the pull. Both ways go
// through done, so the circle is hidden and pulling_ is cleared in either case.
void MessagesScreen::pullToRefresh() {
  if (pulling_) return;
  pulling_ = true;
  pullProgress_->show();
  if (c_.powerSyncDatabaseProvider()) reloadNote_->begin(messagesL10n()(tx::reloadingNote));
  QPointer<MessagesScreen> self(this);
  auto done = [self] {
    if (!self) return;
    self->pulling_ = false;
    self->pullProgress_->hide();
    if (!self->reloading_) self->reloadNote_->end();
    self->rebuild();
  };
  try {
    if (c_.powerSyncDatabaseProvider()) c_.powerSyncRefreshServiceProvider().refresh(done, kPullTimeoutMs);
    else QTimer::singleShot(0, this, done);
  } catch (const std::exception&) {
    done();
  }
}

bool MessagesScreen::eventFilter(QObject* o, QEvent* e) {
  // A wheel turned up past the list's top pulls it down to refresh.
  if (o == list_->viewport() && e->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(e);
    // Upward turns add up only while the list stands at its top: 120 and another 120 reach 240 and
    // start the refresh. A downward turn, or any turn away from the top, starts the count again. A
    // list too short to scroll is always at its top, so it can be pulled as well.
    if (list_->verticalScrollBar()->value() == list_->verticalScrollBar()->minimum() && w->angleDelta().y() > 0) {
      pulled_ += w->angleDelta().y();
      if (pulled_ >= kPullThreshold) {
        pulled_ = 0;
        pullToRefresh();
      }
    } else {
      pulled_ = 0;
    }
  }
  // The event is passed on rather than consumed, so the list scrolls as usual.
  return QWidget::eventFilter(o, e);
}

void MessagesScreen::openCompose() {
  // Checked again here because the button and the shortcut reflect the state of the last rebuild,
  // which may have changed since.
  if (readOnly_ || !signedInPlayerId(c_)) return;
  SendMessageDialog::showOver(this, c_, std::nullopt, std::nullopt);
}

// Takes the size hint first, as the position in the lower right corner depends on the button's
// width and height.
void MessagesScreen::placeFab() {
  fab_->resize(fab_->sizeHint());
  fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
}

void MessagesScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // No layout moves the button, so a resize has to put it back in its corner. The check covers a
  // resize before the button exists.
  if (fab_) placeFab();
}

}  // namespace kx::messages

#include "moc_messages_screen.cpp"
