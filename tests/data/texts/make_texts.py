# Writes the text fixture: python3 make_texts.py OUT.dxf VERSION [ENCODING]
# (AC1018 with gbk writes ANSI_936; AC1024 is UTF-8). Chinese texts of the
# four kinds in model space, a paper layout and a block, with multiline
# formatting codes and a dimension whose override is "长度<>毫米".
import sys
import ezdxf

out, version = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
if len(sys.argv) > 3:
    doc.encoding = sys.argv[3]
doc.layers.new("注释")
msp = doc.modelspace()
block = doc.blocks.new("图框")
block.add_attdef("图名", (0, 0), text="图名 P1", dxfattribs={"height": 2.5})
block.add_attdef("编号", (0, -5), text="A1", dxfattribs={"height": 2.5})
block.add_text("块内图名", dxfattribs={"height": 3.5})
msp.add_text("图名 P1", dxfattribs={"height": 3.5, "layer": "注释"})
msp.add_text("%%c100 H1", dxfattribs={"height": 2.5})
msp.add_mtext("第一行 P1\\P{\\fSimSun|b0|i0|c134|p2;图名}\\H2.5;高 \\S1/2; <1>", dxfattribs={"char_height": 3.5})
ref = msp.add_blockref("图框", (20, 20))
ref.add_attrib("图名", "图名 P1", (20, 20), dxfattribs={"height": 2.5})
ref.add_attrib("编号", "A1", (20, 15), dxfattribs={"height": 2.5, "layer": "注释"})
dim = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), text="长度<>毫米")
dim.render()
paper = doc.layouts.get("Layout1")
paper.add_text("图名 纸", dxfattribs={"height": 3.5})
doc.saveas(out)
