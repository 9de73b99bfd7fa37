#pragma once
// The voice picker's speech output: the device's German voices and a spoken
// sample. Speech recognition and the assistant's beep player are small layers
// of our own that this platform only releases.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx::account {

class TextToSpeechEngine {
 public:
  virtual ~TextToSpeechEngine() = default;
  // A list of maps with "name" and "locale", as the platform answers it.
  virtual QVariant voices() = 0;
  virtual void stop() = 0;
  virtual void setLanguage(const QString& locale) = 0;
  virtual void setSpeechRate(double rate) = 0;
  virtual void setVolume(double volume) = 0;
  virtual void setPitch(double pitch) = 0;
  virtual void setVoice(const QString& name, const QString& locale) = 0;
  virtual void speak(const QString& text) = 0;
};

class SpeechRecognizer {
 public:
  virtual ~SpeechRecognizer() = default;
  virtual void cancel() {}
  // The one recogniser of the process (a no-op here: the platform has none).
  static SpeechRecognizer& instance();
};

class AudioPlayer {
 public:
  explicit AudioPlayer(QString playerId) : playerId_(std::move(playerId)) {}
  virtual ~AudioPlayer() = default;
  const QString& playerId() const { return playerId_; }
  virtual void release() {}

 private:
  QString playerId_;
};

// An engine without voices that says nothing.
std::unique_ptr<TextToSpeechEngine> createSilentTextToSpeech();

// Runs `make` on a worker thread and waits at most `timeout` for its engine.
// Without one by then (or when `make` fails or gives none) the silent engine is
// used; an engine that arrives late is dropped on the worker.
std::unique_ptr<TextToSpeechEngine> createTextToSpeechWithin(std::function<std::unique_ptr<TextToSpeechEngine>()> make,
                                                             int timeoutMs);

// The installed engine: the system's text to speech where available, else the
// silent one. Connecting to the system's speech service can stall (a daemon
// that is spawned first, or one that no longer answers), so it is made on a
// worker and given `timeoutMs`. Needs the application object.
std::unique_ptr<TextToSpeechEngine> createSystemTextToSpeech(int timeoutMs = 6000);

struct Voice {
  QString locale;
  QString name;
  bool operator==(const Voice& o) const { return locale == o.locale && name == o.name; }
};

class VoiceService {
 public:
  static inline const QString kDefaultLanguage = QStringLiteral("de-DE");
  static inline const QString kBeepPlayerId = QStringLiteral("voice_assistant_beeps");

  VoiceService();
  VoiceService(std::unique_ptr<TextToSpeechEngine> engine, SpeechRecognizer& recognizer,
               std::unique_ptr<AudioPlayer> player);

  // Never fails: an empty list instead.
  std::vector<Voice> germanVoices();
  void previewVoice(const std::optional<QString>& locale, const std::optional<QString>& voiceName, const QString& text);
  void stopSpeaking();
  void dispose();

 private:
  std::unique_ptr<TextToSpeechEngine> engine_;
  SpeechRecognizer& recognizer_;
  std::unique_ptr<AudioPlayer> player_;
};

}  // namespace kx::account
