// Box2D times every phase of every step for its profile (b2World::GetProfile) with b2Timer,
// which reads the wall clock (gettimeofday) about ten times a step: some 5 % of a headless level
// run on a loaded machine. Nothing in this program reads that profile, so these definitions
// stand in for the library's own and read no clock: Box2D calls its timer through the procedure
// linkage table, and the program's own symbols come before a shared library's. Only timings
// change; every simulation result stays the same.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
