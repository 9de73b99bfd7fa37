#pragma once
// The six tips for a club's first tournament (German in every language), as
// the tips document prints them and the registration desk shows them.
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

struct FirstTournamentTip {
  QString heading;
  QStringList bullets;
};
std::vector<FirstTournamentTip> firstTournamentTipTexts();

}  // namespace kx
