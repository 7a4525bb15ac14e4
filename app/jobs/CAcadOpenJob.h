#pragma once
#include <jobs/CBatchJob.h>

// The job base lent to the list's "打开选定文件": it only opens drawings in
// the host and leaves them open; it has no sheet and no run of its own.
class CAcadOpenJob : public CBatchJob
{
public:
    CAcadOpenJob() = default;
    ~CAcadOpenJob() override = default;

    BOOL DoUI() override { return FALSE; }
    BOOL Run() override { return FALSE; }
};
