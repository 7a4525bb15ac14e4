#pragma once
#include <jobs/CBatchJob.h>

#include <string>

// Manages the external references of every listed drawing: picks all of
// them or those whose reference name or file name matches a rule, then
// strips, relativises or replaces their paths, binds or detaches them, or
// moves, rotates and scales their references. Each drawing's row tells how
// many references matched and changed and how many of their references
// moved; every writable drawing is saved.
class CXrefJob : public CBatchJob
{
public:
    CXrefJob();
    ~CXrefJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    int m_nXrefType = 0;
    int m_nXrefDo = 0;
    std::wstring m_strXrefName;
    std::wstring m_strXrefFile;
    std::wstring m_strNewFile;
    int m_nRefNameOperator = 1;
    int m_nRefFileOperator = 1;
    int m_nMoveXref = 0;
    int m_nRoateXref = 0;
    int m_nScaleXref = 0;
    int m_nMoveType = 0;
    int m_nRoateType = 0;
    int m_nScaleType = 0;
    std::wstring m_strMoveX = L"0.0";
    std::wstring m_strMoveY = L"0.0";
    std::wstring m_strMoveZ = L"0.0";
    std::wstring m_strScaleX = L"1.0";
    std::wstring m_strScaleY = L"1.0";
    std::wstring m_strScaleZ = L"1.0";
    int m_nRoateDirect = 0;
    std::wstring m_strRoateValue = L"0.0";

private:
    int m_nFiles = 0;
    int m_nChanged = 0;
};
