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
const double kMinWidthFactor = 0.01;
const double kMaxOblique = 1.4835;
const wchar_t kShapeSuffix[] = L".SHX";
}

CBatStyle::CBatStyle()
{
    SetCommandKey(L"QUT_XGWBYS");
    for (const Parameter& parameter : Parameters())
        ReadProfileValue(*this, parameter);
    if (IsUnreadable(L"NewStyleFont", L"字体不修改"))
        m_nEditStyleFont = 0;
}

CBatStyle::~CBatStyle()
{
    WriteProfileInt(L"TotalStyleCount", m_nTotalStyleCount);
    WriteProfileInt(L"RefStyleCount", m_nRefStyleCount);
    WriteProfileInt(L"EditStyleCount", m_nEditStyleCount);
}

const std::vector<CBatStyle::Parameter>& CBatStyle::Parameters()
{
    using B = CBatStyle;
    static const std::vector<Parameter> parameters = {
        {L"HasStyleName", &B::m_nHasStyleName, nullptr, 0, nullptr},
        {L"StyleNameOperate", &B::m_nStyleNameOperate, nullptr, 1, nullptr},
        {L"StyleNameValue", nullptr, &B::m_strStyleNameValue, 0, L"standard"},
        {L"HasStyleFont", &B::m_nHasStyleFont, nullptr, 0, nullptr},
        {L"StyleFontOperate", &B::m_nStyleFontOperate, nullptr, 1, nullptr},
        {L"StyleFontValue", nullptr, &B::m_strStyleFontValue, 0, L"宋体"},
        {L"HasStyleBigFont", &B::m_nHasStyleBigFont, nullptr, 0, nullptr},
        {L"StyleBigFontOperate", &B::m_nStyleBigFontOperate, nullptr, 1, nullptr},
        {L"StyleBigFontValue", nullptr, &B::m_strStyleBigFontValue, 0, L"fsdb.shx"},
        {L"HasTextHeigh", &B::m_nHasTextHeigh, nullptr, 1, nullptr},
        {L"TextHeighOperate", &B::m_nTextHeighOperate, nullptr, 1, nullptr},
        {L"TextHeighValue", nullptr, nullptr, 0, nullptr, &B::m_dTextHeighValue, 3.5},
        {L"MinTextHeigh", nullptr, nullptr, 0, nullptr, &B::m_dMinTextHeigh, 0.0},
        {L"MaxTextHeigh", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextHeigh, 10.0},
        {L"HasTextFactor", &B::m_nHasTextFactor, nullptr, 0, nullptr},
        {L"TextFactorOperate", &B::m_nTextFactorOperate, nullptr, 1, nullptr},
        {L"TextFactorValue", nullptr, nullptr, 0, nullptr, &B::m_dTextFactorValue, 0.85},
        {L"MinTextFactor", nullptr, nullptr, 0, nullptr, &B::m_dMinTextFactor, 0.0},
        {L"MaxTextFactor", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextFactor, 1.0},
        {L"HasTextOblique", &B::m_nHasTextOblique, nullptr, 0, nullptr},
        {L"TextObliqueOperate", &B::m_nTextObliqueOperate, nullptr, 1, nullptr},
        {L"TextObliqueValue", nullptr, nullptr, 0, nullptr, &B::m_dTextObliqueValue, 0.0},
        {L"MinTextOblique", nullptr, nullptr, 0, nullptr, &B::m_dMinTextOblique, 0.0},
        {L"MaxTextOblique", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextOblique, 0.0},
        {L"EditStyleFont", &B::m_nEditStyleFont, nullptr, 1, nullptr},
        {L"NewStyleFont", nullptr, &B::m_strNewStyleFont, 0, L"仿宋_GB2312"},
        {L"EditStyleBigFont", &B::m_nEditStyleBigFont, nullptr, 0, nullptr},
        {L"NewStyleBigFont", nullptr, &B::m_strNewStyleBigFont, 0, L"fsdb.shx"},
        {L"EditTextHeigh", &B::m_nEditTextHeigh, nullptr, 0, nullptr},
        {L"NewTextHeigh", nullptr, &B::m_strNewTextHeigh, 0, L"5"},
        {L"EditTextFactor", &B::m_nEditTextFactor, nullptr, 0, nullptr},
        {L"NewTextFactor", nullptr, &B::m_strNewTextFactor, 0, L"0.85"},
        {L"EditTextOblique", &B::m_nEditTextOblique, nullptr, 0, nullptr},
        {L"NewTextOblique", nullptr, &B::m_strNewTextOblique, 0, L"0"},
    };
    return parameters;
}

int CBatStyle::DoCommand()
{
    std::vector<AcDbObjectId> ids;
    FindStyles(ids);
    EditStyles(ids);
    return TRUE;
}

// Shape-file records hold the shapes of complex linetypes, not a font a text
// uses: they are passed over like the styles of external references.
void CBatStyle::FindStyles(std::vector<AcDbObjectId>& ids)
{
    AcDbSymbolTable* table = nullptr;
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
        ++m_nTotalStyleCount;
        if (style->isDependent())
            ++m_nRefStyleCount;
        else if (!style->isShapeFile() && IsStyleMatch(style))
            ids.push_back(it->objectId());
        style->close();
    }
}

BOOL CBatStyle::IsStyleMatch(const AcDbTextStyleTableRecord* style) const
{
    if (m_nHasStyleName &&
        !CINMatchingString::IsMatch(style->getName(), m_strStyleNameValue, FALSE, m_nStyleNameOperate))
        return FALSE;
    if (m_nHasStyleFont && !CINMatchingString::IsMatch(StyleFont(style), m_strStyleFontValue, FALSE, m_nStyleFontOperate))
        return FALSE;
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
    return CINMatchingDouble::IsMatch(CMOTGeom::DegreeToRadian(degrees), CMOTGeom::DegreeToRadian(value),
                                      CMOTGeom::DegreeToRadian(low), CMOTGeom::DegreeToRadian(high), code);
}

BOOL CBatStyle::IsObliqueInLimit(double degrees)
{
    return std::fabs(CMOTGeom::DegreeToRadian(degrees)) <= kMaxOblique;
}

std::wstring CBatStyle::StyleFont(const AcDbTextStyleTableRecord* style)
{
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style->font(typeface, bold, italic, charset, pitch);
    return typeface.empty() ? ShapeFile(style->fileName()) : typeface;
}

std::wstring CBatStyle::ShapeFile(std::wstring file)
{
    CStrUtil::MakeUpper(file);
    if (!file.ends_with(kShapeSuffix))
        file += kShapeSuffix;
    return file;
}

void CBatStyle::EditStyles(const std::vector<AcDbObjectId>& ids)
{
    for (const AcDbObjectId& id : ids)
    {
        AcDbTextStyleTableRecord* style = nullptr;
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
    if (m_nEditStyleFont && style->font(typeface, bold, italic, charset, pitch) != Acad::eOk)
        return FALSE;
    bool changed = m_nEditStyleFont && EditFont(style, bold, italic);
    const std::wstring bigFont = CStrUtil::Upper(m_strNewStyleBigFont);
    if (m_nEditStyleBigFont && bigFont.ends_with(kShapeSuffix))
        changed = style->setBigFontFileName(bigFont) == Acad::eOk || changed;
    const double height = CNumText::ParseDouble(m_strNewTextHeigh);
    if (m_nEditTextHeigh && height >= 0)
        changed = style->setTextSize(height) == Acad::eOk || changed;
    const double factor = CNumText::ParseDouble(m_strNewTextFactor);
    if (m_nEditTextFactor && factor >= kMinWidthFactor)
        changed = style->setXScale(factor) == Acad::eOk || changed;
    const double oblique = CNumText::ParseDouble(m_strNewTextOblique);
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
    const std::wstring font = CStrUtil::Upper(m_strNewStyleFont);
    if (font.empty())
        return false;
    if (!font.ends_with(kShapeSuffix))
        return style->setFont(font, bold, italic, kGb2312Charset, kVariablePitch) == Acad::eOk;
    return style->setFileName(font) == Acad::eOk && style->setFont(L"", false, false, 0, 0) == Acad::eOk;
}
