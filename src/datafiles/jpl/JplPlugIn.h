// The plug-in tav_jpl.so: the JPL planetary ephemerides DE405 and DE200 as
// Debian installs them (casacore-data-jpl-de405, -de200), read through
// casacore's measures library. Its interface is plain C, so that the
// program loads casacore only for the commands that use an ephemeris.
#pragma once

extern "C" {

// The bodies of an ephemeris, numbered as casacore numbers them:
// Mercury 1 .. Pluto 9 (from Mars on the planetary-system barycentres),
// the Moon 10, the Sun 11.
enum TavJplBody { kTavJplMoon = 10, kTavJplSun = 11 };

// What one table holds.
struct TavJplTable {
    double au;       // the table's own astronomical unit, km (keyword AU)
    double firstJD;  // the span of the table, Julian Dates (TDB): from firstJD ...
    double endJD;    // ... to before endJD
};

// Opens the ephemeris "DE405" or "DE200" and describes it in *table: 0. A
// table that cannot be had: 1, with why (Swedish, ended by a full stop) in
// the whyLength bytes of why.
typedef int TavJplOpen(const char* name, TavJplTable* table, char* why, int whyLength);
int tav_jpl_open(const char* name, TavJplTable* table, char* why, int whyLength);

// The barycentric position (km) and velocity (km/s) of body at the Julian
// Date jd (TDB) on the ICRF axes of the ephemeris opened as name, into
// state: 0; 1 with why when it cannot be had.
typedef int TavJplState(const char* name, int body, double jd, double state[6], char* why, int whyLength);
int tav_jpl_state(const char* name, int body, double jd, double state[6], char* why, int whyLength);

// The constant named keyword of the header of the ephemeris name ("GM1",
// "EMRAT", ...) into *value: 0; 1 when the table has no such number.
typedef int TavJplConstant(const char* name, const char* keyword, double* value);
int tav_jpl_constant(const char* name, const char* keyword, double* value);
}
