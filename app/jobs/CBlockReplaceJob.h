#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/BlockReplaceProfile.h>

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

    CProfileStore m_values{kBlockReplaceProfile};

private:
    void Judge(Row& row);

    int m_nDrawings = 0;
    int m_nBlocks = 0;
    int m_nCount = 0;   // of the drawing just judged
};
