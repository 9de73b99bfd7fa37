#pragma once
// A look at a screen (a picture, what it paints, where its pieces stand)
// waits until the screen is at rest: every animation that ends has ended and
// its layout has settled, so that no widget in its window is shown, hidden,
// added, removed, moved or resized between two passes of the event loop. On a
// loaded machine a change announced late (a card rebuilt when an answer comes,
// a row added, an old piece deleted later) may still be on its way when the
// test comes to look; a look then sees half a layout.
#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "support/animation_clock.h"
#include "support/event_loop.h"

namespace kx::test {

// Where each widget of a window stands, and whether it shows.
struct Placed {
  const QWidget* widget;
  QRect geometry;
  bool visible;
  bool operator==(const Placed&) const = default;
};

inline std::vector<Placed> placesIn(const QWidget* window) {
  std::vector<Placed> out;
  out.push_back({window, window->geometry(), window->isVisible()});
  for (const QWidget* w : window->findChildren<QWidget*>())
    // A hidden widget's own place does not show; that it hides does.
    out.push_back({w, w->isVisible() ? w->geometry() : QRect(), w->isVisible()});
  return out;
}

// What moved between two looks at the same window, for a message.
inline QStringList movedBetween(const std::vector<Placed>& before, const std::vector<Placed>& after) {
  auto name = [](const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    for (const QWidget* p = w->parentWidget(); p && n.count(QLatin1Char('<')) < 2; p = p->parentWidget())
      if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
        n += QStringLiteral(" < ") + p->objectName();
    return n;
  };
  QStringList out;
  if (before.size() != after.size()) out << QStringLiteral("%1 widgets, then %2").arg(before.size()).arg(after.size());
  for (size_t i = 0; i < std::min(before.size(), after.size()) && out.size() < 6; ++i)
    if (!(before[i] == after[i]) && before[i].widget == after[i].widget)
      out << QStringLiteral("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                 .arg(name(after[i].widget))
                 .arg(before[i].geometry.x())
                 .arg(before[i].geometry.y())
                 .arg(before[i].geometry.width())
                 .arg(before[i].geometry.height())
                 .arg(after[i].geometry.x())
                 .arg(after[i].geometry.y())
                 .arg(after[i].geometry.width())
                 .arg(after[i].geometry.height());
  return out;
}

// One pass of the event loop: what is pending, the layouts asked for, the
// objects deleted later, and every animation that ends run to its end (an
// endless one moves on and keeps running).
inline void restPass() {
  settleAnimations();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  drainWithDeletes();
}

// Runs passes of the event loop until the window of `shown` stands as it
// stood one pass before. A piece that moves without end (a ticker scrolling
// its names sideways) never stands still: after kMostPasses the look goes on,
// noted under KX_TEST_WAIT_LOG like a wait that gave up. Answers whether it
// came to rest.
inline bool waitForRest(QWidget* shown, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
  constexpr int kMostPasses = 40;
  QPointer<QWidget> window(shown ? shown->window() : nullptr);
  if (!window) return true;
  restPass();
  std::vector<Placed> before = placesIn(window);
  QStringList moved;
  for (int pass = 0; pass < kMostPasses && window; ++pass) {
    restPass();
    if (!window) return true;
    std::vector<Placed> now = placesIn(window);
    if (now == before) return true;
    moved = movedBetween(before, now);
    before = std::move(now);
  }
  const QByteArray log = qgetenv("KX_TEST_WAIT_LOG");
  if (!log.isEmpty())
    if (FILE* f = std::fopen(log.constData(), "a")) {
      std::fprintf(f, "%s:%u never at rest: %s\n", file, line,
                   moved.join(QStringLiteral("; ")).toLocal8Bit().constData());
      std::fclose(f);
    }
  return false;
}

}  // namespace kx::test
