#pragma once

// The system options the release and busy dialogs read, each at the moment
// it is needed; the options store implements it.
class CAcadOptions
{
public:
    virtual ~CAcadOptions() = default;

    // Seconds of the release dialog's countdown.
    virtual int GetCADSelTime() = 0;
    // Seconds of the busy dialog's countdown.
    virtual int GetTryAgain() = 0;
    // 0: a busy host is retried without the busy dialog.
    virtual int GetShowTryAgainUI() = 0;
};
