// The sign of a number as the run's schedules use it.
#pragma once

// -1, 0 or 1: the direction of integration when given stepSeconds.
inline double Sgn(double x) { return (x > 0) - (x < 0); }
