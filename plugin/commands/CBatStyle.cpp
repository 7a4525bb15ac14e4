/*
 * Reads the style filters and edits from the profile. DoCommand first collects, in one read-only
 * pass over the text style table, the ids of the styles every ticked filter accepts, then reopens
 * each for write and applies the ticked edits. Counts of all styles, external-reference styles and
 * edited styles build up in members and are written to the profile by the destructor. Fonts are
 * compared as an upper-cased shape file name ending in .SHX, or as the typeface as stored.
 */
#include <commands/CBatStyle.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <framework/CMOTGeom.h>
#include <text/CINMatchingDouble.h>
#include <text/CINMatchingString.h>

#include <cmath>
#include <memory>

namespace
{
// A TrueType face set by the command takes the GB2312 character set and
// variable pitch, as the system's pages offer Chinese faces.
const int kGb2312Charset = 134;
const int kVariablePitch = 2;
// Width factors below this are refused, e.g. 0.005.
const double kMinWidthFactor = 0.01;
// Compared, in radians, with the absolute value of a new obliquing angle.
const double kMaxOblique = 1.4835;
const wchar_t kShapeSuffix[] = L".SHX";
}

CBatStyle::CBatStyle()
{
    SetCommandKey(kStyleProfile);
    ReadProfileBindings(*this, Bindings());
    // With no readable new font the font edit is turned off, whatever EditStyleFont says.
    if (IsUnreadable(kStyleProfile.Field(L"NewStyleFont").Name(), L"字体不修改"))
        m_nEditStyleFont = 0;
}

CBatStyle::~CBatStyle()
{
    // Written when the object is destroyed, so they cover every run made during its life.
    WriteResult(kStyleProfile.Field(L"TotalStyleCount"), m_nTotalStyleCount);
    WriteResult(kStyleProfile.Field(L"RefStyleCount"), m_nRefStyleCount);
    WriteResult(kStyleProfile.Field(L"EditStyleCount"), m_nEditStyleCount);
}

std::span<const CProfileBinding<CBatStyle>> CBatStyle::Bindings()
{
    static constexpr CProfileBinding<CBatStyle> bindings[] = {
        {kStyleProfile.Field(L"HasStyleName"), &CBatStyle::m_nHasStyleName},
        {kStyleProfile.Field(L"StyleNameOperate"), &CBatStyle::m_nStyleNameOperate},
        {kStyleProfile.Field(L"StyleNameValue"), &CBatStyle::m_strStyleNameValue},
        {kStyleProfile.Field(L"HasStyleFont"), &CBatStyle::m_nHasStyleFont},
        {kStyleProfile.Field(L"StyleFontOperate"), &CBatStyle::m_nStyleFontOperate},
        {kStyleProfile.Field(L"StyleFontValue"), &CBatStyle::m_strStyleFontValue},
        {kStyleProfile.Field(L"HasStyleBigFont"), &CBatStyle::m_nHasStyleBigFont},
        {kStyleProfile.Field(L"StyleBigFontOperate"), &CBatStyle::m_nStyleBigFontOperate},
        {kStyleProfile.Field(L"StyleBigFontValue"), &CBatStyle::m_strStyleBigFontValue},
        {kStyleProfile.Field(L"HasTextHeigh"), &CBatStyle::m_nHasTextHeigh},
        {kStyleProfile.Field(L"TextHeighOperate"), &CBatStyle::m_nTextHeighOperate},
        {kStyleProfile.Field(L"TextHeighValue"), &CBatStyle::m_dTextHeighValue},
        {kStyleProfile.Field(L"MinTextHeigh"), &CBatStyle::m_dMinTextHeigh},
        {kStyleProfile.Field(L"MaxTextHeigh"), &CBatStyle::m_dMaxTextHeigh},
        {kStyleProfile.Field(L"HasTextFactor"), &CBatStyle::m_nHasTextFactor},
        {kStyleProfile.Field(L"TextFactorOperate"), &CBatStyle::m_nTextFactorOperate},
        {kStyleProfile.Field(L"TextFactorValue"), &CBatStyle::m_dTextFactorValue},
        {kStyleProfile.Field(L"MinTextFactor"), &CBatStyle::m_dMinTextFactor},
        {kStyleProfile.Field(L"MaxTextFactor"), &CBatStyle::m_dMaxTextFactor},
        {kStyleProfile.Field(L"HasTextOblique"), &CBatStyle::m_nHasTextOblique},
        {kStyleProfile.Field(L"TextObliqueOperate"), &CBatStyle::m_nTextObliqueOperate},
        {kStyleProfile.Field(L"TextObliqueValue"), &CBatStyle::m_dTextObliqueValue},
        {kStyleProfile.Field(L"MinTextOblique"), &CBatStyle::m_dMinTextOblique},
        {kStyleProfile.Field(L"MaxTextOblique"), &CBatStyle::m_dMaxTextOblique},
        {kStyleProfile.Field(L"EditStyleFont"), &CBatStyle::m_nEditStyleFont},
        {kStyleProfile.Field(L"NewStyleFont"), &CBatStyle::m_strNewStyleFont},
        {kStyleProfile.Field(L"EditStyleBigFont"), &CBatStyle::m_nEditStyleBigFont},
        {kStyleProfile.Field(L"NewStyleBigFont"), &CBatStyle::m_strNewStyleBigFont},
        {kStyleProfile.Field(L"EditTextHeigh"), &CBatStyle::m_nEditTextHeigh},
        {kStyleProfile.Field(L"NewTextHeigh"), &CBatStyle::m_strNewTextHeigh},
        {kStyleProfile.Field(L"EditTextFactor"), &CBatStyle::m_nEditTextFactor},
        {kStyleProfile.Field(L"NewTextFactor"), &CBatStyle::m_strNewTextFactor},
        {kStyleProfile.Field(L"EditTextOblique"), &CBatStyle::m_nEditTextOblique},
        {kStyleProfile.Field(L"NewTextOblique"), &CBatStyle::m_strNewTextOblique},
    };
    static_assert(CProfileBinding<CBatStyle>::Covers(kStyleProfile, bindings));
    return bindings;
}

int CBatStyle::DoCommand()
{
    std::vector<AcDbObjectId> ids;
    FindStyles(ids);
    // Collected first and edited after, so no record is open for write while the table is walked.
    EditStyles(ids);
    return TRUE;
}

// Shape-file records hold the shapes of complex linetypes, not a font a text
// uses: they are passed over like the styles of external references.
void CBatStyle::FindStyles(std::vector<AcDbObjectId>& ids)
{
    AcDbSymbolTable* table = nullptr;
    // Without a database or a readable style table nothing is found and every count stays 0.
    if (!m_pDb || m_pDb->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbSymbolTableIterator> it = table->newIterator();
    table->close();
    if (!it)
        return;
    for (it->start(); !it->done(); it->step())
    {
        AcDbTextStyleTableRecord* style = nullptr;
        if (acdbOpenObject(style, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        // Every readable record counts in the total, dependent and shape-file ones too.
        ++m_nTotalStyleCount;
        // A dependent style only counts as a reference style and is never matched or edited.
        if (style->isDependent())
            ++m_nRefStyleCount;
        else if (!style->isShapeFile() && IsStyleMatch(style))
            ids.push_back(it->objectId());
        style->close();
    }
}

BOOL CBatStyle::IsStyleMatch(const AcDbTextStyleTableRecord* style) const
{
    // Every ticked filter must accept the style; with none ticked every style matches.
    if (m_nHasStyleName &&
        !CINMatchingString::IsMatch(style->getName(), m_strStyleNameValue, FALSE, m_nStyleNameOperate))
        return FALSE;
    if (m_nHasStyleFont && !CINMatchingString::IsMatch(StyleFont(style), m_strStyleFontValue, FALSE, m_nStyleFontOperate))
        return FALSE;
    // The big font name goes through ShapeFile, so gbcbig and gbcbig.shx both compare as
    // GBCBIG.SHX, and a style with no big font as .SHX alone.
    if (m_nHasStyleBigFont && !CINMatchingString::IsMatch(ShapeFile(style->bigFontFileName()), m_strStyleBigFontValue,
                                                          FALSE, m_nStyleBigFontOperate))
        return FALSE;
    if (m_nHasTextHeigh && !CINMatchingDouble::IsMatch(style->textSize(), m_dTextHeighValue, m_dMinTextHeigh,
                                                       m_dMaxTextHeigh, m_nTextHeighOperate))
        return FALSE;
    if (m_nHasTextFactor && !CINMatchingDouble::IsMatch(style->xScale(), m_dTextFactorValue, m_dMinTextFactor,
                                                        m_dMaxTextFactor, m_nTextFactorOperate))
        return FALSE;
    return !m_nHasTextOblique || IsAngleMatch(style->obliquingDegrees(), m_dTextObliqueValue, m_dMinTextOblique,
                                              m_dMaxTextOblique, m_nTextObliqueOperate);
}

BOOL CBatStyle::IsAngleMatch(double degrees, double value, double low, double high, int code)
{
    // The angle and all three bounds are converted alike before comparing.
    return CINMatchingDouble::IsMatch(CMOTGeom::DegreeToRadian(degrees), CMOTGeom::DegreeToRadian(value),
                                      CMOTGeom::DegreeToRadian(low), CMOTGeom::DegreeToRadian(high), code);
}

BOOL CBatStyle::IsObliqueInLimit(double degrees)
{
    // The limit holds both ways: negative angles are accepted down to minus the same value.
    return std::fabs(CMOTGeom::DegreeToRadian(degrees)) <= kMaxOblique;
}

std::wstring CBatStyle::StyleFont(const AcDbTextStyleTableRecord* style)
{
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style->font(typeface, bold, italic, charset, pitch);
    // The result of font() is not checked: when the typeface comes back empty the shape file is
    // used. A typeface keeps its stored case, while a shape file such as txt becomes TXT.SHX.
    return typeface.empty() ? ShapeFile(style->fileName()) : typeface;
}

std::wstring CBatStyle::ShapeFile(std::wstring file)
{
    CStrUtil::MakeUpper(file);
    // Examples: romans.shx and romans both give ROMANS.SHX.
    if (!file.ends_with(kShapeSuffix))
        file += kShapeSuffix;
    return file;
}

void CBatStyle::EditStyles(const std::vector<AcDbObjectId>& ids)
{
    for (const AcDbObjectId& id : ids)
    {
        AcDbTextStyleTableRecord* style = nullptr;
        // A style that cannot be opened for write is skipped and not counted as edited.
        if (acdbOpenObject(style, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        if (EditStyle(style))
            ++m_nEditStyleCount;
        style->close();
    }
}

// A value beyond its limit, or a big font that is no shape file, is no
// change: the style counts only when something was written. A style whose
// font cannot be read is left as it was.
BOOL CBatStyle::EditStyle(AcDbTextStyleTableRecord* style) const
{
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    // The current font is read only for a font edit, to carry its bold and italic over.
    if (m_nEditStyleFont && style->font(typeface, bold, italic, charset, pitch) != Acad::eOk)
        return FALSE;
    // Each later setter stands before || changed, so every ticked edit is tried even after one has
    // succeeded.
    bool changed = m_nEditStyleFont && EditFont(style, bold, italic);
    const std::wstring bigFont = CStrUtil::Upper(m_strNewStyleBigFont);
    // hztxt.shx is written as HZTXT.SHX; hztxt, without the suffix, is refused.
    if (m_nEditStyleBigFont && bigFont.ends_with(kShapeSuffix))
        changed = style->setBigFontFileName(bigFont) == Acad::eOk || changed;
    const double height = CNumText::ParseDouble(m_strNewTextHeigh);
    // A height of 0 is accepted, a negative one refused.
    if (m_nEditTextHeigh && height >= 0)
        changed = style->setTextSize(height) == Acad::eOk || changed;
    const double factor = CNumText::ParseDouble(m_strNewTextFactor);
    if (m_nEditTextFactor && factor >= kMinWidthFactor)
        changed = style->setXScale(factor) == Acad::eOk || changed;
    const double oblique = CNumText::ParseDouble(m_strNewTextOblique);
    // The new angle is given in degrees; IsObliqueInLimit converts it before checking.
    if (m_nEditTextOblique && IsObliqueInLimit(oblique))
        changed = style->setObliquingDegrees(oblique) == Acad::eOk || changed;
    return changed;
}

// A shape file becomes the font file and the typeface goes, since a typeface
// would win over it; any other name becomes the typeface, keeping the
// style's bold and italic. An empty name, or one the drawing cannot hold,
// changes nothing.
bool CBatStyle::EditFont(AcDbTextStyleTableRecord* style, bool bold, bool italic) const
{
    // Upper-cased, so a TrueType face is also set in upper case.
    const std::wstring font = CStrUtil::Upper(m_strNewStyleFont);
    if (font.empty())
        return false;
    if (!font.ends_with(kShapeSuffix))
        return style->setFont(font, bold, italic, kGb2312Charset, kVariablePitch) == Acad::eOk;
    // The typeface is cleared only when the file name was set.
    return style->setFileName(font) == Acad::eOk && style->setFont(L"", false, false, 0, 0) == Acad::eOk;
}
