#pragma once
#include <autocad/AcadLayout.h>
#include <autocad/AcadLayouts.h>
#include <autocad/AcadPlot.h>
#include <autocad/AcadPlotConfigurations.h>

#include <string>

// An open drawing.
class AcadDocument : public CAutoDriver
{
public:
    using CAutoDriver::CAutoDriver;

    AcadLayouts GetLayouts() const;
    AcadPlotConfigurations GetPlotConfigurations() const;
    AcadPlot GetPlot() const;
    BOOL GetReadOnly() const;
    void Save() const;
    void SetVariable(const std::wstring& name, const CAutoValue& value) const;
    CAutoValue GetVariable(const std::wstring& name) const;
    // saveChanges: 0 or 1; fileName: the name to save under.
    void Close(const CAutoValue& saveChanges, const CAutoValue& fileName) const;
    void SetActiveLayout(const AcadLayout& layout) const;
    // Returns when the host has run the text, including input the command
    // queued for after its end. shown gets what the host's command line
    // showed meanwhile; FALSE when the host does not tell (shown empty).
    BOOL SendCommand(const std::wstring& command, std::wstring* shown = nullptr) const;
};
