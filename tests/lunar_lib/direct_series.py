#!/usr/bin/env python3
"""Reference values for lunor_test.cpp: the lunar series evaluated term by
term, every argument directly, in 40-digit arithmetic (mpmath). The terms are
read from lunar_lib/lunar_series_terms.h; the mean elements and corrections
are written out here once more.

Usage: python3 tests/lunar_lib/direct_series.py   (needs python3-mpmath)
"""
import os
import re

import mpmath as mp

mp.mp.dps = 40
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def read_terms():
    text = open(os.path.join(ROOT, "lunar_lib", "lunar_series_terms.h")).read()
    tables = {}
    for name in ("kLongitudeTerms", "kLatitudeTerms", "kParallaxTerms"):
        body = text.split(name + "[] = {")[1].split("};")[0]
        rows = re.findall(r"\{([-+][0-9.]+)L,\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(\d)\}", body)
        tables[name] = [(mp.mpf(r[0]),) + tuple(int(x) for x in r[1:]) for r in rows]
    return tables


TERMS = read_terms()


def sin_deg(x):
    return mp.sin(mp.radians(x))


def cos_deg(x):
    return mp.cos(mp.radians(x))


def moon(t):
    f = mp.mpf
    t = f(t)
    t2, t3 = t * t, t * t * t
    lp = f("270.434164") + f("481267.8831") * t - f("0.001133") * t2 + f("0.0000019") * t3
    m = f("358.475833") + f("35999.0498") * t - f("0.000150") * t2 - f("0.0000033") * t3
    mp_ = f("296.104608") + f("477198.8491") * t + f("0.009192") * t2 + f("0.0000144") * t3
    d = f("350.737486") + f("445267.1142") * t - f("0.001436") * t2 + f("0.0000019") * t3
    ff = f("11.250889") + f("483202.0251") * t - f("0.003211") * t2 - f("0.0000003") * t3
    node = f("259.183275") - f("1934.1420") * t + f("0.002078") * t2 + f("0.0000022") * t3
    a = sin_deg(f("51.2") + f("20.2") * t)
    v = f("0.003964") * sin_deg(f("346.560") + f("132.870") * t - f("0.0091731") * t2)
    s = sin_deg(node)
    node2 = node + f("275.05") - f("2.30") * t
    lp += f("0.000233") * a + v + f("0.001964") * s
    m -= f("0.001778") * a
    mp_ += f("0.000817") * a + v + f("0.002541") * s
    d += f("0.002011") * a + v + f("0.001964") * s
    ff += v - f("0.024691") * s - f("0.004328") * sin_deg(node2)
    e = 1 - f("0.002495") * t - f("0.00000752") * t2

    def series(rows, fn):
        return sum(c * e**k * fn(i * d + j * m + l * mp_ + n * ff) for c, i, j, l, n, k in rows)

    lam = lp + series(TERMS["kLongitudeTerms"], sin_deg)
    b = series(TERMS["kLatitudeTerms"], sin_deg)
    beta = b * (1 - f("0.0004664") * cos_deg(node) - f("0.0000754") * cos_deg(node2))
    par = series(TERMS["kParallaxTerms"], cos_deg)
    return mp.radians(lam), mp.radians(beta), 1 / mp.sin(mp.radians(par))


if __name__ == "__main__":
    for label, t in (("1992-04-12 0h", (mp.mpf("2448724.5") - 2415020) / 36525), ("T=1", 1),
                     ("T=0", 0), ("T=-25", -25), ("T=-60.5", "-60.5"), ("T=80.25", "80.25")):
        lon, lat, dist = moon(t)
        print(label, mp.nstr(lon, 16), mp.nstr(lat, 16), mp.nstr(dist, 16))
