#!/usr/bin/python3
# Makes the small drawings kept here, which seed the DXF reader's fuzz target:
# ezdxf (Debian's python3-ezdxf) writes each version family and format, with
# Chinese texts through GBK, through \U+XXXX escapes and through UTF-8; three are
# written by hand (no header; odd padding, a comment, bytes after EOF; a
# header closed early after $HANDSEED and then continued, as some versions of
# a widespread DXF library write it).
# Run with /usr/bin/python3 from this folder.
import re
import ezdxf

def drawing(version, codepage, name, binary=False):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5))
    msp.add_text("图纸目录 第1张", dxfattribs={"height": 2.5}).set_placement((1, 2))
    block = doc.blocks.new("TITLE")
    block.add_attdef("SHEETNO", (0, 0))
    msp.add_blockref("TITLE", (20, 20)).add_auto_attribs({"SHEETNO": "A-01"})
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)])
    doc.saveas(name, fmt="bin" if binary else "asc")
    if codepage == "ANSI_936":
        # ezdxf writes ANSI_1252 with escapes; the GBK drawing gets its code
        # page and its texts as GBK bytes afterwards.
        with open(name, "rb") as f:
            data = f.read()
        data = data.replace(b"ANSI_1252", b"ANSI_936")
        data = re.sub(rb"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)).encode("gbk"), data)
        with open(name, "wb") as f:
            f.write(data)

drawing("R12", "ANSI_936", "r12-gbk.dxf")
drawing("R12", "ANSI_1252", "r12-binary.dxf", binary=True)
drawing("R2000", "ANSI_936", "r2000-gbk.dxf")
drawing("R2004", "ANSI_1252", "r2004-escapes.dxf")
drawing("R2000", "ANSI_1252", "r2000-binary.dxf", binary=True)
drawing("R2018", "ANSI_1252", "r2018-utf8.dxf")

with open("headerless.dxf", "wb") as f:
    f.write(b"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n")
with open("quirks.dxf", "wb") as f:
    f.write(b"\xef\xbb\xbf999\r\nhand made\r\n0\r\nSECTION\r\n  2\r\nENTITIES\r\n0\r\nTEXT\r\n5\r\n1F\r\n"
            b"   10\r\n1.50000\r\n20\n+2\r\n30\r\n 3 \r\n40\r\n1e0\r\n1\r\n\\U+4E2D\\M+5D6D0 \r\n"
            b"1001\r\nAPP\r\n1004\r\n00FF\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n\x1a")
with open("stray-endsec.dxf", "wb") as f:
    f.write(b"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$HANDSEED\n5\n30\n0\nENDSEC\n"
            b"9\n$INSUNITS\n70\n4\n9\n$DIMASZ\n40\n2.5\n0\nENDSEC\n"
            b"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n")
