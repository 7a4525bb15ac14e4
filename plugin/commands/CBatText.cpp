/*
 * Walks the block table records of the open drawing and picks model space, the paper layouts or
 * plain block definitions by the Has flags. In each picked record, every entity that opens as
 * AcDbText and passes all ticked filters is counted, then reopened for write and given the ticked
 * changes. The settings are read from the profile through Bindings in the constructor, and the two
 * counts are written back in the destructor. Every record and text is opened for read and closed
 * before it is opened again, so no object is ever held open twice. The style, font and big-font
 * filters share one open of the style record.
 */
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
// A new or auto-style width factor is written only above this: for example, 0.005 or 0 is left
// out.
const double kMinWidthFactor = 0.01;
// The width factor handed to CreateTextStyle for a style made on demand. It stays unless
// AutoStyleFactor is above kMinWidthFactor.
const double kNewStyleWidthFactor = 0.85;
// The main font of an auto-made style when AutoStyleFont holds no comma.
const wchar_t kDefaultMainFont[] = L"txt.shx";
}

// The profile key is set before the bindings are read. LeaveOutUnreadable runs last because it
// clears Edit flags that the read has just set; run earlier, the read would tick them again.
CBatText::CBatText()
{
    SetCommandKey(kTextProfile);
    ReadProfileBindings(*this, Bindings());
    LeaveOutUnreadable();
}

CBatText::~CBatText()
{
    // The counts are written at destruction, so they cover whatever DoCommand reached. When the
    // block table cannot be read, both stay 0.
    WriteResult(kTextProfile.Field(L"TotalCount"), m_nTotalCount);
    WriteResult(kTextProfile.Field(L"EditCount"), m_nEditCount);
}

std::span<const CProfileBinding<CBatText>> CBatText::Bindings()
{
    // Each profile field is tied to the member it fills. The static_assert fails the build when
    // Covers returns false for this table against kTextProfile.
    static constexpr CProfileBinding<CBatText> bindings[] = {
        {kTextProfile.Field(L"HasModel"), &CBatText::m_nHasModel},
        {kTextProfile.Field(L"HasPaper"), &CBatText::m_nHasPaper},
        {kTextProfile.Field(L"HasBlock"), &CBatText::m_nHasBlock},
        {kTextProfile.Field(L"HasTextLayer"), &CBatText::m_nHasTextLayer},
        {kTextProfile.Field(L"TextLayerOperate"), &CBatText::m_nTextLayerOperate},
        {kTextProfile.Field(L"TextLayerValue"), &CBatText::m_strTextLayerValue},
        {kTextProfile.Field(L"HasTextColor"), &CBatText::m_nHasTextColor},
        {kTextProfile.Field(L"TextColorOperate"), &CBatText::m_nTextColorOperate},
        {kTextProfile.Field(L"TextColorValue"), &CBatText::m_nTextColorValue},
        {kTextProfile.Field(L"MinTextColor"), &CBatText::m_nMinTextColor},
        {kTextProfile.Field(L"MaxTextColor"), &CBatText::m_nMaxTextColor},
        {kTextProfile.Field(L"HasTextContent"), &CBatText::m_nHasTextContent},
        {kTextProfile.Field(L"TextContentOperate"), &CBatText::m_nTextContentOperate},
        {kTextProfile.Field(L"TextContentValue"), &CBatText::m_strTextContentValue},
        {kTextProfile.Field(L"HasTextStyle"), &CBatText::m_nHasTextStyle},
        {kTextProfile.Field(L"TextStyleOperate"), &CBatText::m_nTextStyleOperate},
        {kTextProfile.Field(L"TextStyleValue"), &CBatText::m_strTextStyleValue},
        {kTextProfile.Field(L"HasTextFont"), &CBatText::m_nHasTextFont},
        {kTextProfile.Field(L"TextFontOperate"), &CBatText::m_nTextFontOperate},
        {kTextProfile.Field(L"TextFontValue"), &CBatText::m_strTextFontValue},
        {kTextProfile.Field(L"HasTextBigFont"), &CBatText::m_nHasTextBigFont},
        {kTextProfile.Field(L"TextBigFontOperate"), &CBatText::m_nTextBigFontOperate},
        {kTextProfile.Field(L"TextBigFontValue"), &CBatText::m_strTextBigFontValue},
        {kTextProfile.Field(L"HasTextHeigh"), &CBatText::m_nHasTextHeigh},
        {kTextProfile.Field(L"TextHeighOperate"), &CBatText::m_nTextHeighOperate},
        {kTextProfile.Field(L"TextHeighValue"), &CBatText::m_dTextHeighValue},
        {kTextProfile.Field(L"MinTextHeigh"), &CBatText::m_dMinTextHeigh},
        {kTextProfile.Field(L"MaxTextHeigh"), &CBatText::m_dMaxTextHeigh},
        {kTextProfile.Field(L"HasTextFactor"), &CBatText::m_nHasTextFactor},
        {kTextProfile.Field(L"TextFactorOperate"), &CBatText::m_nTextFactorOperate},
        {kTextProfile.Field(L"TextFactorValue"), &CBatText::m_dTextFactorValue},
        {kTextProfile.Field(L"MinTextFactor"), &CBatText::m_dMinTextFactor},
        {kTextProfile.Field(L"MaxTextFactor"), &CBatText::m_dMaxTextFactor},
        {kTextProfile.Field(L"HasTextOblique"), &CBatText::m_nHasTextOblique},
        {kTextProfile.Field(L"TextObliqueOperate"), &CBatText::m_nTextObliqueOperate},
        {kTextProfile.Field(L"TextObliqueValue"), &CBatText::m_dTextObliqueValue},
        {kTextProfile.Field(L"MinTextOblique"), &CBatText::m_dMinTextOblique},
        {kTextProfile.Field(L"MaxTextOblique"), &CBatText::m_dMaxTextOblique},
        {kTextProfile.Field(L"HasTextRoate"), &CBatText::m_nHasTextRoate},
        {kTextProfile.Field(L"TextRoateOperate"), &CBatText::m_nTextRoateOperate},
        {kTextProfile.Field(L"TextRoateValue"), &CBatText::m_dTextRoateValue},
        {kTextProfile.Field(L"MinTextRoate"), &CBatText::m_dMinTextRoate},
        {kTextProfile.Field(L"MaxTextRoate"), &CBatText::m_dMaxTextRoate},
        {kTextProfile.Field(L"HasTextThickness"), &CBatText::m_nHasTextThickness},
        {kTextProfile.Field(L"TextThicknessOperate"), &CBatText::m_nTextThicknessOperate},
        {kTextProfile.Field(L"TextThicknessValue"), &CBatText::m_dTextThicknessValue},
        {kTextProfile.Field(L"MinTextThickness"), &CBatText::m_dMinTextThickness},
        {kTextProfile.Field(L"MaxTextThickness"), &CBatText::m_dMaxTextThickness},
        {kTextProfile.Field(L"EditTextLayer"), &CBatText::m_nEditTextLayer},
        {kTextProfile.Field(L"NewTextLayer"), &CBatText::m_strNewTextLayer},
        {kTextProfile.Field(L"AutoCreateLayer"), &CBatText::m_nAutoCreateLayer},
        {kTextProfile.Field(L"NewLayerColor"), &CBatText::m_nNewLayerColor},
        {kTextProfile.Field(L"EditTextColor"), &CBatText::m_nEditTextColor},
        {kTextProfile.Field(L"NewTextColor"), &CBatText::m_nNewTextColor},
        {kTextProfile.Field(L"EditTextContent"), &CBatText::m_nEditTextContent},
        {kTextProfile.Field(L"NewTextContent"), &CBatText::m_strNewTextContent},
        {kTextProfile.Field(L"EditTextStyle"), &CBatText::m_nEditTextStyle},
        {kTextProfile.Field(L"NewTextStyle"), &CBatText::m_strNewTextStyle},
        {kTextProfile.Field(L"AutoCreateStyle"), &CBatText::m_nAutoCreateStyle},
        {kTextProfile.Field(L"AutoStyleHeigh"), &CBatText::m_strAutoStyleHeigh},
        {kTextProfile.Field(L"AutoStyleFactor"), &CBatText::m_strAutoStyleFactor},
        {kTextProfile.Field(L"AutoStyleFont"), &CBatText::m_strAutoStyleFont},
        {kTextProfile.Field(L"EditTextHeigh"), &CBatText::m_nEditTextHeigh},
        {kTextProfile.Field(L"NewTextHeigh"), &CBatText::m_strNewTextHeigh},
        {kTextProfile.Field(L"EditTextFactor"), &CBatText::m_nEditTextFactor},
        {kTextProfile.Field(L"NewTextFactor"), &CBatText::m_strNewTextFactor},
        {kTextProfile.Field(L"EditTextOblique"), &CBatText::m_nEditTextOblique},
        {kTextProfile.Field(L"NewTextOblique"), &CBatText::m_strNewTextOblique},
        {kTextProfile.Field(L"EditTextRoate"), &CBatText::m_nEditTextRoate},
        {kTextProfile.Field(L"NewTextRoate"), &CBatText::m_strNewTextRoate},
        {kTextProfile.Field(L"EditTextThickness"), &CBatText::m_nEditTextThickness},
        {kTextProfile.Field(L"NewTextThickness"), &CBatText::m_strNewTextThickness},
    };
    static_assert(CProfileBinding<CBatText>::Covers(kTextProfile, bindings));
    return bindings;
}

void CBatText::LeaveOutUnreadable()
{
    if (IsUnreadable(kTextProfile.Field(L"NewTextLayer").Name(), L"图层不修改"))
        m_nEditTextLayer = 0;
    if (IsUnreadable(kTextProfile.Field(L"NewTextContent").Name(), L"内容不修改"))
        m_nEditTextContent = 0;
    if (IsUnreadable(kTextProfile.Field(L"NewTextStyle").Name(), L"样式不修改"))
        m_nEditTextStyle = 0;
}

// Returns FALSE with no counts when there is no database, the block table cannot be opened for
// read, or no iterator can be made.
int CBatText::DoCommand()
{
    AcDbSymbolTable* table = nullptr;
    if (!m_pDb || m_pDb->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return FALSE;
    std::unique_ptr<AcDbSymbolTableIterator> it = table->newIterator();
    table->close();
    if (!it)
        return FALSE;
    // The model space id is fetched once and compared with every record's id during the walk.
    const AcDbObjectId modelSpace = m_pDb->modelSpaceId();
    for (it->start(); !it->done(); it->step())
    {
        AcDbBlockTableRecord* block = nullptr;
        // A record that cannot be opened is skipped, and the walk goes on.
        if (acdbOpenObject(block, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        const bool searched = IsSearched(block, it->objectId() == modelSpace);
        // The record is closed before EditTextInBlock opens it again by id.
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
    // Model space is tested first because its record also reports isLayout. Otherwise HasPaper
    // would decide whether it is searched.
    if (modelSpace)
        return m_nHasModel != 0;
    if (block->isLayout())
        return m_nHasPaper != 0;
    // A block definition from an external reference or a dependent one is never searched, even
    // with HasBlock ticked.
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
        // Entities that are not AcDbText or derived from it fail to open as AcDbText and are
        // skipped, so lines or MText are never counted.
        if (acdbOpenObject(text, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        const bool match = IsTextMatch(text);
        // Closed before EditText reopens the same entity for write.
        text->close();
        if (!match)
            continue;
        // TotalCount rises for every matching text, even when no change is ticked or each change
        // is refused. EditCount rises only when EditText reports a write: for 10 matches of which
        // 3 refuse every change, the counts are 10 and 7.
        ++m_nTotalCount;
        if (EditText(it->objectId()))
            ++m_nEditCount;
    }
}

BOOL CBatText::IsTextMatch(const AcDbText* text) const
{
    // The filters are tried in turn, and the first that fails returns FALSE. With no filter
    // ticked, every text matches.
    if (m_nHasTextLayer && !CINMatchingString::IsMatch(GetEntityLayer(text, true), m_strTextLayerValue, FALSE,
                                                       m_nTextLayerOperate))
        return FALSE;
    if (m_nHasTextColor && !CINMatchingInt::IsMatch(text->colorIndex(), m_nTextColorValue, m_nMinTextColor,
                                                    m_nMaxTextColor, m_nTextColorOperate))
        return FALSE;
    if (m_nHasTextContent &&
        !CINMatchingString::IsMatch(text->textString(), m_strTextContentValue, TRUE, m_nTextContentOperate))
        return FALSE;
    // The style record is opened only when at least one of the three style filters is ticked.
    if ((m_nHasTextStyle || m_nHasTextFont || m_nHasTextBigFont) && !IsStyleMatch(text->textStyle()))
        return FALSE;
    if (m_nHasTextHeigh && !CINMatchingDouble::IsMatch(text->height(), m_dTextHeighValue, m_dMinTextHeigh,
                                                       m_dMaxTextHeigh, m_nTextHeighOperate))
        return FALSE;
    if (m_nHasTextFactor && !CINMatchingDouble::IsMatch(text->widthFactor(), m_dTextFactorValue, m_dMinTextFactor,
                                                        m_dMaxTextFactor, m_nTextFactorOperate))
        return FALSE;
    // Rotation and oblique go through CBatStyle::IsAngleMatch, so they are compared in radians
    // exactly as the style command compares them.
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
    // The && chain stops at the first failing filter, so the font and big-font names are built
    // only when the earlier terms pass.
    const bool match =
        (!m_nHasTextStyle ||
         CINMatchingString::IsMatch(style->getName(), m_strTextStyleValue, FALSE, m_nTextStyleOperate)) &&
        (!m_nHasTextFont ||
         CINMatchingString::IsMatch(CBatStyle::StyleFont(style), m_strTextFontValue, FALSE, m_nTextFontOperate)) &&
        (!m_nHasTextBigFont || CINMatchingString::IsMatch(CBatStyle::ShapeFile(style->bigFontFileName()),
                                                          m_strTextBigFontValue, FALSE, m_nTextBigFontOperate));
    // Closed only after every name taken from the record has been compared.
    style->close();
    return match;
}

// A missing layer or style without its Auto option, a value beyond its
// limit, or a value the drawing refuses is no change.
BOOL CBatText::EditText(AcDbObjectId textId)
{
    // A text that cannot be opened for write counts as unchanged, but it stays in TotalCount.
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, textId, AcDb::kForWrite) != Acad::eOk)
        return FALSE;
    // Each setter is called before "|| changed", so every ticked change is tried even after an
    // earlier one succeeded. Written the other way round, short-circuiting would skip the later
    // changes.
    bool changed = m_nEditTextLayer && EditLayer(text);
    if (m_nEditTextColor)
        changed = text->setColorIndex(m_nNewTextColor) == Acad::eOk || changed;
    if (m_nEditTextContent)
        changed = text->setTextString(m_strNewTextContent) == Acad::eOk || changed;
    if (m_nEditTextStyle)
        changed = EditStyle(text) || changed;
    // EditNumbers always runs and checks each of its own Edit flags.
    changed = EditNumbers(text) || changed;
    text->close();
    return changed;
}

bool CBatText::EditLayer(AcDbText* text)
{
    AcDbObjectId layerId;
    // Looked up by name. When the layer is missing and AutoCreateLayer is ticked, it is made with
    // NewLayerColor. A null id after both steps leaves the layer as it was.
    m_Draw.GetLayerId(layerId, m_strNewTextLayer);
    if (layerId.isNull() && m_nAutoCreateLayer)
        m_Draw.CreateLayer(m_strNewTextLayer, layerId, m_nNewLayerColor);
    return !layerId.isNull() && text->setLayer(layerId) == Acad::eOk;
}

bool CBatText::EditStyle(AcDbText* text)
{
    AcDbObjectId styleId;
    // When the style is missing and AutoCreateStyle is ticked, CreateTextStyle makes it. Its null
    // result on failure leaves the text's style unchanged.
    m_Draw.GetTextStyleId(styleId, m_strNewTextStyle);
    if (styleId.isNull() && m_nAutoCreateStyle)
        styleId = CreateTextStyle();
    return !styleId.isNull() && text->setTextStyle(styleId) == Acad::eOk;
}

bool CBatText::EditNumbers(AcDbText* text) const
{
    bool changed = false;
    // A new height must be above 0: -2 or 0 is left out.
    const double height = CNumText::ParseDouble(m_strNewTextHeigh);
    if (m_nEditTextHeigh && height > 0)
        changed = text->setHeight(height) == Acad::eOk || changed;
    const double factor = CNumText::ParseDouble(m_strNewTextFactor);
    // A new width factor must exceed kMinWidthFactor.
    if (m_nEditTextFactor && factor > kMinWidthFactor)
        changed = text->setWidthFactor(factor) == Acad::eOk || changed;
    const double oblique = CNumText::ParseDouble(m_strNewTextOblique);
    // A new oblique angle outside the limit that IsObliqueInLimit checks is left out.
    if (m_nEditTextOblique && CBatStyle::IsObliqueInLimit(oblique))
        changed = text->setObliqueDegrees(oblique) == Acad::eOk || changed;
    // Rotation and thickness have no range check, so negative values are written as parsed.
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
    // Only the first comma splits. "simplex.shx,gbcbig.shx" gives main font "simplex.shx" and font
    // "gbcbig.shx". "a,b,c" gives main "a" and font "b,c". "gbcbig.shx" gives font "gbcbig.shx"
    // beside txt.shx.
    const size_t comma = m_strAutoStyleFont.find(L',');
    const std::wstring font = comma == std::wstring::npos ? m_strAutoStyleFont : m_strAutoStyleFont.substr(comma + 1);
    const std::wstring mainFont = comma == std::wstring::npos ? kDefaultMainFont : m_strAutoStyleFont.substr(0, comma);
    AcDbObjectId styleId;
    // When the style cannot be made, the null id makes EditStyle leave the text's style alone.
    if (!m_Draw.CreateTextStyle(m_strNewTextStyle, font, styleId, kNewStyleWidthFactor, mainFont))
        return AcDbObjectId();
    AcDbTextStyleTableRecord* style = nullptr;
    // When the new record cannot be opened for write, its id is still returned, so texts take the
    // style with the width factor given at creation and no AutoStyleHeigh.
    if (acdbOpenObject(style, styleId, AcDb::kForWrite) != Acad::eOk)
        return styleId;
    // The sign is dropped: a typed -2.5 becomes a text size of 2.5.
    style->setTextSize(std::fabs(CNumText::ParseDouble(m_strAutoStyleHeigh)));
    // The factor's sign is dropped too, so -0.7 becomes 0.7. It replaces the 0.85 given at
    // creation only when it exceeds kMinWidthFactor.
    const double factor = std::fabs(CNumText::ParseDouble(m_strAutoStyleFactor));
    if (factor > kMinWidthFactor)
        style->setXScale(factor);
    style->close();
    return styleId;
}
