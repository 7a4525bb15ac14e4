/*
 * Writes output files through CSafeFile and reports each refusal or failure on the editor's
 * command line. The byte-string Write wraps its bytes in a fill that hands over one piece. Resolve
 * anchors relative output names to the drawing's folder.
 */
#include <cadhost/CHostOutputFile.h>

#include <cadhost/CHostEditor.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>

bool CHostOutputFile::Refused(CHostEditor& editor, const std::wstring& path)
{
    // ExistsNoFollow does not follow links, so a dangling symbolic link also counts as a taken
    // name.
    if (!CFilePath::ExistsNoFollow(path))
        return false;
    editor.Printf(L"“%s”已存在，不替换。\n", path);
    return true;
}

bool CHostOutputFile::Write(CHostEditor& editor, const std::wstring& path, const std::string& bytes)
{
    return Write(editor, path, [&bytes](const Piece& piece) { return piece(bytes.data(), bytes.size()); });
}

bool CHostOutputFile::Write(CHostEditor& editor, const std::wstring& path, const std::function<bool(const Piece&)>& fill,
                            bool replace)
{
    if (!replace && Refused(editor, path))
        return false;
    // Even a name of its own is only plotted over as a file: through a link
    // the plot would replace whatever the link leads to.
    if (replace && CFilePath::IsLink(path))
    {
        editor.Printf(L"“%s”是符号链接，不替换。\n", path);
        return false;
    }
    CSafeFile file;
    bool filled = false;
    if (file.Open(path))
    {
        filled = fill([&file](const char* data, size_t size) { return file.Write(data, size); });
        // Fill failed but the file reported no error, so fill has already said why; printing again
        // would give the message twice.
        if (!filled && file.GetError().empty())
            return false;
    }
    // A failed Open also reaches this point, with filled still false, and prints the file's own
    // error. Commit gets !replace, the same choice that decided the checks above.
    if (!filled || !file.Commit(!replace))
    {
        editor.Printf(L"无法写入“%s”：%s\n", path, file.GetError());
        return false;
    }
    return true;
}

std::wstring CHostOutputFile::Resolve(const std::wstring& name, const std::wstring& drawing)
{
    // Empty and absolute names pass unchanged; "out.pdf" for a drawing in folder /p becomes /p
    // joined with out.pdf.
    if (name.empty() || name.front() == L'/')
        return name;
    return CFilePath::Join(CFilePath::GetFolder(drawing), name);
}
