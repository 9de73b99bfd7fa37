// The result sheet scan on photographed sheets made from seeds 1 to
// KX_SCAN_SHEETS (10 unless set): pairings read with both scores right,
// scores read wrong, scores missed, one-digit scores read, and the time a
// sheet takes. KX_SCAN_KEEP names a folder that keeps the photos.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "core/ocr/result_sheet_parser.h"
#include "core/ocr/tesseract_engine.h"
#include "support/bench_main.h"
#include "support/sheet_photos.h"

namespace {

using namespace kx;

// Each seed's photo goes to disk as a JPEG, comes back through recognizeNow and parseResultSheet,
// and is judged against the pairings it was made from. The judgements add up in `all`, which feeds
// the summary line and the counters.
void BM_ScanPhotographedSheets(benchmark::State& state) {
  // SkipWithError only marks the run as skipped and does not leave the function, so the return has
  // to follow.
  if (!TesseractOcrEngine::available()) {
    state.SkipWithError("no German Tesseract data");
    return;
  }
  // A variable that is set but holds no number reads as 0: the seed loop then does nothing and all
  // counts stay as they were reset.
  const int sheets = qEnvironmentVariableIsSet("KX_SCAN_SHEETS") ? qEnvironmentVariableIntValue("KX_SCAN_SHEETS") : 10;
  const QString keep = qEnvironmentVariable("KX_SCAN_KEEP");
  const QString folder = keep.isEmpty() ? QDir::tempPath() : keep;
  QDir().mkpath(folder);
  test::SheetJudgement all;
  qint64 ms = 0;
  for (auto _ : state) {
    // Sums start afresh with each pass, so the counters describe one pass over the seeds however
    // many iterations run.
    all = {};
    ms = 0;
    for (int seed = 1; seed <= sheets; ++seed) {
      const auto photo = test::sheetPhoto(test::sheetMemberNames(), quint32(seed));
      const QString path = folder + QStringLiteral("/sheet-%1.jpg").arg(seed);
      photo.image.save(path, "JPEG", 95);
      if (!keep.isEmpty()) {
        // A view of the whole sheet and of its first pairings at full size, to look at.
        photo.image.scaledToWidth(900, Qt::SmoothTransformation)
            .save(folder + QStringLiteral("/sheet-%1-whole.png").arg(seed));
        // The cut starts an eighth of the way down and takes the left half, a fifth of the height:
        // for a photo of 2400 by 3200 pixels, 1200 by 640 pixels from y = 400.
        photo.image.copy(0, photo.image.height() / 8, photo.image.width() / 2, photo.image.height() / 5)
            .save(folder + QStringLiteral("/sheet-%1-part.png").arg(seed));
      }
      QElapsedTimer t;
      // Started only once the photo is made and saved, so `ms` holds recognition and parsing
      // alone. The time the benchmark library reports also covers making, saving and judging.
      t.start();
      const auto lines = TesseractOcrEngine::recognizeNow(path);
      const auto read = parseResultSheet(lines);
      ms += t.elapsed();
      if (qEnvironmentVariableIsSet("KX_SCAN_LINES"))
        for (const auto& l : lines)
          std::printf("  [%5.0f %5.0f %5.0f %5.0f] %s\n", l.left, l.top, l.right, l.bottom, qPrintable(l.text));
      const auto j = test::judgeReading(photo.pairings, read);
      std::printf("sheet %2d: %2d of %2d right, %d wrong, %d missed, one-digit %d of %d\n", seed, j.right, j.pairings,
                  j.wrongScores, j.missingScores, j.oneDigitRead, j.oneDigit);
      for (const auto& w : j.wrong) std::printf("          %s\n", qPrintable(w));
      // Without a keep folder the photo lies in the temporary folder and goes as soon as it is
      // judged.
      if (keep.isEmpty()) QFile::remove(path);
      all += j;
    }
  }
  std::printf("all: %d of %d pairings right, %d found, %d scores wrong, %d missed, one-digit %d of %d\n", all.right,
              all.pairings, all.found, all.wrongScores, all.missingScores, all.oneDigitRead, all.oneDigit);
  state.counters["right"] = all.right;
  state.counters["pairings"] = all.pairings;
  state.counters["wrong"] = all.wrongScores;
  state.counters["missed"] = all.missingScores;
  state.counters["one_digit_read"] = all.oneDigitRead;
  state.counters["one_digit"] = all.oneDigit;
  // The cast keeps the fraction, and the lower bound of 1 avoids dividing by zero when no sheet
  // was asked for.
  state.counters["ms_per_sheet"] = double(ms) / std::max(1, sheets);
}
BENCHMARK(BM_ScanPhotographedSheets)->Iterations(1)->Unit(benchmark::kMillisecond);

// Hand-held photos, from seeds 3001 on (KX_SCAN_SHEETS of them): turned
// -7 to 7 degrees, blurred by 1 or 2 pixels, 1000 to 2400 pixels across,
// 30 to 70 % darker in the far corner. Pairings found and read whole,
// scores wrong and missed, and the time a sheet takes.
void BM_ScanTurnedUnevenlyLitSheets(benchmark::State& state) {
  if (!TesseractOcrEngine::available()) {
    state.SkipWithError("no German Tesseract data");
    return;
  }
  const int sheets = qEnvironmentVariableIsSet("KX_SCAN_SHEETS") ? qEnvironmentVariableIntValue("KX_SCAN_SHEETS") : 10;
  test::SheetJudgement all;
  qint64 ms = 0;
  for (auto _ : state) {
    all = {};
    ms = 0;
    for (int i = 0; i < sheets; ++i) {
      // Seeds from 3001 on share no seed with the benchmark above while that one runs at most 3000
      // sheets.
      const quint32 seed = quint32(3001 + i);
      test::PhotoTake take;
      // Everything in the take follows from i, so a run can be repeated exactly. Angle and shade
      // both repeat every five sheets and so move together: i = 0 gives -7 degrees with 0.3, i = 4
      // gives 5 degrees with 0.7. Blur alternates, so ten sheets show each of these pairs with
      // both blurs.
      take.angle = -7 + (i * 3) % 15;
      take.blur = 1 + i % 2;
      // The remainder keeps the width within 1000 to 2400: i = 3 gives 1000 + 1119 = 2119, and i =
      // 4 wraps, 1492 - 1401 = 91, to 1091.
      take.width = 1000 + (i * 373) % 1401;
      take.shade = 0.3 + 0.1 * (i % 5);
      // Held in a variable because the same pairings are printed on the sheet and later serve as
      // the truth the reading is judged by.
      const auto pairings = test::sheetPairings(test::sheetMemberNames(), seed);
      const QImage photo = test::photographed(test::printedSheet(pairings, seed), take, seed);
      const QString path = QDir::tempPath() + QStringLiteral("/turned-sheet-%1.jpg").arg(seed);
      photo.save(path, "JPEG", 92);
      QElapsedTimer t;
      t.start();
      const auto read = parseResultSheet(TesseractOcrEngine::recognizeNow(path));
      ms += t.elapsed();
      QFile::remove(path);
      const auto j = test::judgeReading(pairings, read);
      std::printf("turned %+5.1f, blur %d, %4d px, shade %.1f: %2d of %2d found, %2d whole, %d wrong, %d missed\n",
                  take.angle, take.blur, take.width, take.shade, j.found, j.pairings, j.right, j.wrongScores,
                  j.missingScores);
      for (const auto& w : j.wrong) std::printf("          %s\n", qPrintable(w));
      all += j;
    }
  }
  std::printf("all: %d of %d pairings found, %d right, %d scores wrong, %d missed\n", all.found, all.pairings,
              all.right, all.wrongScores, all.missingScores);
  state.counters["found"] = all.found;
  state.counters["right"] = all.right;
  state.counters["pairings"] = all.pairings;
  state.counters["wrong"] = all.wrongScores;
  state.counters["missed"] = all.missingScores;
  state.counters["ms_per_sheet"] = double(ms) / std::max(1, sheets);
}
BENCHMARK(BM_ScanTurnedUnevenlyLitSheets)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv); }
