// Documents of a pyramid ladder: ranking, pyramid, trophies and game history.
#include <QHash>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/design/glyphs.h"
#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "l10n/texts/pdf_texts.h"
#include "l10n/date_format.h"

namespace kx {

using namespace pdfl;

namespace {

// Gold and its pale fill mark the card of the player in position 1. The two greys colour the
// initials that stand in for a missing photo on trophy cards.
const QColor kLeaderGold(0xFF, 0xA0, 0x00);
const QColor kLeaderFill(0xFF, 0xF8, 0xE1);
const QColor kTrophyGrey(0x42, 0x42, 0x42);
const QColor kTrophyCircle(0xE0, 0xE0, 0xE0);
// Gradient stops of the champion card at 0, 0.5 and 1, in this order.
const QColor kChampionPurple1(0x4A, 0x3B, 0x73);
const QColor kChampionPurple2(0x2A, 0x21, 0x42);
const QColor kChampionPurple3(0x1C, 0x17, 0x30);
const QColor kChampionSubtitle(0xBC, 0xB6, 0xCC);

QString dash() { return QStringLiteral("—"); }

// First letters of the trimmed first and last name; "?" for none.
QString nameInitials(const db::Player& p) {
  // Blank names add nothing: "anna" with an empty last name gives "A", and two blank names give
  // "?", so the circle is not left without text.
  QString s;
  const QString f = p.firstName.trimmed(), l = p.lastName.trimmed();
  if (!f.isEmpty()) s += f.left(1);
  if (!l.isEmpty()) s += l.left(1);
  s = s.toUpper();
  return s.isEmpty() ? QStringLiteral("?") : s;
}

NodeP initialsCircle(const QString& initials, double size, double fontSize, const QColor& fg, const QColor& bg) {
  auto b = box(text(initials, style(fontSize, true, fg)));
  b->width = size;
  b->height = size;
  b->alignment = std::make_pair(Align::center, Align::center);
  b->deco.circle = true;
  b->deco.color = bg;
  return b;
}

NodeP photoCircle(const QImage& img, double size) { return std::make_shared<Image>(img, size, size, Fit::cover, true); }

// A null image means that no photo is stored for the player's id. Both avatar helpers test
// isNull() and then draw initials, so a missing photo is no error.
QImage playerPhoto(const db::Player& p, const PdfPhotoMap& photos) {
  auto it = photos.find(p.id);
  if (it == photos.end()) return {};
  return PdfFrame::photoImage(*it);
}

// The size of 34 is also that of the circle in emptySlotCard. Change them together, or taken and
// free slots no longer match.
NodeP pyramidAvatar(const db::Player& p, const PdfPhotoMap& photos) {
  const QImage img = playerPhoto(p, photos);
  if (!img.isNull()) return photoCircle(img, 34);
  return initialsCircle(nameInitials(p), 34, 13, pdfc::green1B5, pdfc::greenC8);
}

// The letters scale with the circle at 0.4 of its size: 24.8 for the champion's 62 and 7.2 for the
// 18 of an award card.
NodeP trophyAvatar(const db::Player& p, const PdfPhotoMap& photos, double s) {
  const QImage img = playerPhoto(p, photos);
  if (!img.isNull()) return photoCircle(img, s);
  return initialsCircle(nameInitials(p), s, 0.4 * s, kTrophyGrey, kTrophyCircle);
}

// The leader is recognised by currentPosition 1, not by row or slot. That one flag picks the star,
// the fill, the border and the tag, so the card's look and its tag agree.
NodeP slotCard(const TournamentWithPlayer& tp, const PdfPhotoMap& photos) {
  const bool leader = tp.participant.currentPosition == 1;
  std::vector<NodeP> posRow;
  if (leader) {
    posRow.push_back(text(QStringLiteral("★"), style(11, false, kLeaderGold)));
    posRow.push_back(hgap(3));
  }
  posRow.push_back(text(QStringLiteral("#") + QString::number(tp.participant.currentPosition), style(10, true)));
  auto content = column(
      {row(posRow, Cross::center), gap(4), pyramidAvatar(tp.player, photos), gap(4),
       text(tp.player.firstName, style(9), Align::center, 1), text(tp.player.lastName, style(10), Align::center, 1)},
      Cross::center);
  auto card = box(content);
  card->width = 110;
  card->padding = Insets::all(6);
  card->deco.radius = 6;
  card->deco.color = leader ? kLeaderFill : pdfc::greenE8;
  card->deco.borderWidth = leader ? 1.0 : 0.5;
  card->deco.borderColor = leader ? kLeaderGold : pdfc::green388;
  card->tag = leader ? QStringLiteral("slot-leader") : QStringLiteral("slot");
  return card;
}

// Repeats the width, padding and corner radius of slotCard so that free and taken slots line up in
// a row. A thin line takes the place of the name, and the "#" has no number because nobody holds
// the position.
NodeP emptySlotCard() {
  auto circle = box();
  circle->width = 34;
  circle->height = 34;
  circle->deco.circle = true;
  circle->deco.borderWidth = 0.5;
  circle->deco.borderColor = pdfc::lineBD;
  auto line = box();
  line->width = 80;
  line->height = 0.6;
  line->deco.color = pdfc::lineBD;
  auto body = column({circle, gap(8), line, gap(12)}, Cross::center);
  auto content = column({text(QStringLiteral("#"), style(10, true, pdfc::grey757)), gap(4), body}, Cross::center);
  auto card = box(content);
  card->width = 110;
  card->padding = Insets::all(6);
  card->deco.radius = 6;
  card->deco.color = pdfc::white;
  card->deco.borderWidth = 0.5;
  card->deco.borderColor = pdfc::lineBD;
  card->tag = QStringLiteral("slot-empty");
  return card;
}

// A ready-made valueText wins over the number and is printed without prefix or suffix. Otherwise
// the number is put together: prefix "+", value 12.5, one decimal and suffix " P" give "+12.5 P".
// A missing value counts as 0 and negative decimals as none. QString::number writes a decimal
// point whatever the language.
QString awardValue(const Award& a) {
  if (a.valueText) return *a.valueText;
  return a.prefix + QString::number(a.value.value_or(0.0), 'f', std::max(0, a.decimals)) + a.suffix;
}

// Shows the photo and name of winner() alone, whereas awardCard lists the names of all winners.
// The icon arrives already coloured and is used twice, as the emblem and as the watermark.
NodeP championCard(const Award& a, const QImage& icon, const PdfPhotoMap& photos) {
  const db::Player& w = a.winner();
  auto ring = box(trophyAvatar(w, photos, 62));
  // The padding is the 2.5 border plus 3 of clear space, so the ring does not touch the photo. If
  // the border width changes, change the 2.5 here as well.
  ring->padding = Insets::all(3 + 2.5);
  ring->deco.circle = true;
  ring->deco.borderWidth = 2.5;
  ring->deco.borderColor = pdfc::gold;
  TextStyle title = style(11, true, pdfc::gold);
  title.letterSpacing = 2.2;
  auto content = padded(
      column({std::make_shared<Image>(icon, 44, 44), gap(8), text(a.title.toUpper(), title, Align::center), gap(12),
              ring, gap(10), text(db::PlayerDisplayName::displayName(w), style(20, true, pdfc::white), Align::center),
              gap(3), text(a.subtitle, style(10, false, kChampionSubtitle), Align::center)},
             Cross::center),
      Insets::only(20, 22, 20, 22));
  Decoration d;
  d.radius = 20;
  d.gradient = Gradient{
      QPointF(0, 1), QPointF(1, 0), {{0.0, kChampionPurple1}, {0.5, kChampionPurple2}, {1.0, kChampionPurple3}}};
  // The same icon, large and at 8 % opacity, so that the text over it stays readable. The offset
  // moves it away from its corner.
  auto watermark = std::make_shared<Image>(icon, 150, 150);
  watermark->opacity = 0.08;
  auto card = std::make_shared<Layered>(content, d, watermark, QPointF(16, -22));
  card->tag = QStringLiteral("champion-card");
  return card;
}

// The disc, the value, the border and the background are all derived from the award's own colour,
// so a new award needs no colours here.
NodeP awardCard(const Award& a, const QImage& icon, const PdfPhotoMap& photos) {
  const QColor c = a.color;
  auto disc = box(std::make_shared<Image>(icon, 23, 23));
  disc->width = 46;
  disc->height = 46;
  disc->alignment = std::make_pair(Align::center, Align::center);
  disc->deco.circle = true;
  disc->deco.gradient = Gradient{QPointF(0, 1), QPointF(1, 0), {{0.0, c}, {1.0, PdfFrame::darkened(c)}}};
  QStringList names;
  // A shared award names each of its winners, joined by commas, but the avatar beside them is that
  // of winner() alone.
  for (const auto& p : a.winners) names << db::PlayerDisplayName::displayName(p);
  auto winners = row({trophyAvatar(a.winner(), photos, 18), hgap(5),
                      expanded(text(names.join(QStringLiteral(", ")), style(9.5, true), Align::start, 2))},
                     Cross::center);
  auto middle = column(
      {text(a.title, style(11, true)), gap(1), text(a.subtitle, style(8.5, false, pdfc::grey616)), gap(5), winners},
      Cross::start);
  auto content =
      row({disc, hgap(12), expanded(middle), hgap(10), text(awardValue(a), style(20, true, c))}, Cross::center);
  auto card = box(content);
  card->padding = Insets::all(12);
  card->margin = Insets::only(0, 0, 0, 10);
  card->deco.radius = 14;
  // Works on a copy because the value text and the gradients need the colour at its full opacity.
  QColor border = c;
  border.setAlphaF(0.4f);
  card->deco.borderWidth = 1;
  card->deco.borderColor = border;
  card->deco.gradient =
      Gradient{QPointF(0, 0.5), QPointF(1, 0.5), {{0.0, PdfFrame::tint(c, 0.18)}, {1.0, PdfFrame::tint(c, 0.05)}}};
  card->tag = QStringLiteral("award-card");
  return card;
}

// A move from 5 to 3 reads "#5→#3"; an unchanged position 4 reads just "#4".
QString positionText(int64_t before, int64_t after) {
  if (before == after) return QStringLiteral("#") + QString::number(before);
  return QStringLiteral("#") + QString::number(before) + QStringLiteral("→#") + QString::number(after);
}

// A null player prints a dash in place of the name but keeps the positions, which come from the
// game and not from the player. The winner gets the trophy and bold text.
NodeP sideCell(const db::Player* p, bool won, int64_t before, int64_t after, const QImage& trophy) {
  const QString name = p ? db::PlayerDisplayName::displayName(*p) : dash();
  std::vector<NodeP> items;
  if (won) {
    items.push_back(std::make_shared<Image>(trophy, 11, 11));
    items.push_back(hgap(3));
  }
  items.push_back(expanded(text(name + QStringLiteral("  ") + positionText(before, after), style(9, won))));
  return padded(row(items, Cross::center), Insets::only(4, 3, 4, 3));
}

}  // namespace

PdfDocument PdfDocuments::ranking(const PdfRankingArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // Sorts a copy, since the arguments are const. The stable sort leaves players with equal
  // positions in the order they came in.
  auto participants = a.participants;
  std::stable_sort(participants.begin(), participants.end(), [](const auto& x, const auto& y) {
    return x.participant.currentPosition < y.participant.currentPosition;
  });
  // Indexed by player id so that each table row finds its numbers without a search. If an id
  // occurs twice, the later entry replaces the earlier one.
  QHash<QString, PlayerStats> stats;
  for (const auto& [id, s] : a.stats.entries) stats.insert(id, s);
  const auto& L = a.labels;
  TextTableSpec spec;
  // The header, the alignments and the cells of each row are matched by index. A new column needs
  // an entry at the same place in all three.
  spec.header = {QStringLiteral("Pos."), L.playerLabel,    L.gamesLabel,         L.winsLabel,
                 L.lossesLabel,          L.pointsForLabel, L.pointsAgainstLabel, QStringLiteral("Diff")};
  spec.align = {Align::center, Align::start, Align::end, Align::end, Align::end, Align::end, Align::end, Align::end};
  spec.headerStyle = style(10, true);
  spec.cellStyle = style(10);
  spec.headerFill = pdfc::headerEE;
  spec.borderWidth = 1;
  for (const auto& tp : participants) {
    // A player without an entry gets a default-constructed PlayerStats and so still appears in the
    // ranking.
    const PlayerStats s = stats.value(tp.player.id);
    // The last cell is derived here: 39 points for and 26 against give 13, and the reverse gives
    // -13.
    spec.rows.push_back({QString::number(tp.participant.currentPosition), db::PlayerDisplayName::listName(tp.player),
                         QString::number(s.played), QString::number(s.wins), QString::number(s.losses),
                         QString::number(s.pointsFor), QString::number(s.pointsAgainst),
                         QString::number(s.pointsFor - s.pointsAgainst)});
  }
  Document doc;
  doc.addFlowing({false, 32},
                 {PdfFrame::header(documentTitle(L.rankingTitle, a.tournament), date), gap(16), textTable(spec)});
  // The title on the page comes from the caller's labels, the one in the file name from the
  // delivery language. The two can therefore be in different languages.
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::rankingTitle)));
}

PdfDocument PdfDocuments::pyramid(const PdfPyramidArgs& a, const PdfPhotoMap& photos) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // The highest occupied row sets the height of the pyramid. Without participants it stays 0 and
  // the page carries just its header. Rows are counted from 1, so a participant with a currentRow
  // below 1 is not drawn.
  int64_t rows = 0;
  for (const auto& tp : a.participants) rows = std::max(rows, tp.participant.currentRow);
  std::vector<NodeP> rowNodes;
  for (int64_t r = 1; r <= rows; ++r) {
    // Holds pointers into a.participants, which stays unchanged for the whole call, so nothing is
    // copied.
    std::vector<const TournamentWithPlayer*> inRow;
    for (const auto& tp : a.participants)
      if (tp.participant.currentRow == r) inRow.push_back(&tp);
    std::stable_sort(inRow.begin(), inRow.end(),
                     [](auto* x, auto* y) { return x->participant.currentSlot < y->participant.currentSlot; });
    std::vector<NodeP> cards;
    for (auto* tp : inRow) cards.push_back(slotCard(*tp, photos));
    // Row r has r slots: row 4 with three players gets one empty card, and a row without players
    // gets r of them. With five players in row 4 the difference is -1 and is clamped to 0, while
    // the five cards are still drawn. Empty cards follow the taken ones.
    const int64_t empty = std::clamp<int64_t>(r - int64_t(inRow.size()), 0, r);
    for (int64_t i = 0; i < empty; ++i) cards.push_back(emptySlotCard());
    // Cards that do not fit side by side continue on a further line. Four cards need 4 * 110 + 3 *
    // 6 = 458.
    auto wrap = std::make_shared<Wrap>(cards);
    wrap->spacing = 6;
    wrap->runSpacing = 6;
    wrap->align = Align::center;
    auto rowNode = padded(column({text(a.labels.rowLabel + QLatin1Char(' ') + QString::number(r),
                                       style(9, false, pdfc::grey616), Align::center),
                                  gap(3), wrap},
                                 Cross::center),
                          Insets::symmetric(0, 4));
    rowNode->tag = QStringLiteral("pyramid-row");
    rowNodes.push_back(rowNode);
  }
  // A pyramid taller than its page shrinks as a whole: no row is cut off.
  auto drawing = std::make_shared<ScaleDown>(column(rowNodes, Cross::center));
  drawing->tag = QStringLiteral("pyramid");
  // The expanded part gives the drawing the height left below the header and the gap. ScaleDown
  // needs that limit to know how far to shrink, which is why this document uses a fixed page and
  // not a flowing one.
  auto page = std::make_shared<Flex>(
      false, std::vector<NodeP>{PdfFrame::header(documentTitle(a.labels.pyramidTitle, a.tournament), date), gap(24),
                                expanded(aligned(drawing, Align::center, Align::start))});
  page->cross = Cross::stretch;
  page->mainMax = true;
  Document doc;
  doc.addFixed({false, 32}, page);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::pyramidTitle)));
}

PdfDocument PdfDocuments::trophies(const PdfTrophiesArgs& a, const PdfPhotoMap& photos) {
  // Checked before any drawing, so a caller must not ask for this document without at least one
  // award.
  if (a.awards.empty()) throw ArgumentError(QStringLiteral("no awards to print"), QStringLiteral("awards"));
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // Icons are kept per kind, so awards of the same kind share the one inserted last. The
  // champion's is gold for the dark card, the others white for their coloured discs.
  QHash<int, QImage> icons;
  for (const auto& aw : a.awards)
    icons.insert(int(aw.kind), PdfFrame::iconImage(aw.icon, aw.kind == AwardKind::champion ? pdfc::gold : pdfc::white));
  // The pointers refer into a.awards, and the second loop tells the champion apart by address, not
  // by kind. The large card is therefore not repeated in the list below it. With several champion
  // awards the last one gets that card and the earlier ones stay in the list.
  const Award* champion = nullptr;
  std::vector<const Award*> others;
  for (const auto& aw : a.awards) {
    if (aw.kind == AwardKind::champion) champion = &aw;
  }
  for (const auto& aw : a.awards)
    if (&aw != champion) others.push_back(&aw);
  std::vector<NodeP> content{PdfFrame::header(documentTitle(a.labels.trophiesTitle, a.tournament), date), gap(20)};
  // A champion is optional; without one the ordinary cards start right below the header.
  if (champion) {
    content.push_back(championCard(*champion, icons.value(int(champion->kind)), photos));
    content.push_back(gap(14));
  }
  for (const Award* aw : others) content.push_back(awardCard(*aw, icons.value(int(aw->kind)), photos));
  Document doc;
  doc.addFlowing({false, 32}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::trophiesTitle)));
}

PdfDocument PdfDocuments::gamesHistory(const PdfGamesHistoryArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  const Language lang = dateLanguage(a.locale);
  // A copy again, sorted newest first. Games with the same time keep the order they came in.
  auto games = a.games;
  std::stable_sort(games.begin(), games.end(),
                   [](const auto& x, const auto& y) { return x.game.playedAt.micros() > y.game.playedAt.micros(); });
  // Rendered once and handed to each row, not drawn anew per game.
  const QImage trophy = PdfFrame::iconImage(IconGlyph{glyphs::trophy}, kHistoryTrophy);
  const auto& L = a.labels;
  // Uses the same padding as sideCell, so the text of plain and player cells starts at the same
  // inset.
  auto cell = [](const QString& s, bool bold, Align al) {
    auto b = box(text(s, style(9, bold), al));
    b->padding = Insets::only(4, 3, 4, 3);
    b->alignment = std::make_pair(al, Align::start);
    return NodeP(b);
  };
  std::vector<TableRow> rows;
  rows.push_back({{cell(L.dateLabel, true, Align::center), cell(L.challengerLabel, true, Align::start),
                   cell(L.opponentLabel, true, Align::start), cell(L.resultLabel, true, Align::center),
                   cell(L.notesLabel, true, Align::start)},
                  pdfc::headerEE});
  for (const auto& g : games) {
    // Each row marks exactly one side: the challenger if the winner's id is theirs, otherwise the
    // opponent. The null check comes first because the id is read through the pointer.
    const bool challengerWon = g.challenger && g.game.winnerId == g.challenger->id;
    rows.push_back(
        {{cell(formatDate(u"yMEd", lang, g.game.playedAt), false, Align::center),
          sideCell(g.challenger.get(), challengerWon, g.game.posChallengerBefore, g.game.posChallengerAfter, trophy),
          sideCell(g.opponent.get(), !challengerWon, g.game.posOpponentBefore, g.game.posOpponentAfter, trophy),
          cell(QString::number(g.game.scoreChallenger) + QLatin1Char(':') + QString::number(g.game.scoreOpponent),
               false, Align::center),
          cell(g.game.notes.value_or(QString()), false, Align::start)}});
  }
  // One share per cell, in the order of the header. They add up to 10.3, so each player column
  // gets 2.7 / 10.3, about 26 % of the width.
  auto table = std::make_shared<Table>(
      std::vector<ColumnWidth>{ColumnWidth::flexWidth(1.6), ColumnWidth::flexWidth(2.7), ColumnWidth::flexWidth(2.7),
                               ColumnWidth::flexWidth(1.3), ColumnWidth::flexWidth(2.0)},
      rows);
  // Must match the single header row pushed before the games.
  table->headerRows = 1;
  table->borderWidth = 1;
  Document doc;
  doc.addFlowing({false, 32}, {PdfFrame::header(documentTitle(L.title, a.tournament), date), gap(16), table});
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileGameHistory)));
}

}  // namespace kx
