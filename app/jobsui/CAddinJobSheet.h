#pragma once
#include <jobs/CJobSheet.h>

// The sheet of an add-in command: the add-in's own dialog, shown through its
// QEXA_GetCommandDoUI with the frame page, which the add-in may or may not
// add. The values handed to DoUI are the frame page's.
class CAddinJobSheet : public CJobSheet
{
public:
    // Whether the add-in showed the frame page in the last DoUI: only then
    // are the frame values the user's.
    virtual BOOL PageShown() const = 0;
};
