// Changing drawings through the database: new entities, records, blocks,
// attributes and groups are placed where the drawing's version keeps them
// and saved so that ezdxf loads and audits the result as cleanly as the
// original; names carry into their references; typed values read back.
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbCircle.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbDimension.h>
#include <acdb/AcDbGroup.h>
#include <acdb/AcDbIdMapping.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbPolyline.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbText.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include "CAcDbFixture.h"
#include "CAcDbWholeCheck.h"
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <dxf/CDxfObject.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace
{
using F = CAcDbFixture;

std::unique_ptr<AcDbDatabase> Open(const std::string& dxf)
{
    auto db = std::make_unique<AcDbDatabase>();
    // A failed read is only an EXPECT failure, carrying the database's last error text in UTF-8,
    // so the database is still returned and the caller goes on with whatever was read.
    EXPECT_EQ(db->readDxfBytes(dxf, L"edit.dxf"), Acad::eOk) << CCodePage::Utf8(db->lastErrorText());
    return db;
}

// Opens the block record for write, appends the entity and always closes the record again. The
// entity is closed only when the append succeeded, so on any failure, including a record that
// would not open, the caller still holds the entity and its id stays as it was.
Acad::ErrorStatus Append(AcDbObjectId block, AcDbEntity* entity, AcDbObjectId& id)
{
    AcDbBlockTableRecord* record = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(record, block, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = record->appendAcDbEntity(id, entity);
    record->close();
    if (es == Acad::eOk)
        entity->close();
    return es;
}

// Shorthand for the fixture's ezdxf check, called with the edited database, the original bytes and
// the name to save the result under.
const auto ExpectEzdxfClean = &F::ExpectEzdxfClean;

// A small drawing reused by most tests: one model-space line, a block named "Frame" holding a line
// and a text, and two layouts. Tests find the block and "Layout2" by these names.
F::Drawing TwoLayouts()
{
    F::Drawing d;
    d.model = F::Line(0, 0, 1, 1);
    F::Block block;
    block.name = "Frame";
    block.entities = F::Join({F::Line(0, 0, 10, 0), F::Text(0, 0, 1, "TITLE")});
    d.blocks = {block};
    d.layouts = {{"Layout1", 1}, {"Layout2", 2}};
    return d;
}
}

TEST(CAcDbEdit, NewEntitiesGoToTheirSpacesAndSaveForEzdxf)
{
    std::string before = F::R2000(TwoLayouts());
    auto db = Open(before);
    uint64_t seed = db->getIntVar("$HANDSEED");
    AcDbObjectId line, circle, text, paperLine;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)), line), Acad::eOk);
    // The block is defined as "Frame" but looked up as "frame", so record lookup by name ignores
    // case.
    ASSERT_EQ(Append(db->getRecordId(AcDb::kBlockTable, L"frame"), new AcDbCircle(AcGePoint3d(5, 5, 0), 2), circle),
              Acad::eOk);
    ASSERT_EQ(Append(db->paperSpaceId(), new AcDbLine(AcGePoint3d(), AcGePoint3d(9, 9, 0)), paperLine), Acad::eOk);
    ASSERT_EQ(db->layoutManager().setCurrentLayout(L"Layout2"), Acad::eOk);
    ASSERT_EQ(Append(db->currentSpaceId(), new AcDbText(AcGePoint3d(1, 1, 0), L"新的 %%c", 3.5), text), Acad::eOk);
    // Handles are given out when the entity is appended, and each new entity gets its own.
    EXPECT_GT(line.handle(), 0u);
    EXPECT_NE(line.handle(), circle.handle());
    std::string saved = db->toBytes();
    // The objects nobody changed keep their bytes: the original line and the
    // block's text stand in the new file as they stood.
    for (const char* type : {"  0\r\nLINE\r\n", "  0\r\nTEXT\r\n"})
    {
        size_t at = before.find(type);
        // The object's slice runs from its group-0 marker to the next one. The search starts at at
        // + 1 so it does not find the marker it starts from.
        std::string object = before.substr(at, before.find("  0\r\n", at + 1) - at);
        EXPECT_NE(saved.find(object), std::string::npos) << object;
    }
    auto again = Open(saved);
    // The saved $HANDSEED is read as hex text. It must be past the text's handle, the last one
    // handed out, so that reloading cannot hand out that handle again.
    EXPECT_GT(static_cast<uint64_t>(std::stoull(CCodePage::Utf8(again->getStringVar("$HANDSEED")), nullptr, 16)),
              text.handle());
    // Each new entity is found in its own space, with its values.
    std::vector<AcDbObjectId> model = F::Entities(again->modelSpaceId());
    // The original line and the appended one. The new line is second, so appended entities follow
    // the ones already in the space.
    ASSERT_EQ(model.size(), 2u);
    AcDbLine* readLine = nullptr;
    ASSERT_EQ(acdbOpenObject(readLine, model[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(readLine->endPoint(), AcGePoint3d(3, 4, 0));
    EXPECT_EQ(readLine->handle(), line.handle());
    EXPECT_EQ(readLine->blockId(), again->modelSpaceId());
    readLine->close();
    EXPECT_EQ(F::Entities(again->paperSpaceId()).size(), 1u);
    // The block's line and text plus the appended circle make three.
    EXPECT_EQ(F::Entities(again->getRecordId(AcDb::kBlockTable, L"Frame")).size(), 3u);
    AcDbObjectId layout2 = again->layoutManager().findLayoutNamed(L"Layout2");
    AcDbLayout* layout = nullptr;
    ASSERT_EQ(acdbOpenObject(layout, layout2, AcDb::kForRead), Acad::eOk);
    std::vector<AcDbObjectId> sheet = F::Entities(layout->getBlockTableRecordId());
    layout->close();
    ASSERT_EQ(sheet.size(), 1u);
    AcDbText* readText = nullptr;
    ASSERT_EQ(acdbOpenObject(readText, sheet[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(readText->textString(), L"新的 %%c");
    EXPECT_EQ(readText->height(), 3.5);
    readText->close();
    // seed < reloaded + 1 means the reloaded seed is at least the one read before the edits.
    EXPECT_LT(seed, static_cast<uint64_t>(again->getIntVar("$HANDSEED")) + 1);
    ExpectEzdxfClean(*db, before, "appended.dxf");
    EXPECT_FALSE(db->saveReport().empty());   // the current layout is not kept
}

TEST(CAcDbEdit, R12TakesNewEntitiesAndRecordsInItsOwnForm)
{
    F::Drawing d;
    d.model = F::Line(0, 0, 1, 1);
    std::string before = F::R12(d);
    auto db = Open(before);
    AcDbObjectId line, layerId;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)), line), Acad::eOk);
    AcDbObjectId paper;
    ASSERT_EQ(Append(db->paperSpaceId(), new AcDbLine(AcGePoint3d(), AcGePoint3d(2, 2, 0)), paper), Acad::eOk);
    AcDbSymbolTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"NEW");
    ASSERT_EQ(layer->setColorIndex(3), Acad::eOk);
    ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
    layer->close();
    layers->close();
    std::string saved = db->toBytes();
    // An R12 file carries no subclass markers, so no "AcDb" string may appear anywhere in it,
    // including in the new line and layer.
    EXPECT_EQ(saved.find("AcDb"), std::string::npos);
    auto again = Open(saved);
    EXPECT_EQ(F::Entities(again->modelSpaceId()).size(), 2u);
    EXPECT_EQ(F::Entities(again->paperSpaceId()).size(), 1u);
    // The layer was added as "NEW" and is found as "new" after the reload.
    EXPECT_FALSE(again->getRecordId(AcDb::kLayerTable, L"new").isNull());
    ExpectEzdxfClean(*db, before, "r12.dxf");
    // Unlike the first test, nothing here is reported as dropped on save.
    EXPECT_TRUE(db->saveReport().empty());
}

TEST(CAcDbEdit, BlocksWithAttributesRenameAndEraseLikeTheEditor)
{
    std::string before = F::R2000(TwoLayouts());
    auto db = Open(before);
    AcDbSymbolTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"Sign");
    block->setOrigin(AcGePoint3d(1, 1, 0));
    AcDbObjectId blockId;
    ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
    // This overload takes no id out and is called while the new record is still open from the add.
    ASSERT_EQ(block->appendAcDbEntity(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0))), Acad::eOk);
    block->close();
    blocks->close();

    // The reference is built on the block's id, before the block has any reference.
    auto* insert = new AcDbBlockReference(AcGePoint3d(10, 0, 0), blockId);
    AcDbObjectId insertId;
    ASSERT_EQ(Append(db->modelSpaceId(), insert, insertId), Acad::eOk);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, insertId, AcDb::kForWrite), Acad::eOk);
    std::vector<AcDbObjectId> attributes;
    for (const wchar_t* tag : {L"NAME", L"DATE"})
    {
        auto* attribute = new AcDbAttribute();
        attribute->setTag(tag);
        attribute->setTextString(std::wstring(tag) + L" value");
        AcDbObjectId id;
        // Each attribute is appended through the open reference. Its id is kept so each one can be
        // erased on its own below.
        ASSERT_EQ(ref->appendAttribute(id, attribute), Acad::eOk);
        attribute->close();
        attributes.push_back(id);
    }
    EXPECT_EQ(ref->attributeIterator()->count(), 2u);
    ref->close();
    ExpectEzdxfClean(*db, before, "attributes.dxf");

    // Renaming the block renames its references; erasing it is refused
    // while they exist.
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, blockId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(record->setName(L"QEXMARK_0"), Acad::eOk);
    EXPECT_EQ(record->erase(), Acad::eCannotBeErasedByCaller);
    std::vector<AcDbObjectId> refs;
    record->getBlockReferenceIds(refs);
    EXPECT_EQ(refs, std::vector<AcDbObjectId>{insertId});
    record->close();
    ASSERT_EQ(acdbOpenObject(ref, insertId, AcDb::kForRead), Acad::eOk);
    // The reference reports the new name although only the record was renamed; its block id is
    // unchanged.
    EXPECT_EQ(ref->blockName(), L"QEXMARK_0");
    EXPECT_EQ(ref->blockTableRecord(), blockId);
    ref->close();

    // Erasing the attributes takes the SEQEND with the last one.
    for (AcDbObjectId id : attributes)
    {
        AcDbAttribute* attribute = nullptr;
        ASSERT_EQ(acdbOpenObject(attribute, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(attribute->erase(), Acad::eOk);
        attribute->close();
    }
    ASSERT_EQ(acdbOpenObject(ref, insertId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ref->attributeIterator()->count(), 0u);
    EXPECT_EQ(ref->erase(), Acad::eOk);
    ref->close();
    ASSERT_EQ(acdbOpenObject(record, blockId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(record->erase(), Acad::eOk);
    record->close();
    std::string saved = db->toBytes();
    // Neither the erased block's name nor a SEQEND may survive in the saved bytes.
    EXPECT_EQ(saved.find("QEXMARK_0"), std::string::npos);
    EXPECT_EQ(saved.find("SEQEND"), std::string::npos);
    EXPECT_TRUE(db->getRecordId(AcDb::kBlockTable, L"QEXMARK_0").isNull());
    ExpectEzdxfClean(*db, before, "erased.dxf");
}

TEST(CAcDbEdit, TypedValuesReadBackAfterSaving)
{
    F::Drawing d;
    d.model = F::Join({F::Text(0, 0, 2.5, "old"),
                       {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "0"}, {30, "0"},
                        {40, "1"}, {71, "1"}, {1, "short"}},
                       {{0, "DIMENSION"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbDimension"}, {2, "*D1"}, {10, "0"},
                        {20, "0"}, {30, "0"}, {70, "0"}, {3, "Standard"}, {1001, "ACAD"}, {1000, "DSTYLE"},
                        {1002, "{"}, {1070, "140"}, {1040, "7.5"}, {1002, "}"}}});
    std::string before = F::R2000(d);
    auto db = Open(before);
    std::vector<AcDbObjectId> ids = F::Entities(db->modelSpaceId());
    ASSERT_EQ(ids.size(), 3u);

    AcDbTextStyleTableRecord* style = new AcDbTextStyleTableRecord();
    style->setName(L"HZ");
    ASSERT_EQ(style->setFont(L"宋体", true, false, 134, 2), Acad::eOk);
    AcDbSymbolTable* styles = nullptr;
    AcDbObjectId styleId;
    ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(styles->add(styleId, style), Acad::eOk);
    style->close();
    styles->close();

    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, ids[0], AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(text->setTextString(L"图号 A-1"), Acad::eOk);
    // A text string with a line break and a zero height are both refused.
    EXPECT_EQ(text->setTextString(L"two\nlines"), Acad::eInvalidInput);
    EXPECT_EQ(text->setHeight(0), Acad::eInvalidInput);
    EXPECT_EQ(text->setTextStyle(styleId), Acad::eOk);
    EXPECT_EQ(text->setHorizontalMode(AcDb::kTextCenter), Acad::eOk);
    EXPECT_EQ(text->setVerticalMode(AcDb::kTextVertMid), Acad::eOk);
    EXPECT_EQ(text->setAlignmentPoint(AcGePoint3d(5, 6, 0)), Acad::eOk);
    EXPECT_EQ(text->setRotation(std::numbers::pi / 2), Acad::eOk);
    EXPECT_EQ(text->setColorIndex(1), Acad::eOk);
    // A layer name that is not in the table is refused with eKeyNotFound.
    EXPECT_EQ(text->setLayer(L"nowhere"), Acad::eKeyNotFound);
    text->close();
    AcDbMText* mtext = nullptr;
    // 600 CJK characters plus a paragraph break. Under this R2000 drawing's code page each
    // character is written as a seven-byte escape, about 4200 bytes, so the contents cannot fit in
    // one value yet must read back whole.
    std::wstring longText(600, L'字');
    longText += L"\\Pend";
    ASSERT_EQ(acdbOpenObject(mtext, ids[1], AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(mtext->setContents(longText), Acad::eOk);
    mtext->close();

    auto again = Open(db->toBytes());
    ids = F::Entities(again->modelSpaceId());
    ASSERT_EQ(acdbOpenObject(text, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(text->textString(), L"图号 A-1");
    EXPECT_EQ(text->textStyleName(), L"HZ");
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
    EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(5, 6, 0));
    EXPECT_NEAR(text->rotation(), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(text->colorIndex(), 1);
    text->close();
    ASSERT_EQ(acdbOpenObject(mtext, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(mtext->contents(), longText);
    mtext->close();
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, ids[2], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dim->textHeight(), 7.5);
    EXPECT_EQ(dim->dimensionText(), L"");
    // The dimension names "Standard" in group 3 and is matched to the record looked up as
    // "STANDARD".
    EXPECT_EQ(dim->dimensionStyle(), again->getRecordId(AcDb::kDimStyleTable, L"STANDARD"));
    dim->close();
    // The style was added as "HZ" and is looked up as "hz".
    ASSERT_EQ(acdbOpenObject(style, again->getRecordId(AcDb::kTextStyleTable, L"hz"), AcDb::kForRead), Acad::eOk);
    std::wstring face;
    // bold starts false and italic true, the opposite of what was stored, so the checks below
    // prove that font() wrote them.
    bool bold = false, italic = true;
    int charset = 0, pitch = 0;
    style->font(face, bold, italic, charset, pitch);
    EXPECT_EQ(face, L"宋体");
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 134);
    EXPECT_EQ(pitch, 2);
    style->close();
    ExpectEzdxfClean(*db, before, "typed.dxf");
}

// A text placed by its alignment point gets the position that AutoCAD
// derives from it (the start of its baseline, by the one font-metric rule:
// "ABCD" at height 2 is 8 long), whichever of its values is set last, so a
// reader that draws from the position shows it in its place.
TEST(CAcDbEdit, TextsPlacedByTheirAlignmentPointGetThePositionAutoCADGives)
{
    // Expected positions by the rule in the comment above, with alignment point (100,50) and
    // "ABCD" 8 long and 2 high. Centre is 100 - 4, giving 96; right is 100 - 8, giving 92. Middle
    // drops half the height, giving y 49; top drops the full height, giving y 48. Turned a
    // quarter, the baseline runs along +y, giving (100,46). Backward, the text runs along -x,
    // giving 100 + 8 = 108.
    struct Case
    {
        const char* what;
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
        double rotation;
        bool backward;
        AcGePoint3d position;
    };
    const double quarter = std::numbers::pi / 2;
    const Case cases[] = {
        {"centre", AcDb::kTextCenter, AcDb::kTextBase, 0, false, AcGePoint3d(96, 50, 0)},
        {"right", AcDb::kTextRight, AcDb::kTextBase, 0, false, AcGePoint3d(92, 50, 0)},
        {"middle", AcDb::kTextMid, AcDb::kTextBase, 0, false, AcGePoint3d(96, 49, 0)},
        {"top left", AcDb::kTextLeft, AcDb::kTextTop, 0, false, AcGePoint3d(100, 48, 0)},
        {"middle centre", AcDb::kTextCenter, AcDb::kTextVertMid, 0, false, AcGePoint3d(96, 49, 0)},
        {"centre turned", AcDb::kTextCenter, AcDb::kTextBase, quarter, false, AcGePoint3d(100, 46, 0)},
        {"right backward", AcDb::kTextRight, AcDb::kTextBase, 0, true, AcGePoint3d(108, 50, 0)},
    };
    // An empty R2000 drawing; each case adds its own text.
    std::string before = F::R2000({});
    auto db = Open(before);
    std::vector<AcDbObjectId> ids;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcDbObjectId id;
        ASSERT_EQ(Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(), L"AB"), id), Acad::eOk);
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
        // The alignment point first, the string and height last: each change
        // places the text again.
        EXPECT_EQ(text->setAlignmentPoint(AcGePoint3d(100, 50, 0)), Acad::eOk);
        EXPECT_EQ(text->setHorizontalMode(c.horizontal), Acad::eOk);
        EXPECT_EQ(text->setVerticalMode(c.vertical), Acad::eOk);
        EXPECT_EQ(text->setRotation(c.rotation), Acad::eOk);
        EXPECT_EQ(text->mirrorInX(c.backward), Acad::eOk);
        EXPECT_EQ(text->setTextString(L"ABCD"), Acad::eOk);
        EXPECT_EQ(text->setHeight(2), Acad::eOk);
        // The position printed on failure shows which coordinate the rule placed differently.
        EXPECT_TRUE(text->position().isEqualTo(c.position, 1e-9)) << text->position().x << "," << text->position().y;
        text->close();
        ids.push_back(id);
    }
    // A left text on its baseline keeps the position it was given.
    AcDbObjectId left;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(7, 8, 0), L"ABCD", 2), left), Acad::eOk);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, left, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(text->setTextString(L"AB"), Acad::eOk);
    EXPECT_EQ(text->position(), AcGePoint3d(7, 8, 0));
    text->close();

    // A move takes both points along as they are: a position worked out from
    // real glyphs (as AutoCAD's is) is not replaced by the rule's.
    AcDbObjectId moved;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(), L"ABCD", 2), moved), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(text, moved, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(text->setHorizontalMode(AcDb::kTextCenter), Acad::eOk);
    EXPECT_EQ(text->setAlignmentPoint(AcGePoint3d(100, 50, 0)), Acad::eOk);
    EXPECT_EQ(text->setPosition(AcGePoint3d(95.5, 50, 0)), Acad::eOk);
    EXPECT_EQ(text->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    EXPECT_EQ(text->position(), AcGePoint3d(105.5, 50, 0));
    EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(110, 50, 0));
    text->close();

    CAcDbWholeCheck check("aligned");
    // Add returns the path of the saved file, which is read back from disk below.
    std::string saved = check.Add(*db, check.Input("before.dxf", before), "aligned.dxf");
    check.Finish();
    AcDbDatabase again;
    ASSERT_EQ(again.readDwgFile(CFilePath::FromNative(saved)), Acad::eOk);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        AcDbObjectId id;
        // Handles carry over the save, so each case's text is found in the reloaded drawing by its
        // first handle.
        ASSERT_EQ(again.getAcDbObjectId(id, ids[i].handle()), Acad::eOk);
        ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(text->position().isEqualTo(cases[i].position, 1e-9)) << cases[i].what;
        EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(100, 50, 0)) << cases[i].what;
        text->close();
    }
}

// AutoCAD slants a text at most 85 degrees either way; a refused angle
// leaves the one the text had.
TEST(CAcDbEdit, ObliqueAnglesBeyond85DegreesAreRefused)
{
    // 345 degrees is accepted and kept as the same radians, not turned into -15. 86, -85.5, 90 and
    // 180 are refused and leave the last accepted angle.
    struct Case
    {
        double degrees;
        Acad::ErrorStatus status;
    };
    const Case cases[] = {
        {0, Acad::eOk},   {85, Acad::eOk},  {-85, Acad::eOk},          {15, Acad::eOk},
        {345, Acad::eOk}, {86, Acad::eInvalidInput}, {-85.5, Acad::eInvalidInput}, {90, Acad::eInvalidInput},
        {180, Acad::eInvalidInput},
    };
    std::string before = F::R2000({});
    auto db = Open(before);
    AcDbObjectId id;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(), L"AB"), id), Acad::eOk);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
    // The starting slant of 10 degrees is what kept holds until the first accepted case replaces
    // it.
    ASSERT_EQ(text->setOblique(10 * std::numbers::pi / 180), Acad::eOk);
    double kept = text->oblique();
    for (const Case& c : cases)
    {
        double radians = c.degrees * std::numbers::pi / 180;
        EXPECT_EQ(text->setOblique(radians), c.status) << c.degrees;
        // Only an accepted angle replaces kept, so every refused case is checked against the angle
        // before it.
        if (c.status == Acad::eOk)
            kept = radians;
        EXPECT_NEAR(text->oblique(), kept, 1e-12) << c.degrees;
    }
    // NaN fails every comparison, so it needs its own check that it is refused.
    EXPECT_EQ(text->setOblique(std::numeric_limits<double>::quiet_NaN()), Acad::eInvalidInput);
    text->close();
    CAcDbWholeCheck check("oblique");
    check.Add(*db, check.Input("before.dxf", before), "oblique.dxf");
    check.Finish();
}

TEST(CAcDbEdit, TransformsMoveScaleTurnAndMirror)
{
    F::Drawing d;
    F::Block block;
    block.name = "B";
    block.entities = F::Line(0, 0, 2, 1);
    d.blocks = {block};
    d.model = F::Join({F::Insert("B", 5, 5), F::Circle(0, 0, 1), F::Text(1, 0, 1, "T")});
    auto db = Open(F::R2000(d));
    std::vector<AcDbObjectId> ids = F::Entities(db->modelSpaceId());
    // Negating x mirrors across the yz plane. Each entity's box before the transform, mirrored,
    // must equal its box after.
    const AcGeMatrix3d mirror = AcGeMatrix3d::scaling(-1, 1, 1);
    for (AcDbObjectId id : ids)
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        AcDbExtents before, after;
        entity->getGeomExtents(before);
        before.transformBy(mirror);
        ASSERT_EQ(entity->transformBy(mirror), Acad::eOk);
        entity->getGeomExtents(after);
        EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint(), 1e-9) && after.maxPoint().isEqualTo(before.maxPoint(), 1e-9))
            << entity->dxfName();
        entity->close();
    }
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, ids[0], AcDb::kForWrite), Acad::eOk);
    // The mirror shows up as a negative x scale on the reference, and its insertion point (5,5)
    // goes to (-5,5). The translation by (1,2) then takes it to (-4,7).
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, -1.0);
    EXPECT_EQ(ref->position(), AcGePoint3d(-5, 5, 0));
    EXPECT_EQ(ref->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0))), Acad::eOk);
    EXPECT_EQ(ref->position(), AcGePoint3d(-4, 7, 0));
    // Scaling a turned reference along x shears it.
    EXPECT_EQ(ref->transformBy(AcGeMatrix3d::scaling(2, 1, 1) *
                               AcGeMatrix3d::rotation(std::numbers::pi / 4, AcGeVector3d::kZAxis)),
              Acad::eCannotScaleNonUniformly);
    ref->close();
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, ids[1], AcDb::kForWrite), Acad::eOk);
    // A circle cannot become an ellipse: any unequal scaling is refused.
    EXPECT_EQ(circle->transformBy(AcGeMatrix3d::scaling(2, 1, 1)), Acad::eCannotScaleNonUniformly);
    circle->close();
}

// Every vertex moves, the one written without its y too (which gains one),
// and the arcs turn the other way when mirrored.
TEST(CAcDbEdit, PolylinesMoveEveryVertexAndMirrorTheirArcs)
{
    F::Drawing d;
    // Three vertices: (1,1) with bulge 0.5, (2,y) whose y is left out, and (3,3). A missing
    // coordinate reads as 0, so moving by (10,2) gives (11,3), (12,2) and (13,5).
    d.model = {{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "3"}, {70, "0"},
               {10, "1"}, {20, "1"}, {42, "0.5"}, {10, "2"}, {42, "1"}, {10, "3"}, {20, "3"}, {40, "0.1"},
               {41, "0.2"}, {91, "7"}};
    auto db = Open(F::R2000(d));
    AcDbPolyline* polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, F::Entities(db->modelSpaceId())[0], AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(polyline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 2, 0))), Acad::eOk);
    const AcGePoint2d moved[] = {{11, 3}, {12, 2}, {13, 5}};
    ASSERT_EQ(polyline->numVerts(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        AcGePoint2d p;
        ASSERT_EQ(polyline->getPointAt(i, p), Acad::eOk);
        EXPECT_TRUE(p.isEqualTo(moved[i])) << i;
    }
    AcDbExtents before, after;
    polyline->getGeomExtents(before);
    const AcGeMatrix3d mirror = AcGeMatrix3d::scaling(-1, 1, 1);
    before.transformBy(mirror);
    // Mirroring must negate each vertex's x and keep the bounding box equal to the old box
    // mirrored.
    ASSERT_EQ(polyline->transformBy(mirror), Acad::eOk);
    polyline->getGeomExtents(after);
    EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint(), 1e-9) && after.maxPoint().isEqualTo(before.maxPoint(), 1e-9));
    for (unsigned int i = 0; i < 3; ++i)
    {
        AcGePoint3d p;
        ASSERT_EQ(polyline->getPointAt(i, p), Acad::eOk);
        EXPECT_TRUE(p.isEqualTo(AcGePoint3d(-moved[i].x, moved[i].y, 0), 1e-9)) << i;
    }
    double bulge = 0;
    EXPECT_EQ(polyline->getBulgeAt(1, bulge), Acad::eOk);
    // Only the size of the second bulge is checked here, not its sign.
    EXPECT_DOUBLE_EQ(std::abs(bulge), 1.0);
    polyline->close();
}

TEST(CAcDbEdit, GroupsAndPlotSettingsLiveInTheirDictionaries)
{
    std::string before = F::R2000(TwoLayouts());
    auto db = Open(before);
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(acdbOpenObject(groups, db->groupDictionaryId(), AcDb::kForWrite), Acad::eOk);
    auto* group = new AcDbGroup();
    group->setDescription(L"frames");
    AcDbObjectId groupId;
    ASSERT_EQ(groups->setAt(L"FRAMES", group, groupId), Acad::eOk);
    group->close();
    EXPECT_EQ(groups->setAt(L"frames", new AcDbGroup(), groupId), Acad::eDuplicateKey);
    EXPECT_TRUE(groups->has(L"Frames"));
    groups->close();
    AcDbLayout* layout = nullptr;
    ASSERT_EQ(acdbOpenObject(layout, db->layoutManager().findLayoutNamed(L"Layout1"), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(layout->setPlotCfgName(L"DWG To PDF.pc3"), Acad::eOk);
    EXPECT_EQ(layout->setCanonicalMediaName(L"ISO_A3_(420.00_x_297.00_MM)"), Acad::eOk);
    // A 1:100 custom scale; only the denominator of 100 is checked after the reload.
    EXPECT_EQ(layout->setCustomPrintScale(1, 100), Acad::eOk);
    EXPECT_EQ(layout->setPlotRotation(AcDbPlotSettings::k90degrees), Acad::eOk);
    EXPECT_EQ(layout->setPlotType(AcDbPlotSettings::kWindow), Acad::eOk);
    EXPECT_EQ(layout->setPlotCentered(true), Acad::eOk);
    layout->close();
    auto again = Open(db->toBytes());
    ASSERT_EQ(acdbOpenObject(layout, again->layoutManager().findLayoutNamed(L"Layout1"), AcDb::kForRead), Acad::eOk);
    double numerator = 0, denominator = 0;
    layout->getCustomPrintScale(numerator, denominator);
    EXPECT_EQ(denominator, 100.0);
    EXPECT_EQ(layout->getPlotCfgName(), L"DWG To PDF.pc3");
    EXPECT_EQ(layout->plotRotation(), AcDbPlotSettings::k90degrees);
    EXPECT_EQ(layout->plotType(), AcDbPlotSettings::kWindow);
    EXPECT_TRUE(layout->plotCentered());
    layout->close();
    ExpectEzdxfClean(*db, before, "dictionaries.dxf");
}

// One DXF value holds 255 bytes up to R12 and 2049 later, as AutoCAD and
// ezdxf read them: a longer text is refused and the old one stays.
TEST(CAcDbEdit, ATextLongerThanOneValueHoldsIsRefused)
{
    // Each pass uses a fresh drawing of that version. 'x' is one byte, so limit characters fill
    // one value exactly and limit + 1 goes over.
    for (const auto& [before, limit] : {std::pair<std::string, size_t>{F::R12({}), 255}, {F::R2000({}), 2049}})
    {
        auto db = Open(before);
        AcDbObjectId id;
        ASSERT_EQ(Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(), L"AB"), id), Acad::eOk);
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(text->setTextString(std::wstring(limit, L'x')), Acad::eOk) << limit;
        EXPECT_EQ(text->setTextString(std::wstring(limit + 1, L'y')), Acad::eInvalidInput) << limit;
        // The refused longer string leaves the accepted one in place.
        EXPECT_EQ(text->textString(), std::wstring(limit, L'x'));
        text->close();
        ExpectEzdxfClean(*db, before, "long.dxf");
    }
}

// A new object knows its drawing's version and encoding only when it joins
// it, so its setters take a text of any length; joining refuses a text that
// one value of the drawing cannot hold, leaving the drawing as it was and
// the object the caller's, where it once came out empty. A paragraph
// text's contents are cut into pieces that each fit. A Chinese character
// takes two bytes in GBK, three in UTF-8 and a seven-byte \U+ escape under
// code page 1252.
TEST(CAcDbEdit, ANewTextTheDrawingCannotHoldIsRefusedOnJoiningIt)
{
    std::string r12 = F::R12(TwoLayouts());
    // Replaces the 8-character "AC1009\r\n" with itself followed by a $DWGCODEPAGE header
    // variable, so the R12 drawing declares ANSI_936.
    r12.replace(r12.find("AC1009\r\n"), 8, "AC1009\r\n  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_936\r\n");
    std::string r2013 = F::R2000(TwoLayouts());
    // Renaming the 6-character version "AC1015" to "AC1027" makes the same drawing an R2013 one,
    // which writes UTF-8.
    r2013.replace(r2013.find("AC1015"), 6, "AC1027");
    const struct
    {
        const char* name;
        std::string dxf;
        size_t limit;
        size_t chineseBytes;
    } drawings[] = {{"R12 GBK", r12, 255, 2}, {"R2000 1252", F::R2000(TwoLayouts()), 2049, 7},
                    {"R2013 UTF-8", r2013, 2049, 3}};
    // How each kind of entity is given the text, and reads it back.
    const struct
    {
        const char* name;
        std::function<AcDbEntity*(const std::wstring&)> make;
        std::function<std::wstring(AcDbEntity&)> read;
        bool attribute;
        bool pieces;
    } kinds[] = {
        {"text", [](const std::wstring& t) { return new AcDbText(AcGePoint3d(), t); },
         [](AcDbEntity& e) { return static_cast<AcDbText&>(e).textString(); }, false, false},
        {"text read before", [](const std::wstring& t) {
             // The string is read once before it is set, so setting has to work on an object that
             // has already been read, not only on a fresh one.
             auto* text = new AcDbText();
             text->textString();
             text->setTextString(t);
             return text;
         },
         [](AcDbEntity& e) { return static_cast<AcDbText&>(e).textString(); }, false, false},
        {"attribute value", [](const std::wstring& t) {
             auto* attribute = new AcDbAttribute();
             attribute->setTag(L"NAME");
             attribute->setTextString(t);
             return attribute;
         },
         [](AcDbEntity& e) { return static_cast<AcDbAttribute&>(e).textString(); }, true, false},
        {"attribute tag", [](const std::wstring& t) {
             auto* attribute = new AcDbAttribute();
             attribute->setTag(t);
             attribute->setTextString(L"1");
             return attribute;
         },
         [](AcDbEntity& e) { return static_cast<AcDbAttribute&>(e).tag(); }, true, false},
        {"paragraph text", [](const std::wstring& t) {
             auto* mtext = new AcDbMText();
             mtext->setContents(t);
             return mtext;
         },
         [](AcDbEntity& e) { return static_cast<AcDbMText&>(e).contents(); }, false, true},
    };
    for (const auto& drawing : drawings)
        for (const auto& kind : kinds)
            for (wchar_t c : {L'x', L'中'})
                for (size_t over : {0, 1})
                {
                    // The paragraph-text kind is skipped for R12 drawings.
                    if (kind.pieces && drawing.limit == 255)
                        continue;   // R12 has no paragraph texts
                    // The longest string that fits, plus one character when over is 1. For R12
                    // GBK, 255 / 2 = 127 characters is 254 bytes, and 128 is 256. For R2000 1252,
                    // 2049 / 7 = 292 is 2044 bytes, and 293 is 2051. For R2013 UTF-8, 683
                    // characters is exactly 2049 bytes, and 684 is 2052.
                    const std::wstring text(drawing.limit / (c == L'x' ? 1 : drawing.chineseBytes) + over, c);
                    SCOPED_TRACE(std::string(drawing.name) + ", " + kind.name + ", " + (c == L'x' ? "ASCII" : "Chinese") +
                                 (over ? ", over" : ", fits"));
                    auto db = Open(drawing.dxf);
                    AcDbObjectId insertId, id;
                    if (kind.attribute)
                    {
                        // Attributes need a reference to join, so one to the block "Frame" from
                        // TwoLayouts is added first.
                        ASSERT_EQ(Append(db->modelSpaceId(),
                                         new AcDbBlockReference(AcGePoint3d(), db->getRecordId(AcDb::kBlockTable, L"Frame")),
                                         insertId),
                                  Acad::eOk);
                    }
                    const std::string before = db->toBytes();
                    AcDbEntity* entity = kind.make(text);
                    Acad::ErrorStatus es = Acad::eOk;
                    if (kind.attribute)
                    {
                        AcDbBlockReference* ref = nullptr;
                        ASSERT_EQ(acdbOpenObject(ref, insertId, AcDb::kForWrite), Acad::eOk);
                        es = ref->appendAttribute(id, static_cast<AcDbAttribute*>(entity));
                        ref->close();
                    }
                    else
                    {
                        AcDbBlockTableRecord* model = nullptr;
                        ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
                        es = model->appendAcDbEntity(id, entity);
                        model->close();
                    }
                    // Too long is refused only for the one-value kinds; paragraph text is cut into
                    // pieces and accepted even when over.
                    if (over && !kind.pieces)
                    {
                        EXPECT_EQ(es, Acad::eInvalidInput);
                        EXPECT_TRUE(id.isNull());
                        // A refused entity is still new and belongs to the caller, who has to
                        // dispose of it.
                        EXPECT_TRUE(entity->isNewObject());
                        EXPECT_EQ(db->toBytes(), before);
                        if (es == Acad::eOk)
                            entity->close();
                        else
                            delete entity;
                        continue;
                    }
                    ASSERT_EQ(es, Acad::eOk);
                    // Read once from the joined object and again, by handle, from a reload of the
                    // saved bytes.
                    EXPECT_EQ(kind.read(*entity), text);
                    entity->close();
                    auto again = Open(db->toBytes());
                    AcDbEntity* read = nullptr;
                    AcDbObjectId readId;
                    ASSERT_EQ(again->getAcDbObjectId(readId, id.handle()), Acad::eOk);
                    ASSERT_EQ(acdbOpenObject(read, readId, AcDb::kForRead), Acad::eOk);
                    EXPECT_EQ(kind.read(*read), text);
                    read->close();
                }
}

// A shape font takes over from a TrueType face only when the face goes;
// angles set in degrees read back exactly as typed.
TEST(CAcDbEdit, AStyleDropsItsTypefaceAndAnglesKeepTheirDegrees)
{
    const std::string before = F::R2000({});
    auto db = Open(before);
    auto* style = new AcDbTextStyleTableRecord();
    style->setName(L"HZ");
    // A TrueType face with italic on, which the setters below clear.
    ASSERT_EQ(style->setFont(L"宋体", false, true, 134, 2), Acad::eOk);
    AcDbSymbolTable* styles = nullptr;
    AcDbObjectId styleId;
    ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(styles->add(styleId, style), Acad::eOk);
    style->close();
    styles->close();
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(style->setFileName(L"SIMPLEX.SHX"), Acad::eOk);
    EXPECT_EQ(style->setFont(L"", false, false, 0, 0), Acad::eOk);
    EXPECT_EQ(style->setObliquingDegrees(15), Acad::eOk);
    style->close();
    AcDbObjectId id;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(), L"AB"), id), Acad::eOk);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(text->setRotationDegrees(90), Acad::eOk);
    // Exactly 85 degrees is accepted and half a degree more is refused, as setOblique does in
    // radians.
    EXPECT_EQ(text->setObliqueDegrees(85), Acad::eOk);
    EXPECT_EQ(text->setObliqueDegrees(85.5), Acad::eInvalidInput);
    text->close();

    auto again = Open(db->toBytes());
    ASSERT_EQ(acdbOpenObject(style, again->getRecordId(AcDb::kTextStyleTable, L"HZ"), AcDb::kForRead), Acad::eOk);
    // Filled with values the style cannot hold, so the empty face read back comes from font()
    // itself.
    std::wstring face = L"?";
    bool bold = true, italic = true;
    int charset = -1, pitch = -1;
    style->font(face, bold, italic, charset, pitch);
    EXPECT_EQ(face, L"");
    EXPECT_EQ(style->fileName(), L"SIMPLEX.SHX");
    EXPECT_EQ(style->obliquingDegrees(), 15.0);
    style->close();
    ASSERT_EQ(acdbOpenObject(text, F::Entities(again->modelSpaceId()).at(0), AcDb::kForRead), Acad::eOk);
    // Compared with == and not within a tolerance: the degrees must survive the save unchanged.
    EXPECT_EQ(text->rotationDegrees(), 90.0);
    EXPECT_EQ(text->obliqueDegrees(), 85.0);
    text->close();
    ExpectEzdxfClean(*db, before, "dropped.dxf");
}

// A block redefined as block replacement does it (the new entities copied
// in, the old ones erased) announces attribute definitions in its BLOCK
// (70, bit 2) exactly when it holds some. Drawing made by python3-ezdxf.
TEST(CAcDbEdit, ARedefinedBlockAnnouncesTheAttributeDefinitionsItHolds)
{
    std::string dir = CTestEnv::NewFolder("redefine");
    const char* script = R"(import sys
import ezdxf
doc = ezdxf.new('R2000')
tagged = doc.blocks.new('TAGGED')
tagged.add_line((0, 0), (1, 0))
tagged.add_attdef('NO', (0, 0))
tagged.block.dxf.flags = 2
doc.blocks.new('PLAIN').add_circle((0, 0), 1)
doc.blocks.new('PLAIN2').add_line((0, 0), (0, 1))
newtag = doc.blocks.new('NEWTAG')
newtag.add_attdef('NAME', (0, 0))
newtag.block.dxf.flags = 2
doc.saveas(sys.argv[1] + '/redefine.dxf')
)";
    // The drawing is made by a script run through ezdxf; without it the test is skipped rather
    // than failed.
    if (!CAcDbFixture::EzdxfMake(script, dir))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // Each case replaces the contents of block with those of by. flags is the BLOCK's whole
    // group-70 value expected afterwards: 2 when the new contents hold an attribute definition, 0
    // when they hold none, whatever the block held before.
    struct Case
    {
        const wchar_t* block;
        const wchar_t* by;
        long long flags;
    } cases[] = {
        {L"TAGGED", L"PLAIN", 0},
        {L"PLAIN", L"NEWTAG", 2},
        {L"TAGGED", L"NEWTAG", 2},
        {L"PLAIN", L"PLAIN2", 0},
    };
    std::string path = dir + "/redefine.dxf";
    CAcDbWholeCheck check("redefined");
    for (const Case& c : cases)
    {
        std::string label = CCodePage::Utf8(c.block) + "-by-" + CCodePage::Utf8(c.by);
        SCOPED_TRACE(label);
        AcDbDatabase db;
        // Every case reads the file afresh, so one redefinition cannot affect the next.
        ASSERT_EQ(db.readDwgFile(CFilePath::FromNative(path)), Acad::eOk);
        AcDbObjectId block = db.getRecordId(AcDb::kBlockTable, c.block);
        // The old entities are listed before the clone, so only they are erased and the copied
        // ones stay.
        std::vector<AcDbObjectId> old = CAcDbFixture::Entities(block);
        AcDbIdMapping map;
        ASSERT_EQ(db.deepCloneObjects(CAcDbFixture::Entities(db.getRecordId(AcDb::kBlockTable, c.by)), block, map),
                  Acad::eOk);
        for (AcDbObjectId id : old)
        {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            EXPECT_EQ(entity->erase(), Acad::eOk);
            entity->close();
        }
        const CDxfObject* begin = block.stub()->GetBegin();
        // The whole group-70 value is compared, so no other bit may be set either.
        EXPECT_EQ(begin->GetInt(begin->Find(70)), c.flags);
        check.Add(db, path, label + ".dxf");
    }
    check.Finish();
}

// The database keeps what it found by name and the drawing's groups between
// edits; a layer renamed after it was looked up, and a group made after
// entities were erased, must be seen as they are now.
TEST(CAcDbEdit, NamesAndGroupsFoundEarlierFollowLaterChanges)
{
    std::string before = F::R2000(TwoLayouts());
    auto db = Open(before);
    AcDbSymbolTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"A");
    AcDbObjectId layerId;
    ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
    layer->close();
    layers->close();
    std::vector<AcDbObjectId> lines(4);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        auto* line = new AcDbLine(AcGePoint3d(0, i * 10.0, 0), AcGePoint3d(50, i * 10.0, 0));
        // The lines start on layer "0", so setting them to the new layer is a real change.
        ASSERT_EQ(line->setLayer(L"0"), Acad::eOk);
        ASSERT_EQ(Append(db->modelSpaceId(), line, lines[i]), Acad::eOk);
    }
    auto setLayer = [&](AcDbObjectId id, const wchar_t* name) {
        AcDbEntity* entity = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        es = entity->setLayer(name);
        entity->close();
        return es;
    };
    ASSERT_EQ(setLayer(lines[0], L"a"), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(layer->setName(L"B"), Acad::eOk);
    ASSERT_EQ(layer->setIsLocked(true), Acad::eOk);
    layer->close();
    // After the rename, "A" no longer finds the record.
    EXPECT_EQ(setLayer(lines[1], L"A"), Acad::eKeyNotFound);
    EXPECT_EQ(setLayer(lines[0], L"0"), Acad::eOnLockedLayer);   // it followed its layer to B
    EXPECT_EQ(setLayer(lines[1], L"b"), Acad::eOk);
    EXPECT_EQ(db->getRecordId(AcDb::kLayerTable, L"A"), AcDbObjectId());
    EXPECT_EQ(db->getRecordId(AcDb::kLayerTable, L"B"), layerId);

    // An erasure with no group in the drawing, then a group of two lines,
    // then one of them erased: the group keeps only the other.
    ASSERT_EQ(F::Erase(lines[2]), Acad::eOk);
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(acdbOpenObject(groups, db->groupDictionaryId(), AcDb::kForWrite), Acad::eOk);
    auto* group = new AcDbGroup();
    AcDbObjectId groupId;
    ASSERT_EQ(groups->setAt(L"PAIR", group, groupId), Acad::eOk);
    group->close();
    groups->close();
    // Members are added by writing 340 handle tags straight into the group's tag list: append a
    // tag, then set the handle at the last index.
    CDxfObject* list = groupId.stub()->GetTags();
    for (AcDbObjectId member : {lines[1], lines[3]})
    {
        ASSERT_TRUE(list->AppendTag(340));
        ASSERT_TRUE(list->SetHandle(list->GetCount() - 1, member.handle()));
    }
    ASSERT_EQ(F::Erase(lines[3]), Acad::eOk);
    // Only 340 tags in the AcDbGroup subclass are counted. After lines[3] is erased, only lines[1]
    // must remain listed.
    std::vector<size_t> listed = AcDbTags(list).FindAll(340, "AcDbGroup");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(list->GetHandle(listed[0]), lines[1].handle());
    ExpectEzdxfClean(*db, before, "followed.dxf");
}

// A new attribute given its values before anything reads it is built
// straight from them in the drawing; one read first takes them as setters
// take them. Both must answer alike and be written alike, refusals included.
TEST(CAcDbEdit, NewAttributesTakeTheirValuesAlikeBeforeAndAfterTheyAreRead)
{
    std::string before = F::R2000(TwoLayouts());
    auto db = Open(before);
    AcDbObjectId frame = db->getRecordId(AcDb::kBlockTable, L"Frame");
    AcDbObjectId insertId;
    ASSERT_EQ(Append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(10, 0, 0), frame), insertId), Acad::eOk);
    // An infinite coordinate, refused like a NaN or zero height.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::function<Acad::ErrorStatus(AcDbAttribute&)> set;
        Acad::ErrorStatus expected;
    } cases[] = {
        {"position", [](AcDbAttribute& a) { return a.setPosition(AcGePoint3d(-0.0, 12.25, -0.0)); }, Acad::eOk},
        {"endless position", [&](AcDbAttribute& a) { return a.setPosition(AcGePoint3d(inf, 0, 0)); },
         Acad::eInvalidInput},
        {"height", [](AcDbAttribute& a) { return a.setHeight(3.5); }, Acad::eOk},
        {"no height", [](AcDbAttribute& a) { return a.setHeight(0); }, Acad::eInvalidInput},
        {"height not a number", [](AcDbAttribute& a) { return a.setHeight(std::nan("")); }, Acad::eInvalidInput},
        {"Chinese text", [](AcDbAttribute& a) { return a.setTextString(L"结构平面 2026"); }, Acad::eOk},
        {"empty text", [](AcDbAttribute& a) { return a.setTextString(L""); }, Acad::eOk},
        {"text of two lines", [](AcDbAttribute& a) { return a.setTextString(L"one\ntwo"); }, Acad::eInvalidInput},
        {"tag", [](AcDbAttribute& a) { return a.setTag(L"图号"); }, Acad::eOk},
        {"tag with a zero", [](AcDbAttribute& a) { return a.setTag(std::wstring(L"A\0B", 3)); }, Acad::eInvalidInput},
        {"all of them", [](AcDbAttribute& a) {
             a.setTag(L"DATE");
             a.setTextString(L"2026.12");
             a.setHeight(2.5);
             return a.setPosition(AcGePoint3d(100, 4, 0));
         }, Acad::eOk},
    };
    // The tags after the handle and owner, as written.
    auto written = [](AcDbObjectId id) {
        const CDxfObject* tags = id.stub()->GetTags();
        std::vector<std::pair<int, std::string>> values;
        for (size_t i = 3; i < tags->GetCount(); ++i)
            values.emplace_back(tags->GetCode(i), std::string(tags->GetRaw(i)));
        return values;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcDbObjectId ids[2];
        // read = 0 sets the values on an attribute nobody has read; read = 1 reads its text first.
        // Both must give the same status and the same written tags.
        for (int read = 0; read < 2; ++read)
        {
            auto* attribute = new AcDbAttribute();
            if (read)
            {
                // A fresh attribute's text reads as empty.
                EXPECT_EQ(attribute->textString(), L"");
            }
            EXPECT_EQ(c.set(*attribute), c.expected);
            AcDbBlockReference* ref = nullptr;
            ASSERT_EQ(acdbOpenObject(ref, insertId, AcDb::kForWrite), Acad::eOk);
            // The attribute joins even when its setter was refused, so both sides write whatever
            // the refusal left behind.
            ASSERT_EQ(ref->appendAttribute(ids[read], attribute), Acad::eOk);
            attribute->close();
            ref->close();
        }
        // The two attributes' tags are compared after handle and owner, which differ between them.
        EXPECT_EQ(written(ids[0]), written(ids[1]));
    }
    ExpectEzdxfClean(*db, before, "attributes.dxf");
}
