/*
 * Finds the players a typed or misread name can mean. Names are brought to a comparable key when a
 * player is added and again when a line is looked up, so both sides have the same form. A lookup
 * gathers candidates from two hash indexes, scores each and keeps those sharing the top score; a
 * misread line that fits nobody plainly is scored against the whole club instead.
 */
#include "core/players/name_matcher.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

#include "core/ocr/name_match.h"
#include "core/util/text.h"

namespace kx {

namespace {

QStringList nameWords(const QString& text) { return typedNameKey(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QString collapsed(const QString& text) {
  static const QRegularExpression runs(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  QString s = trimText(text);
  s.replace(runs, QStringLiteral(" "));
  return s;
}

// Two first names of one person: the same, or one of them its initial.
bool sameFirstName(const QStringList& a, const QStringList& b) {
  // Also guards the lambda below, which reads the first word of both lists.
  if (a.isEmpty() || b.isEmpty()) return false;
  if (a == b) return true;
  auto initialOf = [](const QStringList& initial, const QStringList& full) {
    // "e" fits "emil" and "emil karl", while "em" fits neither: an initial is exactly one letter.
    return initial.size() == 1 && initial[0].size() == 1 && full[0].startsWith(initial[0]);
  };
  return initialOf(a, b) || initialOf(b, a);
}

// A higher level displaces a lower one in best(), so this must stay above kInitial.
constexpr int kWhole = 2000;    // the whole name or the nickname
constexpr int kInitial = 1500;  // last name and first name or its initial

}  // namespace

QString typedNameKey(const QString& text) { return normalizeMatchName(text); }

SplitName splitWholeName(const QString& text) {
  const QString s = collapsed(text);
  // Splits at the first comma and drops the others: "Schmidt, Peter, Dr" gives "Peter Dr" /
  // "Schmidt". If one side is empty, the other becomes the first name, as does a single word
  // without a comma.
  if (const int comma = int(s.indexOf(QLatin1Char(','))); comma >= 0) {
    const QString last = collapsed(s.left(comma));
    const QString first = collapsed(s.mid(comma + 1).remove(QLatin1Char(',')));
    if (first.isEmpty()) return {last, QString()};
    if (last.isEmpty()) return {first, QString()};
    return {first, last};
  }
  const int at = int(s.lastIndexOf(QLatin1Char(' ')));
  if (at < 0) return {s, QString()};
  return {s.left(at), s.mid(at + 1)};
}

bool NameFits::contains(const QString& playerId) const {
  return std::any_of(players.begin(), players.end(), [&](const db::Player& p) { return p.id == playerId; });
}

PlayerNameMatcher::PlayerNameMatcher(const std::vector<db::Player>& players) {
  for (const auto& p : players) add(p);
}

void PlayerNameMatcher::add(const db::Player& p) {
  if (p.deletedAt) return;
  players_.push_back(p);
  Names n;
  n.first = nameWords(p.firstName);
  n.last = nameWords(p.lastName);
  n.whole = (n.first + n.last).join(QLatin1Char(' '));
  n.swapped = (n.last + n.first).join(QLatin1Char(' '));
  if (p.nickname) n.nickname = typedNameKey(*p.nickname);
  // Taken after the push, this is the player's index in players_. names_ gets its entry at the end
  // of the method, and the two vectors must stay in step.
  const int at = int(players_.size()) - 1;
  const auto index = [at](QHash<QString, std::vector<int>>& into, const QString& key) {
    if (key.isEmpty()) return;
    auto& list = into[key];
    // Indexes only grow, so a look at the last one is enough to keep a list ascending and free of
    // repeats, such as when nickname and whole name are equal.
    if (list.empty() || list.back() != at) list.push_back(at);
  };
  index(byWhole_, n.whole);
  index(byWhole_, n.swapped);
  index(byWhole_, n.nickname);
  // Without a first name level() can give no last-name fit, so such a player is not listed here.
  if (!n.first.isEmpty()) index(byLast_, n.last.join(QLatin1Char(' ')));
  names_.push_back(std::move(n));
}

int PlayerNameMatcher::level(const QStringList& words, const Names& n) const {
  const QString whole = words.join(QLatin1Char(' '));
  if ((!n.whole.isEmpty() && (whole == n.whole || whole == n.swapped)) ||
      (!n.nickname.isEmpty() && whole == n.nickname))
    return kWhole;
  const qsizetype k = n.last.size();
  // At least one word must be left beside the last name, so "becker" alone does not fit Emil
  // Becker.
  if (k == 0 || n.first.isEmpty() || words.size() <= k) return 0;
  // For Emil Becker, "e becker" fits here and "becker e" on the next line.
  if (words.mid(words.size() - k) == n.last && sameFirstName(words.mid(0, words.size() - k), n.first)) return kInitial;
  if (words.mid(0, k) == n.last && sameFirstName(words.mid(k), n.first)) return kInitial;
  return 0;
}

NameFits PlayerNameMatcher::best(const QSet<QString>& skip, const std::function<int(const Names&)>& score) const {
  std::vector<int> all(players_.size());
  std::iota(all.begin(), all.end(), 0);
  return best(all, skip, score);
}

NameFits PlayerNameMatcher::best(const std::vector<int>& among, const QSet<QString>& skip,
                                 const std::function<int(const Names&)>& score) const {
  NameFits out;
  int top = 0;
  QSet<QString> seen;
  for (const int i : among) {
    const auto& p = players_[size_t(i)];
    if (skip.contains(p.id) || seen.contains(p.id)) continue;
    const int s = score(names_[size_t(i)]);
    // Zero is no fit. Scores of 1500, 2000, 1500 and 2000 for four players leave the second and
    // the fourth.
    if (s <= 0 || s < top) continue;
    if (s > top) {
      top = s;
      out.players.clear();
      seen.clear();
    }
    out.players.push_back(p);
    seen.insert(p.id);
  }
  return out;
}

NameFits PlayerNameMatcher::match(const QString& line, const QSet<QString>& skip) const {
  const QStringList words = nameWords(line);
  if (words.isEmpty()) return {};
  // Only a player whose whole name or nickname is the line, or whose last
  // name stands at its start or end, can fit.
  std::vector<int> among = byWhole_.value(words.join(QLatin1Char(' ')));
  // Tries each possible length of the last name at both ends: "anna maria schmidt" looks up
  // "schmidt", "anna", "maria schmidt" and "anna maria".
  for (qsizetype k = 1; k < words.size(); ++k) {
    for (const QString& last :
         {words.mid(words.size() - k).join(QLatin1Char(' ')), words.mid(0, k).join(QLatin1Char(' '))}) {
      const auto it = byLast_.constFind(last);
      if (it != byLast_.constEnd()) among.insert(among.end(), it->begin(), it->end());
    }
  }
  // Restores the order in which players were added and drops those found by more than one key.
  std::sort(among.begin(), among.end());
  among.erase(std::unique(among.begin(), among.end()), among.end());
  return best(among, skip, [&](const Names& n) { return level(words, n); });
}

NameFits PlayerNameMatcher::match(const QString& first, const QString& last, const QString& nick,
                                  const QSet<QString>& skip) const {
  // With just one of the two fields filled, that field is ignored and the nickname decides.
  if (!typedNameKey(first).isEmpty() && !typedNameKey(last).isEmpty())
    return match(first + QLatin1Char(' ') + last, skip);
  return match(nick, skip);
}

NameFits PlayerNameMatcher::matchMisread(const QString& line, const QSet<QString>& skip) const {
  NameFits plain = match(line, skip);
  if (!plain.none()) return plain;
  const QString key = typedNameKey(line);
  if (key.isEmpty()) return {};
  // Goes through all players, since a misread last name would not be found in the indexes.
  return best(skip, [&](const Names& n) {
    int s = 0;
    for (const QString* c : {&n.whole, &n.swapped, &n.nickname})
      if (!c->isEmpty()) s = std::max(s, nameMatchScore(key, *c));
    // Keeps a similarity below both plain levels. Scores of 1499 and more come out equal, so their
    // players tie.
    return std::min(s, kInitial - 1);
  });
}

}  // namespace kx
