#include <commands/CBatText.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbText.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <base/CNumText.h>
#include <commands/CBatStyle.h>
#include <text/CINMatchingDouble.h>
#include <text/CINMatchingInt.h>
#include <text/CINMatchingString.h>

#include <cmath>
#include <memory>

namespace
{
const double kMinWidthFactor = 0.01;
const double kNewStyleWidthFactor = 0.85;
const wchar_t kDefaultMainFont[] = L"txt.shx";
}

CBatText::CBatText()
{
    SetCommandKey(L"QUT_XGDHWB");
    for (const Parameter& parameter : Parameters())
        ReadProfileValue(*this, parameter);
    LeaveOutUnreadable();
}

CBatText::~CBatText()
{
    WriteProfileInt(L"TotalCount", m_nTotalCount);
    WriteProfileInt(L"EditCount", m_nEditCount);
}

const std::vector<CBatText::Parameter>& CBatText::Parameters()
{
    using B = CBatText;
    static const std::vector<Parameter> parameters = {
        {L"HasModel", &B::m_nHasModel, nullptr, 1, nullptr},
        {L"HasPaper", &B::m_nHasPaper, nullptr, 0, nullptr},
        {L"HasBlock", &B::m_nHasBlock, nullptr, 1, nullptr},
        {L"HasTextLayer", &B::m_nHasTextLayer, nullptr, 0, nullptr},
        {L"TextLayerOperate", &B::m_nTextLayerOperate, nullptr, 1, nullptr},
        {L"TextLayerValue", nullptr, &B::m_strTextLayerValue, 0, L"0"},
        {L"HasTextColor", &B::m_nHasTextColor, nullptr, 0, nullptr},
        {L"TextColorOperate", &B::m_nTextColorOperate, nullptr, 1, nullptr},
        {L"TextColorValue", &B::m_nTextColorValue, nullptr, 256, nullptr},
        {L"MinTextColor", &B::m_nMinTextColor, nullptr, 256, nullptr},
        {L"MaxTextColor", &B::m_nMaxTextColor, nullptr, 256, nullptr},
        {L"HasTextContent", &B::m_nHasTextContent, nullptr, 1, nullptr},
        {L"TextContentOperate", &B::m_nTextContentOperate, nullptr, 1, nullptr},
        {L"TextContentValue", nullptr, &B::m_strTextContentValue, 0, L""},
        {L"HasTextStyle", &B::m_nHasTextStyle, nullptr, 0, nullptr},
        {L"TextStyleOperate", &B::m_nTextStyleOperate, nullptr, 1, nullptr},
        {L"TextStyleValue", nullptr, &B::m_strTextStyleValue, 0, L"standard"},
        {L"HasTextFont", &B::m_nHasTextFont, nullptr, 0, nullptr},
        {L"TextFontOperate", &B::m_nTextFontOperate, nullptr, 1, nullptr},
        {L"TextFontValue", nullptr, &B::m_strTextFontValue, 0, L"宋体"},
        {L"HasTextBigFont", &B::m_nHasTextBigFont, nullptr, 0, nullptr},
        {L"TextBigFontOperate", &B::m_nTextBigFontOperate, nullptr, 1, nullptr},
        {L"TextBigFontValue", nullptr, &B::m_strTextBigFontValue, 0, L"fsdb.shx"},
        {L"HasTextHeigh", &B::m_nHasTextHeigh, nullptr, 0, nullptr},
        {L"TextHeighOperate", &B::m_nTextHeighOperate, nullptr, 1, nullptr},
        {L"TextHeighValue", nullptr, nullptr, 0, nullptr, &B::m_dTextHeighValue, 5.0},
        {L"MinTextHeigh", nullptr, nullptr, 0, nullptr, &B::m_dMinTextHeigh, 0.0},
        {L"MaxTextHeigh", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextHeigh, 3.5},
        {L"HasTextFactor", &B::m_nHasTextFactor, nullptr, 0, nullptr},
        {L"TextFactorOperate", &B::m_nTextFactorOperate, nullptr, 1, nullptr},
        {L"TextFactorValue", nullptr, nullptr, 0, nullptr, &B::m_dTextFactorValue, 0.85},
        {L"MinTextFactor", nullptr, nullptr, 0, nullptr, &B::m_dMinTextFactor, 0.01},
        {L"MaxTextFactor", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextFactor, 1.0},
        {L"HasTextOblique", &B::m_nHasTextOblique, nullptr, 0, nullptr},
        {L"TextObliqueOperate", &B::m_nTextObliqueOperate, nullptr, 1, nullptr},
        {L"TextObliqueValue", nullptr, nullptr, 0, nullptr, &B::m_dTextObliqueValue, 0.0},
        {L"MinTextOblique", nullptr, nullptr, 0, nullptr, &B::m_dMinTextOblique, -85.0},
        {L"MaxTextOblique", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextOblique, 85.0},
        {L"HasTextRoate", &B::m_nHasTextRoate, nullptr, 0, nullptr},
        {L"TextRoateOperate", &B::m_nTextRoateOperate, nullptr, 1, nullptr},
        {L"TextRoateValue", nullptr, nullptr, 0, nullptr, &B::m_dTextRoateValue, 0.0},
        {L"MinTextRoate", nullptr, nullptr, 0, nullptr, &B::m_dMinTextRoate, 0.0},
        {L"MaxTextRoate", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextRoate, 180.0},
        {L"HasTextThickness", &B::m_nHasTextThickness, nullptr, 0, nullptr},
        {L"TextThicknessOperate", &B::m_nTextThicknessOperate, nullptr, 1, nullptr},
        {L"TextThicknessValue", nullptr, nullptr, 0, nullptr, &B::m_dTextThicknessValue, 0.0},
        {L"MinTextThickness", nullptr, nullptr, 0, nullptr, &B::m_dMinTextThickness, 0.0},
        {L"MaxTextThickness", nullptr, nullptr, 0, nullptr, &B::m_dMaxTextThickness, 2.0},
        {L"EditTextLayer", &B::m_nEditTextLayer, nullptr, 0, nullptr},
        {L"NewTextLayer", nullptr, &B::m_strNewTextLayer, 0, L"0"},
        {L"AutoCreateLayer", &B::m_nAutoCreateLayer, nullptr, 0, nullptr},
        {L"NewLayerColor", &B::m_nNewLayerColor, nullptr, 1, nullptr},
        {L"EditTextColor", &B::m_nEditTextColor, nullptr, 0, nullptr},
        {L"NewTextColor", &B::m_nNewTextColor, nullptr, 256, nullptr},
        {L"EditTextContent", &B::m_nEditTextContent, nullptr, 0, nullptr},
        {L"NewTextContent", nullptr, &B::m_strNewTextContent, 0, L""},
        {L"EditTextStyle", &B::m_nEditTextStyle, nullptr, 0, nullptr},
        {L"NewTextStyle", nullptr, &B::m_strNewTextStyle, 0, L"standard"},
        {L"AutoCreateStyle", &B::m_nAutoCreateStyle, nullptr, 0, nullptr},
        {L"AutoStyleHeigh", nullptr, &B::m_strAutoStyleHeigh, 0, L"0.0"},
        {L"AutoStyleFactor", nullptr, &B::m_strAutoStyleFactor, 0, L"0.85"},
        {L"AutoStyleFont", nullptr, &B::m_strAutoStyleFont, 0, L"宋体"},
        {L"EditTextHeigh", &B::m_nEditTextHeigh, nullptr, 0, nullptr},
        {L"NewTextHeigh", nullptr, &B::m_strNewTextHeigh, 0, L"3.5"},
        {L"EditTextFactor", &B::m_nEditTextFactor, nullptr, 0, nullptr},
        {L"NewTextFactor", nullptr, &B::m_strNewTextFactor, 0, L"0.85"},
        {L"EditTextOblique", &B::m_nEditTextOblique, nullptr, 0, nullptr},
        {L"NewTextOblique", nullptr, &B::m_strNewTextOblique, 0, L"0.0"},
        {L"EditTextRoate", &B::m_nEditTextRoate, nullptr, 0, nullptr},
        {L"NewTextRoate", nullptr, &B::m_strNewTextRoate, 0, L"0.0"},
        {L"EditTextThickness", &B::m_nEditTextThickness, nullptr, 0, nullptr},
        {L"NewTextThickness", nullptr, &B::m_strNewTextThickness, 0, L"0.0"},
    };
    return parameters;
}

void CBatText::LeaveOutUnreadable()
{
    if (IsUnreadable(L"NewTextLayer", L"图层不修改"))
        m_nEditTextLayer = 0;
    if (IsUnreadable(L"NewTextContent", L"内容不修改"))
        m_nEditTextContent = 0;
    if (IsUnreadable(L"NewTextStyle", L"样式不修改"))
        m_nEditTextStyle = 0;
}

int CBatText::DoCommand()
{
    AcDbSymbolTable* table = nullptr;
    if (!m_pDb || m_pDb->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return FALSE;
    std::unique_ptr<AcDbSymbolTableIterator> it = table->newIterator();
    table->close();
    if (!it)
        return FALSE;
    const AcDbObjectId modelSpace = m_pDb->modelSpaceId();
    for (it->start(); !it->done(); it->step())
    {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        const bool searched = IsSearched(block, it->objectId() == modelSpace);
        block->close();
        if (searched)
            EditTextInBlock(it->objectId());
    }
    return TRUE;
}

// Model space is found by its id, since R13 and R14 files spell its name
// "*MODEL_SPACE".
bool CBatText::IsSearched(const AcDbBlockTableRecord* block, bool modelSpace) const
{
    if (modelSpace)
        return m_nHasModel != 0;
    if (block->isLayout())
        return m_nHasPaper != 0;
    return m_nHasBlock && !block->isFromExternalReference() && !block->isDependent();
}

void CBatText::EditTextInBlock(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbBlockTableRecordIterator> it = block->newIterator();
    block->close();
    if (!it)
        return;
    for (it->start(); !it->done(); it->step())
    {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        const bool match = IsTextMatch(text);
        text->close();
        if (!match)
            continue;
        ++m_nTotalCount;
        if (EditText(it->objectId()))
            ++m_nEditCount;
    }
}

BOOL CBatText::IsTextMatch(const AcDbText* text) const
{
    if (m_nHasTextLayer && !CINMatchingString::IsMatch(GetEntityLayer(text, true), m_strTextLayerValue, FALSE,
                                                       m_nTextLayerOperate))
        return FALSE;
    if (m_nHasTextColor && !CINMatchingInt::IsMatch(text->colorIndex(), m_nTextColorValue, m_nMinTextColor,
                                                    m_nMaxTextColor, m_nTextColorOperate))
        return FALSE;
    if (m_nHasTextContent &&
        !CINMatchingString::IsMatch(text->textString(), m_strTextContentValue, TRUE, m_nTextContentOperate))
        return FALSE;
    if ((m_nHasTextStyle || m_nHasTextFont || m_nHasTextBigFont) && !IsStyleMatch(text->textStyle()))
        return FALSE;
    if (m_nHasTextHeigh && !CINMatchingDouble::IsMatch(text->height(), m_dTextHeighValue, m_dMinTextHeigh,
                                                       m_dMaxTextHeigh, m_nTextHeighOperate))
        return FALSE;
    if (m_nHasTextFactor && !CINMatchingDouble::IsMatch(text->widthFactor(), m_dTextFactorValue, m_dMinTextFactor,
                                                        m_dMaxTextFactor, m_nTextFactorOperate))
        return FALSE;
    if (m_nHasTextRoate && !CBatStyle::IsAngleMatch(text->rotationDegrees(), m_dTextRoateValue, m_dMinTextRoate,
                                                    m_dMaxTextRoate, m_nTextRoateOperate))
        return FALSE;
    if (m_nHasTextOblique && !CBatStyle::IsAngleMatch(text->obliqueDegrees(), m_dTextObliqueValue,
                                                      m_dMinTextOblique, m_dMaxTextOblique, m_nTextObliqueOperate))
        return FALSE;
    return !m_nHasTextThickness || CINMatchingDouble::IsMatch(text->thickness(), m_dTextThicknessValue,
                                                              m_dMinTextThickness, m_dMaxTextThickness,
                                                              m_nTextThicknessOperate);
}

// The text's style is opened once for the three filters on it; a style that
// cannot be opened rejects the text.
bool CBatText::IsStyleMatch(AcDbObjectId styleId) const
{
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, styleId, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool match =
        (!m_nHasTextStyle ||
         CINMatchingString::IsMatch(style->getName(), m_strTextStyleValue, FALSE, m_nTextStyleOperate)) &&
        (!m_nHasTextFont ||
         CINMatchingString::IsMatch(CBatStyle::StyleFont(style), m_strTextFontValue, FALSE, m_nTextFontOperate)) &&
        (!m_nHasTextBigFont || CINMatchingString::IsMatch(CBatStyle::ShapeFile(style->bigFontFileName()),
                                                          m_strTextBigFontValue, FALSE, m_nTextBigFontOperate));
    style->close();
    return match;
}

// A missing layer or style without its Auto option, a value beyond its
// limit, or a value the drawing refuses is no change.
BOOL CBatText::EditText(AcDbObjectId textId)
{
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, textId, AcDb::kForWrite) != Acad::eOk)
        return FALSE;
    bool changed = m_nEditTextLayer && EditLayer(text);
    if (m_nEditTextColor)
        changed = text->setColorIndex(m_nNewTextColor) == Acad::eOk || changed;
    if (m_nEditTextContent)
        changed = text->setTextString(m_strNewTextContent) == Acad::eOk || changed;
    if (m_nEditTextStyle)
        changed = EditStyle(text) || changed;
    changed = EditNumbers(text) || changed;
    text->close();
    return changed;
}

bool CBatText::EditLayer(AcDbText* text)
{
    AcDbObjectId layerId;
    m_Draw.GetLayerId(layerId, m_strNewTextLayer);
    if (layerId.isNull() && m_nAutoCreateLayer)
        m_Draw.CreateLayer(m_strNewTextLayer, layerId, m_nNewLayerColor);
    return !layerId.isNull() && text->setLayer(layerId) == Acad::eOk;
}

bool CBatText::EditStyle(AcDbText* text)
{
    AcDbObjectId styleId;
    m_Draw.GetTextStyleId(styleId, m_strNewTextStyle);
    if (styleId.isNull() && m_nAutoCreateStyle)
        styleId = CreateTextStyle();
    return !styleId.isNull() && text->setTextStyle(styleId) == Acad::eOk;
}

bool CBatText::EditNumbers(AcDbText* text) const
{
    bool changed = false;
    const double height = CNumText::ParseDouble(m_strNewTextHeigh);
    if (m_nEditTextHeigh && height > 0)
        changed = text->setHeight(height) == Acad::eOk || changed;
    const double factor = CNumText::ParseDouble(m_strNewTextFactor);
    if (m_nEditTextFactor && factor > kMinWidthFactor)
        changed = text->setWidthFactor(factor) == Acad::eOk || changed;
    const double oblique = CNumText::ParseDouble(m_strNewTextOblique);
    if (m_nEditTextOblique && CBatStyle::IsObliqueInLimit(oblique))
        changed = text->setObliqueDegrees(oblique) == Acad::eOk || changed;
    if (m_nEditTextRoate)
        changed = text->setRotationDegrees(CNumText::ParseDouble(m_strNewTextRoate)) == Acad::eOk || changed;
    if (m_nEditTextThickness)
        changed = text->setThickness(CNumText::ParseDouble(m_strNewTextThickness)) == Acad::eOk || changed;
    return changed;
}

// "main.shx,big.shx" names both files; a single name is the big font or the
// TrueType face beside txt.shx.
AcDbObjectId CBatText::CreateTextStyle()
{
    const size_t comma = m_strAutoStyleFont.find(L',');
    const std::wstring font = comma == std::wstring::npos ? m_strAutoStyleFont : m_strAutoStyleFont.substr(comma + 1);
    const std::wstring mainFont = comma == std::wstring::npos ? kDefaultMainFont : m_strAutoStyleFont.substr(0, comma);
    AcDbObjectId styleId;
    if (!m_Draw.CreateTextStyle(m_strNewTextStyle, font, styleId, kNewStyleWidthFactor, mainFont))
        return AcDbObjectId();
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, styleId, AcDb::kForWrite) != Acad::eOk)
        return styleId;
    style->setTextSize(std::fabs(CNumText::ParseDouble(m_strAutoStyleHeigh)));
    const double factor = std::fabs(CNumText::ParseDouble(m_strAutoStyleFactor));
    if (factor > kMinWidthFactor)
        style->setXScale(factor);
    style->close();
    return styleId;
}
