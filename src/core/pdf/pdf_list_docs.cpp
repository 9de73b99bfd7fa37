// List documents: the registration list for the check-in desk, the player
// master list, the helper roster as grid and list, and event participants.
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/db/display_names.h"
#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "l10n/texts/pdf_texts.h"
#include "l10n/date_format.h"

namespace kx {

using namespace pdfl;

namespace {

// The alignment is passed on twice: to the text, for the lines inside the paragraph, and to the
// cell box, for the place of the paragraph in the cell. The 6 at each side is also counted in
// fitWidth, so the two must change together.
NodeP bodyCell(const QString& s, Align a = Align::start, double vPad = 9) {
  return cellBox(text(s, style(11), a), Insets::symmetric(6, vPad), a, Align::center);
}

// An empty square to tick by hand. There is no side inset because the square is centred in a
// column much wider than its 13 points. With the default padding it asks for 13 + 2 * 9 = 31
// points of height, with 3.5 only for 20, which is what makes the team tables denser.
NodeP checkCell(double vPad = 9) {
  auto sq = box();
  sq->width = 13;
  sq->height = 13;
  sq->deco.borderWidth = 1;
  sq->deco.borderColor = pdfc::grey616;
  sq->tag = QStringLiteral("check-box");
  return cellBox(sq, Insets::symmetric(0, vPad), Align::center, Align::center);
}

// The first row passed in is marked as the header whatever it holds, so callers must put the
// heading row first. `repeat` only decides whether that row is drawn again on continued pages.
std::shared_ptr<Table> listTable(std::vector<ColumnWidth> widths, std::vector<TableRow> rows, bool repeat) {
  auto t = std::make_shared<Table>(std::move(widths), std::move(rows));
  t->headerRows = 1;
  t->repeatHeader = repeat;
  t->borderWidth = 1;
  return t;
}

// A fixed column at least `minimum` wide that holds each text on one line in
// its style, with the cells' side insets (6 each) and the rules: a date or a
// fee heading must not break inside ("16.12.202/6").
double fitWidth(double minimum, const std::vector<std::pair<QString, TextStyle>>& texts) {
  double w = minimum;
  // The 12 is the two side insets of 6, the 2 leaves room for the rules. With a minimum of 66, a
  // text 58.3 wide gives 59 + 14 = 73 and widens the column, while one of 52 or less leaves it at
  // 66.
  for (const auto& [s, st] : texts) w = std::max(w, std::ceil(text(s, st)->naturalWidth()) + 12 + 2);
  return w;
}

// "12.50" for a fractional amount, "10" for a whole one.
QString euros(int64_t cents) {
  // Whole amounts take the integer path and get no decimals: 1000 gives "10", while 1205 goes on
  // to "12.05". QString::number writes a point whatever the locale.
  if (cents % 100 == 0) return QString::number(cents / 100);
  return QString::number(double(cents) / 100.0, 'f', 2);
}

}  // namespace

PdfDocument PdfDocuments::attendanceList(const AttendanceListArgs& a) {
  // Must come before any text is measured: it installs the font families, and fitWidth below
  // relies on real text widths.
  PdfFrame::theme();
  const auto& L = a.labels;
  const Language lang = dateLanguage(a.locale);
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  // Falls back to the "no team" label both when there is no team id and when the id has no name or
  // only a blank one. Sorting and grouping below use this name, not the id, so two ids with the
  // same name share a group.
  auto teamNameOf = [&](const TournamentWithPlayer& tp) {
    if (tp.participant.teamId) {
      const QString n = a.teamNames.value(*tp.participant.teamId).trimmed();
      if (!n.isEmpty()) return n;
    }
    return L.noTeam;
  };
  // Entries without a registration time show the time they were created, so the date column is
  // filled in every row.
  auto regDate = [&](const TournamentWithPlayer& tp) {
    return formatDate(u"yMd", lang, tp.participant.registeredAt.value_or(tp.participant.createdAt));
  };
  auto sorted = a.participants;
  {
    // Sort keys once: a big list would otherwise lower-case names in every comparison.
    struct Key {
      // Kept apart from the name so that the "no team" group can go last wherever its label would
      // fall in the alphabet.
      bool noTeam;
      QString team, last, first;
    };
    std::vector<std::pair<Key, TournamentWithPlayer>> keyed;
    keyed.reserve(sorted.size());
    for (auto& tp : sorted) {
      const QString team = teamNameOf(tp);
      keyed.push_back({{team == L.noTeam, team.toLower(), tp.player.lastName.toLower(), tp.player.firstName.toLower()},
                       std::move(tp)});
    }
    const bool grouped = a.grouped;
    // Grouped order is real teams first, then team name, last name, first name; ungrouped order
    // uses the last two only. The sort is stable, so people with equal names stay in the order
    // they were passed in.
    std::stable_sort(keyed.begin(), keyed.end(), [grouped](const auto& x, const auto& y) {
      if (grouped) {
        if (x.first.noTeam != y.first.noTeam) return !x.first.noTeam;
        if (x.first.team != y.first.team) return x.first.team < y.first.team;
      }
      if (x.first.last != y.first.last) return x.first.last < y.first.last;
      return x.first.first < y.first.first;
    });
    // The list is refilled from the sorted pairs; the lower-case keys are dropped with this block
    // and the rows keep their original spelling.
    sorted.clear();
    for (auto& k : keyed) sorted.push_back(std::move(k.second));
  }
  const bool teamRows = a.teamRows;
  // Team rows win when both options are set, so exactly one of the three layouts below is built.
  const bool grouped = a.grouped && !teamRows;
  // Measured over the heading and all dates in the list, each in its own style, so one width
  // serves every row. In the grouped layout it also has to serve several separate tables.
  std::vector<std::pair<QString, TextStyle>> dates{{L.date, style(10, true)}};
  for (const auto& tp : sorted) dates.push_back({regDate(tp), style(11)});
  const double dateWidth = fitWidth(66, dates);

  std::vector<NodeP> top;
  const QImage productLogo = PdfFrame::logo();
  // Without a logo its gap is left out too, so the name starts at the left edge.
  if (!productLogo.isNull()) {
    top.push_back(std::make_shared<Image>(productLogo, 30, 30));
    top.push_back(hgap(8));
  }
  top.push_back(text(QStringLiteral("Kugelix"), style(13, true, pdfc::green388)));
  // Takes the free width of the row and so pushes the organizer's name and logo to the right edge.
  top.push_back(spacer());
  if (!a.organizerName.isEmpty()) top.push_back(text(a.organizerName, style(13, true)));
  const QImage orgLogo = PdfFrame::photoImage(a.organizerLogo);
  if (!orgLogo.isNull()) {
    top.push_back(hgap(8));
    top.push_back(std::make_shared<Image>(orgLogo, 30, 30));
  }
  QString subtitle = date;
  if (!a.directors.isEmpty())
    subtitle += QStringLiteral("   ·   ") + L.directors + QStringLiteral(": ") + a.directors.join(QStringLiteral(", "));
  std::vector<NodeP> content{row(top, Cross::center),
                             gap(12),
                             text(documentTitle(L.title, a.tournament), style(18, true)),
                             gap(3),
                             text(subtitle, style(11, false, pdfc::grey616)),
                             gap(12)};

  if (teamRows) {
    // One printed row per team. The members are pointers into a.participants, which stays
    // unchanged for the whole call.
    struct Team {
      QString id;
      std::vector<const TournamentWithPlayer*> members;
    };
    std::vector<Team> teams;
    // Maps a team id to its position in `teams`. Positions stay right while the vector grows,
    // where pointers to its elements would not; they hold only until the sort below, after which
    // the map is no longer used.
    QHash<QString, size_t> index;
    std::vector<const TournamentWithPlayer*> loose;
    // Walks the list as passed in, not `sorted`, so members appear in their given order within a
    // team.
    for (const auto& tp : a.participants) {
      if (!tp.participant.teamId) {
        loose.push_back(&tp);
        continue;
      }
      const QString id = *tp.participant.teamId;
      auto it = index.find(id);
      if (it == index.end()) {
        index.insert(id, teams.size());
        teams.push_back({id, {}});
        // Looked up again because inserting into a QHash can invalidate the iterator found before.
        it = index.find(id);
      }
      teams[*it].members.push_back(&tp);
    }
    // Teams with a number come first, in ascending order; those without compare as equal and keep
    // the order in which they were first met. With A = 2, B without a number and C = 1 the result
    // is C, A, B.
    std::stable_sort(teams.begin(), teams.end(), [&](const Team& x, const Team& y) {
      const bool hx = a.teamNumbers.contains(x.id), hy = a.teamNumbers.contains(y.id);
      if (hx != hy) return hx;
      return hx && a.teamNumbers.value(x.id) < a.teamNumbers.value(y.id);
    });
    const int64_t fee = a.tournament.entryFee.value_or(0);
    // A missing or zero fee leaves the plain heading. A fee of 1250 cents adds " (12.50 €)", which
    // is why the column width is measured from the finished heading rather than fixed.
    const QString feeHeading = fee < 1 ? L.fee : L.fee + QStringLiteral(" (") + euros(fee) + QStringLiteral(" €)");
    const double feeWidth = fitWidth(82, {{feeHeading, style(10, true)}});
    std::vector<TableRow> rows;
    rows.push_back({{hCell(QStringLiteral("#"), Align::center), hCell(L.team), hCell(L.players),
                     hCell(feeHeading, Align::center), hCell(L.teamCard, Align::center)},
                    pdfc::headerEE});
    // Runs on through the rows of people without a team below, so the numbers on the list have no
    // break.
    int n = 0;
    for (const auto& t : teams) {
      QStringList names;
      for (auto* m : t.members) names << db::PlayerDisplayName::displayName(m->player);
      QString name = a.teamNames.value(t.id).trimmed();
      if (name.isEmpty()) name = L.noTeam;
      rows.push_back({{bodyCell(QString::number(++n), Align::center, 7), bodyCell(name, Align::start, 7),
                       bodyCell(names.join(QStringLiteral("   /   ")), Align::start, 7), checkCell(7), checkCell(7)}});
    }
    // People without a team get a row each instead of being gathered in one, so each has check
    // boxes of their own.
    for (auto* m : loose)
      rows.push_back(
          {{bodyCell(QString::number(++n), Align::center, 7), bodyCell(L.noTeam, Align::start, 7),
            bodyCell(db::PlayerDisplayName::displayName(m->player), Align::start, 7), checkCell(7), checkCell(7)}});
    // The widths follow the order of the heading cells. On the landscape page 841.89 - 2 * 28 =
    // 785.89 points are free; with the fee column at its minimum the fixed columns take 40 + 82 +
    // 88 = 210, leaving 575.89 to the two flexible ones.
    content.push_back(listTable({ColumnWidth::fixedWidth(40), ColumnWidth::flexWidth(4.36), ColumnWidth::flexWidth(5.0),
                                 ColumnWidth::fixedWidth(feeWidth), ColumnWidth::fixedWidth(88)},
                                rows, true));
  } else if (grouped) {
    // Shared by the heading table and every team table. They are separate tables, so only equal
    // widths keep their columns in line.
    const std::vector<ColumnWidth> widths{ColumnWidth::fixedWidth(40),        ColumnWidth::flexWidth(3),
                                          ColumnWidth::fixedWidth(dateWidth), ColumnWidth::flexWidth(3),
                                          ColumnWidth::fixedWidth(56),        ColumnWidth::fixedWidth(56)};
    // A table of the heading row alone; the team tables follow without a gap and read as its
    // continuation.
    content.push_back(listTable(widths,
                                {{{hCell(QStringLiteral("#"), Align::center), hCell(L.name), hCell(L.date),
                                   hCell(L.comment), hCell(L.present, Align::center), hCell(L.fee, Align::center)},
                                  pdfc::headerEE}},
                                false));
    // Declared outside the loop so that the numbering continues from one team to the next.
    int n = 0;
    size_t i = 0;
    while (i < sorted.size()) {
      // Each round takes one run of neighbours with the same team name, which relies on the
      // grouped sort above. The inner loop always accepts the entry at `i` first, so `i` moves on
      // and the outer loop ends.
      const QString team = teamNameOf(sorted[i]);
      std::vector<TableRow> rows;
      auto teamCell = cellBox(text(team, style(11, true)), Insets::symmetric(6, 3.5), Align::start, Align::center);
      // Six entries to match the six columns, with the team's name under the name heading and no
      // node in the others. This row takes the header place that listTable marks, but is not
      // repeated.
      rows.push_back({{nullptr, teamCell, nullptr, nullptr, nullptr, nullptr}, pdfc::shadeF5});
      for (; i < sorted.size() && teamNameOf(sorted[i]) == team; ++i) {
        const auto& tp = sorted[i];
        rows.push_back({{bodyCell(QString::number(++n), Align::center, 3.5),
                         bodyCell(db::PlayerDisplayName::listName(tp.player), Align::start, 3.5),
                         bodyCell(regDate(tp), Align::start, 3.5),
                         bodyCell(tp.participant.registrationNote.value_or(QString()), Align::start, 3.5),
                         checkCell(3.5), checkCell(3.5)}});
      }
      auto t = listTable(widths, rows, false);
      t->tag = QStringLiteral("team-table");
      content.push_back(t);
    }
  } else {
    std::vector<TableRow> rows;
    // This layout has no team headings, so the team each person asked for gets a column of its
    // own. Every row must keep the same seven cells in this order.
    rows.push_back({{hCell(QStringLiteral("#"), Align::center), hCell(L.name), hCell(L.date), hCell(L.preferredTeam),
                     hCell(L.comment), hCell(L.present, Align::center), hCell(L.fee, Align::center)},
                    pdfc::headerEE});
    int n = 0;
    for (const auto& tp : sorted)
      rows.push_back(
          {{bodyCell(QString::number(++n), Align::center), bodyCell(db::PlayerDisplayName::listName(tp.player)),
            bodyCell(regDate(tp)), bodyCell(tp.participant.registeredTeam.value_or(QString())),
            bodyCell(tp.participant.registrationNote.value_or(QString())), checkCell(), checkCell()}});
    // On the portrait page 595.28 - 2 * 28 = 539.28 points are free. With the date column at 66
    // the fixed columns take 218, leaving 321.28 to be shared 3 : 2.4 : 2.4.
    content.push_back(listTable({ColumnWidth::fixedWidth(40), ColumnWidth::flexWidth(3),
                                 ColumnWidth::fixedWidth(dateWidth), ColumnWidth::flexWidth(2.4),
                                 ColumnWidth::flexWidth(2.4), ColumnWidth::fixedWidth(56), ColumnWidth::fixedWidth(56)},
                                rows, true));
  }
  Document doc;
  // Only the team rows use landscape, as a row there holds all the names of a team. The margin of
  // 28 is what the width sums above start from.
  doc.addFlowing({teamRows, 28}, content);
  // The two layouts get two names: printing one does not offer to overwrite the other.
  return finish(
      doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(teamRows ? texts::pdf::fileTeamRegistrations
                                                                                   : texts::pdf::fileRegistrations)));
}

PdfDocument PdfDocuments::players(const PdfPlayersArgs& a) {
  PdfFrame::theme();
  const auto& L = a.labels;
  TextTableSpec spec;
  // Header, alignments, widths and each row added below are parallel lists of five; a new column
  // needs an entry in all of them.
  spec.header = {QStringLiteral("#"), L.name, QStringLiteral("Info"), L.email, L.phone};
  spec.align = {Align::center, Align::start, Align::start, Align::start, Align::start};
  spec.widths = {ColumnWidth::flexWidth(0.8), ColumnWidth::flexWidth(3.2), ColumnWidth::flexWidth(2.0),
                 ColumnWidth::flexWidth(3.4), ColumnWidth::flexWidth(2.4)};
  spec.headerStyle = style(9, true);
  spec.cellStyle = style(9);
  spec.headerFill = pdfc::headerEE;
  spec.borderWidth = 1;
  spec.cellPadding = Insets::all(5);
  spec.repeatHeader = true;
  spec.rows.reserve(a.rows.size());
  int n = 0;
  // Rows are numbered from 1 in the order passed in; nothing is sorted here.
  for (const auto& r : a.rows) spec.rows.push_back({QString::number(++n), r.name, r.info, r.email, r.phone});
  Document doc;
  doc.addFlowing({false, 32}, {PdfFrame::header(L.title, PdfFrame::today(a.locale)), gap(12),
                               text(L.countLine, style(10, false, pdfc::grey616)), gap(10), textTable(spec)});
  return finish(doc, PdfFrame::safeFileBase(L.title));
}

PdfDocument PdfDocuments::helperGrid(const PdfHelperGridArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  std::vector<NodeP> content{PdfFrame::header(documentTitle(a.labels.title, a.tournament), date), gap(14)};
  // Builds one body cell holding all shifts of a column, stacked with a gap before each but the
  // first. The grid therefore needs just one body row per block, however many shifts a column has.
  auto columnCell = [](const PdfHelperGridColumn& col) {
    std::vector<NodeP> shifts;
    for (size_t i = 0; i < col.cells.size(); ++i) {
      const auto& cell = col.cells[i];
      if (i) shifts.push_back(gap(6));
      std::vector<NodeP> parts{text(cell.time, style(8.5, true))};
      if (!cell.location.isEmpty()) parts.push_back(text(cell.location, style(7, false, pdfc::grey757)));
      parts.push_back(gap(1));
      // A shift nobody has taken shows a dash, so it stays visible as open instead of ending after
      // its time and place.
      if (cell.helpers.isEmpty()) parts.push_back(text(QStringLiteral("—"), style(8.5, false, pdfc::grey9E)));
      for (const auto& h : cell.helpers) parts.push_back(text(h, style(8.5)));
      shifts.push_back(column(parts));
    }
    return cellBox(column(shifts), Insets::all(4));
  };
  for (const auto& day : a.days) {
    content.push_back(gap(8));
    content.push_back(text(day.dayLabel, style(13, true)));
    content.push_back(gap(4));
    // A day is cut into blocks of at most six columns, each a table of its own. With 14 columns
    // the blocks start at 0, 6 and 12 and hold 6, 6 and 2; a day without columns leaves only its
    // heading.
    for (size_t start = 0; start < day.columns.size(); start += 6) {
      if (start) content.push_back(gap(8));
      const size_t end = std::min(day.columns.size(), start + 6);
      TableRow head, body;
      head.fill = pdfc::headerEE;
      std::vector<ColumnWidth> widths;
      for (size_t i = start; i < end; ++i) {
        head.cells.push_back(
            cellBox(text(day.columns[i].title, style(9, true), Align::center), Insets::all(4), Align::center));
        body.cells.push_back(columnCell(day.columns[i]));
        // One width per column of this block, taken from the cells' content, so a short last block
        // is not forced to the widths of the one above.
        widths.push_back(ColumnWidth::natural());
      }
      auto t = std::make_shared<Table>(widths, std::vector<TableRow>{head, body});
      t->headerRows = 1;
      t->borderWidth = 0.5;
      // The tag carries the number of columns in the block, such as "grid-block:2", so the layout
      // report can tell how a day was split.
      t->tag = QStringLiteral("grid-block:%1").arg(end - start);
      content.push_back(t);
    }
  }
  Document doc;
  doc.addFlowing({true, 28}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileHelperPlan)));
}

PdfDocument PdfDocuments::helperList(const PdfHelperListArgs& a) {
  PdfFrame::theme();
  const QString date = PdfFrame::longDate(a.tournament.startDate, a.locale);
  const auto& L = a.labels;
  auto cell = [](const QString& s, bool bold, bool head) {
    // `head` is tested first, so `bold` has no effect on heading cells.
    const pdfl::TextStyle st = head ? style(9, true) : bold ? style(8.5, true) : style(8.5, false, pdfc::grey424);
    return cellBox(text(s, st), Insets::symmetric(5, 3));
  };
  std::vector<NodeP> content{PdfFrame::header(documentTitle(L.title, a.tournament), date), gap(14)};
  for (const auto& g : a.groups) {
    content.push_back(gap(8));
    content.push_back(text(g.dayLabel, style(13, true)));
    content.push_back(gap(4));
    std::vector<TableRow> rows;
    rows.push_back({{cell(L.time, false, true), cell(L.task, false, true), cell(L.location, false, true),
                     cell(L.helpers, false, true)},
                    pdfc::headerEE});
    for (const auto& r : g.rows)
      rows.push_back(
          {{cell(r.time, true, false), cell(r.task, true, false), cell(r.location, false, false),
            cell(r.helpers.isEmpty() ? QStringLiteral("—") : r.helpers.join(QStringLiteral(", ")), false, false)}});
    // The time column is fixed, the rest is shared 2 : 2 : 3 with the most for the joined helper
    // names. Of the 539.28 points between the margins, 465.28 remain after the 74.
    auto t = std::make_shared<Table>(std::vector<ColumnWidth>{ColumnWidth::fixedWidth(74), ColumnWidth::flexWidth(2),
                                                              ColumnWidth::flexWidth(2), ColumnWidth::flexWidth(3)},
                                     rows);
    t->headerRows = 1;
    t->borderWidth = 0.5;
    content.push_back(t);
  }
  Document doc;
  doc.addFlowing({false, 28}, content);
  return finish(doc, PdfFrame::safeFileBase(a.tournament.name, a.delivery.fileLabel(texts::pdf::fileHelperList)));
}

PdfDocument PdfDocuments::eventParticipants(const PdfEventParticipantsArgs& a) {
  PdfFrame::theme();
  std::vector<NodeP> content{PdfFrame::header(a.title, PdfFrame::today(a.locale)), gap(8),
                             text(a.subtitle, style(11, false, pdfc::grey616)), gap(12)};
  // The least height of heading and name rows alike. With the cell insets of 5 above and below, 22
  // leaves at least 12 points for the line and gives more room for ticking.
  const double minH = a.withCheckBoxes ? 22 : 16;
  for (const auto& g : a.groups) {
    content.push_back(
        text(g.heading + QStringLiteral(" (") + QString::number(g.names.size()) + QLatin1Char(')'), style(12, true)));
    content.push_back(gap(4));
    // An empty group keeps its heading with "(0)" and shows a dash in place of a table that would
    // have only a header.
    if (g.names.isEmpty()) {
      content.push_back(text(QStringLiteral("—"), style(10)));
    } else {
      std::vector<TableRow> rows;
      TableRow head;
      head.fill = pdfc::headerEE;
      head.minHeight = minH;
      head.cells.push_back(cellBox(text(a.nameLabel, style(9, true)), Insets::all(5), Align::start, Align::center));
      // The check column is added in three places under the same condition: here, in each name row
      // and in the widths. They must agree, or the cells no longer match the columns.
      if (a.withCheckBoxes)
        head.cells.push_back(
            cellBox(text(a.checkLabel, style(9, true), Align::center), Insets::all(5), Align::center, Align::center));
      rows.push_back(head);
      for (const auto& name : g.names) {
        TableRow r;
        r.minHeight = minH;
        r.cells.push_back(cellBox(text(name, style(10)), Insets::all(5), Align::start, Align::center));
        if (a.withCheckBoxes)
          r.cells.push_back(cellBox(text(QStringLiteral("☐"), style(10), Align::center), Insets::all(5), Align::center,
                                    Align::center));
        rows.push_back(r);
      }
      // With check boxes the names take five of six shares; without them the single flexible
      // column fills the width whatever its share is.
      std::vector<ColumnWidth> widths{ColumnWidth::flexWidth(a.withCheckBoxes ? 5 : 1)};
      if (a.withCheckBoxes) widths.push_back(ColumnWidth::flexWidth(1));
      auto t = std::make_shared<Table>(widths, rows);
      t->headerRows = 1;
      t->repeatHeader = true;
      t->borderWidth = 0.5;
      content.push_back(t);
    }
    content.push_back(gap(14));
  }
  Document doc;
  doc.addFlowing({false, 32}, content);
  // The list to tick off on the day is a document of its own beside the list of who comes.
  return finish(
      doc, PdfFrame::safeFileBase(a.title, a.delivery.fileLabel(a.withCheckBoxes ? texts::pdf::fileEventAttendance
                                                                                 : texts::pdf::fileEventParticipants)));
}

}  // namespace kx
