#pragma once
#include <jobs/CBatchJob.h>

#include <string>
#include <vector>

// Replaces, in every listed drawing, the blocks whose names match by a block
// of another drawing, keeping their references, which it can also move,
// turn and scale; reports the blocks and references each drawing had
// treated.
class CBlockReplaceJob : public CBatchJob
{
public:
    CBlockReplaceJob();
    ~CBlockReplaceJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    int AttribOperator = 1;
    int NameOperate = 0;
    std::wstring BlockName;
    std::wstring FileName;
    std::wstring FindName;
    int NotReplace = 0;
    int MoveXref = 0;
    int RoateXref = 0;
    int ScaleXref = 0;
    int MoveType = 0;
    int RoateType = 0;
    int ScaleType = 0;
    std::wstring MoveX = L"0.0";
    std::wstring MoveY = L"0.0";
    std::wstring MoveZ = L"0.0";
    std::wstring ScaleX = L"1.0";
    std::wstring ScaleY = L"1.0";
    std::wstring ScaleZ = L"1.0";
    int RoateDirect = 0;
    std::wstring RoateValue = L"0.0";

private:
    std::vector<CJobSheet::Value> Values();
    void Judge(Row& row);

    int m_nDrawings = 0;
    int m_nBlocks = 0;
    int m_nCount = 0;   // of the drawing just judged
};
