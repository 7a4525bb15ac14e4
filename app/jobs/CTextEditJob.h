#pragma once
#include <jobs/CBatchJob.h>
#include <jobs/CProfileStore.h>
#include <shared/CProfileSchema.h>

#include <array>

// Changes what of every listed drawing meets the user's conditions, as its
// profile says, and reports per drawing the counts the command wrote and
// in the summary how many drawings were edited and how many changes made.
// The jobs differ only in what their Kind names.
class CTextEditJob : public CBatchJob
{
public:
    struct Kind
    {
        const CProfileSchema& profile;
        const wchar_t* caption;
        // The counts the command writes, in the order the row shows them;
        // the last one is the number changed.
        std::array<const CProfileField*, 3> counts;
        const wchar_t* rowFormat;
        const wchar_t* summaryFormat; // the drawings edited, the changes made
    };
    static const Kind kStyle;
    static const Kind kText;

    explicit CTextEditJob(const Kind& kind);
    ~CTextEditJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    CProfileStore m_values;

private:
    using Counts = std::array<int, 3>;
    void Judge(Row& row, Counts& counts, int& edited);

    const Kind& m_kind;
    int m_nFiles = 0;
    int m_nEdited = 0;
};
