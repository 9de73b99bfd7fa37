#pragma once
// The club challenge screens' small motions: the list cards slide and fade in
// once and shrink a little while pressed, the honour board's medalists grow
// in one after another with a gleam over the champion's name, and trophy
// tiles grow in. Each is a pose over time, painted from the widget's picture.
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

namespace kx::clubchallenges {

struct MotionPose {
  double opacity = 1;
  double scale = 1;
  double rise = 0;  // px below its place
};

// The list card at t in 0..1 of its 320 ms: fades in (ease-out) and slides up
// from 6 % of its height (ease-out-cubic).
MotionPose cardEntrancePose(double t, double height);
constexpr int kCardEntranceMs = 320;
// Medalist i of n at t of the board's 1500 ms: it starts at i / (n + 1), fades
// over 0.4 of the run and grows from half its size and 0.4 of its height below
// over 0.55, overshooting.
MotionPose medalistPose(int index, int count, double t, double height);
constexpr int kHonorEntranceMs = 1500;
constexpr int kShimmerMs = 2600;
// The shift of the gleam over the champion's name at shimmer s in 0..1.
double gleamShift(double s, double textWidth);
// A trophy tile at t of its 420 ms: fades in and grows from 0.8, overshooting a little.
MotionPose trophyTilePose(double t);
constexpr int kTrophyEntranceMs = 420;

// The pose a widget is drawn at, none while it stands as laid out.
std::optional<MotionPose> poseOf(const QWidget* w);

// Plays `pose` over `durationMs` on `w`, from `fromMs` on. The widget stays
// in its place for the layout and the mouse, hidden by a mask, while a layer
// above it paints one picture of it at the pose, taken when it first shows
// (`live`: taken again at every frame, for a widget that moves inside
// itself). Answers the animation (owned by `w`).
QVariantAnimation* playEntrance(QWidget* w, int durationMs, std::function<MotionPose(double t)> pose, int fromMs = 0,
                                bool live = false);

// Shrinks `w` to 0.97 while the left button is held on it, back to 1 on
// release, each over 120 ms.
void addPressScale(QWidget* w);

}  // namespace kx::clubchallenges
