/*
 * Shows a countdown strip with a start or reset button and, below it, a warning bar. The time left
 * is derived from the limit, the start and the clock, so no counter is stored that could drift.
 * New inputs and window events both lead to refresh(), which redraws, and to syncTicker(), which
 * decides whether the one-second ticker runs. The button only calls the owner's callbacks; the
 * display changes once the owner passes a new start through setInputs().
 */
#include "features/turnier_run/round_timer.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/util/clock.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/date_format.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

RoundTimer::RoundTimer(int timeLimitMinutes, std::optional<Timestamp> startedAt, bool canControl,
                       std::function<void()> onStart, std::function<void()> onReset, QWidget* parent)
    : QWidget(parent),
      limit_(timeLimitMinutes),
      start_(startedAt),
      canControl_(canControl),
      onStart_(std::move(onStart)),
      onReset_(std::move(onReset)) {
  setObjectName(QStringLiteral("roundTimer"));
  ticker_.setInterval(1000);
  // Redraws before testing for the end, so the last tick still puts the expired state on screen
  // and then stops the ticker.
  connect(&ticker_, &QTimer::timeout, this, [this] {
    refresh();
    if (remaining() <= 0) ticker_.stop();
  });
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  strip_ = new QWidget(this);
  strip_->setObjectName(QStringLiteral("timerStrip"));
  strip_->setAttribute(Qt::WA_StyledBackground);
  col->addWidget(strip_);
  const auto& t = theme();
  icon_ = iconLabel(kit::icons::timer, 20, &ColorScheme::primary, t, strip_);
  QFont tf = t.text.titleMedium.withWeight(700).toFont(t.fontFamily);
  time_ = new QLabel(strip_);
  time_->setObjectName(QStringLiteral("timerText"));
  time_->setFont(tf);
  startNote_ = styledLabel({}, t.text.labelMedium, t, onSurfaceVariantOf, strip_);
  endNote_ = styledLabel({}, t.text.labelMedium.withWeight(600), t, &ColorScheme::error, strip_);
  button_ = kit::makeButton(kit::ButtonKind::text, {}, {.parent = strip_, .look = kit::ButtonLook::pill});
  button_->setObjectName(QStringLiteral("timerButton"));
  // The callback is picked at click time from start_, so one connection serves both meanings of
  // the button. start_ itself is not touched here.
  connect(button_, &QPushButton::clicked, this, [this] {
    auto f = start_ ? onReset_ : onStart_;
    if (f) f();
  });
  warning_ = new QWidget(this);
  warning_->setObjectName(QStringLiteral("timerWarning"));
  warning_->setAttribute(Qt::WA_StyledBackground);
  auto* wl = new QHBoxLayout(warning_);
  wl->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  wl->addWidget(iconLabel(kit::icons::warning, 18,
                          t.scheme.onErrorContainer.isValid() ? ThemeColor(&ColorScheme::onErrorContainer)
                                                              : ThemeColor(&ColorScheme::onError),
                          t));
  wl->addWidget(styledLabel(l10n()(tx::fiveMinutes), t.text.labelLarge, t,
                            t.scheme.onErrorContainer.isValid() ? ThemeColor(&ColorScheme::onErrorContainer)
                                                                : ThemeColor(&ColorScheme::onError)),
                1);
  // A theme may leave the container colours unset; the bar then falls back to the plain error
  // colour, as its icon and text fall back to onError.
  const QColor errBg = t.scheme.errorContainer.isValid() ? t.scheme.errorContainer : t.scheme.error;
  warning_->setStyleSheet(QStringLiteral("#timerWarning{background:%1;}").arg(errBg.name()));
  col->addWidget(warning_);
  // relayout() must come first, since it gives the strip its layout. It builds the wide form, as
  // wide_ starts true, and the first resize below 480 corrects that.
  relayout();
  refresh();
  syncTicker();
}

void RoundTimer::setInputs(int timeLimitMinutes, std::optional<Timestamp> startedAt, bool canControl) {
  // Unchanged inputs cost no restyling, so the owner may call this after every reload.
  if (limit_ == timeLimitMinutes && start_ == startedAt && canControl_ == canControl) return;
  limit_ = timeLimitMinutes;
  start_ = startedAt;
  canControl_ = canControl;
  refresh();
  syncTicker();
}

int64_t RoundTimer::remaining() const { return timerRemaining(limit_, start_, Clock::instance().nowUtc()); }

QString RoundTimer::timeText() const { return time_->text(); }

// Asks for the explicit hidden flag, because isVisible() would also be false while the timer's
// window is not shown.
bool RoundTimer::warningShown() const { return !warning_->isHidden(); }

// Brings the ticker in line with the current state; call it after any change to limit_, start_ or
// foreground_.
void RoundTimer::syncTicker() {
  const bool should = start_ && remaining() >= 1 && foreground_;
  // Starting an active QTimer restarts its interval, so a running ticker is left alone and keeps
  // its beat.
  if (should && !ticker_.isActive()) ticker_.start();
  if (!should) ticker_.stop();
}

void RoundTimer::refresh() {
  const auto& t = theme();
  const int64_t r = remaining();
  const bool started = start_.has_value();
  // Zero counts as expired only with a start; a round that has not begun never shows the time-up
  // text.
  const bool expired = started && r == 0;
  const bool warn = timerWarning(started, r);
  const QColor accent = expired || warn ? t.scheme.error : t.scheme.primary;
  setIconLabel(icon_, kit::icons::timer, 20,
               expired || warn ? ThemeColor(&ColorScheme::error) : ThemeColor(&ColorScheme::primary), t);
  time_->setText(expired ? l10n()(tx::timeUp) : timerText(r));
  QPalette pal = time_->palette();
  pal.setColor(QPalette::WindowText, accent);
  time_->setPalette(pal);
  button_->setVisible(canControl_);
  button_->setText(started ? l10n()(tx::timerReset) : l10n()(tx::timerStart));
  startNote_->setVisible(started);
  endNote_->setVisible(expired);
  if (started) {
    // The end is the start plus the limit: a start at 18:00 with a limit of 45 adds 2700 seconds
    // and shows 18:45. The limit is widened to 64 bits before multiplying.
    const Timestamp local = start_->toLocal();
    startNote_->setText(l10n()(tx::startedAt) + formatDate(u"HHmm", lang(), local));
    endNote_->setText(l10n()(tx::endedAt) + formatDate(u"HHmm", lang(), local.addSeconds(int64_t(limit_) * 60)));
  }
  // The tint has 10 percent opacity, so the colour is written as HexArgb; the default name() would
  // drop the alpha and paint a solid strip.
  strip_->setStyleSheet(
      QStringLiteral("#timerStrip{background:%1;}").arg(withOpacity(accent, 0.10).name(QColor::HexArgb)));
  warning_->setVisible(warn);
}

void RoundTimer::relayout() {
  // A widget holds only one layout, so the old one has to go before the new grid is made. Deleting
  // a layout leaves its widgets alive, and they are placed again below.
  delete strip_->layout();
  auto* g = new QGridLayout(strip_);
  g->setContentsMargins(Spacing::l, Spacing::s, Spacing::s, Spacing::s);
  g->setHorizontalSpacing(Spacing::s);
  auto* notes = new QWidget(strip_);
  auto* nl = new QHBoxLayout(notes);
  nl->setContentsMargins(0, 0, 0, 0);
  nl->setSpacing(Spacing::m);
  nl->addWidget(startNote_);
  nl->addWidget(endNote_);
  nl->addStretch(1);
  if (wide_) {
    g->addWidget(icon_, 0, 0);
    g->addWidget(time_, 0, 1);
    g->addWidget(notes, 0, 2);
    g->setColumnStretch(2, 1);
    g->addWidget(button_, 0, 3);
  } else {
    g->addWidget(icon_, 0, 0);
    g->addWidget(time_, 0, 1);
    g->setColumnStretch(1, 1);
    g->addWidget(button_, 0, 2);
    // In the narrow form the notes take a second row across all three columns, set in by 28 pixels
    // from the icon's left edge.
    notes->setContentsMargins(28, 0, 0, 0);
    g->addWidget(notes, 1, 0, 1, 3);
  }
}

void RoundTimer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const bool wide = width() >= 480;
  // Rebuilds only when the width crosses 480: dragging from 470 to 490 does it once, not for every
  // pixel.
  if (wide != wide_) {
    wide_ = wide;
    relayout();
  }
}

void RoundTimer::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The top-level window can differ from the one at construction once the widget has been placed
  // in a parent, so it is looked up at each show.
  watchWindow();
}

void RoundTimer::watchWindow() {
  QWidget* w = window();
  if (w == watchedWindow_) return;
  // watchedWindow_ is a QPointer and reads null after the window is destroyed, in which case there
  // is no filter to remove.
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = w;
  if (w) w->installEventFilter(this);
}

bool RoundTimer::eventFilter(QObject* o, QEvent* e) {
  if (o == watchedWindow_ &&
      (e->type() == QEvent::WindowStateChange || e->type() == QEvent::Hide || e->type() == QEvent::Show)) {
    // Focus moving to another window does not stop the clock; minimising or hiding does.
    const bool fg = watchedWindow_->isVisible() && !watchedWindow_->isMinimized();
    if (fg != foreground_) {
      foreground_ = fg;
      // The text is stale after a pause without ticks, so it is redrawn at once: ten minutes left
      // when minimised reads seven after three minutes away. If the time ran out meanwhile,
      // syncTicker() leaves the ticker stopped.
      if (fg) refresh();
      syncTicker();
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace kx::turnierrun

#include "moc_round_timer.cpp"
