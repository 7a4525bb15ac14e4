#pragma once
#include <jobs/CExportJob.h>

// Splits every listed drawing into new drawings, one per sheet, through the
// plug-in's split command; the source drawings stay unchanged.
class CSplitJob : public CExportJob
{
public:
    CSplitJob();
    ~CSplitJob() override = default;
};
