#pragma once
// The result screens over the running screen's fixture: a tournament on a
// fresh database, teams, fixed results, and the views built over them.
#include <QTableWidget>

#include "features/turnier_results/results_data.h"
#include "features/turnier_results/standings_decor.h"
#include "features/turnier_results/standings_views.h"
#include "features/turnier_results/turnier_awards.h"
#include "features/turnier_results/turnier_ranking.h"
#include "features/turnier_results/turnier_summary_view.h"
#include "turnier_run/run_fixture.h"
#include "support/event_loop.h"

namespace kx::test {

struct ResultsFixture : RunFixture {
  QStringList teams;
  std::vector<QString> snacks;

  void SetUp() override {
    RunFixture::SetUp();
    auto& h = nav::screenHost();
    h.snack = [this](QWidget*, const QString& m, bool) { snacks.push_back(m); };
    h.popScreen = [this](QWidget* w) {
      w->hide();
      popped.push_back(w);
    };
  }
  std::vector<QPointer<QWidget>> popped;

  // Eight teams T1..T8, Swiss, three rounds of fixed results (12 games):
  // T1 3 wins; T3, T5, T6 2; T2, T4, T8 1; T7 none. With `rounds` below 3,
  // only the first rounds are there.
  void swissOfEight(int64_t system = 1, int rounds = 3) {
    addTournament(system, 3);
    teams = addTeams(8);
    auto t = [this](int n) { return teams[n - 1]; };
    addMatch(1, t(1), t(2), 13, 5);
    addMatch(1, t(3), t(4), 13, 7);
    addMatch(1, t(5), t(6), 13, 11);
    addMatch(1, t(7), t(8), 8, 13);
    if (rounds >= 2) {
      addMatch(2, t(1), t(3), 13, 9);
      addMatch(2, t(5), t(8), 13, 10);
      addMatch(2, t(2), t(4), 13, 12);
      addMatch(2, t(6), t(7), 13, 0);
    }
    if (rounds >= 3) {
      addMatch(3, t(1), t(5), 13, 4);
      addMatch(3, t(3), t(8), 13, 6);
      addMatch(3, t(2), t(6), 7, 13);
      addMatch(3, t(4), t(7), 13, 3);
    }
    settle();
  }

  template <class V>
  std::unique_ptr<V> show(std::unique_ptr<V> v, QSize size = QSize(1100, 720)) {
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->resize(size);
    v->show();
    settle();
    return v;
  }

  // The table row of a team or player by its shown name; -1 when absent.
  static int rowOf(const turnierresults::StandingsTable* t, const QString& name) {
    for (int r = 0; r < t->rowCount(); ++r)
      if (t->cell(r, QStringLiteral("Spieler")) == name) return r;
    return -1;
  }
};

}  // namespace kx::test

#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_export_service.h"

namespace kx::test {

// Documents handed to the preview are kept here instead; read back with the real tools.
struct DocumentsFixture : ResultsFixture {
  std::vector<PdfDelivery> documents;
  void SetUp() override {
    ResultsFixture::SetUp();
    PreferenceStore::setShared(store);
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      documents.push_back(d);
      QPromise<void> p;
      p.start();
      p.finish();
      return p.future();
    });
  }
  void TearDown() override {
    PdfExportService::setDeliveryHandler({});
    PreferenceStore::setShared(nullptr);
    ResultsFixture::TearDown();
  }
  bool awaitDocuments(size_t n) {
    return QTest::qWaitFor([&] { return documents.size() >= n; }, kx::test::patientMs());
  }
  // qpdf --check, pdfinfo and pdftotext over one delivered document (kept under its file name).
  pdftest::PdfFacts facts(const PdfDelivery& d) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    {
      QFile out(path);
      out.open(QIODevice::WriteOnly);
      out.write(d.bytes);
    }
    const auto info = pdftest::runTool(QStringLiteral("pdfinfo"), {path});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
    PdfDocument doc{d.bytes, d.fileName, m.hasMatch() ? m.captured(1).toInt() : 0};
    return pdftest::checkPdf(doc, d.fileName);
  }
};

}  // namespace kx::test
