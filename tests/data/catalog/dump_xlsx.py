# Prints what python3-openpyxl reads of a workbook, one fact a line:
#   sheets <name>,<name>,...      in order
#   active <name>
#   merge <sheet> <range>         sorted
#   cell <sheet> <ref> <type> <horizontal> <rotation> <value as repr>
#   border <sheet> <ref> <left> <top> <bottom> <right>   styles, "-" for none
#   row <sheet> <row> <height>
#   col <sheet> <letter> <width>
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("sheets " + ",".join(book.sheetnames))
print("active " + book.active.title)
for ws in book.worksheets:
    t = ws.title
    for merged in sorted(str(m) for m in ws.merged_cells.ranges):
        print("merge %s %s" % (t, merged))
    for row in ws.iter_rows():
        for c in row:
            if type(c).__name__ == "MergedCell":
                continue
            if c.value is not None:
                print("cell %s %s %s %s %s %r" % (t, c.coordinate, c.data_type, c.alignment.horizontal,
                                                  c.alignment.textRotation, c.value))
            b = c.border
            sides = [s.style or "-" for s in (b.left, b.top, b.bottom, b.right)]
            if any(s != "-" for s in sides):
                print("border %s %s %s" % (t, c.coordinate, " ".join(sides)))
    for r, d in sorted(ws.row_dimensions.items()):
        if d.height is not None:
            print("row %s %d %g" % (t, r, d.height))
    for letter, d in sorted(ws.column_dimensions.items()):
        if d.width is not None and d.customWidth:
            print("col %s %s %r" % (t, letter, d.width))
