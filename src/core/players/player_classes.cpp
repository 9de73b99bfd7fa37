/*
 * Turns player class codes from comma-separated text into a list of numbers, back into text, and
 * into a label in German, English or French. All three ways pass each code through isValid, so a
 * code outside 1 to 6 drops out of a list and gets no label. Reading keeps the order of the text
 * and writing sorts, so text that is read and written again ends in ascending order.
 */
#include "core/players/player_classes.h"

#include <QStringList>
#include <algorithm>
#include <array>

#include "l10n/app_localizations.h"

namespace kx {

bool PlayerClasses::isValid(std::optional<int> code) { return code && *code >= 1 && *code <= 6; }

QList<int> parsePlayerClasses(const std::optional<QString>& text) {
  QList<int> codes;
  if (!text || text->trimmed().isEmpty()) return codes;
  for (const QString& piece : text->split(u',')) {
    bool ok = false;
    const int code = piece.trimmed().toInt(&ok, 10);
    // "3, 1,x,3,9" gives 3 and 1: "x" is no number, the second 3 is a repeat and 9 is out of
    // range.
    if (!ok || !PlayerClasses::isValid(code) || codes.contains(code)) continue;
    codes.append(code);
  }
  return codes;
}

std::optional<QString> encodePlayerClasses(const QList<int>& codes) {
  QList<int> kept;
  for (int c : codes)
    if (PlayerClasses::isValid(c) && !kept.contains(c)) kept.append(c);
  if (kept.isEmpty()) return std::nullopt;
  std::sort(kept.begin(), kept.end());
  QStringList parts;
  for (int c : kept) parts.append(QString::number(c));
  return parts.join(u',');
}

std::optional<QString> playerClassLabel(const QString& languageCode, std::optional<int> code) {
  if (!PlayerClasses::isValid(code)) return std::nullopt;
  struct Labels {
    const char16_t* de;
    const char16_t* en;
    const char16_t* fr;
  };
  static const std::array<Labels, 6> labels = {{
      {u"Kinder", u"Children", u"Enfants"},
      {u"Jugend", u"Youth", u"Jeunes"},
      {u"Damen", u"Women", u"Femmes"},
      {u"Herren", u"Men", u"Hommes"},
      {u"Erwachsene", u"Adults", u"Adultes"},
      {u"Senioren", u"Seniors", u"Seniors"},
  }};
  // The check above keeps the index within 0 to 5; a further code needs both a new row here and a
  // wider range in isValid.
  const Labels& l = labels[size_t(*code - 1)];
  const QString lang = languageCode.left(2).toLower();
  if (lang == u"fr") return QString::fromUtf16(l.fr);
  if (lang == u"en") return QString::fromUtf16(l.en);
  return QString::fromUtf16(l.de);
}

std::optional<QString> playerClassLabel(const AppLocalizations& l10n, std::optional<int> code) {
  switch (l10n.language()) {
    case Language::fr: return playerClassLabel(QStringLiteral("fr"), code);
    case Language::en: return playerClassLabel(QStringLiteral("en"), code);
    default: return playerClassLabel(QStringLiteral("de"), code);
  }
}

}  // namespace kx
