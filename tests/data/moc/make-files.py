#!/usr/bin/python3
# Writes the seed configuration files by the archive's rules, independently
# of our code: a frame configuration (kind 10) and a sheet-information one
# (kind 11) with a wide string.
import os
import struct


def prefix(n):
    if n < 0xFF:
        return bytes([n])
    if n < 0xFFFE:
        return b"\xff" + struct.pack("<H", n)
    return b"\xff\xff\xff" + struct.pack("<I", n)


def string(text, wide=False):
    if wide:
        data = text.encode("utf-16-le")
        return b"\xff\xfe\xff" + prefix(len(data) // 2) + data
    data = text.encode("gbk")
    return prefix(len(data)) + data


def ints(*values):
    return b"".join(struct.pack("<i", v) for v in values)


here = os.path.dirname(os.path.abspath(__file__))
frame = (ints(80124, 1, 10, 1, 1, 0, 1, 5) + string("420") + string("297") + string("图框") + ints(256)
         + string("A3TK") + string("A3,TK.dwg") + string("10") + string("") + string("0") + string("-2.5"))
sheet = (ints(80124, 1, 11) + string("1") + string("2") + string("3") + string("4") + string("图号", True)
         + ints(3, 2, 1, 0))
with open(os.path.join(here, "frame.moc"), "wb") as f:
    f.write(frame)
with open(os.path.join(here, "sheet.moc"), "wb") as f:
    f.write(sheet)
