#pragma once
#include <autocad/AcadApplication.h>

#include <string>

// A real cadhost for a benchmark run, started as the program starts it,
// with a registry database and a temporary folder private to the run and
// the given plug-in loaded; quit, and the folder removed, at its end.
class CBenchHostProcess
{
public:
    explicit CBenchHostProcess(const char* plugin);
    CBenchHostProcess(const CBenchHostProcess&) = delete;
    CBenchHostProcess& operator=(const CBenchHostProcess&) = delete;
    virtual ~CBenchHostProcess();

    AcadApplication m_app;
    std::string m_strFolder;
};
