/*
 * Keeps the texts of the split, export and plot naming pages, the export file types and the tips,
 * and turns a page kind into exchange rows and rules. Bind adds the to-file box only for plot and
 * the file-type list only for export. AddRules disables what the current choice leaves unused and
 * adds Apply checks that each test only while their condition holds.
 */
#include <pages/CNamingPageRules.h>

#include <base/COutputFileName.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
// Appended to the page's path message when FolderUsable refuses the folder; kTitleHint does the
// same for the title.
const wchar_t kFolderHint[] = L"\n文件路径必须是绝对路径，并且不能含有控制字符或换行符。";
const wchar_t kTitleHint[] = L"\n文件名称不能含有路径、控制字符或换行符。";
const wchar_t kBrowseTip[] = L"$1选择文件目录$2启动目录选择对话框";

// "拆分文件命名错误" of the page's message.
std::wstring NamingError(const CNamingPageRules::Texts& texts)
{
    // Cuts at the first full-width comma, so 拆分文件命名错误，文件名称中… becomes 拆分文件命名错误。. A message without
    // that comma is kept whole.
    const std::wstring message = texts.noNumberMessage;
    return message.substr(0, message.find(L'，')) + L"。";
}

bool HasNumber(const std::wstring& title)
{
    // A '*' anywhere counts, and more than one passes too.
    return title.find(L'*') != std::wstring::npos;
}

// What the command would refuse before writing a file, checked here so the
// page names the field at once.
bool FolderUsable(const std::wstring& folder)
{
    // The folder is checked beside a fixed title of "*" and the title beside a fixed folder of
    // "/", so each check varies only the field it names. Any non-empty answer means refused.
    return COutputFileName::CheckNaming(0, folder, L"*").empty();
}

bool TitleUsable(const std::wstring& title)
{
    return COutputFileName::CheckNaming(0, L"/", title).empty();
}
}

// Entries are in Kind order (Split, Export, Plot), because For indexes this array by kind.
const std::array<CNamingPageRules::Texts, 3> CNamingPageRules::kTexts = {{
    {IDD_SPLIT,
     L"文件名称",
     {L"文件统一编号（所有dwg文件名称均采用文件路径加文件名称方式）",
      L"文件单独编号（各个dwg文件名称均采用原始文件名称加序号方式）"},
     L"选择拆分文件目录",
     L"请选择拆分文件命名方式，推荐文件名称＋序号方式",
     L"没有选择拆分文件",
     L"拆分文件命名错误，文件名称中找不到代表序号的符号*",
     L"拆分文件路径错误，请重新输入拆分文件路径",
     L"拆分提示：",
     L"本命令将图形文件按图框拆分为多个dwg文件，每个文件只含有一个图幅。本操作便于备份图形文档，同时能够最大程度的清理"
     L"文档垃圾，效果高于purge命令。",
     {{{IDC_COMMON, L"$1拆分文件目录统一$2所有新dwg文件全部位于下面指定目录下"},
       {IDC_SEPARATE, L"$1拆分文件目录独立$2新dwg文件目录与其对应的图形文件相同"},
       {IDC_TITLE, L"$1新dwg文件的名称$2*将被序号替代，不需要指定文件后缀"},
       {IDC_PATH, L"$1新dwg文件路径$2请注意目录正确性，支持资源管理器拖动"},
       {IDC_BROWSE, kBrowseTip}}}},
    {IDD_EXPORT,
     L"文件名称",
     {L"文件统一编号（所有dwg文件名称均采用文件路径加文件名称方式）",
      L"文件单独编号（各个dwg文件名称均采用原始文件名称加序号方式）"},
     L"选择输出文件目录",
     L"请选择输出文件命名方式，推荐文件名称＋序号方式",
     L"没有选择输出文件",
     L"输出文件命名错误，文件名称中找不到代表序号的符号*",
     L"输出文件路径错误，请重新输入输出文件路径",
     L"拆分提示：",
     L"本命令将图形文件按图框输出wmf或其他文件，每个文件只含有一个图幅。本操作对原文件无影响。",
     {{{IDC_COMMON, L"$1拆分文件目录统一$2所有输出文件全部位于下面指定目录下"},
       {IDC_SEPARATE, L"$1拆分文件目录独立$2输出文件目录与其对应的图形文件相同"},
       {IDC_TITLE, L"$1新文件的名称$2*将被序号替代，不需要指定文件后缀"},
       {IDC_PATH, L"$1新文件路径$2请注意目录正确性，支持资源管理器拖动"},
       {IDC_BROWSE, kBrowseTip}}}},
    {IDD_PLOT,
     L"文件打印",
     {L"文件统一编号（所有plt文件名称均采用文件路径加文件名称方式）",
      L"文件单独编号（各个plt文件名称均采用原始文件名称加序号方式）"},
     L"选择打印文件目录",
     L"请选择打印文件命名方式，推荐文件名称＋序号方式",
     L"没有选择打印文件",
     L"打印文件命名错误，文件名称中找不到代表序号的符号*",
     L"打印文件路径错误，请重新输入打印文件路径",
     L"打印提示：",
     L"将图形文件打印到plt文件后，可以在没有安装AutoCAD的计算机上打印，要求生成plt文件时选择的打印机必须和最后打印时选择的"
     L"打印机型号一致。\n\n打印plt文件的方法是：copy myfile.plt lpt1",
     {{{IDC_COMMON, L"$1输出文件目录统一$2所有plt文件全部位于下面指定目录下"},
       {IDC_SEPARATE, L"$1输出文件目录独立$2plt文件目录与其对应的图形文件相同"},
       {IDC_TITLE, L"$1plt文件的名称$2*将被序号替代，不需要指定文件后缀"},
       {IDC_PATH, L"$1plt文件路径$2请注意目录正确性，支持资源管理器拖动"},
       {IDC_BROWSE, kBrowseTip}}}},
}};

// The FileType value is an index into this order, matching the choice BuildFileType fills from it.
const std::array<CNamingPageRules::FileType, 8> CNamingPageRules::kFileTypes = {{
    {L"图元文件 (*.wmf)", L"wmf"},
    {L"ACIS (*.sat)", L"sat"},
    {L"平板印刷 (*.stl)", L"stl"},
    {L"封装 PS (*.eps)", L"eps"},
    {L"DXX 提取 (*.dxx)", L"dxx"},
    {L"位图 (*.bmp)", L"bmp"},
    {L"3D Studio (*.3ds)", L"3ds"},
    {L"块 (*.dwg)", L"dwg"},
}};

const CNamingPageRules::Tip CNamingPageRules::kToFileTip = {IDC_TO_FILE,
                                                            L"$1将图形打印到plt文件$2打印到文件时将不发送到打印机"};
const CNamingPageRules::Tip CNamingPageRules::kFileTypeTip = {
    IDC_FILE_TYPE, L"$1指定输出文件类型$2从系统支持的输出文件类型中选择一个"};

void CNamingPageRules::Bind(CDataExchange& dx, Kind kind)
{
    if (kind == Plot)
        dx.AddCheck(IDC_TO_FILE, kToFile);
    dx.AddRadio({IDC_COMMON, IDC_SEPARATE}, IDC_NO_MODE, kIndexType);
    dx.AddText(IDC_TITLE, kFileTitle);
    dx.AddText(IDC_PATH, kFilePath);
    if (kind == Export)
        dx.AddListIndex(IDC_FILE_TYPE, kFileType);
}

bool CNamingPageRules::NamesInFolder(const CPageValues& values, Kind kind)
{
    // Plot counts only while printing to file; then IndexType 0, the first radio, means one
    // folder. For example, a plot page with ToFile 0 gives false whatever IndexType holds.
    return (kind != Plot || values.GetInt(kToFile.Name()) != 0) && values.GetInt(kIndexType.Name()) == 0;
}

void CNamingPageRules::AddRules(CPageRules& rules, Kind kind)
{
    const std::vector<int> naming = {IDC_TITLE, IDC_TITLE_LABEL, IDC_PATH_LABEL, IDC_PATH, IDC_TITLE_HINT, IDC_BROWSE};
    if (kind == Plot)
    {
        // While the plot page prints to the printer, the radios and the naming controls are
        // disabled.
        rules.AddEnable({CPageRules::IsChecked(kToFile.Name()), {IDC_COMMON, IDC_SEPARATE}});
        rules.AddEnable({CPageRules::IsChecked(kToFile.Name()), naming});
    }
    // Added for every kind: the name, folder and browse button serve only the common-folder mode.
    rules.AddEnable({CPageRules::IsValue(kIndexType.Name(), 0), naming});

    const Texts& texts = For(kind);
    // Whether the naming on this page applies at all; only the plot page can turn it off.
    const auto used = [kind](const CPageValues& values) {
        return kind != Plot || values.GetInt(kToFile.Name()) != 0;
    };
    const auto inFolder = [kind](const CPageValues& values) { return NamesInFolder(values, kind); };
    // Neither radio set reads as IndexType below 0. The test always answers false, so the check
    // fails whenever its condition holds, and it names IDC_COMMON.
    rules.AddApply({[used](const CPageValues& values) { return used(values) && values.GetInt(kIndexType.Name()) < 0; },
                    kIndexType.Name(), false, [](const std::wstring&) { return false; }, texts.noModeMessage,
                    texts.noModeCaption, IDC_COMMON});
    rules.AddApply({inFolder, kFileTitle.Name(), false, &HasNumber, texts.noNumberMessage, kNamingCaption, IDC_TITLE});
    // The folder is tested twice under the same condition: here for emptiness with the page's
    // plain message, then by FolderUsable with kFolderHint added.
    rules.AddApply({inFolder, kFilePath.Name(), false, CPageRules::NotEmpty(), texts.pathMessage, kPathCaption,
                    IDC_PATH});
    rules.AddApply({inFolder, kFilePath.Name(), false, &FolderUsable, std::wstring(texts.pathMessage) + kFolderHint,
                    kPathCaption, IDC_PATH});
    rules.AddApply({inFolder, kFileTitle.Name(), false, &TitleUsable,
                    NamingError(texts) + kTitleHint, kNamingCaption, IDC_TITLE});
}

std::wstring CNamingPageRules::CheckChosenFolder(const std::wstring& folder)
{
    // Compares the length in wchar_t units against MaxText, the cap the path field also has. An
    // empty answer means the folder is taken.
    if (folder.size() > CDataExchange::MaxText)
        return kLongFolder;
    return L"";
}
