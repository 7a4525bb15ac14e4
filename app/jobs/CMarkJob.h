#pragma once
#include <jobs/CFrameJob.h>

#include <string>
#include <vector>

// Puts up to three signatures (design, check, approval) into every title
// block frame of every listed drawing, optionally after removing the
// signatures of earlier runs, and reports the frames each drawing had signed.
class CMarkJob : public CFrameJob
{
public:
    CMarkJob();
    ~CMarkJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    int PosType = 2;
    std::wstring TextHeigh = L"0";
    std::wstring SX = L"-5";
    std::wstring SY = L"-80";
    std::wstring SA = L"90";
    std::wstring FX = L"-5";
    std::wstring FY = L"-45";
    std::wstring FA = L"90";
    std::wstring HX = L"-5";
    std::wstring HY = L"-10";
    std::wstring HA = L"90";
    std::wstring SFileName;
    std::wstring FFileName;
    std::wstring HFileName;
    std::wstring MarkLayer = L"0";
    int HasMarkColor = 0;
    int HasMarkLayer = 0;
    int MarkColor = 7;
    int EditBlockColor = 1;
    int ClearBlock = 1;
    int ClearRef = 0;

private:
    std::vector<CJobSheet::Value> MarkValues();
    void Judge(Row& row);

    int m_nDrawings = 0;
    int m_nFrames = 0;
    int m_nFrameCount = 0;   // of the drawing just judged
};
