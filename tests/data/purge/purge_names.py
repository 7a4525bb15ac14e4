# Prints what the purge tests compare, read by ezdxf (an independent
# reader): the audit's error count, the model and paper space entity counts,
# and per kind the sorted names a drawing holds.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT", len(auditor.errors) + len(auditor.fixes))
print("MSP", len(doc.modelspace()))
print("PSP", sum(len(layout) for layout in doc.layouts if layout.name != "Model"))
styles = list(doc.styles)
kinds = [
    ("B", [b.name for b in doc.blocks if not b.name.startswith("*")]),
    ("D", [r.dxf.name for r in doc.dimstyles]),
    ("LA", [r.dxf.name for r in doc.layers]),
    ("LT", [r.dxf.name for r in doc.linetypes]),
    ("P", list(doc.rootdict["ACAD_PLOTSTYLENAME"].keys())),
    ("SH", [r.dxf.font for r in styles if r.dxf.flags & 1]),
    ("ST", [r.dxf.name for r in styles if not r.dxf.flags & 1]),
    ("M", list(doc.rootdict["ACAD_MLINESTYLE"].keys())),
]
for kind, names in kinds:
    print(kind, ",".join(sorted(names)))
