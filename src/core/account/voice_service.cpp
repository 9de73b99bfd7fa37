#include "core/account/voice_service.h"

#include <QSet>
#include <algorithm>

#ifdef KX_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace kx::account {

SpeechRecognizer& SpeechRecognizer::instance() {
  static SpeechRecognizer recognizer;
  return recognizer;
}

namespace {

class SilentEngine : public TextToSpeechEngine {
 public:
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
  QVariant voices() override {
    QVariantList out;
    for (const QLocale& loc : tts_.availableLocales()) {
      tts_.setLocale(loc);
      for (const QVoice& v : tts_.availableVoices())
        out << QVariantMap{{QStringLiteral("name"), v.name()}, {QStringLiteral("locale"), loc.bcp47Name()}};
    }
    return out;
  }
  void stop() override { tts_.stop(); }
  void setLanguage(const QString& locale) override { tts_.setLocale(QLocale(locale)); }
  void setSpeechRate(double rate) override { tts_.setRate(std::clamp(rate * 2.0 - 1.0, -1.0, 1.0)); }
  void setVolume(double volume) override { tts_.setVolume(volume); }
  void setPitch(double pitch) override { tts_.setPitch(std::clamp(pitch - 1.0, -1.0, 1.0)); }
  void setVoice(const QString& name, const QString& locale) override {
    tts_.setLocale(QLocale(locale));
    for (const QVoice& v : tts_.availableVoices())
      if (v.name() == name) return tts_.setVoice(v);
  }
  void speak(const QString& text) override { tts_.say(text); }

 private:
  QTextToSpeech tts_;
};
#endif

}  // namespace

std::unique_ptr<TextToSpeechEngine> createSystemTextToSpeech() {
#ifdef KX_HAVE_TEXTTOSPEECH
  return std::make_unique<QtEngine>();
#else
  return std::make_unique<SilentEngine>();
#endif
}

VoiceService::VoiceService()
    : VoiceService(createSystemTextToSpeech(), SpeechRecognizer::instance(), std::make_unique<AudioPlayer>(kBeepPlayerId)) {}

VoiceService::VoiceService(std::unique_ptr<TextToSpeechEngine> engine, SpeechRecognizer& recognizer,
                           std::unique_ptr<AudioPlayer> player)
    : engine_(std::move(engine)), recognizer_(recognizer), player_(std::move(player)) {
  if (!engine_) engine_ = std::make_unique<SilentEngine>();
}

std::vector<Voice> VoiceService::germanVoices() {
  try {
    const QVariant answer = engine_->voices();
    if (answer.typeId() != QMetaType::QVariantList) return {};
    std::vector<Voice> out;
    QSet<QString> seen;
    for (const QVariant& e : answer.toList()) {
      if (e.typeId() != QMetaType::QVariantMap) continue;
      const QVariantMap m = e.toMap();
      const QString name = m.value(QStringLiteral("name")).toString();
      const QString locale = m.value(QStringLiteral("locale")).toString();
      if (name.isEmpty() || !locale.toLower().startsWith(QLatin1String("de"))) continue;
      const QString key = name + QLatin1Char('|') + locale;
      if (seen.contains(key)) continue;
      seen.insert(key);
      out.push_back(Voice{locale, name});
    }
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
