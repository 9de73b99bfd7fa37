#include "features/events/event_polls_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/design/tokens.h"
#include "core/events/event_rules.h"
#include "core/util/clock.h"
#include "l10n/date_format.h"
#include "features/events/event_poll_detail_screen.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "core/providers/club_life_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx::events {

namespace tx = texts::events;

namespace {
using kit::lang;

class PollCard : public QFrame {
 public:
  PollCard(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QFrame::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};
}  // namespace

QString EventPollsScreen::statusLine(const db::EventPoll& poll) {
  const auto& l = eventsL10n();
  if (db::isPollClosed(poll)) return l(tx::pollClosed);
  if (!poll.closesAt) return l(tx::pollOpen);
  return l(tx::pollUntil) + formatDate(u"yMMMEd", lang(), *poll.closesAt);
}

EventPollsScreen::EventPollsScreen(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), p_(c) {
  setObjectName(QStringLiteral("EventPollsScreen"));
  const auto& l = eventsL10n();
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("EventPollsPage"), .back = true});
  page_->setTitle(l(tx::datePollsTooltip));
  list_ = page_->addLazyColumn(0);
  list_->setObjectName(QStringLiteral("PollList"));
  empty_ = page_->addEmptyText(QStringLiteral("NoPolls"), l(tx::noPolls));
  fabController_ = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(fabController_, list_, list_);
  polls_ = clubLifeProviders(c).eventPollsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({polls_.get(), &c.permissionsProvider(), &c.readOnlyModeProvider()});
  rebuild();
}

void EventPollsScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (fab_) fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
}

void EventPollsScreen::rebuild() {
  const auto polls = kit::listOf(polls_);
  empty_->setVisible(polls.empty());
  list_->setVisible(!polls.empty());
  list_->setRows(
      int(polls.size()),
      [this, polls](int i, QWidget* parent) -> QWidget* {
        const auto& theme = currentAppTheme();
        const auto& poll = polls[size_t(i)];
        const QString id = poll.id;
        auto* card = new PollCard([this, id] { openPoll(id); }, parent);
        card->setObjectName(QStringLiteral("PollCard"));
        card->setProperty("pollId", id);
        card->setStyleSheet(QStringLiteral("#PollCard { background: %1; border-radius: %2px; }")
                                .arg(theme.scheme.surfaceContainerLow.name())
                                .arg(Radii::chip + 4));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
        row->setSpacing(Spacing::m);
        const bool closed = db::isPollClosed(poll);
        row->addWidget(iconLabel(kit::icons::howToVote, 24,
                                 closed ? ThemeColor(onSurfaceVariantOf) : ThemeColor(&ColorScheme::primary), theme,
                                 card));
        auto* text = new QVBoxLayout;
        auto* t = new QLabel(poll.title, card);
        t->setFont(theme.text.titleSmall.toFont(theme.fontFamily));
        text->addWidget(t);
        auto* s = new QLabel(statusLine(poll), card);
        s->setObjectName(QStringLiteral("PollStatus"));
        setLabelColor(s, onSurfaceVariantOf, theme);
        text->addWidget(s);
        row->addLayout(text, 1);
        row->addWidget(iconLabel(kit::icons::chevronRight, 20, onSurfaceVariantOf, theme, card));
        return card;
      },
      nullptr, EventMetrics::listEndSpace);
  if (fab_) {
    discardLater(fab_);
    fab_ = nullptr;
  }
  if (p_.manages()) {
    auto* fab = new ScrollAwareFab(
        fabController_, [this] { openNewPoll(); }, kit::icons::add, tx::newPoll, currentAppTheme(), this);
    fab->setObjectName(QStringLiteral("NewPollButton"));
    fab->resize(fab->sizeHint());
    fab_ = fab;
    fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
    fab_->show();
    fab_->raise();
  }
}

void EventPollsScreen::openPoll(const QString& pollId) {
  nav::screenHost().pushScreen(this, new EventPollDetailScreen(p_.container(), pollId), {});
}

void EventPollsScreen::openNewPoll() {
  nav::screenHost().pushScreen(this, new EventPollEditScreen(p_.container()), {});
}

// ---------------------------------------------------------------- the poll form

EventPollEditScreen::EventPollEditScreen(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), p_(c) {
  setObjectName(QStringLiteral("EventPollEditScreen"));
  const auto& l = eventsL10n();
  const auto& theme = currentAppTheme();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  page_ = new kit::Page(QStringLiteral("EventPollEditPage"), true, this);
  page_->setTitle(l(tx::newPoll));
  col->addWidget(page_);
  auto* form = page_->addFormColumn(EventMetrics::pollFormMaxWidth);
  auto* fc = new QVBoxLayout(form);
  fc->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xl);
  fc->setSpacing(Spacing::m);
  fc->addWidget(new QLabel(l(tx::title), form));
  title_ = new QLineEdit(form);
  title_->setObjectName(QStringLiteral("PollTitleField"));
  kit::boundText(title_, "event_polls", "title");
  CapitalizeFirstLetter::install(title_);
  fc->addWidget(title_);
  fc->addWidget(new QLabel(l(tx::pollDescription), form));
  description_ = new QPlainTextEdit(form);
  description_->setObjectName(QStringLiteral("PollDescriptionField"));
  kit::boundText(description_, "event_polls", "description");
  description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + Spacing::l);
  fc->addWidget(description_);
  fc->addWidget(kit::headingLabel(l(tx::proposedDates), theme, form));
  auto* optHost = new QWidget(form);
  optionsColumn_ = new QVBoxLayout(optHost);
  optionsColumn_->setContentsMargins(0, 0, 0, 0);
  optionsColumn_->setSpacing(Spacing::xs);
  fc->addWidget(optHost);
  add_ = kit::makeButton(kit::ButtonKind::text, l(tx::addDate),
                         {.icon = kit::icons::add, .parent = form, .look = kit::ButtonLook::plain});
  add_->setObjectName(QStringLiteral("AddOption"));
  connect(add_, &QPushButton::clicked, this, &EventPollEditScreen::addOption);
  fc->addWidget(add_, 0, Qt::AlignLeft);
  auto* line = new QFrame(form);
  line->setFrameShape(QFrame::HLine);
  fc->addWidget(line);
  closesRow_ = new QWidget(form);
  closesRow_->setObjectName(QStringLiteral("ClosesRow"));
  new QHBoxLayout(closesRow_);
  fc->addWidget(closesRow_);
  create_ = kit::makeButton(kit::ButtonKind::text, l(tx::createPoll),
                            {.icon = kit::icons::howToVote, .parent = form, .look = kit::ButtonLook::plain});
  create_->setObjectName(QStringLiteral("CreatePoll"));
  applyButtonStyle(create_, saveButtonStyle(), theme);
  connect(create_, &QPushButton::clicked, this, &EventPollEditScreen::save);
  fc->addWidget(create_);
  fc->addStretch(1);
  refresh();
}

void EventPollEditScreen::refresh() {
  const auto& l = eventsL10n();
  const auto& theme = currentAppTheme();
  while (auto* item = optionsColumn_->takeAt(0)) {
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  auto label = [](const Timestamp& t) {
    return formatDate(u"yMMMEd", lang(), t) + QLatin1Char(' ') + formatDate(u"Hm", lang(), t);
  };
  for (size_t i = 0; i < options_.size(); ++i) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("OptionRow"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::m, Spacing::xs, Spacing::xs, Spacing::xs);
    row->addWidget(iconLabel(kit::icons::event, 18, onSurfaceVariantOf, theme, card));
    auto* text = new QLabel(label(options_[i]), card);
    text->setObjectName(QStringLiteral("OptionText"));
    row->addWidget(text, 1);
    auto* del = kit::makeIconButton(kit::icons::close, QString(),
                                    {.parent = card, .size = 18, .look = kit::IconButtonLook::glyph});
    connect(del, &QToolButton::clicked, this, [this, i] { removeOption(i); });
    row->addWidget(del);
    optionsColumn_->addWidget(card);
  }
  auto* cl = static_cast<QHBoxLayout*>(closesRow_->layout());
  while (auto* item = cl->takeAt(0)) {
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  cl->setContentsMargins(0, 0, 0, 0);
  cl->addWidget(iconLabel(kit::icons::timer, 20, onSurfaceVariantOf, theme, closesRow_));
  auto* pick = kit::makeButton(kit::ButtonKind::text, QString(),
                               {.parent = closesRow_, .look = kit::ButtonLook::toolkit, .pointer = false});
  pick->setObjectName(QStringLiteral("ClosesButton"));
  auto* pl = new QVBoxLayout(pick);
  pl->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
  pl->addWidget(new QLabel(l(tx::votingUntil), pick));
  auto* value = new QLabel(closesAt_ ? label(*closesAt_) : l(tx::noEndDate), pick);
  value->setObjectName(QStringLiteral("ClosesValue"));
  setLabelColor(value, onSurfaceVariantOf, theme);
  pl->addWidget(value);
  pick->setMinimumHeight(52);
  pick->setEnabled(!saving_);
  connect(pick, &QPushButton::clicked, this, &EventPollEditScreen::pickCloses);
  cl->addWidget(pick, 1);
  if (closesAt_) {
    auto* clear = kit::makeIconButton(kit::icons::close, QString(),
                                      {.parent = closesRow_, .size = 18, .look = kit::IconButtonLook::glyph});
    clear->setObjectName(QStringLiteral("ClearCloses"));
    connect(clear, &QToolButton::clicked, this, &EventPollEditScreen::clearCloses);
    cl->addWidget(clear);
  } else {
    cl->addWidget(iconLabel(kit::icons::edit, 18, onSurfaceVariantOf, theme, closesRow_));
  }
  add_->setEnabled(!saving_);
  create_->setEnabled(!saving_);
}

void EventPollEditScreen::pickDateTime(const Timestamp& initial, std::function<void(Timestamp)> done) {
  QPointer<EventPollEditScreen> self(this);
  const auto f = initial.toLocal().fields();
  const QDate day(int(f.year), f.month, f.day);
  const QTime time(f.hour, f.minute);
  const QDate yesterday = localDay(Clock::instance().nowUtc().addSeconds(-24 * 3600));
  kit::pickers().pickDate(this, day, yesterday, QDate(2100, 1, 1), [self, time, done](std::optional<QDate> d) {
    if (!self || !d) return;
    const QDate chosen = *d;
    kit::pickers().pickTime(self, time, [self, chosen, done](std::optional<QTime> t) {
      if (!self || !t) return;
      done(
          Timestamp::fromFields({chosen.year(), chosen.month(), chosen.day(), t->hour(), t->minute(), 0, 0, 0}, false));
    });
  });
}

void EventPollEditScreen::addOption() {
  const Timestamp suggestion = suggestedOption(Clock::instance().nowUtc(), options_);
  QPointer<EventPollEditScreen> self(this);
  pickDateTime(suggestion, [self](Timestamp t) {
    if (!self) return;
    self->options_.push_back(t);
    std::stable_sort(self->options_.begin(), self->options_.end(),
                     [](const Timestamp& a, const Timestamp& b) { return a.isBefore(b); });
    self->refresh();
  });
}

void EventPollEditScreen::removeOption(size_t index) {
  if (index < options_.size()) options_.erase(options_.begin() + std::ptrdiff_t(index));
  refresh();
}

void EventPollEditScreen::pickCloses() {
  QPointer<EventPollEditScreen> self(this);
  pickDateTime(closesAt_.value_or(Clock::instance().nowUtc().addSeconds(24 * 3600)), [self](Timestamp t) {
    if (!self) return;
    self->closesAt_ = t;
    self->refresh();
  });
}

void EventPollEditScreen::clearCloses() {
  closesAt_.reset();
  refresh();
}

void EventPollEditScreen::save() {
  const auto& l = eventsL10n();
  if (title_->text().trimmed().isEmpty()) {
    KugelixSnackBar::showOnMessenger(this, l(tx::enterTitle), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  if (options_.size() < 2) {
    KugelixSnackBar::showOnMessenger(this, l(tx::proposeTwoDates), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  saving_ = true;
  refresh();
  const QString desc = description_->toPlainText().trimmed();
  try {
    p_.polls().createPoll(closesAt_ ? std::optional<Timestamp>(closesAt_->toUtc()) : std::nullopt, p_.playerId(),
                          desc.isEmpty() ? std::nullopt : std::optional<QString>(desc), options_,
                          p_.organizationIdOrDefault(), title_->text().trimmed());
  } catch (const std::exception& e) {
    saving_ = false;
    refresh();
    KugelixSnackBar::showOnMessenger(this, friendlyError(kit::l10n(), e), std::nullopt, 4000,
                                     KugelixSnackBarKind::error);
    return;
  }
  page_->close();
}

}  // namespace kx::events

#include "moc_event_polls_screen.cpp"
