#pragma once

// ARXLOAD and ARXUNLOAD: the file or module name on the next line.
class CHostArxCommands
{
public:
    virtual ~CHostArxCommands() = default;

    static void Register();

private:
    static void ArxLoad();
    static void ArxUnload();
};
