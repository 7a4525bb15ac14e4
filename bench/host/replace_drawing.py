# python3 replace_drawing.py OUT.dxf SETS: the text replacement benchmark's
# drawing (AC1024, UTF-8): SETS each of a single-line text, a multiline text
# with codes, a block reference with an attribute and a dimension whose
# override is "长度<>毫米" (not drawn: its block is not what is measured).
import sys
import ezdxf

out, sets = sys.argv[1], int(sys.argv[2])
doc = ezdxf.new("AC1024")
msp = doc.modelspace()
doc.blocks.new("B").add_attdef("T", (0, 0), text="图名")
for i in range(sets):
    x, y = (i % 100) * 50, (i // 100) * 20
    msp.add_text("图名 %d" % i, dxfattribs={"insert": (x, y), "height": 2.5})
    msp.add_mtext("第一行 %d\\P{\\fSimSun|b0|i0|c134|p2;图名}\\H2.5;高" % i,
                  dxfattribs={"insert": (x, y + 5), "char_height": 2.5})
    msp.add_blockref("B", (x, y + 10)).add_attrib("T", "图名 %d" % i, (x, y + 10))
    msp.add_linear_dim(base=(x, y + 18), p1=(x, y + 15), p2=(x + 10, y + 15), text="长度<>毫米")
doc.saveas(out)
