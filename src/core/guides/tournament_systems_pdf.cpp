/*
 * Lays out tournament formats as a printable German document. Each requested system becomes one
 * flowing section: title, summary, two label chips and then its rule blocks, turned one by one
 * into layout nodes. With several systems an introduction is put in front of the first section's
 * nodes. Each section carries its own header and page-number footer, and all go into one document,
 * which is finished under a file name that depends on the number of systems.
 */
#include "core/guides/tournament_systems_pdf.h"

#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_frame.h"
#include "core/pdf/pdf_layout.h"
#include "l10n/texts/guides_texts.h"

namespace kx {

using namespace pdfl;

namespace {

namespace gsx = texts::guidesSystems;

const QColor kHeading(0x12, 0x23, 0x3B);
const QColor kGrey(0x66, 0x66, 0x66);
const QColor kLine(0xD4, 0xD9, 0xE0);
const QColor kChipFill(0xF5, 0xF5, 0xF5);

// Fixed to German whatever the app's language is, because the catalogue texts around these labels
// exist in German only.
QString de(const kx::Text& t) { return t.in(Language::de); }
QString u(const char* s) { return QString::fromUtf8(s); }

NodeP spacedText(std::vector<Span> spans, double lineSpacing) {
  auto t = std::make_shared<pdfl::Paragraph>(std::move(spans));
  t->setLineSpacing(lineSpacing);
  return t;
}

NodeP body(const QString& s, double lineSpacing = 2.5) { return spacedText({{s, style(10)}}, lineSpacing); }

NodeP chip(const QString& label) {
  auto b = box(text(label, style(8.5, false, kHeading)));
  b->padding = Insets::symmetric(8, 3);
  b->deco.color = kChipFill;
  b->deco.borderWidth = 0.6;
  b->deco.borderColor = kLine;
  b->deco.radius = 8;
  return b;
}

// The blocks in reading order; every block but a heading is followed by 7 pt.
void appendBlocks(const std::vector<RuleBlock>& blocks, std::vector<NodeP>& out) {
  for (const RuleBlock& block : blocks) {
    if (const auto* h = std::get_if<RuleHeading>(&block)) {
      if (h->level == 1) {
        out.push_back(gap(14));
        out.push_back(keepTogether(
            column({text(u(h->text), style(12.5, true, kHeading)), gap(3), rule(0.6, kLine)}, Cross::stretch)));
      } else {
        out.push_back(gap(9));
        out.push_back(text(u(h->text), style(11, true, kHeading)));
      }
      out.push_back(gap(5));
      // Skips the closing space at the end of the loop. After a paragraph a level 1 heading thus
      // stands 7 + 14 = 21 pt below the text before it, but its own text follows after only 5 pt.
      continue;
    }
    if (const auto* p = std::get_if<RuleParagraph>(&block)) {
      out.push_back(body(u(p->text)));
    } else if (const auto* b = std::get_if<RuleBullets>(&block)) {
      for (size_t i = 0; i < b->items.size(); ++i) {
        if (i > 0) out.push_back(gap(3));
        // The bullet takes a fixed 12 pt column and the text the rest, so wrapped lines align with
        // the text and do not run under the bullet.
        out.push_back(
            row({sized(text(QStringLiteral("•"), style(10)), 12, std::nullopt), expanded(body(u(b->items[i])))},
                Cross::start));
      }
    } else if (const auto* o = std::get_if<RuleOrdered>(&block)) {
      for (size_t i = 0; i < o->items.size(); ++i) {
        if (i > 0) out.push_back(gap(4));
        const auto& item = o->items[i];
        out.push_back(
            row({sized(text(QString::number(i + 1) + QLatin1Char('.'), style(10, true)), 16, std::nullopt),
                 expanded(spacedText(
                     {{u(item.title) + QStringLiteral(": "), style(10, true)}, {u(item.text), style(10)}}, 2.5))},
                Cross::start));
      }
    } else if (const auto* d = std::get_if<RuleDefinitions>(&block)) {
      for (size_t i = 0; i < d->items.size(); ++i) {
        if (i > 0) out.push_back(gap(6));
        out.push_back(keepTogether(
            column({text(u(d->items[i].term), style(10, true)), body(u(d->items[i].definition), 2)}, Cross::stretch)));
      }
    } else {
      continue;
    }
    out.push_back(gap(7));
  }
}

std::vector<NodeP> introduction(int count) {
  std::vector<NodeP> out;
  std::vector<NodeP> brand;
  const QImage logo = PdfFrame::logo();
  // Without a logo the line shows the name alone, with no empty space where the image would be.
  if (!logo.isNull()) {
    brand.push_back(std::make_shared<pdfl::Image>(logo, 28, 28));
    brand.push_back(hgap(8));
  }
  brand.push_back(text(QStringLiteral("Kugelix"), style(12, true, kGrey)));
  out.push_back(row(std::move(brand), Cross::center));
  out.push_back(gap(10));
  out.push_back(text(de(gsx::pdfTitle), style(22, true, kHeading)));
  out.push_back(gap(4));
  out.push_back(text(de(gsx::pdfIntroLead) + QString::number(count) + de(gsx::pdfIntroRest), style(10, false, kGrey)));
  out.push_back(gap(10));
  out.push_back(rule(0.6, kLine));
  out.push_back(gap(14));
  return out;
}

}  // namespace

std::vector<const TournamentSystemInfo*> allTournamentSystems() {
  std::vector<const TournamentSystemInfo*> out;
  // The loop variable must stay a reference: the address of a copy would dangle after each pass,
  // while these point into the catalogue that lives on.
  for (const auto& e : tournamentSystems()) out.push_back(&e);
  return out;
}

PdfDocument buildTournamentSystemsPdf(const std::vector<const TournamentSystemInfo*>& systems, const QString& title) {
  PdfFrame::theme();
  Document doc;
  doc.title = title;
  PageFormat format;
  format.margins = Insets::only(40, 36, 40, 40);
  const bool withIntro = systems.size() > 1;
  for (size_t i = 0; i < systems.size(); ++i) {
    // The list must not hold null pointers, so a result of tournamentSystemById() has to be tested
    // before it is put in.
    const TournamentSystemInfo& info = *systems[i];
    std::vector<NodeP> content;
    // The introduction joins the first system's content instead of forming a section of its own,
    // so that system follows it without a forced page break.
    if (i == 0 && withIntro) content = introduction(int(systems.size()));
    content.push_back(text(info.nameText(), style(19, true, kHeading)));
    content.push_back(gap(4));
    content.push_back(text(info.summaryText(), style(10.5, false, kGrey).italicised()));
    content.push_back(gap(8));
    // Any phase count other than 2 gets the one-phase chip. Mêlée gets the engineLater label,
    // since it has no engine code.
    content.push_back(row({chip(de(info.phases == 2 ? gsx::chipTwoPhase : gsx::chipOnePhase)), hgap(6),
                           chip(de(info.playable() ? gsx::chipPlayable : gsx::engineLater))},
                          Cross::center));
    content.push_back(gap(6));
    appendBlocks(info.blocks, content);
    // A space after the last block would open a page of its own when it falls at the foot.
    if (!content.empty() && dynamic_cast<pdfl::Gap*>(content.back().get())) content.pop_back();

    PageFurniture furniture;
    furniture.header = text(info.nameText(), style(8, false, kGrey), Align::end);
    furniture.headerGap = 8;
    furniture.footer = [](int page, int pages) {
      return text(de(gsx::pdfPage) + QString::number(page) + QLatin1Char('/') + QString::number(pages),
                  style(8, false, kGrey), Align::end);
    };
    furniture.footerGap = 8;
    doc.addFlowing(format, std::move(content), std::move(furniture));
  }
  // front() is read only when there is exactly one system; an empty list takes the general name
  // and adds no section to the document.
  const QString base = systems.size() == 1 ? QStringLiteral("turniersystem_") + systems.front()->idText()
                                           : QStringLiteral("turniersysteme");
  return finish(doc, base);
}

}  // namespace kx
