// Documents of team tournaments: summary, game history, win/loss overview,
// round information and the first-tournament tip sheet.
#include <algorithm>
#include <map>

#include "core/design/glyphs.h"
#include "core/pdf/first_tournament_tips.h"
#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "l10n/texts/pdf_texts.h"
#include "l10n/date_format.h"

namespace kx {

using namespace pdfl;

namespace {

const QColor kMedalGold(0xD4, 0xAF, 0x37);
const QColor kMedalSilver(0x9E, 0x9E, 0x9E);
const QColor kMedalBronze(0xCD, 0x7F, 0x32);
const QColor kRoundAccent(0x1A, 0x2A, 0x4A);

// Shared by the standings and the history tables, so a change here alters the row height in both
// documents.
const Insets kCellInset = Insets::only(4, 3, 4, 3);
// Trophies are prepared at this size and nameCell() draws them at the same size; going through the
// constant keeps the two equal.
constexpr double kNameIcon = 13;

// The trophy before a name, prepared once for all the rows that show it.
QImage nameTrophy(const QColor& color) {
  return Image::prepared(PdfFrame::iconImage(IconGlyph{glyphs::trophy}, color), kNameIcon, kNameIcon, Fit::contain);
}

// Member photos as avatars, each decoded and prepared once per size: a team
// shows in every round, and the writer stores a shared image once.
class AvatarImages {
 public:
  QImage of(const QByteArray& bytes, double size) {
    // The size is part of the key because a photo is prepared for its final size: the same bytes
    // used at 14 pt in a table and at 26 pt on an award card make two entries. Sizes are compared
    // exactly, which works for the fixed values passed here.
    const auto key = std::make_pair(bytes, size);
    auto it = images_.find(key);
    if (it == images_.end())
      it = images_.emplace(key, Image::prepared(PdfFrame::photoImage(bytes), size, size, Fit::cover)).first;
    // The stored result is returned even when it is null, so a photo that cannot be read is not
    // decoded again for each row. Copying a QImage shares its pixels, so returning by value is
    // cheap.
    return it->second;
  }

 private:
  // Nothing is ever removed; the cache lives as long as the document function that declares it and
  // ends with that call.
  std::map<std::pair<QByteArray, double>, QImage> images_;
};

NodeP avatarRow(AvatarImages& images, const std::vector<QByteArray>& photos, double size) {
  std::vector<NodeP> items;
  int shown = 0;
  for (const auto& bytes : photos) {
    if (shown == 2) break;
    const QImage img = images.of(bytes, size);
    // Counted before the null check, so the first two entries of the list are the ones considered,
    // readable or not. With three photos the third is not drawn.
    ++shown;
    if (img.isNull()) continue;  // unreadable photo bytes are left out
    items.push_back(std::make_shared<Image>(img, size, size, Fit::cover, true));
    items.push_back(hgap(3));
  }
  // An empty gap stands in for the row, so callers can add the result without testing for a
  // missing node.
  if (items.empty()) return hgap(0);
  return row(items, Cross::center);
}

// A null icon means no trophy. The name is expanded and so gets whatever width the trophy and the
// avatars leave over.
NodeP nameCell(AvatarImages& images, const QString& name, const std::vector<QByteArray>& photos, bool bold,
               const QImage* icon) {
  std::vector<NodeP> items;
  if (icon) {
    items.push_back(std::make_shared<Image>(*icon, kNameIcon, kNameIcon));
    items.push_back(hgap(3));
  }
  items.push_back(avatarRow(images, photos, 14));
  items.push_back(expanded(text(name, style(9, bold))));
  return row(items, Cross::center);
}

// One award colour drives the whole card: badge gradient, value text, border and background tint.
// The icon is drawn as it comes, so the caller has to prepare it in a colour that shows on the
// badge; turnierSummary() uses white.
NodeP turnierAwardCard(AvatarImages& images, const PdfTurnierAward& a, const QImage& icon) {
  const QColor c = a.color;
  auto badge = box(std::make_shared<Image>(icon, 22, 22));
  badge->width = 44;
  badge->height = 44;
  badge->alignment = std::make_pair(Align::center, Align::center);
  badge->deco.circle = true;
  badge->deco.gradient = Gradient{QPointF(0, 0), QPointF(1, 1), {{0.0, c}, {1.0, PdfFrame::darkened(c)}}};
  std::vector<NodeP> items{badge, hgap(12)};
  if (!a.avatars.empty()) {
    items.push_back(avatarRow(images, a.avatars, 26));
    items.push_back(hgap(8));
  }
  items.push_back(
      expanded(column({text(a.title, style(11, true)), gap(2), text(a.winner, style(9.5, true), Align::start, 2)})));
  items.push_back(hgap(10));
  items.push_back(text(a.value, style(16, true, c)));
  auto card = box(row(items, Cross::center));
  card->padding = Insets::all(12);
  card->margin = Insets::only(0, 0, 0, 10);
  card->deco.radius = 14;
  // A copy is needed because only the border becomes 40 percent opaque; the badge and the value
  // keep the full colour.
  QColor border = c;
  border.setAlphaF(0.4f);
  card->deco.borderWidth = 1;
  card->deco.borderColor = border;
  // Runs from left to right, as both points share the same height, and fades from a 16 percent
  // tint to 4 percent. The badge gradient runs diagonally instead.
  card->deco.gradient =
      Gradient{QPointF(0, 0.5), QPointF(1, 0.5), {{0.0, PdfFrame::tint(c, 0.16)}, {1.0, PdfFrame::tint(c, 0.04)}}};
  card->tag = QStringLiteral("turnier-award");
  return card;
}

// Heading, rows and widths are built separately and must agree in number and order: four leading
// columns, one per tie-break label, then difference and points. Two labels therefore make eight
// columns. The medals array must hold gold, silver and bronze in that order, since it is indexed
// by rank.
NodeP standingsTable(AvatarImages& images, const PdfTurnierLabels& L, const std::vector<PdfTurnierStanding>& standings,
                     const QStringList& tieBreakLabels, const QImage medals[3]) {
  auto cell = [](NodeP content, Align a) { return cellBox(std::move(content), kCellInset, a, Align::center); };
  // With tie-break columns the headers are smaller, so that "Fein-Buchholz" keeps to one line.
  const double headSize = tieBreakLabels.isEmpty() ? 9 : 8;
  auto t = [](const QString& s, bool bold, Align a = Align::center) { return text(s, style(9, bold), a); };
  auto head = [&](const QString& s, Align a = Align::center) { return cell(text(s, style(headSize, true), a), a); };
  std::vector<TableRow> rows;
  TableRow header;
  header.cells = {head(QStringLiteral("Pos.")), head(L.playerLabel, Align::start), head(L.gamesLabel),
                  head(L.winsLabel)};
  for (const auto& label : tieBreakLabels) header.cells.push_back(head(label));
  header.cells.push_back(head(QStringLiteral("Diff")));
  header.cells.push_back(head(L.pointsForLabel));
  header.fill = pdfc::headerEE;
  rows.push_back(header);
  const QColor medalColors[3] = {kMedalGold, kMedalSilver, kMedalBronze};
  for (const auto& s : standings) {
    // This test guards every use of rank - 1 as an index, so rank 0 or 4 gets neither tint nor
    // trophy. Ranks are taken as given: two entries that share rank 1 are both shown in gold.
    const bool medal = s.rank >= 1 && s.rank <= 3;
    TableRow r;
    if (medal) r.fill = PdfFrame::tint(medalColors[s.rank - 1], 0.3);
    r.cells = {cell(t(QString::number(s.rank), false), Align::center),
               cell(nameCell(images, s.name, s.avatars, medal, medal ? &medals[s.rank - 1] : nullptr), Align::start),
               cell(t(QString::number(s.games), false), Align::center),
               cell(t(QString::number(s.wins), false), Align::center)};
    // The labels decide the number of cells. An entry with fewer tie-break values is filled up
    // with empty cells and surplus values are ignored, so the row still matches the heading.
    for (int i = 0; i < tieBreakLabels.size(); ++i)
      r.cells.push_back(cell(t(i < s.tieBreaks.size() ? s.tieBreaks[i] : QString(), false), Align::center));
    // QString::number writes the minus sign itself, so only positive values need a sign added: 5
    // prints as +5, -3 as -3 and 0 as 0.
    r.cells.push_back(
        cell(t((s.diff > 0 ? QStringLiteral("+") : QString()) + QString::number(s.diff), false), Align::center));
    r.cells.push_back(cell(t(QString::number(s.pointsFor), false), Align::center));
    rows.push_back(r);
  }
  // Each figure's column as wide as its heading on one line ("Victoires"
  // is not broken inside the word), or its widest figure; the names take
  // what is left.
  std::vector<ColumnWidth> widths{ColumnWidth::flexWidth(0.9), ColumnWidth::flexWidth(4), ColumnWidth::natural(),
                                  ColumnWidth::natural()};
  for (int i = 0; i < tieBreakLabels.size(); ++i) widths.push_back(ColumnWidth::natural());
  widths.push_back(ColumnWidth::natural());
  widths.push_back(ColumnWidth::natural());
  auto table = std::make_shared<Table>(widths, rows);
  table->headerRows = 1;
  table->borderWidth = 0.5;
  table->tag = QStringLiteral("standings");
  return table;
}

// The head of every round page: logo, tournament name, document title, rule, round heading.
NodeP roundHead(const QString& tournamentName, const QString& title, const QString& heading) {
  std::vector<NodeP> top;
  const QImage logo = PdfFrame::logo();
  if (!logo.isNull()) {
    top.push_back(std::make_shared<Image>(logo, 22, 22));
    top.push_back(hgap(8));
  }
  top.push_back(expanded(text(tournamentName, style(12, true, pdfc::grey616))));
  top.push_back(text(title, style(10, false, pdfc::grey757)));
  return tagged(column({row(top, Cross::center), rule(0.5, pdfc::lineBD), text(heading, style(20, true, kRoundAccent))},
                       Cross::stretch),
                QStringLiteral("round-head"));
}

// Holds plain pointers and owns no text, so the strings must outlive it, as string literals do.
// They are UTF-8 and have to go through QString::fromUtf8, or umlauts and dashes come out garbled.
struct Tip {
  const char* heading;
  std::vector<const char*> tips;
};

// German in every language.
const std::vector<Tip>& tips() {
  // Built on the first call and kept until the program ends, which is why a reference can be
  // handed out.
  static const std::vector<Tip> t{
      {"Helfer einplanen",
       {"Schon 2–3 Helfer entlasten enorm: Anmeldung/Startgeld, Ergebnisannahme, Verpflegung, Auf- und Abbau.",
        "Die wichtigste Rolle ist die Ergebnisannahme – dort entsteht sonst der größte Stau."}},
      {"Ergebnisse entgegennehmen",
       {"Lege vorher fest, wie Ergebnisse zu dir kommen: Zettel am Tisch, Zuruf oder die Spieler tippen selbst in der "
        "App ein.",
        "Mit der App tragen Spieler ihr eigenes Ergebnis direkt am Platz ein (auch per Sprachassistent) – das spart "
        "dir das Abtippen."}},
      {"Allein leiten",
       {"Nutze die Selbsteingabe der Spieler und die Anzeigetafel, damit du nicht ständig gefragt wirst.",
        "Bereite Bahn-/Platznummern vor und drucke die erste Runde aus."}},
      {"Typische Fehler vermeiden",
       {"Nicht zu früh auslosen, solange noch Anmeldungen offen sind.",
        "Ergebnisse nicht vertauschen – im Zweifel kurz nachfragen.",
        "Bahnen vorher zuteilen, sonst gibt es zu Beginn einen Stau."}},
      {"Wenn Spieler/Teams fehlen",
       {"Tauchen weniger auf: betroffene Anmeldungen entfernen oder auf die Warteliste setzen – freie Plätze rücken "
        "automatisch nach.",
        "Bei ungerader Zahl vergibt die Auslosung automatisch Freilose."}},
      {"Wenn mehr kommen als geplant",
       {"Zusätzliche auf die Warteliste setzen – oder übrige Spieler auf die Teams verteilen: aus einem Doublette wird "
        "ein Triplette, oder ein Solo-Spieler stellt ein Team und wirft mit 6 Kugeln.",
        "So startet das Turnier trotzdem pünktlich."}},
  };
  return t;
}

}  // namespace

// Copies the same list that firstTournamentTips() prints, so the text offered as data and the text
// on the sheet cannot drift apart. Section and bullet order are kept.
std::vector<FirstTournamentTip> firstTournamentTipTexts() {
  std::vector<FirstTournamentTip> out;
  for (const auto& t : tips()) {
    FirstTournamentTip tip;
    tip.heading = QString::fromUtf8(t.heading);
    for (const char* b : t.tips) tip.bullets << QString::fromUtf8(b);
    out.push_back(tip);
  }
  return out;
}

PdfDocument PdfDocuments::turnierSummary(const PdfTurnierSummaryArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // Runs parallel to the awards: icons[i] belongs to a.awards[i], so both must keep the same order
  // and length. White is chosen to stand out on the coloured badge.
  std::vector<QImage> icons;
  for (const auto& aw : a.awards) icons.push_back(PdfFrame::iconImage(aw.icon, pdfc::white));
  const QImage medals[3] = {nameTrophy(kMedalGold), nameTrophy(kMedalSilver), nameTrophy(kMedalBronze)};
  const auto& L = a.labels;
  std::vector<NodeP> content{PdfFrame::header(documentTitle(L.title, a.tournament), date), gap(16)};
  if (!a.stats.empty()) {
    content.push_back(text(L.statisticsHeading, style(14, true)));
    content.push_back(gap(8));
    for (const auto& s : a.stats) content.push_back(pdfSummaryStatLine(s));
    content.push_back(gap(16));
  }
  content.push_back(text(L.standingsHeading, style(14, true)));
  content.push_back(gap(8));
  // One cache serves the standings table and the award cards, so it has to be declared before
  // both.
  AvatarImages images;
  content.push_back(standingsTable(images, L, a.standings, a.tieBreakLabels, medals));
  if (!a.awards.empty()) {
    content.push_back(gap(16));
    std::vector<NodeP> awards{text(L.awardsHeading, style(14, true)), gap(8)};
    for (size_t i = 0; i < a.awards.size(); ++i) awards.push_back(turnierAwardCard(images, a.awards[i], icons[i]));
    // The awards move to the next page together when they fit on one, so no
    // card is left alone on a page of its own; more than a page flows on.
    auto block = column(awards, Cross::stretch);
    // Must equal the width that addFlowing() offers with its margin of 32, otherwise names wrap
    // differently here and the measured height is wrong.
    const double width = kA4Width - 2 * 32;
    // The open-ended height makes the layout report what the block really needs, compared with
    // about 778 pt between the margins. A card takes at least 78 pt (44 badge, 24 padding, 10
    // margin), so nine cards can still stay together while ten already need 780 and are added one
    // by one.
    if (block->layout(Constraints{width, width, 0, kInf}).height() <= kA4Height - 2 * 32)
      content.push_back(keepTogether(block));
    else content.insert(content.end(), awards.begin(), awards.end());
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileSummary)));
}

// Prints the rounds in the order given, one table each, followed by the log sections. All rounds
// share one avatar cache and one trophy image.
PdfDocument PdfDocuments::turnierHistory(const PdfTurnierHistoryArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  const QImage trophy = nameTrophy(kHistoryTrophy);
  std::vector<NodeP> content{PdfFrame::header(documentTitle(a.title, a.tournament), date), gap(16)};
  AvatarImages images;
  for (const auto& r : a.rounds) {
    content.push_back(text(r.heading, style(12, true)));
    content.push_back(gap(4));
    std::vector<TableRow> rows;
    for (const auto& m : r.matches) {
      const bool aWon = m.teamAWon.value_or(false);
      // The result has three states, and an unset one must not count as a win for side B. A plain
      // negation of aWon would do just that and put a trophy on a game that is still open.
      const bool bWon = m.teamAWon.has_value() && !*m.teamAWon;
      TableRow tr;
      tr.cells.push_back(cellBox(nameCell(images, m.teamA, m.avatarsA, aWon, aWon ? &trophy : nullptr), kCellInset));
      // A missing second team marks a bye: the middle cell then shows the bye label in place of
      // the score, and the last cell is filled with an empty gap because the table expects three
      // cells per row.
      tr.cells.push_back(
          cellBox(text(m.teamB ? m.score : a.byeLabel, style(9), Align::center), kCellInset, Align::center));
      if (m.teamB)
        tr.cells.push_back(cellBox(nameCell(images, *m.teamB, m.avatarsB, bWon, bWon ? &trophy : nullptr), kCellInset));
      else tr.cells.push_back(cellBox(hgap(0), kCellInset));
      rows.push_back(tr);
    }
    // The shares of 3, 1.3 and 3 split the 531.28 pt between the margins into about 218, 95 and
    // 218, so both teams get equal room around the score.
    auto t = std::make_shared<Table>(
        std::vector<ColumnWidth>{ColumnWidth::flexWidth(3), ColumnWidth::flexWidth(1.3), ColumnWidth::flexWidth(3)},
        rows);
    t->borderWidth = 0.5;
    // A round without matches keeps its heading and shows no table.
    if (!rows.empty()) content.push_back(t);
    content.push_back(gap(12));
  }
  if (!a.logSections.empty()) {
    content.push_back(gap(8));
    content.push_back(text(a.logTitle, style(13, true)));
    content.push_back(gap(6));
    for (const auto& s : a.logSections) {
      content.push_back(text(s.heading, style(11, true)));
      content.push_back(gap(2));
      for (const auto& msg : s.messages) content.push_back(bullet(text(msg, style(9))));
      content.push_back(gap(8));
    }
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileGameHistory)));
}

PdfDocument PdfDocuments::winLoss(const PdfWinLossArgs& a) {
  // Each round adds its own pages, so an empty list would leave the document without content; the
  // caller gets an error instead.
  if (a.rounds.empty()) throw ArgumentError(QStringLiteral("no rounds to print"), QStringLiteral("rounds"));
  PdfFrame::theme();
  Document doc;
  // Every round is added as a flow of its own with its own head, so its pages can be used apart
  // from the others.
  for (const auto& r : a.rounds) {
    std::vector<NodeP> content{roundHead(a.tournament.name, a.title, r.heading), gap(12)};
    for (const auto& g : r.groups) {
      std::vector<NodeP> items;
      for (const auto& team : g.teams) items.push_back(text(QStringLiteral("• ") + team, style(11)));
      // Each team is a separate item, so lines break between teams. 12 pt separate neighbours and
      // 2 pt separate lines.
      auto wrap = std::make_shared<Wrap>(items);
      wrap->spacing = 12;
      wrap->runSpacing = 2;
      // The number in brackets is counted from the list itself, so a group without teams still
      // prints its heading with (0).
      content.push_back(text(g.heading + QStringLiteral("  (") + QString::number(g.teams.size()) + QLatin1Char(')'),
                             style(13, true)));
      content.push_back(gap(2));
      content.push_back(wrap);
      content.push_back(gap(10));
    }
    doc.addFlowing({false, 32}, content);
  }
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.title));
}

PdfDocument PdfDocuments::roundInfo(const PdfRoundInfoArgs& a) {
  if (a.rounds.empty()) throw ArgumentError(QStringLiteral("no rounds to print"), QStringLiteral("rounds"));
  PdfFrame::theme();
  const Language lang = dateLanguage(a.locale);
  const auto& L = a.labels;
  // Date and time are formatted separately, because each pattern follows the conventions of the
  // language; both use the language looked up once above.
  auto stamp = [&](const Timestamp& t) {
    return formatDate(u"yMd", lang, t) + QLatin1Char(' ') + formatDate(u"Hm", lang, t);
  };
  Document doc;
  for (const auto& r : a.rounds) {
    std::vector<NodeP> content{roundHead(a.tournament.name, L.title, r.heading)};
    // The note belongs to the round heading, so it is added before the 12 pt gap that separates
    // the head from the body.
    if (r.manualPairing) {
      auto note = box(text(QStringLiteral("• ") + L.manualPairingLabel, style(11, false, pdfc::grey616)));
      note->padding = Insets::only(0, 4, 0, 0);
      content.push_back(note);
    }
    content.push_back(gap(12));
    if (!r.logMessages.isEmpty()) {
      content.push_back(text(L.drawHeading, style(13, true)));
      content.push_back(gap(4));
      for (const auto& m : r.logMessages) content.push_back(bullet(text(m, style(11))));
      content.push_back(gap(12));
    }
    content.push_back(text(L.pairingsHeading, style(13, true)));
    content.push_back(gap(4));
    for (const auto& p : r.pairings) {
      QString status;
      // The order of the tests matters. A missing opponent means a bye whatever the scores say,
      // one missing score leaves the game open, and the last branch may read both optionals
      // because the earlier ones have ruled out empty values. Scores of 13 and 7 print as 13 : 7.
      if (!p.teamB) status = L.byeLabel;
      else if (!p.scoreA || !p.scoreB) status = L.openLabel;
      else status = QString::number(*p.scoreA) + QStringLiteral(" : ") + QString::number(*p.scoreB);
      const QString teams = p.teamB ? p.teamA + QStringLiteral("  –  ") + *p.teamB : p.teamA;
      // Collected in a list so that join() puts separators only between details that exist. With a
      // lane and no times there is just the lane, and with nothing at all the second line is left
      // out.
      QStringList details;
      if (p.lane) details << *p.lane;
      if (p.playedAt) details << L.recordedLabel + QStringLiteral(": ") + stamp(*p.playedAt);
      if (p.changedAt) details << L.changedLabel + QStringLiteral(": ") + stamp(*p.changedAt);
      // The status keeps its own width while the team names take the rest and may wrap; aligning
      // at the start keeps the status level with the first line of the names.
      std::vector<NodeP> lines{
          row({expanded(text(teams, style(12))), hgap(8), text(status, style(12, true))}, Cross::start)};
      if (!details.isEmpty()) {
        auto d = box(text(details.join(QStringLiteral("   ·   ")), style(9, false, pdfc::grey757)));
        d->padding = Insets::only(0, 2, 0, 0);
        lines.push_back(d);
      }
      auto b = box(column(lines, Cross::stretch));
      b->padding = Insets::only(0, 0, 0, 6);
      b->margin = Insets::only(0, 0, 0, 6);
      b->deco.borderWidth = 0.5;
      b->deco.borderColor = pdfc::greyE0;
      // Turns the border into a single line under the pairing. The 6 pt padding lies above that
      // line and the 6 pt margin below it.
      b->deco.bottomBorderOnly = true;
      b->tag = QStringLiteral("pairing");
      content.push_back(b);
    }
    doc.addFlowing({false, 32}, content);
  }
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, L.title));
}

PdfDocument PdfDocuments::firstTournamentTips(const PdfFirstTournamentTipsArgs& a) {
  PdfFrame::theme();
  std::vector<NodeP> head;
  const QImage productLogo = PdfFrame::logo();
  if (!productLogo.isNull()) {
    head.push_back(std::make_shared<Image>(productLogo, 30, 30));
    head.push_back(hgap(8));
  }
  head.push_back(text(QStringLiteral("Kugelix"), style(13, true, pdfc::green388)));
  // Takes up the free width, so the organization name and logo end up at the right edge. Either of
  // them may be missing without moving the other side.
  head.push_back(spacer());
  if (!a.organizationName.isEmpty()) head.push_back(text(a.organizationName, style(13, true)));
  const QImage orgLogo = PdfFrame::photoImage(a.logo);
  if (!orgLogo.isNull()) {
    head.push_back(hgap(8));
    head.push_back(std::make_shared<Image>(orgLogo, 30, 30));
  }
  std::vector<NodeP> content{row(head, Cross::center), gap(14), text(a.title, style(18, true))};
  // The title comes from the arguments and may be in another language, while these sections print
  // in German.
  for (const auto& section : tips()) {
    content.push_back(gap(12));
    content.push_back(text(QString::fromUtf8(section.heading), style(13, true, pdfc::green2E7)));
    content.push_back(gap(4));
    for (const char* tip : section.tips) {
      // The bullet is a text of its own beside an expanded one, so wrapped lines start under the
      // first word and not under the bullet.
      auto line = box(row({text(QStringLiteral("•  "), style(11)), expanded(text(QString::fromUtf8(tip), style(11)))},
                          Cross::start));
      line->padding = Insets::only(4, 0, 0, 4);
      content.push_back(line);
    }
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  // No tournament is involved here, so the sheet title takes the place of the tournament name in
  // the file name.
  return finish(doc, PdfFrame::safeFileBase(a.title, a.delivery.fileLabel(texts::pdf::fileTips)));
}

}  // namespace kx
