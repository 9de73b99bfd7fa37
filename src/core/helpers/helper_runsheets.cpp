/*
 * Converts run sheets to and from JSON, supplies the two built-in ones, keeps the club's own in a
 * preference and derives a sheet from existing shifts. The store caches no sheets: listing, saving
 * and removing each read the preference anew, and the latter two write the whole array back.
 * Reading can itself change the preferences, because unreadable text is moved aside and a flag is
 * raised until takeDiscardedNotice() clears it.
 */
#include "core/helpers/helper_runsheets.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/diagnostics/error_log.h"
#include "core/util/name_order.h"
#include "core/settings/preference_store.h"

namespace kx::helpers {

namespace {

// Treats a missing key and a null value alike, which is how the readers below arrive at their
// defaults. The pointer refers into `j` and is valid only as long as `j` is.
const Json* field(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

int64_t wholeNumber(const Json& j, const char* key, int64_t fallback) {
  const Json* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_number()) throw std::invalid_argument(std::string("not a number: ") + key);
  if (v->is_number_integer()) return v->get<int64_t>();
  // Fractions are cut towards zero: 90.7 becomes 90 and -1.5 becomes -1.
  return int64_t(std::trunc(v->get<double>()));
}

// Keeps "not given" apart from a stored 0. The fallback passed below is never used, since the
// field is known to be there.
std::optional<int64_t> optionalNumber(const Json& j, const char* key) {
  if (!field(j, key)) return std::nullopt;
  return wholeNumber(j, key, 0);
}

std::optional<QString> optionalText(const Json& j, const char* key) {
  const Json* v = field(j, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) throw std::invalid_argument(std::string("not a text: ") + key);
  return fromStd(v->get<std::string>());
}

bool isObjectWithTextKeys(const Json& j) { return j.is_object(); }

// Never throws, unlike optionalText(): a name that is not a string reads as empty, which suits
// comparing raw items.
QString nameOf(const Json& j) {
  const auto it = j.find("name");
  return it != j.end() && it->is_string() ? fromStd(it->get<std::string>()) : QString();
}

// Takes the start as a clock time and stores minutes after midnight: 8 and 45 become 525. Without
// a note the field stays unset, not empty.
HelperRunsheetSlot slot(int64_t kind, int64_t day, int h, int m, int64_t length, const char* location, int64_t cap,
                        const char* note = nullptr) {
  HelperRunsheetSlot s;
  s.taskKind = kind;
  s.dayOffset = day;
  s.startMinute = h * 60 + m;
  s.durationMinutes = length;
  s.location = QString::fromUtf8(location);
  s.capacity = cap;
  if (note) s.note = QString::fromUtf8(note);
  return s;
}

}  // namespace

// Unset optional fields get no key, so fromMap() reads them back as unset and the round trip gives
// an equal slot.
Json HelperRunsheetSlot::toMap() const {
  Json j = Json::object();
  j["taskKind"] = taskKind;
  if (title) j["title"] = *title;
  j["dayOffset"] = dayOffset;
  j["startMinute"] = startMinute;
  j["durationMinutes"] = durationMinutes;
  if (location) j["location"] = *location;
  if (capacity) j["capacity"] = *capacity;
  if (note) j["note"] = *note;
  return j;
}

HelperRunsheetSlot HelperRunsheetSlot::fromMap(const Json& j) {
  HelperRunsheetSlot s;
  s.taskKind = wholeNumber(j, "taskKind", 99);
  s.title = optionalText(j, "title");
  s.dayOffset = wholeNumber(j, "dayOffset", 0);
  s.startMinute = wholeNumber(j, "startMinute", 0);
  s.durationMinutes = wholeNumber(j, "durationMinutes", 60);
  s.location = optionalText(j, "location");
  s.capacity = optionalNumber(j, "capacity");
  s.note = optionalText(j, "note");
  return s;
}

// `builtIn` is left out, so a built-in sheet that is written and read back counts as one of the
// club's own.
Json HelperRunsheetTemplate::toMap() const {
  Json j = Json::object();
  j["name"] = name;
  Json list = Json::array();
  for (const auto& s : shifts) list.push_back(s.toMap());
  j["slots"] = std::move(list);
  return j;
}

QString HelperRunsheetTemplate::toJson() const { return jsonToCompactString(toMap()); }

HelperRunsheetTemplate HelperRunsheetTemplate::fromMap(const Json& j) {
  HelperRunsheetTemplate t;
  t.name = optionalText(j, "name").value_or(QString());
  if (const Json* list = field(j, "slots")) {
    if (!list->is_array()) throw std::invalid_argument("not a list: slots");
    // Entries that are not objects are skipped, whereas a wrong type inside an object throws and
    // fails the whole sheet.
    for (const auto& s : *list)
      if (isObjectWithTextKeys(s)) t.shifts.push_back(HelperRunsheetSlot::fromMap(s));
  }
  return t;
}

const std::vector<HelperRunsheetTemplate>& builtInRunsheets() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<HelperRunsheetTemplate> sheets = [] {
    HelperRunsheetTemplate mini;
    mini.name = QStringLiteral("Miniturnier (16 Spieler)");
    mini.builtIn = true;
    // Arguments are kind, day, hour, minute, length, place and capacity. The scoreboard shift
    // starts at 9:00 and lasts 270 minutes, so it ends at 13:30, just when the shift of kind 11
    // begins.
    mini.shifts = {
        slot(0, 0, 8, 30, 30, "Clubheim", 4, "Tische, Bänke und Material aufbauen"),
        slot(2, 0, 8, 45, 45, "Eingang", 2, "Anmeldung, Startnummern vergeben"),
        slot(7, 0, 9, 0, 240, "Spielfeld", 2, "Spielleitung, Regelauslegung"),
        slot(8, 0, 9, 0, 270, "Ergebnistafel", 1),
        slot(5, 0, 8, 45, 300, "Theke", 2),
        slot(3, 0, 12, 0, 90, "Buffet", 2, "Verpflegung ausgeben"),
        slot(11, 0, 13, 30, 30, "Clubheim", 1, "Siegerehrung, Gruppenfoto"),
        slot(12, 0, 14, 0, 60, "Clubheim", 5, "Abbau und Reinigung"),
    };
    HelperRunsheetTemplate big;
    big.name = QStringLiteral("Großturnier (16 Teams, Triplette)");
    big.builtIn = true;
    // A day of 1 means the second day: the 7:30 shift with day 1 falls on the morning after the
    // tournament's first day.
    big.shifts = {
        slot(0, 0, 7, 30, 90, "Gesamtes Gelände", 6, "Aufbau, Bänke, Getränkestationen"),
        slot(1, 0, 8, 0, 60, "Bahnen 1–4", 4, "Bahnen markieren und prüfen"),
        slot(2, 0, 8, 15, 75, "Eingang", 3, "Team-Check-in, Startnummern"),
        slot(7, 0, 9, 0, 480, "Bahnen 1–2", 2, "Spielleitung"),
        slot(7, 0, 9, 0, 480, "Bahnen 3–4", 2, "Spielleitung"),
        slot(8, 0, 9, 0, 510, "Ergebniszelt", 2, "Live-Erfassung aller Bahnen"),
        slot(5, 0, 8, 0, 600, "Getränkebar", 3),
        slot(6, 0, 12, 0, 240, "Grillstation", 3, "Grill und Verpflegung"),
        slot(9, 0, 8, 0, 540, "Parkplatz", 2),
        slot(0, 1, 7, 30, 90, "Gesamtes Gelände", 4, "Kurz-Check: Bahnen, Tische, Getränke"),
        slot(7, 1, 9, 0, 420, "Bahnen 1–4", 4, "Finalrunden und Platzierungsspiele"),
        slot(8, 1, 9, 0, 450, "Ergebniszelt", 2),
        slot(5, 1, 8, 0, 540, "Getränkebar", 2),
        slot(11, 1, 16, 0, 60, "Clubheim", 2, "Pokale, Urkunden, Siegerehrung"),
        slot(12, 1, 17, 0, 90, "Gesamtes Gelände", 8, "Abbau und Reinigung"),
    };
    return std::vector<HelperRunsheetTemplate>{mini, big};
  }();
  return sheets;
}

// Returns the raw objects instead of templates, so saving or removing one sheet writes the others
// back with any keys fromMap() does not know.
std::vector<Json> LocalHelperRunsheetStore::read() {
  const QString key = QString::fromLatin1(kRunsheetPreferenceKey);
  const auto text = prefs_->getString(key);
  if (!text || text->isEmpty()) return {};
  std::vector<Json> out;
  try {
    const Json j = Json::parse(toStd(*text));
    if (!j.is_array()) return out;
    for (const auto& item : j) {
      if (!isObjectWithTextKeys(item)) continue;
      // Called only for its check, the result is dropped. One bad item throws away the whole list,
      // including the items already collected.
      HelperRunsheetTemplate::fromMap(item);  // throws on a value of the wrong type
      out.push_back(item);
    }
  } catch (const std::exception& e) {
    ErrorLog::instance().record(
        QStringLiteral("stored run sheets unreadable, started clean: ") + QString::fromUtf8(e.what()),
        QStringLiteral("helper_runsheets"));
    // The copy is written before the original is removed. It replaces the text set aside by an
    // earlier failure.
    prefs_->setString(QString::fromLatin1(kRunsheetBrokenPreferenceKey), *text);
    prefs_->remove(key);
    discarded_ = true;
    return {};
  }
  return out;
}

void LocalHelperRunsheetStore::write(const std::vector<Json>& items) {
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i);
  prefs_->setString(QString::fromLatin1(kRunsheetPreferenceKey), jsonToCompactString(list));
}

std::vector<HelperRunsheetTemplate> LocalHelperRunsheetStore::list() {
  std::vector<HelperRunsheetTemplate> out;
  for (const auto& j : read()) out.push_back(HelperRunsheetTemplate::fromMap(j));
  const QCollator names = nameCollator();
  // Stable, so names the collator regards as equal stay in stored order.
  std::stable_sort(out.begin(), out.end(),
                   [&](const auto& a, const auto& b) { return names.compare(a.name, b.name) < 0; });
  return out;
}

void LocalHelperRunsheetStore::save(const QString& name, const std::vector<HelperRunsheetSlot>& shifts) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  auto items = read();
  // Removes every match, so several stored sheets of that name are replaced by the single new one,
  // which goes to the end of the array.
  std::erase_if(items, [&](const Json& j) { return j.contains("name") && nameOf(j).toLower() == trimmed.toLower(); });
  HelperRunsheetTemplate t;
  t.name = trimmed;
  t.shifts = shifts;
  items.push_back(t.toMap());
  write(items);
}

void LocalHelperRunsheetStore::remove(const QString& name) {
  auto items = read();
  // The check for the key matters for an empty `name`: nameOf() reads a missing name as empty, and
  // such items would otherwise be removed too.
  std::erase_if(items, [&](const Json& j) { return j.contains("name") && nameOf(j).toLower() == name.toLower(); });
  write(items);
}

std::vector<HelperRunsheetSlot> runsheetFromShifts(const Timestamp& tournamentStart,
                                                   const std::vector<db::HelperSlot>& shifts) {
  const auto dayOf = [](const Timestamp& t) {
    const auto f = t.toLocal().fields();
    return QDate(int(f.year), f.month, f.day);
  };
  const QDate base = dayOf(tournamentStart);
  std::vector<HelperRunsheetSlot> out;
  out.reserve(shifts.size());
  for (const auto& s : shifts) {
    HelperRunsheetSlot r;
    r.taskKind = s.taskKind;
    r.title = s.title;
    // Counts calendar days, not spans of 24 hours: from Saturday 14:00 to Sunday 08:00 is 1. A
    // shift on the day before the tournament gets -1.
    r.dayOffset = base.daysTo(dayOf(s.startAt));
    const auto f = s.startAt.toLocal().fields();
    r.startMinute = int64_t(f.hour) * 60 + f.minute;
    // Taken from the full timestamps, so 22:00 to 01:00 the next day gives 180. An end before the
    // start gives 0.
    r.durationMinutes = std::clamp<int64_t>((s.endAt.micros() - s.startAt.micros()) / 60'000'000, 0, 100000);
    r.location = s.location;
    r.capacity = s.capacity;
    r.note = s.note;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace kx::helpers
