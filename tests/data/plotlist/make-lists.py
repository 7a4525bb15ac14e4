#!/usr/bin/python3
# Writes the golden plot lists by the archive's rules, independently of our
# code: three layouts (keys 0, 1, 2), one placeholder sheet each, the names
# in the wide form (R17) and in the GBK form (R15/R16).
import struct

NAMES = ["/home/u/QEXPlot/QEX_000.plt", "/home/u/QEXPlot/图纸_001.plt", "b-02.plt"]


def prefix(n):
    if n < 0xFF:
        return bytes([n])
    if n < 0xFFFE:
        return b"\xff" + struct.pack("<H", n)
    return b"\xff\xff\xff" + struct.pack("<I", n)


def string(text, wide):
    if wide:
        data = text.encode("utf-16-le")
        return b"\xff\xfe\xff" + prefix(len(data) // 2) + data
    data = text.encode("gbk")
    return prefix(len(data)) + data


def plot_list(wide):
    out = struct.pack("<i", len(NAMES))
    for key, name in enumerate(NAMES):
        out += struct.pack("<ii", key, 1) + struct.pack("<4d", 0.1, 1.1, 2.2, 3.3) + string(name, wide)
    return out


open("three-layouts-wide.tmp", "wb").write(plot_list(True))
open("three-layouts-gbk.tmp", "wb").write(plot_list(False))
