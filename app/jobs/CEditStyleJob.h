#pragma once
#include <jobs/CTextEditJob.h>
#include <shared/StyleProfile.h>

// Gives the text styles of every listed drawing that meet the user's
// conditions a new font, big font, height, width factor or oblique angle,
// and reports per drawing how many styles there were, came from external
// references and were changed.
class CEditStyleJob : public CTextEditJob
{
public:
    CEditStyleJob();
};
