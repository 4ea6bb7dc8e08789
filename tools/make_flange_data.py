#!/usr/bin/env python3
"""Writes the sample girth-flange database of Dorvane.

One file per pressure class, "75PSI.DAT" to "600PSI.DAT", each holding the
records 1 to 85 (record n for the nominal inside diameter n inches), 128
characters per record, one after the other without line ends:

    column 1        blank
    columns 2-4     the nominal diameter n (I3)
    columns 5-112   twelve values in inches, each one blank column and eight
                    columns (F8.4):
                      1 flange outside diameter
                      2 flange thickness
                      3 flange length through the hub
                      4 gasket reaction diameter
                      5 bolt size
                      6 cover plate thickness
                      7 shell rear flange thickness, rear head S
                      8 shell rear flange length, rear head S
                      9 floating-head flange length, rear head T
                     10 floating-head flange bolt size, rear head T
                     11 floating-head flange length, rear head S
                     12 floating-head flange bolt size, rear head S
    columns 113-128 blank

These are the project's own sample data, made up from simple rules of thumb
so that the examples and tests run: plausible in size, self-consistent, and
different for every class, but NOT the ratings of any flange standard or
vendor. Never design equipment with them.

Usage: make_flange_data.py [OUTPUT_DIR]   (default: data/Trov beside tools/)
"""

import math
import pathlib
import sys

RECORD_LENGTH = 128
LAST_RECORD = 85
CLASSES = [(k, f"{75 * k}PSI.DAT") for k in range(1, 9)]
ALLOWABLE_STRESS = 17500.0  # psi, a carbon-steel plate at moderate temperature


def up16(x):
    """Rounds up to the next sixteenth of an inch, as plate and forgings are ordered."""
    return math.ceil(x * 16.0 - 1e-9) / 16.0


def up8(x):
    return math.ceil(x * 8.0 - 1e-9) / 8.0


def record_values(n, k):
    """The twelve values (inches) of nominal diameter n in class k (1..8)."""
    p = 75.0 * k  # class pressure, psi
    # Bolts: larger joints and higher classes take heavier bolts; sizes step by 1/8 in.
    bolt = min(0.625 + 0.125 * ((n + 8 * k) // 14), 2.5)
    # Outside diameter: bore plus room for gasket, bolt circle and bolt holes.
    od = up8(n + 3.0 + 3.0 * bolt + 0.25 * k + 0.02 * n * k)
    # Gasket reaction diameter: the middle of a gasket seated between bore and bolt circle.
    gasket = round(n + 0.4 * (od - n), 4)
    # Flange ring thickness grows with diameter and pressure (a flat-ring bending rule).
    thick = up16(0.75 + n * math.sqrt(0.35 * p / ALLOWABLE_STRESS) + 0.1 * k)
    hub = up16(thick + 1.0 + 0.04 * n + 0.1 * k)
    # Flat cover plate: t = d * sqrt(0.3 P / S) plus a corrosion allowance.
    cover = up16(0.125 + 0.07 * k + gasket * math.sqrt(0.3 * p / ALLOWABLE_STRESS))
    # The shell's rear flange for a bonnet rear head carries the bonnet joint: a little heavier.
    s_thick = thick + 0.125
    s_hub = hub + 0.25
    # Floating-head flanges: a split backing ring (T) or a clamped ring (S).
    t_length = up16(1.2 * thick + 0.5)
    t_bolt = max(bolt - 0.125, 0.5)
    s_length = t_length + 0.25
    s_bolt = bolt
    return [od, thick, hub, gasket, bolt, cover, s_thick, s_hub, t_length, t_bolt, s_length, s_bolt]


def record_text(n, k):
    fields = "".join(f" {v:8.4f}" for v in record_values(n, k))
    text = f" {n:3d}{fields}"
    assert len(text) == 112, text
    return text.ljust(RECORD_LENGTH)


def check():
    """The properties the tests and the examples rely on."""
    for n in range(1, LAST_RECORD + 1):
        for k in range(1, 9):
            v = record_values(n, k)
            assert all(x > 0.0 for x in v), (n, k)
            assert v[0] > n and n < v[3] < v[0], (n, k)
            if k > 1:
                w = record_values(n, k - 1)
                # Every value except the bolt sizes differs from the class below.
                for i in (0, 1, 2, 3, 5, 6, 7, 8, 10):
                    assert v[i] > w[i], (n, k, i)
                for i in (4, 9, 11):
                    assert v[i] >= w[i], (n, k, i)
            if n > 1:
                w = record_values(n - 1, k)
                assert all(a >= b for a, b in zip(v, w)), (n, k)


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "data" / "Trov"
    check()
    out.mkdir(parents=True, exist_ok=True)
    for k, name in CLASSES:
        body = "".join(record_text(n, k) for n in range(1, LAST_RECORD + 1))
        assert len(body) == RECORD_LENGTH * LAST_RECORD
        (out / name).write_bytes(body.encode("ascii"))


if __name__ == "__main__":
    main()
