/*
 * Shows a board of feature requests and lets the user vote, take a vote back or hand in an idea.
 * watch() starts a read through the repository and rebuild() draws whatever state that read is in:
 * loading, failed or the list. toggleVote() and submit() share the busy_ flag, so one write runs
 * at a time, and a successful write ends in invalidate(), which reads the list anew instead of
 * patching it locally. Replies can arrive after the page is closed, so the write callbacks hold a
 * QPointer and give up when it is null.
 */
#include "features/guides/voting_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "features/guides/rulebook_screens.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/guides_tools_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::guides {

namespace gvx = texts::guidesVoting;

namespace {

using kit::l10n;

// kFabRoom is the bottom margin of the list column; it lets the last tile scroll clear of the
// floating button, which covers the lower right corner.
constexpr int kVotingWidth = 760, kTitleMax = 160, kVoteBox = 56, kFabRoom = 88;
const QColor kVoteAmber(0xF2, 0xA9, 0x00);
const QColor kDoneGreen(0x2E, 0x7D, 0x32);

// The vote box: a triangle over the score, filled and in the primary colour
// once voted.
class VoteBox : public QWidget {
 public:
  // The item is copied, so the box can repaint after the board has cleared items_. The "voted"
  // property exposes the state from outside; painting reads item_ directly.
  VoteBox(const FeatureRequestItem& item, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), item_(item), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("VoteBox"));
    setFixedSize(kVoteBox, kVoteBox);
    setCursor(Qt::PointingHandCursor);
    setProperty("voted", item.votedByMe);
  }

 protected:
  // The box is drawn entirely by hand in two bands: the glyph in rows 2 to 30 and the score in
  // rows 28 to 52, which fits the 56 pixel box. A change to kVoteBox needs new offsets here.
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fg = item_.votedByMe ? theme.scheme.primary : onSurfaceVariantOf(theme);
    p.setPen(item_.votedByMe ? QPen(theme.scheme.primary, 1.5) : QPen(theme.scheme.outlineVariant, 1));
    p.setBrush(item_.votedByMe ? withOpacity(theme.scheme.primary, 0.12) : QColor(Qt::transparent));
    // The outline is inset by one pixel because the pen is centred on the path; without the inset
    // the 1.5 pixel stroke would be clipped at the widget edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    p.setPen(fg);
    p.setFont(materialIconFont(26));
    p.drawText(QRect(0, 2, width(), 28), Qt::AlignCenter,
               materialIconText(item_.votedByMe ? kit::icons::arrowDropUp : kit::icons::keyboardUp));
    QFont f = theme.text.titleMedium.withWeight(700).toFont(theme.fontFamily);
    p.setFont(f);
    p.drawText(QRect(0, 28, width(), 24), Qt::AlignCenter, QString::number(item_.score));
  }
  // The vote counts on release and only inside the box, so pressing and dragging away cancels it.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }

 private:
  FeatureRequestItem item_;
  std::function<void()> onTap_;
};

void snackError(QWidget* from, const QString& text) {
  KugelixSnackBar::showOnMessenger(from, text, std::nullopt, 4000, KugelixSnackBarKind::error);
}

}  // namespace

// The codes 1 to 3 must mean the same here and in featureStatusColor(), because rebuild() combines
// both in one chip. A new status needs a case in each, or its chip takes the open look.
QString featureStatusLabel(int status) {
  const auto& l = l10n();
  switch (status) {
    case 1: return l(gvx::statusPlanned);
    case 2: return l(gvx::statusDone);
    case 3: return l(gvx::statusDeclined);
    default: return l(gvx::statusOpen);
  }
}

QColor featureStatusColor(int status) {
  const auto& s = currentAppTheme().scheme;
  switch (status) {
    case 1: return s.primary;
    case 2: return kDoneGreen;
    case 3: return s.outline;
    default: return s.tertiaryOrSecondary();
  }
}

// Only exactly 1 takes the singular text; 0 and 2 use the number plus the suffix. Nothing is
// inserted between them, so the suffix text has to bring its own space.
QString featureVotesText(int votes) {
  const auto& l = l10n();
  return votes == 1 ? l(gvx::oneVote) : QString::number(votes) + l(gvx::votesSuffix);
}

// ---- the idea dialog ----

FeatureIdeaDialog::FeatureIdeaDialog(QWidget* opener) : AppDialog(opener) {
  setObjectName(QStringLiteral("FeatureIdeaDialog"));
  const auto& l = l10n();
  setTitle(l(gvx::newIdea));
  auto* body = new QWidget;
  body->setMinimumWidth(380);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  col->addWidget(new QLabel(l(gvx::fieldTitle), body));
  title_ = new QLineEdit(body);
  title_->setObjectName(QStringLiteral("IdeaTitle"));
  title_->setMaxLength(kTitleMax);
  title_->setAccessibleName(l(gvx::fieldTitle));
  col->addWidget(title_);
  auto* counter = new QLabel(QStringLiteral("0/%1").arg(kTitleMax), body);
  counter->setObjectName(QStringLiteral("IdeaCounter"));
  counter->setAlignment(Qt::AlignRight);
  // The counter is the connection's context object, so the lambda is dropped together with the
  // label it writes to. After five typed letters it reads 5/160.
  connect(title_, &QLineEdit::textChanged, counter,
          [counter](const QString& t) { counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kTitleMax)); });
  col->addWidget(counter);
  col->addWidget(new QLabel(l(gvx::fieldDescription), body));
  description_ = new QPlainTextEdit(body);
  description_->setObjectName(QStringLiteral("IdeaDescription"));
  // Tab leaves the field instead of inserting a tab character, which keeps the buttons reachable
  // by keyboard.
  description_->setTabChangesFocus(true);
  // The height follows the font: two lines at least and five at most, plus 16 pixels. A line
  // spacing of 18 gives 52 to 106.
  const int line = description_->fontMetrics().lineSpacing();
  description_->setMinimumHeight(2 * line + 16);
  description_->setMaximumHeight(5 * line + 16);
  col->addWidget(description_);
  setBody(body);
  addButton(l(gvx::cancel), Button::plain);
  submit_ = addButton(l(gvx::submitIdea), Button::primary);
  submit_->setObjectName(QStringLiteral("IdeaSubmit"));
}

// ---- the board ----

FeatureVotingScreen::FeatureVotingScreen(providers::ProviderContainer& c, QWidget* parent)
    : FeatureVotingScreen(c, std::make_shared<FeatureVotingRepository>([&c] { return c.backendClientProvider(); }),
                          parent) {}

// The delegating constructor passes a repository that asks the container for the backend client
// through a callback, so c has to outlive the repository. The order below matters: layout_ must
// exist before watch(), which draws at once, and fab_ must exist before the first resize event.
FeatureVotingScreen::FeatureVotingScreen(providers::ProviderContainer& c, std::shared_ptr<FeatureVotingRepository> repo,
                                         QWidget* parent)
    : kit::Page(QStringLiteral("FeatureVotingScreen"), true, parent), c_(c), repo_(std::move(repo)) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, l));
  backClosesPage(this);
  refresh_ = kit::makeIconButton(kit::icons::refresh, l(gvx::refresh),
                                 {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  refresh_->setObjectName(QStringLiteral("RefreshButton"));
  connect(refresh_, &QToolButton::clicked, this, &FeatureVotingScreen::invalidate);
  addAction(refresh_);

  scroll_ = new QScrollArea(bodyWidget());
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* outer = new QWidget;
  auto* row = new QHBoxLayout(outer);
  column_ = new QWidget(outer);
  column_->setObjectName(QStringLiteral("BoardColumn"));
  column_->setMaximumWidth(kVotingWidth);
  row->addWidget(column_, 1);
  scroll_->setWidget(outer);
  bodyLayout()->addWidget(scroll_, 1);
  // The second callback reports whether a read is still running. It tests list_ first because this
  // is set up before watch() creates the list.
  installPullToRefresh(
      scroll_, [this] { invalidate(); }, [this] { return list_ && list_->value().isLoading(); });
  layout_ = new QVBoxLayout(column_);
  layout_->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, kFabRoom);
  layout_->setSpacing(Spacing::s);

  fabController_ = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(fabController_, scroll_, this);
  fab_ = new ScrollAwareFab(
      fabController_, [this] { submit(); }, kit::icons::lightbulb, gvx::submitIdea, theme, this);
  fab_->setObjectName(QStringLiteral("SubmitIdea"));
  // The button is a child of the page and not of its layout, so it has to be raised above the
  // scroll area and is placed by resizeEvent().
  fab_->raise();
  watch();
}

// Pins the button to the lower right corner at its hinted size, Spacing::l away from both edges.
// On a page 800 wide, a hint 150 wide puts its left edge at 650 minus Spacing::l.
void FeatureVotingScreen::resizeEvent(QResizeEvent* e) {
  kit::Page::resizeEvent(e);
  const QSize hint = fab_->sizeHint();
  fab_->setGeometry(width() - hint.width() - Spacing::l, height() - hint.height() - Spacing::l, hint.width(),
                    hint.height());
  fab_->raise();
}

bool FeatureVotingScreen::loading() const { return list_ && list_->value().isLoading(); }

// Replaces the list value with a fresh one. The old connection is cut first, so a late answer to
// an earlier read can no longer trigger a rebuild.
void FeatureVotingScreen::watch() {
  if (listConnection_) disconnect(listConnection_);
  list_.reset();
  // The loader captures the shared repository and not this page, so it holds no pointer that could
  // dangle once the page is gone.
  auto repo = repo_;
  list_ = std::make_shared<providers::FutureValue<std::vector<FeatureRequestItem>>>(
      [repo](providers::FutureValue<std::vector<FeatureRequestItem>>::Done done) {
        // Turns the repository's pair of items and error into one async value. An error wins, and
        // any items that came with it are ignored.
        repo->list([done](std::vector<FeatureRequestItem> items, std::optional<QString> error) {
          if (error) return done(providers::AsyncValue<std::vector<FeatureRequestItem>>::failed(*error));
          done(providers::AsyncValue<std::vector<FeatureRequestItem>>::ofData(std::move(items)));
        });
      });
  listConnection_ = connect(list_.get(), &providers::Observable::changed, this, &FeatureVotingScreen::rebuild);
  // The signal is connected only after the value has been constructed, so this direct call draws
  // the current state, whether still loading or already answered.
  rebuild();
}

void FeatureVotingScreen::invalidate() { watch(); }

// Throws away the column's content and builds it again from list_, which must not be null; watch()
// sets it before calling here. Loading and failure return early, so items_ stays empty in both
// states.
void FeatureVotingScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  clearLayout(layout_);
  const auto& v = list_->value();
  items_.clear();
  if (v.isLoading()) {
    auto* busy = styledLabel(QStringLiteral("…"), theme.text.titleLarge, theme, onSurfaceVariantOf, column_);
    busy->setObjectName(QStringLiteral("BoardLoading"));
    busy->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below centre the single label vertically in the column.
    layout_->addStretch(1);
    layout_->addWidget(busy);
    layout_->addStretch(1);
    return;
  }
  if (v.isError()) {
    auto* failed = styledLabel(l(gvx::loadFailed), theme.text.bodyLarge, theme, &ColorScheme::onSurface, column_);
    failed->setObjectName(QStringLiteral("BoardFailed"));
    failed->setAlignment(Qt::AlignCenter);
    failed->setWordWrap(true);
    layout_->addStretch(1);
    layout_->addWidget(failed);
    layout_->addStretch(1);
    return;
  }
  items_ = v.data.value_or(std::vector<FeatureRequestItem>{});
  // The hint card.
  auto* hint = new QFrame(column_);
  hint->setObjectName(QStringLiteral("BoardHint"));
  // The selector names the object because QLabel derives from QFrame: a bare QFrame rule would
  // also give the labels inside the card the background and the radius.
  hint->setStyleSheet(QStringLiteral("QFrame#BoardHint{background:%1;border-radius:%2px;}")
                          .arg(withOpacity(kVoteAmber, 0.12).name(QColor::HexArgb))
                          .arg(theme.card.radius));
  {
    auto* row = new QHBoxLayout(hint);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
    row->setSpacing(Spacing::m);
    row->addWidget(iconLabel(kit::icons::ballot, 28, kVoteAmber, hint), 0, Qt::AlignTop);
    auto* text = styledLabel(l(gvx::hint), theme.text.bodyMedium, theme, &ColorScheme::onSurface, hint);
    text->setWordWrap(true);
    row->addWidget(text, 1);
  }
  layout_->addWidget(hint);
  if (items_.empty()) {
    auto* empty = styledLabel(l(gvx::empty), theme.text.bodyLarge, theme, onSurfaceVariantOf, column_);
    empty->setObjectName(QStringLiteral("BoardEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    layout_->addSpacing(Spacing::xl);
    layout_->addWidget(empty);
  }
  for (const FeatureRequestItem& item : items_) {
    auto* tile = new QFrame(column_);
    tile->setObjectName(QStringLiteral("RequestTile"));
    tile->setStyleSheet(QStringLiteral("QFrame#RequestTile{background:%1;border:1px solid %2;border-radius:%3px;}")
                            .arg(theme.card.color.name(), theme.scheme.outlineVariant.name())
                            .arg(theme.card.radius));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Spacing::m, Spacing::m, Spacing::l, Spacing::m);
    row->setSpacing(Spacing::l);
    // The click handler outlives this loop, and items_ is cleared on the next rebuild, so it
    // captures its own copy instead of a reference into the vector.
    const FeatureRequestItem copy = item;
    row->addWidget(new VoteBox(
                       item, [this, copy] { toggleVote(copy); }, tile),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    auto* head = new QHBoxLayout;
    auto* title = styledLabel(item.title, theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, tile);
    title->setObjectName(QStringLiteral("RequestTitle"));
    title->setWordWrap(true);
    head->addWidget(title, 1);
    const QColor sc = featureStatusColor(item.status);
    auto* chip = new QLabel(featureStatusLabel(item.status), tile);
    chip->setObjectName(QStringLiteral("StatusChip"));
    chip->setFont(theme.text.labelMedium.toFont(theme.fontFamily));
    // Both %1 places take the status colour, for text and border, and %2 takes the same colour at
    // 10 percent opacity.
    chip->setStyleSheet(
        QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %1;border-radius:10px;padding:2px 8px;}")
            .arg(sc.name(), withOpacity(sc, 0.10).name(QColor::HexArgb)));
    head->addWidget(chip, 0, Qt::AlignTop);
    texts->addLayout(head);
    // A missing description and one of blanks alone are treated alike: no label is added, so the
    // tile has no empty gap.
    const QString description = item.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
      auto* d = styledLabel(description, theme.text.bodySmall, theme, onSurfaceVariantOf, tile);
      d->setObjectName(QStringLiteral("RequestDescription"));
      d->setWordWrap(true);
      texts->addWidget(d);
    }
    // This line shows item.votes, while the box on the left shows item.score; they are separate
    // fields of the request.
    auto* votes = styledLabel(featureVotesText(item.votes), theme.text.bodySmall, theme, onSurfaceVariantOf, tile);
    votes->setObjectName(QStringLiteral("RequestVotes"));
    texts->addWidget(votes);
    row->addLayout(texts, 1);
    layout_->addWidget(tile);
  }
  layout_->addStretch(1);
}

// The direction comes from votedByMe as it was when the tile was drawn: true takes the vote back,
// false casts it. A click during a running write is ignored, whichever tile it hits.
void FeatureVotingScreen::toggleVote(const FeatureRequestItem& item) {
  if (busy_) return;
  busy_ = true;
  QPointer<FeatureVotingScreen> self(this);
  auto done = [self](std::optional<QString> error) {
    if (!self) return;  // closed meanwhile
    // The flag is released before the error check, so a failed vote leaves the board usable and
    // can be tried again.
    self->busy_ = false;
    if (error) return snackError(self, *error);
    self->invalidate();
  };
  if (item.votedByMe) repo_->unvote(item.id, done);
  else repo_->vote(item.id, done);
}

// busy_ is checked before the dialog opens but set only when a title is really sent, so cancelling
// or leaving the title blank does not lock the board.
void FeatureVotingScreen::submit() {
  if (busy_) return;
  auto* dialog = new FeatureIdeaDialog(this);
  QPointer<FeatureIdeaDialog> guard(dialog);
  // The texts are copied into shared storage while the dialog emits accepted, so the result
  // callback does not depend on the dialog still being alive.
  auto values = std::make_shared<std::pair<QString, QString>>();
  connect(dialog, &QDialog::accepted, dialog, [guard, values] {
    if (guard) *values = {guard->titleField()->text(), guard->descriptionField()->toPlainText()};
  });
  QPointer<FeatureVotingScreen> self(this);
  nav::screenHost().showDialog(this, dialog, [self, values](int result) {
    if (result != QDialog::Accepted || !self) return;
    const QString title = values->first.trimmed();
    if (title.isEmpty()) return;
    const QString d = values->second.trimmed();
    self->busy_ = true;
    // A blank description is sent as no value, not as an empty string. The title " Night cup "
    // with a description of two spaces becomes "Night cup" and nullopt.
    self->repo_->submit(
        title, d.isEmpty() ? std::nullopt : std::optional<QString>(d), [self](std::optional<QString> error) {
          if (!self) return;
          self->busy_ = false;
          if (error) return snackError(self, *error);
          // The reload starts before the thanks appear, so the message does not wait for the new
          // list.
          self->invalidate();
          KugelixSnackBar::showOnMessenger(self, l10n()(gvx::thanks), std::nullopt, 4000, KugelixSnackBarKind::success);
        });
  });
}

}  // namespace kx::guides

#include "moc_voting_screen.cpp"
