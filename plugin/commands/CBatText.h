#pragma once
#include <acdb/AcDbObjectId.h>
#include <framework/CKVWBaseDraw.h>
#include <framework/CMOTCmdBase.h>
#include <shared/TextProfile.h>

#include <span>
#include <string>
#include <vector>

class AcDbBlockTableRecord;
class AcDbText;
class AcDbTextStyleTableRecord;

// QUT_XGDHWB: the single-line texts (attribute definitions too) of model
// space, the paper layouts and block definitions that pass up to eleven
// filters get a new layer, colour, content, style, height, width factor,
// oblique angle, rotation or thickness, the layer or style made when asked.
// TotalCount: the texts that passed; EditCount: those on which at least one
// change was written.
class CBatText : public CMOTCmdBase
{
public:
    CBatText();
    ~CBatText() override;

    // FALSE when the block table cannot be read.
    int DoCommand();
    void EditTextInBlock(AcDbObjectId blockId);
    BOOL IsTextMatch(const AcDbText* text) const;
    // TRUE when at least one ticked change was written.
    BOOL EditText(AcDbObjectId textId);
    // The style NewTextStyle made from the Auto values; null when none was.
    AcDbObjectId CreateTextStyle();

    int TotalCount() const { return m_nTotalCount; }
    int EditCount() const { return m_nEditCount; }

    static std::span<const CProfileBinding<CBatText>> Bindings();

private:
    // A new text or name stored but too long to read leaves its change out.
    void LeaveOutUnreadable();

    bool IsSearched(const AcDbBlockTableRecord* block, bool modelSpace) const;
    bool IsStyleMatch(AcDbObjectId styleId) const;
    bool EditLayer(AcDbText* text);
    bool EditStyle(AcDbText* text);
    bool EditNumbers(AcDbText* text) const;

    int m_nHasModel = 0;
    int m_nHasPaper = 0;
    int m_nHasBlock = 0;
    int m_nHasTextLayer = 0;
    int m_nTextLayerOperate = 0;
    std::wstring m_strTextLayerValue;
    int m_nHasTextColor = 0;
    int m_nTextColorOperate = 0;
    int m_nTextColorValue = 0;
    int m_nMinTextColor = 0;
    int m_nMaxTextColor = 0;
    int m_nHasTextContent = 0;
    int m_nTextContentOperate = 0;
    std::wstring m_strTextContentValue;
    int m_nHasTextStyle = 0;
    int m_nTextStyleOperate = 0;
    std::wstring m_strTextStyleValue;
    int m_nHasTextFont = 0;
    int m_nTextFontOperate = 0;
    std::wstring m_strTextFontValue;
    int m_nHasTextBigFont = 0;
    int m_nTextBigFontOperate = 0;
    std::wstring m_strTextBigFontValue;
    int m_nHasTextHeigh = 0;
    int m_nTextHeighOperate = 0;
    double m_dTextHeighValue = 0.0;
    double m_dMinTextHeigh = 0.0;
    double m_dMaxTextHeigh = 0.0;
    int m_nHasTextFactor = 0;
    int m_nTextFactorOperate = 0;
    double m_dTextFactorValue = 0.0;
    double m_dMinTextFactor = 0.0;
    double m_dMaxTextFactor = 0.0;
    int m_nHasTextOblique = 0;
    int m_nTextObliqueOperate = 0;
    double m_dTextObliqueValue = 0.0;
    double m_dMinTextOblique = 0.0;
    double m_dMaxTextOblique = 0.0;
    int m_nHasTextRoate = 0;
    int m_nTextRoateOperate = 0;
    double m_dTextRoateValue = 0.0;
    double m_dMinTextRoate = 0.0;
    double m_dMaxTextRoate = 0.0;
    int m_nHasTextThickness = 0;
    int m_nTextThicknessOperate = 0;
    double m_dTextThicknessValue = 0.0;
    double m_dMinTextThickness = 0.0;
    double m_dMaxTextThickness = 0.0;

    int m_nEditTextLayer = 0;
    std::wstring m_strNewTextLayer;
    int m_nAutoCreateLayer = 0;
    int m_nNewLayerColor = 0;
    int m_nEditTextColor = 0;
    int m_nNewTextColor = 0;
    int m_nEditTextContent = 0;
    std::wstring m_strNewTextContent;
    int m_nEditTextStyle = 0;
    std::wstring m_strNewTextStyle;
    int m_nAutoCreateStyle = 0;
    std::wstring m_strAutoStyleHeigh;
    std::wstring m_strAutoStyleFactor;
    std::wstring m_strAutoStyleFont;
    int m_nEditTextHeigh = 0;
    std::wstring m_strNewTextHeigh;
    int m_nEditTextFactor = 0;
    std::wstring m_strNewTextFactor;
    int m_nEditTextOblique = 0;
    std::wstring m_strNewTextOblique;
    int m_nEditTextRoate = 0;
    std::wstring m_strNewTextRoate;
    int m_nEditTextThickness = 0;
    std::wstring m_strNewTextThickness;

    int m_nTotalCount = 0;
    int m_nEditCount = 0;
    CKVWBaseDraw m_Draw;
};
