/*
 * Shows a set of pages in one frame with a header, an optional side panel and bottom widget, and
 * dots for the position. Pages change through the timer, an action in the configuration, a jump
 * request or the rules button, and these meet in goTo, which updates the header, emits the signal
 * and restarts the timer. Actions and jumps carry sequence numbers, so a repeated delivery of the
 * same one is ignored. open() starts full screen, heartbeat and keep-awake as the mode demands,
 * and the destructor undoes them. Behind the pages, slow spots of light are painted from cached
 * sprites, and only the areas they touch are redrawn.
 */
#include "shared/widgets/presentation_scaffold.h"
#include "core/scoreboard/scoreboard_status_repository.h"
#include "shared/style/theme_scope.h"

#include "shared/widgets/app_dialog.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadialGradient>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/util/random_source.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

constexpr QRgb kStage = 0xFF14101F;
constexpr QRgb kAmber = 0xFFFFD54F;
// The longest pause between two taps that still count as one series; each tap starts it anew.
constexpr int kTapWindowMs = 1500;

// The frame has the window's size and its pages give way to it (they scroll):
// the stack asks for no height its pages' texts would take at a width, as it
// would ask every hidden page, laying out their texts whenever the frame lays
// out (a page switch, a new caption).
class PageStack : public QStackedWidget {
 public:
  using QStackedWidget::QStackedWidget;
  bool hasHeightForWidth() const override { return false; }
  // The pages' own hints, without the height for width the layout's total adds.
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return layout()->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
  }
};

class PageDots : public QWidget {
 public:
  PageDots(int count, QWidget* parent) : QWidget(parent), count_(count) { setFixedHeight(24); }
  void setCurrent(int i) {
    current_ = i;
    update();
  }
  void setCount(int n) {
    count_ = n;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double total = 0;
    // The current dot is 22 wide, the others 8, with 6 before each but the first. Three pages give
    // 22 + 8 + 8 + 12 = 50, and the row starts at half of what remains of the width.
    for (int i = 0; i < count_; ++i) total += (i == current_ ? 22 : 8) + (i ? 6 : 0);
    double x = (width() - total) / 2;
    for (int i = 0; i < count_; ++i) {
      const double w = i == current_ ? 22 : 8;
      p.setPen(Qt::NoPen);
      p.setBrush(i == current_ ? QColor(Qt::white) : QColor(255, 255, 255, 61));
      p.drawRoundedRect(QRectF(x, (height() - 8) / 2.0, w, 8), 4, 4);
      x += w + 6;
    }
  }

 private:
  int count_;
  int current_ = 0;
};

class PhaseBadge : public QWidget {
 public:
  PhaseBadge(QString text, ThemeColor color, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), color_(std::move(color)) {
    setFixedSize(sizeHint());
  }
  QFont labelFont() const {
    const AppThemeData& th = themeOf(this);
    return th.text.labelLarge.withWeight(700).toFont(th.fontFamily);
  }
  QSize sizeHint() const override {
    const QFontMetrics fm(labelFont());
    // The text starts at 34 (10 padding, 18 icon, 6 gap) and ends 10 before the right edge, which
    // makes the 44 added here and taken off again in paintEvent.
    return {fm.horizontalAdvance(text_) + 20 + 18 + 6, fm.height() + 10};
  }
  bool event(QEvent* e) override {
    // The size is fixed from the theme's font, so it must be measured again when the theme or its
    // text scale changes, or the text would no longer fit.
    if (e->type() == ThemeScope::changedEvent()) setFixedSize(sizeHint());
    return QWidget::event(e);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_.orElse(themeOf(this), QColor::fromRgba(kAmber));
    QColor fill = color, border = color;
    fill.setAlphaF(0.18f);
    border.setAlphaF(0.7f);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(color);
    p.setFont(materialIconFont(16));
    p.drawText(QRectF(10, 0, 18, height()), Qt::AlignCenter, materialIconText(kit::icons::dice));
    p.setFont(labelFont());
    p.drawText(QRectF(34, 0, width() - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
  }

 private:
  QString text_;
  ThemeColor color_;
};

}  // namespace

// Blocks until the dialog is closed; anything but the exit button counts as no. Events keep
// running meanwhile, so the parent may be gone on return, which askExit checks for.
bool confirmKioskExit(QWidget* parent, const AppLocalizations& l10n) {
  using namespace texts::shared;
  AppDialog d(parent);
  d.setObjectName(QStringLiteral("KioskExitDialog"));
  d.setTitle(l10n(kioskExitTitle));
  d.addButton(l10n(cancel), AppDialog::Button::plain);
  d.addButton(l10n(exitButton), AppDialog::Button::primary);
  return d.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- KioskExitTap

KioskExitTap::KioskExitTap(QWidget* child, std::function<void()> onExit, std::function<void()> onControl,
                           std::function<bool(QWidget*)> confirmExit, QWidget* parent)
    : QWidget(parent),
      child_(child),
      onExit_(std::move(onExit)),
      onControl_(std::move(onControl)),
      confirm_(std::move(confirmExit)) {
  child->setParent(this);
  // Without this the child would receive the mouse events itself and the taps would not be counted
  // here.
  child->setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setSingleShot(true);
  // The pause after the last tap has passed. With a control action the series is judged only now,
  // see tap(); without one an unfinished series is just forgotten.
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (onControl_) {
      settle(count_);
    } else {
      count_ = 0;
    }
  });
}

QSize KioskExitTap::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }
void KioskExitTap::resizeEvent(QResizeEvent*) {
  if (child_) child_->setGeometry(rect());
}
void KioskExitTap::mouseReleaseEvent(QMouseEvent*) { tap(); }

// Three taps ask for the exit and five open the control. Where a control action exists, the third
// tap cannot ask at once, since two more may follow: three or four taps are settled after the
// pause, the fifth acts immediately. Without a control action the third tap asks straight away.
void KioskExitTap::tap() {
  // Taps are ignored while a question or the control is open, so that neither is opened twice.
  if (busy_) return;
  ++count_;
  timer_.stop();
  if (onControl_) {
    if (count_ >= 5) {
      count_ = 0;
      openControl();
      return;
    }
    timer_.start(kTapWindowMs);
    return;
  }
  timer_.start(kTapWindowMs);
  if (onExit_ && count_ >= 3) {
    count_ = 0;
    timer_.stop();
    askExit();
  }
}

void KioskExitTap::settle(int taps) {
  count_ = 0;
  if (onExit_ && taps >= 3) askExit();
}

void KioskExitTap::askExit() {
  if (!onExit_) return;
  busy_ = true;
  // The confirmation can run its own event loop, in which this widget may be destroyed; no member
  // may be touched afterwards before this pointer is checked.
  QPointer<KioskExitTap> self(this);
  // Without a confirmation function the answer is no, so the exit action does not run unasked.
  const bool yes = confirm_ ? confirm_(this) : false;
  if (!self) return;
  busy_ = false;
  // Comes last, after busy_ is reset, because the exit action may lead to the destruction of this
  // widget.
  if (yes) onExit_();
}

void KioskExitTap::openControl() {
  busy_ = true;
  QPointer<KioskExitTap> self(this);
  try {
    if (onControl_) onControl_();
  } catch (...) {
    // Without the reset an exception would leave the widget busy and deaf to all later taps; the
    // exception itself goes on to the caller.
    if (self) busy_ = false;
    throw;
  }
  if (self) busy_ = false;
}

// ---------------------------------------------------------- PresentationClock

PresentationClock::PresentationClock(QWidget* parent) : QWidget(parent) {
  // It shows minutes: it repaints when the next one begins, not every second.
  timer_.setSingleShot(true);
  // A coarse timer may be off by some percent, which over a minute is seconds.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    update();
    armForNextMinute();
  });
  armForNextMinute();
}
void PresentationClock::armForNextMinute() {
  const QTime now = QTime::currentTime();
  // At 50.2 seconds past the minute this waits 60000 - 50200 + 5 = 9805 ms. The extra 5 ms aim
  // just past the change, so that the repaint reads the new minute.
  timer_.start(60000 - (now.second() * 1000 + now.msec()) + 5);
}
PresentationClock::PresentationClock(const QFont& font, QWidget* parent) : PresentationClock(parent) { font_ = font; }
QString PresentationClock::text() const { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }
QFont PresentationClock::clockFont() const {
  if (font_) return *font_;
  const AppThemeData& th = themeOf(this);
  return th.text.headlineSmall.withWeight(700).toFont(th.fontFamily);
}
QSize PresentationClock::sizeHint() const {
  // Measured with a fixed text, so the width does not depend on the time currently shown.
  const QFontMetrics fm(clockFont());
  return {fm.horizontalAdvance(QStringLiteral("00:00")) + 4, fm.height()};
}
void PresentationClock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(clockFont());
  p.setPen(Qt::white);
  p.drawText(rect(), Qt::AlignCenter, text());
}

// ------------------------------------------------------- PresentationScaffold

double presentationTextScale(double appScale, double fontScale, double sizeFactor) {
  // With a font scale of 1, an app scale of 1.0 is raised to 1.2, 1.3 stays and 2.0 is lowered to
  // 1.4; the size factor is applied after the limits and can exceed them. The font scale must not
  // be negative, as std::clamp needs its lower limit not to be above the upper one.
  return std::clamp(appScale, 1.2 * fontScale, 1.4 * fontScale) * sizeFactor;
}

double presentationSizeFactor(QSize frame) {
  if (frame.width() <= 0 || frame.height() <= 0) return 1.0;
  // The tighter side decides: 1920 × 1080 gives the smaller of 1.5 and 1.35, so 1.35. Below, the
  // ratio is cut down to steps of 0.05 and to at most 2; the tiny addition keeps a product just
  // under a whole step from losing that step to rounding.
  const double ratio = std::min(frame.width() / 1280.0, frame.height() / 800.0);
  if (ratio <= 1.0) return 1.0;
  // Steps, so that dragging a window's edge does not re-size every text each pixel.
  return std::min(2.0, std::floor(ratio * 20.0 + 1e-9) / 20.0);
}

PresentationScaffold::PresentationScaffold(Params params, PresentationConfig config, PresentationServices services,
                                           const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), p_(std::move(params)), config_(std::move(config)), services_(std::move(services)), l10n_(&l10n) {
  // Promises Qt that paintEvent fills every pixel it is asked for, so the background is not erased
  // first. Both ways through paintEvent must keep filling with the stage colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor::fromRgba(kStage));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);

  stack_ = new PageStack(this);
  for (PresentationPage& page : p_.pages) {
    // A page without a widget gets an empty one, so that an index in the stack and in the page
    // list means the same page.
    if (!page.child) page.child = new QWidget;
    stack_->addWidget(page.child);
  }
  dots_ = new PageDots(int(p_.pages.size()), this);
  buildHeader(theme);

  auto* col = column_ = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::s);
  col->setSpacing(Spacing::m);
  col->addWidget(header_);
  content_ = new QWidget(this);
  auto* contentLayout = new QBoxLayout(QBoxLayout::LeftToRight, content_);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(Spacing::m);
  if (p_.sidePanel) {
    p_.sidePanel->setParent(content_);
    contentLayout->addWidget(p_.sidePanel, 1);
  }
  contentLayout->addWidget(stack_, 1);
  col->addWidget(content_, 1);
  if (p_.bottom) {
    p_.bottom->setParent(this);
    col->addWidget(p_.bottom);
  }
  col->addWidget(dots_);

  autoTimer_.setSingleShot(true);
  connect(&autoTimer_, &QTimer::timeout, this, [this] {
    const int n = int(p_.pages.size());
    if (n >= 2) {
      goTo((currentIndex() + 1) % n);
    } else {
      // With fewer than two pages there is nothing to turn to, but the timer is kept going so that
      // turning starts once more pages have been set.
      armAuto();
    }
  });
  connect(&heartbeat_, &QTimer::timeout, this, &PresentationScaffold::beatNow);
  heartbeat_.setInterval(kHeartbeatMs);

  setStageRunning(config_.stageBackground && !MotionPreference::reducedMotion());

  armedInterval_ = wantedInterval();
  // The first arming waits for the event loop, so the interval does not begin before construction
  // is finished.
  QTimer::singleShot(0, this, [this] { armAuto(); });
  updateHeader();
  // Last, so that it re-sizes the texts of the pages given, built before the frame.
  scope_ =
      new ThemeScope(this, [this](double app) { return presentationTextScale(app, config_.fontScale, sizeFactor_); });
}

PresentationScaffold::~PresentationScaffold() {
  autoTimer_.stop();
  heartbeat_.stop();
  // A frame that was never opened has not taken full screen or keep-awake and must not release
  // them.
  if (opened_) {
    exitFullScreen();
    if (!p_.kiosk) KeepAwake::disable();
  }
}

void PresentationScaffold::buildHeader(const AppThemeData& th) {
  using namespace texts::shared;
  header_ = new QWidget(this);
  auto* row = headerRow_ = new QHBoxLayout(header_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::m);
  QWidget* logo = new KugelixLogo(40, th);
  const bool manage = services_.canManageScoreboard;
  if (p_.kiosk || manage) {
    // An empty function switches its gesture off in KioskExitTap: a kiosk gets the exit taps, a
    // user who may manage the scoreboard gets the control taps, and both can apply together. The
    // logo is a plain widget when neither does.
    tap_ = new KioskExitTap(
        logo, p_.kiosk ? std::function<void()>([this] { close(); }) : std::function<void()>(),
        manage ? services_.openControl : std::function<void()>(),
        services_.confirmExit ? services_.confirmExit : std::function<bool(QWidget*)>([this](QWidget* w) {
          return confirmKioskExit(w, *l10n_);
        }),
        header_);
    tap_->setFixedSize(40, 40);
    row->addWidget(tap_);
  } else {
    logo->setParent(header_);
    row->addWidget(logo);
  }
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  productLabel_ = new QLabel(l10n_->text(productName), header_);
  QFont pf = th.text.labelSmall.toFont(th.fontFamily);
  productLabel_->setFont(pf);
  productLabel_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.6);"));
  titleLabel_ = new ElidedLabel(p_.title, header_);  // a long title gives way to the clock and the page name
  QFont tf = th.text.headlineSmall.withWeight(700).toFont(th.fontFamily);
  titleLabel_->setFont(tf);
  titleLabel_->setStyleSheet(QStringLiteral("color: white;"));
  titleLabel_->setMinimumWidth(40);
  // The title's own width is ignored by the layout, so a long title cannot push the rest of the
  // header aside.
  titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  titles->addWidget(productLabel_);
  titles->addWidget(titleLabel_);
  row->addLayout(titles, 1);
  // Must come before the clock is added: without an old badge the new one goes to the end of the
  // row as it is now, which is right after the titles.
  rebuildBadge();
  clock_ = new PresentationClock(header_);
  row->addWidget(clock_);
  pageLabel_ = new QLabel(header_);
  QFont lf = th.text.titleLarge.withWeight(600).toFont(th.fontFamily);
  pageLabel_->setFont(lf);
  pageLabel_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.7);"));
  row->addWidget(pageLabel_);
  if (p_.rulesPageId) {
    rulesButton_ = kit::makeButton(kit::ButtonKind::text, QString(),
                                   {.parent = header_, .look = kit::ButtonLook::veil, .pointer = false});
    rulesButton_->setObjectName(QStringLiteral("presentationRules"));
    connect(rulesButton_, &QPushButton::clicked, this,
            [this] { runAction(QStringLiteral("show:") + *p_.rulesPageId); });
    row->addWidget(rulesButton_);
  }
  if (!p_.kiosk) {
    exitButton_ = kit::makeButton(kit::ButtonKind::text, l10n_->text(texts::shared::exitButton),
                                  {.parent = header_, .look = kit::ButtonLook::veil, .pointer = false});
    exitButton_->setObjectName(QStringLiteral("presentationExit"));
    connect(exitButton_, &QPushButton::clicked, this, &PresentationScaffold::close);
    row->addWidget(exitButton_);
  }
}

// A rules page id alone is not enough; a page with that id must be present. updateHeader asks
// again after each change of pages.
bool PresentationScaffold::rulesButtonShown() const {
  if (!p_.rulesPageId) return false;
  return std::any_of(p_.pages.begin(), p_.pages.end(),
                     [&](const PresentationPage& pg) { return pg.id == p_.rulesPageId; });
}

void PresentationScaffold::rebuildBadge() {
  // The position is read before the delete, because deleting the widget also removes it from the
  // row.
  const int at = badge_ ? headerRow_->indexOf(badge_) : headerRow_->count();
  delete badge_;
  badge_ = nullptr;
  if (!p_.badgeLabel) return;
  badge_ = new PhaseBadge(*p_.badgeLabel, p_.badgeColor, header_);
  badge_->setObjectName(QStringLiteral("presentationBadge"));
  headerRow_->insertWidget(at, badge_);
}

void PresentationScaffold::setTitle(const QString& title) {
  if (title == p_.title) return;
  p_.title = title;
  titleLabel_->setText(title);
}

void PresentationScaffold::setBadge(const std::optional<QString>& label, const ThemeColor& color) {
  if (label == p_.badgeLabel && color == p_.badgeColor) return;
  // A badge that appears for the first time is put directly before the clock; a replacement keeps
  // its place.
  const int at = badge_ ? headerRow_->indexOf(badge_) : headerRow_->indexOf(clock_);
  p_.badgeLabel = label;
  p_.badgeColor = color;
  delete badge_;
  badge_ = nullptr;
  if (label) {
    badge_ = new PhaseBadge(*label, color, header_);
    badge_->setObjectName(QStringLiteral("presentationBadge"));
    headerRow_->insertWidget(at, badge_);
  }
  // A new badge is created without regard to the narrow form, which hides it; this applies the
  // rule.
  updateHeader();
}

// Replaces the pages while keeping the widgets and the visible page where ids match. A new page
// without a widget, or with the same one, takes over the old widget; one that brings a different
// widget replaces it, and the old one is deleted later.
void PresentationScaffold::setPages(std::vector<PresentationPage> pages) {
  const int oldIndex = currentIndex();
  const std::optional<QString> currentId = currentPageId();
  std::vector<QWidget*> keep;
  for (PresentationPage& np : pages) {
    for (PresentationPage& op : p_.pages) {
      if (!op.id || op.id != np.id || !op.child) continue;
      if (!np.child || np.child == op.child) {
        np.child = op.child;
        keep.push_back(op.child);
      }
      break;
    }
    if (!np.child) np.child = new QWidget;
  }
  // Taking pages out and in moves the stack's current index several times; these steps in between
  // are not signalled.
  const bool blocked = stack_->blockSignals(true);
  // The same widgets in the same order (a result on the pages) leave the stack
  // alone: taking the pages out and back in hides and shows them all.
  bool same = int(pages.size()) == stack_->count();
  for (size_t k = 0; same && k < pages.size(); ++k) same = stack_->widget(int(k)) == pages[k].child;
  if (!same) {
    while (stack_->count() > 0) stack_->removeWidget(stack_->widget(0));
    // Only widgets that no new page took over are deleted, and later rather than at once, since
    // events for them may still be pending.
    for (PresentationPage& op : p_.pages)
      if (op.child && std::find(keep.begin(), keep.end(), op.child) == keep.end()) op.child->deleteLater();
  }
  p_.pages = std::move(pages);
  if (!same)
    for (PresentationPage& np : p_.pages) stack_->addWidget(np.child);
  int index = -1;
  if (currentId)
    for (int k = 0; k < int(p_.pages.size()); ++k)
      if (p_.pages[size_t(k)].id == currentId) index = k;
  // The page that was shown is gone or had no id, so the old position is used as far as it exists:
  // position 3 with two pages left becomes 1.
  if (index < 0) index = std::clamp(oldIndex, 0, std::max(0, int(p_.pages.size()) - 1));
  if (!p_.pages.empty()) stack_->setCurrentIndex(index);
  stack_->blockSignals(blocked);
  static_cast<PageDots*>(dots_)->setCount(int(p_.pages.size()));
  updateHeader();
  // The signal and the timer follow the index: if it stays the same, the running interval goes on
  // undisturbed, so frequent updates of the pages do not hold up the turning.
  if (index != oldIndex) {
    emit pageChanged(index);
    armAuto();
  }
}

void PresentationScaffold::setSidePanel(QWidget* panel) {
  // Needed for ownership too: the old panel is deleted below, which would destroy the very panel
  // being set.
  if (panel == p_.sidePanel) return;
  auto* l = static_cast<QBoxLayout*>(content_->layout());
  if (p_.sidePanel) {
    l->removeWidget(p_.sidePanel);
    p_.sidePanel->deleteLater();
  }
  p_.sidePanel = panel;
  if (panel) {
    panel->setParent(content_);
    l->insertWidget(0, panel, 1);
    // A child added to a parent that is already visible stays hidden until it is shown.
    panel->show();
  }
  // Having a side panel can change the interval. The timer is restarted only if it did, so
  // swapping one panel for another does not prolong the current page.
  const int want = wantedInterval();
  if (want != armedInterval_) {
    armedInterval_ = want;
    armAuto();
  }
}

void PresentationScaffold::setBottom(QWidget* bottom) {
  if (bottom == p_.bottom) return;
  if (p_.bottom) {
    column_->removeWidget(p_.bottom);
    p_.bottom->deleteLater();
  }
  p_.bottom = bottom;
  if (bottom) {
    bottom->setParent(this);
    // Inserted before the dots, which stay the last row of the frame.
    column_->insertWidget(column_->indexOf(dots_), bottom);
    bottom->show();
  }
}

QStringList PresentationScaffold::pageIds() const {
  QStringList out;
  for (const auto& pg : p_.pages) out << pg.id.value_or(QString());
  return out;
}

QString PresentationScaffold::currentLabel() const {
  const int i = currentIndex();
  return i < int(p_.pages.size()) ? p_.pages[size_t(i)].label : QString();
}

std::optional<QString> PresentationScaffold::currentPageId() const {
  const int i = currentIndex();
  if (i >= int(p_.pages.size())) return std::nullopt;
  return p_.pages[size_t(i)].id;
}

QWidget* PresentationScaffold::page(const QString& id) const {
  for (const auto& pg : p_.pages)
    if (pg.id == id) return pg.child;
  return nullptr;
}

void PresentationScaffold::setRulesLabel(const QString& label) {
  p_.rulesLabel = label;
  updateHeader();
}

void PresentationScaffold::updateHeader() {
  const bool narrow = isNarrow();
  const int i = currentIndex();
  pageLabel_->setText(i >= 0 && i < int(p_.pages.size()) ? p_.pages[size_t(i)].label : QString());
  productLabel_->setVisible(!narrow);
  titleLabel_->setVisible(!narrow);
  if (badge_) badge_->setVisible(!narrow);
  clock_->setVisible(config_.showClock);
  if (tap_) tap_->setFixedSize(narrow ? 32 : 40, narrow ? 32 : 40);
  if (rulesButton_) rulesButton_->setVisible(rulesButtonShown());
  if (rulesButton_) {
    const QString label = p_.rulesLabel.value_or(QString());
    // Back to the text font first, as the narrow form below sets the icon font, in which a label
    // would not be readable after widening again.
    rulesButton_->setFont(font());
    rulesButton_->setText(narrow ? QString() : label);
    rulesButton_->setToolTip(narrow ? label : QString());
    if (narrow) {
      rulesButton_->setFont(materialIconFont(20));
      rulesButton_->setText(materialIconText(kit::icons::gavel));  // the installed icon font has no "rule" glyph
    }
  }
  if (auto* l = qobject_cast<QBoxLayout*>(content_->layout()))
    l->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  static_cast<PageDots*>(dots_)->setCurrent(i);
}

int PresentationScaffold::currentIndex() const {
  const int n = int(p_.pages.size());
  if (n == 0) return 0;
  // An empty stack reports -1, but callers get 0 then, as they do for the first page; they have to
  // compare with the page count before using it.
  return std::clamp(stack_->currentIndex(), 0, n - 1);
}

void PresentationScaffold::open() {
  if (opened_) return;
  opened_ = true;
  // The action already in the configuration is taken as seen, so opening does not replay an old
  // command.
  seenActionSeq_ = config_.actionSeq;
  enterFullScreen();
  if (services_.cloudEnabled) {
    if (services_.deviceId) deviceId_ = services_.deviceId();
    // The first beat goes out now, not one interval later; it needs the device id read just
    // before.
    beatNow();
    heartbeat_.start();
  }
  if (!p_.kiosk) KeepAwake::enable();
  setFocus();
}

void PresentationScaffold::beatNow() {
  if (!services_.cloudEnabled || !deviceId_ || !services_.beat) return;
  // Every frame reports under the one scoreboard name, a hosted one and one
  // opened on a director's device alike.
  services_.beat(config_.actionSeq, *deviceId_, QString::fromUtf8(ScoreboardStatusRepository::kDeviceName), p_.title);
}

void PresentationScaffold::adoptConfig(const PresentationConfig& config) {
  // Marking the sequence number as seen beforehand makes setConfig apply the settings without
  // running their action.
  seenActionSeq_ = config.actionSeq;
  setConfig(config);
}

void PresentationScaffold::setConfig(const PresentationConfig& config) {
  // Compared before config_ is overwritten. What counts is the sequence number, not the text, so
  // "next" sent twice with new numbers turns two pages.
  const bool actionChanged = config.actionSeq != seenActionSeq_;
  const bool rescale = config.fontScale != config_.fontScale;
  config_ = config;
  // The scope's function reads the font scale from config_, so the refresh has to come after the
  // assignment.
  if (rescale && scope_) scope_->refresh();
  if (actionChanged) {
    seenActionSeq_ = config.actionSeq;
    QPointer<PresentationScaffold> self(this);
    const QString action = config.action;
    // The action runs from the event loop, after the caller has finished, and works on its own
    // copy; the frame may have been destroyed by then.
    QTimer::singleShot(0, this, [self, action] {
      if (!self) return;
      self->runAction(action);
      self->beatNow();
    });
  }
  const int want = wantedInterval();
  if (want != armedInterval_) {
    armedInterval_ = want;
    QTimer::singleShot(0, this, [this] { armAuto(); });
  }
  setStageRunning(config_.stageBackground && !MotionPreference::reducedMotion());
  updateHeader();
  update();
}

void PresentationScaffold::requestPageJump(int page, int64_t seq) {
  // The number identifies the request, so the same page can be asked for again with a new number,
  // while a repeated delivery does nothing.
  if (seq == seenJumpSeq_) return;
  seenJumpSeq_ = seq;
  if (!opened_) return;  // a request standing at opening is only taken as seen
  const int n = int(p_.pages.size());
  if (n == 0) return;
  const int target = std::clamp(page, 0, n - 1);
  QPointer<PresentationScaffold> self(this);
  QTimer::singleShot(0, this, [self, target] {
    if (self) self->goTo(target);
  });
}

void PresentationScaffold::runAction(const QString& action) {
  const int n = int(p_.pages.size());
  if (n < 2) return;
  const int i = currentIndex();
  int target = -1;
  if (action == QLatin1String("next")) {
    target = (i + 1) % n;
  } else if (action == QLatin1String("prev")) {
    // Adding n keeps the value from going negative: from page 0 of 3 it is (0 + 3 - 1) % 3 = 2,
    // the last page.
    target = (i + n - 1) % n;
  } else if (action == QLatin1String("first")) {
    target = 0;
  } else if (action.startsWith(QLatin1String("show:"))) {
    const QString key = action.mid(5);
    for (int k = 0; k < n; ++k)
      if (p_.pages[size_t(k)].id == key) {
        target = k;
        break;
      }
  }
  // An unknown action, or an id that no page has, leaves the target at -1 and the current page in
  // place.
  if (target >= 0) goTo(target);
}

void PresentationScaffold::goTo(int index) {
  // The stack comes first, because updateHeader takes the label and the dot from its current
  // index.
  stack_->setCurrentIndex(index);
  updateHeader();
  emit pageChanged(index);
  armAuto();  // every page change restarts the interval
}

// Seconds until the next page, 0 for none. The automatic interval has priority; only with a side
// panel and without such an interval do the rotate settings count. With 0 automatic and 20 rotate
// seconds switched on, the result is 20 with a panel and 0 without.
int PresentationScaffold::wantedInterval() const {
  if (!p_.sidePanel) return config_.autoAdvanceSeconds;
  if (config_.autoAdvanceSeconds != 0) return config_.autoAdvanceSeconds;
  return config_.rotatePanel ? config_.rotateSeconds : 0;
}

void PresentationScaffold::armAuto() {
  autoTimer_.stop();
  if (armedInterval_ > 0) autoTimer_.start(armedInterval_ * 1000);
}

void PresentationScaffold::enterFullScreen() {
  if (p_.kiosk) return;
  fullScreen_.enter(window());
}

void PresentationScaffold::exitFullScreen() {
  if (p_.kiosk || leftFullScreen_) return;
  // close() and the destructor both come through here; the flag keeps full screen from being left
  // twice.
  leftFullScreen_ = true;
  fullScreen_.leave(window());
}

void PresentationScaffold::close() {
  exitFullScreen();
  emit closed();
  if (p_.onExit) p_.onExit();
}

void PresentationScaffold::keyPressEvent(QKeyEvent* e) {
  // In a kiosk neither Escape nor a double click closes the frame; the taps on the logo do, after
  // confirmation.
  if (e->key() == Qt::Key_Escape && !p_.kiosk) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void PresentationScaffold::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!p_.kiosk) {
    close();
    return;
  }
  QWidget::mouseDoubleClickEvent(e);
}

void PresentationScaffold::resizeEvent(QResizeEvent*) {
  // A screen larger than the one the pages are made for shows them larger.
  const double factor = presentationSizeFactor(size());
  // The factor moves in steps, so most pixels of a drag change nothing and the texts are re-sized
  // only when a step is crossed.
  if (factor != sizeFactor_) {
    sizeFactor_ = factor;
    if (scope_) scope_->refresh();
  }
  updateHeader();
}

std::vector<std::pair<QPointF, double>> PresentationScaffold::stageSpots(double t, double w, double h) {
  // The fixed seed makes the spots a function of time and size alone, so the region calculation
  // and the painting get the same ones. The order of the four draws per spot is part of that.
  RandomSource rng(11);
  std::vector<std::pair<QPointF, double>> out;
  for (int i = 0; i < 5; ++i) {
    const double a = rng.nextDouble(), b = rng.nextDouble(), c = rng.nextDouble(), d = rng.nextDouble();
    const double p = std::fmod((0.3 + 0.5 * b) * t + a, 1.0);
    const double wobble = std::sin(2 * M_PI * (p + a));
    // For a draw between 0 and 1 the radius is 16 to 38 % of the shorter side, so 128 to 304 for
    // 800. It does not depend on t, which lets paintEvent keep its sprites while the spots move.
    const double r = std::min(w, h) * (0.16 + 0.22 * c);
    // The path is wider than the frame: p = 0 lies at -0.15 of the width, p = 0.5 in the middle,
    // and towards 1 it nears 1.15.
    out.push_back({QPointF((1.3 * p - 0.15) * w, (d + 0.05 * wobble) * h), r});
  }
  return out;
}

void PresentationScaffold::setStageRunning(bool on) {
  if (!on) return FrameBeat::leave(this);
  if (stageRunning()) return;
  // Started once and not stopped with the animation, so after a pause the spots continue where the
  // elapsed time puts them.
  if (!stageClock_.isValid()) stageClock_.start();
  FrameBeat::join(
      this,
      [this] {
        // Only the squares the spots leave and enter change; the children over
        // the rest of the frame are not drawn again.
        const double before = stageT_;
        // Turns the elapsed time into a share of the loop, from 0 to just under 1.
        stageT_ = double(stageClock_.elapsed() % kStageLoopMs) / kStageLoopMs;
        const QRegion dirty = stageRepaint(before, stageT_);
        if (!dirty.isEmpty()) update(dirty);
      },
      kStageFrameMs);
}

bool PresentationScaffold::stageRunning() const { return FrameBeat::joined(this); }

// The square a spot covers, shared by the repaint region and the drawing so that both agree. At a
// ratio of 1.5, a centre of 100.3 and radius 10 start at 90.3 × 1.5 = 135.45, rounded to 135
// device pixels, which is 90; the side is 30 device pixels, or 20.
QRect PresentationScaffold::spotRect(const QPointF& centre, double r, qreal dpr) {
  // Whole device pixels: a copy, not a resampling.
  const QPointF at(std::round((centre.x() - r) * dpr) / dpr, std::round((centre.y() - r) * dpr) / dpr);
  const double side = std::ceil(2 * r * dpr) / dpr;
  return QRectF(at, QSizeF(side, side)).toAlignedRect();
}

QRegion PresentationScaffold::stageRegion(double t) const {
  QRegion out;
  const qreal dpr = devicePixelRatioF();
  for (const auto& [centre, r] : stageSpots(t, width(), height())) out += spotRect(centre, r, dpr);
  return out;
}

namespace {
struct StageCover {
  QPointer<QWidget> widget;
  int radius;
};
// One list for all frames of the process; stageCovered picks out the widgets that lie inside its
// own frame.
std::vector<StageCover>& stageCovers() {
  static std::vector<StageCover> covers;
  return covers;
}
}  // namespace

// The widget must paint its whole area except the rounded corners itself, since the moving stage
// is not redrawn under it.
void PresentationScaffold::coverStage(QWidget* w, int cornerRadius) { stageCovers().push_back({w, cornerRadius}); }

QRegion PresentationScaffold::stageCovered() const {
  auto& covers = stageCovers();
  // The guarded pointers of destroyed widgets have become null; their entries are dropped here, so
  // nobody has to unregister.
  std::erase_if(covers, [](const StageCover& c) { return !c.widget; });
  QRegion out;
  for (const auto& [w, radius] : covers) {
    if (!w->isVisible() || !isAncestorOf(w)) continue;
    const QRect full(w->mapTo(this, QPoint(0, 0)), w->size());
    // The rounded corners let the stage through; the edges may be blended.
    const int r = radius + 1;
    // Two overlapping rectangles form a cross that leaves out the corners. With radius 12, a 200 ×
    // 100 widget gives 174 × 98 and 198 × 74, so a 13 wide square at each corner is still
    // repainted.
    QRegion solid = QRegion(full.adjusted(r, 1, -r, -1)).united(full.adjusted(1, r, -1, -r));
    // Only as far as the widgets around it show it.
    for (const QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
      solid &= QRect(p->mapTo(this, QPoint(0, 0)), p->size());
    out += solid;
  }
  return out;
}

QRegion PresentationScaffold::stageRepaint(double from, double to) const {
  const QRegion before = stageRegion(from), after = stageRegion(to);
  // Positions are rounded to pixels, so a short step may leave each square where it was, and then
  // nothing is repainted.
  if (before == after) return {};
  // The old squares are needed as well as the new ones, or a spot would leave its trail behind.
  return before.united(after).subtracted(stageCovered());
}

void PresentationScaffold::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (!config_.stageBackground || MotionPreference::reducedMotion())
    return p.fillRect(e->rect(), QColor::fromRgba(kStage));
  const auto spots = stageSpots(stageT_, width(), height());
  const qreal dpr = devicePixelRatioF();
  // The sprites depend on the frame's size and the pixel ratio only, so they are drawn again when
  // one of these changes and merely moved otherwise.
  if (spritesFor_ != size() || spritesDpr_ != dpr || spotSprites_.size() != spots.size()) {
    spritesFor_ = size();
    spritesDpr_ = dpr;
    spotSprites_.clear();
    for (const auto& spot : spots) {
      const double r = spot.second;
      // The same rounding up as in spotRect, so that the sprite has as many device pixels as the
      // square set aside for it.
      const int side = int(std::ceil(2 * r * dpr));
      QPixmap sprite(side, side);
      sprite.setDevicePixelRatio(dpr);
      sprite.fill(Qt::transparent);
      QPainter s(&sprite);
      s.setRenderHint(QPainter::Antialiasing);
      s.setPen(Qt::NoPen);
      QRadialGradient g(QPointF(r, r), r);
      // Barely visible white in the centre, fading to nothing at the rim, so the square edge of
      // the sprite does not show.
      g.setColorAt(0, QColor(255, 255, 255, 15));
      g.setColorAt(1, QColor(255, 255, 255, 0));
      s.setBrush(g);
      s.drawEllipse(QPointF(r, r), r, r);
      s.end();
      spotSprites_.push_back(sprite);
    }
  }
  // Piece by piece: under a clip of one rectangle a sprite takes the quick
  // blend, under a clip of many it is blended span by span (on other threads).
  std::vector<QRect> squares;
  for (const auto& [centre, r] : spots) squares.push_back(spotRect(centre, r, dpr));
  for (const QRect& piece : e->region()) {
    p.setClipRect(piece);
    // Each piece is filled before the sprites go on top; as they are translucent, painting them
    // over the previous frame would add up.
    p.fillRect(piece, QColor::fromRgba(kStage));
    for (size_t i = 0; i < squares.size(); ++i)
      if (squares[i].intersects(piece)) p.drawPixmap(squares[i].topLeft(), spotSprites_[i]);
  }
}

}  // namespace kx

#include "moc_presentation_scaffold.cpp"
