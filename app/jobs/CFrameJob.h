#pragma once
#include <jobs/CBatchJob.h>

#include <string>
#include <vector>

// A job whose command works frame by frame: the frame parameter block that
// every frame command reads from its own profile, with the program's
// defaults, written in the block's order.
class CFrameJob : public CBatchJob
{
public:
    CFrameJob() = default;
    ~CFrameJob() override = default;

    // The twenty-two values of the block as the sheet shows them.
    std::vector<CJobSheet::Value> FrameValues();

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
