#include "l10n/stored_text.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "l10n/date_format.h"
#include "l10n/text_tables.h"

namespace kx {

namespace {

// Between the German wording and what it says: an invisible separator and a tag.
const QString& mark() {
  static const QString m = QString(QChar(0x2063)) + QStringLiteral("kx-text:");
  return m;
}

// %1, %2, ... replaced in one pass, so that a value holding "%2" stays as it is.
QString filled(const QString& s, const QStringList& values) {
  static const QRegularExpression place(QStringLiteral("%(\\d)"));
  QString out;
  qsizetype last = 0;
  for (auto it = place.globalMatch(s); it.hasNext();) {
    const auto m = it.next();
    const int n = m.captured(1).toInt();
    if (n < 1 || n > values.size()) continue;
    out += s.mid(last, m.capturedStart() - last) + values[n - 1];
    last = m.capturedEnd();
  }
  return out + s.mid(last);
}

struct Index {
  QHash<const Text*, QString> names;
  QHash<QString, const Text*> texts;
};

const Index& index() {
  static const Index idx = [] {
    Index i;
    for (const TextTable* table : allTextTables())
      for (const Text* t : *table) {
        const QString name = QString::fromLatin1(table->area) + QLatin1Char('.') + QString::fromLatin1(t->key);
        i.names.insert(t, name);
        i.texts.insert(name, t);
      }
    return i;
  }();
  return idx;
}

}  // namespace

namespace {
// Values are words of people (names, titles): the mark never stands in them,
// so that the program's own mark is the last in a stored text.
QStringList unmarked(const QStringList& values) {
  QStringList out;
  for (const QString& v : values) out << typedWords(v);
  return out;
}
}  // namespace

QString storedText(const Text& text, const QStringList& typedValues) {
  const QStringList values = unmarked(typedValues);
  const QString german = filled(text.in(Language::de), values);
  const QString name = index().names.value(&text);
  if (name.isEmpty()) return german;
  const QJsonArray array = QJsonArray::fromStringList(values);
  return german + mark() + name + QLatin1Char(' ') +
         QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

StoredLines& StoredLines::add(const Text& text, const QStringList& values) {
  pieces_.push_back({&text, unmarked(values), {}, {}, {}});
  return *this;
}

StoredLines& StoredLines::addDated(const Text& text, QDate day, const QString& skeleton, const QStringList& values) {
  pieces_.push_back({&text, unmarked(values), {}, day, skeleton});
  return *this;
}

StoredLines& StoredLines::plain(const QString& words) {
  pieces_.push_back({nullptr, {}, typedWords(words), {}, {}});
  return *this;
}

bool StoredLines::isEmpty() const { return pieces_.empty(); }

QString StoredLines::stored() const {
  // The German wording of the whole, then each piece: a text of the tables
  // as its name and values, words of no language as they stand.
  QString german;
  QJsonArray pieces;
  for (const Piece& p : pieces_) {
    if (!p.text) {
      german += p.plain;
      pieces.append(p.plain);
      continue;
    }
    const bool dated = p.day.isValid();
    const QStringList values = dated ? QStringList{formatDate(p.skeleton, Language::de, p.day)} + p.values : p.values;
    const QString de = filled(p.text->in(Language::de), values);
    german += de;
    const QString name = index().names.value(p.text);
    if (name.isEmpty()) {
      pieces.append(de);
      continue;
    }
    QJsonArray piece{name};
    for (const QString& v : values) piece.append(v);
    // The day as a day after the values, so that each reader's device writes
    // it in his words; a device that does not know it reads the German day.
    if (dated)
      piece.append(QJsonObject{{QStringLiteral("day"), p.day.toString(Qt::ISODate)},
                               {QStringLiteral("skeleton"), p.skeleton},
                               {QStringLiteral("value"), 1}});
    pieces.append(piece);
  }
  return german + mark() + QLatin1Char('+') + QString::fromUtf8(QJsonDocument(pieces).toJson(QJsonDocument::Compact));
}

namespace {
const QStringList& writtenDaySkeletons() {
  static const QStringList all{QStringLiteral("MMMEd")};
  return all;
}

// A row of pieces in the reader's language; none where one is not known.
std::optional<QString> shownPieces(const QString& encoded, Language lang) {
  const QJsonDocument doc = QJsonDocument::fromJson(encoded.toUtf8());
  if (!doc.isArray()) return std::nullopt;
  QString out;
  for (const auto& piece : doc.array()) {
    if (piece.isString()) {
      out += piece.toString();
      continue;
    }
    const QJsonArray parts = piece.toArray();
    const Text* t = parts.isEmpty() ? nullptr : index().texts.value(parts.first().toString());
    if (!t) return std::nullopt;
    QStringList values;
    std::vector<QJsonObject> days;
    for (qsizetype i = 1; i < parts.size(); ++i) {
      if (parts[i].isObject()) days.push_back(parts[i].toObject());
      else values << parts[i].toString();
    }
    for (const QJsonObject& o : days) {
      const QDate day = QDate::fromString(o.value(QStringLiteral("day")).toString(), Qt::ISODate);
      const QString skeleton = o.value(QStringLiteral("skeleton")).toString();
      const int at = o.value(QStringLiteral("value")).toInt();
      // Only the forms the program writes: a stored text is outside input.
      if (!day.isValid() || !writtenDaySkeletons().contains(skeleton) || at < 1 || at > values.size())
        return std::nullopt;
      // The German day stays as the writing device wrote it: another
      // device's calendar data may word it otherwise, and the German whole
      // is checked against it. Other languages get the day in their words.
      if (lang != Language::de) values[at - 1] = formatDate(skeleton, lang, day);
    }
    out += filled(t->in(lang), values);
  }
  return out;
}
}  // namespace

QString typedWords(const QString& typed) {
  QString out = typed;
  out.remove(QChar(0x2063));
  return out;
}

namespace {
// What a stored text's marked part says in `lang`; none where it names a
// text no version of the tables knows now.
std::optional<QString> said(const QString& rest, Language lang) {
  if (rest.startsWith(QLatin1Char('+'))) return shownPieces(rest.mid(1), lang);
  const qsizetype space = rest.indexOf(QLatin1Char(' '));
  const Text* t = index().texts.value(space < 0 ? rest : rest.left(space));
  if (!t) return std::nullopt;
  QStringList values;
  if (space >= 0) {
    const QJsonDocument doc = QJsonDocument::fromJson(rest.mid(space + 1).toUtf8());
    if (!doc.isArray()) return std::nullopt;
    for (const auto& v : doc.array()) values << v.toString();
  }
  return filled(t->in(lang), values);
}
}  // namespace

QString shownText(const QString& stored, Language lang) {
  // The program's mark is the last: one in the words before it is no markup.
  const qsizetype at = stored.lastIndexOf(mark());
  if (at < 0) return stored;
  const QString german = stored.left(at);
  const QString rest = stored.mid(at + mark().size());
  // A text is the program's when what it says in German is the German it
  // stands as: the person who sent it passed on the program's words. Any
  // other marked text is his own and reads as he typed it; one that names
  // a text the tables no longer hold (an earlier version's) as its German.
  const auto de = said(rest, Language::de);
  if (!de) return german;
  if (*de != german) return typedWords(stored);
  return lang == Language::de ? german : said(rest, lang).value_or(german);
}

}  // namespace kx
