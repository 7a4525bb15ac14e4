/*
 * Turns a list of layouts and their sheets into archive bytes and back. Write puts each count
 * before its records. Read checks each count with ReadCount against the bytes left before looping,
 * builds the list in a local vector and hands it over only when every record read whole. ReadFile
 * adds a bounded file read that does not follow links.
 */
#include <archive/CPlotList.h>

#include <archive/CArchive.h>
#include <base/CFilePath.h>

#include <fcntl.h>

namespace
{
// A count of records of at least minSize bytes each that the bytes left can hold.
bool ReadCount(CArchive& archive, std::size_t minSize, std::int32_t& count)
{
    if (!archive.ReadInt(count))
        return false;
    if (count < 0)
        count = 0;
    // The bytes left are divided rather than the count multiplied, so the test cannot overflow:
    // with 100 bytes left and 33 per sheet, at most 3 sheets pass.
    return static_cast<std::size_t>(count) <= archive.GetLeft() / minSize;
}

// Thirty-three bytes is the least a sheet takes: four 8-byte doubles and a one-byte name prefix.
bool ReadFrame(CArchive& archive, CPlotFrameInfo& frame)
{
    return archive.ReadDouble(frame.x1) && archive.ReadDouble(frame.y1) && archive.ReadDouble(frame.x2) &&
           archive.ReadDouble(frame.y2) && archive.ReadString(frame.m_strFileName);
}
}

bool CPlotList::Write(const std::vector<CPlotLayoutInfo>& layouts, bool wide, std::string& bytes,
                      std::wstring& error)
{
    CArchive archive;
    archive.WriteInt(static_cast<std::int32_t>(layouts.size()));
    for (const CPlotLayoutInfo& layout : layouts)
    {
        archive.WriteInt(layout.m_nKey);
        archive.WriteInt(static_cast<std::int32_t>(layout.m_frames.size()));
        for (const CPlotFrameInfo& frame : layout.m_frames)
        {
            for (double value : {frame.x1, frame.y1, frame.x2, frame.y2})
                archive.WriteDouble(value);
            if (!archive.WriteString(frame.m_strFileName, wide))
            {
                error = L"打印文件名“" + frame.m_strFileName + L"”无法用 GBK 写出";
                return false;
            }
        }
    }
    bytes = archive.GetBytes();
    return true;
}

bool CPlotList::Read(const std::string& bytes, std::vector<CPlotLayoutInfo>& layouts, std::wstring& error)
{
    layouts.clear();
    CArchive archive(bytes);
    std::int32_t layoutCount = 0;
    bool whole = ReadCount(archive, kMinLayoutSize, layoutCount);
    std::vector<CPlotLayoutInfo> read;
    for (std::int32_t i = 0; whole && i < layoutCount; ++i)
    {
        CPlotLayoutInfo layout;
        std::int32_t frameCount = 0;
        whole = archive.ReadInt(layout.m_nKey) && ReadCount(archive, kMinFrameSize, frameCount);
        for (std::int32_t k = 0; whole && k < frameCount; ++k)
        {
            CPlotFrameInfo frame;
            whole = ReadFrame(archive, frame);
            // A sheet that failed is still pushed, but whole is then false and read is dropped
            // below.
            layout.m_frames.push_back(std::move(frame));
        }
        read.push_back(std::move(layout));
    }
    if (!whole)
    {
        error = L"打印列表不完整";
        return false;
    }
    layouts = std::move(read);
    return true;
}

bool CPlotList::ReadFile(const std::wstring& path, std::vector<CPlotLayoutInfo>& layouts, std::wstring& error)
{
    layouts.clear();
    std::string bytes;
    if (!CFilePath::ReadRegular(path, kMaxFileSize, bytes, error, O_NOFOLLOW))
    {
        error = L"无法读取打印列表“" + path + L"”：" + error;
        return false;
    }
    return Read(bytes, layouts, error);
}
