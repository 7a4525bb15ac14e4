# Makes the catalog job's drawings in the folder given as the first argument
# (python3-ezdxf): block frames of the job's default size 385 x 277 side by
# side, each with its number and name where the job's default rectangles
# look, left of the frame's lower left corner (number 35..0, name 100..35,
# both 0..10 high).
import sys

import ezdxf

folder = sys.argv[1]
drawings = {
    "二.dxf": [("12", "总图"), ("10", "平面")],
    "零.dxf": [None],
    "三.dxf": [("12", "立面"), ("9", "剖面"), ("A3", "说明")],
}
for name, frames in drawings.items():
    doc = ezdxf.new("R2000")
    doc.blocks.new("TK").add_lwpolyline([(0, 0), (385, 0), (385, 277), (0, 277)], close=True)
    msp = doc.modelspace()
    for k, texts in enumerate(frames):
        x = 500 * k
        msp.add_blockref("TK", (x, 0))
        if texts:
            msp.add_text(texts[0], dxfattribs={"insert": (x - 30, 3), "height": 2.5})
            msp.add_text(texts[1], dxfattribs={"insert": (x - 95, 3), "height": 2.5})
    doc.saveas(folder + "/" + name)
