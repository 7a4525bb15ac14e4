#pragma once
#include <framework/BatFrameTextBase.h>
#include <framework/CAcadMessageWnd.h>
#include <shared/FrameFormulaProfile.h>
#include <text/CQEXFrameStringAnalyse.h>

#include <span>
#include <string>

// QUT_CJTFXX: writes into every frame's information region the value of a
// formula over the sheet's place in the run, the drawing and the text the
// frame already holds. Leaves FrameIndex (the next sheet), DoCount and the
// last failure of the drawing in ErrorCode and ErrorInfo.
class CBatFrameExtend : public BatFrameTextBase
{
public:
    CBatFrameExtend();
    ~CBatFrameExtend() override;

    int ErrorCode = 0;
    std::wstring ErrorInfo;

    static std::span<const CProfileBinding<CBatFrameExtend>> Bindings();

protected:
    void BeginSheets() override;
    BOOL MakeFrameString(std::wstring& text) override;
    void RecordFailure(int code, const std::wstring& info) override;

private:
    CAcadMessageWnd m_MessageWnd;
    CQEXFrameStringAnalyse m_Analyse;
};
