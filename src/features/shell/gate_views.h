#pragma once
// The screens the authentication gate draws itself: loading, syncing, the
// missing cloud configuration and the unreachable backend.
#include <QGraphicsEffect>
#include <QPointer>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "core/providers/observable.h"
#include "core/util/cadence.h"

namespace kx::shell {

class GateAuth;

// Paints its widget at an opacity and a scale around the centre.
class FadeScaleEffect : public QGraphicsEffect {
  Q_OBJECT
 public:
  using QGraphicsEffect::QGraphicsEffect;
  void set(double opacity, double scale);

 protected:
  void draw(QPainter* painter) override;

 private:
  double opacity_ = 1, scale_ = 1;
};

// The logo and a spinner; the column enters over 400 ms from opacity 0 and scale 0.92.
class LoadingScreen : public QWidget {
  Q_OBJECT
 public:
  explicit LoadingScreen(QWidget* parent = nullptr);
  static double opacityAt(double progress);
  static double scaleAt(double progress);

 private:
  QVariantAnimation enter_;
};

// Signed in, the user's row has not arrived yet: reloads the profile at once,
// every 2 s and on every change of the sync status; offers signing out. A row
// that has not come after kGiveUpReloads reloads is not coming by itself (the
// login has no user, or the server refused it): the screen says so and what
// to do, and goes on looking.
class SyncingScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kReloadMs = 2000;
  static constexpr int kGiveUpReloads = 15;
  SyncingScreen(GateAuth& auth, providers::Observable* syncStatus, QWidget* parent = nullptr);
  bool gaveUp() const { return reloads_ >= kGiveUpReloads; }

 protected:
  // Reloads only while shown: a screen fading out or waiting for deletion stays quiet.
  void showEvent(QShowEvent*) override { timer_.start(); }
  void hideEvent(QHideEvent*) override { timer_.stop(); }

 private:
  Cadence timer_{std::chrono::milliseconds(kReloadMs)};
  int reloads_ = 0;
};

class CloudConfigMissingScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CloudConfigMissingScreen(const QStringList& missingKeys, QWidget* parent = nullptr);
};

// The administrator check could not reach the backend.
class BackendUnreachableScreen : public QWidget {
  Q_OBJECT
 public:
  explicit BackendUnreachableScreen(std::function<void()> retry, QWidget* parent = nullptr);
};

}  // namespace kx::shell
