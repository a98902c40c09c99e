// The solar-system picture's scale, owned by SizeSolarSystemPicture and read
// by RitaPlanet (run/SolarSystemPicture.h). Zero until a window is loaded.
#pragma once

struct SolarSystemWindowState {
    // Kilometres per drawing unit of the picture: the picture's height spans
    // 2.1 times 4487936120.73 km.
    double drawScale = 0;
    // Inner height (= width: the picture is square) of the drawing box, in
    // the front end's drawing units; the discs of RitaPlanet are in the same units.
    double pictureInnerHeight = 0;
};
