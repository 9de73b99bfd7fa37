/*
 * Lists German voices, speaks a sample and releases the speech resources, keeping exceptions
 * thrown by the engine away from the caller. VoiceService owns one engine, either Qt's or the
 * silent one, and replaces a null one on construction, so its methods use it unchecked. The system
 * engine is made on a detached worker against a deadline; a shared record settles whether the
 * caller receives it or the worker destroys it. Qt speech objects belong to the application
 * thread, which is why they are moved there and why their destruction depends on the current
 * thread.
 */
#include "core/account/voice_service.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef KX_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace kx::account {

SpeechRecognizer& SpeechRecognizer::instance() {
  // Created on first use and kept until the process ends, so a VoiceService can hold a plain
  // reference to it.
  static SpeechRecognizer recognizer;
  return recognizer;
}

namespace {

class SilentEngine : public TextToSpeechEngine {
 public:
  // An empty list rather than an invalid QVariant, so it passes the type check in germanVoices().
  QVariant voices() override { return QVariantList(); }
  void stop() override {}
  void setLanguage(const QString&) override {}
  void setSpeechRate(double) override {}
  void setVolume(double) override {}
  void setPitch(double) override {}
  void setVoice(const QString&, const QString&) override {}
  void speak(const QString&) override {}
};

#ifdef KX_HAVE_TEXTTOSPEECH
// Rates are given as the platform's 0..1 scale around 0.5; Qt's scale is -1..1 around 0.
class QtEngine : public TextToSpeechEngine {
 public:
  // Takes ownership of the raw pointer; the destructor frees it.
  explicit QtEngine(QTextToSpeech* tts) : tts_(tts) {}
  // The object lives on the application thread; this may run on the worker
  // that made it when it came too late.
  ~QtEngine() override {
    // A direct delete is allowed only on the object's own thread. From elsewhere deleteLater()
    // leaves the deletion to that thread's event loop, and stop() is not called across threads.
    if (QThread::currentThread() == tts_->thread()) {
      tts_->stop();
      delete tts_;
    } else {
      tts_->deleteLater();
    }
  }
  QVariant voices() override {
    QVariantList out;
    // The loop below switches the locale, so the current one is kept and set again afterwards.
    const QLocale before = tts_->locale();
    // Asking for a locale's voices switches the engine to it, which is slow
    // for the many locales of some engines; only German ones are wanted.
    for (const QLocale& loc : tts_->availableLocales()) {
      if (loc.language() != QLocale::German) continue;
      tts_->setLocale(loc);
      for (const QVoice& v : tts_->availableVoices())
        out << QVariantMap{{QStringLiteral("name"), v.name()}, {QStringLiteral("locale"), loc.bcp47Name()}};
    }
    tts_->setLocale(before);
    return out;
  }
  void stop() override { tts_->stop(); }
  void setLanguage(const QString& locale) override { tts_->setLocale(QLocale(locale)); }
  // Maps 0.5 to 0, 0 to -1 and 1 to 1; the 0.44 of previewVoice() becomes -0.12. Values outside
  // the range are clamped.
  void setSpeechRate(double rate) override { tts_->setRate(std::clamp(rate * 2.0 - 1.0, -1.0, 1.0)); }
  void setVolume(double volume) override { tts_->setVolume(volume); }
  // The incoming scale has its normal pitch at 1.0, Qt's at 0: 1.0 becomes 0, and 2.0 and above
  // become 1.
  void setPitch(double pitch) override { tts_->setPitch(std::clamp(pitch - 1.0, -1.0, 1.0)); }
  void setVoice(const QString& name, const QString& locale) override {
    // The locale comes first because availableVoices() lists the voices of the current locale
    // only. If no name matches, the engine stays with the voice that the locale brought.
    tts_->setLocale(QLocale(locale));
    for (const QVoice& v : tts_->availableVoices())
      if (v.name() == name) return tts_->setVoice(v);
  }
  void speak(const QString& text) override { tts_->say(text); }

 private:
  QTextToSpeech* tts_;
};

// Runs on the worker: the first engine that starts without an error, handed
// over to the application thread.
std::unique_ptr<TextToSpeechEngine> makeQtEngine(QThread* target) {
  for (const QString& name : QTextToSpeech::availableEngines()) {
    auto* tts = new QTextToSpeech(name);
    if (tts->state() == QTextToSpeech::Error) {
      delete tts;
      continue;
    }
    // An object can only be pushed away by the thread it lives on, so the move has to happen here
    // on the worker, before the engine is handed over.
    tts->moveToThread(target);
    return std::make_unique<QtEngine>(tts);
  }
  return nullptr;
}
#endif

}  // namespace

std::unique_ptr<TextToSpeechEngine> createSilentTextToSpeech() { return std::make_unique<SilentEngine>(); }

std::unique_ptr<TextToSpeechEngine> createTextToSpeechWithin(std::function<std::unique_ptr<TextToSpeechEngine>()> make,
                                                             int timeoutMs) {
  // The mutex guards the other fields. Both threads hold the record through a shared_ptr, so it
  // outlives whichever of them finishes first.
  struct Handover {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool abandoned = false;
    std::unique_ptr<TextToSpeechEngine> engine;
  };
  auto h = std::make_shared<Handover>();
  // Detached, since joining would wait for a stalled `make` and defeat the timeout.
  std::thread([h, make = std::move(make)] {
    std::unique_ptr<TextToSpeechEngine> engine;
    try {
      engine = make();
    } catch (...) {
    }
    // Locked only after `make` has returned; a slow start therefore never keeps the waiting caller
    // from timing out.
    std::unique_lock lock(h->m);
    if (h->abandoned) {
      lock.unlock();
      engine.reset();  // nobody waits for it any more
      return;
    }
    // This also runs with a null engine when `make` failed, so the caller wakes at once instead of
    // sitting out the timeout.
    h->engine = std::move(engine);
    h->done = true;
    h->cv.notify_all();
  }).detach();
  std::unique_lock lock(h->m);
  // The predicate covers spurious wake-ups and a worker that finished before the wait began. On a
  // timeout the lock is held again while `abandoned` is set, so the worker either delivered before
  // or sees the flag. With 6000 ms, an engine that is ready after 7000 ms is dropped.
  if (!h->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return h->done; })) {
    h->abandoned = true;
    return createSilentTextToSpeech();
  }
  return h->engine ? std::move(h->engine) : createSilentTextToSpeech();
}

std::unique_ptr<TextToSpeechEngine> createSystemTextToSpeech(int timeoutMs) {
#ifdef KX_HAVE_TEXTTOSPEECH
  // Without the application object there is no thread that could own the speech object.
  if (!QCoreApplication::instance()) return createSilentTextToSpeech();
  QThread* target = QCoreApplication::instance()->thread();
  return createTextToSpeechWithin([target] { return makeQtEngine(target); }, timeoutMs);
#else
  (void)timeoutMs;
  return createSilentTextToSpeech();
#endif
}

VoiceService::VoiceService()
    : VoiceService(createSystemTextToSpeech(), SpeechRecognizer::instance(),
                   std::make_unique<AudioPlayer>(kBeepPlayerId)) {}

VoiceService::VoiceService(std::unique_ptr<TextToSpeechEngine> engine, SpeechRecognizer& recognizer,
                           std::unique_ptr<AudioPlayer> player)
    : engine_(std::move(engine)), recognizer_(recognizer), player_(std::move(player)) {
  if (!engine_) engine_ = createSilentTextToSpeech();
}

std::vector<Voice> VoiceService::germanVoices() {
  try {
    const QVariant answer = engine_->voices();
    // The answer is loosely typed: anything but a list gives no voices, and entries that are no
    // maps or lack a name are skipped one by one.
    if (answer.typeId() != QMetaType::QVariantList) return {};
    std::vector<Voice> out;
    QSet<QString> seen;
    for (const QVariant& e : answer.toList()) {
      if (e.typeId() != QMetaType::QVariantMap) continue;
      const QVariantMap m = e.toMap();
      const QString name = m.value(QStringLiteral("name")).toString();
      const QString locale = m.value(QStringLiteral("locale")).toString();
      if (name.isEmpty() || !locale.toLower().startsWith(QLatin1String("de"))) continue;
      // Name and locale together form the key, so one name under de-DE and de-AT stays as two
      // voices while an exact repeat is dropped.
      const QString key = name + QLatin1Char('|') + locale;
      if (seen.contains(key)) continue;
      seen.insert(key);
      out.push_back(Voice{locale, name});
    }
    // Stable, so names that differ only in case keep the engine's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Voice& a, const Voice& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return out;
  } catch (...) {
    return {};
  }
}

void VoiceService::previewVoice(const std::optional<QString>& locale, const std::optional<QString>& voiceName,
                                const QString& text) {
  try {
    // Cuts off a sample that is still playing. Language comes before voice, and without a voice
    // name the language alone decides.
    engine_->stop();
    const QString lang = locale.value_or(kDefaultLanguage);
    engine_->setLanguage(lang);
    engine_->setSpeechRate(0.44);
    engine_->setVolume(1.0);
    engine_->setPitch(1.0);
    if (voiceName && !voiceName->isEmpty()) engine_->setVoice(*voiceName, lang);
    engine_->speak(text);
  } catch (...) {
  }
}

void VoiceService::stopSpeaking() {
  try {
    engine_->stop();
  } catch (...) {
  }
}

// Each release has its own try block, so a failure in one does not skip the rest. The recogniser
// is shared and only cancelled; the engine is stopped but lives as long as this object.
void VoiceService::dispose() {
  try {
    recognizer_.cancel();
  } catch (...) {
  }
  try {
    engine_->stop();
  } catch (...) {
  }
  try {
    if (player_) player_->release();
  } catch (...) {
  }
}

}  // namespace kx::account
