#!/usr/bin/env python3
"""Generates tables/solar_terms.bin: the 24 solar terms of every year 1880-2079.

Each term is the instant at which the Sun's apparent geocentric longitude
reaches 285, 300, ... degrees (小寒 first, 冬至 last), written in China
Standard Time (UTC+8) rounded to the nearest second, as five bytes:
month, day, hour, minute, second. Years follow each other, 24 records a year.

Method (figures from the named sources, code our own):
  * Earth's heliocentric longitude and distance from VSOP87D (Bretagnon and
    Francou 1988, ecliptic and equinox of date), truncated to the terms of
    amplitude >= 5e-8 rad in L0 and L1 (about 0.01"), the main terms of
    L2-L4 and of the radius vector;
  * geocentric longitude = L + 180 deg, then the conversion to the FK5 frame
    (-0.09033"), nutation in longitude by the 1980 IAU theory (all 63 terms of
    the series as tabulated in Meeus, Astronomical Algorithms, ch. 22) and the
    annual aberration -20.4898"/R;
  * Newton iteration on the dynamical time (TT) until the step is below 1 ms;
  * UT = TT - delta T: the polynomials of Espenak and Meeus (NASA Five
    Millennium Canon of Solar Eclipses, 2006) up to 2005 and from 2050 on,
    the observed IERS values in 2005-2024, and a straight line from the 2024
    value to the 2050 value of the polynomial in between;
  * + 8 hours, rounded to the second.

Usage: gen_solar_terms.py --out DATA_DIR  (writes DATA_DIR/tables/solar_terms.bin)
       gen_solar_terms.py --print YEAR    (the 24 instants of one year)
       gen_solar_terms.py --lunar-table   (the lunar-year table 1900-2049 computed
                                           from the same terms and the new moons,
                                           to check the published table)
Standard library only; the output is the same byte for byte on every run.
"""

import argparse
import math
import os
import sys

FIRST_YEAR = 1880
LAST_YEAR = 2079
TERM_NAMES = ("小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 "
              "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至").split()

# VSOP87D Earth series: amplitude (rad or AU), phase (rad), frequency (rad per
# Julian millennium of TT from J2000).
L0 = """
1.75347045673 0 0
0.03341656456 4.66925680417 6283.07584999140
0.00034894275 4.62610241759 12566.15169998280
0.00003417571 2.82886579606 3.52311834900
0.00003497056 2.74411800971 5753.38488489680
0.00003135896 3.62767041758 77713.77146812050
0.00002676218 4.41808351397 7860.41939243920
0.00002342687 6.13516237631 3930.20969621960
0.00001273166 2.03709655772 529.69096509460
0.00001324292 0.74246356352 11506.76976979360
0.00000901855 2.04505443513 26.29831979980
0.00001199167 1.10962944315 1577.34354244780
0.00000857223 3.50849156957 398.14900340820
0.00000779786 1.17882652114 5223.69391980220
0.00000990250 5.23268129594 5884.92684658320
0.00000753141 2.53339053818 5507.55323866740
0.00000505264 4.58292563052 18849.22754997420
0.00000492379 4.20506639861 775.52261132400
0.00000356655 2.91954116867 0.06731030280
0.00000284125 1.89869034186 796.29800681640
0.00000242810 0.34481140906 5486.77784317500
0.00000317087 5.84901952218 11790.62908865880
0.00000271039 0.31488607649 10977.07880469900
0.00000206160 4.80646606059 2544.31441988340
0.00000205385 1.86947813692 5573.14280143310
0.00000202261 2.45767795458 6069.77675455340
0.00000126184 1.08302630210 20.77539549240
0.00000155516 0.83306073807 213.29909543800
0.00000115132 0.64544911683 0.98032106820
0.00000102851 0.63599846727 4694.00295470760
0.00000101724 4.26679821365 7.11354700080
0.00000099206 6.20992940258 2146.16541647520
0.00000132212 3.41118275555 2942.46342329160
0.00000097607 0.68101272270 155.42039943420
0.00000085128 1.29870743025 6275.96230299060
0.00000074651 1.75508916159 5088.62883976680
0.00000101895 0.97569221824 15720.83878487840
0.00000084711 3.67080093025 71430.69561812909
0.00000073547 4.67926565481 801.82093112380
0.00000073874 3.50319443167 3154.68708489560
0.00000078756 3.03698313141 12036.46073488820
0.00000079637 1.80791330700 17260.15465469040
0.00000085803 5.98322631256 161000.68573767410
0.00000056963 2.78430398043 6286.59896834040
0.00000061148 1.81839811024 7084.89678111520
0.00000069627 0.83297596966 9437.76293488700
0.00000056116 4.38694880779 14143.49524243060
0.00000062449 3.97763880587 8827.39026987480
0.00000051145 0.28306864501 5856.47765911540
0.00000055577 3.47006009062 6279.55273164240
0.00000041036 5.36817351402 8429.24126646660
0.00000051605 1.33282746983 1748.01641306700
0.00000051992 0.18914945834 12139.55350910680
0.00000049000 0.48735065033 1194.44701022460
0.00000039200 6.16832995016 10447.38783960440
0.00000035566 1.77597314691 6812.76681508600
0.00000036770 6.04133859347 10213.28554621100
0.00000036596 2.56955238628 1059.38193018920
0.00000033291 0.59309499459 17789.84561978500
0.00000035954 1.70876111898 2352.86615377180
0.00000040938 2.39850881707 19651.04848109800
0.00000030047 2.73975123935 1349.86740965880
0.00000030412 0.44294464135 83996.84731811189
0.00000023663 0.48473567763 8031.09226305840
0.00000023574 2.06527720049 3340.61242669980
0.00000021089 4.14825464101 951.71840625060
0.00000024738 0.21484762138 3.59042865180
0.00000025352 3.16470953405 4690.47983635860
0.00000022820 5.22197888032 4705.73230754360
0.00000021419 1.42563735525 16730.46368959580
0.00000021891 5.55594302562 553.56940284240
0.00000017481 4.56052900359 135.06508003540
0.00000019925 5.22208471269 12168.00269657460
0.00000019860 5.77470167653 6309.37416979120
0.00000020300 0.37133792946 283.85931886520
0.00000014421 4.19315332546 242.72860397400
0.00000016225 5.98837722564 11769.85369316640
0.00000015077 4.19567181073 6256.77753019160
0.00000019124 3.82219996949 23581.25817731760
0.00000018888 5.38626880969 149854.40013480789
0.00000014346 3.72355084422 38.02767263580
0.00000017898 2.21490735647 13367.97263110660
0.00000012054 2.62229588349 955.59974160860
0.00000011287 0.17739328092 4164.31198961300
0.00000013971 4.40138139996 6681.22485339960
0.00000013621 1.88934471407 7632.94325965020
0.00000012503 1.13052412208 5.52292430740
0.00000010498 5.35909518669 1592.59601363280
0.00000009803 0.99947478995 11371.70468975820
0.00000009220 4.57138609781 4292.33083295040
0.00000010327 6.19982566125 6438.49624942560
0.00000012003 1.00351456700 632.78373931320
0.00000010827 0.32734520222 103.09277421860
0.00000008356 4.53902685948 25132.30339996560
0.00000010005 6.02914963280 5746.27133789600
0.00000008409 3.29946744189 7234.79425624200
0.00000008006 5.82145271907 28.44918746780
0.00000010523 0.93871805506 11926.25441366880
0.00000007686 3.12142363172 7238.67559160000
0.00000009378 2.62414241032 5760.49843189760
0.00000008127 6.11228001785 4732.03062734340
0.00000009232 0.48343968736 522.57741809380
0.00000009802 5.24413991147 27511.46787353720
0.00000007871 0.99590177926 5643.17856367740
0.00000008123 6.27053013650 426.59819087600
0.00000009048 5.33686335897 6386.16862421000
0.00000008620 4.16538210888 7058.59846131540
0.00000006297 4.71724819317 6836.64525283380
0.00000007575 3.97382858911 11499.65622279280
0.00000007756 2.95729056763 23013.53953958720
0.00000007314 0.60652505806 11513.88331679440
0.00000005955 2.87641047971 6283.14316029419
0.00000006534 5.79072926033 18073.70493865020
0.00000007188 3.99831508699 74.78159856730
0.00000007346 4.38582365437 316.39186965660
0.00000005413 5.39199024641 419.48464387520
0.00000005127 2.36062848786 10973.55568635000
0.00000007056 0.32258441903 263.08392337280
0.00000006625 3.66475158672 17298.18232732620
0.00000006762 5.91132535899 90955.55169449610
0.00000005547 2.45152597661 12352.85260454480
0.00000005958 3.32051344676 6283.00853968860
0.00000006153 1.45823331144 233141.31440436149
0.00000006123 1.07494905258 19804.82729158280
0.00000005188 4.06503864016 6208.29425142410
0.00000005307 0.38217636096 31441.67756975680
"""

L1 = """
6283.31966747491 0 0
0.00206058863 2.67823455584 6283.07584999140
0.00004303430 2.63512650414 12566.15169998280
0.00000425264 1.59046980729 3.52311834900
0.00000108977 2.96618001993 1577.34354244780
0.00000093478 2.59212835365 18849.22754997420
0.00000119261 5.79557487799 26.29831979980
0.00000072122 1.13846158196 529.69096509460
0.00000067768 1.87472304791 398.14900340820
0.00000067327 4.40918235168 5507.55323866740
0.00000059027 2.88797038460 5223.69391980220
0.00000055976 2.17471680261 155.42039943420
0.00000045407 0.39803079805 796.29800681640
0.00000036369 0.46624739835 775.52261132400
0.00000028958 2.64707383882 7.11354700080
0.00000019097 1.84628332577 5486.77784317500
0.00000020844 5.34138275149 0.98032106820
0.00000018508 4.96855124577 213.29909543800
0.00000016233 0.03216483047 2544.31441988340
0.00000017293 2.99116864949 6275.96230299060
0.00000015832 1.43049285325 2146.16541647520
0.00000014615 1.20532366323 10977.07880469900
0.00000011877 3.25804815607 5088.62883976680
0.00000011514 2.07502418155 4694.00295470760
0.00000009721 4.23925472239 1349.86740965880
0.00000009969 1.30262991097 6286.59896834040
0.00000009452 2.69957062864 242.72860397400
0.00000012461 2.83432285512 1748.01641306700
0.00000011808 5.27379790480 1194.44701022460
0.00000008577 5.64475868067 951.71840625060
0.00000010641 0.76614199202 553.56940284240
0.00000007576 5.30062664886 2352.86615377180
0.00000005834 1.76649917904 1059.38193018920
0.00000006385 2.65033984967 9437.76293488700
0.00000005223 5.66135767624 71430.69561812909
0.00000005305 0.90857521574 3154.68708489560
0.00000006101 4.66632584188 4690.47983635860
0.00000005041 1.42490103709 6438.49624942560
0.00000005198 1.85353197345 801.82093112380
"""

L2 = """
0.00052918870 0 0
0.00008719837 1.07209665242 6283.07584999140
0.00000309125 0.86728818832 12566.15169998280
0.00000027339 0.05297871691 3.52311834900
0.00000016334 5.18826691036 26.29831979980
0.00000015752 3.68457889430 155.42039943420
"""

L3 = """
0.00000289226 5.84384198723 6283.07584999140
0.00000034955 0 0
0.00000016819 5.48766912348 12566.15169998280
"""

L4 = """
0.00000114084 3.14159265359 0
"""

R0 = """
1.00013988799 0 0
0.01670699626 3.09846350771 6283.07584999140
0.00013956023 3.05524609620 12566.15169998280
0.00003083720 5.19846674381 77713.77146812050
0.00001628461 1.17387749012 5753.38488489680
0.00001575568 2.84685245825 7860.41939243920
"""

R1 = """
0.00103019 1.10749 6283.07585
0.00001721 1.0644 12566.1517
0.00000702 3.142 0
"""

R2 = """
0.00004359 5.7846 6283.0758
"""

# Nutation in longitude, 1980 IAU theory: multipliers of D, M, M', F, Omega,
# then the coefficient in 0.0001" and its rate per Julian century.
NUTATION = """
0 0 0 0 1 -171996 -174.2
-2 0 0 2 2 -13187 -1.6
0 0 0 2 2 -2274 -0.2
0 0 0 0 2 2062 0.2
0 1 0 0 0 1426 -3.4
0 0 1 0 0 712 0.1
-2 1 0 2 2 -517 1.2
0 0 0 2 1 -386 -0.4
0 0 1 2 2 -301 0
-2 -1 0 2 2 217 -0.5
-2 0 1 0 0 -158 0
-2 0 0 2 1 129 0.1
0 0 -1 2 2 123 0
2 0 0 0 0 63 0
0 0 1 0 1 63 0.1
2 0 -1 2 2 -59 0
0 0 -1 0 1 -58 -0.1
0 0 1 2 1 -51 0
-2 0 2 0 0 48 0
0 0 -2 2 1 46 0
2 0 0 2 2 -38 0
0 0 2 2 2 -31 0
0 0 2 0 0 29 0
-2 0 1 2 2 29 0
0 0 0 2 0 26 0
-2 0 0 2 0 -22 0
0 0 -1 2 1 21 0
0 2 0 0 0 17 -0.1
2 0 -1 0 1 16 0
-2 2 0 2 2 -16 0.1
0 1 0 0 1 -15 0
-2 0 1 0 1 -13 0
0 -1 0 0 1 -12 0
0 0 2 -2 0 11 0
2 0 -1 2 1 -10 0
2 0 1 2 2 -8 0
0 1 0 2 2 7 0
-2 1 1 0 0 -7 0
0 -1 0 2 2 -7 0
2 0 0 2 1 -7 0
2 0 1 0 0 6 0
-2 0 2 2 2 6 0
-2 0 1 2 1 6 0
2 0 -2 0 1 -6 0
2 0 0 0 1 -6 0
0 -1 1 0 0 5 0
-2 -1 0 2 1 -5 0
-2 0 0 0 1 -5 0
0 0 2 2 1 -5 0
-2 0 2 0 1 4 0
-2 1 0 2 1 4 0
0 0 1 -2 0 4 0
-1 0 1 0 0 -4 0
-2 1 0 0 0 -4 0
1 0 0 0 0 -4 0
0 0 1 2 0 3 0
0 0 -2 2 2 -3 0
-1 -1 1 0 0 -3 0
0 1 1 0 0 -3 0
0 -1 1 2 2 -3 0
2 -1 -1 2 2 -3 0
0 0 3 2 2 -3 0
2 -1 0 2 2 -3 0
"""


def parse(block):
    return [tuple(float(x) for x in line.split()) for line in block.split("\n") if line.strip()]


SERIES_L = [parse(s) for s in (L0, L1, L2, L3, L4)]
SERIES_R = [parse(s) for s in (R0, R1, R2)]
NUT = parse(NUTATION)

ARCSEC = math.pi / (180 * 3600)


def series(groups, tau):
    total = 0.0
    power = 1.0
    for terms in groups:
        total += power * sum(a * math.cos(b + c * tau) for a, b, c in terms)
        power *= tau
    return total


def nutation_longitude(t):
    """Nutation in longitude (radians) at t Julian centuries of TT from J2000."""
    d = 297.85036 + 445267.111480 * t - 0.0019142 * t * t + t ** 3 / 189474
    m = 357.52772 + 35999.050340 * t - 0.0001603 * t * t - t ** 3 / 300000
    mp = 134.96298 + 477198.867398 * t + 0.0086972 * t * t + t ** 3 / 56250
    f = 93.27191 + 483202.017538 * t - 0.0036825 * t * t + t ** 3 / 327270
    om = 125.04452 - 1934.136261 * t + 0.0020708 * t * t + t ** 3 / 450000
    args = [math.radians(x % 360.0) for x in (d, m, mp, f, om)]
    total = 0.0
    for row in NUT:
        arg = sum(k * a for k, a in zip(row[:5], args))
        total += (row[5] + row[6] * t) * math.sin(arg)
    return total * 1e-4 * ARCSEC


def apparent_longitude(jde):
    """Apparent geocentric longitude of the Sun in radians, 0 <= x < 2pi."""
    tau = (jde - 2451545.0) / 365250.0
    lon = series(SERIES_L, tau) + math.pi
    r = series(SERIES_R, tau)
    lon += -0.09033 * ARCSEC + nutation_longitude(tau * 10) - 20.4898 * ARCSEC / r
    return lon % (2 * math.pi)


def delta_t(year):
    """TT - UT in seconds at a decimal year."""
    y = year
    if y < 1900:
        t = y - 1860
        return (7.62 + 0.5737 * t - 0.251754 * t ** 2 + 0.01680668 * t ** 3
                - 0.0004473624 * t ** 4 + t ** 5 / 233174)
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t ** 2 + 0.0061966 * t ** 3 - 0.000197 * t ** 4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t ** 2 + 0.0020936 * t ** 3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t ** 2 / 233 + t ** 3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t ** 2 / 260 - t ** 3 / 718
    if y < 2005:
        t = y - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t ** 2 + 0.0017275 * t ** 3
                + 0.000651814 * t ** 4 + 0.00002373599 * t ** 5)
    if y < 2024:
        # Observed values (IERS), linear between January 1 of each year.
        i = int(y) - 2005
        return OBSERVED_DELTA_T[i] + (y - int(y)) * (OBSERVED_DELTA_T[i + 1] - OBSERVED_DELTA_T[i])
    if y < 2050:
        # No observation yet: a straight bridge from the last observed value
        # to the long-term model at 2050.
        end = delta_t(2050)
        return OBSERVED_DELTA_T[-1] + (y - 2024) * (end - OBSERVED_DELTA_T[-1]) / 26
    u = (y - 1820) / 100
    return -20 + 32 * u * u - 0.5628 * (2150 - y)


# TT - UT on January 1 of 2005 ... 2024, seconds.
OBSERVED_DELTA_T = (64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32, 66.60, 66.91, 67.28,
                    67.64, 68.10, 68.59, 68.97, 69.22, 69.36, 69.36, 69.29, 69.20, 69.18)


def jd_from_date(y, m, d):
    """Julian day at 0h of a Gregorian date."""
    if m <= 2:
        y -= 1
        m += 12
    a = y // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + d + b - 1524.5


def date_from_jd(jd):
    """(year, month, day, seconds of day) of a Julian day, seconds rounded."""
    jd += 0.5
    z = math.floor(jd)
    secs = round((jd - z) * 86400)
    if secs >= 86400:
        z += 1
        secs -= 86400
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - alpha // 4
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day, secs


def term_instant(year, index):
    """JD (UTC+8) of term index 0..23 of a year."""
    target = math.radians((285 + 15 * index) % 360)
    # First guess from the mean motion: 小寒 falls near January 5.
    jde = jd_from_date(year, 1, 1) + 4.5 + index * 365.2422 / 24
    for _ in range(20):
        diff = (target - apparent_longitude(jde) + math.pi) % (2 * math.pi) - math.pi
        step = diff * 365.2422 / (2 * math.pi)
        jde += step
        if abs(step) < 1e-8:
            break
    decimal_year = year + (jde - jd_from_date(year, 1, 1)) / 365.2425
    return jde - delta_t(decimal_year) / 86400 + 8 / 24


def year_records(year):
    out = []
    for i in range(24):
        y, m, d, secs = date_from_jd(term_instant(year, i))
        if y != year:
            raise SystemExit(f"term {i + 1} of {year} fell in {y}")
        out.append((m, d, secs // 3600, secs // 60 % 60, secs % 60))
    return out


# --- Cross-check of the lunar-year table -------------------------------------
# The lunar calendar rules applied to our own terms and to the new moons of
# Meeus (ch. 49: mean phase, periodic and planetary terms): a month starts on
# the civil day of a new moon, the month holding the winter solstice is month
# 11, and in a span of 13 months between two such months the first month
# without a major term (大寒, 雨水, ... 冬至) is the leap month. Civil days are
# those of UTC+8, before 1929 of Beijing local time.

def new_moon_jde(k):
    t = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * t * t - 0.000000150 * t ** 3
           + 0.00000000073 * t ** 4)
    e = 1 - 0.002516 * t - 0.0000074 * t * t
    m = math.radians(2.5534 + 29.10535670 * k - 0.0000014 * t * t - 0.00000011 * t ** 3)
    mp = math.radians(201.5643 + 385.81693528 * k + 0.0107582 * t * t + 0.00001238 * t ** 3
                      - 0.000000058 * t ** 4)
    f = math.radians(160.7108 + 390.67050284 * k - 0.0016118 * t * t - 0.00000227 * t ** 3
                     + 0.000000011 * t ** 4)
    om = math.radians(124.7746 - 1.56375588 * k + 0.0020672 * t * t + 0.00000215 * t ** 3)
    sin = math.sin
    jde += (-0.40720 * sin(mp) + 0.17241 * e * sin(m) + 0.01608 * sin(2 * mp)
            + 0.01039 * sin(2 * f) + 0.00739 * e * sin(mp - m) - 0.00514 * e * sin(mp + m)
            + 0.00208 * e * e * sin(2 * m) - 0.00111 * sin(mp - 2 * f) - 0.00057 * sin(mp + 2 * f)
            + 0.00056 * e * sin(2 * mp + m) - 0.00042 * sin(3 * mp) + 0.00042 * e * sin(m + 2 * f)
            + 0.00038 * e * sin(m - 2 * f) - 0.00024 * e * sin(2 * mp - m) - 0.00017 * sin(om)
            - 0.00007 * sin(mp + 2 * m) + 0.00004 * sin(2 * mp - 2 * f) + 0.00004 * sin(3 * m)
            + 0.00003 * sin(mp + m - 2 * f) + 0.00003 * sin(2 * mp + 2 * f)
            - 0.00003 * sin(mp + m + 2 * f) + 0.00003 * sin(mp - m + 2 * f)
            - 0.00002 * sin(mp - m - 2 * f) - 0.00002 * sin(3 * mp + m) + 0.00002 * sin(4 * mp))
    planetary = ((325, 299.77, 0.107408), (165, 251.88, 0.016321), (164, 251.83, 26.651886),
                 (126, 349.42, 36.412478), (110, 84.66, 18.206239), (62, 141.74, 53.303771),
                 (60, 207.14, 2.453732), (56, 154.84, 7.306860), (47, 34.52, 27.261239),
                 (42, 207.19, 0.121824), (40, 291.34, 1.844379), (37, 161.72, 24.198154),
                 (35, 239.56, 25.513099), (23, 331.55, 3.592518))
    for i, (amplitude, a0, a1) in enumerate(planetary):
        arg = a0 + a1 * k - (0.009173 * t * t if i == 0 else 0)
        jde += amplitude * 1e-6 * sin(math.radians(arg))
    return jde


def civil_day(jd_ut, year):
    hours = 8.0 if year >= 1929 else (116 + 25 / 60) / 15
    return math.floor(jd_ut + 0.5 + hours / 24)


def new_moon_day(k):
    year = 2000 + k / 12.3685
    return civil_day(new_moon_jde(k) - delta_t(year) / 86400, int(year))


def term_day(year, index):
    return civil_day(term_instant(year, index) - 8 / 24, year)


def months_of_span(year):
    """(number, leap, length) of the months from the one holding the winter
    solstice of year-1 up to the one before the next such month."""
    first, last = term_day(year - 1, 23), term_day(year, 23)
    k = round((first - 2451550.1) / 29.530588861) - 2
    while new_moon_day(k + 1) <= first:
        k += 1
    starts = []
    while new_moon_day(k) <= last:
        starts.append(new_moon_day(k))
        k += 1
    starts.append(new_moon_day(k))
    major = [term_day(y, i) for y in (year - 1, year) for i in range(1, 24, 2)]
    count = len(starts) - 2  # months before the next month 11
    months, number, leap_found = [], 11, count != 13
    for i in range(count):
        start, end = starts[i], starts[i + 1]
        if not leap_found and i > 0 and not any(start <= d < end for d in major):
            months.append((months[-1][0], True, end - start))
            leap_found = True
        else:
            months.append((number, False, end - start))
            number = number % 12 + 1
    return months


def lunar_year_info(year):
    """The table entry of a lunar year as the rules give it."""
    info, started = 0, False
    for number, leap, length in months_of_span(year) + months_of_span(year + 1):
        if number == 1 and not leap:
            if started:
                break
            started = True
        if not started:
            continue
        if leap:
            info |= number | (0x10000 if length == 30 else 0)
        elif length == 30:
            info |= 0x10000 >> number
    return info


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="data folder; writes <out>/tables/solar_terms.bin")
    parser.add_argument("--print", type=int, metavar="YEAR", help="print one year's instants")
    parser.add_argument("--lunar-table", action="store_true",
                        help="print the lunar-year entries 1900-2049 as the rules give them")
    args = parser.parse_args()
    if args.lunar_table:
        for year in range(1900, 2050):
            print("%d 0x%05x" % (year, lunar_year_info(year)))
        return 0
    if args.print is not None:
        for i, r in enumerate(year_records(args.print)):
            print("%02d-%02d %02d:%02d:%02d %s" % (r + (TERM_NAMES[i],)))
        return 0
    if not args.out:
        parser.error("--out or --print is required")
    blob = bytearray()
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for record in year_records(year):
            blob.extend(record)
    assert len(blob) == 24000
    path = os.path.join(args.out, "tables", "solar_terms.bin")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(blob))
    return 0


if __name__ == "__main__":
    sys.exit(main())
