# python3 list_changes.py BEFORE.dxf AFTER.dxf: "AUDIT n" (the after file's
# audit errors), then, sorted, each object that differs between the files:
# a single-line text as "KIND text|layer|colour|style|height|width|oblique|
# rotation|thickness", a layer as "LAYER name|colour", a style as "STYLE
# name|font|bigfont|height|width|oblique|typeface|bold|italic", anything
# else as "OTHER kind" ("?" for a table's head); \U+XXXX decoded.
import os
import sys
import ezdxf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "texts"))
from changed_texts import decoded, groups  # noqa: E402


def describe(entity):
    kind, d = entity.dxftype(), entity.dxf
    if kind == "LAYER":
        values = [d.name, d.color]
    elif kind == "STYLE":
        face, italic, bold = entity.get_extended_font_data() if entity.has_extended_font_data else ("", 0, 0)
        values = [d.name, d.font, d.get("bigfont", ""), float(d.height), float(d.width), float(d.get("oblique", 0)),
                  face, int(bold), int(italic)]
    else:
        numbers = [d.height, d.width, d.oblique, d.rotation, d.thickness]
        values = [d.text, d.layer, d.color, d.style] + [float(n) for n in numbers]
    return kind + " " + "|".join(decoded(str(v)) for v in values)


before, after = groups(sys.argv[1]), groups(sys.argv[2])
doc = ezdxf.readfile(sys.argv[2])
print("AUDIT", len(doc.audit().errors))
described, others = [], []
for handle, tags in after.items():
    if before.get(handle) == tags:
        continue
    entity = doc.entitydb.get(handle)
    kind = entity.dxftype() if entity else "?"
    if kind in ("TEXT", "ATTDEF", "LAYER", "STYLE"):
        described.append(describe(entity))
    else:
        others.append("OTHER " + kind)
for line in sorted(described + others):
    print(line)
