#pragma once
// Teams from a list (file or photographed sheet): the players of a team stand
// in one cell, separated by slashes ("Müller / Meier"), or under a header
// with a column per player ("Mannschaft;Spieler 1;Spieler 2").
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/import/spreadsheet_reader.h"
#include "core/ocr/ocr_engine.h"

namespace kx::import {

struct ImportedTeam {
  std::optional<QString> name;  // none when the list gives no usable name
  QStringList players;          // never empty, in the order of the cell
  bool operator==(const ImportedTeam&) const = default;
};

// Groups recognised lines into rows by vertical centre, each row left to right.
Grid ocrLinesToGrid(const std::vector<OcrLine>& lines);
std::vector<ImportedTeam> parseTeamGrid(const Grid& grid);
// A player or team name with stray marks of lists and recognition removed.
QString cleanImportedName(const QString& text);

}  // namespace kx::import
