#pragma once
#include <string>

class CPageRules;

// The output dialog's file name, checked on OK: one must be given, and a
// typed one must name its folder, as its tip says ("含路径"): a bare name
// would land in whatever folder the program happens to run in.
class COutputResultRules
{
public:
    enum
    {
        IDC_FILE_NAME = 1178,
        IDC_CHOOSE_FILE = 1179,
        IDC_FORMAT_RESULT = 1181,
        IDC_FORMAT_NAME = 1182,
        IDC_FORMAT_PATH = 1183,
    };

    static const wchar_t* const kFileName;
    static const wchar_t* const kFormat;

    virtual ~COutputResultRules() = default;

    // The name's rows: an empty one, then one without its folder.
    static void AddRules(CPageRules& rules);
    // Whether name starts at the root, taken as typed.
    static bool IsFullPath(const std::wstring& name);
};
