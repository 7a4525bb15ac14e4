#pragma once
#include "CTestEnv.h"

#include <cstdlib>
#include <string>

// Gives the running test a registry database and a temporary folder of its
// own, so no test sees what another left behind.
class COwnState
{
public:
    COwnState() : m_registry(CTestEnv::NewRegistry()), m_temp(CTestEnv::NewFolder("tmp") + "/runvale")
    {
        ::setenv("RUNVALE_TMPDIR", m_temp.c_str(), 1);
    }

    const std::string m_registry;
    const std::string m_temp;
};
