#pragma once
#include <acdb/AcDbObjectId.h>
#include <framework/CMOTCmdBase.h>
#include <shared/StyleProfile.h>

#include <span>
#include <string>
#include <vector>

class AcDbTextStyleTableRecord;

// QUT_XGWBYS: the text styles of the open drawing picked by name, font, big
// font, fixed height, width factor and oblique angle get a new font, big
// font, height, width factor or oblique angle. Styles of external references
// and shape-file records are counted and left alone.
class CBatStyle : public CMOTCmdBase
{
public:
    CBatStyle();
    ~CBatStyle() override;

    // Always TRUE.
    int DoCommand();
    // TRUE when the style passes every filter ticked.
    BOOL IsStyleMatch(const AcDbTextStyleTableRecord* style) const;

    // The font a style is picked by: its TrueType typeface, else its font
    // file as ".SHX" upper-cased.
    static std::wstring StyleFont(const AcDbTextStyleTableRecord* style);
    // A shape file name upper-cased, ".SHX" appended when it lacks it.
    static std::wstring ShapeFile(std::wstring file);
    // An angle rule works on radians converted with the system's own factor
    // on both sides, so a stored 90 meets a typed 90.
    static BOOL IsAngleMatch(double degrees, double value, double low, double high, int code);
    // Within about 85 degrees, measured with that factor: AutoCAD slants no
    // further.
    static BOOL IsObliqueInLimit(double degrees);

    int TotalStyleCount() const { return m_nTotalStyleCount; }
    int RefStyleCount() const { return m_nRefStyleCount; }
    int EditStyleCount() const { return m_nEditStyleCount; }

    static std::span<const CProfileBinding<CBatStyle>> Bindings();

private:
    void FindStyles(std::vector<AcDbObjectId>& ids);
    void EditStyles(const std::vector<AcDbObjectId>& ids);
    // TRUE when at least one ticked change was written.
    BOOL EditStyle(AcDbTextStyleTableRecord* style) const;
    bool EditFont(AcDbTextStyleTableRecord* style, bool bold, bool italic) const;

    int m_nHasStyleName = 0;
    int m_nStyleNameOperate = 0;
    std::wstring m_strStyleNameValue;
    int m_nHasStyleFont = 0;
    int m_nStyleFontOperate = 0;
    std::wstring m_strStyleFontValue;
    int m_nHasStyleBigFont = 0;
    int m_nStyleBigFontOperate = 0;
    std::wstring m_strStyleBigFontValue;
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
    int m_nEditStyleFont = 0;
    std::wstring m_strNewStyleFont;
    int m_nEditStyleBigFont = 0;
    std::wstring m_strNewStyleBigFont;
    int m_nEditTextHeigh = 0;
    std::wstring m_strNewTextHeigh;
    int m_nEditTextFactor = 0;
    std::wstring m_strNewTextFactor;
    int m_nEditTextOblique = 0;
    std::wstring m_strNewTextOblique;

    int m_nTotalStyleCount = 0;
    int m_nRefStyleCount = 0;
    int m_nEditStyleCount = 0;
};
