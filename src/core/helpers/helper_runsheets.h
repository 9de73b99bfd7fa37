#pragma once
// Run sheets: named plans of helper shifts counted from a tournament's first
// day. Two are built in; the club's own ones live in one preference of the
// device ("helper_runsheet_templates", a JSON array), not synchronised.
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/helper_slots.h"
#include "core/util/json.h"

namespace kx {
class PreferenceStore;
}

namespace kx::helpers {

struct HelperRunsheetSlot {
  int64_t taskKind = 99;
  std::optional<QString> title;
  int64_t dayOffset = 0;
  int64_t startMinute = 0;  // after local midnight
  int64_t durationMinutes = 60;
  std::optional<QString> location;
  std::optional<int64_t> capacity;
  std::optional<QString> note;

  Json toMap() const;
  // Missing or null keys take their defaults; a value of the wrong type throws.
  static HelperRunsheetSlot fromMap(const Json& j);
  bool operator==(const HelperRunsheetSlot&) const = default;
};

struct HelperRunsheetTemplate {
  QString name;
  std::vector<HelperRunsheetSlot> shifts;
  bool builtIn = false;  // not stored

  Json toMap() const;
  QString toJson() const;
  static HelperRunsheetTemplate fromMap(const Json& j);
};

// A tournament's shifts as a run sheet, in the given order: days counted
// from the local calendar day of `tournamentStart`, the start as minutes of
// its local day, the length in whole minutes within 0..100000.
std::vector<HelperRunsheetSlot> runsheetFromShifts(const Timestamp& tournamentStart,
                                                   const std::vector<db::HelperSlot>& shifts);

// "Miniturnier (16 Spieler)" and "Großturnier (16 Teams, Triplette)".
const std::vector<HelperRunsheetTemplate>& builtInRunsheets();

inline constexpr char kRunsheetPreferenceKey[] = "helper_runsheet_templates";
// The last unreadable text of the preference above, kept for a look by hand.
inline constexpr char kRunsheetBrokenPreferenceKey[] = "helper_runsheet_templates_broken";

class HelperRunsheetStore {
 public:
  virtual ~HelperRunsheetStore() = default;
  // By name, case ignored.
  virtual std::vector<HelperRunsheetTemplate> list() = 0;
  // Under the trimmed name, replacing one of the same name in any case; an
  // empty name stores nothing.
  virtual void save(const QString& name, const std::vector<HelperRunsheetSlot>& shifts) = 0;
  // Every stored sheet of that name, case ignored.
  virtual void remove(const QString& name) = 0;
  // True once after the store found its stored sheets unreadable and started
  // clean; the screen tells the user.
  virtual bool takeDiscardedNotice() { return false; }
};

class LocalHelperRunsheetStore : public HelperRunsheetStore {
 public:
  explicit LocalHelperRunsheetStore(std::shared_ptr<PreferenceStore> prefs) : prefs_(std::move(prefs)) {}
  std::vector<HelperRunsheetTemplate> list() override;
  void save(const QString& name, const std::vector<HelperRunsheetSlot>& shifts) override;
  void remove(const QString& name) override;
  bool takeDiscardedNotice() override { return std::exchange(discarded_, false); }

 private:
  // The stored objects. Text that does not read as run sheets (broken JSON, a
  // value of the wrong type) is moved aside to kRunsheetBrokenPreferenceKey and
  // the store starts empty, so that one bad write does not block the sheets for good.
  std::vector<Json> read();
  void write(const std::vector<Json>& items);
  std::shared_ptr<PreferenceStore> prefs_;
  bool discarded_ = false;
};

}  // namespace kx::helpers
