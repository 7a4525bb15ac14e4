/*
 * Writes the attributed block references among the given ids as DXX text: a header section with
 * the drawing's version and code page, then an entities section of INSERT, ATTRIB and SEQEND tags.
 * A small writer collects tag lines, encoding texts in the drawing's code page. Free helpers open
 * each object for read, write it and close it. count returns how many references were written.
 */
#include <cadhost/CHostDxxFile.h>

#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfValue.h>
#include <base/CCodePage.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
// Converts the radians the objects hold into the degrees written under code 50.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The tags of one file, texts encoded as the drawing's.
class CDxxWriter
{
public:
    explicit CDxxWriter(const CDxfCodePage& codePage) : m_codePage(codePage) {}

    void Tag(int code, const std::string& value)
    {
        // Group codes are right-aligned in three columns; for example, code 8 is written as two
        // spaces then "8".
        char head[8];
        std::snprintf(head, sizeof head, "%3d\n", code);
        m_out += head + value + "\n";
    }
    void Text(int code, const std::wstring& text) { Tag(code, m_codePage.Encode(text)); }
    void Real(int code, double value) { Tag(code, CDxfValue::FormatReal(value)); }
    // Y and Z are written under code+10 and code+20; for example, an insertion point uses 10, 20
    // and 30.
    void Point(int code, const AcGePoint3d& p)
    {
        Real(code, p.x);
        Real(code + 10, p.y);
        Real(code + 20, p.z);
    }

    std::string m_out;

private:
    const CDxfCodePage& m_codePage;
};

bool HasAttributes(const AcDbBlockReference& reference)
{
    // A null iterator, or one already done, means the reference has no attributes.
    std::unique_ptr<AcDbObjectIterator> it = reference.attributeIterator();
    return it && !it->done();
}

std::wstring BlockName(const AcDbBlockReference& reference)
{
    AcDbBlockTableRecord* block = nullptr;
    // A block that cannot be opened gives an empty name rather than stopping the export.
    if (acdbOpenObject(block, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk)
        return L"";
    std::wstring name = block->getName();
    block->close();
    return name;
}

void WriteAttribute(CDxxWriter& out, AcDbObjectId id)
{
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, id, AcDb::kForRead) != Acad::eOk)
        return;
    out.Tag(0, "ATTRIB");
    out.Text(8, attribute->layer());
    out.Point(10, attribute->position());
    out.Real(40, attribute->height());
    out.Text(1, attribute->textString());
    out.Text(2, attribute->tag());
    // Code 70 is 1 for an invisible attribute and 0 otherwise.
    out.Tag(70, CDxfValue::FormatInt(attribute->isInvisible() ? 1 : 0, 6));
    // Rotation is written only when it is non-zero.
    if (attribute->rotation() != 0.0)
        out.Real(50, attribute->rotation() * kDegrees);
    attribute->close();
}

void WriteReference(CDxxWriter& out, const AcDbBlockReference& reference)
{
    out.Tag(0, "INSERT");
    out.Text(8, reference.layer());
    // Code 66 set to 1 announces the attributes that follow, which a SEQEND on the same layer
    // closes.
    out.Tag(66, CDxfValue::FormatInt(1, 6));
    out.Text(2, BlockName(reference));
    out.Point(10, reference.position());
    const AcGeScale3d scale = reference.scaleFactors();
    out.Real(41, scale.sx);
    out.Real(42, scale.sy);
    out.Real(43, scale.sz);
    out.Real(50, reference.rotation() * kDegrees);
    for (std::unique_ptr<AcDbObjectIterator> it = reference.attributeIterator(); it && !it->done(); it->step())
        WriteAttribute(out, it->objectId());
    out.Tag(0, "SEQEND");
    out.Text(8, reference.layer());
}
}

std::string CHostDxxFile::Bytes(const AcDbDatabase& db, const std::vector<AcDbObjectId>& ids, int& count)
{
    // The header falls back to AC1009 and ANSI_1252 when the drawing does not supply these values.
    const std::wstring version = db.getStringVar("$ACADVER", L"AC1009");
    const std::wstring codePageName = db.getStringVar("$DWGCODEPAGE", L"ANSI_1252");
    CDxfCodePage codePage;
    // The encoder is chosen from the code-page name and the database version, so texts are encoded
    // as in the drawing itself.
    codePage.Select(CCodePage::Utf8(codePageName), db.version());
    CDxxWriter out(codePage);
    out.Tag(0, "SECTION");
    out.Tag(2, "HEADER");
    out.Tag(9, "$ACADVER");
    out.Text(1, version);
    out.Tag(9, "$DWGCODEPAGE");
    out.Text(3, codePageName);
    out.Tag(0, "ENDSEC");
    out.Tag(0, "SECTION");
    out.Tag(2, "ENTITIES");
    count = 0;
    for (const AcDbObjectId& id : ids)
    {
        AcDbBlockReference* reference = nullptr;
        // Objects that cannot be opened as block references are skipped. Of those that open, only
        // INSERTs with at least one attribute are written and counted.
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk)
            continue;
        if (reference->dxfName() == "INSERT" && HasAttributes(*reference))
        {
            WriteReference(out, *reference);
            ++count;
        }
        reference->close();
    }
    out.Tag(0, "ENDSEC");
    out.Tag(0, "EOF");
    return out.m_out;
}
