#include <dxf/CDxfWriter.h>

#include <dxf/CDxfDocument.h>
#include <base/CFileDescriptor.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Pieces are gathered up to this size before a write; long runs of the
// file's own bytes go to the file directly.
const size_t kBufferSize = 256 * 1024;
}

CDxfWriter::CDxfWriter(const CDxfDocument& doc, CSafeFile* file, std::string* out)
    : m_doc(doc), m_pFile(file), m_pOut(out)
{
    if (m_pFile)
        m_buffer.reserve(kBufferSize);
}

std::string CDxfWriter::ToBytes(const CDxfDocument& doc)
{
    std::string out;
    out.reserve(doc.m_strData.size() + 4096);
    CDxfWriter writer(doc, nullptr, &out);
    writer.WriteAll();
    return out;
}

bool CDxfWriter::Save(const CDxfDocument& doc, const std::wstring& path, bool keepBackup, CDxfError& error)
{
    error = CDxfError();
    error.SetFile(path);
    auto fail = [&](const std::wstring& message) {
        error = CDxfError(CDxfError::None, 0, message);
        error.SetFile(path);
        return false;
    };
    if (!doc.IsComplete())
        return fail(L"没有完整的图形可以保存");
    CSafeFile file;
    if (!file.Open(path))
        return fail(L"图形无法保存：" + file.GetError());
    CDxfWriter writer(doc, &file, nullptr);
    if (!writer.WriteAll())
    {
        std::wstring why = file.GetError();
        file.Abort();
        return fail(L"图形无法保存：" + why);
    }
    std::wstring why;
    if (keepBackup && !MakeBackup(path, why))
    {
        file.Abort();
        return fail(L"无法备份原来的文件，图形没有保存：" + why);
    }
    if (!file.Commit())
        return fail(L"图形无法保存：" + file.GetError());
    return true;
}

bool CDxfWriter::WriteAll()
{
    const CDxfDocument& doc = m_doc;
    doc.SyncSeed();
    WriteFileBytes(0, doc.m_nPrefixLen);
    if (doc.m_pPreamble)
        WriteObject(*doc.m_pPreamble);
    for (const auto& section : doc.m_sections)
    {
        WriteObject(section->GetHead());
        for (const CDxfObject* obj : section->GetObjects())
            WriteObject(*obj);
        if (section->GetEnd())
            WriteObject(*section->GetEnd());
    }
    if (doc.m_pEof)
        WriteObject(*doc.m_pEof);
    WriteFileBytes(doc.m_nTailPos, doc.m_strData.size());
    FlushRun();
    FlushBuffer();
    return !m_bFailed;
}

// An object nobody changed is one range of the file's bytes, and objects that
// follow each other in the file join into one run, so a drawing with few
// changes is written in a few large pieces.
void CDxfWriter::WriteObject(const CDxfObject& obj)
{
    if (obj.GetCount() == 0)
        return;
    if (!obj.IsModified())
    {
        const CDxfTag& first = obj.Tag(0);
        const CDxfTag& last = obj.Tag(obj.GetCount() - 1);
        WriteFileBytes(first.GetPos(), last.GetPos() + last.GetSize());
        return;
    }
    for (const CDxfTag& tag : obj)
    {
        if (!tag.IsEdited())
        {
            WriteFileBytes(tag.GetPos(), tag.GetPos() + tag.GetSize());
            continue;
        }
        FlushRun();
        std::string_view bytes = m_doc.TagBytes(tag);
        Emit(bytes.data(), bytes.size());
    }
}

void CDxfWriter::WriteFileBytes(size_t begin, size_t end)
{
    if (begin >= end)
        return;
    if (begin != m_nRunEnd)
    {
        FlushRun();
        m_nRunBegin = begin;
    }
    m_nRunEnd = end;
}

void CDxfWriter::FlushRun()
{
    if (m_nRunEnd > m_nRunBegin)
        Emit(m_doc.m_strData.data() + m_nRunBegin, m_nRunEnd - m_nRunBegin);
    m_nRunBegin = m_nRunEnd = 0;
}

void CDxfWriter::Emit(const char* data, size_t size)
{
    if (m_pOut)
    {
        m_pOut->append(data, size);
        return;
    }
    if (m_bFailed)
        return;
    if (m_buffer.size() + size <= kBufferSize)
    {
        m_buffer.append(data, size);
        return;
    }
    FlushBuffer();
    if (size < kBufferSize)
        m_buffer.append(data, size);
    else if (!m_pFile->Write(data, size))
        m_bFailed = true;
}

void CDxfWriter::FlushBuffer()
{
    if (!m_pFile || m_buffer.empty())
        return;
    if (!m_bFailed && !m_pFile->Write(m_buffer.data(), m_buffer.size()))
        m_bFailed = true;
    m_buffer.clear();
}

// The previous file becomes <name>.bak by a second hard link, which costs no
// copy and leaves the bytes exactly as they were; where the file system has no
// hard links, the bytes are copied (safely) instead.
bool CDxfWriter::MakeBackup(const std::wstring& path, std::wstring& error)
{
    std::wstring bak = CFilePath::RemoveExtension(path) + L".bak";
    std::string target = CFilePath::Native(path);
    struct stat st;
    if (bak == path || stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;   // nothing to keep
    std::string nativeBak = CFilePath::Native(bak);
    // The backup replaces an old backup only, never a FIFO, device or folder
    // that happens to bear its name, nor one made read-only to be kept,
    // which the rename would replace whatever its mode says.
    if (stat(nativeBak.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0))
    {
        error = L"“" + bak + L"”" +
                (S_ISREG(st.st_mode) ? L"是只读文件" : L"不是普通文件，而是" + CFilePath::KindText(st.st_mode));
        return false;
    }
    std::string temp = nativeBak + ".tmp" + std::to_string(getpid());
    unlink(temp.c_str());
    // A drawing reached through a symbolic link is saved through it, so the
    // backup holds the bytes of the file the link names.
    if (linkat(AT_FDCWD, target.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
    {
        if (rename(temp.c_str(), nativeBak.c_str()) == 0)
            return true;
        int err = errno;
        unlink(temp.c_str());
        error = CFilePath::ErrnoText(err);
        return false;
    }
    return CopyFile(target, bak, error);
}

bool CDxfWriter::CopyFile(const std::string& from, const std::wstring& to, std::wstring& error)
{
    CFileDescriptor fd(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
    {
        error = CFilePath::ErrnoText(errno);
        return false;
    }
    CSafeFile out;
    bool ok = out.Open(to);
    std::string chunk(kBufferSize, '\0');
    while (ok)
    {
        ssize_t n = read(fd.Get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            if (!ok)
                error = CFilePath::ErrnoText(errno);
            break;
        }
        ok = out.Write(chunk.data(), static_cast<size_t>(n));
    }
    fd.Close();
    ok = ok && out.Commit();
    if (!ok && error.empty())
        error = out.GetError();
    return ok;
}
