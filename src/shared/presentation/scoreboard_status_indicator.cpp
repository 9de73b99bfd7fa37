#include "shared/presentation/scoreboard_status_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/kugelix_colors.h"
#include "core/util/clock.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::presentation {

namespace ssx = texts::scoreboardStatus;

QString heartbeatAge(int64_t seconds) {
  if (seconds < 60) return QString::number(std::max<int64_t>(0, seconds)) + QStringLiteral(" s");
  return QString::number(seconds / 60) + QStringLiteral(" min");
}

ScoreboardStatusLines scoreboardStatusLines(const std::vector<ScoreboardHeartbeat>& beats, const Timestamp& now,
                                            std::optional<int64_t> expected, bool hideWhenOffline,
                                            const AppLocalizations& l, std::optional<Timestamp> sentAt,
                                            int answerSeconds) {
  ScoreboardStatusLines s;
  std::optional<Timestamp> newest;
  int64_t highest = 0;
  for (const auto& b : beats) {
    if (!b.isOnline(now)) continue;
    ++s.online;
    if (!newest || b.lastSeen.isAfter(*newest)) newest = b.lastSeen;
    highest = std::max(highest, b.appliedActionSeq);
  }
  if (s.online == 0) {
    s.hidden = hideWhenOffline;
    s.label = l(ssx::noneConnected);
    return s;
  }
  s.label = l(ssx::online);
  if (s.online >= 2) s.label += QStringLiteral(" (") + QString::number(s.online) + QLatin1Char(')');
  // Whole seconds, truncated toward zero (a clock ahead gives 0 s).
  s.detail = l(ssx::updatedAgo).arg(heartbeatAge((now.micros() - newest->micros()) / 1000000));
  if (expected && *expected > 0) {
    if (highest >= *expected) {
      s.command = ScoreboardStatusLines::Command::current;
      s.commandText = l(ssx::upToDate).arg(*expected);
    } else if (sentAt && now.micros() - sentAt->micros() < int64_t(answerSeconds) * 1000000) {
      // Still the board's time to poll and report: nothing to say yet.
    } else {
      s.command = ScoreboardStatusLines::Command::lagging;
      s.commandText = l(ssx::lagging).arg(*expected).arg(highest);
    }
  }
  return s;
}

namespace {
class Dot : public QWidget {
 public:
  explicit Dot(QWidget* parent) : QWidget(parent) { setFixedSize(10, 10); }
  QColor color;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(rect());
  }
};
}  // namespace

ScoreboardStatusIndicator::ScoreboardStatusIndicator(ScoreboardStatusRepository& repository, Options options,
                                                     QWidget* parent)
    : QWidget(parent), repo_(repository), o_(std::move(options)) {
  setObjectName(QStringLiteral("ScoreboardStatusIndicator"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(o_.onTap ? QMargins(12, 6, 12, 6) : QMargins());
  col->setSpacing(3);
  auto* status = new QHBoxLayout();
  status->setSpacing(8);
  dot_ = new Dot(this);
  status->addWidget(dot_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  label_ = new ElidedLabel(QString(), this);
  label_->setObjectName(QStringLiteral("statusLabel"));
  detail_ = new ElidedLabel(QString(), this);
  detail_->setObjectName(QStringLiteral("statusDetail"));
  texts->addWidget(label_);
  texts->addWidget(detail_);
  status->addLayout(texts, 1);
  col->addLayout(status);
  commandRow_ = new QWidget(this);
  auto* cmd = new QHBoxLayout(commandRow_);
  cmd->setContentsMargins(0, 0, 0, 0);
  cmd->setSpacing(6);
  commandIcon_ = new QLabel(commandRow_);
  cmd->addWidget(commandIcon_, 0, Qt::AlignTop);
  command_ = new QLabel(commandRow_);
  command_->setObjectName(QStringLiteral("commandLine"));
  command_->setWordWrap(true);
  cmd->addWidget(command_, 1);
  col->addWidget(commandRow_);
  if (o_.onTap) setCursor(Qt::PointingHandCursor);
  timer_.setInterval(o_.refreshMs);
  connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
  rebuild();
  refresh();
  timer_.start();
}

void ScoreboardStatusIndicator::setExpectedActionSeq(std::optional<int64_t> seq) {
  if (o_.expectedActionSeq == seq) return;
  o_.expectedActionSeq = seq;
  sentAt_ = Clock::instance().nowLocal();
  rebuild();
}

void ScoreboardStatusIndicator::refresh() {
  QPointer<ScoreboardStatusIndicator> self(this);
  repo_.fetch([self](std::vector<ScoreboardHeartbeat> beats) {
    if (!self) return;
    self->beats_ = std::move(beats);
    self->rebuild();
  });
}

void ScoreboardStatusIndicator::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l =
      AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
  lines_ = scoreboardStatusLines(beats_, Clock::instance().nowLocal(), o_.expectedActionSeq, o_.hideWhenOffline, l,
                                 sentAt_, o_.answerSeconds);
  // Shown again only when the rule hid it (a top-level indicator stays as its owner left it).
  if (lines_.hidden) hide();
  else if (hiddenByRule_) show();
  hiddenByRule_ = lines_.hidden;
  const bool on = lines_.online > 0;
  static_cast<Dot*>(dot_)->color = on ? kugelixColorsOf(theme).success : theme.scheme.outline;
  dot_->update();
  const bool twoLines = o_.stacked && !lines_.detail.isEmpty();
  QFont labelFont = theme.text.bodyMedium.toFont(theme.fontFamily);
  if (twoLines) {
    labelFont.setWeight(QFont::DemiBold);
    label_->setText(lines_.label);
    detail_->setText(lines_.detail);
    detail_->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
    setLabelColor(label_, &ColorScheme::onSurface, theme);
    setLabelColor(detail_, onSurfaceVariantOf, theme);
  } else {
    label_->setText(lines_.detail.isEmpty() ? lines_.label : lines_.label + QStringLiteral(" · ") + lines_.detail);
    setLabelColor(label_, on ? ThemeColor(&ColorScheme::onSurface) : ThemeColor(onSurfaceVariantOf), theme);
  }
  label_->setFont(labelFont);
  detail_->setVisible(twoLines);
  commandRow_->setVisible(lines_.command != ScoreboardStatusLines::Command::none);
  if (lines_.command != ScoreboardStatusLines::Command::none) {
    const bool current = lines_.command == ScoreboardStatusLines::Command::current;
    setIconLabel(commandIcon_, current ? kit::icons::check : kit::icons::syncProblem, 16,
                 current ? ThemeColor(roles::success) : ThemeColor(&ColorScheme::error), theme);
    command_->setText(lines_.commandText);
    command_->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
    command_->setMaximumHeight(QFontMetrics(command_->font()).lineSpacing() * 2 + 2);
    setLabelColor(command_, current ? ThemeColor(&ColorScheme::onSurface) : ThemeColor(&ColorScheme::error), theme);
  }
  update();
  emit updated();
}

QString ScoreboardStatusIndicator::statusText() const {
  return lines_.detail.isEmpty() ? lines_.label : lines_.label + QStringLiteral(" · ") + lines_.detail;
}

QString ScoreboardStatusIndicator::commandText() const { return lines_.commandText; }

void ScoreboardStatusIndicator::mouseReleaseEvent(QMouseEvent* e) {
  if (o_.onTap && rect().contains(e->position().toPoint())) o_.onTap();
  QWidget::mouseReleaseEvent(e);
}

void ScoreboardStatusIndicator::paintEvent(QPaintEvent*) {
  if (!o_.onTap) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(surfaceHighestOf(currentAppTheme()));
  p.drawRoundedRect(rect(), 20, 20);
}

void ScoreboardStatusIndicator::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LanguageChange || e->type() == QEvent::PaletteChange) rebuild();
  QWidget::changeEvent(e);
}

}  // namespace kx::presentation

#include "moc_scoreboard_status_indicator.cpp"
