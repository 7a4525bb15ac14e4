/*
 * One function-local static holds the current module. Each switch saves it when built and restores
 * it when destroyed, so nested switches unwind in order.
 */
#include <kit/CResourceSwitch.h>

CResourceSwitch::Module& CResourceSwitch::CurrentModule()
{
    static Module current = nullptr;
    return current;
}

CResourceSwitch::Module CResourceSwitch::Current()
{
    return CurrentModule();
}

CResourceSwitch::CResourceSwitch(const Module& module) : m_hSaved(CurrentModule())
{
    // A null module leaves the current one in place.
    if (module != nullptr)
        CurrentModule() = module;
}

CResourceSwitch::~CResourceSwitch()
{
    CurrentModule() = m_hSaved;
}
