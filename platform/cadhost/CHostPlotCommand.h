#pragma once
#include <acdb/AcDbObjectId.h>
#include <cadhost/CHostPlotCatalog.h>
#include <render/CRenderRequest.h>

#include <string>

class AcApDocument;
class AcDbLayout;
class AcDbPlotSettings;
class CHostContext;
class CHostPlotDevice;

// -PLOT at the command line, the short dialogue only: detailed
// configuration (not offered: asked again), the layout, a page setup of the
// drawing, the device, whether to a file and its name, whether to keep the
// changes, whether to go on. The layout's plot area is drawn on its medium
// by the device's kind (PDF, PostScript, PNG). Not to a file, the plot goes
// beside the drawing as "<drawing>-<layout>.<ext>", numbered "-2", "-3"...
// when that is taken. A paper the device lacks is replaced by its first.
// After a plot its settings are kept as the previous
// plot settings of model space or of the layouts.
class CHostPlotCommand
{
public:
    virtual ~CHostPlotCommand() = default;

    static void Register(CHostContext& host);

    // The first free name beside the drawing for a plot of layout.
    static std::wstring BesideDrawing(const std::wstring& drawing, const std::wstring& layout,
                                      const std::wstring& extension);
    // The kind of file a device's driver makes, and its extension; false
    // for a driver the host cannot plot with.
    static bool KindOf(const CHostPlotDevice& device, CRenderRequest& request, std::wstring& extension);

private:
    static CRenderRequest::StyleMode StyleModeOf(CHostPlotCatalog::StyleMode mode);

    struct Answers
    {
        AcDbObjectId layout;
        AcDbObjectId pageSetup;   // null: the layout's own settings
        std::wstring device;
        bool toFile = false;
        std::wstring fileName;
        bool keepChanges = false;

        // To a file the user named, rather than one beside the drawing.
        bool NamesFile() const { return toFile && !fileName.empty(); }
    };

    static void Plot(CHostContext& host, const CHostPlotCatalog& catalog);
    // False when the dialogue was cancelled or declined.
    static bool Ask(CHostContext& host, const CHostPlotCatalog& catalog, AcApDocument& document, Answers& answers);
    static bool AskYesNo(CHostContext& host, const std::wstring& prompt, bool byDefault, bool& yes);
    static bool AskLayout(CHostContext& host, AcApDocument& document, AcDbObjectId& layout);
    static bool AskPageSetup(CHostContext& host, AcApDocument& document, AcDbObjectId& pageSetup);
    static bool AskDevice(CHostContext& host, const CHostPlotCatalog& catalog, const std::wstring& current,
                          std::wstring& device);
    // What the plot draws and the file it goes to; false, with the command
    // line told why, when there is nothing to write.
    static bool PlotRequest(CHostContext& host, const CHostPlotCatalog& catalog, AcApDocument& document,
                            const Answers& answers, const AcDbLayout& layout, const AcDbPlotSettings& settings,
                            std::wstring& path, CRenderRequest& request);
    // Draws the plot into its file as it is made: a large plot never lies
    // in memory whole, and a plot that fails part-way leaves no file.
    static bool Write(CHostContext& host, const Answers& answers, const std::wstring& layoutName,
                      const std::wstring& path, const CRenderRequest& request);
    static void PlotLayout(CHostContext& host, const CHostPlotCatalog& catalog, AcApDocument& document,
                           const Answers& answers);
    // The file the plot goes to; empty, with the command line told why, when none may be written.
    static std::wstring Target(CHostContext& host, const AcApDocument& document, const Answers& answers,
                               const std::wstring& layoutName, const std::wstring& extension);
    static void KeepDevice(const Answers& answers);
    static std::wstring DeviceOf(AcDbObjectId layout);
    static std::wstring LayoutName(AcDbObjectId layout);
    // The paper by its canonical or its local name; a name the device
    // lacks takes the device's first paper, as choosing the device for a
    // layout does, and says so.
    static const CHostPlotDevice::Media* MediaOf(CHostContext& host, const CHostPlotDevice& device,
                                                 const std::wstring& name);
};
