#pragma once
#include <text/CQEXAutoCADStringAnalyse.h>

#include <string>

// The drawing analyser with six functions over the sheet and file counters
// and the old text of the frame being worked on: pageindex(),
// filepageindex(), filepagecount(), fileindex(), filecount(), oldstring().
// The owning command sets the fields before each analysis.
class CQEXFrameStringAnalyse : public CQEXAutoCADStringAnalyse
{
public:
    CQEXFrameStringAnalyse() = default;
    ~CQEXFrameStringAnalyse() override = default;

    std::wstring oldstring;   // the text the current frame already holds
    // The counters start at 0 so that one read before the owner set it is
    // defined.
    int filecount = 0;        // drawings in the run
    int fileindex = 0;        // the current drawing's position in the run, from 1
    int pageindex = 0;        // the current sheet over the whole run
    int filepageindex = 0;    // the current sheet within the current drawing
    int filepagecount = 0;    // sheets of the current drawing

protected:
    int GetExtendFunValue(CQEXOperateVar& cell) override;
};
