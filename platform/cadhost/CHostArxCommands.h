#pragma once

class CHostContext;

// ARXLOAD and ARXUNLOAD: the file or module name on the next line.
class CHostArxCommands
{
public:
    virtual ~CHostArxCommands() = default;

    static void Register(CHostContext& host);

private:
    static void ArxLoad(CHostContext& host);
    static void ArxUnload(CHostContext& host);
};
