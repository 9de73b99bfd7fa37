/*
 * Runs PDF exports as a chain of futures: prefetch the photos, collect them, lay the document out
 * on a worker thread, then hand the bytes to a delivery step that shows the preview. The public
 * export methods differ only in the builder they pass and in whether they need photos; they all
 * meet in runExport. One promise spans the whole chain and finishes when the preview closes, when
 * an error occurs or when the calling screen has gone. The delivery handler is the only state
 * shared between exports.
 */
#include "shared/pdf/pdf_export_service.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>

#include "core/account/future_util.h"
#include "core/pdf/pdf_frame.h"
#include "core/photos/player_photo_storage.h"
#include "shared/navigation/navigator.h"
#include "shared/pdf/pdf_preview_screen.h"

namespace kx {

namespace {

// Returned by reference so that the setter can assign to it and deliver can read it. An empty
// handler means the preview is used.
PdfExportService::DeliveryHandler& deliveryHandler() {
  static PdfExportService::DeliveryHandler h;
  return h;
}

// Runs `then` on the UI thread once `f` has finished, whatever happened to
// the screen that asked.
// Runs `then` on the UI thread once `f` has finished, whatever happened to
// the screen that asked.
template <class T, class F>
void afterwards(const QFuture<T>& f, F then) {
  // No screen is passed as the context, so `then` has to check for itself that a widget it uses
  // still exists.
  account::whenFinished<T>(f, nullptr, std::function<void(QFuture<T>)>(std::move(then)));
}

QFuture<void> finished() {
  QPromise<void> p;
  p.start();
  p.finish();
  return p.future();
}

// Stores the exception in an already finished future, so a caller meets an early failure in the
// same place as a late one.
QFuture<void> failed(std::exception_ptr e) {
  QPromise<void> p;
  p.start();
  p.setException(e);
  p.finish();
  return p.future();
}

// Brings either the document or the error back from the worker as a plain value, so the UI side
// decides in one place how the promise ends.
struct Built {
  PdfDocument doc;
  std::exception_ptr error;
};

// The common order of every export: fonts, photos, layout on a worker, then
// the preview while the calling screen is still there.
QFuture<void> runExport(QWidget* context, PdfDeliveryLabels labels, QFuture<void> prefetch,
                        std::function<PdfPhotoMap()> photos, std::function<PdfDocument(const PdfPhotoMap&)> build) {
  // Done before any asynchronous work starts; a throw here becomes a failed future instead of
  // escaping into the caller.
  try {
    PdfFrame::theme();
  } catch (...) {
    return failed(std::current_exception());
  }
  // QPromise can only be moved, while std::function needs copyable callables, so the steps share
  // the promise through a pointer.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> result = promise->future();
  // Turns null when the widget is destroyed, which may happen while photos load or the layout
  // runs.
  QPointer<QWidget> screen(context);
  // The prefetch outcome is not looked at: a failed download does not stop the export, and the
  // document is built with the photos at hand.
  afterwards(prefetch, [promise, screen, labels, photos, build](QFuture<void>) {
    PdfPhotoMap map;
    try {
      // Runs before the worker starts, so the layout receives a finished map and does not touch
      // the photo storage. The map is assigned as a whole, so a throw leaves it empty.
      if (photos) map = photos();
    } catch (...) {
      // A photo that cannot be read is left out; the document still comes.
    }
    // The builder and the map are captured by value, so the worker does not depend on the calling
    // screen staying alive.
    QFuture<Built> job = QtConcurrent::run([build, map]() {
      Built b;
      try {
        b.doc = build(map);
      } catch (...) {
        b.error = std::current_exception();
      }
      return b;
    });
    afterwards(job, [promise, screen, labels](QFuture<Built> f) {
      Built b = f.result();
      // Checked before the screen, so a failed layout is reported even when the screen has gone.
      if (b.error) {
        promise->setException(b.error);
        promise->finish();
        return;
      }
      if (!screen) {
        promise->finish();
        return;
      }
      QFuture<void> shown = PdfExportService::deliver(screen, {b.doc.bytes, b.doc.fileName, labels});
      afterwards(shown, [promise](QFuture<void> s) {
        try {
          // The future has already finished, so this does not block; it is called to rethrow a
          // stored exception, which is then passed on to the outer promise.
          s.waitForFinished();
        } catch (...) {
          promise->setException(std::current_exception());
        }
        promise->finish();
      });
    });
  });
  return result;
}

// For documents without photos: a finished prefetch and an empty photo function take them through
// the same sequence as the others.
QFuture<void> runExport(QWidget* context, const PdfDeliveryLabels& labels, std::function<PdfDocument()> build) {
  return runExport(context, labels, finished(), {}, [build](const PdfPhotoMap&) { return build(); });
}

// The photo of a player as the pyramid documents show it: the inline photo
// first, else the stored one from the memory cache.
std::optional<QByteArray> avatarBytes(const db::Player& p, PlayerPhotoStorage* storage) {
  if (auto inline_ = decodePlayerPhoto(p.photoData)) return inline_;
  // Reads the cache only and starts no download, which is why the prefetch has to come first.
  if (storage && p.photoStoragePath) return storage->cached(p.photoStoragePath);
  return std::nullopt;
}

// The pointers are needed only during this call, as the paths are copied out of the players.
// Without a storage there is nothing to wait for.
QFuture<void> prefetchFor(const std::vector<const db::Player*>& players, PlayerPhotoStorage* storage) {
  if (!storage) return finished();
  std::vector<std::optional<QString>> paths;
  for (auto* p : players) paths.push_back(p->photoStoragePath);
  return storage->prefetch(paths);
}

// The returned function runs after the prefetch, so it owns its players. The storage is held as a
// plain pointer and must live until then.
std::function<PdfPhotoMap()> photoMapFor(std::vector<db::Player> players, PlayerPhotoStorage* storage) {
  return [players = std::move(players), storage] {
    PdfPhotoMap map;
    for (const auto& p : players)
      if (auto bytes = avatarBytes(p, storage)) map.insert(p.id, *bytes);
    return map;
  };
}

}  // namespace

void PdfExportService::setDeliveryHandler(DeliveryHandler handler) { deliveryHandler() = std::move(handler); }

// Opens the preview as a route of the nearest navigator, else of the root one, else as a window of
// its own. The returned future finishes once the preview is popped or destroyed, whichever comes
// first.
QFuture<void> PdfExportService::deliver(QWidget* context, PdfDelivery delivery) {
  if (!context) return finished();
  if (deliveryHandler()) return deliveryHandler()(context, delivery);
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto* preview =
      new PdfPreviewScreen(delivery.bytes, delivery.labels.previewTitle, delivery.fileName, delivery.labels.saveLabel);
  auto done = [promise]() {
    // A popped preview is usually destroyed afterwards, so this can be called twice; the second
    // call must do nothing.
    if (promise->future().isFinished()) return;
    promise->finish();
  };
  // Covers every way the preview can vanish without a pop. The application is the context, so the
  // connection does not hang on the calling screen.
  QObject::connect(preview, &QObject::destroyed, qApp, done);
  nav::Navigator* navigator = nav::Navigator::of(context);
  if (!navigator) navigator = nav::Navigator::root();
  if (navigator) {
    nav::Route* route = navigator->push(preview, QStringLiteral("pdf-preview"));
    QPointer<nav::Route> r(route);
    // The signal reports other routes of this navigator too, so only the preview's own route may
    // finish the promise.
    QObject::connect(navigator, &nav::Navigator::routePopped, preview, [r, done](nav::Route* popped) {
      if (popped == r) done();
    });
  } else {
    // Closing must delete the window, because without a navigator the destroyed signal is what
    // finishes the future.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->resize(1100, 720);
    preview->show();
  }
  return promise->future();
}

QFuture<void> PdfExportService::exportRanking(QWidget* context, PdfRankingArgs args) {
  return runExport(context, args.delivery, [args] { return PdfDocuments::ranking(args); });
}

// The pointers refer into `args` and serve the prefetch at once; the copies travel with the photo
// function, which runs later.
QFuture<void> PdfExportService::exportPyramid(QWidget* context, PdfPyramidArgs args) {
  std::vector<const db::Player*> players;
  std::vector<db::Player> copies;
  for (const auto& tp : args.participants) {
    players.push_back(&tp.player);
    copies.push_back(tp.player);
  }
  auto prefetch = prefetchFor(players, args.photoStorage);
  return runExport(context, args.delivery, prefetch, photoMapFor(std::move(copies), args.photoStorage),
                   [args](const PdfPhotoMap& photos) { return PdfDocuments::pyramid(args, photos); });
}

QFuture<void> PdfExportService::exportTrophies(QWidget* context, PdfTrophiesArgs args) {
  // Returns before any photo is fetched or the theme is loaded.
  if (args.awards.empty()) return finished();
  std::vector<const db::Player*> players;
  std::vector<db::Player> copies;
  for (const auto& a : args.awards)
    for (const auto& w : a.winners) {
      players.push_back(&w);
      copies.push_back(w);
    }
  auto prefetch = prefetchFor(players, args.photoStorage);
  return runExport(context, args.delivery, prefetch, photoMapFor(std::move(copies), args.photoStorage),
                   [args](const PdfPhotoMap& photos) { return PdfDocuments::trophies(args, photos); });
}

// Defines one photo-free export. Each argument type must have a `delivery` member, and the
// arguments are copied into the builder because it runs on the worker after this call has
// returned.
#define KX_PDF_EXPORT(Operation, Args, Builder)                                               \
  QFuture<void> PdfExportService::Operation(QWidget* context, Args args) {                    \
    return runExport(context, args.delivery, [args] { return PdfDocuments::Builder(args); }); \
  }

KX_PDF_EXPORT(exportGamesHistory, PdfGamesHistoryArgs, gamesHistory)
KX_PDF_EXPORT(exportChampionshipRanking, PdfChampionshipRankingArgs, championshipRanking)
KX_PDF_EXPORT(exportChampionshipGroups, PdfChampionshipGroupsArgs, championshipGroups)
KX_PDF_EXPORT(exportChampionshipRounds, PdfChampionshipRoundsArgs, championshipRounds)
KX_PDF_EXPORT(exportChampionshipBracketTree, PdfChampionshipBracketTreeArgs, championshipBracketTree)
KX_PDF_EXPORT(exportChampionshipSummary, PdfChampionshipSummaryArgs, championshipSummary)
KX_PDF_EXPORT(exportTournamentDocuments, TournamentDocumentsArgs, tournamentDocuments)
KX_PDF_EXPORT(exportAttendanceList, AttendanceListArgs, attendanceList)
KX_PDF_EXPORT(exportPlayers, PdfPlayersArgs, players)
KX_PDF_EXPORT(exportHelperGrid, PdfHelperGridArgs, helperGrid)
KX_PDF_EXPORT(exportHelperList, PdfHelperListArgs, helperList)
KX_PDF_EXPORT(exportEventParticipants, PdfEventParticipantsArgs, eventParticipants)
KX_PDF_EXPORT(exportChallengeReport, PdfChallengeReportArgs, challengeReport)
KX_PDF_EXPORT(exportChallengeCertificate, PdfChallengeCertificateArgs, challengeCertificate)
KX_PDF_EXPORT(exportTurnierSummary, PdfTurnierSummaryArgs, turnierSummary)
KX_PDF_EXPORT(exportTurnierHistory, PdfTurnierHistoryArgs, turnierHistory)
KX_PDF_EXPORT(exportWinLoss, PdfWinLossArgs, winLoss)
KX_PDF_EXPORT(exportRoundInfo, PdfRoundInfoArgs, roundInfo)
KX_PDF_EXPORT(exportFirstTournamentTips, PdfFirstTournamentTipsArgs, firstTournamentTips)

#undef KX_PDF_EXPORT

}  // namespace kx
