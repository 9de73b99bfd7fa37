// The paper pack a tournament is run with: cover sheet, scoring rules, a
// blank registration list and one score card per team.
#include <QPainter>
#include <algorithm>

#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "l10n/texts/pdf_texts.h"

namespace kx {

using namespace pdfl;

namespace {

// Padding sizes this cell, while blank(), checkBox(), teamACell() and the score box beside it all
// ask for a fixed 24 pt. The tables that mix them switch on verticalCenter so that the number
// lines up with the rest of its row.
NodeP numCell(const QString& s) {
  return cellBox(text(s, style(11), Align::center), Insets::symmetric(6, 5), Align::center, Align::center);
}

// The height is set by hand because an empty box has no content to give it one; it leaves the room
// for handwriting. Keep it equal to the 24 used by the other row cells.
NodeP blank() {
  auto b = box();
  b->height = 24;
  b->padding = Insets::all(6);
  return b;
}

// The outline keeps its own 13 pt size, so it has to sit inside a taller box: checkBox() supplies
// the 24 pt cell and centres the square in it.
NodeP checkSquare() {
  auto sq = box();
  sq->width = 13;
  sq->height = 13;
  sq->deco.borderWidth = 1;
  sq->deco.borderColor = pdfc::grey616;
  sq->tag = QStringLiteral("check-box");
  return sq;
}

NodeP checkBox() {
  auto b = box(checkSquare());
  b->height = 24;
  b->alignment = std::make_pair(Align::center, Align::center);
  return b;
}

NodeP teamACell(const QString& s) {
  auto b = box(text(s, style(10), Align::start, 1));
  b->height = 24;
  b->padding = Insets::symmetric(6, 0);
  b->alignment = std::make_pair(Align::start, Align::center);
  return b;
}

// One 5 pt dash is planned per 9 pt of width, then the gaps are stretched so that the last dash
// ends at the right edge. A width of 531.28 gives 59 dashes and gaps of (531.28 - 295) / 58, about
// 4.07 pt. The lambda captures the count by value because painting happens after this function has
// returned.
NodeP cutMark(double width) {
  const int dashes = int(std::floor(width / 9));
  auto line = std::make_shared<Custom>(
      width, 0.7,
      [dashes](QPainter& p, const QRectF& r) {
        // A width under 9 pt yields no dashes and draws nothing. A single dash has no gap, and the
        // test for more than one keeps the next line from dividing by zero.
        if (dashes <= 0) return;
        const double gapW = dashes > 1 ? (r.width() - dashes * 5.0) / (dashes - 1) : 0;
        p.setPen(Qt::NoPen);
        p.setBrush(pdfc::grey9E);
        for (int i = 0; i < dashes; ++i) p.drawRect(QRectF(r.left() + i * (5.0 + gapW), r.top(), 5.0, 0.7));
      },
      QStringLiteral("cut-mark"));
  line->tag = QStringLiteral("cut-mark:%1").arg(dashes);
  auto b = box(line);
  b->margin = Insets::only(0, 9, 0, 12);
  return b;
}

}  // namespace

PdfDocument PdfDocuments::tournamentDocuments(const TournamentDocumentsArgs& a) {
  const auto& sel = a.selection;
  // Checked before any layout work: with all four sections switched off there would be nothing to
  // put on a page.
  if (!sel.coverSheet && !sel.scoringRules && !sel.registrationList && !sel.teamCards)
    throw ArgumentError(QStringLiteral("choose at least one section"), QStringLiteral("selection"));
  // Counts out of range are pulled in, not rejected: 0 becomes 1 and 25 becomes 20. The upper
  // bound also keeps a score card short enough for one page, as 20 rows of about 24 pt come to
  // roughly 480 pt.
  const int rounds = std::clamp(a.rounds, 1, 20);
  PdfFrame::theme();
  const auto& L = a.labels;
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // A venue made of spaces counts as none, so neither the subtitle nor the cover ends in a
  // dangling separator.
  const bool hasVenue = a.venueName && !a.venueName->trimmed().isEmpty();
  QString subtitle = date;
  if (hasVenue) subtitle += QStringLiteral("   ·   ") + L.location + QStringLiteral(": ") + *a.venueName;
  // An unset team size counts as 1, so the card columns then read as player A and player B; from 2
  // upwards they use the team label.
  const QString side = a.tournament.teamSize.value_or(1) > 1 ? L.team : L.player;
  // The entries must follow the order in which the sections are added below, because the cover
  // prints this list as the table of contents. A new section needs an entry here as well as its
  // own block.
  QStringList contentsList;
  if (sel.scoringRules) contentsList << L.scoringRules;
  if (sel.registrationList) contentsList << L.registrationList;
  if (sel.teamCards) contentsList << L.teamCards;
  const double contentWidth = kA4Width - 64;  // 531.28 with 32 pt margins
  const QImage organiserLogo = PdfFrame::photoImage(a.organizerLogo);
  const QImage productLogo = PdfFrame::logo();

  // Captures by reference, so it may only be called while this function runs. The expanded name
  // column takes the free width and pushes the product logo to the right edge; the organizer label
  // stays even when the name is empty.
  auto sectionHeader = [&](const QString& title) {
    std::vector<NodeP> top;
    if (!organiserLogo.isNull()) {
      top.push_back(std::make_shared<Image>(organiserLogo, 38, 38));
      top.push_back(hgap(10));
    }
    std::vector<NodeP> names;
    if (!a.organizerName.isEmpty()) names.push_back(text(a.organizerName, style(15, true)));
    names.push_back(text(L.organizer, style(9, false, pdfc::grey757)));
    top.push_back(expanded(column(names)));
    if (!productLogo.isNull()) top.push_back(std::make_shared<Image>(productLogo, 26, 26));
    return tagged(column({row(top, Cross::center), gap(10), text(a.tournament.name, style(19, true)), gap(2),
                          text(subtitle, style(11, false, pdfc::grey616)), gap(8), rule(2, pdfc::green388), gap(10),
                          text(title, style(14, true, pdfc::green388)), gap(10)},
                         Cross::stretch),
                  QStringLiteral("section-header"));
  };
  // One footer node is built and tagged once, then handed to all three flowing sections. The cover
  // is added as a fixed page without it.
  auto footer = row({expanded(text(L.title + QStringLiteral(" · ") + a.tournament.name, style(8, false, pdfc::grey9E))),
                     text(QStringLiteral("Kugelix"), style(8, false, pdfc::grey9E))},
                    Cross::center);
  footer->tag = QStringLiteral("footer");

  Document doc;
  if (sel.coverSheet) {
    std::vector<NodeP> c{gap(30)};
    if (!organiserLogo.isNull()) c.push_back(std::make_shared<Image>(organiserLogo, 96, 96));
    c.push_back(gap(16));
    if (!a.organizerName.isEmpty()) c.push_back(text(a.organizerName, style(20, true), Align::center));
    c.push_back(text(L.organizer, style(11, false, pdfc::grey757), Align::center));
    c.push_back(gap(40));
    c.push_back(text(L.title, style(16, true, pdfc::green388), Align::center));
    c.push_back(gap(8));
    c.push_back(text(a.tournament.name, style(26, true), Align::center));
    c.push_back(gap(6));
    c.push_back(text(hasVenue ? date + QStringLiteral(" · ") + *a.venueName : date, style(13, false, pdfc::grey616),
                     Align::center));
    c.push_back(spacer());
    std::vector<NodeP> list{text(L.contents, style(12, true)), gap(6)};
    for (const auto& entry : contentsList) list.push_back(bullet(text(entry, style(12))));
    c.push_back(aligned(column(list), Align::start));
    c.push_back(spacer());
    std::vector<NodeP> foot;
    if (!productLogo.isNull()) {
      foot.push_back(std::make_shared<Image>(productLogo, 16, 16));
      foot.push_back(hgap(6));
    }
    foot.push_back(text(QStringLiteral("Kugelix"), style(10, false, pdfc::grey757)));
    c.push_back(row(foot, Cross::center, Main::center));
    // Built as a Flex directly in order to set mainMax: the column then fills the page height,
    // which gives the two spacers around the contents list spare room to share.
    auto cover = std::make_shared<Flex>(false, c);
    cover->cross = Cross::center;
    cover->mainMax = true;
    cover->tag = QStringLiteral("cover");
    doc.addFixed({false, 40}, cover);
  }
  if (sel.scoringRules) {
    std::vector<NodeP> c{sectionHeader(L.scoringRules)};
    std::vector<TableRow> rows;
    for (const auto& [label, value] : a.rules) {
      auto l = box(text(label, style(11, true)));
      l->padding = Insets::all(8);
      l->deco.color = pdfc::shadeF5;
      rows.push_back({{l, padded(text(value, style(11)), Insets::all(8))}});
    }
    auto table =
        std::make_shared<Table>(std::vector<ColumnWidth>{ColumnWidth::flexWidth(2), ColumnWidth::flexWidth(3)}, rows);
    table->borderWidth = 1;
    // Without rules the table has no rows and is left out, so the section can consist of its
    // header and the explanations alone.
    if (!rows.empty()) c.push_back(table);
    if (!a.explanations.empty()) {
      c.push_back(gap(16));
      c.push_back(text(L.explanations, style(13, true, pdfc::green388)));
      c.push_back(gap(6));
      for (const auto& [term, explanation] : a.explanations) {
        c.push_back(rich({{term + QStringLiteral(": "), style(11, true)}, {explanation, style(11)}}));
        c.push_back(gap(8));
      }
    }
    doc.addFlowing({false, 32}, c, footer, 8);
  }
  if (sel.registrationList) {
    std::vector<TableRow> rows;
    rows.push_back({{hCell(QStringLiteral("#"), Align::center), hCell(L.name), hCell(L.teamName), hCell(L.club),
                     hCell(L.present, Align::center)},
                    pdfc::headerEE});
    // At least one and at most 200 numbered lines are printed. Each row must supply five cells,
    // matching the heading row above and the five column widths below.
    const int n = std::clamp(a.selection.registrationRows, 1, 200);
    for (int i = 1; i <= n; ++i) rows.push_back({{numCell(QString::number(i)), blank(), blank(), blank(), checkBox()}});
    auto table = std::make_shared<Table>(
        std::vector<ColumnWidth>{ColumnWidth::fixedWidth(26), ColumnWidth::flexWidth(3), ColumnWidth::flexWidth(2),
                                 ColumnWidth::flexWidth(2), ColumnWidth::fixedWidth(78)},
        rows);
    table->headerRows = 1;
    // A long list runs over several pages, and repeating the heading row keeps the columns
    // readable on each of them.
    table->repeatHeader = true;
    table->borderWidth = 1;
    table->verticalCenter = true;
    table->tag = QStringLiteral("registration-table");
    doc.addFlowing({false, 32}, {sectionHeader(L.registrationList), table}, footer, 8);
  }
  if (sel.teamCards) {
    // The limit of 50 applies to the requested count, not to the entries, so no supplied entry is
    // dropped: a count of 60 with 12 entries gives 50 cards, a count of 8 with 12 entries gives
    // 12.
    const int cards = std::max<int>(std::clamp(a.selection.cardCount, 1, 50), int(a.cardEntries.size()));
    const bool lanes = a.tournament.assignLanesOnDraw.value_or(false);
    std::vector<NodeP> c{sectionHeader(L.teamCards)};
    for (int i = 0; i < cards; ++i) {
      // Cards beyond the supplied entries use a default entry, which prints a dash as heading and
      // leaves the side A cells empty for writing by hand.
      const TournamentDocsCardEntry entry =
          i < int(a.cardEntries.size()) ? a.cardEntries[size_t(i)] : TournamentDocsCardEntry{};
      std::vector<NodeP> sheet;
      // The mark goes inside the sheet of the card that follows it, so keepTogether moves both to
      // the next page as one. The first card has nothing above it to be cut from.
      if (i > 0) sheet.push_back(cutMark(contentWidth));
      const QString heading = entry.heading.trimmed().isEmpty() ? QStringLiteral("—") : entry.heading.trimmed();
      sheet.push_back(tagged(text(heading, style(13, true, pdfc::green388)), QStringLiteral("card-heading")));
      sheet.push_back(gap(4));
      std::vector<TableRow> rows;
      // Widths and heading cells are pushed in pairs so that they stay in step. The optional court
      // column makes five columns out of four, and the loop below must add its blank cell at the
      // same position.
      std::vector<ColumnWidth> widths;
      TableRow head;
      head.fill = pdfc::headerEE;
      head.cells.push_back(hCell(L.round, Align::center));
      widths.push_back(ColumnWidth::fixedWidth(lanes ? 46 : 56));
      if (lanes) {
        head.cells.push_back(hCell(L.court, Align::center));
        widths.push_back(ColumnWidth::fixedWidth(46));
      }
      head.cells.push_back(hCell(side + QStringLiteral(" A")));
      widths.push_back(ColumnWidth::flexWidth(3));
      head.cells.push_back(hCell(L.result, Align::center));
      widths.push_back(ColumnWidth::fixedWidth(72));
      head.cells.push_back(hCell(side + QStringLiteral(" B")));
      widths.push_back(ColumnWidth::flexWidth(3));
      rows.push_back(head);
      const QString teamA = entry.teamA ? entry.teamA->trimmed() : QString();
      for (int r = 1; r <= rounds; ++r) {
        TableRow tr;
        tr.cells.push_back(numCell(QString::number(r)));
        if (lanes) tr.cells.push_back(blank());
        tr.cells.push_back(teamA.isEmpty() ? blank() : teamACell(teamA));
        auto result = box(text(QStringLiteral("___ : ___"), style(11, false, pdfc::grey9E), Align::center));
        result->height = 24;
        result->alignment = std::make_pair(Align::center, Align::center);
        tr.cells.push_back(result);
        tr.cells.push_back(blank());
        rows.push_back(tr);
      }
      auto table = std::make_shared<Table>(widths, rows);
      table->headerRows = 1;
      table->borderWidth = 1;
      table->verticalCenter = true;
      table->tag = QStringLiteral("card-table");
      sheet.push_back(table);
      c.push_back(tagged(keepTogether(column(sheet, Cross::stretch)), QStringLiteral("team-card")));
    }
    doc.addFlowing({false, 32}, c, footer, 8);
  }
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileDocuments)));
}

}  // namespace kx
