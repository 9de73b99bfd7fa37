// Layout and writing of the biggest documents, and the preview rasterising a
// 60-page list while the window keeps answering. Prints pages and pages per
// second; targets: 256-team summary under 1 s, 2,000-player list under 2 s,
// 200 registration rows plus 50 cards of 20 rounds under 1 s; the preview at
// least 5 pages per second under 500 MB.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <cstdio>

#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "shared/pdf/pdf_preview_screen.h"
#include "shared/pdf/pdf_raster.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"

namespace {

using namespace kx;

// Times the layout and writing of large documents, then the preview that turns one of them into
// page images. The document benchmarks fill their arguments once and time only the PdfDocuments
// call with their own timer, and report() prints the result beside a target that is not enforced.
// The preview benchmark lays out the player list before its loop, so that cost stays out of its
// rate. Its memory figures are peaks of the whole process and therefore include whatever ran
// earlier. The tournament built here has a fixed start date, which keeps the input the same from
// run to run.
db::Tournament tournament() {
  db::Tournament t;
  t.id = QStringLiteral("t1");
  t.name = QStringLiteral("Sommer Cup");
  t.startDate = Timestamp::utc(1746262800LL * 1000000);
  t.createdAt = t.startDate;
  t.updatedAt = t.startDate;
  t.assignLanesOnDraw = true;
  t.teamSize = 2;
  return t;
}

// Returns real JPEG bytes of a single-coloured square. The hue is seed * 37 % 360, so seed 1 gives
// 37 and seed 101 gives 137, and the two photos of a team differ.
QByteArray photo(int seed) {
  QImage img(120, 120, QImage::Format_RGB32);
  img.fill(QColor::fromHsv(seed * 37 % 360, 120, 200));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 80);
  return bytes;
}

// Reads the high-water mark of resident memory, which Linux reports in kB: "VmHWM: 204800 kB"
// becomes 200. The value does not fall when memory is released. Returns -1 where the file or the
// line does not exist.
long peakRssMb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
  return -1;
}

// The rate comes from the time in ms, so 50 pages in 500 ms print as 100 pages/s. The size is cut
// to whole KB.
void report(const char* what, const PdfDocument& doc, double ms, double target) {
  std::printf("%-46s %4d pages  %7.1f ms  %6.1f pages/s  (target < %.0f ms)  %lld KB\n", what, doc.pageCount, ms,
              doc.pageCount / (ms / 1000.0), target, static_cast<long long>(doc.bytes.size() / 1024));
}

PdfPlayersArgs playerList() {
  PdfPlayersArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.labels = PdfPlayersLabels::forLanguage(Language::de, QStringLiteral("2000 Spieler"));
  // arg() replaces every %1 in a string, so both halves of the name carry the same number. Adding
  // i to 1,000,000 keeps all phone numbers equally long.
  for (int i = 1; i <= 2000; ++i)
    a.rows.push_back({QStringLiteral("Spieler%1 · Nachname%1, Vorname").arg(i), QStringLiteral("Herr · A · Gast"),
                      QStringLiteral("spieler%1@example.org").arg(i), QStringLiteral("+49 170 %1").arg(1000000 + i)});
  return a;
}

void BM_TurnierSummary256(benchmark::State& state) {
  // The result is dropped. Calling it ahead of the loop keeps any first-time cost out of the
  // measured layout.
  PdfFrame::theme();
  PdfTurnierSummaryArgs a;
  a.locale = QStringLiteral("de");
  a.tournament = tournament();
  a.labels = PdfTurnierLabels::forLanguage(Language::de);
  // The figures cycle instead of following the rank: 7 - i % 8 gives 6 for i = 1, 0 for i = 7 and
  // 7 for i = 8, while 40 - i % 80 reaches -39, so negative numbers are laid out too. Only the
  // first three teams carry photos.
  for (int i = 1; i <= 256; ++i)
    a.standings.push_back({i, QStringLiteral("Team %1").arg(i), 7, 7 - i % 8, 40 - i % 80, 60 + i % 30,
                           i <= 3 ? std::vector<QByteArray>{photo(i), photo(i + 100)} : std::vector<QByteArray>{}});
  for (int i = 0; i < 8; ++i)
    a.stats.push_back({QStringLiteral("Statistik %1").arg(i), QStringLiteral("%1").arg(i * 17)});
  for (int i = 0; i < 6; ++i)
    a.awards.push_back({QStringLiteral("Auszeichnung %1").arg(i),
                        QStringLiteral("Team %1").arg(i + 1),
                        QString::number(13 + i),
                        QColor::fromHsv(i * 50, 200, 180),
                        IconGlyph{0xEA3F},
                        {photo(i), photo(i + 7)}});
  for (auto _ : state) {
    QElapsedTimer t;
    // The elapsed time is read while the arguments of report() are evaluated, so printing is not
    // part of the printed figure, though it is part of the benchmark's own.
    t.start();
    const PdfDocument doc = PdfDocuments::turnierSummary(a);
    report("256-team summary with stats and awards", doc, t.nsecsElapsed() / 1e6, 1000);
  }
}
BENCHMARK(BM_TurnierSummary256)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PlayerList2000(benchmark::State& state) {
  PdfFrame::theme();
  const PdfPlayersArgs a = playerList();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const PdfDocument doc = PdfDocuments::players(a);
    report("2,000-player list", doc, t.nsecsElapsed() / 1e6, 2000);
  }
}
BENCHMARK(BM_PlayerList2000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_RegistrationAndCards(benchmark::State& state) {
  PdfFrame::theme();
  TournamentDocumentsArgs a;
  a.locale = QStringLiteral("de");
  a.tournament = tournament();
  a.labels = TournamentDocsLabels::forLanguage(Language::de);
  a.rounds = 20;
  // The 200 and 50 return in the text passed to report(), and the 50 also in the loop below, so
  // change them together.
  a.selection = {false, false, true, true, 200, 50};
  for (int i = 1; i <= 50; ++i)
    a.cardEntries.push_back({QStringLiteral("Team %1").arg(i), QStringLiteral("Team %1").arg(i)});
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const PdfDocument doc = PdfDocuments::tournamentDocuments(a);
    report("200 registration rows + 50 cards of 20 rounds", doc, t.nsecsElapsed() / 1e6, 1000);
  }
}
BENCHMARK(BM_RegistrationAndCards)->Iterations(2)->Unit(benchmark::kMillisecond);

// The preview of the 2,000-player list: rasterising on a worker while a
// timer on the UI thread measures how long the window would wait for input.
void BM_PreviewRaster(benchmark::State& state) {
  PdfFrame::theme();
  const PdfDocument doc = PdfDocuments::players(playerList());
  std::printf("peak memory before the preview: %ld MB\n", peakRssMb());
  // This extra pass has no window. The loop below still runs afterwards, and its peak memory then
  // includes this pass.
  if (qEnvironmentVariableIsSet("KX_BENCH_RASTER_ONLY")) {
    const PdfRaster r = rasterizePdf(doc.bytes);
    qint64 png = 0;
    for (const auto& p : r.pages) png += p.size();
    std::printf("raster alone: %zu pages, %lld MB of PNG, peak %ld MB\n", r.pages.size(),
                static_cast<long long>(png >> 20), peakRssMb());
  }
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    PdfPreviewScreen screen(doc.bytes, QStringLiteral("PDF-Vorschau"), doc.fileName, QStringLiteral("PDF speichern"));
    screen.resize(1100, 720);
    screen.show();
    qint64 last = t.elapsed(), worstGap = 0;
    QTimer tick;
    tick.setInterval(10);
    // With a tick due every 10 ms, a gap near 10 means a responsive thread and a much larger one
    // shows how long it was blocked. The timer keeps running while the pages are turned, so
    // worstGap covers that part as well.
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = t.elapsed();
      worstGap = std::max(worstGap, now - last);
      last = now;
    });
    tick.start();
    test::waitUntil([&] { return !screen.rasterizing(); }, 300000);
    // Taken before the paging, so the pages per second cover building, showing and rasterising
    // only.
    const double ms = double(t.elapsed());
    // Paging through every page decodes only what is in view.
    for (int p = 0; p < screen.pageCount(); ++p) {
      screen.goToPage(p);
      // repaint() draws at once, whereas update() could merge several page changes into one paint.
      screen.viewer()->repaint();
      test::drainEvents(2);
    }
    // The condition never holds, so events run until the limit is reached and late work can still
    // count towards the peak.
    test::waitUntil([&] { return false; }, 300);
    std::printf("peak memory after rasterising: %ld MB\n", peakRssMb());
    std::printf(
        "preview of the 2,000-player list: %d pages in %.0f ms = %.1f pages/s (target >= 5); "
        "longest UI wait %lld ms; decoded pages held %d; peak memory %ld MB (target < 500)\n",
        screen.pageCount(), ms, screen.pageCount() / (ms / 1000.0), static_cast<long long>(worstGap),
        screen.viewer()->decodedPages(), peakRssMb());
  }
}
BENCHMARK(BM_PreviewRaster)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Keeps a platform chosen from outside, so the preview can also run in a real window. It has to
  // be set before QApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
