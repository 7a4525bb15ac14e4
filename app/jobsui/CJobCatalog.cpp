/*
 * Holds the static table of batch operations in menu order and finds a row by its command id. Each
 * row's make and makeSheet are instances of the private templates, so the table stores plain
 * function pointers and builds nothing until a row is used. The array is a function-local static
 * built on the first call, and the span that Entries returns stays valid from then on. Rows that
 * stop early take the Entry defaults: preview saving has no profile and no sheet, and only the
 * plot row reports to the plot progress dialog. File numbering is the only files-only row and has
 * no profile.
 */
#include <jobsui/CJobCatalog.h>

#include <jobsui/CDefCmdSheet.h>
#include <jobsui/CFileNumberSheet.h>
#include <jobsui/CBlockReplaceSheet.h>
#include <jobsui/CCatalogSheet.h>
#include <jobsui/CEditStyleSheet.h>
#include <jobsui/CEditTextSheet.h>
#include <jobsui/CExportSheet.h>
#include <jobsui/CFrameCountSheet.h>
#include <jobsui/CFrameFormulaSheet.h>
#include <jobsui/CFrameSymbolSheet.h>
#include <jobsui/CMarkSheet.h>
#include <jobsui/CPlotSheet.h>
#include <jobsui/CSplitSheet.h>
#include <jobsui/CTextReplaceSheet.h>
#include <jobsui/CPurgeSheet.h>
#include <jobsui/CRunCommandSheet.h>
#include <jobsui/CXrefSheet.h>

#include <jobs/CBlockReplaceJob.h>
#include <jobs/CCatalogJob.h>
#include <jobs/CDefCmdJob.h>
#include <jobs/CEditStyleJob.h>
#include <jobs/CEditTextJob.h>
#include <jobs/CExportJob.h>
#include <jobs/CFileNumberJob.h>
#include <jobs/CFrameCountJob.h>
#include <jobs/CFrameFormulaJob.h>
#include <jobs/CFrameSymbolJob.h>
#include <jobs/CMarkJob.h>
#include <jobs/CPlotJob.h>
#include <jobs/CPreviewSaveJob.h>
#include <jobs/CPurgeJob.h>
#include <jobs/CRunCmdJob.h>
#include <jobs/CSplitJob.h>
#include <jobs/CTextReplaceJob.h>
#include <jobs/CXrefJob.h>
#include <shared/BlockReplaceProfile.h>
#include <shared/CatalogProfile.h>
#include <shared/DefCmdProfile.h>
#include <shared/ExportProfile.h>
#include <shared/FrameFormulaProfile.h>
#include <shared/FrameSymbolProfile.h>
#include <shared/MarkProfile.h>
#include <shared/PlotProfile.h>
#include <shared/PurgeProfile.h>
#include <shared/ReplaceProfile.h>
#include <shared/RunCmdProfile.h>
#include <shared/SplitProfile.h>
#include <shared/StyleProfile.h>
#include <shared/TextProfile.h>
#include <shared/TotalProfile.h>
#include <shared/XrefProfile.h>

// For sheets built from the parent window alone; the job argument is there only to fit SheetMaker.
template <class Sheet>
std::unique_ptr<CJobSheet> CJobCatalog::MakeSheet(wxWindow* parent, CBatchJob&)
{
    // The job is not passed on, so a sheet made here cannot ask its job anything.
    return std::make_unique<Sheet>(parent);
}

// For sheets that need their job, as the plot sheet does to ask for the host's device and page
// names.
template <class Sheet>
std::unique_ptr<CJobSheet> CJobCatalog::MakeJobSheet(wxWindow* parent, CBatchJob& job)
{
    // The job's address comes first, then the parent window.
    return std::make_unique<Sheet>(&job, parent);
}

// In the order of the operations menu; then the edit menu's one. Preview
// saving asks nothing and has no sheet.
std::span<const CJobCatalog::Entry> CJobCatalog::Entries()
{
    // clang-format off
    static const Entry entries[] = {
        {32786, L"打印图形文件(&P)", nullptr, &kPlotProfile, &Make<CPlotJob>, false, &MakeJobSheet<CPlotSheet>, kPlotProgress},
        {32815, L"统计图幅个数(&N)", nullptr, &kTotalProfile, &Make<CFrameCountJob>, false, &MakeSheet<CFrameCountSheet>},
        {32800, L"拆分图形文件(&E)", nullptr, &kSplitProfile, &Make<CSplitJob>, false, &MakeSheet<CSplitSheet>},
        {32794, L"输出图形文件(&E)", nullptr, &kExportProfile, &Make<CExportJob>, false, &MakeSheet<CExportSheet>},
        {32816, L"符号表达式(&M)", L"图幅信息处理", &kFrameSymbolProfile, &Make<CFrameSymbolJob>, false, &MakeSheet<CFrameSymbolSheet>},
        {32868, L"公式表达式(&D)", L"图幅信息处理", &kFrameFormulaProfile, &Make<CFrameFormulaJob>, false, &MakeSheet<CFrameFormulaSheet>},
        {32846, L"批量处理签名(&A)", L"批量处理签名", &kMarkProfile, &Make<CMarkJob>, false, &MakeSheet<CMarkSheet>},
        {32809, L"提取图纸目录(&C)", nullptr, &kCatalogProfile, &Make<CCatalogJob>, false, &MakeSheet<CCatalogSheet>},
        {32775, L"清理图形文件(&U)", L"清理图形文件", &kPurgeProfile, &Make<CPurgeJob>, false, &MakeSheet<CPurgeSheet>},
        {32845, L"文件预览保存(&V)", L"文件预览保存", nullptr, &Make<CPreviewSaveJob>},
        {32803, L"外部参照管理(&X)", L"外部参照管理", &kXrefProfile, &Make<CXrefJob>, false, &MakeSheet<CXrefSheet>},
        {32867, L"批量替换图块(&B)", L"批量替换图块", &kBlockReplaceProfile, &Make<CBlockReplaceJob>, false, &MakeSheet<CBlockReplaceSheet>},
        {32798, L"替换文本内容(&T)", L"替换文本内容", &kReplaceProfile, &Make<CTextReplaceJob>, false, &MakeSheet<CTextReplaceSheet>},
        {32865, L"修改文本样式(&S)", L"修改文本样式", &kStyleProfile, &Make<CEditStyleJob>, false, &MakeSheet<CEditStyleSheet>},
        {32866, L"修改单行文本(&G)", L"修改单行文本", &kTextProfile, &Make<CEditTextJob>, false, &MakeSheet<CEditTextSheet>},
        {32795, L"运行指定命令(&R)", nullptr, &kRunCmdProfile, &Make<CRunCmdJob>, false, &MakeSheet<CRunCommandSheet>},
        {32796, L"用户定制命令(&D)", nullptr, &kDefCmdProfile, &Make<CDefCmdJob>, false, &MakeSheet<CDefCmdSheet>},
        {32813, L"增加文件序号(&N)", nullptr, nullptr, &Make<CFileNumberJob>, true, &MakeSheet<CFileNumberSheet>},
    };
    // clang-format on
    return entries;
}

// A linear search over the eighteen rows. The menu ids in the table are all distinct, so at most
// one row can match.
const CJobCatalog::Entry* CJobCatalog::Find(int menuId)
{
    for (const Entry& entry : Entries())
        if (entry.nMenuId == menuId)
            return &entry;
    // An id that is not in the table, such as any other menu command, gives null.
    return nullptr;
}
