#include "features/events/event_poll_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "l10n/date_format.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/notice_row.h"
#include "shared/widgets/kit_buttons.h"
#include "core/providers/club_life_providers.h"

namespace kx::events {

namespace tx = texts::events;

namespace {
using kit::lang;
}  // namespace

EventPollDetailScreen::EventPollDetailScreen(providers::ProviderContainer& c, QString pollId, QWidget* parent)
    : QWidget(parent), p_(c), pollId_(std::move(pollId)) {
  setObjectName(QStringLiteral("EventPollDetailScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("EventPollDetailPage"), .back = true});
  column_ = page_->addLazyColumn(EventMetrics::pollMaxWidth);
  empty_ = page_->addEmptyText(QStringLiteral("PollNotFound"), eventsL10n()(tx::noPolls));
  polls_ = clubLifeProviders(c).eventPollsProvider();
  options_ = clubLifeProviders(c).eventPollOptionsProvider(pollId_);
  votes_ = clubLifeProviders(c).eventPollVotesProvider(pollId_);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({polls_.get(), options_.get(), votes_.get(), &c.permissionsProvider(), &c.readOnlyModeProvider(),
                    &c.currentPlayerIdProvider()});
  rebuild();
}

void EventPollDetailScreen::rebuild() {
  const auto& l = eventsL10n();
  poll_.reset();
  for (const auto& p : kit::listOf(polls_))
    if (p.id == pollId_) poll_ = p;
  page_->clearActions();
  menuValues_.clear();
  if (!poll_) {
    page_->setTitle(QString());
    column_->hide();
    empty_->show();
    return;
  }
  empty_->hide();
  column_->show();
  page_->setTitle(poll_->title);
  const bool closed = db::isPollClosed(*poll_);
  mayVote_ = !closed && p_.mayWrite() && p_.playerId();
  const auto options = kit::listOf(options_);
  tallies_ = tallies(options, kit::listOf(votes_), p_.playerId());
  front_ = frontRunner(tallies_);
  if (p_.manages()) {
    menuValues_ = {closed ? QStringLiteral("reopen") : QStringLiteral("close"), QStringLiteral("delete")};
    auto* more = kit::makeIconButton(kit::icons::moreVert, QString(),
                                     {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    more->setObjectName(QStringLiteral("PollMenu"));
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    for (const QString& v : menuValues_) {
      auto* a = menu->addAction(v == u"close"    ? l(tx::closeVoting)
                                : v == u"reopen" ? l(tx::reopenPoll)
                                                 : l(tx::deletePoll));
      connect(a, &QAction::triggered, this, [this, v] { runMenu(v); });
    }
    more->setMenu(menu);
    page_->addAction(more);
  }

  // Header: description and the closed banner.
  const auto& theme = currentAppTheme();
  auto* header = new QWidget;
  auto* hc = new QVBoxLayout(header);
  hc->setContentsMargins(0, 0, 0, 0);
  const QString desc = poll_->description.value_or(QString()).trimmed();
  if (!desc.isEmpty()) {
    auto* d = new QLabel(desc, header);
    d->setWordWrap(true);
    hc->addWidget(d);
  }
  if (closed) {
    auto* banner = new QWidget(header);
    banner->setObjectName(QStringLiteral("ClosedBanner"));
    banner->setStyleSheet(QStringLiteral("#ClosedBanner { background: %1; border-radius: %2px; }")
                              .arg(theme.scheme.surfaceContainerHigh.name())
                              .arg(Radii::chip * 2));
    auto* br = new QHBoxLayout(banner);
    br->addWidget(iconLabel(kit::icons::lock, 20, onSurfaceVariantOf, theme, banner));
    br->addWidget(new QLabel(l(tx::pollClosed), banner), 1);
    hc->addWidget(banner);
  } else if (const QString hint = p_.takePartHint(); !hint.isEmpty()) {
    auto* n = kit::noticeRow(kit::icons::info, hint, theme, header);
    n->setObjectName(QStringLiteral("TakePartHint"));
    hc->addWidget(n);
  }
  auto shared = std::make_shared<std::vector<db::EventPollOption>>(options);
  column_->setRows(
      int(options.size()),
      [this, shared](int i, QWidget* parent) -> QWidget* {
        const auto& theme = currentAppTheme();
        const auto& l = eventsL10n();
        const auto colors = eventColors(theme);
        const auto& o = (*shared)[size_t(i)];
        const auto& t = tallies_[size_t(i)];
        const bool front = front_ && *front_ == size_t(i);
        auto* card = new QFrame(parent);
        card->setObjectName(QStringLiteral("OptionCard"));
        card->setProperty("frontRunner", front);
        card->setStyleSheet(
            QStringLiteral("#OptionCard { background: %1; border-radius: %2px; border: %3; }")
                .arg(theme.scheme.surfaceContainerLow.name())
                .arg(Radii::chip * 2)
                .arg(front ? QStringLiteral("2px solid ") + theme.scheme.primary.name() : QStringLiteral("none")));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
        auto* titleRow = new QHBoxLayout;
        auto* title = new QLabel(
            formatDate(u"yMMMMEEEEd", lang(), o.startAt) + QStringLiteral(" · ") + formatDate(u"Hm", lang(), o.startAt),
            card);
        title->setObjectName(QStringLiteral("OptionTitle"));
        title->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
        titleRow->addWidget(title, 1);
        if (front) {
          titleRow->addWidget(iconLabel(kit::icons::star, 18, &ColorScheme::primary, theme, card));
          auto* fr = new QLabel(l(tx::frontRunner), card);
          fr->setObjectName(QStringLiteral("FrontRunnerMark"));
          setLabelColor(fr, &ColorScheme::primary, theme);
          titleRow->addWidget(fr);
        }
        col->addLayout(titleRow);
        auto* tally = new QHBoxLayout;
        for (auto [icon, n, color] : {std::tuple{kit::icons::check, t.yes, colors.yes},
                                      std::tuple{kit::icons::helpOutline, t.maybe, colors.maybe},
                                      std::tuple{kit::icons::close, t.no, theme.scheme.error}}) {
          tally->addWidget(iconLabel(icon, 16, color, card));
          auto* nl = new QLabel(QString::number(n), card);
          nl->setObjectName(QStringLiteral("TallyCount"));
          tally->addWidget(nl);
          tally->addSpacing(Spacing::m);
        }
        tally->addStretch(1);
        col->addLayout(tally);
        auto* votes = new QHBoxLayout;
        for (auto [code, icon, color] : {std::tuple{int64_t(2), kit::icons::check, ThemeColor(yesColour)},
                                         std::tuple{int64_t(1), kit::icons::helpOutline, ThemeColor(maybeColour)},
                                         std::tuple{int64_t(0), kit::icons::close, ThemeColor(&ColorScheme::error)}}) {
          const bool filled = t.own == code;
          auto* b = kit::makeButton(filled ? kit::ButtonKind::filled : kit::ButtonKind::outlined, QString(),
                                    {.icon = icon,
                                     .parent = card,
                                     .look = kit::ButtonLook::glyphTile,
                                     .color = color,
                                     .theme = &theme,
                                     .pointer = false});
          b->setObjectName(QStringLiteral("Vote%1").arg(code));
          b->setProperty("filled", filled);
          b->setEnabled(mayVote_);
          const QString optionId = o.id;
          connect(b, &QPushButton::clicked, this, [this, optionId, code = code] { vote(optionId, code); });
          votes->addWidget(b, 1);
        }
        col->addLayout(votes);
        return card;
      },
      header, Spacing::xl);
}

void EventPollDetailScreen::vote(const QString& optionId, int64_t code) {
  const auto player = p_.playerId();
  if (!player || !poll_ || db::isPollClosed(*poll_) || !p_.mayWrite()) return;
  try {
    p_.polls().setVote(optionId, p_.organizationIdOrDefault(), *player, pollId_, code);
  } catch (const std::exception& e) {
    // Refused by the rights in force, which may have changed since the screen was built.
    kit::showFailure(this, e);
  }
}

void EventPollDetailScreen::runMenu(const QString& value) {
  const auto& l = eventsL10n();
  auto* repo = &p_.polls();
  const QString id = pollId_;
  if (value == u"close") repo->setStatus(id, db::EventPollStatus::closed);
  else if (value == u"reopen") repo->setStatus(id, db::EventPollStatus::open);
  else if (value == u"delete") {
    QPointer<EventPollDetailScreen> self(this);
    kit::confirm(this,
                 {.title = l(tx::deletePoll),
                  .message = l(tx::deletePollText),
                  .confirm = l(tx::deletePoll),
                  .destructive = true,
                  .objectName = QStringLiteral("DeletePollDialog")},
                 [self, repo, id](bool yes) {
                   if (!yes) return;
                   repo->deletePoll(id);
                   if (self) self->page_->close();
                 });
  }
}

}  // namespace kx::events

#include "moc_event_poll_detail_screen.cpp"
