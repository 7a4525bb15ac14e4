/*
 * Names and writes one file per frame. Sheets are numbered by PageIndex, which is read from the
 * profile, kept non-negative, advanced once per numbered sheet and written back by the destructor,
 * so the next drawing continues the sequence. WriteSheets checks the naming once and then walks
 * every layout's frames. For each sheet it builds the name, takes the number, skips a taken or
 * unwritable name, zooms to the window and calls the writer. It then judges success by whether the
 * file exists, and WriteFailures stores the counts and the first system reason at the end.
 */
#include <framework/BatOutputBase.h>

#include <cadhost/AcApDocManager.h>
#include <cadhost/AcEdApi.h>
#include <base/CFilePath.h>
#include <base/COutputFileName.h>

#include <shared/NamingProfile.h>

#include <limits>

BatOutputBase::~BatOutputBase()
{
    // Stored on destruction so that the next drawing's ReadPageIndex starts where this run
    // stopped.
    WriteProfileInt(kPageIndex.Name(), PageIndex);
}

std::span<const CProfileBinding<BatOutputBase>> BatOutputBase::NamingBindings()
{
    static constexpr CProfileBinding<BatOutputBase> bindings[] = {
        {kNamingBlock.Field(L"IndexType"), &BatOutputBase::IndexType},
        {kNamingBlock.Field(L"FileTitle"), &BatOutputBase::FileTitle},
        {kNamingBlock.Field(L"FilePath"), &BatOutputBase::FilePath},
    };
    // Checked at compile time against kNamingBlock, so a block change this table no longer matches
    // stops the build.
    static_assert(CProfileBinding<BatOutputBase>::Covers(kNamingBlock, bindings));
    return bindings;
}

void BatOutputBase::ReadNamingParameters()
{
    ReadProfileBindings(*this, NamingBindings());
}

void BatOutputBase::ReadPageIndex()
{
    ReadProfileInt(kPageIndex.Name(), PageIndex, kPageIndex.nDefault);
    // Numbers start at 0 whatever the profile says.
    if (PageIndex < 0)
        PageIndex = 0;
}

bool BatOutputBase::CanNumberSheet() const
{
    // A sheet is numbered only while the increment in WriteSheets cannot overflow. For example,
    // 2147483646 passes and becomes 2147483647, and the next sheet is refused.
    if (PageIndex < std::numeric_limits<int>::max())
        return true;
    acutPrintf(L"图框编号已到上限%d，此图框不输出。\n", PageIndex);
    return false;
}

std::wstring BatOutputBase::OutputFileName(const std::wstring& extension) const
{
    const AcApDocument* document = acDocManager->curDocument();
    // With no current document, the drawing's file name is passed as empty.
    return COutputFileName::Make(IndexType, FilePath, FileTitle, PageIndex, extension, document ? document->fileName() : L"");
}

bool BatOutputBase::WriteSheets(const std::wstring& extension, const WriteSheet& write)
{
    // When the naming check fails, no sheet is numbered, the unchanged counts are still written,
    // and true is returned because the layouts were listed.
    if (std::wstring why = COutputFileName::CheckNaming(IndexType, FilePath, FileTitle); !why.empty())
    {
        acutPrintf(L"%s，不输出文件。\n", why);
        WriteFailures();
        return true;
    }
    const bool walked = WalkLayouts([&](int) {
        for (size_t k = 0; k < m_LowerCorners.size(); ++k)
        {
            AcGePoint3d lower;
            AcGePoint3d upper;
            // A sheet past the last number is counted as failed and takes no number.
            if (!CanNumberSheet())
            {
                ++FailCount;
                continue;
            }
            GetFrameWindow(k, lower, upper);
            // The name uses the number before the increment, and the increment happens even if
            // this sheet then fails. For example, PageIndex 5 names this sheet and leaves 6, so a
            // later sheet never reuses a failed sheet's name.
            const std::wstring name = OutputFileName(extension);
            ++PageIndex;
            if (CFilePath::ExistsNoFollow(name))
            {
                acutPrintf(L"“%s”已存在，这一页没有输出。\n", name);
                ++FailCount;
                ++TakenCount;
                continue;
            }
            // The host would make the whole file and then fail to name it,
            // saying why on a command line nobody sees.
            if (std::wstring why = CFilePath::WhyNoNewFile(name); !why.empty())
            {
                acutPrintf(L"无法写入“%s”：%s，这一页没有输出。\n", name, why);
                ++FailCount;
                // Only the first sheet's reason is kept.
                if (FailReason.empty())
                    FailReason = why;
                continue;
            }
            acedCommand({L"zoom", lower, upper});
            write(lower, upper, name);
            // Success is judged by the file appearing, because write returns nothing.
            if (CFilePath::ExistsNoFollow(name))
                continue;
            ++FailCount;
            // The window's emptiness is tested only after a failure, to choose the message. The
            // turned-frame message wins over the reference message, and EmptyCount counts every
            // empty window whether or not a message was printed.
            const bool empty = WindowIsEmpty(lower, upper);
            if (IsTurnedFrame(k))
                acutPrintf(L"“%s”的图框是转动或翻转插入的块参照，图框范围按未转动的块计算，窗口选不到它，这一页没有输出。\n",
                           name);
            else if (empty && IsReferenceFrame())
                acutPrintf(L"“%s”的图框块参照的选择范围大于图框范围（参照的属性或不打印图层上的文字伸到了图框外），"
                           L"窗口选不到它，这一页没有输出。\n",
                           name);
            if (empty)
                ++EmptyCount;
        }
    });
    // The counts are written even when the walk fails, and the result is the walk's.
    WriteFailures();
    return walked;
}

void BatOutputBase::WriteFailures()
{
    WriteResult(kSheetFileBlock.Field(L"FailCount"), FailCount);
    WriteResult(kSheetFileBlock.Field(L"TakenCount"), TakenCount);
    WriteResult(kSheetFileBlock.Field(L"EmptyCount"), EmptyCount);
    WriteResult(kSheetFileBlock.Field(L"FailReason"), FailReason);
}

bool BatOutputBase::WindowIsEmpty(const AcGePoint3d& lower, const AcGePoint3d& upper)
{
    ads_point first = {lower.x, lower.y, lower.z};
    ads_point second = {upper.x, upper.y, upper.z};
    ads_name set;
    // Any result other than RTNORM, which includes a window that selects nothing, reads as empty.
    if (acedSSGet(L"W", first, second, nullptr, set) != RTNORM)
        return true;
    int length = 0;
    const bool empty = acedSSLength(set, &length) != RTNORM || length == 0;
    // The set is freed only here, because it exists only after a successful acedSSGet.
    acedSSFree(set);
    return empty;
}
