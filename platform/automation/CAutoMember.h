#pragma once

// The names of the automation members, spelled once for both ends of the
// wire: the program's wrappers call them and the host's objects answer
// them. A name is case-sensitive on the wire.
class CAutoMember
{
public:
    // The application.
    static constexpr const char* kApplication = "Application";
    static constexpr const char* kDocuments = "Documents";
    static constexpr const char* kVersion = "Version";
    static constexpr const char* kVisible = "Visible";
    static constexpr const char* kCaption = "Caption";
    static constexpr const char* kLoadArx = "LoadArx";
    static constexpr const char* kUnloadArx = "UnloadArx";
    static constexpr const char* kQuit = "Quit";

    // The host's command-line log and scripted answers, which tests and scripts reach.
    static constexpr const char* kCommandLog = "CommandLog";
    static constexpr const char* kClearCommandLog = "ClearCommandLog";
    static constexpr const char* kAddResponses = "AddResponses";
    static constexpr const char* kClearResponses = "ClearResponses";

    // Collections.
    static constexpr const char* kCount = "Count";
    static constexpr const char* kItem = "Item";
    static constexpr const char* kOpen = "Open";
    static constexpr const char* kAdd = "Add";

    // A document.
    static constexpr const char* kSendCommand = "SendCommand";
    static constexpr const char* kReadOnly = "ReadOnly";
    static constexpr const char* kSetVariable = "SetVariable";
    static constexpr const char* kGetVariable = "GetVariable";
    static constexpr const char* kSave = "Save";
    static constexpr const char* kClose = "Close";
    static constexpr const char* kLayouts = "Layouts";
    static constexpr const char* kPlotConfigurations = "PlotConfigurations";
    static constexpr const char* kPlot = "Plot";
    static constexpr const char* kActiveLayout = "ActiveLayout";

    // A layout, a page setup and the plot object.
    static constexpr const char* kName = "Name";
    static constexpr const char* kTabOrder = "TabOrder";
    static constexpr const char* kConfigName = "ConfigName";
    static constexpr const char* kCenterPlot = "CenterPlot";
    static constexpr const char* kUseStandardScale = "UseStandardScale";
    static constexpr const char* kStandardScale = "StandardScale";
    static constexpr const char* kSetWindowToPlot = "SetWindowToPlot";
    static constexpr const char* kGetPlotDeviceNames = "GetPlotDeviceNames";
    static constexpr const char* kGetPlotStyleTableNames = "GetPlotStyleTableNames";
    static constexpr const char* kGetCanonicalMediaNames = "GetCanonicalMediaNames";
    static constexpr const char* kGetLocaleMediaName = "GetLocaleMediaName";
    static constexpr const char* kQuietErrorMode = "QuietErrorMode";
};
