/*
 * Runs the console PLOT command. Plot asks every question in order through Ask, optionally stores
 * the chosen device on the layout, then hands over to PlotLayout. PlotLayout opens the layout and
 * page setup, builds a render request through PlotRequest and writes it through CHostPictureFile.
 * A cancelled prompt ends the command without plotting, and a successful plot is recorded with
 * CHostPreviousPlot. The output kind comes from the device's driver name and the paper from the
 * settings' canonical media name. The file goes to the name the user gave or to a free name beside
 * the drawing.
 */
#include <cadhost/CHostPlotCommand.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayout.h>
#include <base/CFilePath.h>
#include <base/COutputFileName.h>
#include <base/CStrUtil.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostOutputFile.h>
#include <cadhost/CHostPictureFile.h>
#include <cadhost/CHostPlotCatalog.h>
#include <cadhost/CHostPlotPlacement.h>
#include <cadhost/CHostPreviousPlot.h>
#include <cadhost/resbuf.h>
#include <render/CRenderEngine.h>

#include <algorithm>

void CHostPlotCommand::Register(CHostContext& host)
{
    // The lambda keeps a reference to host, so host must outlive its command stack; the catalog is
    // fetched again on every run.
    host.GetCommandStack().addCommand(L"ACAD_MAIN", L"PLOT", L"PLOT", 0,
                                      [&host] { Plot(host, host.GetPlotCatalog()); });
}

CRenderRequest::StyleMode CHostPlotCommand::StyleModeOf(CHostPlotCatalog::StyleMode mode)
{
    switch (mode)
    {
    case CHostPlotCatalog::kMonochrome: return CRenderRequest::kMonochrome;
    case CHostPlotCatalog::kGrayscale: return CRenderRequest::kGrayscale;
    // Any other mode, kColor included, plots in colour.
    default: return CRenderRequest::kColor;
    }
}

bool CHostPlotCommand::KindOf(const CHostPlotDevice& device, CRenderRequest& request, std::wstring& extension)
{
    const struct
    {
        const wchar_t* driver;
        CRenderRequest::Kind kind;
        const wchar_t* extension;
    } kinds[] = {{L"PDF", CRenderRequest::kPdf, L"pdf"},
                 {L"PostScript", CRenderRequest::kPs, L"ps"},
                 {L"PNG", CRenderRequest::kPng, L"png"}};
    // Driver names match without case; a driver outside these three makes the device unusable
    // here.
    for (const auto& entry : kinds)
        if (CStrUtil::EqualNoCase(device.GetDriver(), entry.driver))
        {
            request.kind = entry.kind;
            extension = entry.extension;
            return true;
        }
    return false;
}

std::wstring CHostPlotCommand::BesideDrawing(const std::wstring& drawing, const std::wstring& layout,
                                             const std::wstring& extension)
{
    // A layout name is the user's text: nothing of it may reach another folder.
    std::wstring part = layout;
    // Slashes and control characters become underscores, so a layout named "A/B" adds "A_B" to the
    // drawing's stem.
    std::replace_if(part.begin(), part.end(), [](wchar_t c) { return c == L'/' || c < 0x20 || c == 0x7f; }, L'_');
    const std::wstring stem = COutputFileName::WithoutDrawingExtension(drawing) + L"-" + part;
    std::wstring path = stem + L"." + extension;
    // The first free name wins: if stem.pdf is taken, stem-2.pdf is tried, then stem-3.pdf, and so
    // on; a dangling link counts as taken.
    for (int number = 2; CFilePath::ExistsNoFollow(path); ++number)
        path = stem + L"-" + std::to_wstring(number) + L"." + extension;
    return path;
}

bool CHostPlotCommand::AskYesNo(CHostContext& host, const std::wstring& prompt, bool byDefault, bool& yes)
{
    for (;;)
    {
        std::wstring answer;
        // Any reply other than a normal one, such as a cancel, abandons the question and with it
        // the command.
        if (host.GetProcessor().GetString(prompt, CHostInput::kWord, answer) != RTNORM)
            return false;
        // An empty reply takes the default; anything other than Y, YES, N or NO (without case)
        // asks again.
        if (answer.empty())
            yes = byDefault;
        else if (CStrUtil::EqualNoCase(answer, L"Y") || CStrUtil::EqualNoCase(answer, L"YES"))
            yes = true;
        else if (CStrUtil::EqualNoCase(answer, L"N") || CStrUtil::EqualNoCase(answer, L"NO"))
            yes = false;
        else
        {
            host.GetEditor().Printf(L"需要 Y 或 N。\n");
            continue;
        }
        return true;
    }
}

bool CHostPlotCommand::AskLayout(CHostContext& host, AcApDocument& document, AcDbObjectId& layout)
{
    const AcDbLayoutManager& layouts = document.database()->layoutManager();
    const std::wstring current = layouts.getActiveLayoutName();
    for (;;)
    {
        std::wstring name;
        if (host.GetProcessor().GetString(L"输入布局名或 [?] <" + current + L">: ", CHostInput::kLine, name) != RTNORM)
            return false;
        // "?" lists every layout name and asks again.
        if (name == L"?")
        {
            for (AcDbObjectId id : layouts.getLayoutIds())
                host.GetEditor().Printf(L"%s\n", LayoutName(id));
            continue;
        }
        // An empty answer keeps the active layout.
        layout = layouts.findLayoutNamed(name.empty() ? current : name);
        if (!layout.isNull())
            return true;
        host.GetEditor().Printf(L"找不到布局“%s”。\n", name);
    }
}

bool CHostPlotCommand::AskPageSetup(CHostContext& host, AcApDocument& document, AcDbObjectId& pageSetup)
{
    for (;;)
    {
        std::wstring name;
        if (host.GetProcessor().GetString(L"输入页面设置名 <>: ", CHostInput::kLine, name) != RTNORM)
            return false;
        // Cleared before each lookup, so a name not found on a retry leaves no id from an earlier
        // try.
        pageSetup = AcDbObjectId();
        // An empty answer means no page setup, and the layout's own settings are used.
        if (name.empty())
            return true;
        AcDbDictionary* setups = nullptr;
        // If the plot settings dictionary cannot be opened, every name is reported as not found.
        if (acdbOpenObject(setups, document.database()->plotSettingsDictionaryId(), AcDb::kForRead) == Acad::eOk)
        {
            setups->getAt(name, pageSetup);
            setups->close();
        }
        if (!pageSetup.isNull())
            return true;
        host.GetEditor().Printf(L"找不到页面设置“%s”。\n", name);
    }
}

bool CHostPlotCommand::AskDevice(CHostContext& host, const CHostPlotCatalog& catalog, const std::wstring& current,
                                 std::wstring& device)
{
    for (;;)
    {
        std::wstring name;
        if (host.GetProcessor().GetString(L"输入输出设备的名称或 [?] <" + current + L">: ", CHostInput::kLine,
                                          name) != RTNORM)
            return false;
        if (name.empty())
        {
            device = current;
            return true;
        }
        if (name == L"?")
        {
            for (const std::wstring& known : catalog.GetDeviceNames())
                host.GetEditor().Printf(L"%s\n", known);
            continue;
        }
        // Typed names go through FindDevice, which returns null for the "无" device, so that device
        // can be kept only as the default.
        if (const CHostPlotDevice* found = catalog.FindDevice(name))
        {
            device = found->GetName();
            return true;
        }
        host.GetEditor().Printf(L"找不到打印设备“%s”。\n", name);
    }
}

const CHostPlotDevice::Media* CHostPlotCommand::MediaOf(CHostContext& host, const CHostPlotDevice& device,
                                                        const std::wstring& name)
{
    // The name is tried first as a canonical media name, then as a locale name without case, and
    // only then replaced by the device's first paper.
    if (const CHostPlotDevice::Media* media = device.FindMedia(name))
        return media;
    for (const CHostPlotDevice::Media& media : device.GetMedia())
        if (CStrUtil::EqualNoCase(media.m_strLocale, name))
            return &media;
    // Null only when the device lists no paper at all.
    if (device.GetMedia().empty())
        return nullptr;
    // As a device chosen for a layout does: its first paper stands in.
    const CHostPlotDevice::Media& first = device.GetMedia().front();
    host.GetEditor().Printf(L"打印设备“%s”没有图纸“%s”，改用“%s”。\n", device.GetName(), name, first.m_strCanonical);
    return &first;
}

std::wstring CHostPlotCommand::LayoutName(AcDbObjectId id)
{
    AcDbLayout* layout = nullptr;
    // An empty name when the layout cannot be opened.
    if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
        return L"";
    const std::wstring name = layout->getLayoutName();
    layout->close();
    return name;
}

std::wstring CHostPlotCommand::DeviceOf(AcDbObjectId id)
{
    AcDbPlotSettings* settings = nullptr;
    // Settings that cannot be opened read as no device.
    if (acdbOpenObject(settings, id, AcDb::kForRead) != Acad::eOk)
        return CHostPlotCatalog::NoDevice();
    const std::wstring device = CHostPlotCatalog::FromStored(settings->getPlotCfgName());
    settings->close();
    return device;
}

bool CHostPlotCommand::Ask(CHostContext& host, const CHostPlotCatalog& catalog, AcApDocument& document,
                           Answers& answers)
{
    bool detailed = true;
    // Answering Yes only prints that brief setup is all there is and asks again, so the loop ends
    // on No or on a cancel.
    while (detailed)
    {
        if (!AskYesNo(host, L"是否需要详细打印配置? [是(Y)/否(N)] <否>: ", false, detailed))
            return false;
        if (detailed)
            host.GetEditor().Printf(L"只提供简要打印配置。\n");
    }
    if (!AskLayout(host, document, answers.layout) || !AskPageSetup(host, document, answers.pageSetup) ||
        !AskDevice(host, catalog, DeviceOf(answers.pageSetup.isNull() ? answers.layout : answers.pageSetup),
                   answers.device) ||
        !AskYesNo(host, L"是否打印到文件 [是(Y)/否(N)] <N>: ", false, answers.toFile))
        return false;
    // The file name is asked only when plotting to a file.
    if (answers.toFile &&
        host.GetProcessor().GetString(L"输入文件名 <>: ", CHostInput::kLine, answers.fileName) != RTNORM)
        return false;
    bool proceed = false;
    // Declining to continue returns false, just as a cancel does.
    return AskYesNo(host, L"是否保存对页面设置的修改 [是(Y)/否(N)]? <N>: ", false, answers.keepChanges) &&
           AskYesNo(host, L"是否继续打印? [是(Y)/否(N)] <Y>: ", true, proceed) && proceed;
}

std::wstring CHostPlotCommand::Target(CHostContext& host, const AcApDocument& document, const Answers& answers,
                                      const std::wstring& layoutName, const std::wstring& extension)
{
    // Without a name of the user's, a free name is made beside the drawing from the layout name.
    if (!answers.NamesFile())
        return BesideDrawing(document.fileName(), layoutName, extension);
    // A name with control characters is refused; the empty path tells PlotRequest to stop.
    if (COutputFileName::HasControl(answers.fileName))
    {
        host.GetEditor().Printf(L"打印文件名中有控制字符，不打印。\n");
        return L"";
    }
    return CHostOutputFile::Resolve(answers.fileName, document.fileName());
}

bool CHostPlotCommand::Write(CHostContext& host, const Answers& answers, const std::wstring& layoutName,
                             const std::wstring& path, const CRenderRequest& request)
{
    CHostEditor& editor = host.GetEditor();
    // A name of its own is plotted over, as plots are; one made beside the
    // drawing was free a moment ago and must still be.
    const bool written = CHostPictureFile::Write(
        editor, path, request, {L"无法打印布局“%s”：%s\n", layoutName, L"未打印的对象：%s\n"}, answers.NamesFile());
    // Printed only when Write has returned true, which needs the file's Commit to have succeeded.
    if (written)
        editor.Printf(L"已打印到“%s”。\n", path);
    return written;
}

void CHostPlotCommand::KeepDevice(const Answers& answers)
{
    AcDbPlotSettings* settings = nullptr;
    // answers.layout is opened as plot settings, so the device is stored on the layout even when a
    // page setup was chosen; nothing is stored if it cannot be opened for write.
    if (acdbOpenObject(settings, answers.layout, AcDb::kForWrite) != Acad::eOk)
        return;
    // The "无" device is stored as "none_device".
    settings->setPlotCfgName(CHostPlotCatalog::ToStored(answers.device));
    settings->close();
}

bool CHostPlotCommand::PlotRequest(CHostContext& host, const CHostPlotCatalog& catalog, AcApDocument& document,
                                   const Answers& answers, const AcDbLayout& layout,
                                   const AcDbPlotSettings& settings, std::wstring& path, CRenderRequest& request)
{
    CHostEditor& editor = host.GetEditor();
    const CHostPlotDevice* device = catalog.FindDevice(answers.device);
    std::wstring extension;
    // FindDevice returns null for the "无" device, which gets a message of its own.
    if (!device || !KindOf(*device, request, extension))
    {
        editor.Printf(answers.device == CHostPlotCatalog::NoDevice() ? L"没有指定打印设备，不打印。\n"
                                                                     : L"无法使用打印设备“%s”，不打印。\n",
                      answers.device);
        return false;
    }
    // The paper is looked up on the chosen device by the settings' canonical media name.
    const CHostPlotDevice::Media* media = MediaOf(host, *device, settings.getCanonicalMediaName());
    std::wstring error;
    if (!media)
    {
        editor.Printf(L"打印设备“%s”没有图纸，不打印。\n", device->GetName());
        return false;
    }
    // Place writes into the request and explains a refusal through error.
    if (!CHostPlotPlacement::Place(document, layout, settings, *media, request, error))
    {
        editor.Printf(L"无法打印布局“%s”：%s。\n", layout.getLayoutName(), error);
        return false;
    }
    // Only plottable entities of the layout's own block are drawn, with the settings' lineweight
    // choice and the colour mode of their style table.
    request.database = document.database();
    request.space = layout.getBlockTableRecordId();
    request.plottableOnly = true;
    request.lineWeights = settings.printLineweights();
    request.styleMode = StyleModeOf(catalog.GetStyleMode(settings.getCurrentStyleSheet()));
    // The path is made last, so a name beside the drawing is chosen just before it is written.
    path = Target(host, document, answers, layout.getLayoutName(), extension);
    return !path.empty();
}

void CHostPlotCommand::PlotLayout(CHostContext& host, const CHostPlotCatalog& catalog, AcApDocument& document,
                                  const Answers& answers)
{
    AcDbLayout* layout = nullptr;
    AcDbPlotSettings* pageSetup = nullptr;
    if (acdbOpenObject(layout, answers.layout, AcDb::kForRead) != Acad::eOk)
        return;
    // A page setup that fails to open is dropped, and the layout's own settings are used instead.
    if (!answers.pageSetup.isNull() && acdbOpenObject(pageSetup, answers.pageSetup, AcDb::kForRead) != Acad::eOk)
        pageSetup = nullptr;
    const AcDbPlotSettings& settings = pageSetup ? *pageSetup : *layout;
    std::wstring path;
    CRenderRequest request;
    // The previous plot is stored only when the file was written.
    if (PlotRequest(host, catalog, document, answers, *layout, settings, path, request) &&
        Write(host, answers, layout->getLayoutName(), path, request))
        CHostPreviousPlot::Store(host, settings, layout->isModelLayout(), answers.device);
    // Both objects are closed whatever the outcome, the page setup first.
    if (pageSetup)
        pageSetup->close();
    layout->close();
}

void CHostPlotCommand::Plot(CHostContext& host, const CHostPlotCatalog& catalog)
{
    AcApDocument* document = host.GetDocuments().curDocument();
    // Without a current document and its database there is nothing to plot.
    if (!document || !document->database())
    {
        host.GetEditor().Printf(L"没有打开的图形。\n");
        return;
    }
    Answers answers;
    if (!Ask(host, catalog, *document, answers))
        return;
    // The device is stored before plotting, so it is kept even if the plot then fails.
    if (answers.keepChanges)
        KeepDevice(answers);
    PlotLayout(host, catalog, *document, answers);
}
