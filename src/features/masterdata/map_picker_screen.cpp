/*
 * Holds one optional point, which a tap or the device's position fills, and reports the outcome
 * through finished. refresh brings the info text, both buttons and the pin in line with the state,
 * so each change of selected_ or locating_ after construction is followed by it. applyChoice, back
 * and the destructor share done_, so one result goes out however the page is left. The device's
 * position comes from the layer shared by the whole process.
 */
#include "features/masterdata/map_picker_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "l10n/texts/club_admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;

namespace {}  // namespace

// Returned by reference so that the application can replace it at start; until then the defaults
// report the service as off.
PositionLayer& positionLayer() {
  static PositionLayer layer;
  return layer;
}

// Five decimals are about one metre of latitude. The decimal separator is a point in any locale,
// so it does not mix with the comma between the numbers.
QString pickedPointText(const GeoPointF& p) {
  return QString::number(p.lat, 'f', 5) + QStringLiteral(", ") + QString::number(p.lng, 'f', 5);
}

MapPickerScreen::MapPickerScreen(std::optional<double> lat, std::optional<double> lng, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("MapPickerScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // Half a point counts as none: with one coordinate missing, the map opens at the default centre
  // and nothing can be applied yet.
  if (lat && lng) selected_ = GeoPointF{*lat, *lng};
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* bar = new QWidget(this);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(Spacing::s, Spacing::s, Spacing::l, Spacing::s);
  auto* backButton = kit::makeIconButton(kit::icons::back, l(cax::back),
                                         {.parent = bar, .size = 24, .look = kit::IconButtonLook::text});
  backButton->setObjectName(QStringLiteral("BackButton"));
  connect(backButton, &QToolButton::clicked, this, &MapPickerScreen::back);
  h->addWidget(backButton);
  h->addWidget(styledLabel(l(cax::pickLocation), theme.text.titleLarge, theme, &ColorScheme::onSurface, bar), 1);
  apply_ = kit::makeIconButton(kit::icons::check, l(cax::apply),
                               {.parent = bar, .size = 24, .look = kit::IconButtonLook::text});
  apply_->setObjectName(QStringLiteral("ApplyButton"));
  connect(apply_, &QToolButton::clicked, this, &MapPickerScreen::applyChoice);
  h->addWidget(apply_);
  col->addWidget(bar);
  auto* infoBar = new QWidget(this);
  infoBar->setObjectName(QStringLiteral("InfoBar"));
  infoBar->setAttribute(Qt::WA_StyledBackground);
  infoBar->setStyleSheet(QStringLiteral("#InfoBar { background:%1; }").arg(surfaceHighestOf(theme).name()));
  auto* ih = new QHBoxLayout(infoBar);
  ih->setContentsMargins(Spacing::l, 10, Spacing::l, 10);
  ih->setSpacing(Spacing::s);
  ih->addWidget(iconLabel(kit::icons::tap, 18, onSurfaceVariantOf, theme, infoBar));
  info_ = styledLabel(QString(), theme.text.bodyMedium, theme, &ColorScheme::onSurface, infoBar);
  info_->setObjectName(QStringLiteral("PickedPoint"));
  ih->addWidget(info_, 1);
  col->addWidget(infoBar);
  map_ = new TileMapView(this);
  map_->setRotatable(true);
  // Close in on a given point, far out without one.
  map_->setCenter(selected_.value_or(kDefaultMapCentre), selected_ ? 15 : 5.5);
  connect(map_, &TileMapView::tapped, this, [this](GeoPointF p) { select(p); });
  col->addWidget(map_, 1);
  // A child of the map and in no layout, so it floats over the tiles and refresh has to place it.
  locate_ = kit::makeIconButton(kit::icons::target, l(cax::currentPosition),
                                {.parent = map_, .size = 26, .look = kit::IconButtonLook::text});
  locate_->setObjectName(QStringLiteral("CurrentPosition"));
  locate_->setAutoRaise(false);
  locate_->setFixedSize(56, 56);
  locate_->setStyleSheet(QStringLiteral("QToolButton { background:%1; color:%2; border-radius:%3px; }")
                             .arg(theme.scheme.primaryContainer.name(), theme.scheme.onPrimaryContainer.name())
                             .arg(Radii::dialog - 10));
  connect(locate_, &QToolButton::clicked, this, &MapPickerScreen::goToCurrentLocation);
  // The map's resize is delivered to the map, not to this screen, and the floating button has to
  // follow it.
  map_->installEventFilter(this);
  refresh();
}

// A page closed by some other route still answers with none, so the opener is not left waiting.
MapPickerScreen::~MapPickerScreen() {
  if (!done_) emit finished(std::nullopt);
}

bool MapPickerScreen::eventFilter(QObject* watched, QEvent* event) {
  // The event is watched, not consumed: the map still handles its own resize.
  if (watched == map_ && event->type() == QEvent::Resize) refresh();
  return QWidget::eventFilter(watched, event);
}

// Cheap to repeat and free of signals of its own, it may be called after any change. It must not
// run before the constructor has made the map and the buttons.
void MapPickerScreen::refresh() {
  const auto& l = mdL10n();
  info_->setText(selected_ ? pickedPointText(*selected_) : l(cax::tapToPick));
  apply_->setEnabled(selected_.has_value());
  locate_->setEnabled(!locating_);
  locate_->setText(locating_ ? QStringLiteral("…") : materialIconText(kit::icons::target));
  map_->setPin(selected_, 44);
  locate_->move(map_->width() - locate_->width() - Spacing::l, map_->height() - locate_->height() - Spacing::xl - 8);
  // Keeps the button above any sibling within the map.
  locate_->raise();
}

void MapPickerScreen::select(const GeoPointF& p) {
  selected_ = p;
  refresh();
}

// locating_ allows one request at a time and disables the button until an answer, an early stop or
// an exception clears it. A tap on the map still works meanwhile, but a fix that arrives later
// replaces the tapped point.
void MapPickerScreen::goToCurrentLocation() {
  if (locating_) return;
  locating_ = true;
  refresh();
  const auto& l = mdL10n();
  auto& layer = positionLayer();
  // Ends the attempt for the cases that fail before a position has been requested.
  auto stop = [this](const std::optional<QString>& error) {
    if (error) showError(this, *error);
    locating_ = false;
    refresh();
  };
  try {
    // Checked before the permission, so a switched-off service is reported as such and not as a
    // refusal.
    if (!layer.serviceEnabled()) return stop(l(cax::locationOff));
    if (!layer.ensurePermission()) return stop(l(cax::locationDenied));
    // The answer may come after the user has left, so the callback holds a guarded pointer instead
    // of `this`.
    QPointer<MapPickerScreen> self(this);
    layer.currentPosition([self](std::optional<GeoPointF> p) {
      if (!self) return;
      // A failed fix keeps the earlier selection.
      if (!p) {
        showError(self, mdL10n()(cax::locationFailed));
      } else {
        self->selected_ = p;
        self->map_->setCenter(*p, 16);
      }
      self->locating_ = false;
      self->refresh();
    });
  } catch (const std::exception&) {
    // Without this an exception from the layer would leave the button disabled.
    stop(l(cax::locationFailed));
  }
}

void MapPickerScreen::applyChoice() {
  if (!selected_ || done_) return;
  // Set before the signal, so neither a handler that calls back in nor the destructor sends a
  // second result.
  done_ = true;
  emit finished(selected_);
  masterdataPlatform().popPage(this);
}

// Reports none even when a point is selected; a choice counts once applied.
void MapPickerScreen::back() {
  if (done_) return;
  done_ = true;
  emit finished(std::nullopt);
  masterdataPlatform().popPage(this);
}

void MapPickerScreen::open(QWidget* from, std::optional<double> lat, std::optional<double> lng,
                           std::function<void(std::optional<GeoPointF>)> done) {
  auto* screen = new MapPickerScreen(lat, lng);
  // The connection lasts until the QObject base is destroyed, so `done` also hears the signal sent
  // from the screen's destructor.
  QObject::connect(screen, &MapPickerScreen::finished, screen, [done](std::optional<GeoPointF> p) {
    if (done) done(p);
  });
  masterdataPlatform().pushPage(from, screen, {});
}

}  // namespace kx::masterdata

#include "moc_map_picker_screen.cpp"
