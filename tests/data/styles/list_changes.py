# python3 list_texts.py BEFORE.dxf AFTER.dxf: "AUDIT n" (the after file's
# audit errors), then each single-line text that differs between the files
# as "KIND text|layer|colour|style|height|width|oblique|rotation|thickness",
# each new or changed layer as "LAYER name|colour", each new or changed
# style as "STYLE name|font|bigfont|height|width|typeface", "OTHER kind" for
# any other object that differs ("?" for a table's head), all sorted
# (\U+XXXX decoded).
import re
import sys
import ezdxf


def groups(path):
    lines = open(path, "rb").read().replace(b"\r\n", b"\n").split(b"\n")
    found, current = {}, []
    for code, value in list(zip(lines[0::2], lines[1::2])) + [(b"0", b"EOF")]:
        if code.strip() == b"0" and current:
            handle = next((v for c, v in current if c.strip() in (b"5", b"105")), None)
            if handle is not None:
                found[handle.strip().decode()] = current
            current = []
        current.append((code, value))
    return found


def decoded(text):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), str(text))


def describe(entity):
    kind, d = entity.dxftype(), entity.dxf
    if kind == "LAYER":
        values = [d.name, d.color]
    elif kind == "STYLE":
        face = entity.get_extended_font_data()[0] if entity.has_extended_font_data else ""
        values = [d.name, d.font, d.get("bigfont", ""), float(d.height), float(d.width), face]
    else:
        numbers = [d.height, d.width, d.oblique, d.rotation, d.thickness]
        values = [d.text, d.layer, d.color, d.style] + [float(n) for n in numbers]
    return kind + " " + "|".join(decoded(v) for v in values)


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
