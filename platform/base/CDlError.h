#pragma once

#include <string>

// What the dynamic loader said when it refused a module, said again in
// Chinese: glibc words its reasons in English whatever the desktop's locale,
// and they reach a person in a load error box or a job's row. The names in
// them (a file, a symbol, a version) are kept as they are, in quotes.
class CDlError
{
public:
    // dlerrorText is what dlerror() gave (null when it gave nothing); module
    // is the native path that was handed to dlopen, which the caller names
    // itself, so it is dropped from the front of the reason. A phrase the
    // loader has not been seen to use is passed on as it stands.
    static std::wstring Reason(const char* dlerrorText, const std::string& module = {});

private:
    static std::wstring Phrase(const std::string& message);
    static std::wstring Quoted(const std::string& name);
};
