/*
 * Reads a photographed result sheet into editable rows, matches each row against the
 * championship's stored matches and writes the checked new results. scan() picks an image,
 * scanFile() waits for the recognition through a future and finishScan() appends the parsed
 * pairings to rows_. Rows hold only what was read or edited: resolveScanRows() works out their
 * status afresh whenever rebuild() draws them and again in apply(). Edits go through setRow(),
 * addRow() and removeRow(), which mark the guard unsaved and rebuild the body. busy_ blocks
 * scanning, applying and leaving while a recognition runs.
 */
#include "features/championship/result_scan_import_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/util/name_order.h"
#include "core/db/display_names.h"
#include "core/players/name_matcher.h"
#include "core/ocr/ocr_providers.h"
#include "core/ocr/result_sheet_parser.h"
#include "core/providers/session_in_force.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/errors.h"
#include "features/championship/championship_widgets.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/screen_host.h"
#include "l10n/texts/championship_screen_texts.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/saving_note.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/pan_zoom_image.h"
#include "shared/widgets/scan_image_picker.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;

namespace {
// The photo zooms up to five times its fitted size.
constexpr double kPhotoMaxZoom = 5.0;

// A finished game has exactly one side at p and the other below it. With p = 13, 13:7 passes,
// while 12:9 (nobody reached p), 15:3 (beyond p) and 13:13 (no winner) fail.
bool validScores(int a, int b, int p) {
  const int hi = std::max(a, b), lo = std::min(a, b);
  return a >= 0 && b >= 0 && a != b && hi == p && lo < p;
}
}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a new status
// without a label. A value outside the enum gives an empty string.
QString scanStatusLabel(ScanStatus s, Language lang) {
  switch (s) {
    case ScanStatus::newResult: return tx::statusNew.in(lang);
    case ScanStatus::duplicate: return tx::statusDuplicate.in(lang);
    case ScanStatus::conflict: return tx::statusConflict.in(lang);
    case ScanStatus::noMatch: return tx::statusNoMatch.in(lang);
    case ScanStatus::incomplete: return tx::statusIncomplete.in(lang);
    case ScanStatus::invalid: return tx::statusInvalid.in(lang);
  }
  return {};
}

// Pushes exactly one resolution per row on every path, because apply() and rebuild() look up the
// result by the row's index. The order of the checks matters: the later steps dereference players
// and scores that the first check proved present.
std::vector<ScanResolution> resolveScanRows(const std::vector<ScanRow>& rows, const Matches& matches, int pointsToWin) {
  std::vector<ScanResolution> out;
  // Ids of matches already claimed by an earlier row. They are left out of the candidates, so the
  // next row of the same pairing moves on to the other leg.
  QSet<QString> taken;
  for (const auto& r : rows) {
    ScanResolution res;
    // The default status is incomplete, so a row with a missing player or score, or with one
    // player on both sides, goes out unchanged.
    if (!r.playerA || !r.playerB || !r.scoreA || !r.scoreB || *r.playerA == *r.playerB) {
      out.push_back(res);
      continue;
    }
    if (!validScores(*r.scoreA, *r.scoreB, pointsToWin)) {
      res.status = ScanStatus::invalid;
      out.push_back(res);
      continue;
    }
    Matches candidates;
    bool anyPairing = false;
    for (const auto& m : matches) {
      // Bracket slots without both players yet cannot belong to any pairing. Skipping them here
      // also makes the dereferences of the candidates' players below valid.
      if (!m.playerAId || !m.playerBId) continue;
      // The sheet may name the two players in the other order than the match does, so both orders
      // count as the same pairing.
      const bool same = *m.playerAId == *r.playerA && *m.playerBId == *r.playerB;
      const bool swapped = *m.playerAId == *r.playerB && *m.playerBId == *r.playerA;
      if (!same && !swapped) continue;
      anyPairing = true;
      if (!taken.contains(m.id)) candidates.push_back(m);
    }
    // Reached when the two players have no match together, and also when earlier rows have taken
    // all of their matches.
    if (candidates.empty()) {
      res.status = ScanStatus::noMatch;
      out.push_back(res);
      continue;
    }
    // Recorded results are compared before an open match is looked for. A row that repeats a
    // stored score therefore counts as a duplicate even when the pairing still has an open leg.
    for (const auto& m : candidates) {
      if (!m.winnerId || !m.scoreA || !m.scoreB) continue;
      const bool same = *m.playerAId == *r.playerA;
      // Turns the row's scores into the match's player order. A row X 13 : 7 Y against a match
      // stored as Y–X gives a = 7 and b = 13.
      const int a = same ? *r.scoreA : *r.scoreB, b = same ? *r.scoreB : *r.scoreA;
      if (a == *m.scoreA && b == *m.scoreB) {
        res.status = ScanStatus::duplicate;
        taken.insert(m.id);
        break;
      }
    }
    if (res.status != ScanStatus::duplicate) {
      // The first match without a winner, in the order of the given matches, receives the result.
      const auto open = std::find_if(candidates.begin(), candidates.end(), [](const auto& m) { return !m.winnerId; });
      if (open != candidates.end()) {
        res.status = ScanStatus::newResult;
        res.matchId = open->id;
        // An unchecked row still shows its open match but does not claim it, so a later row of the
        // same pairing can be offered that match.
        if (r.apply) taken.insert(open->id);
      } else {
        // Every remaining match of the pairing has a winner and none has this score. The row gets
        // no matchId, so apply() leaves the stored result alone.
        res.status = ScanStatus::conflict;
      }
    }
    (void)anyPairing;
    out.push_back(res);
  }
  return out;
}

ResultScanImportScreen* ResultScanImportScreen::show(QWidget* from, providers::ProviderContainer& c,
                                                     const QString& tournamentId,
                                                     std::function<void(int, int)> applied) {
  // The screen closes itself later through the same host, after a successful apply or on leaving,
  // so the returned pointer must not be relied on beyond that.
  auto* screen = new ResultScanImportScreen(c, tournamentId, std::move(applied));
  nav::screenHost().pushScreen(from, screen, {});
  return screen;
}

ResultScanImportScreen::ResultScanImportScreen(providers::ProviderContainer& c, QString tournamentId,
                                               std::function<void(int, int)> applied, QWidget* parent)
    : QWidget(parent), c_(c), tid_(std::move(tournamentId)), applied_(std::move(applied)) {
  setObjectName(QStringLiteral("ResultScanImportScreen"));
  const auto& l = l10n();
  const auto& th = theme();
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("ResultScanPage"), .back = true});
  page_->setTitle(l(tx::scanResults));
  guard_ = new UnsavedChangesGuard(this, l);
  if (auto* back = page_->backButton()) {
    // Cuts the button's connections to the page before adding our own. With both in place a click
    // would also run the page's own handling and bypass the question about unsaved rows.
    disconnect(back, nullptr, page_, nullptr);
    connect(back, &QToolButton::clicked, this, [this] { requestBack(); });
  }
  rescan_ = kit::makeButton(kit::ButtonKind::text, l(tx::scanAgain),
                            {.icon = kit::icons::addPhoto, .look = kit::ButtonLook::pill});
  rescan_->setObjectName(QStringLiteral("rescan"));
  rescan_->hide();
  connect(rescan_, &QPushButton::clicked, this, [this] { scan(); });
  page_->addAction(rescan_);
  progress_ = new QProgressBar;
  progress_->setObjectName(QStringLiteral("scanProgress"));
  // An empty range turns the bar into a moving busy indicator, as the recognition reports no
  // progress here.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(2);
  progress_->hide();
  page_->bodyLayout()->addWidget(progress_);
  // The thin bar alone says nothing; this line says what runs.
  scanNote_ = new kit::SavingNote;
  scanNote_->setObjectName(QStringLiteral("scanNote"));
  scanNote_->setHoldsQuit(false);
  scanNote_->setContentsMargins(16, 8, 16, 0);
  page_->bodyLayout()->addWidget(scanNote_);
  bodyHost_ = new QWidget;
  auto* bl = new QVBoxLayout(bodyHost_);
  bl->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(bodyHost_, 1);
  // The button is a child of the screen and sits in no layout, so it floats over the list.
  // resizeEvent() and rebuild() have to place it by hand.
  applyButton_ = kit::makeButton(kit::ButtonKind::filled, l(tx::apply),
                                 {.icon = kit::icons::check, .parent = this, .look = kit::ButtonLook::pill});
  applyButton_->setObjectName(QStringLiteral("applyResults"));
  applyButton_->hide();
  connect(applyButton_, &QPushButton::clicked, this, [this] { apply(); });
  auto& tp = providers::tournamentProviders(c_);
  auto matches = tp.championshipMatchesProvider(tid_);
  auto parts = tp.participantsStreamProvider(tid_);
  auto active = tp.tournamentsStreamProvider();
  // Keeps the three providers alive as long as the screen, since the raw pointers connected below
  // do not own them. The tournaments are among them for the points to win and the venue.
  held_ = {matches, parts, active};
  for (providers::Observable* o :
       {static_cast<providers::Observable*>(matches.get()), static_cast<providers::Observable*>(parts.get()),
        static_cast<providers::Observable*>(active.get())})
    connect(o, &providers::Observable::changed, this, [this] { rebuild(); });
  (void)th;
  // Comes last because rebuild() uses the progress bar, note, body host and both buttons without
  // null checks.
  rebuild();
}

// The recognition callback shares this flag and stops when it is false, before touching any
// member.
ResultScanImportScreen::~ResultScanImportScreen() { *alive_ = false; }

bool ResultScanImportScreen::unsaved() const { return guard_->hasUnsavedChanges(); }

std::optional<db::Tournament> ResultScanImportScreen::championship() const {
  // The screen's own championship: the header may have another tournament chosen.
  for (const auto& t : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_) return t;
  return std::nullopt;
}

// Falls back to 13 while the tournaments are not loaded yet, and for a championship that sets no
// value. The rows are resolved again when the provider changes.
int ResultScanImportScreen::pointsToWin() const {
  const auto t = championship();
  return t && t->pointsToWin ? int(*t->pointsToWin) : 13;
}

std::vector<std::pair<QString, QString>> ResultScanImportScreen::participants() const {
  std::vector<std::pair<QString, QString>> out;
  for (const auto& p : providers::tournamentProviders(c_).participantsStreamProvider(tid_)->value().valueOr({}))
    out.push_back({p.player.id, db::PlayerDisplayName::displayName(p.player)});
  return out;
}

// Reads the provider's present value; without one the match list is empty, and complete rows with
// a valid score show as having no match.
std::vector<ScanResolution> ResultScanImportScreen::resolutions() const {
  return resolveScanRows(
      rows_, providers::tournamentProviders(c_).championshipMatchesProvider(tid_)->value().valueOr({}), pointsToWin());
}

void ResultScanImportScreen::message(const QString& text, bool error) {
  lastMessage_ = text;
  KugelixSnackBar::showOnMessenger(this, text, std::nullopt, 4000,
                                   error ? KugelixSnackBarKind::error : KugelixSnackBarKind::info);
}

// Row widgets call this with a delay, so the index is checked again here: the row may be gone by
// then. The rebuild covers all rows, since a change in one can free or claim a match that a later
// row resolves to.
void ResultScanImportScreen::setRow(int index, const ScanRow& row) {
  if (index < 0 || index >= int(rows_.size())) return;
  rows_[size_t(index)] = row;
  guard_->markUnsaved();
  rebuild();
}

void ResultScanImportScreen::addRow() {
  rows_.push_back(ScanRow{});
  guard_->markUnsaved();
  rebuild();
}

void ResultScanImportScreen::removeRow(int index) {
  if (index < 0 || index >= int(rows_.size())) return;
  rows_.erase(rows_.begin() + index);
  guard_->markUnsaved();
  rebuild();
}

// Does nothing while a recognition runs or when no engine is available. An empty path means no
// image was picked and leaves the screen as it was.
void ResultScanImportScreen::scan() {
  if (busy_ || !ocrEngineOf(c_)) return;
  std::optional<QString> path;
  try {
    path = pickScanImage(this);
  } catch (...) {
    message(l10n()(tx::ocrFailed));
    return;
  }
  if (!path) return;
  scanFile(*path);
}

void ResultScanImportScreen::scanFile(const QString& path) {
  OcrEngine* engine = ocrEngineOf(c_);
  if (!engine || busy_) return;
  // Both are set before the rebuild, so the photo and the progress bar appear and the controls are
  // disabled before the recognition starts.
  busy_ = true;
  imagePath_ = path;
  rebuild();
  QFuture<std::vector<OcrLine>> future;
  try {
    future = engine->recognizeLines(path);
  } catch (...) {
    // The engine may throw before it hands out a future. This path goes through finishScan() too,
    // as that is where busy_ is cleared; otherwise the screen would stay locked.
    finishScan({}, true);
    return;
  }
  auto* watcher = new QFutureWatcher<std::vector<OcrLine>>(this);
  auto alive = alive_;
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, alive] {
    watcher->deleteLater();
    if (!*alive) return;
    try {
      // result() rethrows an exception stored in the future, which the catch below turns into a
      // failed scan.
      finishScan(watcher->future().result(), false);
    } catch (...) {
      finishScan({}, true);
    }
  });
  // Set only after the signal is connected, so that a recognition that is already done still
  // reports its end.
  watcher->setFuture(future);
}

void ResultScanImportScreen::finishScan(const std::vector<OcrLine>& lines, bool failed) {
  // Cleared before any rebuild below, because rebuild() enables the controls by this flag.
  busy_ = false;
  if (failed) {
    rebuild();
    message(l10n()(tx::ocrFailed));
    return;
  }
  try {
    const auto parsed = parseResultSheet(lines);
    std::vector<db::Player> people;
    for (const auto& p : providers::tournamentProviders(c_).participantsStreamProvider(tid_)->value().valueOr({}))
      people.push_back(p.player);
    // Names are matched against this championship's participants only. Anyone else on the sheet
    // gives an empty player, and the row resolves as incomplete until one is chosen.
    const PlayerNameMatcher club(people);
    // A name two participants share stays open: the member picks in the row.
    auto who = [&](const QString& name) -> std::optional<QString> {
      if (const auto p = club.matchMisread(name).only()) return p->id;
      return std::nullopt;
    };
    scanned_ = true;
    // The rows are appended, so a second photo adds to the rows already there, including those
    // edited by hand.
    for (const auto& line : parsed) {
      ScanRow r;
      r.playerA = who(line.nameA);
      r.playerB = who(line.nameB);
      r.scoreA = line.scoreA;
      r.scoreB = line.scoreB;
      rows_.push_back(r);
    }
    // A sheet without a recognised pairing leaves the guard's state as it was; leaving then asks
    // nothing on account of this scan.
    if (!parsed.empty()) guard_->markUnsaved();
    rebuild();
    // Read without a pairing, the photo is to be taken again: say how. A
    // turned or unevenly lit sheet was levelled and evened already.
    if (parsed.empty()) message(l10n()(tx::nothingRecognized));
  } catch (...) {
    rebuild();
    message(l10n()(tx::ocrFailed));
  }
}

void ResultScanImportScreen::apply() {
  if (busy_) return;
  // Resolved afresh from the present rows and matches. Each entry belongs to the row of the same
  // index.
  const auto res = resolutions();
  std::vector<std::pair<size_t, QString>> todo;
  // Only checked rows with an open match are written. Duplicates, conflicts and faulty rows are
  // passed over even when they are checked.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].apply && res[i].status == ScanStatus::newResult && res[i].matchId)
      todo.push_back({i, *res[i].matchId});
  if (todo.empty()) {
    message(l10n()(tx::nothingToApply));
    return;
  }
  const auto t = championship();
  auto& tp = providers::tournamentProviders(c_);
  const auto me = providers::playerIdInForce(c_);
  QStringList written;
  try {
    // Fetches the matches from the repository rather than from the provider's last value. It
    // stands inside the try so that a failed read is reported like a failed write.
    const auto matches = tp.championshipRepositoryProvider().getMatches(tid_);
    for (const auto& [i, matchId] : todo) {
      const QString& wanted = matchId;  // clang 14 lets no lambda name a structured binding
      const auto it = std::find_if(matches.begin(), matches.end(), [&](const auto& m) { return m.id == wanted; });
      if (it == matches.end()) throw StateError(QStringLiteral("match_not_found"));
      const auto& r = rows_[i];
      // The pairing is known to fit from the resolution, so comparing one player settles the
      // order. A row X 13 : 7 Y for a match Y–X is recorded as 7 and 13.
      const bool same = it->playerAId == r.playerA;
      tp.championshipRepositoryProvider().recordMatchResult(me, matchId, same ? *r.scoreA : *r.scoreB,
                                                            same ? *r.scoreB : *r.scoreA, std::nullopt, std::nullopt);
      // Noted only after the write returned. If the third of five writes throws, two ids stand
      // here: both get the weather attached and the message counts two.
      written << matchId;
    }
  } catch (...) {
    // Say what failed and how many went in; the rows stay for another try.
    providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::championshipMatches,
                                                     written);
    // The rows and the unsaved mark are kept. Once the matches provider shows a score written
    // before the failure, its row resolves as a duplicate, so another try does not write it again.
    rebuild();
    message(l10n()(tx::applyFailed).arg(written.size()).arg(friendlyError(l10n(), std::current_exception())));
    return;
  }
  // The results stand now; the venue's weather joins them when it comes.
  providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::championshipMatches,
                                                   written);
  guard_->markSaved();
  // Counts every row that was not written, whatever the reason: 8 rows with 5 written give 3
  // skipped.
  const int skipped = int(rows_.size()) - int(written.size());
  // Copied to a local because closeScreen() may end this object's life. After that call only
  // locals are used.
  auto done = applied_;
  closeScreen();
  if (done) done(int(written.size()), skipped);
}

// Leaves at once when nothing is unsaved, otherwise asks first. The answer may come after the
// screen is gone, hence the guarded pointer in both callbacks.
void ResultScanImportScreen::requestBack() {
  if (busy_) return;
  if (guard_->canPop()) return closeScreen();
  QPointer<ResultScanImportScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        // apply() closes the screen itself when it succeeds. With nothing to apply or a failed
        // write, the screen stays open and shows the message.
        if (self) self->apply();
      },
      [self] {
        if (self) self->closeScreen();
      });
}

void ResultScanImportScreen::closeScreen() {
  // popScreen can be unset in the host; then nothing happens.
  if (nav::screenHost().popScreen) nav::screenHost().popScreen(this);
}

void ResultScanImportScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Keeps the button 24 pixels from the right and bottom edges: at a screen width of 800 and a
  // button width of 140 its x is 636.
  applyButton_->move(width() - applyButton_->width() - 24, height() - applyButton_->height() - 24);
}

// Throws the whole body away and builds it anew from rows_, imagePath_ and the flags. The widgets
// hold no state of their own that would outlast a change, so each edit has to reach rows_ first.
void ResultScanImportScreen::rebuild() {
  const auto& l = l10n();
  const auto& th = theme();
  progress_->setVisible(busy_);
  scanNote_->setSaving(busy_, l(texts::widgets::recognizingNote));
  rescan_->setVisible(scanned_);
  rescan_->setEnabled(!busy_);
  // Deleted later, not at once: the add button calls addRow() directly, so its click is still
  // being handled when the rebuild removes it. Taking away the parent removes the old body from
  // the host's layout right away.
  if (body_) {
    body_->hide();
    body_->setParent(nullptr);
    body_->deleteLater();
  }
  QWidget* body = nullptr;
  if (scanned_ || imagePath_ || !rows_.empty()) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scanRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    // The wide bottom margin lets the last controls scroll clear of the floating apply button.
    col->setContentsMargins(16, 12, 16, 88);
    col->setSpacing(8);
    if (imagePath_) {
      auto* preview = new QWidget;
      preview->setObjectName(QStringLiteral("photoPreview"));
      preview->setFixedHeight(240);
      preview->setAttribute(Qt::WA_StyledBackground, true);
      preview->setStyleSheet(QStringLiteral("#photoPreview { background: rgba(0,0,0,31); border-radius: 12px; }"));
      auto* pl = new QVBoxLayout(preview);
      pl->setContentsMargins(0, 0, 0, 0);
      // Zoomable from the fitted width up to five times; a picture that cannot be read shows nothing.
      auto* zoom = new PanZoomImage(QImage(*imagePath_), preview);
      zoom->setObjectName(QStringLiteral("photoZoom"));
      zoom->setMaxZoom(kPhotoMaxZoom);
      zoom->setFitToWidth(true);
      pl->addWidget(zoom);
      auto* enlarge = kit::makeIconButton(kit::icons::fullscreen, l(tx::enlarge),
                                          {.parent = preview, .size = 36, .look = kit::IconButtonLook::onImage});
      enlarge->setObjectName(QStringLiteral("enlargePhoto"));
      enlarge->raise();
      // Copied for the dialog, since another scan can replace imagePath_.
      const QString path = *imagePath_;
      connect(enlarge, &QToolButton::clicked, this, [this, path] {
        const QSize room = window()->size() - QSize(96, 160);
        kit::openDialog(this, QStringLiteral("fullImage"), [path, room](AppDialog&) -> QWidget* {
          auto* box = new QWidget;
          auto* bl = new QVBoxLayout(box);
          bl->setContentsMargins(12, 12, 12, 12);
          auto* img = new PanZoomImage(QImage(path), box);
          img->setObjectName(QStringLiteral("fullImageZoom"));
          img->setMaxZoom(kPhotoMaxZoom);
          // Fits the window but stays between 240×160 and 900×640. A window of 1000×700 leaves
          // room for 904×540 and gives 900×540; one of 300×200 gives 240×160.
          img->setFixedSize(QSize(900, 640).boundedTo(room.expandedTo(QSize(240, 160))));
          bl->addWidget(img);
          return box;
        });
      });
      col->addWidget(preview);
      // In the top right corner at every width, the window's resizes too.
      struct Corner : QObject {
        QWidget* button;
        explicit Corner(QWidget* b) : QObject(b), button(b) {}
        bool eventFilter(QObject* o, QEvent* e) override {
          // 44 is the button's width of 36 plus a gap of 8. In a preview 600 wide the button runs
          // from 556 to 592. The filter is a child of the button and goes with it.
          if (e->type() == QEvent::Resize) button->move(static_cast<QWidget*>(o)->width() - 44, 8);
          return false;
        }
      };
      preview->installEventFilter(new Corner(enlarge));
    }
    auto* hint = styledLabel(!rows_.empty() ? l(tx::scanHint) : l(tx::nothingRecognized), th.text.bodySmall, th,
                             onSurfaceVariantOf);
    hint->setObjectName(QStringLiteral("scanHint"));
    hint->setWordWrap(true);
    col->addWidget(hint);
    auto parts = participants();
    const QCollator names = nameCollator();
    // Sorted by the collator, not by code points, so accented names stand where readers expect
    // them. Equal names keep the provider's order.
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const auto& x, const auto& y) { return names.compare(x.second, y.second) < 0; });
    const auto res = resolutions();
    const int p = pointsToWin();
    for (size_t i = 0; i < rows_.size(); ++i) {
      const auto& row = rows_[i];
      auto* card = new RoundedCard(12);
      card->setObjectName(QStringLiteral("scanRow"));
      card->setBorder(th.scheme.outlineVariant, 0.5);
      card->setEnabled(!busy_);
      auto* cl = new QVBoxLayout(card);
      cl->setContentsMargins(12, 8, 12, 8);
      cl->setSpacing(6);
      // Captured by value in the handlers below. It stays right because adding, removing or
      // changing a row rebuilds all cards.
      const int index = int(i);
      auto sideRow = [&](int side) {
        auto* h = new QHBoxLayout;
        h->setSpacing(8);
        h->addWidget(
            styledLabel(l(side == 0 ? tx::player1 : tx::player2), th.text.labelMedium, th, onSurfaceVariantOf));
        auto* who = new QComboBox;
        who->setObjectName(side == 0 ? QStringLiteral("playerA") : QStringLiteral("playerB"));
        // The first entry has an empty id and stands for no player; choosing it clears the player
        // in the row.
        who->addItem(QStringLiteral("—"), QString());
        const auto current = side == 0 ? row.playerA : row.playerB;
        // Stays on the dash when the row has no player or when its player is not among the
        // participants.
        int sel = 0;
        for (const auto& [id, name] : parts) {
          who->addItem(name, id);
          if (current && *current == id) sel = who->count() - 1;
        }
        // Selected before the signal is connected, so filling the box does not count as an edit
        // and does not start another rebuild. The score box and the checkbox follow the same
        // order.
        who->setCurrentIndex(sel);
        connect(who, &QComboBox::currentIndexChanged, this, [this, index, who, side](int) {
          auto r = rows_[size_t(index)];
          const QString id = who->currentData().toString();
          (side == 0 ? r.playerA : r.playerB) = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
          // Waits for the next turn of the event loop, because setRow() replaces the very box
          // whose signal is running.
          QTimer::singleShot(0, this, [this, index, r] { setRow(index, r); });
        });
        h->addWidget(who, 1);
        auto* score = new QComboBox;
        score->setObjectName(side == 0 ? QStringLiteral("scoreA") : QStringLiteral("scoreB"));
        score->setFixedWidth(96);
        const auto sc = side == 0 ? row.scoreA : row.scoreB;
        // No selection leaves the box blank. That happens for a missing score and for one beyond
        // the list: with p = 13 a recognised 15 shows blank, yet the row keeps it and resolves as
        // invalid.
        int ssel = -1;
        // Runs from the winning score down to 0, so the score a winner must have is the first
        // entry.
        for (int v = p; v >= 0; --v) {
          score->addItem(QString::number(v), v);
          if (sc && *sc == v) ssel = score->count() - 1;
        }
        score->setCurrentIndex(ssel);
        connect(score, &QComboBox::currentIndexChanged, this, [this, index, score, side](int) {
          auto r = rows_[size_t(index)];
          (side == 0 ? r.scoreA : r.scoreB) = score->currentData().toInt();
          QTimer::singleShot(0, this, [this, index, r] { setRow(index, r); });
        });
        h->addWidget(score);
        cl->addLayout(h);
      };
      sideRow(0);
      sideRow(1);
      auto* last = new QHBoxLayout;
      auto* box = new QCheckBox(l(tx::applyResult));
      box->setObjectName(QStringLiteral("applyRow"));
      box->setChecked(row.apply);
      // The check mark also decides whether this row claims its open match, so toggling it can
      // change the status of later rows.
      connect(box, &QCheckBox::toggled, this, [this, index](bool on) {
        auto r = rows_[size_t(index)];
        r.apply = on;
        QTimer::singleShot(0, this, [this, index, r] { setRow(index, r); });
      });
      last->addWidget(box);
      last->addStretch(1);
      const ScanStatus st = res[i].status;
      ThemeColor color = &ColorScheme::primary;
      char32_t icon = kit::icons::fiberNew;
      // A new result keeps the colour and icon set above; the other cases replace both.
      switch (st) {
        case ScanStatus::newResult: break;
        case ScanStatus::duplicate: color = &ColorScheme::outline, icon = kit::icons::doneAll; break;
        case ScanStatus::conflict: color = &ColorScheme::error, icon = kit::icons::warning; break;
        case ScanStatus::noMatch: color = &ColorScheme::error, icon = kit::icons::help; break;
        case ScanStatus::incomplete: color = &ColorScheme::outline, icon = kit::icons::edit; break;
        case ScanStatus::invalid: color = &ColorScheme::error, icon = kit::icons::block; break;
      }
      last->addWidget(iconLabel(icon, 16, color, th));
      auto* chip = styledLabel(scanStatusLabel(st, l.language()), th.text.labelMedium.withWeight(600), th, color);
      chip->setObjectName(QStringLiteral("scanStatus"));
      last->addWidget(chip);
      auto* del = kit::makeRoundIconButton(kit::icons::del, l(tx::deleteButton));
      del->setObjectName(QStringLiteral("deleteRow"));
      del->setIcon(glyphIcon(kit::icons::del, deleteIconColor(th)));
      // Deferred like the edits, as removing the row also drops this button.
      connect(del, &QPushButton::clicked, this,
              [this, index] { QTimer::singleShot(0, this, [this, index] { removeRow(index); }); });
      last->addWidget(del);
      cl->addLayout(last);
      col->addWidget(card);
    }
    col->addSpacing(4);
    auto* add =
        kit::makeButton(kit::ButtonKind::text, l(tx::addRow), {.icon = kit::icons::add, .look = kit::ButtonLook::pill});
    add->setObjectName(QStringLiteral("addRow"));
    add->setEnabled(!busy_);
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    col->addWidget(add, 0, Qt::AlignLeft);
    col->addStretch(1);
    scroll->setWidget(content);
    body = scroll;
  } else {
    auto* action = kit::makeButton(kit::ButtonKind::filled, l(tx::takePhoto),
                                   {.icon = busy_ ? 0 : kit::icons::cameraAlt, .look = kit::ButtonLook::pill});
    action->setObjectName(QStringLiteral("takePhoto"));
    action->setEnabled(!busy_);
    connect(action, &QPushButton::clicked, this, [this] { scan(); });
    auto* empty = new EmptyState(kit::icons::contentPaste, l(tx::scanEmpty), std::nullopt, action, th);
    empty->setObjectName(QStringLiteral("scanEmpty"));
    body = empty;
  }
  body_ = body;
  bodyHost_->layout()->addWidget(body);
  applyButton_->setVisible(!rows_.empty());
  applyButton_->setEnabled(!busy_);
  // Without a layout nothing else sizes the button. The size must be settled before the move,
  // which reckons from it, and raise() keeps the button above the new body.
  applyButton_->adjustSize();
  applyButton_->move(width() - applyButton_->width() - 24, height() - applyButton_->height() - 24);
  applyButton_->raise();
}

}  // namespace kx::championship

#include "moc_result_scan_import_screen.cpp"
