/*
 * Opens the main window at its stored size, and lets it close only after the quit question has
 * been answered. The constructor wires CloseConfirmation to the root navigator; initDesktopWindow
 * then places and shows the window and creates the size persister last. A close request is first
 * refused and passed to close_, whose final hook calls destroyWindow. That sets allowClose_ and
 * closes again, so the second closeEvent is accepted.
 */
#include "features/shell/desktop_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/settings/preference_store.h"
#include "core/util/pending_work.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/shell_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::shell {

namespace {
using kit::l10n;
}  // namespace

DesktopWindow::DesktopWindow(std::shared_ptr<PreferenceStore> prefs, QWidget* parent)
    : QWidget(parent), prefs_(std::move(prefs)) {
  setObjectName(QStringLiteral("KugelixWindow"));
  setWindowTitle(DesktopWindowState::title());
  setMinimumSize(DesktopWindowState::minimumSize().toSize());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The hooks look up the root navigator when they run, not here: this window can be built before
  // a navigator exists, and the root may change later.
  close_ = std::make_unique<CloseConfirmation>(CloseConfirmation::Hooks{
      [] { return nav::Navigator::root() != nullptr; },
      [](std::function<void(bool)> answer) { askToQuit(nav::Navigator::root(), std::move(answer)); },
      [] {
        if (auto* root = nav::Navigator::root())
          KugelixSnackBar::show(root, l10n()(texts::shell::closing), 2000, KugelixSnackBarKind::info, true);
      },
      [this] { destroyWindow(); }});
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::setContent(QWidget* content) { layout()->addWidget(content); }

void DesktopWindow::initDesktopWindow() {
  QSizeF size = DesktopWindowState::defaultSize();
  try {
    // Without a preference store the default size stays, and a store that throws leads back to it
    // as well, so unreadable settings cannot keep the window from opening.
    if (prefs_) size = DesktopWindowState::savedSize(*prefs_);
  } catch (...) {
    size = DesktopWindowState::defaultSize();
  }
  resize(size.toSize());
  std::optional<QRectF> bounds;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect visible = screen->availableGeometry();
    const QRect full = screen->geometry();
    // An empty rectangle is passed as no value, so it is not mistaken for a real size of zero. The
    // top left corner matters where the work area does not start at the screen's origin, as under
    // a bar along the top edge.
    bounds = DesktopWindowState::centredBounds(
        size, visible.isEmpty() ? std::nullopt : std::optional<QSizeF>(visible.size()),
        full.isEmpty() ? std::nullopt : std::optional<QSizeF>(full.size()),
        visible.isEmpty() ? std::nullopt : std::optional<QPointF>(visible.topLeft()));
  }
  if (bounds) {
    // The minimum size still holds on a small screen.
    setGeometry(bounds->toRect());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Without bounds the window is centred on the whole screen: on 1920x1080 at the origin, a
    // 1200x800 window moves to 959 - 599 = 360 and 539 - 399 = 140.
    move(screen->geometry().center() - rect().center());
  }
  show();
  raise();
  activateWindow();
  // Only now, so that setting the window up stores no size.
  persister_ = std::make_unique<WindowSizePersister>(
      prefs_, WindowSizePersister::Window{[this] { return isMaximized(); }, [this] { return isFullScreen(); },
                                          [this] { return QSizeF(this->size()); }});
}

void DesktopWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (persister_) persister_->onWindowResize();
}

void DesktopWindow::closeEvent(QCloseEvent* e) {
  if (allowClose_) {
    e->accept();
    return;
  }
  e->ignore();
  close_->onWindowClose();
}

// The flag is set on both paths, also when a hook replaces the real ending. Otherwise allowClose_
// must be true before close(), or closeEvent would refuse again and put the question a second
// time.
void DesktopWindow::destroyWindow() {
  destroyedFlag_ = true;
  if (destroy_) {
    destroy_();
    return;
  }
  allowClose_ = true;
  close();
  QCoreApplication::quit();
}

void DesktopWindow::askToQuit(QWidget* host, std::function<void(bool)> answer) {
  const AppLocalizations& t = l10n();
  auto* dialog = new AppDialog;
  dialog->setObjectName(QStringLiteral("quitDialog"));
  dialog->setTitle(t(texts::shell::quitTitle));
  // What quitting would cut short is said before the member decides.
  const auto& pending = PendingWork::instance();
  // Each kind of pending work adds its own paragraph. One save and three uploads give the quit
  // text, the save text and the upload text with 3 filled in, separated by blank lines.
  QStringList message{t(texts::shell::quitText)};
  if (pending.count(PendingKind::save) > 0) message << t(texts::shell::quitPendingSave);
  if (pending.count(PendingKind::weather) > 0) message << t(texts::shell::quitPendingWeather);
  if (const int uploads = pending.count(PendingKind::upload); uploads > 0)
    message << t(texts::shell::quitPendingUpload).arg(uploads);
  dialog->setMessage(message.join(QStringLiteral("\n\n")));
  dialog->addButton(t(texts::shell::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("cancelButton"));
  dialog->addButton(t(texts::shell::quit), AppDialog::Button::primary)->setObjectName(QStringLiteral("quitButton"));
  // Closing without an answer (Escape, a click beside it) counts as no.
  auto done = [answer](int result) { answer(result == QDialog::Accepted); };
  if (auto* nav = nav::Navigator::of(host)) {
    dialog->attachTo(host);
    nav->showDialog(dialog, done, QStringLiteral("quit"));
  } else {
    dialog->openOver(host, done);
  }
}

}  // namespace kx::shell

#include "moc_desktop_window.cpp"
