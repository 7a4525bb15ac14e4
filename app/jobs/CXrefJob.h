#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/XrefProfile.h>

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

    CProfileStore m_values{kXrefProfile};

private:
    int m_nFiles = 0;
    int m_nChanged = 0;
};
