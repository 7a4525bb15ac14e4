#pragma once

#include <string>

// A system library a seldom used command loads by its soname when it first
// needs it, instead of the program linking it: every library linked costs
// every start its symbol lookups in the dynamic loader. The functions are
// bound by name into pointers of the library's own declared types.
class CLoadedLibrary
{
public:
    // what: the library's kind, as a message names it ("网络传输库").
    CLoadedLibrary(const char* soname, const wchar_t* what);
    ~CLoadedLibrary();
    CLoadedLibrary(const CLoadedLibrary&) = delete;
    CLoadedLibrary& operator=(const CLoadedLibrary&) = delete;

    // Loads the library (once); false with the reason in Chinese.
    bool Open(std::wstring& error);

    // function set to the library's name, once opened; false with the reason
    // in Chinese when it has none.
    template <typename Function>
    bool Bind(const char* name, Function& function, std::wstring& error) const
    {
        function = reinterpret_cast<Function>(Symbol(name));
        if (function)
            return true;
        error = Missing(name);
        return false;
    }

private:
    void* Symbol(const char* name) const;
    std::wstring Missing(const char* name) const;

    std::string m_strSoname;
    std::wstring m_strWhat;
    void* m_pModule = nullptr;
};
