# python3 list_styles.py BEFORE.dxf AFTER.dxf: "AUDIT n" (the after file's
# audit errors), then each style whose raw tags differ between the files as
# "name|font|bigfont|height|width|oblique|typeface|bold|italic" (\U+XXXX
# decoded), then "OTHER kind" for any other object that differs.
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


def describe(style):
    face, italic, bold = ("", False, False)
    if style.has_extended_font_data:
        face, italic, bold = style.get_extended_font_data()
    d = style.dxf
    values = [d.name, d.font, d.get("bigfont", ""), d.height, d.width, d.get("oblique", 0), face, int(bold), int(italic)]
    return "|".join(decoded(v) for v in values)


before, after = groups(sys.argv[1]), groups(sys.argv[2])
doc = ezdxf.readfile(sys.argv[2])
print("AUDIT", len(doc.audit().errors))
styles, others = [], []
for handle, tags in after.items():
    if before.get(handle) == tags:
        continue
    entity = doc.entitydb.get(handle)
    if entity is not None and entity.dxftype() == "STYLE":
        styles.append(describe(entity))
    else:
        others.append("OTHER " + (entity.dxftype() if entity else "?"))
for line in sorted(styles) + sorted(others):
    print(line)
