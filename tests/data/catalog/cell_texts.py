# Prints every text cell of a workbook's sheets as Excel reads it, one a line:
#   <ref> <type> <repr of the text>   (texts over 1,000 characters: their
#                                      length in UTF-16 units instead)
# openpyxl must load the file (a strict XML reader); the texts are read from
# the shared strings themselves, "_xHHHH_" taken in one pass as the
# character numbered HHHH, as Excel reads it (openpyxl reads it otherwise).
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")

openpyxl.load_workbook(sys.argv[1])
with zipfile.ZipFile(sys.argv[1]) as z:
    strings = ["".join(t.text or "" for t in si.iter("{%s}t" % NS["m"]))
               for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS)]
    for name in sorted(n for n in z.namelist() if n.startswith("xl/worksheets/sheet")):
        for c in ET.fromstring(z.read(name)).iter("{%s}c" % NS["m"]):
            v = c.find("m:v", NS)
            if v is None:
                continue
            kind = c.get("t", "n")
            text = ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), strings[int(v.text)]) if kind == "s" else v.text
            shown = str(len(text.encode("utf-16-le")) // 2) if len(text) > 1000 else repr(text)
            print("%s %s %s" % (c.get("r"), kind, shown))
