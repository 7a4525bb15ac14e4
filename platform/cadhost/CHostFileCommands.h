#pragma once

class CHostApp;

// The drawing commands a person types at the console: CLOSE closes the
// current drawing, QUIT ends the host (unsaved changes are dropped, as
// automation's Quit drops them).
class CHostFileCommands
{
public:
    virtual ~CHostFileCommands() = default;

    static void Register(CHostApp& app);

private:
    static void Close();
};
