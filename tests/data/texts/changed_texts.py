# python3 changed_texts.py BEFORE.dxf AFTER.dxf: "AUDIT n" (the after file's
# audit errors), then "KIND text" for each entity whose raw tags differ
# between the files (\U+XXXX decoded), then "OTHER handle" for any other
# object that differs. Objects are matched by handle; bytes are compared.
import re
import sys
import ezdxf


def groups(path):
    lines = open(path, "rb").read().replace(b"\r\n", b"\n").split(b"\n")
    tags = list(zip(lines[0::2], lines[1::2]))
    found, current = {}, []
    for code, value in tags + [(b"0", b"EOF")]:
        if code.strip() == b"0" and current:
            handle = next((v for c, v in current if c.strip() in (b"5", b"105")), None)
            if handle is not None:
                found[handle.strip().decode()] = current
            current = []
        current.append((code, value))
    return found


def decoded(text):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def main():
    before, after = groups(sys.argv[1]), groups(sys.argv[2])
    doc = ezdxf.readfile(sys.argv[2])
    auditor = doc.audit()
    print("AUDIT", len(auditor.errors))
    lines, others = [], []
    for handle, tags in after.items():
        if before.get(handle) == tags:
            continue
        entity = doc.entitydb.get(handle)
        kind = entity.dxftype() if entity else "?"
        if kind == "MTEXT":
            lines.append(kind + " " + decoded(entity.text))
        elif kind in ("TEXT", "ATTRIB", "ATTDEF", "DIMENSION"):
            lines.append(kind + " " + decoded(entity.dxf.get("text", "")))
        else:
            others.append("OTHER " + kind)
    for line in sorted(lines) + sorted(others):
        print(line)


if __name__ == "__main__":
    main()
