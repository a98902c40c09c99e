#!/usr/bin/python3
"""Reference times of phases, planetary phenomena and lunar-eclipse maxima
from apparent geocentric places on the JPL DE405 ephemeris.

The ephemeris is Debian's casacore-data-jpl-de405 (a casacore table of the
JPL Chebyshev records), read with python3-casacore and evaluated here;
annual aberration and the ecliptic of date are ERFA's (python3-erfa: eraAb,
eraEcm06). Light time is iterated with each body's own barycentric motion.
Times are TT (taken as TDB: they differ by under 2 ms).

    apparent_events.py START_JD END_JD > events.tsv
"""
import math
import sys

import erfa
import numpy as np
from casacore.tables import table

SHIFT = 0
TABLE = "/usr/share/casacore/data/ephemerides/DE405"
C_KM_DAY = 299792.458 * 86400.0

# Items of the JPL records: Mercury .. Pluto, the Moon (geocentric), the Sun.
ITEMS = {"Mer": 0, "Ven": 1, "EMB": 2, "Mar": 3, "Jup": 4, "Sat": 5, "Ura": 6, "Nep": 7, "Plu": 8,
         "MoonGeo": 9, "Sun": 10}


class DE405:
    def __init__(self, path=TABLE):
        t = table(path, ack=False)
        self.au = t.getkeywords()["AU"]
        self.emrat = t.getkeywords()["EMRAT"]
        d = t.getcoldesc("x")["keywords"]["Description"]
        self.offset, self.ncoef, self.nsub = d[0:13], d[13:26], d[26:39]
        self.records = np.array(t.getcol("x"))
        self.span = t.getkeywords()["dMJD"]
        # Row k holds the record of the MJD column's day; SHIFT (0 or 1
        # span) says whether that day starts or ends it.
        self.jd0 = t.getcol("MJD")[0] + 2400000.5 - SHIFT * self.span

    def state(self, item, jd):
        """Position (km) and velocity (km/day) of an item, ICRF."""
        row = int((jd - self.jd0) // self.span)
        rec = self.records[row]
        begin = self.jd0 + row * self.span
        n, k = int(self.ncoef[item]), int(self.nsub[item])
        length = self.span / k
        sub = min(int((jd - begin) // length), k - 1)
        x = 2 * (jd - begin - sub * length) / length - 1
        start = int(self.offset[item]) - 3 + sub * 3 * n  # the records hold no dates
        coef = rec[start:start + 3 * n].reshape(3, n)
        tcheb = np.zeros(n)
        dcheb = np.zeros(n)
        tcheb[0], tcheb[1] = 1, x
        dcheb[1] = 1
        for j in range(2, n):
            tcheb[j] = 2 * x * tcheb[j - 1] - tcheb[j - 2]
            dcheb[j] = 2 * tcheb[j - 1] + 2 * x * dcheb[j - 1] - dcheb[j - 2]
        return coef @ tcheb, coef @ dcheb * (2 / length)

    def barycentric(self, name, jd):
        if name in ("Earth", "Moon"):
            emb, embv = self.state(ITEMS["EMB"], jd)
            moon, moonv = self.state(ITEMS["MoonGeo"], jd)
            earth, earthv = emb - moon / (1 + self.emrat), embv - moonv / (1 + self.emrat)
            return (earth, earthv) if name == "Earth" else (earth + moon, earthv + moonv)
        return self.state(ITEMS[name], jd)


def apparent(eph, name, jd):
    """Unit vector of the apparent geocentric place on the mean ecliptic and
    equinox of date, and the geometric distance (km)."""
    earth, earthv = eph.barycentric("Earth", jd)
    tau = 0.0
    for _ in range(4):
        p = eph.barycentric(name, jd - tau)[0] - earth
        tau = np.linalg.norm(p) / C_KM_DAY
    pnat = p / np.linalg.norm(p)
    sun = eph.barycentric("Sun", jd)[0]
    sun_dist = np.linalg.norm(earth - sun) / eph.au
    v = earthv / C_KM_DAY
    ppr = erfa.ab(pnat, v, sun_dist, math.sqrt(1 - v @ v))
    return erfa.ecm06(jd, 0.0) @ ppr, np.linalg.norm(p)


def longitude(u):
    return math.degrees(math.atan2(u[1], u[0]))


def wrap(a):
    return (a + 180.0) % 360.0 - 180.0


def roots(f, start, end, step):
    """Zeros of a wrapped angle function (a sign change with |f| small)."""
    out = []
    t0, f0 = start, f(start)
    while t0 < end:
        t1 = min(t0 + step, end)
        f1 = f(t1)
        if f0 < 0 <= f1 and f1 - f0 < 90 or f0 > 0 >= f1 and f0 - f1 < 90:
            a, b, fa = t0, t1, f0
            while b - a > 1e-8:
                m = (a + b) / 2
                fm = f(m)
                if (fa < 0) == (fm < 0):
                    a, fa = m, fm
                else:
                    b = m
            out.append((a + b) / 2)
        t0, f0 = t1, f1
    return out


def elongation_from(eph, name, offset):
    def f(jd):
        return wrap(longitude(apparent(eph, name, jd)[0]) - longitude(apparent(eph, "Sun", jd)[0]) - offset)
    return f


def shadow_offset(eph, jd):
    """Angle between the Moon's apparent place and the apparent anti-Sun, degrees."""
    m = apparent(eph, "Moon", jd)[0]
    s = apparent(eph, "Sun", jd)[0]
    return math.degrees(math.acos(max(-1.0, min(1.0, -(m @ s)))))


def umbral_reach(eph, jd):
    """The umbra's radius plus the Moon's semi-diameter, degrees (the Earth's
    radius enlarged by 1/85 for its atmosphere)."""
    rm = apparent(eph, "Moon", jd)[1]
    rs = apparent(eph, "Sun", jd)[1]
    re = 6378.137 * 86 / 85
    umbra = math.asin(re / rm) + math.asin(re / rs) - math.asin(696000 / rs)
    return math.degrees(umbra + math.asin(1737.4 / rm))


def greatest_eclipse(eph, jd):
    a, b = jd - 0.15, jd + 0.15
    g = (math.sqrt(5) - 1) / 2
    while b - a > 1e-8:
        c, d = b - g * (b - a), a + g * (b - a)
        if shadow_offset(eph, c) < shadow_offset(eph, d):
            b = d
        else:
            a = c
    t = (a + b) / 2
    return t if shadow_offset(eph, t) < umbral_reach(eph, t) else None


def tt_text(jd):
    y, mo, d, hmsf = erfa.d2dtf("TT", 1, jd, 0.0)
    h, mi, s, f = hmsf
    return "%04d-%02d-%02d %02d:%02d:%02d.%d" % (y, mo, d, h, mi, s, f)


def main():
    start, end = float(sys.argv[1]), float(sys.argv[2])
    eph = DE405()
    events = []
    for t in roots(elongation_from(eph, "Moon", 180), start, end, 0.5):
        events.append((t, "full", "Mån"))
        g = greatest_eclipse(eph, t)
        if g is not None:
            events.append((g, "eclipse", "Mån"))
    for t in roots(elongation_from(eph, "Moon", 0), start, end, 0.5):
        events.append((t, "new", "Mån"))
    for name in ("Mar", "Jup", "Sat", "Ura", "Nep"):
        for t in roots(elongation_from(eph, name, 180), start, end, 2):
            events.append((t, "Opp", name))
        for t in roots(elongation_from(eph, name, 0), start, end, 2):
            events.append((t, "Konj", name))
    print("# TT\tevent\tbody")
    for t, kind, body in sorted(events):
        print("%s\t%s\t%s" % (tt_text(t), kind, body))


if __name__ == "__main__":
    main()
