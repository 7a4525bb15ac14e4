# Makes the purge fixtures with ezdxf (run: /usr/bin/python3 make_purge.py):
# purge.dxf holds a used and an unused record of every kind the purge
# removes, records only an unused block uses, and three nested unused blocks
# (N1 inserts N2, N2 inserts N3, N3 draws on layer NEST_LA with linetype
# NEST_LT); purge_shape.dxf is the same with a SHAPE entity in model space.
import ezdxf


def make(shape):
    doc = ezdxf.new("R2000", setup=False)
    doc.header["$CLAYER"] = "CUR_LA"
    doc.header["$CELTYPE"] = "CUR_LT"
    doc.header["$TEXTSTYLE"] = "CUR_ST"
    for name in ("USED_LT", "LAYER_LT", "UNUSED_LT", "NEST_LT", "CUR_LT"):
        doc.linetypes.add(name, pattern=[0.75, 0.5, -0.25], description=name)
    placeholders = doc.rootdict["ACAD_PLOTSTYLENAME"]
    used_ps = doc.objects.add_placeholder(owner=placeholders.dxf.handle)
    placeholders["USED_PS"] = used_ps
    placeholders["UNUSED_PS"] = doc.objects.add_placeholder(owner=placeholders.dxf.handle)
    doc.layers.add("USED_LA", linetype="LAYER_LT")
    doc.layers.get("USED_LA").dxf.plotstyle_handle = used_ps.dxf.handle
    for name in ("BLOCK_LA", "UNUSED_LA", "NEST_LA", "CUR_LA"):
        doc.layers.add(name)
    for name in ("USED_ST", "UNUSED_ST", "DIM_ST", "CUR_ST"):
        doc.styles.add(name, font="txt")
    shapes = doc.styles.add_shx("ltypeshp.shx")
    doc.dimstyles.new("USED_D", dxfattribs={"dimtxsty": "DIM_ST"})
    doc.dimstyles.new("UNUSED_D")
    for name in ("USED_M", "UNUSED_M"):
        style = doc.mline_styles.new(name)
        style.elements.append(0.5)
        style.elements.append(-0.5)

    used = doc.blocks.new("USED_B")
    used.add_line((0, 0), (1, 1), dxfattribs={"layer": "BLOCK_LA"})
    doc.blocks.new("UNUSED_B").add_circle((0, 0), 1)
    doc.blocks.new("N1").add_blockref("N2", (0, 0))
    doc.blocks.new("N2").add_blockref("N3", (0, 0))
    doc.blocks.new("N3").add_line((0, 0), (2, 0), dxfattribs={"layer": "NEST_LA", "linetype": "NEST_LT"})

    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "USED_LA", "linetype": "USED_LT"})
    msp.add_text("used", dxfattribs={"style": "USED_ST", "insert": (0, 5)})
    msp.add_blockref("USED_B", (20, 0))
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(10, 0), dimstyle="USED_D").render()
    msp.add_mline([(0, 8), (10, 8)], dxfattribs={"style_name": "USED_M"})
    if shape:
        msp.new_entity("SHAPE", dxfattribs={"name": "TRACK1", "insert": (0, 12), "size": 1})
    doc.saveas("purge_shape.dxf" if shape else "purge.dxf")


make(False)
make(True)
