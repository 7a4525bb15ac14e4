#pragma once
#include <render/CRenderRequest.h>

#include <string>

class CHostEditor;

// A picture drawn straight into its output file as the engine makes it, so
// a large page never lies in memory whole; a picture that fails part-way
// leaves no file. What the engine left out is listed on the command line.
class CHostPictureFile
{
public:
    virtual ~CHostPictureFile() = default;

    // The command line's words for one kind of output: cannot ("无法输出
    // “%s”：%s", the subject and the engine's reason) and leftOut ("未输出的
    // 对象：%s").
    struct Messages
    {
        const wchar_t* cannot;
        std::wstring subject;
        const wchar_t* leftOut;
    };

    // replace as CHostOutputFile::Write takes it; the command line says why
    // when false.
    static bool Write(CHostEditor& editor, const std::wstring& path, const CRenderRequest& request,
                      const Messages& messages, bool replace = false);
};
