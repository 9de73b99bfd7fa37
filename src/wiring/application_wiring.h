#pragma once
// What the application wires before its first screen, in two parts. The
// tests of the whole application start through the first as the program
// does; the second they stand in for with their own.
namespace kx::wiring {

// The areas' offers to each other through the kit (registerWithKit), and the
// gate's sign-in and home screens with the voice picker's service. Once per
// program (again does nothing); refuses what registerWithKit refuses.
void wireApplication();
// The platform's services: the map picker's device position.
void installPlatformServices();

}  // namespace kx::wiring
