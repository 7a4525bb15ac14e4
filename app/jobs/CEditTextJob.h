#pragma once
#include <jobs/CTextEditJob.h>
#include <shared/TextProfile.h>

// Finds the single-line texts of every listed drawing that meet the user's
// conditions and changes their layer, colour, content, style, height, width
// factor, oblique angle, rotation or thickness; reports per drawing how many
// texts were found and changed.
class CEditTextJob : public CTextEditJob
{
public:
    CEditTextJob();
};
