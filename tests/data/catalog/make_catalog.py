# Makes the catalog command's drawings in the folder given as the first
# argument (python3-ezdxf). Title blocks are 420 x 297; the texts sit where
# the tests' profiles place the number, name and information rectangles.
import sys

import ezdxf

folder = sys.argv[1]


def frame_block(doc):
    block = doc.blocks.new("TK")
    block.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)


def text(space, x, y, value, layer="0"):
    space.add_text(value, dxfattribs={"insert": (x, y), "height": 2.5, "layer": layer})


def blocks():
    # Frames of block references in model space, their lower right corners at
    # (420 + 500 k, 0); the number 85..20, the name 65..40 and the
    # information 45..60 above it, 100..35 left of the corner.
    doc = ezdxf.new("R2000")
    frame_block(doc)
    doc.layers.add("OFF").off()
    doc.layers.add("FROZEN").freeze()
    msp = doc.modelspace()
    rows = [
        [("A-01", "0"), None, "总平面图", "第一版"],
        [("02", "0"), ("X", "0"), "MTEXT", None],
        [("03", "OFF"), None, "三", None],
        [("04", "FROZEN"), None, "四", None],
        [("5\t号", "0"), None, "名\t称", "x\ty"],
        [("06", "0"), None, "   ", None],
    ]
    for k, (number, second, name, info) in enumerate(rows):
        x = 500 * k
        msp.add_blockref("TK", (x, 0))
        text(msp, x + 330, 10, number[0], number[1])
        if second:
            text(msp, x + 350, 12, second[0], second[1])
        if name == "MTEXT":
            msp.add_mtext("{\\fSimSun|b0;平面}\\P二", dxfattribs={"insert": (x + 330, 38), "char_height": 2.5,
                                                                  "attachment_point": 1, "width": 40})
        else:
            text(msp, x + 330, 30, name)
        if info:
            text(msp, x + 330, 50, info)
    doc.saveas(folder + "/blocks.dxf")


def polylines():
    # One closed polyline frame (0,0)-(420,297) per layout; number at (10,10),
    # name at (10,30), so that only the frame widened by Left 10 reaches them.
    doc = ezdxf.new("R2000")
    spaces = [(doc.modelspace(), "M1", "模型")]
    doc.layouts.rename("Layout1", "图1")
    doc.layouts.new("Skip")
    doc.layouts.new("图2")
    for name, number, title in [("图1", "P1", "纸一"), ("Skip", "S", "跳过"), ("图2", "P2", "纸二")]:
        spaces.append((doc.layouts.get(name), number, title))
    for space, number, title in spaces:
        space.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
        text(space, 10, 10, number)
        text(space, 10, 30, title)
    doc.saveas(folder + "/polylines.dxf")


def foreign():
    # Names GBK cannot hold in the second and third frames; a GBK drawing
    # keeps them as \U+ escapes, as "m\U+00B2".
    doc = ezdxf.new("R2004")
    doc.header["$DWGCODEPAGE"] = "ANSI_936"
    frame_block(doc)
    msp = doc.modelspace()
    for k, name in enumerate(["甲", "ก", "面积m²"]):
        msp.add_blockref("TK", (500 * k, 0))
        text(msp, 500 * k + 330, 10, "%02d" % (k + 1))
        text(msp, 500 * k + 330, 30, name)
    doc.encoding = "gbk"
    doc.saveas(folder + "/foreign.dxf")
    # This ezdxf escapes as "\xb2"; AutoCAD writes "\U+00B2".
    path = folder + "/foreign.dxf"
    data = open(path, "rb").read()
    assert data.count(b"m\\xb2") == 1
    open(path, "wb").write(data.replace(b"m\\xb2", b"m\\U+00B2"))


blocks()
polylines()
foreign()
