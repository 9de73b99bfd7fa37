/*
 * Shows the waiting state of a display by building its whole body anew from the current provider
 * values instead of updating single labels. Provider signals, a new tournament and a height that
 * crosses the compact limit all lead to schedule(), which folds them into one rebuild() on the
 * next event loop pass. rebuild() condenses what is shown into a key and returns early when the
 * key is unchanged, so signals without a visible effect leave the widgets alone. The body is a
 * transparent scroll area above the gradient drawn in paintEvent().
 */
#include "features/beamer/beamer_waiting_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/photos/player_photo_storage.h"
#include "core/providers/scoreboard_providers.h"
#include "core/providers/venue_providers.h"
#include "features/beamer/beamer_widgets.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/tournament_status_chip.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::beamer {

namespace {
using kit::l10n;
const QColor kGround(0x0B, 0x1B, 0x2B);

// Size and weight are set on the font, the colour through a style sheet. The colour is written
// with its alpha, so the muted white of 190 out of 255 stays translucent.
QLabel* line(const QString& text, int px, int weight, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  return l;
}

// The club's logo on a rounded white square.
class ClubLogo : public QWidget {
 public:
  ClubLogo(QImage image, int side, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 16, 16);
    p.setClipPath(clip);
    // A logo that is absent or can't be decoded leaves image_ null. The square is then a faint
    // white with a group icon instead of opaque white.
    p.fillRect(rect(), image_.isNull() ? QColor(255, 255, 255, 30) : QColor(Qt::white));
    if (image_.isNull()) {
      p.setPen(QColor(255, 255, 255, 200));
      p.setFont(materialIconFont(width() / 2));
      p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::group));
      return;
    }
    // Leaves a margin of 4 on each side. In a square of 96, an image of 200 x 100 is fitted into
    // 88 x 88 as 88 x 44 and drawn at (4, 26).
    const QSize s = image_.size().scaled(size() - QSize(8, 8), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), image_);
  }

 private:
  QImage image_;
};
}  // namespace

BeamerWaitingScreen::BeamerWaitingScreen(providers::ProviderContainer& c, std::optional<db::Tournament> tournament,
                                         std::function<void()> onExit, QWidget* parent)
    : QWidget(parent), c_(c), t_(std::move(tournament)), onExit_(std::move(onExit)) {
  setObjectName(QStringLiteral("BeamerWaitingScreen"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  auto config = providers::scoreboardProviders(c_).scoreboardConfigProvider();
  auto org = c_.currentOrganizationProvider();
  auto venues = providers::venueProviders(c_).venuesStreamProvider();
  for (providers::Observable* o : std::initializer_list<providers::Observable*>{config.get(), org.get(), venues.get()})
    connect(o, &providers::Observable::changed, this, [this] { schedule(); });
  // Keeps the three observables alive as long as the screen, so that their changed signals go on
  // arriving.
  held_ = {config, org, venues};
  rebuild();
}

void BeamerWaitingScreen::setTournament(const std::optional<db::Tournament>& t) {
  t_ = t;
  schedule();
}

// Several changes within one event loop pass cause a single rebuild. The zero timer also lets the
// caller, often a provider's signal, return before the body is deleted.
void BeamerWaitingScreen::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    rebuild();
  });
}

void BeamerWaitingScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The first letter of key_ tells which layout was built last, 'c' for compact and 'n' for
  // normal. Shrinking from 900 to 800 crosses the limit of 820 and rebuilds; shrinking from 900 to
  // 850 does not.
  if (compact() != key_.startsWith(QLatin1Char('c'))) schedule();
}

void BeamerWaitingScreen::rebuild() {
  const auto& l = l10n();
  auto& vp = providers::venueProviders(c_);
  const auto cfgValue = providers::scoreboardProviders(c_).scoreboardConfigProvider()->value();
  // While the settings have no value the defaults apply; the provider's changed signal brings the
  // stored ones in later.
  const ScoreboardConfig cfg = cfgValue.data ? *cfgValue.data : ScoreboardConfig::defaults();
  const std::optional<db::Organization> org = c_.currentOrganizationProvider()->value().data.value_or(std::nullopt);
  std::optional<db::Venue> venue;
  std::optional<WeatherInfo> weather;
  if (t_ && t_->venueId) {
    for (const auto& v : vp.venuesStreamProvider()->value().valueOr({}))
      if (v.id == *t_->venueId) venue = v;
    if (venue && cfg.showWeather) {
      auto w = vp.venueWeatherProvider(venue->id);
      // rebuild() runs often, so it connects only when the provider differs from the one already
      // held. Otherwise each run would add a connection, and one weather change would call
      // schedule() many times.
      if (weather_ != w) {
        weather_ = w;
        connect(w.get(), &providers::Observable::changed, this, [this] { schedule(); });
      }
      weather = w->value().data.value_or(std::nullopt);
    }
  }
  const bool small = compact();
  // Built anew only when something shown changed.
  QString key = QString(small ? QLatin1Char('c') : QLatin1Char('n')) + QString::number(cfg.showClock) +
                (org ? org->name + QString::number(qHash(org->logoData.value_or(QString()))) : QString()) +
                QLatin1Char('|');
  // A provider value that the body shows has to enter the key, or a change in it alone would not
  // reach the screen. The logo enters as a hash to keep the key short, and a missing round phase
  // counts as 0, as it does for the status label.
  if (t_)
    key += t_->name + QString::number(t_->status) + QString::number(t_->roundPhase.value_or(0)) +
           t_->startDate.toStorageText() + (venue ? venue->name : QString()) + (weather ? weather->label() : QString());
  if (body_ && key == key_) return;
  key_ = key;

  // Deleting the scroll area deletes the widgets inside it, the clock among them. clock_ is
  // therefore cleared here and set again only if the settings show a clock, which is what
  // clockShown() reports.
  delete body_;
  clock_ = nullptr;
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  body_ = scroll;
  auto* inner = new QWidget;
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(32, small ? 16 : 32, 32, small ? 16 : 32);
  col->setSpacing(small ? 8 : 14);
  const QColor white(Qt::white), muted(255, 255, 255, 190);

  auto* top = new QHBoxLayout();
  top->addStretch(1);
  if (cfg.showClock) {
    QFont f = font();
    f.setPixelSize(small ? 28 : 40);
    f.setWeight(QFont::DemiBold);
    auto* clock = new PresentationClock(f, inner);
    clock->setObjectName(QStringLiteral("waitingClock"));
    clock_ = clock;
    top->addWidget(clock);
  }
  col->addLayout(top);
  col->addStretch(1);

  auto* logo = new KugelixLogo(small ? 72 : 110, currentAppTheme());
  // The exit area is a child of the body and is replaced with it, so a pointer taken from
  // exitTap() holds only until the next rebuild.
  tap_ = new KioskExitTap(
      logo, onExit_, {}, [](QWidget* w) { return confirmKioskExit(w, l10n()); }, inner);
  col->addWidget(tap_, 0, Qt::AlignHCenter);
  col->addWidget(line(QStringLiteral("Kugelix"), small ? 20 : 26, 700, white, inner));

  if (org) {
    col->addSpacing(small ? 6 : 12);
    QImage image;
    if (const auto bytes = decodePlayerPhoto(org->logoData)) image.loadFromData(*bytes);
    col->addWidget(new ClubLogo(image, small ? 64 : 96, inner), 0, Qt::AlignHCenter);
    col->addWidget(line(org->name, small ? 18 : 24, 600, white, inner));
  }

  if (t_) {
    col->addSpacing(small ? 8 : 16);
    auto* name = line(t_->name, small ? 30 : 44, 800, white, inner);
    name->setObjectName(QStringLiteral("waitingTournament"));
    col->addWidget(name);
    auto* chip = new TournamentStatusChip(
        int(t_->status), kx::tournamentStatusLabel(l, t_->status, t_->roundPhase.value_or(0)), 0, false, false, inner);
    chip->setOnDarkGround(true);
    col->addWidget(chip, 0, Qt::AlignHCenter);
    QStringList facts;
    // The date is taken in local time, because near midnight the stored moment may fall on another
    // calendar day.
    facts << formatDate(u"yMMMMEEEEd", l.language(), t_->startDate.toLocal());
    if (venue) facts << venue->name;
    if (weather && cfg.showWeather) facts << weather->label();
    auto* f = line(facts.join(QStringLiteral("  ·  ")), small ? 15 : 19, 500, muted, inner);
    f->setObjectName(QStringLiteral("waitingFacts"));
    col->addWidget(f);
  }

  col->addSpacing(small ? 12 : 24);
  col->addWidget(new OrbitingBoules(small ? 58 : 78, inner), 0, Qt::AlignHCenter);
  col->addWidget(line(l(texts::scoreboardDisplay::pleaseWait), small ? 16 : 20, 500, muted, inner));
  col->addStretch(1);
  scroll->setWidget(inner);
  // The dark ground painted below shows through in either theme.
  kit::transparentScroll(scroll);
  static_cast<QVBoxLayout*>(layout())->addWidget(scroll);
}

QStringList BeamerWaitingScreen::shownTexts() const {
  QStringList out;
  if (body_)
    for (auto* l : body_->findChildren<QLabel*>())
      if (!l->text().isEmpty()) out << l->text();
  return out;
}

bool BeamerWaitingScreen::clockShown() const { return clock_ != nullptr; }

void BeamerWaitingScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, QColor(0x0B, 0x25, 0x45));
  g.setColorAt(1, kGround);
  p.fillRect(rect(), g);
}

}  // namespace kx::beamer

#include "moc_beamer_waiting_screen.cpp"
