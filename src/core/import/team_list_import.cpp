/*
 * Builds teams with their players from a grid of cells, which may come from a file or from
 * recognised text lines that ocrLinesToGrid first sorts into rows and columns. parseTeamGrid drops
 * blank rows, looks for a header row and then tries each later row in two ways: parseRow, for
 * players joined by slashes in one cell, and, if that finds none, parseColumnsRow, for one player
 * per column. Both clean names through cleanImportedName and give no team when no player is left.
 */
#include "core/import/team_list_import.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/util/text.h"

namespace kx::import {
namespace {

// With Unicode properties on, \s also matches no-break spaces, which plain \s would leave inside
// names.
QString collapseTeamBlanks(const QString& s) {
  static const QRegularExpression runs(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  QString out = s;
  out.replace(runs, QStringLiteral(" "));
  return trimText(out);
}

QString normalizeTeamHeader(const QString& cell) {
  QString s = cell.toLower();
  // Runs after lowercasing, so capital umlauts are covered as well. Other signs become blanks:
  // "Spieler-1:" ends as "spieler 1".
  s.replace(QChar(0xE4), QLatin1Char('a'));
  s.replace(QChar(0xF6), QLatin1Char('o'));
  s.replace(QChar(0xFC), QLatin1Char('u'));
  s.replace(QChar(0xDF), QStringLiteral("ss"));
  for (QChar& ch : s) {
    const char16_t u = ch.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ')) ch = QLatin1Char(' ');
  }
  return collapseTeamBlanks(s);
}

// Whole words only, so a data cell such as "Team Rot" is not taken for a header. Player headers
// match by prefix instead, because they often carry a number.
bool isTeamHeader(const QString& h) {
  return h == QStringLiteral("team") || h == QStringLiteral("mannschaft") || h == QStringLiteral("teamname");
}
bool isPlayerHeader(const QString& h) {
  return h.startsWith(QStringLiteral("spieler")) || h.startsWith(QStringLiteral("player")) ||
         h == QStringLiteral("mitglieder") || h == QStringLiteral("namen");
}

QStringList cleanedPlayers(const QStringList& parts) {
  static const QRegularExpression listNumber(QStringLiteral("^\\s*\\d+[).\\-\\s]+"));
  QStringList players;
  for (const QString& part : parts) {
    QString p = cleanImportedName(part);
    // Removes a running number only if a separator follows: "1. Anna" gives "Anna", while "3er
    // Anna" stays. In "2) Berta" the bracket is already a blank by now, which counts as a
    // separator too.
    p.remove(listNumber);
    p = trimText(p);
    if (!p.isEmpty()) players << p;
  }
  return players;
}

// A spreadsheet's own layout: one column per player ("Mannschaft;Spieler 1;Spieler 2").
std::optional<ImportedTeam> parseColumnsRow(const QStringList& row, std::optional<int> teamCol,
                                            const std::vector<int>& playerCols) {
  // Rows can be shorter than the header row, so columns beyond the row's end are passed over.
  QStringList cells;
  for (int c : playerCols)
    if (c < row.size()) cells << row[c];
  const QStringList players = cleanedPlayers(cells);
  if (players.isEmpty()) return std::nullopt;
  ImportedTeam team;
  if (teamCol && *teamCol < row.size())
    if (const QString name = cleanImportedName(row[*teamCol]); !name.isEmpty()) team.name = name;
  team.players = players;
  return team;
}

std::optional<ImportedTeam> parseRow(const QStringList& row, std::optional<int> teamCol, std::optional<int> playerCol) {
  const QChar slash = QLatin1Char('/');
  int playersIdx = -1;
  // The header's player column counts only if this row has a slash there; otherwise the first cell
  // with a slash is taken, which also serves lists without a header.
  if (playerCol && *playerCol < row.size() && row[*playerCol].contains(slash)) {
    playersIdx = *playerCol;
  } else {
    for (int i = 0; i < row.size(); ++i) {
      if (row[i].contains(slash)) {
        playersIdx = i;
        break;
      }
    }
  }
  if (playersIdx < 0) return std::nullopt;

  // Split before cleaning, because cleanImportedName turns slashes into blanks and would merge the
  // players.
  QStringList players = cleanedPlayers(row[playersIdx].split(slash));
  if (players.isEmpty()) return std::nullopt;

  QString name;
  if (teamCol && *teamCol < row.size() && *teamCol != playersIdx) name = cleanImportedName(row[*teamCol]);
  if (name.isEmpty()) {
    // Running numbers, entry fees and tick marks in front of the players are no names.
    static const QRegularExpression notAName(QStringLiteral("^[0-9]+([.,][0-9]+)?\\s*(€|eur|x|✓)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only cells before the players can supply the name. In "3", "12,50 €", "Die Adler", "Anna /
    // Berta" the first two match notAName, so the team is "Die Adler".
    for (int i = 0; i < playersIdx; ++i) {
      const QString c = cleanImportedName(row[i]);
      if (!c.isEmpty() && !notAName.match(c).hasMatch()) {
        name = c;
        break;
      }
    }
  }
  if (name.isEmpty()) {
    // Last resort, a name written in front of the first player: "Die Adler Anna / Berta" gives the
    // team "Die Adler" with Anna and Berta. A single word stays the player, and the team has no
    // name.
    QStringList words = players.first().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() >= 2) {
      players.first() = words.takeLast();
      name = words.join(QLatin1Char(' '));
    }
  }
  ImportedTeam team;
  if (!name.isEmpty()) team.name = name;
  team.players = players;
  return team;
}

}  // namespace

QString cleanImportedName(const QString& text) {
  static const QString marks =
      QStringLiteral("|\u00A6\u2016/\\[]{}()<>*_~^`\u00B4\"\u201C\u201D\u00AB\u00BB\u2026\u00AC\u2022\u00B7\u00B0");
  // Marks become blanks rather than vanish, so words they separate stay apart. Punctuation is cut
  // only at the ends: "- Anna-Lena," gives "Anna-Lena".
  QString s = text;
  for (QChar& ch : s)
    if (marks.contains(ch)) ch = QLatin1Char(' ');
  s = collapseTeamBlanks(s);
  static const QRegularExpression leading(QStringLiteral("^[-.,;:&\\s]+"));
  static const QRegularExpression trailing(QStringLiteral("[-.,;:&\\s]+$"));
  s.remove(leading);
  s.remove(trailing);
  return trimText(s);
}

Grid ocrLinesToGrid(const std::vector<OcrLine>& lines) {
  Grid grid;
  if (lines.empty()) return grid;
  std::vector<OcrLine> sorted = lines;
  // Rows are built top to bottom and a line is compared with the last row only, so the vertical
  // order must be settled first.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const OcrLine& a, const OcrLine& b) { return a.centerY() < b.centerY(); });

  std::vector<std::vector<OcrLine>> rows;
  double centre = 0, height = 0;
  for (const OcrLine& line : sorted) {
    const double c = line.centerY();
    const double h = line.height();
    // With heights of 20 the limit is 0.6 * 20 = 12: beside a row centred at 100, a line at 111
    // joins and one at 113 starts a new row.
    if (rows.empty() || std::fabs(c - centre) > 0.6 * std::max(height, h)) {
      rows.push_back({line});
      centre = c;
      height = h;
      continue;
    }
    auto& row = rows.back();
    row.push_back(line);
    double sumC = 0, sumH = 0;
    for (const auto& l : row) {
      sumC += l.centerY();
      sumH += l.height();
    }
    // The means follow a slanted row. After lines at 100 and 111 the centre is 105.5, so a line at
    // 117 still joins, being 11.5 away.
    centre = sumC / double(row.size());
    height = sumH / double(row.size());
  }
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(),
                     [](const OcrLine& a, const OcrLine& b) { return a.centerX() < b.centerX(); });
    QStringList cells;
    for (const auto& l : row) cells << trimText(l.text);
    grid.push_back(cells);
  }
  return grid;
}

std::vector<ImportedTeam> parseTeamGrid(const Grid& grid) {
  std::vector<QStringList> rows;
  for (const QStringList& r : grid) {
    QStringList cells;
    bool any = false;
    for (const QString& c : r) {
      cells << trimText(c);
      any = any || !cells.last().isEmpty();
    }
    if (any) rows.push_back(cells);
  }
  std::vector<ImportedTeam> teams;
  if (rows.empty()) return teams;

  std::optional<int> teamCol, playerCol;
  std::vector<int> playerCols;
  size_t firstData = 0;
  // The first row with a known heading is the header, and rows above it, such as a title, are
  // skipped. Both columns thus come from the same row. Without a header firstData stays 0 and
  // every row is read as data.
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int i = 0; i < rows[r].size(); ++i) {
      const QString h = normalizeTeamHeader(rows[r][i]);
      if (!teamCol && isTeamHeader(h)) teamCol = i;
      if (isPlayerHeader(h)) {
        if (!playerCol) playerCol = i;
        playerCols.push_back(i);
      }
    }
    if (teamCol || playerCol) {
      firstData = r + 1;
      break;
    }
  }
  for (size_t r = firstData; r < rows.size(); ++r) {
    // Tried first even when there are several player columns, so a slash anywhere in a row decides
    // how that row is read.
    auto team = parseRow(rows[r], teamCol, playerCol);
    // Several player columns and no slash in the row: a player per column.
    if (!team && playerCols.size() >= 2) team = parseColumnsRow(rows[r], teamCol, playerCols);
    if (team) teams.push_back(*team);
  }
  return teams;
}

}  // namespace kx::import
