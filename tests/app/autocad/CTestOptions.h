#pragma once
#include <autocad/CAcadOptions.h>

// System options as a test sets them (the store's defaults to start with).
class CTestOptions : public CAcadOptions
{
public:
    int GetCADSelTime() override { return m_nCADSelTime; }
    int GetTryAgain() override { return m_nTryAgain; }
    int GetShowTryAgainUI() override { return m_nShowTryAgainUI; }

    int m_nCADSelTime = 60;
    int m_nTryAgain = 5;
    int m_nShowTryAgainUI = 1;
};
