#pragma once
#include <jobs/CJobSheet.h>

#include <string>
#include <vector>

// The frame parameter block of the sheet jobs (export, split, sheet count):
// which frames on which layouts the plug-in's command finds. The command
// reads it from the same profile in its own fixed order.
class CFrameParam
{
public:
    virtual ~CFrameParam() = default;

    // The block as sheet values, in the order the jobs write it.
    std::vector<CJobSheet::Value> Values();

    int HasMode = 1;
    int HasPaper = 0;
    int PaperPart = 0;
    int FrameType = 0;
    int FrameSize = 1;
    int FrameLC = 0;
    int FrameProp = 0;
    int FrameSortType = 0;
    std::wstring TKWidth = L"385";
    std::wstring TKHeigh = L"277";
    std::wstring Layer = L"*";
    std::wstring Block = L"*";
    std::wstring File = L"*";
    std::wstring Left = L"10";
    std::wstring Right = L"0";
    std::wstring Top = L"0";
    std::wstring Bottom = L"0";
    int FrameColor = 0;
    int LayoutType = 1;
    std::wstring LayoutName;
    int LayoutNameEuqal = 0;
    int LayoutNameAlpha = 1;
};
