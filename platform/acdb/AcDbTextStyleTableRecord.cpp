/*
 * Reads and writes a text style record's tags through a schema of named fields, and keeps its
 * TrueType font in the record's ACAD extended data. font and setFont find the ACAD block with
 * FindXData and look for the 1000 and 1071 tags only inside it. setFont creates the block or its
 * tags when absent, and dropFont removes the block. Angles are stored in degrees and converted at
 * the radian accessors.
 */
#include <acdb/AcDbTextStyleTableRecord.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbTextStyleTableRecord";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

// Each row gives the field name the accessors look up, its group code, its type and its default.
constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    Record::FlagsRow(kSub),
    {kSub, "textSize", 40, F::kReal, 0.0, F::kNew},
    {kSub, "xScale", 41, F::kReal, 1.0, F::kNew},
    // Degrees.
    {kSub, "oblique", 50, F::kReal, 0.0, F::kNew},
    {kSub, "generation", 71, F::kInt, 0, F::kNew},
    {kSub, "priorSize", 42, F::kReal, 0.0, F::kNew},
    {kSub, "fileName", 3, F::kText, L"", F::kNew},
    {kSub, "bigFontFileName", 4, F::kText, L"", F::kNew},
};

constexpr std::string_view kTypes[] = {"STYLE"};
constexpr AcDbSchema kSchema(kFields, kTypes);
// Bits of the flags field: 1 marks a shape file, 4 vertical text.
const long long kShapeFile = 1;
const long long kVertical = 4;
// Bits of the 1071 value, above the character set byte (bits 8 to 15) and the pitch and family
// byte (bits 0 to 7).
const long long kItalic = 0x1000000;
const long long kBold = 0x2000000;
const double kDegree = std::numbers::pi / 180.0;
}

const AcDbSchema& AcDbTextStyleTableRecord::schema()
{
    return kSchema;
}

const AcDbSchema& AcDbTextStyleTableRecord::newSchema() const
{
    return kSchema;
}

// A new style starts as AutoCAD's STANDARD does.
void AcDbTextStyleTableRecord::newTags(NewTags& tags) const
{
    // Only these two differ from the schema defaults: a prior size of 2.5 and the txt font file.
    newRecordTags(tags, {{kSchema.Field("priorSize"), 2.5}, {kSchema.Field("fileName"), L"txt"}});
}

std::wstring AcDbTextStyleTableRecord::fileName() const
{
    return getString(kSchema.Field("fileName"));
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const std::wstring& file)
{
    return putString(kSchema.Field("fileName"), file);
}

std::wstring AcDbTextStyleTableRecord::bigFontFileName() const
{
    return getString(kSchema.Field("bigFontFileName"));
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const std::wstring& file)
{
    return putString(kSchema.Field("bigFontFileName"), file);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitchAndFamily) const
{
    // Outputs are reset first, so a style without ACAD data reads as an empty typeface with every
    // flag off.
    typeface.clear();
    bold = italic = false;
    charset = pitchAndFamily = 0;
    const CDxfObject* obj = tags();
    size_t start = obj->FindXData("ACAD");
    if (start == CDxfObject::npos)
        return Acad::eOk;
    size_t end = obj->GetXDataEnd(start);
    // The searches stop at the end of the ACAD block, so another application's 1000 or 1071 tags
    // are never read.
    size_t face = obj->Find(1000, start + 1, end);
    size_t flags = obj->Find(1071, start + 1, end);
    if (face != CDxfObject::npos)
        typeface = obj->GetString(face);
    if (flags != CDxfObject::npos)
    {
        long long value = obj->GetInt(flags);
        italic = (value & kItalic) != 0;
        bold = (value & kBold) != 0;
        // E.g. a value of 0x2000102 gives bold, not italic, character set 1 and pitch and family
        // 2.
        charset = static_cast<int>((value >> 8) & 0xFF);
        pitchAndFamily = static_cast<int>(value & 0xFF);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const std::wstring& typeface, bool bold, bool italic, int charset,
                                                    int pitchAndFamily)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Each must fit its byte of the 1071 value.
    if (charset < 0 || charset > 255 || pitchAndFamily < 0 || pitchAndFamily > 255)
        return Acad::eInvalidInput;
    if (typeface.empty())
        return dropFont();
    // Registration happens before any tag changes, so its failure leaves the record as it was; a
    // record outside a database skips it.
    if (AcDbDatabase* db = database())
        if (Acad::ErrorStatus es = db->registerApplication(L"ACAD"); es != Acad::eOk)
            return es;
    CDxfObject* obj = tags();
    size_t start = obj->FindXData("ACAD");
    if (start == CDxfObject::npos)
    {
        // A missing block is appended at the end of the tags, its app tag at the old count.
        start = obj->GetCount();
        obj->AppendTag(CDxfGroupType::kXDataApp);
        obj->SetString(start, L"ACAD");
    }
    size_t end = obj->GetXDataEnd(start);
    size_t face = obj->Find(1000, start + 1, end);
    if (face == CDxfObject::npos)
        obj->InsertTag(face = start + 1, 1000);
    if (!obj->SetString(face, typeface))
        return Acad::eInvalidInput;
    // Inserting the 1000 tag moved the block's end, so the end is found again before looking for
    // 1071.
    end = obj->GetXDataEnd(start);
    size_t flags = obj->Find(1071, start + 1, end);
    // The flags tag goes right after the typeface tag.
    if (flags == CDxfObject::npos)
        obj->InsertTag(flags = face + 1, 1071);
    long long value = pitchAndFamily | (static_cast<long long>(charset) << 8) | (italic ? kItalic : 0) |
                      (bold ? kBold : 0);
    return obj->SetInt(flags, value) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dropFont()
{
    CDxfObject* obj = tags();
    const size_t start = obj->FindXData("ACAD");
    if (start != CDxfObject::npos)
        obj->RemoveTags(start, obj->GetXDataEnd(start));
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::textSize() const
{
    return getReal(kSchema.Field("textSize"));
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
    // Only negative sizes are rejected; 0 passes.
    return size < 0 ? Acad::eInvalidInput : putReal(kSchema.Field("textSize"), size);
}

double AcDbTextStyleTableRecord::xScale() const
{
    return getReal(kSchema.Field("xScale"));
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale)
{
    // A scale of 0 or less is rejected.
    return scale <= 0 ? Acad::eInvalidInput : putReal(kSchema.Field("xScale"), scale);
}

double AcDbTextStyleTableRecord::obliquingAngle() const
{
    // E.g. a stored 30 returns about 0.5236 radians.
    return obliquingDegrees() * kDegree;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle)
{
    return setObliquingDegrees(angle / kDegree);
}

double AcDbTextStyleTableRecord::obliquingDegrees() const
{
    return getReal(kSchema.Field("oblique"));
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingDegrees(double degrees)
{
    return putReal(kSchema.Field("oblique"), degrees);
}

double AcDbTextStyleTableRecord::priorSize() const
{
    return getReal(kSchema.Field("priorSize"));
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size)
{
    return putReal(kSchema.Field("priorSize"), size);
}

bool AcDbTextStyleTableRecord::isShapeFile() const
{
    return (getInt(kSchema.Field("flags")) & kShapeFile) != 0;
}

bool AcDbTextStyleTableRecord::isVertical() const
{
    return (getInt(kSchema.Field("flags")) & kVertical) != 0;
}

bool AcDbTextStyleTableRecord::isVertical(AcDbObjectId style)
{
    AcDbTextStyleTableRecord* record = nullptr;
    // A style that cannot be opened reads as not vertical; an opened one is closed before the
    // answer is returned.
    if (acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool vertical = record->isVertical();
    record->close();
    return vertical;
}
