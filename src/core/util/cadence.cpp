/*
 * A beat comes either from a cadence's own QTimer or, while a hand is held, from moveOn, which
 * emits it on a virtual time that starts at 0. Both ways meet in one function-static state that
 * lists the living cadences. It has no lock, so cadences and hands belong on one thread.
 */
#include "core/util/cadence.h"

#include <QList>

namespace kx {

namespace {

struct HandState {
  bool held = false;
  std::chrono::milliseconds now{0};
  QList<Cadence*> cadences;  // every one alive, so that a hand let go restarts them
};

HandState& hand() {
  static HandState s;
  return s;
}

}  // namespace

Cadence::Cadence(std::chrono::milliseconds interval, QObject* parent) : QObject(parent), interval_(interval) {
  timer_.setInterval(interval_);
  connect(&timer_, &QTimer::timeout, this, &Cadence::beat);
  hand().cadences.append(this);
}

Cadence::~Cadence() { hand().cadences.removeOne(this); }

void Cadence::start() {
  active_ = true;
  // Only start reads held: a cadence already running when the hand is taken stays on its timer.
  byHand_ = hand().held;
  if (byHand_) {
    timer_.stop();
    dueAt_ = hand().now + interval_;
  } else {
    timer_.start();
  }
}

void Cadence::stop() {
  active_ = false;
  timer_.stop();
}

Cadence::Hand::Hand() {
  hand().held = true;
  hand().now = std::chrono::milliseconds(0);
}

Cadence::Hand::~Hand() {
  hand().held = false;
  for (Cadence* c : hand().cadences)
    if (c->active_ && c->byHand_) {
      c->byHand_ = false;
      c->timer_.start();
    }
}

void Cadence::Hand::moveOn(std::chrono::milliseconds span) {
  const auto until = hand().now + span;
  for (;;) {
    // A beat may stop, start or delete cadences: the next one is looked for afresh.
    Cadence* next = nullptr;
    for (Cadence* c : hand().cadences)
      if (c->active_ && c->byHand_ && c->dueAt_ <= until && (!next || c->dueAt_ < next->dueAt_)) next = c;
    if (!next) break;
    hand().now = next->dueAt_;
    // Set before the emit, so that a slot's own start or stop has the last word and a deleted
    // cadence is not touched afterwards. At interval 100, moveOn(250) beats at 100 and 200 and
    // leaves 300 due.
    next->dueAt_ += next->interval_;
    emit next->beat();
  }
  hand().now = until;
}

}  // namespace kx

#include "moc_cadence.cpp"
