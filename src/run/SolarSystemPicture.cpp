// The picture of the solar-system window.
#include "run/SolarSystemPicture.h"

void SizeSolarSystemPicture(RunState& s, double innerHeight) {
    s.window.pictureInnerHeight = innerHeight;
    s.window.drawScale = 4487936120.73 / innerHeight * 2.1;
}

std::vector<int> PictureBodies(const RunState& s) {
    std::vector<int> bodies;
    if (s.window.drawScale == 0) return bodies;  // no picture size yet
    for (int i = kSun; i <= s.antp; ++i)
        if (kBodyFacts[i].radiusFactor > 0) bodies.push_back(i);
    return bodies;
}

std::vector<Disc> SolarSystemPicture(const RunState& s) {
    std::vector<Disc> discs;
    const double scale = s.window.drawScale;
    const double c = s.window.pictureInnerHeight / 2;
    for (const int i : PictureBodies(s)) {
        double x = s.posX[i] / scale + c;
        double y = -s.posY[i] / scale + c;
        if (i == kSun) {
            x = y = c;  // the Sun at the centre
        } else if (i == kMoon) {
            // Not at its true place: 100 times its distance from the Earth.
            x = s.posX[kEarth] / scale + 100 * (s.posX[kMoon] - s.posX[kEarth]) / scale + c;
            y = -s.posY[kEarth] / scale - 100 * (s.posY[kMoon] - s.posY[kEarth]) / scale + c;
        }
        discs.push_back({x, y, s.bodyRadius(i, 1) / scale * kBodyFacts[i].radiusFactor, kBodyFacts[i].rgb});
    }
    return discs;
}

void RitaPlanet(RunState& s) { s.desk->DrawPicture(SolarSystemPicture(s)); }
