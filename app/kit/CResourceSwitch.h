#pragma once

// Switches, for one block, the module whose dialogs and strings are found
// (an add-in's own around its dialog); the former one is current again when
// the block is left, however it is left.
class CResourceSwitch
{
public:
    // A module handle; null is the program's own.
    using Module = const void*;

    explicit CResourceSwitch(const Module& module);
    virtual ~CResourceSwitch();
    CResourceSwitch(const CResourceSwitch&) = delete;
    CResourceSwitch& operator=(const CResourceSwitch&) = delete;

    // The module resources are found in now.
    static Module Current();

private:
    static Module& CurrentModule();

    Module m_hSaved;
};
