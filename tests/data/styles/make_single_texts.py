# Writes the single-line text fixture: python3 make_single_texts.py OUT.dxf
# VERSION [ENCODING] (AC1018 with gbk writes ANSI_936; AC1024 is UTF-8).
# Texts of several layers, colours, styles, heights and angles in model
# space, a paper layout, a block (an attribute definition too) and an
# external reference's block.
import sys
import ezdxf

out, version = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
if len(sys.argv) > 3:
    doc.encoding = sys.argv[3]
doc.layers.new("注释")
doc.layers.new("WALL")
doc.styles.new("汉字", dxfattribs={"font": "txt.shx", "bigfont": "hztxt.shx"})
doc.styles.new("宋体字", dxfattribs={"font": "simsun.ttc"}).set_extended_font_data("宋体")
msp = doc.modelspace()
msp.add_text("ABC", dxfattribs={"layer": "WALL", "height": 2.5})
msp.add_text("标题", dxfattribs={"layer": "注释", "color": 1, "style": "汉字", "height": 3.5, "rotation": 90})
msp.add_text("", dxfattribs={"height": 2.5})
msp.add_text("斜体", dxfattribs={"style": "宋体字", "height": 5, "oblique": 10, "thickness": 1, "width": 0.7})
block = doc.blocks.new("图框")
block.add_attdef("图名", (0, 0), text="图名", dxfattribs={"height": 2.5})
block.add_text("块内", dxfattribs={"height": 2.5, "rotation": 90})
ref = doc.blocks.new("外部", dxfattribs={"flags": 4, "xref_path": "外部.dxf"})
ref.add_text("参照内", dxfattribs={"height": 2.5})
doc.layouts.get("Layout1").add_text("纸上", dxfattribs={"height": 2.5})
doc.saveas(out)
