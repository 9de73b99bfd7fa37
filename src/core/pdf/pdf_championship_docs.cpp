// Documents of a club championship: overall ranking, group games, knock-out
// rounds, the bracket tree and the summary.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "l10n/texts/pdf_texts.h"

namespace kx {

using namespace pdfl;

namespace {

// Builds the championship PDFs from argument structs that already hold the results; nothing is
// ranked or decided here, the order of rows and the winner stored in a tie are taken as given.
// Small helpers turn one player, tie, stat or award into a node, and the PdfDocuments methods
// string these nodes together and pass them to finish(). Four of the documents flow as lists,
// while the bracket tree is one fixed landscape page. On that page BracketGeometry is the shared
// source of positions, so the connector lines and the cards meet.
const QColor kSilver(0xB0, 0xB6, 0xBD);
const QColor kBronze(0xCD, 0x7F, 0x32);

// Everything but 1 and 2 gets bronze, so the colour means something only for places 1 to 3; a
// caller has to check the range itself, as rankingCard does with its highlighted flag.
QColor medal(int position) {
  switch (position) {
    case 1: return pdfc::gold;
    case 2: return kSilver;
    default: return kBronze;
  }
}

// The place p counts from 1 and comes from the row's position in the list, so two rows with equal
// results still get different places. Places 1 to 3 get the star, the bold name and the medal
// colour on badge, border and tinted background; the medal colour computed for later places is
// never used. The avatar's flag is set for first place alone.
NodeP rankingCard(const PdfChampionshipRankingRow& r, int p, const PdfChampionshipLabels& L) {
  const bool highlighted = p >= 1 && p <= 3;
  const QColor m = medal(p);
  auto badge = box(text(QString::number(p), style(11, true, highlighted ? pdfc::white : pdfc::grey424)));
  badge->width = 26;
  badge->height = 26;
  badge->alignment = std::make_pair(Align::center, Align::center);
  badge->deco.circle = true;
  badge->deco.color = highlighted ? m : pdfc::headerEE;
  std::vector<NodeP> nameParts;
  if (highlighted) {
    nameParts.push_back(text(QStringLiteral("★"), style(12, false, m)));
    nameParts.push_back(hgap(4));
  }
  nameParts.push_back(expanded(text(r.name, style(12, highlighted), Align::start, 1)));
  const QString sep = QStringLiteral("   ·   ");
  // The points scored appear twice, once with their label and once in the ratio: 3 wins with 45
  // points for and 30 against end in "3   ·   (points label) 45   ·   45:30".
  const QString score = L.winsLabel + QLatin1Char(' ') + QString::number(r.wins) + sep + L.pointsLabel +
                        QLatin1Char(' ') + QString::number(r.pointsFor) + sep + QString::number(r.pointsFor) +
                        QLatin1Char(':') + QString::number(r.pointsAgainst);
  auto content = row({badge, hgap(10), PdfFrame::photoAvatar(r.photo, r.name, p == 1), hgap(10),
                      expanded(row(nameParts, Cross::center)), hgap(8), text(score, style(9, false, pdfc::grey424))},
                     Cross::center);
  auto card = box(content);
  card->padding = Insets::symmetric(10, 7);
  card->margin = Insets::only(0, 0, 0, 6);
  card->deco.radius = 10;
  if (highlighted) {
    card->deco.color = PdfFrame::tint(PdfFrame::pdfFromPdfColor(m), 0.16);
    card->deco.borderWidth = 1.0;
    card->deco.borderColor = m;
  } else {
    card->deco.borderWidth = 0.5;
    card->deco.borderColor = pdfc::greyE0;
  }
  card->tag = QStringLiteral("ranking-card-%1").arg(p);
  return card;
}

// The two players of a tie mirror each other: the left one has the avatar before the name, the
// right one after it, so both avatars stand at the card's outer edges and both names face the
// middle. The name is the flexible part and gives way to the avatar and gap.
NodeP tiePlayer(const PdfKnockoutPlayer& pl, bool highlighted, bool right) {
  auto name =
      text((highlighted ? QStringLiteral("★ ") : QString()) + pl.name,
           style(10, highlighted, highlighted ? pdfc::green1B5 : pdfc::black), right ? Align::end : Align::start, 2);
  auto avatar = PdfFrame::photoAvatar(pl.photo, pl.name, highlighted);
  std::vector<NodeP> items;
  if (right) items = {flexible(name), hgap(8), avatar};
  else items = {avatar, hgap(8), flexible(name)};
  return row(items, Cross::center, right ? Main::end : Main::start);
}

// A leg without a result prints a dash, while a real zero prints "0"; a leg that has no scores yet
// therefore reads "– : –".
QString scoreText(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("–"); }

// The winner is an optional index, 0 for player A and 1 for player B. Comparing an empty optional
// with 0 or 1 gives false, so an open tie highlights neither side without a check of its own. A
// decided tie also gets green colours and the strip with the aggregate; the tag tells the two
// states apart.
NodeP tieCard(const PdfKnockoutTie& t, const QString& aggregateLabel) {
  const bool decided = t.winner.has_value();
  auto vs = box(text(QStringLiteral("VS"), style(8, true, pdfc::grey616)));
  vs->padding = Insets::symmetric(6, 2);
  vs->margin = Insets::symmetric(6, 0);
  vs->deco.color = pdfc::greyE0;
  vs->deco.radius = 6;
  std::vector<NodeP> parts{row({expanded(tiePlayer(t.playerA, t.winner == 0, false)), vs,
                                expanded(tiePlayer(t.playerB, t.winner == 1, true))},
                               Cross::center),
                           gap(8)};
  for (const auto& leg : t.legs) {
    auto label = box(text(leg.label, style(8), Align::center));
    label->width = 60;
    label->padding = Insets::symmetric(0, 3);
    label->alignment = std::make_pair(Align::center, Align::center);
    label->deco.color = pdfc::headerEE;
    label->deco.radius = 6;
    // Leg scores keep the order A : B whoever won, matching the names above them.
    auto score =
        text(scoreText(leg.scoreA) + QStringLiteral(" : ") + scoreText(leg.scoreB), style(11, true), Align::center);
    parts.push_back(padded(row({label, expanded(aligned(score, Align::center, Align::center))}, Cross::center),
                           Insets::symmetric(0, 2)));
  }
  if (decided) {
    const bool bWon = *t.winner == 1;
    const QString winner = bWon ? t.playerB.name : t.playerA.name;
    // The strip names the winner, so the winner's total comes first: with aggregates A 9 and B 13
    // and B as winner it reads "13:9", although the legs above stay in A : B order.
    const int first = bWon ? t.aggregateB : t.aggregateA, second = bWon ? t.aggregateA : t.aggregateB;
    auto strip = box(row({text(QStringLiteral("★"), style(11, false, pdfc::gold)), hgap(6),
                          expanded(text(aggregateLabel + QStringLiteral(": ") + winner + QStringLiteral("  ") +
                                            QString::number(first) + QLatin1Char(':') + QString::number(second),
                                        style(9, true, pdfc::green1B5)))},
                         Cross::center));
    strip->margin = Insets::only(0, 8, 0, 0);
    strip->padding = Insets::symmetric(8, 5);
    strip->deco.color = pdfc::greenC8;
    strip->deco.radius = 6;
    strip->tag = QStringLiteral("aggregate-strip");
    parts.push_back(strip);
  }
  auto card = box(column(parts, Cross::stretch));
  card->padding = Insets::all(10);
  card->margin = Insets::only(0, 0, 0, 10);
  card->deco.radius = 10;
  card->deco.color = decided ? pdfc::greenE8 : pdfc::shadeF5;
  card->deco.borderWidth = decided ? 1.0 : 0.5;
  card->deco.borderColor = decided ? pdfc::green81 : pdfc::greyE0;
  card->tag = decided ? QStringLiteral("tie-decided") : QStringLiteral("tie-open");
  return card;
}

// One half of a tree card. A slot whose player has no name yet shows a dash, and the aggregate
// appears only once the tie is decided, so a zero is not mistaken for a result. The flex of 1
// gives both halves of the card the same share of its height.
NodeP treeCell(const PdfKnockoutPlayer& pl, int aggregate, bool decided, bool winner) {
  const QString name = pl.name.isEmpty() ? QStringLiteral("—") : pl.name;
  std::vector<NodeP> items{expanded(std::make_shared<pdfl::Paragraph>(
      std::vector<Span>{{name, style(7.5, winner, winner ? pdfc::black : pdfc::grey424)}}, Align::start, 1, true))};
  if (decided) {
    items.push_back(hgap(3));
    items.push_back(text(QString::number(aggregate), style(7.5, winner, winner ? pdfc::green2E7 : pdfc::grey616)));
  }
  auto b = box(row(items, Cross::center));
  b->padding = Insets::symmetric(4, 0);
  b->alignment = std::make_pair(Align::start, Align::center);
  b->flex = 1;
  return b;
}

// The size comes from BracketGeometry and is fixed, not taken from the content, because the
// connectors are drawn to these very edges. The column is stretched to the full card height so
// that its two cells can share what the divider leaves.
NodeP treeCard(const PdfKnockoutTie& t, double w, double h) {
  const bool decided = t.winner.has_value();
  auto divider = box();
  divider->height = 0.5;
  divider->deco.color = pdfc::greyE0;
  auto col = std::make_shared<Flex>(
      false, std::vector<NodeP>{treeCell(t.playerA, t.aggregateA, decided, t.winner == 0), divider,
                                treeCell(t.playerB, t.aggregateB, decided, t.winner == 1)});
  col->cross = Cross::stretch;
  col->mainMax = true;
  auto card = box(col);
  card->width = w;
  card->height = h;
  card->deco.radius = 4;
  card->deco.borderWidth = 0.5;
  card->deco.borderColor = decided ? pdfc::green81 : pdfc::greyE0;
  card->deco.color = decided ? pdfc::greenE8 : pdfc::shadeF5;
  card->tag = QStringLiteral("tree-card");
  return card;
}

// Label and value share the width left by the gap at 2 to 3, so the values of successive lines
// start at the same place.
NodeP summaryStat(const PdfSummaryStat& s) {
  return padded(row({expanded(text(s.label, style(10, false, pdfc::grey616)), 2), hgap(8),
                     expanded(text(s.value, style(10, true)), 3)},
                    Cross::start),
                Insets::symmetric(0, 4));
}

// Uses the padding, tint, radius and border of a gold ranking card, so a change to one look
// usually belongs in both.
NodeP summaryAward(const PdfSummaryAward& a) {
  auto content = row({PdfFrame::photoAvatar(a.photo, a.name, true), hgap(10),
                      expanded(column({text(a.title, style(9, false, pdfc::grey616)), text(a.name, style(12, true))})),
                      hgap(8), text(QStringLiteral("★ ") + a.value, style(11, true, pdfc::grey424))},
                     Cross::center);
  auto card = box(content);
  card->padding = Insets::symmetric(10, 7);
  card->margin = Insets::only(0, 0, 0, 6);
  card->deco.radius = 10;
  card->deco.color = PdfFrame::tint(PdfFrame::pdfFromPdfColor(pdfc::gold), 0.16);
  card->deco.borderWidth = 1.0;
  card->deco.borderColor = pdfc::gold;
  card->tag = QStringLiteral("summary-award");
  return card;
}

}  // namespace

// The stat line and its record serve the team tournament summary too.
NodeP pdfSummaryStatLine(const PdfSummaryStat& s) { return summaryStat(s); }

// Takes the number of ties in each round, in column order, and derives one column width and one
// card size for the whole tree. The fullest round sets the card height, so cards are equally high
// in every round.
BracketGeometry BracketGeometry::of(const std::vector<int>& ties) {
  BracketGeometry g;
  g.ties = ties;
  // The page lies on its side, so A4's height is the width here. The 48 is twice the page margin
  // of 24 used for the tree page, and the further 56 keeps room for the header and gap above the
  // tree.
  g.width = kA4Height - 48;
  g.height = kA4Width - 48 - 56;
  const int n = int(ties.size());
  // Starting at 1 keeps the division below valid when the list is empty or holds only zeros.
  int maxTies = 1;
  for (int t : ties) maxTies = std::max(maxTies, t);
  g.colW = n > 0 ? g.width / n : g.width;
  // The card takes 74 % of its column and leaves the rest to the connectors. With A4 at about 842
  // by 595 and rounds of 4, 2 and 1 ties, a column is about 265 wide and a card 196; the height
  // comes to about 74 and is capped at 56.
  g.cardW = std::clamp(g.colW * 0.74, 70.0, 220.0);
  g.cardH = std::clamp((g.height - 16) / maxTies * 0.62, 24.0, 56.0);
  return g;
}

// The top 16 belong to the round label; the rest is split into equal slots, one per tie, and this
// is the middle of slot j. When a round has half as many ties as the one before, each lands midway
// between its two feeders: slots 0 and 1 of four lie at 1/8 and 3/8, and slot 0 of two at 1/4.
// Round i must exist and have at least one tie.
double BracketGeometry::centerY(int i, int j) const { return 16 + (j + 0.5) * (height - 16) / ties[size_t(i)]; }

PdfDocument PdfDocuments::championshipRanking(const PdfChampionshipRankingArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  std::vector<NodeP> content{PdfFrame::header(documentTitle(a.labels.rankingTitle, a.tournament), date), gap(16)};
  for (size_t i = 0; i < a.rows.size(); ++i) content.push_back(rankingCard(a.rows[i], int(i) + 1, a.labels));
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::filePlacings)));
}

PdfDocument PdfDocuments::championshipGroups(const PdfChampionshipGroupsArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  const auto& L = a.labels;
  std::vector<NodeP> content{PdfFrame::header(documentTitle(L.groupsTitle, a.tournament), date)};
  for (const auto& g : a.groups) {
    // Each group adds two tables, standings and then pairings. The position is the index in the
    // standings plus one, so they must arrive already sorted.
    content.push_back(gap(14));
    content.push_back(text(g.title, style(13, true)));
    content.push_back(gap(4));
    TextTableSpec st;
    st.header = {QStringLiteral("Pos."), L.playerLabel,   L.gamesLabel, L.winsLabel,
                 QStringLiteral("Diff"), L.pointsForLabel};
    st.align = {Align::center, Align::start, Align::end, Align::end, Align::end, Align::end};
    st.headerStyle = style(9, true);
    st.cellStyle = style(9);
    st.headerFill = pdfc::headerEE;
    for (size_t i = 0; i < g.standings.size(); ++i) {
      const auto& s = g.standings[i];
      st.rows.push_back({QString::number(i + 1), s.name, QString::number(s.played), QString::number(s.wins),
                         QString::number(s.diff), QString::number(s.pointsFor)});
    }
    content.push_back(textTable(st));
    content.push_back(gap(6));
    TextTableSpec pt;
    pt.header = {L.playerLabel, L.resultLabel, L.playerLabel};
    pt.align = {Align::start, Align::center, Align::start};
    // Equal widths for both players keep the result column centred on the page.
    pt.widths = {ColumnWidth::flexWidth(3), ColumnWidth::flexWidth(1.4), ColumnWidth::flexWidth(3)};
    pt.headerStyle = style(9, true);
    pt.cellStyle = style(9);
    pt.headerFill = pdfc::shadeF5;
    pt.borderColor = pdfc::greyE0;
    for (const auto& p : g.pairings) pt.rows.push_back({p.nameA, p.score, p.nameB});
    content.push_back(textTable(pt));
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileGroupGames)));
}

PdfDocument PdfDocuments::championshipRounds(const PdfChampionshipRoundsArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  std::vector<NodeP> content{PdfFrame::header(documentTitle(a.title, a.tournament), date)};
  for (const auto& r : a.rounds) {
    auto marker = box();
    marker->width = 4;
    marker->height = 16;
    marker->deco.color = pdfc::green388;
    content.push_back(gap(16));
    content.push_back(row({marker, hgap(8), expanded(text(r.label, style(14, true)))}, Cross::center));
    content.push_back(gap(8));
    for (const auto& t : r.ties) content.push_back(tieCard(t, a.aggregateLabel));
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  // The document's title doubles as the second part of the file name, where the ranking and group
  // documents use a delivery label.
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.title));
}

PdfDocument PdfDocuments::championshipBracketTree(const PdfChampionshipBracketTreeArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // Rounds without ties are dropped before the geometry is made: they would take up a column, and
  // centerY would divide by zero for them. From here on, index i means a shown round, not a
  // position in a.rounds. The pointers refer into the arguments, which outlive this call.
  std::vector<const PdfKnockoutRound*> shown;
  for (const auto& r : a.rounds)
    if (!r.ties.empty()) shown.push_back(&r);
  auto header = PdfFrame::header(documentTitle(a.title, a.tournament), date);
  Document doc;
  // With nothing to draw, the page still carries the header, so the caller gets a valid document.
  if (shown.empty()) {
    doc.addFixed({true, 24}, column({header}, Cross::center));
    return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.title));
  }
  std::vector<int> ties;
  for (auto* r : shown) ties.push_back(int(r->ties.size()));
  const BracketGeometry g = BracketGeometry::of(ties);
  auto stack = std::make_shared<Stack>(g.width, g.height);
  const int n = int(shown.size());
  // Geometry and round count are captured by value, so the drawing holds its own copies whenever
  // it runs. The layer has the stack's size and sits at its origin, which lets it use the same
  // coordinates as the cards.
  auto connectors = std::make_shared<Custom>(
      g.width, g.height,
      [g, n](QPainter& p, const QRectF& r) {
        auto yOf = [&](double y) { return r.top() + y; };
        QPainterPath path;
        for (int i = 0; i + 1 < n; ++i) {
          // Lines run from the right edge of a card in column i to the left edge of column i + 1
          // and bend halfway. With columns of 265 and cards of 196, the first gap spans 196 to 265
          // and the elbow is at 230.5.
          const double right = i * g.colW + g.cardW, left = (i + 1) * g.colW;
          const double elbow = (right + left) / 2;
          for (int j = 0; j < g.ties[size_t(i + 1)]; ++j) {
            const double target = g.centerY(i + 1, j);
            // Tie j is fed by ties 2j and 2j + 1 of the round before. Both ends start at the
            // target, so a missing feeder only shortens the vertical line: after 3 ties, tie 1 of
            // the next round has feeder 2 but no feeder 3, and the line runs from feeder 2 to the
            // target.
            double upper = target, lower = target;
            if (2 * j < g.ties[size_t(i)]) {
              upper = g.centerY(i, 2 * j);
              path.moveTo(r.left() + right, yOf(upper));
              path.lineTo(r.left() + elbow, yOf(upper));
            }
            if (2 * j + 1 < g.ties[size_t(i)]) {
              lower = g.centerY(i, 2 * j + 1);
              path.moveTo(r.left() + right, yOf(lower));
              path.lineTo(r.left() + elbow, yOf(lower));
            }
            path.moveTo(r.left() + elbow, yOf(upper));
            path.lineTo(r.left() + elbow, yOf(lower));
            path.moveTo(r.left() + elbow, yOf(target));
            path.lineTo(r.left() + left, yOf(target));
          }
        }
        p.setPen(QPen(pdfc::grey9E, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
      },
      QStringLiteral("connectors"));
  stack->add(connectors, QPointF(0, 0));
  for (int i = 0; i < n; ++i) {
    auto label = text(shown[size_t(i)]->label, style(8, true, pdfc::green2E7), Align::center, 1);
    stack->add(label, QPointF(i * g.colW, 0), g.cardW);
    // centerY gives the middle of the card but the stack places its top left corner, hence half
    // the card height is taken off; the connectors then meet the card at the line between its two
    // players.
    for (int j = 0; j < ties[size_t(i)]; ++j)
      stack->add(treeCard(shown[size_t(i)]->ties[size_t(j)], g.cardW, g.cardH),
                 QPointF(i * g.colW, g.centerY(i, j) - g.cardH / 2));
  }
  stack->tag = QStringLiteral("tree");
  doc.addFixed({true, 24}, column({header, gap(6), stack}, Cross::start));
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.title));
}

PdfDocument PdfDocuments::championshipSummary(const PdfChampionshipSummaryArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  std::vector<NodeP> content{PdfFrame::header(documentTitle(a.title, a.tournament), date), gap(16),
                             text(a.awardsHeading, style(14, true)), gap(8)};
  // The headings are printed even when their list is empty; awards and stats keep the order they
  // were given in.
  for (const auto& aw : a.awards) content.push_back(summaryAward(aw));
  content.push_back(gap(16));
  content.push_back(text(a.statisticsHeading, style(14, true)));
  content.push_back(gap(8));
  for (const auto& s : a.stats) content.push_back(summaryStat(s));
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileSummary)));
}

}  // namespace kx
