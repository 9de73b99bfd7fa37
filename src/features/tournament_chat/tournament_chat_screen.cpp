/*
 * Shows the chat of the active tournament and lets those with the right write, delete and clear.
 * Provider changes are gathered by a rebuild scheduler; each rebuild reads the providers afresh,
 * works out the member's rights, chooses the page to show and hands the messages to the list. The
 * list compares them with what it holds, so new posts are appended where possible and older ones
 * are built in pages as the member scrolls up. Posting and deleting go to the repository and do
 * not touch the list themselves; it changes when a later rebuild passes in new messages.
 */
#include "features/tournament_chat/tournament_chat_screen.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/db/display_names.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/tournaments_repository.h"
#include "core/settings/appearance_controllers.h"
#include "shared/widgets/refused_changes_view.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/live_text.h"
#include "shared/style/appearance_change.h"
#include "shared/messages/message_looks.h"
#include "shared/messages/messages_common.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/messages_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/tournament_title_placement.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::chat {
namespace tx = texts::messages;
using kx::messagesL10n;

namespace {
// Tolerance for comparing font scales, so that a rounding remainder from repeated steps does not
// keep a button enabled at its limit.
constexpr double kScaleEpsilon = 1e-9;
constexpr int kScrollMs = 250;
constexpr double kBodyLineHeight = 1.3;
constexpr double kOwnWidthShare = 0.8;
constexpr int kComposerMaxLines = 4;

// Escaping must come first: done the other way round, the inserted <br> tags would be escaped too
// and shown as text.
QString htmlEscaped(const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// Size and line height grow by the same factor, which keeps their proportion: 14 and 20 at a
// factor of 1.5 become 21 and 30.
TextStyle scaled(TextStyle s, double factor) {
  s.size *= factor;
  s.lineHeight *= factor;
  return s;
}
}  // namespace

QColor chatTypeColor(const AppThemeData& theme, std::optional<int64_t> type) {
  // A missing type is looked up as 0, and a number without a case of its own gets the default, so
  // messages with an unfamiliar type can still be drawn. chatTypeIcon follows the same rule.
  switch (type.value_or(0)) {
    case db::ChatMessageType::question: return theme.scheme.tertiary;
    case db::ChatMessageType::announcement: return theme.scheme.primary;
    case db::ChatMessageType::important: return theme.scheme.error;
    default: return theme.scheme.secondary;
  }
}

char32_t chatTypeIcon(std::optional<int64_t> type) {
  switch (type.value_or(0)) {
    case db::ChatMessageType::question: return kit::icons::helpOutline;
    case db::ChatMessageType::announcement: return kit::icons::campaign;
    case db::ChatMessageType::important: return kit::icons::priorityHigh;
    default: return kit::icons::info;
  }
}

// ---------------------------------------------------------------- bubble

ChatBubble::ChatBubble(const db::TournamentChatMessage& m, bool own, double fontScale, const AppThemeData& theme,
                       QWidget* parent)
    : QFrame(parent), id_(m.id) {
  setObjectName(QStringLiteral("ChatBubble"));
  const auto& l = messagesL10n();
  const int64_t type = m.messageType.value_or(db::ChatMessageType::info);
  // Types run without gaps from 0 to `important`. A number outside that range is drawn like plain
  // info: no border, no label, and the background chosen by `own`.
  const bool known = type >= 0 && type <= db::ChatMessageType::important;
  typed_ = known && type != db::ChatMessageType::info;
  const QColor typeColor = chatTypeColor(theme, type);
  switch (known ? type : db::ChatMessageType::info) {
    case db::ChatMessageType::important: background_ = theme.scheme.errorContainer; break;
    case db::ChatMessageType::announcement: background_ = theme.scheme.secondaryContainer; break;
    case db::ChatMessageType::question: background_ = theme.scheme.tertiaryContainer; break;
    default: background_ = own ? theme.scheme.primaryContainer : surfaceHighestOf(theme);
  }
  // A typed message takes the full row whoever wrote it, so just the member's own untyped ones go
  // to the right. ChatMessageList::rowFor relies on this when it places its stretches.
  right_ = !typed_ && own;
  if (typed_) border_ = typeColor;

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  col->setSpacing(Spacing::xs);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::xs);
  const TextStyle labelStyle = theme.text.labelMedium.withWeight(700);
  if (typed_) {
    head->addWidget(iconLabel(chatTypeIcon(type), 16, typeColor, this));
    head->addWidget(styledLabel(l(db::chatMessageTypeLabel(type)), labelStyle, theme, typeColor, this));
  } else if (m.isLeader.value_or(false)) {
    head->addWidget(iconLabel(kit::icons::shield, 16, &ColorScheme::primary, theme, this));
    head->addWidget(styledLabel(l(tx::leadership), labelStyle, theme, &ColorScheme::primary, this));
  }
  // Elided and given the row's stretch, so a long name is shortened instead of widening the
  // bubble.
  author_ = new ElidedLabel(m.authorName, this);
  author_->setObjectName(QStringLiteral("ChatAuthor"));
  author_->setFont(scaled(theme.text.bodySmall, fontScale).withWeight(600).toFont(theme.fontFamily));
  setLabelColor(author_, onSurfaceVariantOf, theme);
  head->addWidget(author_, 1);
  col->addLayout(head);

  const TextStyle bodyStyle = scaled(theme.text.bodyMedium, fontScale);
  body_ = new QLabel(this);
  body_->setObjectName(QStringLiteral("ChatBody"));
  // Rich text is used for the line height, so the message must pass through htmlEscaped or its own
  // markup would be interpreted. The body is also the last arg: a "%1" typed by a member is then
  // no longer taken for a placeholder. The line height comes out as 130%.
  body_->setTextFormat(Qt::RichText);
  body_->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                     .arg(int(std::lround(kBodyLineHeight * 100)))
                     .arg(htmlEscaped(m.body)));
  body_->setWordWrap(true);
  body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body_->setFont(bodyStyle.toFont(theme.fontFamily));
  setLabelColor(body_, &ColorScheme::onSurface, theme);
  col->addWidget(body_);

  const Timestamp at = m.createdAt.toLocal();
  const QString when =
      formatDate(u"MMMd", l.language(), at) + QStringLiteral(" · ") + formatDate(u"jm", l.language(), at);
  auto* foot = styledLabel(when, theme.text.labelSmall, theme, onSurfaceVariantOf, this);
  foot->setObjectName(QStringLiteral("ChatTime"));
  col->addWidget(foot);

  // Runs from press to release. If it fires first, the press was a long one and longPressed goes
  // out; a release before that stops it.
  press_ = new QTimer(this);
  press_->setSingleShot(true);
  press_->setInterval(kLongPressMs);
  connect(press_, &QTimer::timeout, this, &ChatBubble::longPressed);
}

void ChatBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Moved in by half a pixel on each side so that the 1-pixel pen, which is centred on the
  // outline, falls fully inside the widget and is not cut at the edges.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(border_ ? QPen(*border_, 1) : Qt::NoPen);
  p.setBrush(background_);
  p.drawRoundedRect(r, Spacing::l, Spacing::l);
}

void ChatBubble::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) press_->start();
  QFrame::mousePressEvent(e);
}

void ChatBubble::mouseReleaseEvent(QMouseEvent* e) {
  press_->stop();
  QFrame::mouseReleaseEvent(e);
}

void ChatBubble::contextMenuEvent(QContextMenuEvent* e) {
  // A context menu request is the second way to the long-press action. Accepting the event keeps
  // it from travelling on to the parent widgets.
  e->accept();
  emit longPressed();
}

// ---------------------------------------------------------------- list

ChatMessageList::ChatMessageList(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("ChatMessageList"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("ChatMessages"));
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
  column_->setSpacing(Spacing::s);
  // This stretch stays at index 0 for the life of the list. It pushes a short conversation down to
  // the bottom edge, and it is why rebuildAll, buildOlder and bubbles all start at index 1.
  column_->addStretch(1);
  setWidget(content_);
  viewport()->setAutoFillBackground(false);
  content_->setAutoFillBackground(false);

  const auto& theme = currentAppTheme();
  // A child of the scroll area and not of the content, so it floats over the messages and does not
  // scroll away with them.
  belowButton_ =
      kit::makeButton(kit::ButtonKind::tonal,
                      materialIconText(kit::icons::expandMore) + QLatin1Char(' ') + messagesL10n()(tx::newMessages),
                      {.parent = this, .look = kit::ButtonLook::form, .theme = &theme});
  belowButton_->setObjectName(QStringLiteral("NewMessagesButton"));
  belowButton_->hide();
  connect(belowButton_, &QPushButton::clicked, this, &ChatMessageList::scrollToBottom);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatMessageList::onScrolled);
  // Growing content keeps the distance from the top; at the bottom the list follows it.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    placeButton();
    // Qt reports the new range before it emits any value change that follows from it, so `pinned_`
    // still says whether the view was at the bottom before the content grew. Calling atBottom()
    // here would measure against the new maximum and answer false after a tall message.
    if (pinned_) verticalScrollBar()->setValue(max);
  });
}

bool ChatMessageList::atBottom() const {
  const auto* bar = verticalScrollBar();
  // The slack lets a view that is a few pixels short of the end count as being at the bottom.
  return bar->maximum() - bar->value() <= kBottomSlack;
}

void ChatMessageList::scrollToBottom() {
  setBelow(false);
  auto* bar = verticalScrollBar();
  auto* anim = new QPropertyAnimation(bar, "value", this);
  anim->setDuration(kScrollMs);
  anim->setEasingCurve(QEasingCurve::OutCubic);
  anim->setStartValue(bar->value());
  anim->setEndValue(bar->maximum());
  // The range may still grow while the animation runs.
  connect(anim, &QPropertyAnimation::finished, bar, [bar] { bar->setValue(bar->maximum()); });
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Takes the complete list each time and finds the cheapest way to show it. Rows are appended if
// the old ids are an unchanged beginning of the new list, left alone if the ids are identical, and
// otherwise rebuilt. After that it decides about scrolling, which happens just when the list has
// become longer.
void ChatMessageList::setMessages(const std::vector<db::TournamentChatMessage>& messages,
                                  const std::optional<QString>& playerId, bool leadership, double fontScale,
                                  std::function<void(const QString&)> onDelete) {
  // Player, leadership and font scale are built into each row, as its side, its delete connection
  // and its fonts. If one of them changes, existing rows no longer fit and must be rebuilt even
  // though the ids are the same.
  const bool sameView = playerId == playerId_ && leadership == leadership_ && std::abs(fontScale - fontScale_) < 1e-9;
  const size_t before = messages_.size();
  bool extends = sameView && messages.size() > before;
  // Old ids a, b against new a, b, c extend the list; against a, c, d they do not, because the
  // second id differs.
  for (size_t i = 0; extends && i < before; ++i) extends = messages[i].id == messages_[i].id;
  // Has to be read before rows are added, since growing content moves the maximum away from the
  // current value.
  const bool wasAtBottom = atBottom();
  // Rows call through this member and hold no callback of their own, so rows that are kept use the
  // newest one as well.
  onDelete_ = std::move(onDelete);
  playerId_ = playerId;
  leadership_ = leadership;
  fontScale_ = fontScale;
  // The comparison above needed the old messages and rowFor below works with the new ones, so the
  // swap belongs between the two.
  const std::vector<db::TournamentChatMessage> old = std::exchange(messages_, messages);
  if (extends) {
    for (size_t i = before; i < messages_.size(); ++i) column_->addWidget(rowFor(messages_[i]));
    built_ += int(messages_.size() - before);
  } else if (!sameView || old.size() != messages_.size() ||
             !std::equal(old.begin(), old.end(), messages_.begin(),
                         [](const auto& a, const auto& b) { return a.id == b.id; })) {
    rebuildAll();
  }
  // A list that shrank or kept its length has no arrival to announce, so the scroll position is
  // left to the range handling.
  if (messages_.size() <= before) return;
  const auto& newest = messages_.back();
  const bool own = isOwnChatMessage(newest, playerId_);
  // Someone else's message must not pull away a member who is reading further up, so the button
  // appears instead. The member's own post, or an arrival while at the bottom, goes on to the
  // scroll below.
  if (!own && !wasAtBottom && before > 0) {
    setBelow(true);
    return;
  }
  if (before == 0) {
    // A list that just opened starts at its newest message, without scrolling there.
    setBelow(false);
    // Deferred to the next turn of the event loop, because the scroll bar does not have its new
    // maximum until the layout has taken in the added rows.
    QTimer::singleShot(0, this, [this] {
      auto* bar = verticalScrollBar();
      bar->setValue(bar->maximum());
    });
    return;
  }
  QTimer::singleShot(0, this, [this] { scrollToBottom(); });
}

void ChatMessageList::rebuildAll() {
  // Removes everything after the stretch. takeAt hands over the layout item but does not delete
  // its widget, so the two are disposed of separately.
  while (column_->count() > 1) {
    auto* item = column_->takeAt(1);
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  built_ = 0;
  buildOlder(kPage);
}

// Builds up to `count` rows above those that exist. `built_` counts rows from the newest
// backwards: with 120 messages, 50 built and a count of 50, `from` is 20 and `to` is 70, so
// messages 20 to 69 are added. With 10 left, `from` is held at 0; with none left, nothing happens.
void ChatMessageList::buildOlder(int count) {
  const int total = int(messages_.size());
  const int from = std::max(0, total - built_ - count);
  const int to = total - built_;
  if (from >= to) return;
  auto* bar = verticalScrollBar();
  // The distance to the end does not change when rows are added above, unlike the value, so it is
  // what the position is restored from.
  const int fromBottom = bar->maximum() - bar->value();
  // Goes from newer to older because each row is inserted at index 1 and pushes the previous one
  // down, which leaves the oldest on top.
  for (int i = to - 1; i >= from; --i) column_->insertWidget(1, rowFor(messages_[size_t(i)]));
  built_ += to - from;
  // Older rows above keep the view where it was.
  content_->adjustSize();
  bar->setValue(bar->maximum() - fromBottom);
}

QWidget* ChatMessageList::rowFor(const db::TournamentChatMessage& m) {
  const auto& theme = currentAppTheme();
  const bool own = isOwnChatMessage(m, playerId_);
  auto* row = new QWidget(content_);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  auto* bubble = new ChatBubble(m, own, fontScale_, theme, row);
  // Untyped bubbles may take up to 80% of the window: 320 pixels of 400. The width is the window's
  // and not the list's, and resizeEvent applies the same formula again.
  if (!bubble->typed()) bubble->setMaximumWidth(int(std::max(1, window()->width()) * kOwnWidthShare));
  // A stretch on the left pushes the bubble right, one on the right keeps it left, and a typed
  // bubble gets neither and fills the row.
  if (bubble->alignedRight()) h->addStretch(1);
  h->addWidget(bubble, bubble->typed() ? 1 : 0);
  if (!bubble->alignedRight() && !bubble->typed()) h->addStretch(1);
  if (mayDeleteChatMessage(leadership_, m, playerId_)) {
    // Copied so that the lambda does not depend on `m`, which refers into a vector that the next
    // setMessages replaces.
    const QString id = m.id;
    connect(bubble, &ChatBubble::longPressed, this, [this, id] {
      if (onDelete_) onDelete_(id);
    });
  }
  return row;
}

std::vector<ChatBubble*> ChatMessageList::bubbles() const {
  std::vector<ChatBubble*> out;
  // Starts behind the stretch. Each row is a plain widget around its bubble, hence the search
  // among its children.
  for (int i = 1; i < column_->count(); ++i)
    if (auto* w = column_->itemAt(i)->widget())
      if (auto* b = w->findChild<ChatBubble*>()) out.push_back(b);
  return out;
}

void ChatMessageList::setBelow(bool on) {
  below_ = on;
  belowButton_->setVisible(on);
  // Placed and raised on each showing, because rows added since then may otherwise lie over it and
  // the list may have another size.
  if (on) {
    placeButton();
    belowButton_->raise();
  }
}

void ChatMessageList::placeButton() {
  belowButton_->adjustSize();
  // Centred horizontally and a margin above the lower edge: a button 120 wide in a list 600 wide
  // starts at 240.
  belowButton_->move((width() - belowButton_->width()) / 2, height() - belowButton_->height() - Spacing::m);
}

void ChatMessageList::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  placeButton();
  for (auto* b : bubbles())
    if (!b->typed()) b->setMaximumWidth(int(std::max(1, window()->width()) * kOwnWidthShare));
}

void ChatMessageList::onScrolled() {
  // Remembered for the rangeChanged handler, which needs the state from before the content grew.
  pinned_ = atBottom();
  if (below_ && atBottom()) setBelow(false);
  // Near the top and with messages not yet built, the next page is added. This waits for the event
  // loop so that the rows are not inserted, and the bar not moved, from within its own
  // valueChanged signal. If several calls are queued, the surplus ones find nothing left or add a
  // further page.
  if (verticalScrollBar()->value() <= kBottomSlack && built_ < int(messages_.size()))
    QTimer::singleShot(0, this, [this] { buildOlder(kPage); });
}

// ---------------------------------------------------------------- screen

TournamentChatScreen::TournamentChatScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("TournamentChatScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  active_ = providers::tournamentProviders(c).activeTournamentProvider();
  switchable_ = providers::tournamentProviders(c).visibleHeaderTournamentsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({active_.get(), switchable_.get(), players_.get(), &c.permissionsProvider(),
                    &c.readOnlyModeProvider(), &c.currentPlayerIdProvider()});
  connect(&c.chatFontScaleControllerProvider(), &SettingsController::changed, rebuilds_,
          &kit::RebuildScheduler::schedule);

  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("TournamentChatPage")});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, l));
  smaller_ = kit::makeIconButton(kit::icons::textDecrease, l(tx::fontSmaller),
                                 {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  smaller_->setObjectName(QStringLiteral("FontSmaller"));
  larger_ = kit::makeIconButton(kit::icons::textIncrease, l(tx::fontLarger),
                                {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  larger_->setObjectName(QStringLiteral("FontLarger"));
  clear_ =
      kit::makeIconButton(kit::icons::deleteSweep, l(tx::clearHistory),
                          {.parent = page_, .size = 24, .color = deleteIconColor, .look = kit::IconButtonLook::glyph});
  clear_->setObjectName(QStringLiteral("ClearHistory"));
  kit::bindColour(clear_, QPalette::ButtonText, deleteIconColor, theme);
  connect(smaller_, &QToolButton::clicked, this, [this] { c_.chatFontScaleControllerProvider().decrease(); });
  connect(larger_, &QToolButton::clicked, this, [this] { c_.chatFontScaleControllerProvider().increase(); });
  connect(clear_, &QToolButton::clicked, this, &TournamentChatScreen::confirmClear);
  page_->addAction(smaller_);
  page_->addAction(larger_);
  page_->addAction(clear_);
  if (accountButton) {
    accountButton->setProperty("kxKeepAction", true);
    page_->addAction(accountButton);
  }

  body_ = new QStackedWidget(page_->bodyWidget());
  page_->bodyLayout()->addWidget(body_, 1);
  noTournament_ = new QLabel(l(tx::noActiveTournament), body_);
  noTournament_->setObjectName(QStringLiteral("NoActiveTournament"));
  noTournament_->setAlignment(Qt::AlignCenter);
  noTournament_->setFont(theme.text.bodyLarge.toFont(theme.fontFamily));
  body_->addWidget(noTournament_);

  chatPage_ = new QWidget(body_);
  auto* chatCol = new QVBoxLayout(chatPage_);
  chatCol->setContentsMargins(0, 0, 0, 0);
  chatCol->setSpacing(0);
  area_ = new QStackedWidget(chatPage_);
  loading_ = new QWidget(area_);
  auto* spin = new ProgressCircle(32, 3, std::nullopt, loading_);
  auto* loadingCol = new QVBoxLayout(loading_);
  loadingCol->addWidget(spin, 0, Qt::AlignCenter);
  area_->addWidget(loading_);
  list_ = new ChatMessageList(area_);
  area_->addWidget(list_);
  chatCol->addWidget(area_, 1);
  auto* divider = new QFrame(chatPage_);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
  chatCol->addWidget(divider);
  buildComposer();
  // The chips' icon colours are the theme's of the moment.
  followAppearance(composer_, [this] { refreshComposer(); });
  chatCol->addWidget(composer_);
  hint_ = new QWidget(chatPage_);
  hint_->setObjectName(QStringLiteral("ChatReadOnlyHint"));
  auto* hintRow = new QHBoxLayout(hint_);
  hintRow->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  hintRow->addWidget(iconLabel(kit::icons::lock, 18, onSurfaceVariantOf, theme, hint_));
  hintRow->addWidget(styledLabel(l(tx::leadershipOnly), theme.text.bodyMedium, theme, onSurfaceVariantOf, hint_), 1);
  chatCol->addWidget(hint_);
  body_->addWidget(chatPage_);
  title_ =
      std::make_unique<kit::TournamentTitlePlacement>(page_, qobject_cast<QVBoxLayout*>(page_->layout()),
                                                      page_->findChild<QWidget*>(QStringLiteral("AppBar")), nullptr);
  // Must stay last: rebuild uses the title placement, the pages, the composer and the hint, all of
  // which are created above.
  rebuild();
}

// Defined in this file because destroying the unique_ptr in `title_` needs the complete
// TournamentTitlePlacement type, which is included here.
TournamentChatScreen::~TournamentChatScreen() = default;

QWidget* TournamentChatScreen::tournamentTitle() const { return title_->overlay(); }
QWidget* TournamentChatScreen::tournamentBand() const { return title_->band(); }

// A width of 0 counts as not narrow, so a screen that has not been laid out yet does not choose
// the narrow title.
bool TournamentChatScreen::narrow() const { return width() > 0 && width() < kit::kTitleNarrowWidth; }

void TournamentChatScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Crossing the width limit asks for a rebuild, which places the title anew; other size changes
  // just refit the one that is there.
  if (narrow() != titledNarrow_) rebuilds_->schedule();
  title_->fit();
}

void TournamentChatScreen::rebuildTitle() {
  // Placed again only when what it shows changes: messages arrive often, and
  // a new title would close an open switcher.
  const auto switchable = switchable_->value().valueOr({});
  // Joins id, name and status of the active tournament and of each one in the switcher, so a
  // rename, a status change or another order gives a different key. No tournament gives an empty
  // key, which leads to clear().
  QString key;
  if (tournament_) {
    key = tournament_->id + tournament_->name + QString::number(tournament_->status);
    for (const auto& t : switchable) key += QLatin1Char('|') + t.id + t.name + QString::number(t.status);
  }
  if (key == titledKey_ && narrow() == titledNarrow_) return;
  titledKey_ = key;
  titledNarrow_ = narrow();
  if (tournament_) title_->place(c_, *tournament_, switchable, titledNarrow_);
  else title_->clear();
}

void TournamentChatScreen::buildComposer() {
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  composer_ = new QWidget(chatPage_);
  composer_->setObjectName(QStringLiteral("ChatComposer"));
  auto* col = new QVBoxLayout(composer_);
  col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  col->setSpacing(Spacing::s);
  auto* strip = new kit::ScrollStrip(composer_);
  chipRow_ = strip;
  QHBoxLayout* chips = strip->row();
  chips->setSpacing(Spacing::s);
  // The chip's position in `chips_` is its type number. refreshComposer depends on that when it
  // compares the index with `chosen_`, so the chips must be added in this order without gaps.
  for (int64_t type = 0; type <= db::ChatMessageType::important; ++type) {
    // A function and not a finished string, so that the label can be worked out again with the
    // texts then in force.
    const kit::LiveText label([type] {
      return materialIconText(chatTypeIcon(type)) + QLatin1Char(' ') + messagesL10n()(db::chatMessageTypeLabel(type));
    });
    auto* chip = kit::makeChip(label(), type == chosen_, {.parent = strip->line(), .filter = true, .theme = &theme});
    kit::bindText(chip, label);
    chip->setObjectName(QStringLiteral("ChatTypeChip%1").arg(type));
    connect(chip, &QPushButton::clicked, this, [this, type] { chooseType(type); });
    chips->addWidget(chip);
    chips_.push_back(chip);
  }
  chips->addStretch(1);
  col->addWidget(chipRow_);
  auto* row = new QHBoxLayout;
  row->setSpacing(Spacing::s);
  field_ = new QPlainTextEdit(composer_);
  field_->setObjectName(QStringLiteral("ChatField"));
  field_->setPlaceholderText(l(tx::writeMessage));
  field_->setTabChangesFocus(true);
  field_->installEventFilter(this);
  const QFontMetrics fm(field_->font());
  const int lineHeight = fm.lineSpacing();
  field_->setFixedHeight(lineHeight + 2 * Spacing::s + 4);
  connect(field_->document(), &QTextDocument::contentsChanged, this, [this, lineHeight] {
    // A QPlainTextEdit's document reports its height in lines, not pixels. With a line height of
    // 18, three lines need 54 pixels plus the fixed padding; ten lines are held at four, 72 plus
    // padding, and the field scrolls from there on.
    const int lines = std::clamp(int(field_->document()->size().height()), 1, kComposerMaxLines);
    field_->setFixedHeight(lines * lineHeight + 2 * Spacing::s + 4);
  });
  row->addWidget(field_, 1);
  sendButton_ = kit::makeButton(kit::ButtonKind::filled, QString(),
                                {.parent = composer_, .look = kit::ButtonLook::form, .theme = &theme});
  sendButton_->setObjectName(QStringLiteral("ChatSend"));
  sendButton_->setToolTip(l(tx::send));
  kit::bindGlyphIcon(sendButton_, kit::icons::send, &ColorScheme::onPrimary, theme);
  sendButton_->setIconSize(QSize(22, 22));
  sendButton_->setFixedSize(44, 44);
  sendProgress_ = new ProgressCircle(18, 2, &ColorScheme::onPrimary, theme, sendButton_);
  sendProgress_->hide();
  connect(sendButton_, &QPushButton::clicked, this, &TournamentChatScreen::send);
  row->addWidget(sendButton_, 0, Qt::AlignBottom);
  col->addLayout(row);
}

void TournamentChatScreen::chooseType(int64_t type) {
  chosen_ = type;
  refreshComposer();
}

// Brings all composer widgets into line with `rights_`, `chosen_` and `posting_`, so callers
// change those fields first and then call this. Calling it again without a change does no harm.
void TournamentChatScreen::refreshComposer() {
  const auto& theme = currentAppTheme();
  chipRow_->setVisible(rights_.leadership);
  for (size_t i = 0; i < chips_.size(); ++i) {
    // Set on each chip, the clicked one included: a click on the chosen chip would toggle it off
    // by itself, and this turns it back on.
    chips_[i]->setChecked(int64_t(i) == chosen_);
    chips_[i]->setEnabled(!posting_);
    const QColor iconColor = int64_t(i) == chosen_ ? chatTypeColor(theme, int64_t(i)) : onSurfaceVariantOf(theme);
    chips_[i]->setProperty("kxIconColor", iconColor);
  }
  sendButton_->setEnabled(!posting_);
  // The progress circle is a child of the button and sits on top of it, so the icon is taken away
  // while a post is under way.
  sendButton_->setIcon(posting_ ? QIcon() : glyphIcon(kit::icons::send, currentAppTheme().scheme.onPrimary));
  sendProgress_->setVisible(posting_);
  if (posting_) sendProgress_->centreOnParent();
}

void TournamentChatScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Derives the whole screen from the providers' current values. The order matters: the tournament
// comes before the title, the subscriptions before the rights, and the rights before the composer
// and the list, since each step reads what the one before it set.
void TournamentChatScreen::rebuild() {
  const auto& v = active_->value();
  tournament_ = v.isData() && v.data ? *v.data : std::nullopt;
  const bool has = tournament_.has_value();
  rebuildTitle();
  body_->setCurrentWidget(has ? chatPage_ : noTournament_);
  const double scale = c_.chatFontScaleControllerProvider().scale();
  smaller_->setVisible(has);
  larger_->setVisible(has);
  // Within the tolerance of a limit counts as being at it: a scale of kMax minus 1e-12 already
  // disables the larger button.
  smaller_->setEnabled(scale > ChatFontScaleController::kMin + kScaleEpsilon);
  larger_->setEnabled(scale < ChatFontScaleController::kMax - kScaleEpsilon);
  if (!has) {
    clear_->setVisible(false);
    messages_.reset();
    canManage_.reset();
    // Emptied together with the providers, so that choosing the same tournament again counts as a
    // change and fetches them anew; otherwise `messages_` would still be null further down.
    watchedId_.clear();
    return;
  }
  // Providers are fetched and connected when the tournament changes and not on each rebuild, which
  // would add another connection every time.
  if (watchedId_ != tournament_->id) {
    watchedId_ = tournament_->id;
    messages_ = providers::clubLifeProviders(c_).tournamentChatMessagesProvider(watchedId_);
    canManage_ = providers::tournamentProviders(c_).canManageTournamentProvider(watchedId_);
    connect(messages_.get(), &providers::Observable::changed, rebuilds_, &kit::RebuildScheduler::schedule);
    connect(canManage_.get(), &providers::Observable::changed, rebuilds_, &kit::RebuildScheduler::schedule);
  }
  const auto& perms = c_.permissionsProvider().value().data;
  // A permission answer that has not arrived yet counts as no, so the rights start narrow and
  // widen with a later rebuild.
  rights_ = chatRights({perms && perms->user().has_value(), kx::readOnly(c_), canManage_->value().data.value_or(false),
                        tournament_->chatAllowPlayerPosts});
  clear_->setVisible(rights_.mayClear);
  // Without leadership the chips are hidden, so a type chosen earlier could neither be seen nor
  // changed back.
  if (!rights_.leadership) chosen_ = db::ChatMessageType::info;
  composer_->setVisible(rights_.mayPost);
  hint_->setVisible(!rights_.mayPost);
  refreshComposer();

  const auto& m = messages_->value();
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  if (m.isError()) {
    // Created at the first error and kept for later ones; the empty state below works the same
    // way.
    if (!error_) {
      error_ = new ErrorState(theme, l, area_);
      area_->addWidget(error_);
    }
    area_->setCurrentWidget(error_);
    return;
  }
  if (!m.isData() || !m.data) {
    area_->setCurrentWidget(loading_);
    return;
  }
  if (m.data->empty()) {
    if (!empty_) {
      empty_ = new EmptyState(kit::icons::forum, l(tx::chatTitle), l(tx::chatEmpty), nullptr, theme, area_);
      empty_->setObjectName(QStringLiteral("ChatEmptyState"));
      area_->addWidget(empty_);
    }
    area_->setCurrentWidget(empty_);
  } else {
    area_->setCurrentWidget(list_);
  }
  // Also reached when there are no messages: after the history is cleared, the list must drop its
  // rows even though the empty state covers it. On an error or while loading, the early returns
  // leave its rows as they were.
  list_->setMessages(*m.data, kx::signedInPlayerId(c_), rights_.leadership, scale,
                     [this](const QString& id) { confirmDelete(id); });
}

// Looks for the signed-in player's display name first, then takes the account's user name, then a
// dash. The second step also covers a player id that is not found in the player list.
QString TournamentChatScreen::authorName() {
  if (const auto player = kx::signedInPlayerId(c_)) {
    for (const auto& p : kit::listOf(players_))
      if (p.id == *player) return db::PlayerDisplayName::displayName(p);
  }
  const auto& perms = c_.permissionsProvider().value().data;
  if (perms && perms->user()) return perms->user()->username;
  return QStringLiteral("—");
}

bool TournamentChatScreen::eventFilter(QObject* o, QEvent* e) {
  if (o == field_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter sends and is swallowed, so no line break gets into the text; while a post is under way
    // it is swallowed without sending. Shift+Enter passes to the field and breaks the line. The
    // repeats of a held key do not send again.
    if (enter && !k->isAutoRepeat() && !(k->modifiers() & Qt::ShiftModifier)) {
      if (!posting_) send();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// Checks, builds and stores one post. `posting_` is true from just before the write until
// everything after it is done, which locks the button and the chips and makes a second call return
// early. If the write fails, the words and the chosen type stay for another try.
void TournamentChatScreen::send() {
  if (!tournament_ || !rights_.mayPost) return;
  const QString text = field_->toPlainText().trimmed();
  if (text.isEmpty() || posting_) return;
  // Too long for the server: said here, and the words stay in the field.
  if (text.toUcs4().size() > kChatPostMaxChars) {
    KugelixSnackBar::show(this, messagesL10n()(texts::messages::chatPostTooLong).arg(kChatPostMaxChars), 4000,
                          KugelixSnackBarKind::error);
    return;
  }
  const db::Tournament t = *tournament_;
  // Held in a local because `chosen_` goes back to info before the notice is sent, and the notice
  // needs the type that was posted.
  const int64_t type = chatPostType(rights_.leadership, chosen_);
  ChatPost post;
  post.authorName = authorName();
  post.authorPlayerId = kx::signedInPlayerId(c_);
  post.body = text;
  post.isLeader = rights_.leadership;
  post.messageType = type;
  post.organizationId = t.organizationId;
  post.tournamentId = t.id;
  posting_ = true;
  refreshComposer();
  QPointer<TournamentChatScreen> self(this);
  const RefusalsToldHere told(this, c_.databaseProvider());
  const bool ok = kx::runLogged(
      this, [&] { providers::clubLifeProviders(c_).tournamentChatRepositoryProvider().sendMessage(post); });
  // The screen may have been destroyed during the write, and after that no member may be touched.
  if (!self) return;
  if (ok) {
    told.saved();
    field_->clear();
    chosen_ = db::ChatMessageType::info;
    notifyParticipants(type, text);
  }
  posting_ = false;
  refreshComposer();
}

// Sends the participants a notice about a post if its type calls for one. It runs after the post
// is stored, and a standard exception in here is dropped, so it cannot make a stored post look
// failed.
void TournamentChatScreen::notifyParticipants(int64_t type, const QString& body) {
  if (!db::chatTypeSendsNotice(type) || !tournament_) return;
  const db::Tournament t = *tournament_;
  try {
    QStringList ids;
    for (const auto& p : providers::tournamentProviders(c_).tournamentsRepositoryProvider().getParticipants(t.id))
      ids << p.player.id;
    const auto notice = chatNoticeFor(type, t.name, body, ids, kx::signedInPlayerId(c_));
    // No value means there is nothing to send, so the broadcast is skipped.
    if (!notice) return;
    providers::clubLifeProviders(c_).messagesRepositoryProvider().broadcast(
        notice->body, db::MessageKind::tournamentChatNotice, t.organizationId, notice->recipients, notice->title, t.id);
  } catch (const std::exception&) {
    // The post stands; its notice is best effort.
  }
}

void TournamentChatScreen::confirmDelete(const QString& messageId) {
  const auto& l = messagesL10n();
  // The answer may come after the screen is gone, so the callback holds a guarded pointer. It is
  // tested before the deletion and again before the snack bar, because the screen can also
  // disappear during the repository call.
  QPointer<TournamentChatScreen> self(this);
  kit::confirm(this,
               {.title = l(tx::deleteMessageQuestion),
                .confirm = l(tx::deleteAction),
                .destructive = true,
                .objectName = QStringLiteral("DeleteChatMessageDialog")},
               [self, messageId](bool yes) {
                 if (!yes || !self) return;
                 const bool ok = kx::runLogged(self, [&] {
                   providers::clubLifeProviders(self->c_).tournamentChatRepositoryProvider().deleteMessage(messageId);
                 });
                 if (ok && self)
                   KugelixSnackBar::showOnMessenger(self, messagesL10n()(tx::deleted), std::nullopt, 4000,
                                                    KugelixSnackBarKind::success);
               });
}

void TournamentChatScreen::confirmClear() {
  if (!tournament_ || !rights_.mayClear) return;
  const auto& l = messagesL10n();
  // The id is fixed when the question is asked. If another tournament becomes active while the
  // dialog is open, a yes still clears the chat the question was about.
  const QString id = tournament_->id;
  QPointer<TournamentChatScreen> self(this);
  kit::confirm(this,
               {.title = l(tx::clearHistory),
                .message = l(tx::clearHistoryText),
                .confirm = l(tx::deleteAction),
                .destructive = true,
                .objectName = QStringLiteral("ClearChatDialog")},
               [self, id](bool yes) {
                 if (!yes || !self) return;
                 const bool ok = kx::runLogged(self, [&] {
                   providers::clubLifeProviders(self->c_).tournamentChatRepositoryProvider().clearMessages(id);
                 });
                 if (ok && self)
                   KugelixSnackBar::showOnMessenger(self, messagesL10n()(tx::deleted), std::nullopt, 4000,
                                                    KugelixSnackBarKind::success);
               });
}

}  // namespace kx::chat

#include "moc_tournament_chat_screen.cpp"
