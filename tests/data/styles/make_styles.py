# Writes the text style fixture: python3 make_styles.py OUT.dxf VERSION [ENCODING]
# (AC1018 with gbk writes ANSI_936; AC1024 is UTF-8). Shape-font and TrueType
# styles with Chinese names, a style of an external reference, a shape-file
# record of complex linetypes, and texts of a few of them.
import sys
import ezdxf

out, version = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
if len(sys.argv) > 3:
    doc.encoding = sys.argv[3]
doc.styles.get("Standard").dxf.font = "txt"
doc.styles.new("汉字", dxfattribs={"font": "txt.shx", "bigfont": "hztxt.shx", "height": 3.5, "width": 0.7})
tt = doc.styles.new("宋体字", dxfattribs={"font": "simsun.ttc", "height": 3.5, "width": 1.0, "oblique": 15})
tt.set_extended_font_data("宋体", italic=True, bold=False)
doc.styles.new("标注", dxfattribs={"font": "simplex.shx", "height": 0.0, "width": 0.8, "oblique": 30})
doc.styles.new("XREF1|NOTE", dxfattribs={"font": "txt.shx", "height": 3.5, "flags": 16})
shapes = doc.styles.new("SHAPES_RECORD", dxfattribs={"font": "ltypeshp.shx", "flags": 1, "height": 3.5})
msp = doc.modelspace()
msp.add_text("汉字文本", dxfattribs={"style": "汉字", "height": 3.5})
msp.add_text("宋体文本", dxfattribs={"style": "宋体字", "height": 3.5})
doc.saveas(out)
