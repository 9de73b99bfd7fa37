/*
 * Takes titled screenshots of the app, one at a time through a dialog or as a tour over fixed
 * tabs, and offers a page to control this and look at the results. Both ways end in
 * ScreenshotService::captureAndSave, which answers a path or nothing, and both wait on a timer
 * first so that the screen can settle. The timers hang on the application instead of a screen,
 * because the dialog or page that started a capture closes before the picture is taken. Delays and
 * the folder picker come from the shared screenshotUi(), where they can be replaced.
 */
#include "features/guides/screenshot_screens.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/design/tokens.h"
#include "core/providers/shared_ui_state.h"
#include "core/settings/preference_classes.h"
#include "features/guides/rulebook_screens.h"
#include "features/guides/screenshot_service.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/live_text.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/guides_tools_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/pan_zoom_image.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::guides {

namespace gsx = texts::guidesScreenshots;

namespace {

using kit::l10n;

constexpr int kScreenshotsWidth = 720, kDialogWidth = 380, kThumbW = 120, kThumbH = 90, kThumbRadius = 8;

ScreenshotUi defaults() {
  ScreenshotUi ui;
  ui.pickFolder = [](QWidget* from) -> std::optional<QString> {
    const QString dir = QFileDialog::getExistingDirectory(from, l10n()(gsx::targetDir));
    // The file dialog answers an empty string when it is cancelled; as nullopt, this cannot be
    // mistaken for a chosen path.
    if (dir.isEmpty()) return std::nullopt;
    return dir;
  };
  return ui;
}

// Where captures report: the root view, else the widget that asked.
QWidget* snackHost(QWidget* fallback) {
  QWidget* root = ScreenshotService::boundary();
  return root ? root : fallback;
}

// A tab to show and the texts saved with its picture. The texts are UTF-8 and are decoded when the
// picture is taken.
struct TourStop {
  providers::HomeTab tab;
  const char* title;
  const char* description;
};
// German in every language: the pictures are for the German store page.
const TourStop kTour[] = {
    {providers::HomeTab::games, "Spiele-Übersicht", "Liste der Turniere und Spiele – Einstieg in die Verwaltung."},
    {providers::HomeTab::challenges, "Pyramide – Herausforderungen", "Die Pyramide: wer darf wen herausfordern."},
    {providers::HomeTab::chat, "Turnier-Chat", "Kommunikation zwischen Leitung, Spielern und Helfern."},
};

// One step of the tour; it calls itself from a timer, and its parameters carry the whole state. If
// the second of the three stops fails, the calls run with (stop, saved) = (0, 0), (1, 1), (2, 1),
// (3, 2), and the last reports 2 pictures. The container is held as a plain pointer and must
// outlive the tour.
void tourStep(providers::ProviderContainer* c, size_t stop, int saved, QPointer<QWidget> host,
              std::function<void(int)> done) {
  if (stop >= std::size(kTour)) {
    // The host can be destroyed during the tour; the QPointer is then null, the message is left
    // out, and done still runs.
    if (host) KugelixSnackBar::showOnMessenger(host, QString::number(saved) + l10n()(gsx::tourDone));
    if (done) done(saved);
    return;
  }
  // Asks for the tab; the delay after it gives the app time to show the tab before the picture is
  // taken.
  c->pendingTabProvider().set(kTour[stop].tab);
  QTimer::singleShot(screenshotUi().tourStopMs, qApp, [c, stop, saved, host, done] {
    const auto path = ScreenshotService::captureAndSave(QString::fromUtf8(kTour[stop].title),
                                                        QString::fromUtf8(kTour[stop].description));
    // A failed capture does not end the tour, it is merely not counted.
    tourStep(c, stop + 1, saved + (path ? 1 : 0), host, done);
  });
}

// A picture cropped to fill the thumbnail with rounded corners.
QPixmap thumbnail(const QString& path) {
  const QImage image(path);
  // An unreadable file gives a null pixmap, which showImages() turns into the broken-image glyph.
  if (image.isNull()) return {};
  // Scales until both sides cover the thumbnail; centring then cuts off the excess. A picture of
  // 1920 × 1080 becomes 160 × 90 and is drawn at x = (120 - 160) / 2 = -20, losing 20 pixels left
  // and right.
  const QImage scaled = image.scaled(kThumbW, kThumbH, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  QPixmap out(kThumbW, kThumbH);
  // A new pixmap's content is undefined, and the clip keeps the picture out of the corners, so
  // they must be cleared first.
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, kThumbW, kThumbH), kThumbRadius, kThumbRadius);
  p.setClipPath(clip);
  p.drawImage(QPoint((kThumbW - scaled.width()) / 2, (kThumbH - scaled.height()) / 2), scaled);
  return out;
}

// A button without a text of its own; the callers put a layout with labels into it.
QPushButton* flatRow(QWidget* parent) {
  auto* b = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = parent, .look = kit::ButtonLook::form});
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setMinimumHeight(48);
  return b;
}

}  // namespace

ScreenshotUi& screenshotUi() {
  // Made on the first call and shared from then on, so a replaced picker or delay holds until
  // resetScreenshotUi().
  static ScreenshotUi ui = defaults();
  return ui;
}

// Assigns into the shared object instead of making a new one, so references to it stay valid.
void resetScreenshotUi() { screenshotUi() = defaults(); }

// ---- the capture dialog ----

CaptureDialog::CaptureDialog(QWidget* opener) : AppDialog(opener) {
  setObjectName(QStringLiteral("CaptureDialog"));
  const auto& l = l10n();
  setTitle(l(gsx::dialogTitle));
  auto* body = new QWidget;
  body->setFixedWidth(kDialogWidth);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  title_ = new QLineEdit(body);
  title_->setObjectName(QStringLiteral("CaptureTitle"));
  title_->setPlaceholderText(l(gsx::fieldTitle));
  title_->setAccessibleName(l(gsx::fieldTitle));
  col->addWidget(new QLabel(l(gsx::fieldTitle), body));
  col->addWidget(title_);
  description_ = new QPlainTextEdit(body);
  description_->setObjectName(QStringLiteral("CaptureDescription"));
  description_->setAccessibleName(l(gsx::fieldDescription));
  // Tab leaves the field instead of typing a tab, so the buttons can be reached by keyboard.
  description_->setTabChangesFocus(true);
  // Room for two to three lines plus 16 pixels: with a line of 17 pixels the field is between 50
  // and 67 high.
  const int line = description_->fontMetrics().lineSpacing();
  description_->setMinimumHeight(2 * line + 16);
  description_->setMaximumHeight(3 * line + 16);
  col->addWidget(new QLabel(l(gsx::fieldDescription), body));
  col->addWidget(description_);
  setBody(body);
  // Enter in the title moves on to the description.
  connect(title_, &QLineEdit::returnPressed, description_, [this] { description_->setFocus(); });
  // No callback: meta_ stays empty, and that is how the caller tells a cancel from a capture.
  addButton(l(gsx::cancel), Button::plain);
  capture_ = addButton(l(gsx::capture), Button::primary, [this] {
    // Trimmed before the test, so a title of spaces counts as empty.
    const QString title = title_->text().trimmed();
    if (title.isEmpty()) return;  // the dialog stays open
    // Filled before finish(), because the handler of the finished signal reads it.
    meta_ = CaptureMeta{title, description_->toPlainText().trimmed()};
    finish(true);
  });
  capture_->setObjectName(QStringLiteral("CaptureButton"));
}

// ---- capturing ----

void captureScreenshotInteractive(QWidget* from, std::function<void(std::optional<QString>)> done) {
  // Runs in three stages: the dialog collects the texts, its closing hands them on, and a timer
  // takes the picture. done runs after an attempt to save, so nullopt there means a failed save;
  // after a cancel it is not called.
  auto* dialog = new CaptureDialog(from);
  QPointer<CaptureDialog> guard(dialog);
  // Shared between the two callbacks, so the texts no longer depend on the dialog by the time the
  // second one reads them.
  auto meta = std::make_shared<std::optional<CaptureMeta>>();
  // Connected before the dialog is shown, so that no way of closing it can be missed.
  QObject::connect(dialog, &QDialog::finished, dialog, [guard, meta] {
    if (guard) *meta = guard->meta();
  });
  QPointer<QWidget> host(from);
  nav::screenHost().showDialog(from, dialog, [meta, host, done](int) {
    if (!*meta) return;  // cancelled: no message
    const CaptureMeta m = **meta;
    // Once the closed dialog is no longer painted.
    QTimer::singleShot(screenshotUi().settleMs, qApp, [m, host, done] {
      const auto path = ScreenshotService::captureAndSave(m.title, m.description);
      // Without a root view and with the asking widget gone there is nowhere to show a message;
      // done below still gets the result.
      if (QWidget* h = snackHost(host)) {
        const auto& l = l10n();
        if (path)
          KugelixSnackBar::showOnMessenger(h, l(gsx::saved) + *path, std::nullopt, 4000, KugelixSnackBarKind::success);
        else KugelixSnackBar::showOnMessenger(h, l(gsx::failed), std::nullopt, 4000, KugelixSnackBarKind::error);
      }
      if (done) done(path);
    });
  });
}

void captureScreenshotShortcut() {
  // Read on each press, so the switch on the control screen takes effect without a restart.
  if (!ScreenshotSettings::enabled()) return;
  nav::Navigator* root = nav::Navigator::root();
  if (!root || !root->isVisible()) return;
  captureScreenshotInteractive(root);
}

void runScreenshotTour(providers::ProviderContainer& c, std::function<void(int)> done) {
  // Without a root navigator there is no tour, and done is not called.
  nav::Navigator* root = nav::Navigator::root();
  if (!root) return;
  tourStep(&c, 0, 0, snackHost(root), std::move(done));
}

// ---- the control screen ----

ScreenshotControlScreen::ScreenshotControlScreen(providers::ProviderContainer& c, QWidget* parent)
    : kit::Page(QStringLiteral("ScreenshotControlScreen"), true, parent), c_(c) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitle(l(gsx::title));
  backClosesPage(this);
  refresh_ = kit::makeIconButton(kit::icons::refresh, l(gsx::refresh),
                                 {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  refresh_->setObjectName(QStringLiteral("RefreshButton"));
  connect(refresh_, &QToolButton::clicked, this, &ScreenshotControlScreen::reload);
  addAction(refresh_);

  QWidget* column = addFormColumn(kScreenshotsWidth);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xl);
  v->setSpacing(Spacing::s);
  auto* intro = styledLabel(l(gsx::intro), theme.text.bodyMedium, theme, &ColorScheme::onSurface, column);
  intro->setWordWrap(true);
  v->addWidget(intro);

  // Before the widgets: the switch below takes its first state from enabled, and the end of the
  // constructor shows the folder, mode, pictures and index read here.
  load();

  enabled_ = new kit::SwitchTile(
      l(gsx::enabled), QString(), enabled,
      [this](bool on) {
        // Stores the setting and keeps the member in step with it.
        ScreenshotSettings::setEnabled(on);
        enabled = on;
      },
      theme, kit::icons::camera, column);
  enabled_->setObjectName(QStringLiteral("ScreenshotEnabled"));
  v->addWidget(enabled_);

  folderRow_ = flatRow(column);
  folderRow_->setObjectName(QStringLiteral("FolderRow"));
  {
    auto* row = new QHBoxLayout(folderRow_);
    row->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
    row->setSpacing(Spacing::m);
    row->addWidget(iconLabel(kit::icons::folder, 24, onSurfaceVariantOf, theme, folderRow_));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(l(gsx::targetDir), theme.text.bodyLarge, theme, &ColorScheme::onSurface, folderRow_));
    folderPath_ = styledLabel(QString(), theme.text.bodySmall, theme, onSurfaceVariantOf, folderRow_);
    folderPath_->setObjectName(QStringLiteral("FolderPath"));
    folderPath_->setWordWrap(true);
    texts->addWidget(folderPath_);
    row->addLayout(texts, 1);
    // Labels on top of the button would take the clicks; made transparent for the mouse, they let
    // them through. It has to come after the children are added, since findChildren finds those
    // that exist now.
    for (auto* w : folderRow_->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  folderRow_->setMinimumHeight(56);
  connect(folderRow_, &QPushButton::clicked, this, &ScreenshotControlScreen::pickDir);
  v->addWidget(folderRow_);

  openFolder_ = kit::makeButton(kit::ButtonKind::text, l(gsx::openFolder),
                                {.icon = kit::icons::folderOpen,
                                 .parent = column,
                                 .look = kit::ButtonLook::plain,
                                 .color = &ColorScheme::primary});
  openFolder_->setObjectName(QStringLiteral("OpenFolder"));
  connect(openFolder_, &QPushButton::clicked, this, [] { ScreenshotService::openTargetDirectory(); });
  v->addWidget(openFolder_, 0, Qt::AlignLeft);

  // Makes a row for one mode. The value is what setMode() stores on a click, and the check label
  // gets the name by which showMode() finds it.
  auto modeButton = [&](const QString& text, const QString& value) {
    auto* b = flatRow(column);
    b->setObjectName(QStringLiteral("Mode_") + value);
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(Spacing::s, 0, Spacing::s, 0);
    auto* label = styledLabel(text, theme.text.bodyLarge, theme, &ColorScheme::onSurface, b);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    auto* check = iconLabel(kit::icons::check, 22, &ColorScheme::primary, theme, b);
    check->setObjectName(QStringLiteral("ModeCheck"));
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check);
    // Copies the value, as the lambda outlives this call.
    connect(b, &QPushButton::clicked, this, [this, value] { setMode(value); });
    v->addWidget(b);
    return b;
  };
  manual_ = modeButton(l(gsx::manual), QStringLiteral("manual"));
  auto_ = modeButton(l(gsx::automatic), QStringLiteral("auto"));

  auto action = [&](const QString& text, char32_t icon, const QString& note, const QString& name) {
    v->addSpacing(Spacing::s);
    auto* b = new kit::PillButton(text, icon, &ColorScheme::primary, &ColorScheme::onPrimary, true, column);
    b->setObjectName(name);
    v->addWidget(b, 0, Qt::AlignLeft);
    auto* n = styledLabel(note, theme.text.bodySmall, theme, onSurfaceVariantOf, column);
    n->setWordWrap(true);
    v->addWidget(n);
    return b;
  };
  captureNow_ = action(l(gsx::captureNow), kit::icons::camera, l(gsx::captureNote), QStringLiteral("CaptureNow"));
  tour_ = action(l(gsx::startTour), kit::icons::tour, l(gsx::tourNote), QStringLiteral("StartTour"));
  // Both close this page first, so that the picture shows the screen below.
  connect(captureNow_, &QPushButton::clicked, this, [this] {
    nav::screenHost().popScreen(this);
    // Deferred to the next turn of the event loop, when the click has been handled and the page
    // has been popped. It captures nothing of the page, which may be deleted by then.
    QTimer::singleShot(0, qApp, [] {
      if (nav::Navigator* root = nav::Navigator::root()) captureScreenshotInteractive(root);
    });
  });
  // A copy of the pointer for the timer below, which must not go through this page once it is
  // closed.
  providers::ProviderContainer* container = &c_;
  connect(tour_, &QPushButton::clicked, this, [this, container] {
    nav::screenHost().popScreen(this);
    QTimer::singleShot(0, qApp, [container] { runScreenshotTour(*container); });
  });

  v->addSpacing(Spacing::m);
  heading_ = styledLabel(QString(), theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, column);
  heading_->setObjectName(QStringLiteral("SavedHeading"));
  v->addWidget(heading_);
  none_ = styledLabel(l(gsx::none), theme.text.bodyMedium, theme, onSurfaceVariantOf, column);
  none_->setObjectName(QStringLiteral("NoScreenshots"));
  v->addWidget(none_);
  thumbs_ = new QWidget(column);
  thumbs_->setObjectName(QStringLiteral("Thumbnails"));
  thumbsLayout_ = new FlowLayout(Spacing::s, Spacing::s, thumbs_);
  v->addWidget(thumbs_);

  v->addSpacing(Spacing::s);
  indexToggle_ = flatRow(column);
  indexToggle_->setObjectName(QStringLiteral("IndexCard"));
  // The checked state is the open state: toggled drives both the arrow and the visibility of the
  // index text.
  indexToggle_->setCheckable(true);
  {
    auto* row = new QHBoxLayout(indexToggle_);
    row->setContentsMargins(Spacing::s, 0, Spacing::s, 0);
    auto* label = styledLabel(l(gsx::indexCard), theme.text.bodyLarge, theme, &ColorScheme::onSurface, indexToggle_);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    auto* arrow = iconLabel(kit::icons::expandMore, 22, onSurfaceVariantOf, theme, indexToggle_);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    connect(indexToggle_, &QPushButton::toggled, arrow, [arrow](bool open) {
      setIconLabel(arrow, open ? kit::icons::expandLess : kit::icons::expandMore, 22, onSurfaceVariantOf,
                   currentAppTheme());
    });
  }
  v->addWidget(indexToggle_);
  index_ = new QLabel(column);
  index_->setObjectName(QStringLiteral("IndexText"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(12);
  index_->setFont(mono);
  index_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  index_->setWordWrap(true);
  // Plain text, so that characters such as "<" in titles or descriptions appear as typed and are
  // not read as markup.
  index_->setTextFormat(Qt::PlainText);
  // Matches the toggle, which starts unchecked.
  index_->hide();
  connect(indexToggle_, &QPushButton::toggled, index_, &QWidget::setVisible);
  v->addWidget(index_);
  v->addStretch(1);

  // load() has only filled the members; these calls bring them into the widgets, which now exist.
  folderPath_->setText(targetPath());
  showMode();
  showImages();
}

// Prefers the path the service worked out, then the folder from the settings, and gives an empty
// string if neither is known.
QString ScreenshotControlScreen::targetPath() const { return targetPath_ ? *targetPath_ : dir_.value_or(QString()); }

QPushButton* ScreenshotControlScreen::modeRow(const QString& mode) const {
  // Any mode other than "auto" answers the manual row.
  return mode == QStringLiteral("auto") ? auto_ : manual_;
}

// Reads settings, folder, pictures and index into the members without touching a widget, so it can
// run before any are made.
void ScreenshotControlScreen::load() {
  enabled = ScreenshotSettings::enabled();
  mode_ = ScreenshotSettings::mode();
  dir_ = ScreenshotSettings::directory();
  targetPath_ = ScreenshotService::targetDirectoryPath();
  images_ = ScreenshotService::savedImages();
  indexText_ = ScreenshotService::indexText();
  loaded_ = true;
}

// Reads pictures and index again, but not the settings: switch, mode and folder line stay as they
// are.
void ScreenshotControlScreen::reload() {
  images_ = ScreenshotService::savedImages();
  indexText_ = ScreenshotService::indexText();
  showImages();
}

void ScreenshotControlScreen::pickDir() {
  // The picker can be an empty function; this counts as nothing chosen, just like a cancelled
  // dialog, and the folder stays.
  const auto chosen = screenshotUi().pickFolder ? screenshotUi().pickFolder(this) : std::nullopt;
  if (!chosen) return;
  ScreenshotSettings::setDirectory(*chosen);
  dir_ = *chosen;
  // Asked after the new folder has been stored, so that the answer can take it into account.
  targetPath_ = ScreenshotService::targetDirectoryPath();
  // The pictures and the index stay those of the folder before until a refresh.
  folderPath_->setText(targetPath());
}

void ScreenshotControlScreen::setMode(const QString& mode) {
  ScreenshotSettings::setMode(mode);
  mode_ = mode;
  showMode();
}

void ScreenshotControlScreen::showMode() {
  // The marks follow mode_ alone and not the click, so at most one is visible; a mode other than
  // these two shows none.
  manual_->findChild<QLabel*>(QStringLiteral("ModeCheck"))->setVisible(mode_ == QStringLiteral("manual"));
  auto_->findChild<QLabel*>(QStringLiteral("ModeCheck"))->setVisible(mode_ == QStringLiteral("auto"));
}

void ScreenshotControlScreen::showImages() {
  // The count is read when the text is made, so a later rebuild of the text uses the images_ of
  // that moment. The translated heading must bring the opening bracket that is closed here.
  kit::bindText(heading_, kit::LiveText([this] {
                  return l10n()(gsx::savedHeading) + QString::number(images_.size()) + QLatin1Char(')');
                }));
  none_->setVisible(images_.isEmpty());
  // The old thumbnails go first, or a refresh would list the pictures twice.
  kit::clearLayout(thumbsLayout_);
  for (const QFileInfo& f : images_) {
    auto* thumb = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = thumbs_, .look = kit::ButtonLook::form});
    thumb->setObjectName(QStringLiteral("Thumbnail"));
    thumb->setFixedSize(kThumbW, kThumbH);
    thumb->setToolTip(f.fileName());
    const QPixmap pix = thumbnail(f.filePath());
    if (pix.isNull()) {
      // The glyph is a character of the icon font, so text and font must be set together.
      thumb->setText(materialIconText(kit::icons::brokenImage));
      thumb->setFont(materialIconFont(32));
      thumb->setProperty("broken", true);
    } else {
      thumb->setIcon(QIcon(pix));
      thumb->setIconSize(QSize(kThumbW, kThumbH));
    }
    // Copied for the click, since reload() replaces images_ and a reference into it would dangle.
    const QString path = f.filePath();
    connect(thumb, &QPushButton::clicked, this, [this, path] {
      // Read from the file again at full size, as the button holds just the small version. If the
      // file has gone since, the click does nothing.
      const QImage image(path);
      if (image.isNull()) return;
      auto* dialog = new AppDialog(this);
      dialog->setObjectName(QStringLiteral("ScreenshotViewer"));
      // The largest size of the picture's shape that fits the page less 120 × 160 pixels, with a
      // floor of 200 × 150 for that space. On a page of 1000 × 700 a picture of 1920 × 1080 must
      // fit 880 × 540 and gets 880 × 495.
      const QSize fit =
          image.size().scaled(std::max(200, width() - 120), std::max(150, height() - 160), Qt::KeepAspectRatio);
      auto* view = new PanZoomImage(image);
      view->setObjectName(QStringLiteral("ScreenshotZoom"));
      view->setMinimumSize(fit);
      dialog->setContent(view, Spacing::m);
      nav::screenHost().showDialog(this, dialog, {});
    });
    thumbsLayout_->addWidget(thumb);
  }
  thumbs_->setVisible(!images_.isEmpty());
  // An index that is empty or holds just white space shows the text for no pictures instead of a
  // blank area.
  kit::bindText(index_, indexText_.trimmed().isEmpty() ? kit::LiveText(gsx::none) : kit::LiveText(indexText_));
}

}  // namespace kx::guides

#include "moc_screenshot_screens.cpp"
