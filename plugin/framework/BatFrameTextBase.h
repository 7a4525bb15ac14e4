#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>
#include <framework/BatFrameBase.h>
#include <shared/FrameTextProfile.h>

#include <span>
#include <string>
#include <vector>

class AcDbText;

// The sheet text of the two sheet-information commands: the information
// region of every frame, the text found there, a new text, the property mask,
// the four handling modes and the sheet counters. The commands differ in
// where the string comes from and what they report.
//
// A frame ends fully written or exactly as it was: the string is computed and
// checked, and every text the mode needs is opened or made, before anything
// is changed. A frame counts in DoCount only when so written.
class BatFrameTextBase : public BatFrameBase
{
public:
    // The codes of a frame that could not be written.
    static constexpr int ErrorText = -100;
    static constexpr int ErrorFormula = -101;
    static constexpr const wchar_t* ErrorTextInfo = L"文本无法操作";

    BatFrameTextBase() = default;
    ~BatFrameTextBase() override = default;

    // The frame parameter block, the region, the subclass's own values
    // (own), then the text's properties and the run's counters, under the
    // command key the subclass has set.
    template <class Owner>
    void ReadTextParameters(Owner& owner, std::span<const CProfileBinding<Owner>> own)
    {
        ReadFrameParameters();
        ReadProfileBindings(*this, RegionBindings());
        ReadProfileBindings(owner, own);
        ReadProfileBindings(*this, TextBindings());
        ReadProfileBindings(*this, CounterBindings());
    }

    // The counting pass, then the working pass; FALSE when the layout names
    // cannot be collected, TRUE otherwise, also when frames failed.
    BOOL DoCommand();

    // The first single-line text wholly inside the region, or the null id.
    // The drawing stays zoomed to the region.
    AcDbObjectId FindTextAtPoint(const AcGePoint3d& start, const AcGePoint3d& end);
    // Empty when the id is no single-line text that opens.
    static std::wstring GetTextString(AcDbObjectId id);
    // An empty text appended to the current space and still open for
    // writing, so it can be given its properties even on a locked layer;
    // null when the append fails. The caller closes it.
    static AcDbText* CreateText();

    // The region of one frame and what was found there.
    struct SheetFrame
    {
        bool valid = false;   // the corner and the mode are known ones
        AcGePoint3d origin;
        AcGePoint3d start;
        AcGePoint3d end;
        AcGePoint3d centre;
        AcDbObjectId found;
    };
    // Gives an open text the properties the mask selects; string is the
    // computed text. A property the text refuses stays as it was, but a
    // string it refuses (longer than its drawing holds) fails the whole text
    // before anything of it changes.
    bool SetFrameText(AcDbText& text, const SheetFrame& frame, const std::wstring& string, bool created);

    std::wstring XS;
    std::wstring YS;
    std::wstring XE;
    std::wstring YE;
    std::wstring FrameInfo;
    int OrginPoint = 0;
    int TextType = 0;
    std::wstring AX;
    std::wstring AY;
    std::wstring AZ;
    std::wstring Fact;
    std::wstring Font;
    std::wstring High;
    std::wstring ELayer;
    std::wstring Obql;
    std::wstring Roat;
    std::wstring Style;
    std::wstring HasInfo;
    int EColor = 0;
    int Align = 0;
    int FileCount = 0;
    int FileIndex = 0;
    // The number of the next sheet over the run; advances per frame.
    int FrameIndex = 0;
    // The symbol command's; the formula command has no use for them.
    int NumLen = 0;
    int NumShow = 0;

    int DoCount = 0;

protected:
    // Called once the sheets of the drawing are counted, before the first
    // frame is worked on.
    virtual void BeginSheets() {}
    // The string of the current frame from the counters, the old string and
    // the source; FALSE when it cannot be made (the subclass records why).
    virtual BOOL MakeFrameString(std::wstring& text) = 0;
    // A frame that could not be written; the formula command records it.
    virtual void RecordFailure(int /*code*/, const std::wstring& /*info*/) {}

    // The sheet within this drawing, from 1, the drawing's sheets, and the
    // string found in the current frame.
    int m_nFilePageIndex = 1;
    int m_nFilePageCount = 0;
    std::wstring m_strOldString;

private:
    static std::span<const CProfileBinding<BatFrameTextBase>> RegionBindings();
    static std::span<const CProfileBinding<BatFrameTextBase>> TextBindings();
    static std::span<const CProfileBinding<BatFrameTextBase>> CounterBindings();

    bool Flag(size_t index) const;
    // Counters stop at the largest integer: the profile is editable.
    static void Advance(int& counter);
    SheetFrame FindFrameText(size_t k);
    void WorkOnFrame(SheetFrame frame);
    bool WriteFrame(const SheetFrame& frame);
    bool ComputeString(std::wstring& text);
    bool ReplaceText(AcDbObjectId old, const SheetFrame& frame);
    bool ModifyText(AcDbObjectId id, const SheetFrame& frame);
    bool EraseText(AcDbObjectId id);
    bool Fail();
    void SetTextStyle(AcDbText& text);
    void SetAlignment(AcDbText& text) const;
    void SetTextPoint(AcDbText& text, const SheetFrame& frame, AcGePoint3d point, bool created) const;

    AcDbObjectId m_styleId;
};
