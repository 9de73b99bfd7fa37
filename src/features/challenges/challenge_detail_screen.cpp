#include "features/challenges/challenge_detail_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/providers/session_in_force.h"
#include "core/providers/tournament_providers.h"
#include "features/challenges/challenge_rules.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/ladder_support.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/challenges_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/body_states.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::challenges {

namespace tx = texts::challenges;

namespace {

QString detailDate(const Timestamp& t, Language lang) {
  return formatDate(u"yMMMMEEEEd", lang, t) + QLatin1Char(' ') + formatDate(u"Hm", lang, t);
}
}  // namespace

ChallengeDetailScreen::ChallengeDetailScreen(providers::ProviderContainer& c, QString challengeId, QWidget* parent)
    : QWidget(parent), c_(c), id_(std::move(challengeId)) {
  setObjectName(QStringLiteral("ChallengeDetailScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("ChallengeDetailPage"), .back = true});
  page_->setTitle(kit::l10n()(tx::detailTitle));
  challenge_ = std::make_shared<providers::StreamValue<std::optional<ChallengeBundle>>>(
      providers::tournamentProviders(c).challengesRepositoryProvider().watchById(id_));
  active_ = providers::tournamentProviders(c).activeTournamentProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({challenge_.get(), active_.get(), &c.currentPlayerIdProvider(), &c.readOnlyModeProvider()});
  rebuild();
}

ChallengeDetailScreen::~ChallengeDetailScreen() = default;

void ChallengeDetailScreen::rebuildNow() { rebuilds_->rebuildNow(); }

void ChallengeDetailScreen::selectSlot(const QString& slotId) {
  selected_ = slotId;
  rebuilds_->schedule();
}

void ChallengeDetailScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  body_ = nullptr;
  page_->clearActions();
  mayAnswer_ = mayWithdraw_ = mayDelete_ = false;
  auto* host = page_->bodyWidget();
  const auto& v = challenge_->value();
  if (!v.hasData()) {
    body_ = kit::pendingState(v.isError(), theme, l, host);
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  const auto& bundle = *v.data;
  const bool readOnly = c_.readOnlyModeProvider().value().dataOr(false);
  if (!bundle) {
    body_ = new QWidget(host);
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  const auto& b = *bundle;
  const auto me = kx::currentPlayerId(c_);
  const auto active = active_->value().valueOr(std::nullopt);
  const bool dates = active && active->type == db::TournamentType::championship;
  mayDelete_ = !readOnly;
  mayAnswer_ = b.isPending() && me && *me == b.challenge.opponentId && !readOnly;
  mayWithdraw_ = b.isPending() && me && *me == b.challenge.challengerId && !readOnly;
  if (mayDelete_) {
    auto* del = kit::makeIconButton(kit::icons::del, l(tx::deleteLabel),
                                    {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    del->setObjectName(QStringLiteral("DeleteChallenge"));
    del->setStyleSheet(QStringLiteral("color: %1;").arg(deleteIconColor(theme).name()));
    del->setEnabled(!busy_);
    connect(del, &QToolButton::clicked, this, [this] { deleteChallenge(); });
    page_->addAction(del);
  }
  if (!selected_)
    if (const auto* s = b.acceptedSlot()) selected_ = s->id;

  auto* scroll = new QScrollArea(host);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* w = new QWidget(scroll);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  col->setSpacing(0);
  auto* title = styledLabel(db::PlayerDisplayName::displayName(*b.challenger) + QStringLiteral(" → ") +
                                db::PlayerDisplayName::displayName(*b.opponent),
                            theme.text.titleLarge, theme, &AppThemeData::textColor, w);
  title->setWordWrap(true);
  col->addWidget(title);
  col->addSpacing(Spacing::sm);
  const auto look = statusLook(b.challenge.status, l.language(), theme);
  auto* chip = new QLabel(look.label, w);
  chip->setObjectName(QStringLiteral("StatusChip"));
  chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px; padding: 4px %4px;")
                          .arg(look.color.name(), withOpacity(look.color, 0.18).name(QColor::HexArgb))
                          .arg(Radii::chip)
                          .arg(Spacing::m));
  col->addWidget(chip, 0, Qt::AlignLeft);
  if (const auto* s = b.acceptedSlot()) {
    col->addSpacing(Spacing::m);
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::eventAvailable, 20, ThemeColor(roles::tertiary), theme, w));
    row->addSpacing(Spacing::sm);
    auto* t = styledLabel(l(tx::acceptedFor) + detailDate(s->proposedAt, l.language()), theme.text.titleMedium, theme,
                          &AppThemeData::textColor, w);
    t->setObjectName(QStringLiteral("AcceptedFor"));
    row->addWidget(t, 1);
    col->addLayout(row);
  }
  col->addSpacing(Spacing::l);
  if (mayAnswer_) {
    col->addWidget(styledLabel(dates ? l(tx::instructionDates) : l(tx::instruction), theme.text.bodyMedium, theme,
                               &AppThemeData::textColor, w));
    col->addSpacing(Spacing::s);
  }
  auto* group = new QButtonGroup(w);
  const bool struck =
      b.challenge.status == ChallengeStatus::withdrawn || b.challenge.status == ChallengeStatus::declined;
  for (const auto& s : b.timeSlots) {
    const QString text = detailDate(s.proposedAt, l.language());
    if (mayAnswer_) {
      auto* radio = new QRadioButton(text, w);
      radio->setObjectName(QStringLiteral("Slot:") + s.id);
      radio->setChecked(selected_ && *selected_ == s.id);
      group->addButton(radio);
      const QString id = s.id;
      connect(radio, &QRadioButton::toggled, this, [this, id](bool on) {
        if (on) selected_ = id;
        rebuilds_->schedule();
      });
      col->addWidget(radio);
    } else {
      auto* row = new QHBoxLayout;
      row->addWidget(iconLabel(
          s.accepted ? kit::icons::eventAvailable : kit::icons::eventBusy, 20,
          s.accepted ? ThemeColor(roles::tertiary) : ThemeColor(&AppThemeData::textColor).withOpacity(0.38), theme, w));
      auto* t = styledLabel(text, theme.text.bodyLarge.withWeight(s.accepted ? 600 : 400), theme,
                            &AppThemeData::textColor, w);
      t->setObjectName(QStringLiteral("SlotText"));
      QFont f = t->font();
      f.setStrikeOut(struck);
      t->setFont(f);
      row->addWidget(t, 1);
      row->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
      col->addLayout(row);
    }
  }
  col->addSpacing(Spacing::xl);
  if (mayAnswer_) {
    auto* acceptButton = kit::makeButton(kit::ButtonKind::outlined, l(tx::accept),
                                         {.icon = kit::icons::check,
                                          .parent = w,
                                          .look = kit::ButtonLook::toolkit,
                                          .color = &ColorScheme::onPrimary,
                                          .pointer = false});
    acceptButton->setObjectName(QStringLiteral("AcceptButton"));
    acceptButton->setProperty("filled", true);
    acceptButton->setEnabled(!busy_ && selected_.has_value());
    connect(acceptButton, &QPushButton::clicked, this, [this] { accept(); });
    col->addWidget(acceptButton);
    col->addSpacing(Spacing::s);
    auto* declineButton =
        kit::makeButton(kit::ButtonKind::outlined, l(tx::declineAll),
                        {.icon = kit::icons::cancel, .parent = w, .look = kit::ButtonLook::toolkit, .pointer = false});
    declineButton->setObjectName(QStringLiteral("DeclineButton"));
    declineButton->setEnabled(!busy_);
    connect(declineButton, &QPushButton::clicked, this, [this] { decline(); });
    col->addWidget(declineButton);
  }
  if (mayWithdraw_) {
    auto* withdrawButton =
        kit::makeButton(kit::ButtonKind::text, l(tx::withdraw),
                        {.icon = kit::icons::undo, .parent = w, .look = kit::ButtonLook::toolkit, .pointer = false});
    withdrawButton->setObjectName(QStringLiteral("WithdrawButton"));
    withdrawButton->setEnabled(!busy_);
    connect(withdrawButton, &QPushButton::clicked, this, [this] { withdraw(); });
    col->addWidget(withdrawButton, 0, Qt::AlignLeft);
  }
  if (b.challenge.notes && !b.challenge.notes->isEmpty()) {
    col->addSpacing(Spacing::l);
    col->addWidget(styledLabel(l(tx::notes), theme.text.labelSmall, theme, onSurfaceVariantOf, w));
    auto* n = styledLabel(*b.challenge.notes, theme.text.bodyMedium, theme, &AppThemeData::textColor, w);
    n->setWordWrap(true);
    col->addWidget(n);
  }
  col->addStretch(1);
  scroll->setWidget(w);
  body_ = scroll;
  page_->bodyLayout()->addWidget(body_);
}

void ChallengeDetailScreen::run(const std::function<void()>& action) {
  busy_ = true;
  rebuilds_->rebuildNow();
  try {
    action();
    busy_ = false;
    nav::screenHost().popScreen(this);
  } catch (const std::exception& e) {
    // The screen stays open; the failure is recorded and shown.
    busy_ = false;
    kit::showFailure(this, e);
    rebuilds_->rebuildNow();
  }
}

void ChallengeDetailScreen::accept() {
  const auto me = providers::playerIdInForce(c_);
  if (!selected_ || !me) return;
  const QString slot = *selected_, player = *me;
  run([&] { providers::tournamentProviders(c_).challengesRepositoryProvider().acceptSlot(id_, slot, player); });
}

void ChallengeDetailScreen::decline() {
  const auto me = providers::playerIdInForce(c_);
  if (!me) return;
  run([&] { providers::tournamentProviders(c_).challengesRepositoryProvider().decline(id_, *me); });
}

void ChallengeDetailScreen::withdraw() {
  const auto me = providers::playerIdInForce(c_);
  if (!me) return;
  run([&] { providers::tournamentProviders(c_).challengesRepositoryProvider().cancel(id_, *me); });
}

void ChallengeDetailScreen::deleteChallenge() {
  const auto& l = kit::l10n();
  QPointer<ChallengeDetailScreen> self(this);
  kit::confirm(this,
               {.title = l(tx::deleteQuestion),
                .message = l(tx::deleteText),
                .confirm = l(tx::deleteLabel),
                .destructive = true,
                .objectName = QStringLiteral("DeleteChallengeDialog")},
               [self](bool yes) {
                 if (!yes || !self) return;
                 // The session in force when the answer comes, not the one the question was asked in.
                 ChallengeActor actor;
                 actor.playerId = providers::playerIdInForce(self->c_);
                 if (const auto user = providers::userInForce(self->c_)) {
                   actor.userId = user->id;
                   actor.role = user->role;
                 }
                 QPointer<QWidget> host(self->window());
                 const QString id = self->id_;
                 providers::ProviderContainer* c = &self->c_;
                 self->run([&] {
                   providers::tournamentProviders(*c).challengesRepositoryProvider().deleteChallenge(id, actor);
                   if (host)
                     KugelixSnackBar::showOnMessenger(host, kit::l10n()(tx::deleted), std::nullopt, 4000,
                                                      KugelixSnackBarKind::success);
                 });
               });
}

}  // namespace kx::challenges

#include "moc_challenge_detail_screen.cpp"
