/*
 * Streams a render straight into CHostOutputFile. The fill callback passes each piece the engine
 * makes to the file's writer, and the reporting of a failure is split between this code and the
 * file.
 */
#include <cadhost/CHostPictureFile.h>

#include <cadhost/CHostEditor.h>
#include <cadhost/CHostOutputFile.h>
#include <render/CRenderEngine.h>

#include <set>

bool CHostPictureFile::Write(CHostEditor& editor, const std::wstring& path, const CRenderRequest& request,
                             const Messages& messages, bool replace)
{
    return CHostOutputFile::Write(
        editor, path,
        [&](const CHostOutputFile::Piece& piece) {
            std::set<std::wstring> skipped;
            std::wstring error;
            bool refused = false;
            const bool rendered = CRenderEngine::Render(
                request,
                [&](const char* data, size_t size) {
                    // Records that the file, not the engine, stopped the render, so only the
                    // file's error is printed.
                    refused = !piece(data, size);
                    return !refused;
                },
                skipped, error);
            // A piece the file refused is the file's to explain.
            if (!rendered && !refused)
                editor.Printf(messages.cannot, messages.subject, error);
            // Left-out kinds are printed once rendering succeeds, before the file is committed.
            if (rendered)
                for (const std::wstring& kind : skipped)
                    editor.Printf(messages.leftOut, kind);
            return rendered;
        },
        replace);
}
