# python3 count_word.py FILE WORD: how many texts QUT_THWBNR should change
# when it replaces WORD everywhere (every space, blocks but not external
# references or dimension blocks): single-line texts and attribute
# definitions, multiline texts, dimension overrides, attributes.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
word = sys.argv[2]


def texts(entity):
    kind = entity.dxftype()
    if kind in ("TEXT", "ATTDEF", "DIMENSION"):
        return [entity.dxf.get("text", "")]
    if kind == "MTEXT":
        return [entity.text]
    if kind == "INSERT":
        return [attrib.dxf.get("text", "") for attrib in entity.attribs]
    return []


count = 0
for block in doc.blocks:
    if block.block.is_xref or (block.block.is_anonymous and block.name.upper().startswith("*D")):
        continue
    for entity in block:
        count += sum(1 for text in texts(entity) if word in text)
print(count)
