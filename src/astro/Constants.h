// Physical constants of the places and the event finders.
#pragma once

inline constexpr double kLightSpeed = 299792.458;  // speed of light, km/s
inline constexpr double kAU = 149597870.691;       // astronomical unit, km (DE405)
