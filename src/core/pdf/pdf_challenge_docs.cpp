// Club challenge documents: the report with rules, awards and results, and
// one framed certificate page per placed player.
#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "l10n/texts/pdf_texts.h"

namespace kx {

using namespace pdfl;

namespace {
// Turns plain argument structs into finished PDFs in two ways. The report gathers nodes for all
// sections into one list and hands it over as flowing content, while the certificates put one
// fixed, framed page per winner into a single document. Both call PdfFrame::theme() before they
// build their first node, and both end in finish() with a file name made safe by PdfFrame. The
// accent colour here is shared by the certificate's heading, points and border.
const QColor kCertificateAccent(0xB7, 0x79, 0x1F);
}  // namespace

PdfDocument PdfDocuments::challengeReport(const PdfChallengeReportArgs& a) {
  PdfFrame::theme();
  std::vector<NodeP> content{PdfFrame::header(a.title, PdfFrame::today(a.locale)), gap(12)};
  for (const auto& s : a.sections) {
    content.push_back(text(s.title, style(13, true)));
    content.push_back(text(s.subtitle, style(9, false, pdfc::grey616)));
    if (!s.awards.isEmpty()) {
      content.push_back(gap(4));
      content.push_back(text(a.awardsHeading, style(10, true)));
      for (const auto& aw : s.awards) content.push_back(bullet(text(aw, style(9))));
    }
    content.push_back(gap(6));
    if (!s.rows.empty()) {
      TextTableSpec spec;
      // The table has four columns, so a shorter heading list is filled with empty strings: two
      // given headings become two plus two blanks, in step with the four alignments and the four
      // cells of each row.
      spec.header = a.columns;
      while (spec.header.size() < 4) spec.header << QString();
      spec.align = {Align::center, Align::start, Align::end, Align::end};
      spec.headerStyle = style(9, true);
      spec.cellStyle = style(9);
      spec.headerFill = pdfc::headerEE;
      spec.verticalCenter = true;
      for (const auto& r : s.rows)
        spec.rows.push_back({QString::number(r.rank), r.name, r.result, QString::number(r.points)});
      content.push_back(textTable(spec));
    }
    content.push_back(gap(16));
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(
      doc, PdfFrame::safeFileBase(a.fileSubject.isEmpty() ? a.title : a.fileSubject,
                                  a.delivery.fileLabel(a.season ? texts::pdf::fileSeason : texts::pdf::fileChallenge)));
}

PdfDocument PdfDocuments::challengeCertificate(const PdfChallengeCertificateArgs& a) {
  // Checked before anything is built: the loop below adds one page per winner, so an empty list
  // would otherwise reach finish() with no page at all.
  if (a.winners.empty()) throw ArgumentError(QStringLiteral("no places to certify"), QStringLiteral("winners"));
  PdfFrame::theme();
  const QString date = PdfFrame::today(a.locale);
  // Fetched once for all pages. A null logo is left out together with the gap below it, so no
  // blank space stands in its place.
  const QImage logo = PdfFrame::logo();
  Document doc;
  for (const auto& place : a.winners) {
    std::vector<NodeP> c;
    if (!logo.isNull()) {
      c.push_back(std::make_shared<Image>(logo, 44, 44));
      c.push_back(gap(12));
    }
    c.push_back(text(a.heading, style(40, true, kCertificateAccent), Align::center));
    c.push_back(gap(8));
    c.push_back(text(a.clubName, style(14, false, pdfc::grey616), Align::center));
    c.push_back(gap(40));
    c.push_back(text(QString::number(place.rank) + QStringLiteral(". Platz"), style(22, true), Align::center));
    c.push_back(gap(16));
    c.push_back(text(place.name, style(34, true), Align::center));
    c.push_back(gap(24));
    c.push_back(text(QStringLiteral("Challenge"), style(13, false, pdfc::grey616), Align::center));
    c.push_back(gap(4));
    c.push_back(text(a.title, style(20, true), Align::center));
    c.push_back(gap(8));
    c.push_back(text(place.points, style(16, true, kCertificateAccent), Align::center));
    c.push_back(gap(48));
    c.push_back(text(date, style(12, false, pdfc::grey616), Align::center));
    auto frame = box(column(c, Cross::center));
    frame->padding = Insets::all(28 + 4);
    frame->deco.borderWidth = 4;
    frame->deco.borderColor = kCertificateAccent;
    frame->expandWidth = true;
    // The frame fills the page between its margins: 56 is twice the 28 passed to addFixed, so the
    // two numbers must change together.
    frame->height = kA4Height - 56;
    frame->alignment = std::make_pair(Align::center, Align::center);
    frame->tag = QStringLiteral("certificate-frame");
    doc.addFixed({false, 28}, frame);
  }
  return finish(doc, PdfFrame::safeFileBase(a.title, a.delivery.fileLabel(texts::pdf::fileCertificate)));
}

}  // namespace kx
