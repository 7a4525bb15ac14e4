#pragma once
#include <jobsui/CAddinJobSheet.h>
#include <jobs/CBatchJob.h>

#include <string>
#include <vector>

class CAddinInfo;

// One command of an add-in over every listed drawing: the add-in is asked
// before and after each drawing opens, after the command and after the
// close, and the plug-in command QUT_YHDYML hands the open drawing to the
// add-in's companion plug-in, loaded into the host once per run. Drawings
// are never saved by the job.
class CAddinCmdJob : public CBatchJob
{
public:
    CAddinCmdJob();
    ~CAddinCmdJob() override = default;

    // FALSE without a record; else reads the command's frame values.
    BOOL LoadFrameParams();
    BOOL DoUI() override;
    // Loads the companion into the host; FALSE, with the host's reason
    // shown, when it cannot be loaded.
    BOOL LoadAddinArx();
    BOOL Run() override;

    // The companion for the host's release: version 15.x ".arx", 16.x
    // "2004.arx", 17.x "2007.arx".
    static std::wstring CompanionName(const std::wstring& addinPath, const std::wstring& hostVersion);
    // The menu text cut before its last "(", so "(&D)" goes.
    static std::wstring CaptionOf(const std::wstring& menuText);

    CAddinInfo* m_pAddin = nullptr;
    int m_nCmdIndex = 0;
    std::wstring m_strMenuText;          // the command's menu text
    CAddinJobSheet* m_pAddinSheet = nullptr;
    BOOL m_bHasFrameInfo = FALSE;

    int m_nHasMode = 1, m_nHasPaper = 0, m_nPaperPart = 0, m_nPlotArea = 3, m_nFrameType = 0, m_nFrameSize = 1,
        m_nFrameLC = 0, m_nFrameProp = 0;
    std::wstring m_strTKWidth = L"385", m_strTKHeigh = L"277", m_strLayer = L"*", m_strBlock = L"*", m_strFile = L"*",
                 m_strLeft = L"10", m_strRight = L"0", m_strTop = L"0", m_strBottom = L"0";
    int m_nFrameColor = 0, m_nFrameSortType = 0, m_nLayoutNameEuqal = 0;
    std::wstring m_strLayoutName;
    int m_nLayoutType = 1, m_nLayoutNameAlpha = 1;

private:
    // The frame values in the order they are written; PlotArea is not the
    // page's.
    std::vector<CJobSheet::Value> FrameValues(BOOL withPlotArea);
    // Calls the add-in at one stage of row; FALSE when it said so. A
    // message it handed back becomes the row's text, with the status 3 when
    // the mark is not 0, else 2.
    BOOL CallStage(int stage, Row& row, BOOL takeMessage = TRUE);
    Rules MakeRules();

    int m_nMark = 0;           // one mark for the whole run
    BOOL m_bStatusSet = FALSE; // a stage set the row's status
};
