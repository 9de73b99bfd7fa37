/*
 * Runs the PDF preview: a worker parses the document, and the screen then shows its pages in a
 * scrollable viewer, in a thumbnail overview or, when there is nothing to show, as a message.
 * PdfPreviewScreen owns the state (raster, error, page, scale, layout) and hands the raster and
 * the transform down to the viewer and the grid. The viewer changes its own copy of the transform
 * during a drag or wheel turn and reports it through panEnded, where the screen takes it over and
 * works out the page from it. Both views ask PdfPageImages for images while painting; a missing
 * one is rendered on the worker and triggers another paint when it arrives. Widgets and images are
 * touched on the GUI thread only, and parsing and rendering run on one shared worker thread.
 */
#include "shared/pdf/pdf_preview_screen.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

#include "core/settings/preference_store.h"
#include "core/account/future_util.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/pdf_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/pdf/pdf_saver.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx {

namespace {
// One thread, kept, reads and renders every preview's pages: the rasteriser
// keeps memory per thread it ran on, and the shared pool's threads come and go.
QThreadPool* pdfRenderPool() {
  // Created on the first call and never deleted, so the pool outlives every screen that queues
  // work on it.
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    // With a single thread, jobs run strictly one after another. Parsing a new document therefore
    // waits behind page renders already queued, and no two renders started here overlap.
    p->setMaxThreadCount(1);
    // A negative timeout keeps the idle thread alive; with the default one it would end after a
    // pause and the next render would start on a new thread.
    p->setExpiryTimeout(-1);
    return p;
  }();
  return pool;
}
}  // namespace

namespace {

namespace px = texts::pdf;

const QString kLayoutKey = QStringLiteral("pdf.preview.layout");
const QString kScaleKey = QStringLiteral("pdf.preview.scale");

using kit::l10n;

// The longer of the two transformed unit axes. For the uniform transforms built here this is
// simply the zoom: fromScale(1.5, 1.5) gives 1.5. The translation plays no part in it.
double maxScaleOf(const QTransform& t) { return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())); }

}  // namespace

// ---- screen ---------------------------------------------------------------------

PdfPreviewScreen::PdfPreviewScreen(QByteArray bytes, QString title, QString fileName, QString saveLabel,
                                   QWidget* parent)
    : QWidget(parent),
      bytes_(std::move(bytes)),
      title_(std::move(title)),
      fileName_(std::move(fileName)),
      saveLabel_(std::move(saveLabel)),
      theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("PdfPreviewScreen"));
  // build() has to come first, since the other two write to the widgets and buttons it makes.
  // rasterize() only starts the job; its result arrives through the event loop, so loadPrefs() has
  // set the layout and scale before any page is shown.
  build();
  rasterize();
  loadPrefs();
}

PdfPreviewScreen::~PdfPreviewScreen() = default;

const std::vector<QSize>& PdfPreviewScreen::pageSizes() const { return geometry_.sizes; }

QString PdfPreviewScreen::shownTitle() const { return titleLabel_->text(); }
// Empty unless the message page is the one in front, so a text left over from an earlier failure
// is not reported.
QString PdfPreviewScreen::messageTitle() const {
  return body_->currentWidget() == message_ ? messageTitle_->text() : QString();
}
// isVisible() also depends on the ancestors, so this stays empty while the screen itself is not
// shown, even if a detail text is set.
QString PdfPreviewScreen::messageDetail() const {
  return body_->currentWidget() == message_ && messageDetail_->isVisible() ? messageDetail_->text() : QString();
}
QWidget* PdfPreviewScreen::retryButton() const { return retry_; }
QString PdfPreviewScreen::counterText() const { return counter_->text(); }

// Looks a button up by the name makeButton registered it under, or gives nullptr for an unknown
// name. The callers in this class use the result unchecked, so renaming a button means changing
// those calls as well.
QToolButton* PdfPreviewScreen::action(const QString& name) const {
  for (const auto& [n, b] : actions_)
    if (n == name) return b;
  return nullptr;
}

// Builds the bar and the four body pages (progress, message, viewer, overview) once; later changes
// only switch between them. updateBody() and updateActions() come last because they reach for
// nearly every widget made here.
void PdfPreviewScreen::build() {
  const auto& s = theme_.scheme;
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, theme_.pageBackground.isValid() ? theme_.pageBackground : s.surface);
  setPalette(pal);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pdfPreviewAppBar"));
  bar->setAutoFillBackground(true);
  QPalette barPal = bar->palette();
  barPal.setColor(QPalette::Window, theme_.appBar.background.isValid() ? theme_.appBar.background : s.surface);
  bar->setPalette(barPal);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::sm, Spacing::xs);
  barRow->setSpacing(Spacing::xxs);
  const QColor fg = theme_.appBar.foreground.isValid() ? theme_.appBar.foreground : s.onSurface;
  QColor disabled = fg;
  disabled.setAlphaF(0.38f);

  // Creates a bar button and registers it in actions_, which is how updateActions() and
  // changeEvent() find it later. Placing it in a layout is left to the caller.
  auto makeButton = [&](const QString& name, char32_t glyph, const QString& tooltip, bool checkable) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setFont(materialIconFont(22));
    b->setText(materialIconText(glyph));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    // The disabled colour is written as #AARRGGBB because the plain name() drops the alpha; 0.38
    // becomes the leading 61, and without it a disabled button would look like an enabled one.
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 20px; }"
                                    "QToolButton:checked { background: %2; color: %3; }"
                                    "QToolButton:hover { background: %4; }"
                                    "QToolButton:disabled { color: %5; }")
                         .arg(fg.name(), s.secondaryContainer.name(), s.onSecondaryContainer.name(),
                              s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest.name() : s.surface.name(),
                              disabled.name(QColor::HexArgb)));
    actions_.emplace_back(name, b);
    return b;
  };
  auto* back = makeButton(QStringLiteral("back"), kit::icons::back, QString(), false);
  back->setToolTip({});
  connect(back, &QToolButton::clicked, this, &PdfPreviewScreen::close);
  barRow->addWidget(back);
  titleLabel_ = new QLabel(title_, bar);
  QFont tf = font();
  tf.setPixelSize(theme_.text.titleLarge.size > 0 ? int(theme_.text.titleLarge.size) : 20);
  titleLabel_->setFont(tf);
  QPalette lp = titleLabel_->palette();
  lp.setColor(QPalette::WindowText, fg);
  titleLabel_->setPalette(lp);
  titleLabel_->setMinimumWidth(0);
  // With an ignored width hint and no minimum width, a long title is cut off instead of forcing
  // the window wider. The stretch of 1 gives the label whatever room the buttons leave.
  titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  barRow->addWidget(titleLabel_, 1);

  const auto& L = l10n();
  auto* single = makeButton(QStringLiteral("single"), kit::icons::description, L(px::singlePage), true);
  auto* dual = makeButton(QStringLiteral("dual"), kit::icons::menuBook, L(px::twoPages), true);
  auto* gridB = makeButton(QStringLiteral("grid"), kit::icons::gridAlt, L(px::overview), true);
  connect(single, &QToolButton::clicked, this, [this] { setLayoutMode(PreviewLayout::single); });
  connect(dual, &QToolButton::clicked, this, [this] { setLayoutMode(PreviewLayout::dual); });
  connect(gridB, &QToolButton::clicked, this, [this] { setLayoutMode(PreviewLayout::grid); });
  barRow->addWidget(single);
  barRow->addWidget(dual);
  barRow->addWidget(gridB);

  // Previous, counter and next sit in a widget of their own, so updateActions() can hide them
  // together with their divider in one call.
  pager_ = new QWidget(bar);
  auto* pagerRow = new QHBoxLayout(pager_);
  pagerRow->setContentsMargins(0, 0, 0, 0);
  pagerRow->setSpacing(Spacing::xxs);
  auto divider = [&](QWidget* parent) {
    auto* d = new QWidget(parent);
    d->setFixedSize(1, 24);
    d->setAutoFillBackground(true);
    QPalette dp = d->palette();
    dp.setColor(QPalette::Window, s.outlineVariant.isValid() ? s.outlineVariant : s.outline);
    d->setPalette(dp);
    return d;
  };
  pagerRow->addSpacing(Spacing::xs);
  pagerRow->addWidget(divider(pager_));
  auto* prev = makeButton(QStringLiteral("prev"), kit::icons::chevronLeft, L(px::previousPage), false);
  // makeButton parents its buttons to the bar; as a child of pager_ this one is hidden along with
  // it.
  prev->setParent(pager_);
  counter_ = new QLabel(pager_);
  counter_->setPalette(lp);
  counter_->setMinimumWidth(56);
  counter_->setAlignment(Qt::AlignCenter);
  auto* next = makeButton(QStringLiteral("next"), kit::icons::chevronRight, L(px::nextPage), false);
  next->setParent(pager_);
  connect(prev, &QToolButton::clicked, this, [this] { goToPage(page_ - 1); });
  connect(next, &QToolButton::clicked, this, [this] { goToPage(page_ + 1); });
  pagerRow->addWidget(prev);
  pagerRow->addWidget(counter_);
  pagerRow->addWidget(next);
  barRow->addWidget(pager_);
  barRow->addSpacing(Spacing::xs);
  barRow->addWidget(divider(bar));
  barRow->addSpacing(Spacing::xs);

  auto* zoomOut = makeButton(QStringLiteral("zoomOut"), kit::icons::zoomOut, L(px::zoomOut), false);
  auto* zoomIn = makeButton(QStringLiteral("zoomIn"), kit::icons::zoomIn, L(px::zoomIn), false);
  auto* printB = makeButton(QStringLiteral("print"), kit::icons::print, L(px::print), false);
  auto* saveB = makeButton(QStringLiteral("save"), kit::icons::save, L(px::saveLabel), false);
  // The two zoom factors are inverses (0.8 * 1.25 = 1), so one step out and one step in return to
  // the same scale unless a limit was hit in between.
  connect(zoomOut, &QToolButton::clicked, this, [this] { zoom(0.8); });
  connect(zoomIn, &QToolButton::clicked, this, [this] { zoom(1.25); });
  connect(printB, &QToolButton::clicked, this, &PdfPreviewScreen::print);
  connect(saveB, &QToolButton::clicked, this, &PdfPreviewScreen::save);
  for (auto* b : {zoomOut, zoomIn, printB, saveB}) barRow->addWidget(b);
  root->addWidget(bar);

  body_ = new QStackedWidget(this);
  progress_ = new QWidget(body_);
  auto* spinner = new ProgressCircle(40, 3, std::nullopt, progress_);
  spinner->centreOnParent();
  body_->addWidget(progress_);

  message_ = new QWidget(body_);
  auto* ml = new QVBoxLayout(message_);
  ml->setContentsMargins(24, 24, 24, 24);
  ml->addStretch(1);
  messageIcon_ = iconLabel(kit::icons::brokenImage, 48, &ColorScheme::outline, theme_, message_);
  ml->addWidget(messageIcon_, 0, Qt::AlignHCenter);
  ml->addSpacing(12);
  messageTitle_ = styledLabel(QString(), theme_.text.titleMedium, theme_, &ColorScheme::onSurface, message_);
  messageTitle_->setAlignment(Qt::AlignCenter);
  messageTitle_->setWordWrap(true);
  ml->addWidget(messageTitle_);
  ml->addSpacing(6);
  messageDetail_ = styledLabel(QString(), theme_.text.bodySmall, theme_, &ColorScheme::outline, message_);
  messageDetail_->setAlignment(Qt::AlignCenter);
  messageDetail_->setWordWrap(true);
  ml->addWidget(messageDetail_);
  ml->addSpacing(16);
  auto* retry = new QPushButton(materialIconText(kit::icons::refresh) + QStringLiteral("  ") + L(px::retry), message_);
  retry->setObjectName(QStringLiteral("retry"));
  retry->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                      " padding: 10px 20px; }")
                           .arg(s.secondaryContainer.name(), s.onSecondaryContainer.name())
                           .arg(theme_.radius));
  connect(retry, &QPushButton::clicked, this, &PdfPreviewScreen::rasterize);
  retry_ = retry;
  ml->addWidget(retry, 0, Qt::AlignHCenter);
  ml->addStretch(1);
  body_->addWidget(message_);

  viewer_ = new PdfPageViewer(this, body_);
  // The viewer's size reaches the geometry through this signal, and goToPage() does nothing until
  // a width has arrived that way.
  connect(viewer_, &PdfPageViewer::resized, this, &PdfPreviewScreen::viewerResized);
  body_->addWidget(viewer_);

  gridScroll_ = new QScrollArea(body_);
  gridScroll_->setFrameShape(QFrame::NoFrame);
  // The grid sets its own size in PdfOverviewGrid::setViewport and is usually taller than the
  // viewport; a resizable widget would have its size managed by the scroll area instead.
  gridScroll_->setWidgetResizable(false);
  gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_ = new PdfOverviewGrid(this, theme_);
  gridScroll_->setWidget(grid_);
  body_->addWidget(gridScroll_);
  root->addWidget(body_, 1);
  updateBody();
  updateActions();
}

// Restores layout and zoom without emitting stateChanged or writing anything back. With no store,
// or with unusable values, the defaults stay: single page at scale 1.
void PdfPreviewScreen::loadPrefs() {
  prefs_ = PreferenceStore::shared();
  if (!prefs_) return;
  std::optional<int64_t> layout;
  std::optional<double> scale;
  // Each key has its own try, so a failed read of the layout does not lose the stored zoom.
  try {
    layout = prefs_->getInt(kLayoutKey);
  } catch (const KxError&) {
  }
  try {
    scale = prefs_->getDouble(kScaleKey);
  } catch (const KxError&) {
  }
  // The range is checked before the cast, so a stored 7 is ignored and never becomes a
  // PreviewLayout without a name.
  if (layout && *layout >= 0 && *layout <= 2) geometry_.layout = PreviewLayout(*layout);
  // NaN would pass straight through std::clamp, hence the finiteness test. A stored 12 becomes 5.
  // The lower bound is the fixed 0.1 and not minScale_, because the viewer's size has not been
  // reported yet at this point.
  if (scale && std::isfinite(*scale)) {
    scale_ = std::clamp(*scale, 0.1, 5.0);
    transform_ = QTransform::fromScale(scale_, scale_);
    viewer_->setTransform(transform_);
  }
  updateBody();
  updateActions();
}

void PdfPreviewScreen::savePrefs() {
  if (!prefs_) return;
  try {
    prefs_->setInt(kLayoutKey, int(geometry_.layout));
    prefs_->setDouble(kScaleKey, scale_);
  } catch (const KxError&) {
    // A preference that cannot be written only forgets the view.
  }
}

// Starts reading the document again from bytes_, for the first load as well as for a retry. Raster
// and error are both cleared first, which is the state rasterizing() and updateBody() take for
// loading. page_ is kept, so a reload returns to the same page where it still exists.
void PdfPreviewScreen::rasterize() {
  error_ = nullptr;
  raster_.reset();
  geometry_.sizes.clear();
  viewer_->setRaster(nullptr);
  grid_->setRaster(nullptr);
  updateBody();
  updateActions();
  // Numbers this run. The handler below compares its own copy and ignores a result that belongs to
  // an earlier run.
  const int generation = ++generation_;
  // Carries the worker's exception across to the GUI thread. The worker and the handler share
  // ownership, so it stays valid even if the screen is gone before the worker ends.
  auto failure = std::make_shared<std::exception_ptr>();
  // A copy for the worker, which must not reach into the screen: the job may still be running when
  // the screen is destroyed. QByteArray shares its data, so the copy is cheap.
  const QByteArray bytes = bytes_;
  // Replacing the watcher drops the previous one and its signal but does not stop a parse that is
  // already running; the new job queues behind it.
  job_ = std::make_unique<QFutureWatcher<std::shared_ptr<const PdfPages>>>();
  // Connected before setFuture(), so a job that ends at once cannot finish unnoticed.
  connect(job_.get(), &QFutureWatcherBase::finished, this, [this, generation, failure] {
    if (generation != generation_) return;
    auto result = job_->result();
    // A null result without a stored exception counts as a failure too, so that error_ is set and
    // the screen does not stay on the progress page.
    if (*failure || !result) {
      error_ = *failure ? *failure : std::make_exception_ptr(StateError(QStringLiteral("pdf_unreadable")));
      errorText_ = friendlyError(l10n(), error_);
    } else {
      // The sizes are copied into the geometry before the views repaint, since page positions are
      // computed from them and the views index pages by them.
      raster_ = std::move(result);
      geometry_.sizes = raster_->sizes();
      viewer_->setRaster(raster_);
      grid_->setRaster(raster_);
      // The document may have fewer pages than page_ expects: page 9 of a 4-page document becomes
      // 3. With no pages, the inner max keeps the upper bound at 0, as std::clamp needs a bound
      // not below the lower one.
      page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    }
    updateBody();
    updateActions();
    // Both signals are also emitted after a failure, so pagesReady means that the job has ended; a
    // receiver has to ask failed() for the outcome.
    emit pagesReady();
    emit stateChanged();
  });
  // Exceptions are caught inside the job and handed over in `failure`, because QtConcurrent would
  // pass on a type not derived from QException only as a QUnhandledException.
  job_->setFuture(QtConcurrent::run(pdfRenderPool(), [bytes, failure]() -> std::shared_ptr<const PdfPages> {
    try {
      return std::make_shared<const PdfPages>(bytes);
    } catch (...) {
      *failure = std::current_exception();
      return nullptr;
    }
  }));
}

// waitForFinished() blocks until the worker is done, but the watcher's finished signal is
// delivered through the event loop. The events are therefore pumped afterwards, so that raster_ or
// error_ is set on return.
void PdfPreviewScreen::waitForRaster() {
  if (!job_) return;
  job_->waitForFinished();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Chooses the body page in a fixed order: error, still loading, empty document, overview, viewer.
// The order matters, as a failed run has no raster either and would otherwise look as if it were
// still loading.
void PdfPreviewScreen::updateBody() {
  const auto& L = l10n();
  if (error_) {
    setIconLabel(messageIcon_, kit::icons::brokenImage, 48, &ColorScheme::outline, theme_);
    messageTitle_->setText(L(px::previewFailed));
    messageDetail_->setText(friendlyError(L, errorText_));
    messageDetail_->show();
    retry_->show();
    body_->setCurrentWidget(message_);
  } else if (!raster_) {
    body_->setCurrentWidget(progress_);
  } else if (raster_->pageCount() == 0) {
    // The empty document borrows the failure page, so icon, title, detail and retry are set in
    // both branches; whatever one of them left out would keep the other's state.
    setIconLabel(messageIcon_, kit::icons::document, 48, &ColorScheme::outline, theme_);
    messageTitle_->setText(L(px::noPages));
    messageDetail_->hide();
    retry_->hide();
    body_->setCurrentWidget(message_);
  } else if (geometry_.layout == PreviewLayout::grid) {
    body_->setCurrentWidget(gridScroll_);
    grid_->setViewport(gridScroll_->viewport()->size());
  } else {
    body_->setCurrentWidget(viewer_);
    viewer_->update();
  }
}

// Derives every button's state afresh from raster, layout and page, so it can be called at any
// time after build(). Print and save need only a raster, the zoom buttons also a layout other than
// the overview, and the pager more than one page.
void PdfPreviewScreen::updateActions() {
  const bool present = bool(raster_);
  const bool hasPages = present && raster_->pageCount() > 0;
  const bool grid = geometry_.layout == PreviewLayout::grid;
  const int n = pageCount();
  action(QStringLiteral("single"))->setChecked(geometry_.layout == PreviewLayout::single);
  action(QStringLiteral("dual"))->setChecked(geometry_.layout == PreviewLayout::dual);
  action(QStringLiteral("grid"))->setChecked(grid);
  for (const char* name : {"single", "dual", "grid", "print", "save"})
    action(QString::fromLatin1(name))->setEnabled(present);
  action(QStringLiteral("zoomOut"))->setEnabled(present && !grid);
  action(QStringLiteral("zoomIn"))->setEnabled(present && !grid);
  pager_->setVisible(hasPages && !grid && n > 1);
  action(QStringLiteral("prev"))->setEnabled(page_ >= 1);
  action(QStringLiteral("next"))->setEnabled(page_ < n - 1);
  // page_ counts from 0 and the counter from 1: page_ 2 of 7 shows "3 / 7". While there are no
  // pages the text is meaningless, but pager_ is hidden then.
  counter_->setText(QString::number(page_ + 1) + QStringLiteral(" / ") + QString::number(n));
}

// Takes over the viewer's new size as page width basis and lowest zoom. The current scale and
// transform are left alone, so resizing does not move the reader to another place.
void PdfPreviewScreen::viewerResized(double w, double h) {
  geometry_.viewportWidth = w;
  minScale_ = geometry_.fitScale(w, h);
  viewer_->update();
}

void PdfPreviewScreen::applyPageTransform(int page, double scale) {
  transform_ = geometry_.pageTransform(page, scale);
  viewer_->setTransform(transform_);
}

// Switches the view and starts it at scale 1 with an untouched transform, as an offset from one
// layout does not point to the same page in another.
void PdfPreviewScreen::setLayoutMode(PreviewLayout layout) {
  // A click on a checkable button toggles it by itself, so pressing the active layout would leave
  // it unchecked. updateActions() sets the marks right again, and nothing is reset or saved.
  if (layout == geometry_.layout) {
    updateActions();
    return;
  }
  geometry_.layout = layout;
  scale_ = 1;
  transform_ = QTransform();
  viewer_->setTransform(transform_);
  updateBody();
  updateActions();
  savePrefs();
  emit stateChanged();
}

// Moves to a page and keeps the zoom. Indexes out of range are clamped, so paging before the first
// page stays on 0. Before the viewer has reported a width there are no page positions, and the
// call is dropped.
void PdfPreviewScreen::goToPage(int index) {
  if (pageCount() == 0 || geometry_.viewportWidth <= 0) return;
  page_ = std::clamp(index, 0, pageCount() - 1);
  applyPageTransform(page_, scale_);
  updateActions();
  savePrefs();
  emit stateChanged();
}

// Zoom for the bar buttons. Unlike the viewer's zoomAt(), it keeps no point in place but aligns
// the current page's top again. The result stays between the fit scale and kMaxScale: 4.5 * 1.25 =
// 5.625 becomes 5.
void PdfPreviewScreen::zoom(double factor) {
  if (!raster_) return;
  scale_ = std::clamp(scale_ * factor, minScale_, PdfPreviewGeometry::kMaxScale);
  applyPageTransform(page_, scale_);
  savePrefs();
  emit stateChanged();
}

// Takes over the transform the viewer ended with; it is not sent back, since the viewer already
// shows it.
void PdfPreviewScreen::panEnded(const QTransform& tr) {
  transform_ = tr;
  scale_ = maxScaleOf(tr);
  // Finds the content height that lies 8 px below the viewer's top, the line pageTransform()
  // aligns pages to, so paging and panning agree on the current page. At scale 0.5 with dy = -992
  // it is (8 + 992) / 0.5 = 2000.
  const double y = scale_ > 0 ? (8 - tr.dy()) / scale_ : 0;
  page_ = geometry_.pageAtChildY(y);
  updateActions();
  savePrefs();
  emit stateChanged();
}

void PdfPreviewScreen::openFromOverview(int index) {
  setLayoutMode(PreviewLayout::single);
  // The viewer measures its width on its next layout; page there afterwards.
  QTimer::singleShot(0, this, [this, index] {
    // Covers a viewer that has not reported a size by now; without a width goToPage() would drop
    // the request and the first page would stay in view.
    if (geometry_.viewportWidth <= 0) viewerResized(viewer_->width(), viewer_->height());
    goToPage(index);
  });
}

void PdfPreviewScreen::fail(const QString& prefix, const std::exception_ptr& e) {
  KugelixSnackBar::showOnMessenger(this, prefix + friendlyError(l10n(), e), std::nullopt, 4000,
                                   KugelixSnackBarKind::error);
}

// Cancelling the dialog is a quiet return. Errors from the dialog or the printing end in a
// message, so no exception leaves this slot for Qt's event loop.
void PdfPreviewScreen::print() {
  if (!raster_) return;
  try {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(printer);
  } catch (...) {
    fail(l10n()(px::exportFailed), std::current_exception());
  }
}

// Prints from the document's own bytes, not from the images on screen, so zoom and layout have no
// effect on the result. Exceptions go to the caller; print() catches them.
void PdfPreviewScreen::printTo(QPrinter& printer) { printPdf(bytes_, printer); }

void PdfPreviewScreen::save() {
  if (!raster_) return;
  try {
    savePdfBytes(bytes_, saveLabel_, fileName_, this);
  } catch (...) {
    fail(l10n()(px::exportFailed), std::current_exception());
  }
}

// Inside a navigator route the preview is popped like any other page; standing alone, it closes
// its top-level window.
void PdfPreviewScreen::close() {
  if (auto* nav = nav::Navigator::of(this); nav && nav::Navigator::routeOf(this)) {
    nav->pop();
    return;
  }
  QWidget::window()->close();
}

void PdfPreviewScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The grid does not follow the scroll area by itself and has to be told the new viewport. The
  // null check covers a resize before build() has created it.
  if (grid_) grid_->setViewport(gridScroll_->viewport()->size());
}

void PdfPreviewScreen::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The tooltips hold text translated when the buttons were made, so they are set again here.
  // updateBody() does the same for the message page.
  if (e->type() == QEvent::LanguageChange) {
    const auto& L = l10n();
    action(QStringLiteral("single"))->setToolTip(L(px::singlePage));
    action(QStringLiteral("dual"))->setToolTip(L(px::twoPages));
    action(QStringLiteral("grid"))->setToolTip(L(px::overview));
    action(QStringLiteral("prev"))->setToolTip(L(px::previousPage));
    action(QStringLiteral("next"))->setToolTip(L(px::nextPage));
    action(QStringLiteral("zoomOut"))->setToolTip(L(px::zoomOut));
    action(QStringLiteral("zoomIn"))->setToolTip(L(px::zoomIn));
    action(QStringLiteral("print"))->setToolTip(L(px::print));
    action(QStringLiteral("save"))->setToolTip(L(px::saveLabel));
    updateBody();
  }
}

// ---- viewer ---------------------------------------------------------------------

PdfPageViewer::PdfPageViewer(PdfPreviewScreen* screen, QWidget* parent) : QWidget(parent), screen_(screen) {
  // Without tracking, move events arrive only while a button is held, which is all dragging needs.
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);
  // Wheel turns have no end event. Each one restarts this timer, so a series of them is reported
  // once, 250 ms after the last, rather than saving the preferences at every notch.
  settle_.setSingleShot(true);
  settle_.setInterval(250);
  connect(&settle_, &QTimer::timeout, this, &PdfPageViewer::interactionEnded);
}

// Stores the transform as given, without clamp(), so a page placed by the screen may lie beyond
// the pan limits until the next pan or zoom pulls it back.
void PdfPageViewer::setTransform(const QTransform& t) {
  t_ = t;
  update();
}

void PdfPageViewer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  emit resized(width(), height());
}

const QImage* PdfPageImages::image(int page, QSize size, const std::function<void()>& ready) {
  const QImage* held = nullptr;
  for (const auto& [p, img] : held_)
    if (p == page) held = &img;
  if (!pages_ || page < 0 || page >= pages_->pageCount()) return held;
  // Never asks for more pixels than the page's recorded size, so zooming further in enlarges the
  // held image and renders nothing new.
  const QSize want = size.boundedTo(pages_->sizes()[size_t(page)]);
  // Held at this size or near it: no new render (a zoom by a few percent
  // scales the one held).
  if (held && held->width() >= want.width() * 0.9) return held;
  // A few renders at a time: paging fast through a long document must not
  // pile up renders of pages that are long out of view.
  if (pending_.size() >= 3 || std::find(pending_.begin(), pending_.end(), page) != pending_.end() || want.isEmpty())
    return held;
  pending_.push_back(page);
  // Being a child of owner_, and with owner_ as the connection's context, the watcher goes away
  // with the widget and the handler does not run on a destroyed one.
  auto* watcher = new QFutureWatcher<QImage>(owner_);
  QObject::connect(
      watcher, &QFutureWatcherBase::finished, owner_, [this, watcher, page, ready, generation = generation_] {
        watcher->deleteLater();
        // The place in pending_ is freed before the generation check, since a render for a
        // replaced document has taken one of the three places too.
        pending_.erase(std::remove(pending_.begin(), pending_.end(), page), pending_.end());
        if (generation != generation_) return;
        QImage img = watcher->result();
        auto at = std::find_if(held_.begin(), held_.end(), [page](const auto& e) { return e.first == page; });
        // Replaces the smaller image of the same page, so held_ has at most one entry per page and
        // its size is the number of pages held.
        if (at != held_.end()) at->second = std::move(img);
        else held_.emplace_back(page, std::move(img));
        ready();
      });
  // The job holds its own reference to the document, so setPages() may replace it while a render
  // is still running.
  watcher->setFuture(
      QtConcurrent::run(pdfRenderPool(), [pages = pages_, page, want] { return pages->render(page, want); }));
  return held;
}

// Frees the images of the other pages. Pointers obtained from image() before this call may dangle
// afterwards, so both paint handlers call it after their last drawing.
void PdfPageImages::keepOnly(const std::function<bool(int)>& keep) {
  std::erase_if(held_, [&keep](const auto& e) { return !keep(e.first); });
}

bool PdfPageViewer::isPageVisible(int page) const {
  const PdfPreviewGeometry& g = screen_->geometry();
  return t_.mapRect(g.pageRect(page)).intersects(QRectF(rect()));
}

// Draws the pages that touch the widget and, by asking for their images, starts the renders that
// are missing. Each arriving render calls update(), so the view fills in over several paints.
void PdfPageViewer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& s = currentAppTheme().scheme;
  p.fillRect(rect(), s.surfaceContainer.isValid() ? s.surfaceContainer : s.surface);
  if (!images_.pages()) return;
  const PdfPreviewGeometry& g = screen_->geometry();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const QRectF content(0, 0, g.viewportWidth, g.contentHeight());
  p.fillRect(t_.mapRect(content), Qt::white);
  const QRectF visible(rect());
  const double dpr = devicePixelRatioF();
  for (int i = 0; i < g.pageCount(); ++i) {
    const QRectF r = t_.mapRect(g.pageRect(i));
    if (!r.intersects(visible)) continue;
    // White until its render arrives, at the size it is shown.
    const QImage* img = images_.image(i, (r.size() * dpr).toSize(), [this] { update(); });
    if (img && !img->isNull()) p.drawImage(r, *img);
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
  // Uses the same test as the loop above, so a page just drawn keeps its image and only pages out
  // of view lose theirs.
  images_.keepOnly([this](int page) { return isPageVisible(page); });
}

// Limits the offset on each axis and leaves the scale as it is.
void PdfPageViewer::clamp() {
  const PdfPreviewGeometry& g = screen_->geometry();
  const double s = maxScaleOf(t_);
  const double m = PdfPreviewGeometry::kBoundaryMargin;
  const double cw = g.viewportWidth * s, ch = g.contentHeight() * s;
  auto fit = [m](double pos, double content, double view) {
    // Content larger than the view may be dragged until a gap of 120 shows at either end: 2000 in
    // a view of 800 allows -1320 to 120. Smaller content keeps that distance from both edges: 400
    // in 800 allows 120 to 280. Both bounds come from the same two numbers, so lo never exceeds
    // hi, as std::clamp requires.
    const double lo = std::min(view - content - m, m), hi = std::max(m, view - content - m);
    return std::clamp(pos, std::min(lo, hi), std::max(lo, hi));
  };
  const double dx = fit(t_.dx(), cw, width());
  const double dy = fit(t_.dy(), ch, height());
  t_ = QTransform(t_.m11(), t_.m12(), t_.m21(), t_.m22(), dx, dy);
}

void PdfPageViewer::panBy(QPointF delta) {
  t_ = QTransform(t_.m11(), t_.m12(), t_.m21(), t_.m22(), t_.dx() + delta.x(), t_.dy() + delta.y());
  clamp();
  update();
}

// Zooms around the pointer: the content point under `pos` is found with the old transform, and the
// new offset puts it back there. From scale 1 without an offset, factor 1.1 at x = 100 maps the
// point to 110, so dx becomes -10. clamp() may still shift it near the edges.
void PdfPageViewer::zoomAt(QPointF pos, double factor) {
  const double s = maxScaleOf(t_);
  const double next = std::clamp(s * factor, screen_->minScale(), PdfPreviewGeometry::kMaxScale);
  const double k = next / s;
  const QPointF c = t_.inverted().map(pos);
  QTransform n = QTransform::fromScale(next, next);
  const QPointF moved = n.map(c);
  t_ = QTransform(next, 0, 0, next, pos.x() - moved.x(), pos.y() - moved.y());
  (void)k;
  clamp();
  update();
}

void PdfPageViewer::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragFrom_ = e->position();
    setCursor(Qt::ClosedHandCursor);
  }
}

void PdfPageViewer::mouseMoveEvent(QMouseEvent* e) {
  if (!dragFrom_) return;
  // Each move pans by the step since the last one, not since the press, so the start point has to
  // advance with it.
  panBy(e->position() - *dragFrom_);
  dragFrom_ = e->position();
}

void PdfPageViewer::mouseReleaseEvent(QMouseEvent*) {
  if (!dragFrom_) return;
  dragFrom_.reset();
  unsetCursor();
  // A drag has a clear end, so the screen hears of it at once and not through settle_.
  interactionEnded();
}

void PdfPageViewer::wheelEvent(QWheelEvent* e) {
  const QPoint delta = e->angleDelta();
  // One usual wheel notch is 120 units and pans 60 px. The zoom factors 1.1 and 1 / 1.1 cancel
  // out, so a notch in and a notch out give the scale back.
  if (e->modifiers() & Qt::ControlModifier) zoomAt(e->position(), delta.y() > 0 ? 1.1 : 1 / 1.1);
  else panBy(QPointF(delta.x() / 2.0, delta.y() / 2.0));
  settle_.start();
  e->accept();
}

void PdfPageViewer::interactionEnded() { screen_->panEnded(t_); }

// ---- overview -------------------------------------------------------------------

PdfOverviewGrid::PdfOverviewGrid(PdfPreviewScreen* screen, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), screen_(screen), theme_(theme) {
  setCursor(Qt::PointingHandCursor);
}

// A new document changes the page count and so the grid's height, hence the repeated setViewport()
// with the last known size.
void PdfOverviewGrid::setRaster(std::shared_ptr<const PdfPages> pages) {
  thumbs_.setPages(std::move(pages));
  setViewport(viewport_);
}

// Works out columns and card width for the viewport and sizes the widget to hold all rows, which
// is what gives the scroll area its range.
void PdfOverviewGrid::setViewport(QSize size) {
  viewport_ = size;
  const int n = pageCount();
  grid_ = PdfPreviewGeometry::overview(size.width(), size.height(), n);
  int h = size.height();
  if (n > 0) {
    // Rounds up: 7 pages in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (n + grid_.columns - 1) / grid_.columns;
    const double cellH = grid_.thumbWidth / PdfPreviewGeometry::kThumbRatio;
    // 24 is the padding above and below, 12 the gap between rows: three rows of 200 need 24 + 600
    // + 24 = 648. The viewport's height is the minimum, so the background fills the view for short
    // documents.
    h = std::max(h, int(std::ceil(24 + rows * cellH + (rows - 1) * 12)));
  }
  // A default QSize is -1 by -1, which is what viewport_ holds before the first layout; the lower
  // limit of 1 keeps the widget's size valid then.
  resize(std::max(1, size.width()), std::max(1, h));
  update();
}

// Painting, hit testing and the choice of thumbnails to keep all use this rectangle, so they
// cannot drift apart. The columns are centred in the widget, with at least 12 to the left. In 3
// columns, index 4 lies in column 1 of row 1.
QRectF PdfOverviewGrid::cellRect(int index) const {
  const int c = grid_.columns;
  const double w = grid_.thumbWidth, h = w / PdfPreviewGeometry::kThumbRatio;
  const double used = c * w + (c - 1) * 12;
  const double left = std::max(12.0, (width() - used) / 2);
  return QRectF(left + (index % c) * (w + 12), 12 + (index / c) * (h + 12), w, h);
}

void PdfOverviewGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& s = theme_.scheme;
  p.fillRect(rect(), theme_.pageBackground.isValid() ? theme_.pageBackground : s.surface);
  const auto& pages = thumbs_.pages();
  if (!pages) return;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The part the scroll area lets through, not the area of this paint event: a small repaint must
  // not make keepOnly() below drop thumbnails that are still on screen.
  const QRectF shown(visibleRegion().boundingRect());
  const double dpr = devicePixelRatioF();
  for (int i = 0; i < pages->pageCount(); ++i) {
    const QRectF cell = cellRect(i);
    if (!cell.intersects(shown)) continue;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(cell.translated(0, 1), theme_.radius, theme_.radius);
    p.setBrush(Qt::white);
    p.setPen(QPen(s.outlineVariant.isValid() ? s.outlineVariant : s.outline, 1));
    p.drawRoundedRect(cell, theme_.radius, theme_.radius);
    const QRectF inner = cell.adjusted(6, 6, -6, -6);
    // Fits the page into the card without distortion: 1000 by 2000 in an area of 130 by 190
    // becomes 95 by 190. It is then centred across and aligned to the top.
    const QSizeF fit = QSizeF(pages->sizes()[size_t(i)]).scaled(inner.size(), Qt::KeepAspectRatio);
    if (const QImage* thumb = thumbs_.image(i, (fit * dpr).toSize(), [this] { update(); }); thumb && !thumb->isNull())
      p.drawImage(QRectF(inner.left() + (inner.width() - fit.width()) / 2, inner.top(), fit.width(), fit.height()),
                  *thumb);
  }
  // A screen's height of cards above and below keeps its thumbnails for scrolling back.
  const QRectF near = shown.adjusted(0, -viewport_.height(), 0, viewport_.height());
  // The band contains everything visible, so no thumbnail just drawn is dropped, and memory
  // follows the viewport's height rather than the length of the document.
  thumbs_.keepOnly([&](int i) { return cellRect(i).intersects(near); });
}

// Opens the card under the release point; a release in a gap or in the padding hits no card and
// does nothing.
void PdfOverviewGrid::mouseReleaseEvent(QMouseEvent* e) {
  for (int i = 0; i < pageCount(); ++i) {
    if (cellRect(i).contains(e->position())) {
      screen_->openFromOverview(i);
      return;
    }
  }
}

}  // namespace kx

#include "moc_pdf_preview_screen.cpp"
