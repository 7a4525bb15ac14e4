# Drawings with external references, made with python3-ezdxf:
#   a/host.dxf      X at ..\xref\x.dxf inserted in model space, in block
#                   HOLDER (inserted in paper space) and in group G; layer
#                   WALL colour 5
#   a/taken.dxf     the same with a layer X$0$WALL of its own
#   a/dependent.dxf the same with the layer X|WALL (flags 48) that came
#                   with X, and a line on it
#   a/nested.dxf    the same with a record X|Y, a reference nested in X
#   a/lost.dxf      X at ..\missing\x.dxf
#   a/old.dxf       X at ..\xref12\x.dxf, an R12 drawing with a SHAPE
#   a/self.dxf      X at self.dxf, itself
#   a/ring.dxf      X at ring2.dxf, whose X is ring.dxf again
#   a/pipe.dxf      X at pipe-x.dxf, which the test makes a FIFO
#   a/zero.dxf      X at /dev/zero
#   xref/x.dxf      based at (5, 5); layer WALL colour 1, style HZ, block B,
#                   Y at ..\common\y.dxf
#   common/y.dxf    layer GRID, block C
# Usage: make_xref.py <folder>
import os
import sys

import ezdxf

out = sys.argv[1]
for sub in ('a', 'xref', 'common', 'xref12'):
    os.makedirs(os.path.join(out, sub), exist_ok=True)

y = ezdxf.new('R2000')
y.layers.add('GRID', color=3)
c = y.blocks.new('C')
c.add_circle((0, 0), 2)
y.modelspace().add_line((0, 0), (50, 0), dxfattribs={'layer': 'GRID'})
y.modelspace().add_blockref('C', (50, 50))
y.saveas(os.path.join(out, 'common', 'y.dxf'))

x = ezdxf.new('R2000')
# Based away from its origin, which the host's BLOCK of X does not repeat.
x.header['$INSBASE'] = (5, 5, 0)
x.layers.add('WALL', color=1)
x.styles.add('HZ', font='txt.shx')
b = x.blocks.new('B')
b.add_line((0, 0), (10, 10), dxfattribs={'layer': 'WALL'})
x.add_xref_def('..\\common\\y.dxf', 'Y')
msp = x.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'WALL'})
msp.add_text('A1', dxfattribs={'style': 'HZ', 'height': 3, 'insert': (10, 10)})
msp.add_blockref('B', (20, 20))
msp.add_blockref('Y', (100, 100))
x.saveas(os.path.join(out, 'xref', 'x.dxf'))

old = ezdxf.new('R12')
old.modelspace().add_line((0, 0), (10, 0))
old.modelspace().add_shape('S', (0, 0))
old.saveas(os.path.join(out, 'xref12', 'x.dxf'))


def host(name, path='..\\xref\\x.dxf', more=None):
    doc = ezdxf.new('R2000')
    doc.layers.add('WALL', color=5)
    doc.add_xref_def(path, 'X')
    holder = doc.blocks.new('HOLDER')
    holder.add_blockref('X', (0, 0))
    msp = doc.modelspace()
    first = msp.add_blockref('X', (0, 0))
    second = msp.add_blockref('X', (500, 0), dxfattribs={'rotation': 90})
    line = msp.add_line((0, -10), (10, -10), dxfattribs={'layer': 'WALL'})
    doc.groups.new('G').extend([first, line])
    doc.layout('Layout1').add_blockref('HOLDER', (0, 0))
    if more:
        more(doc)
    doc.saveas(os.path.join(out, 'a', name))


host('host.dxf')
host('taken.dxf', more=lambda doc: doc.layers.add('X$0$WALL', color=2))


def dependent(doc):
    doc.layers.add('X|WALL', color=1).dxf.flags = 48
    doc.modelspace().add_line((0, -20), (10, -20), dxfattribs={'layer': 'X|WALL'})


host('dependent.dxf', more=dependent)
host('nested.dxf', more=lambda doc: doc.add_xref_def('..\\common\\y.dxf', 'X|Y'))
host('lost.dxf', path='..\\missing\\x.dxf')
host('old.dxf', path='..\\xref12\\x.dxf')
host('self.dxf', path='self.dxf')
host('ring.dxf', path='ring2.dxf')
host('ring2.dxf', path='ring.dxf')
host('pipe.dxf', path='pipe-x.dxf')
host('zero.dxf', path='/dev/zero')
