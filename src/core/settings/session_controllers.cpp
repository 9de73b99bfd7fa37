/*
 * Restores each controller from the preference store through a static load() and writes later
 * changes back under the controller's own keys. Stored texts are read tolerantly, so a value of
 * the wrong type starts the controller as if nothing had been saved. Changes update the members,
 * then the store, then notify, so listeners that read either one see the new state. Selecting the
 * value already held does nothing, whereas marking as seen always writes.
 */
#include "core/settings/session_controllers.h"

#include "core/settings/safe_prefs.h"
#include "core/util/clock.h"

namespace kx {

namespace {

std::optional<QString> noneIfEmpty(const std::optional<QString>& s) {
  if (!s || s->isEmpty()) return std::nullopt;
  return s;
}

}  // namespace

SeenController::SeenController(std::shared_ptr<PreferenceStore> store, QString key)
    : SettingsController(std::move(store)), key_(std::move(key)) {
  const auto stored = SafePrefs::stringOrNone(*store_, key_);
  std::optional<Timestamp> parsed;
  if (stored) parsed = Timestamp::parseIso(*stored);
  // A missing text and one that does not parse are treated alike: both are replaced by the current
  // time.
  if (parsed) {
    lastSeenAt_ = parsed->toUtc();
  } else {
    lastSeenAt_ = Clock::instance().nowUtc();
    // Stored at once so that the next start reads this same time; otherwise the mark would move
    // forward with each start until markSeen() is called.
    store_->setString(key_, lastSeenAt_.toIso8601());
  }
}

void SeenController::markSeen() {
  lastSeenAt_ = Clock::instance().nowUtc();
  store_->setString(key_, lastSeenAt_.toIso8601());
  notifyListeners();
}

std::unique_ptr<GamesSeenController> GamesSeenController::load(std::shared_ptr<PreferenceStore> store) {
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<GamesSeenController>(new GamesSeenController(std::move(store)));
}

std::unique_ptr<ChatSeenController> ChatSeenController::load(std::shared_ptr<PreferenceStore> store) {
  return std::unique_ptr<ChatSeenController>(new ChatSeenController(std::move(store)));
}

std::unique_ptr<SelectedTournamentController> SelectedTournamentController::load(
    std::shared_ptr<PreferenceStore> store) {
  // The id is read in its own statement because the store pointer is moved away in the next one.
  auto id = SafePrefs::stringOrNone(*store, kKey);
  return std::unique_ptr<SelectedTournamentController>(
      new SelectedTournamentController(std::move(store), std::move(id)));
}

void SelectedTournamentController::select(const std::optional<QString>& id) {
  if (id == id_) return;
  id_ = id;
  if (id) {
    store_->setString(kKey, *id);
  } else {
    store_->remove(kKey);
  }
  notifyListeners();
}

std::unique_ptr<TtsVoiceController> TtsVoiceController::load(std::shared_ptr<PreferenceStore> store) {
  auto name = noneIfEmpty(SafePrefs::stringOrNone(*store, kNameKey));
  auto locale = noneIfEmpty(SafePrefs::stringOrNone(*store, kLocaleKey));
  return std::unique_ptr<TtsVoiceController>(
      new TtsVoiceController(std::move(store), std::move(name), std::move(locale)));
}

void TtsVoiceController::setVoice(const std::optional<QString>& name, const std::optional<QString>& locale) {
  const auto n = noneIfEmpty(name);
  const auto l = noneIfEmpty(locale);
  // The comparison uses the normalised values, so passing an empty text where none is held counts
  // as no change and notifies nobody.
  if (n == name_ && l == locale_) return;
  name_ = n;
  locale_ = l;
  if (!n) {
    store_->remove(kNameKey);
    store_->remove(kLocaleKey);
  } else {
    store_->setString(kNameKey, *n);
    // A name without a locale is stored with an empty locale text, which load() turns back into
    // none.
    store_->setString(kLocaleKey, l.value_or(QString()));
  }
  notifyListeners();
}

}  // namespace kx

#include "moc_session_controllers.cpp"
