#pragma once
// How a name typed, imported or read from a sheet finds the club's players it
// names — the one rule of every place that would otherwise make a guest for
// it. It answers every player that fits best, so that two members of one name
// are a choice for the member, never the first of them taken silently.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"

namespace kx {

// The comparable form of a name: lower case, accents folded, marks and
// blanks as one blank ("Müller, Hans" and "muller hans" alike).
QString typedNameKey(const QString& text);

// A whole name as first and last name. A comma means "Nachname, Vorname"
// ("Schmidt, Peter" → Peter / Schmidt); otherwise the name splits at its last
// blank ("Anna Maria Schmidt" → "Anna Maria" / "Schmidt"). Blanks collapsed.
struct SplitName {
  QString first;
  QString last;
};
SplitName splitWholeName(const QString& text);

// The players a name fits, best fits only, in the order they were given.
struct NameFits {
  std::vector<db::Player> players;
  bool none() const { return players.empty(); }
  bool one() const { return players.size() == 1; }
  bool several() const { return players.size() > 1; }
  // The player when exactly one fits.
  std::optional<db::Player> only() const { return one() ? std::optional<db::Player>(players.front()) : std::nullopt; }
  bool contains(const QString& playerId) const;
};

// Taking a name for the wrong person merges two people, so a name fits only
// a player it plainly names: the whole name in either word order or as
// "Nachname, Vorname", or the nickname; failing that, the last name with the
// same first name or its initial ("E. Becker"). A shared first or last name
// alone fits nobody. Deleted players never fit.
class PlayerNameMatcher {
 public:
  PlayerNameMatcher() = default;
  explicit PlayerNameMatcher(const std::vector<db::Player>& players);
  void add(const db::Player& p);
  int size() const { return int(players_.size()); }

  // A whole name on one line; never one of `skip`.
  NameFits match(const QString& line, const QSet<QString>& skip = {}) const;
  // Names typed into fields: first and last name when both are given, else
  // the nickname (or a whole name typed there).
  NameFits match(const QString& first, const QString& last, const QString& nick, const QSet<QString>& skip = {}) const;
  // A line read from a photographed sheet: a plain fit first, else the most
  // similar names (misread letters, a missing word); equals tie.
  NameFits matchMisread(const QString& line, const QSet<QString>& skip = {}) const;

 private:
  struct Names {
    QStringList first;
    QStringList last;
    QString whole;    // first and last
    QString swapped;  // last and first
    QString nickname;
  };
  int level(const QStringList& words, const Names& n) const;
  NameFits best(const QSet<QString>& skip, const std::function<int(const Names&)>& score) const;
  NameFits best(const std::vector<int>& among, const QSet<QString>& skip,
                const std::function<int(const Names&)>& score) const;

  std::vector<db::Player> players_;
  std::vector<Names> names_;
  // Where a whole name, a nickname or a last name leads (indexes into
  // players_, ascending): a typed name is held only against the players it
  // can fit, not against the whole club.
  QHash<QString, std::vector<int>> byWhole_;
  QHash<QString, std::vector<int>> byLast_;
};

}  // namespace kx
