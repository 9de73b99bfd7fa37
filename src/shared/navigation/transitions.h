#pragma once
// The two transitions of the application's own navigation: the page route
// (fade in and grow from 96 % to 100 %, 350 ms forward, 250 ms back) and the
// 400 ms cross-fade between gate screens.
#include <QEasingCurve>

namespace kx::nav {

inline constexpr int kPageForwardMs = 350;
inline constexpr int kPageBackMs = 250;
inline constexpr int kCrossFadeMs = 400;

// The emphasized ease-in-out curve (two cubic segments through (1/6, 0.4)).
QEasingCurve emphasizedCurve();
// `curve` mirrored for the way back: 1 − curve(1 − t).
double flippedValue(const QEasingCurve& curve, double t);

// Opacity and scale of a page at animation value v (0..1).
inline double pageOpacity(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double pageScale(double v) { return 0.96 + 0.04 * v; }

}  // namespace kx::nav
