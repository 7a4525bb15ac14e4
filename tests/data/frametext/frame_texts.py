# Prints what an independent reader finds of the sheet texts of a drawing:
# the audit, every text style, then every TEXT of every layout in layout
# order, as "TEXT|layout|string|align|x,y,z|height|rotation|oblique|width|layer|color|style"
# with the point ezdxf's get_placement() gives (and, for aligned and fitted
# texts, ">" and the end of the baseline). Used by the sheet-information
# command and job tests.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT %d" % len(auditor.errors))
for style in doc.styles:
    face = ""
    if style.has_extended_font_data:
        face = style.get_extended_font_data()[0]
    print("STYLE|%s|%s|%s|%s" % (style.dxf.name, style.dxf.font, style.dxf.get("bigfont", ""), face))


def num(value):
    text = "%.6f" % value
    return "0.000000" if text == "-0.000000" else text


for layout in doc.layouts:
    for text in layout.query("TEXT"):
        align, point, second = text.get_placement()
        where = "%s,%s,%s" % (num(point[0]), num(point[1]), num(point[2]))
        if second is not None:
            where += ">%s,%s,%s" % (num(second[0]), num(second[1]), num(second[2]))
        print("TEXT|%s|%s|%s|%s|%s|%s|%s|%s|%s|%d|%s" % (
            layout.name, text.dxf.text, align.name, where,
            num(text.dxf.height), num(text.dxf.rotation), num(text.dxf.oblique), num(text.dxf.width),
            text.dxf.layer, text.dxf.color, text.dxf.style))
