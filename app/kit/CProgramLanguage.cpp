#include <kit/CProgramLanguage.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

extern char** environ;

namespace
{
// The variables this program replaces for itself, with where the desktop's
// value is kept.
struct Replaced
{
    const char* variable;
    const char* marker;
};
constexpr Replaced kReplaced[] = {
    {"LANGUAGE", CProgramLanguage::kDesktopLanguage},
    {"FC_LANG", CProgramLanguage::kDesktopFontLanguage},
};
} // namespace

void CProgramLanguage::Replace(const char* variable, const char* marker, const char* value)
{
    // The first value is the desktop's; a second start in this process keeps it.
    const char* desktop = std::getenv(variable);
    ::setenv(marker, desktop ? desktop : "", 0);
    ::setenv(variable, value, 1);
}

bool CProgramLanguage::IsPlain(int category)
{
    const char* locale = std::setlocale(category, nullptr);
    return !locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

void CProgramLanguage::BeforeToolkit()
{
    Replace("LANGUAGE", kDesktopLanguage, kLanguage);
    Replace("FC_LANG", kDesktopFontLanguage, kFontLanguage);
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && !std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "zh_CN.UTF-8");
    if (IsPlain(LC_MESSAGES) && !std::setlocale(LC_MESSAGES, "C.UTF-8"))
        std::setlocale(LC_MESSAGES, "zh_CN.UTF-8");
}

bool CProgramLanguage::LoadToolkitCatalog()
{
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_CHINESE_SIMPLIFIED);
    const bool loaded = translations->AddStdCatalog();
    wxTranslations::Set(translations);
    return loaded;
}

std::vector<std::string> CProgramLanguage::DesktopEnvironment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable)
    {
        const std::string entry = *variable;
        bool replaced = false;
        for (const Replaced& each : kReplaced)
            replaced = replaced || (std::getenv(each.marker) && (entry.starts_with(std::string(each.variable) + "=") ||
                                                                 entry.starts_with(std::string(each.marker) + "=")));
        if (!replaced)
            variables.push_back(entry);
    }
    for (const Replaced& each : kReplaced)
    {
        const char* desktop = std::getenv(each.marker);
        if (desktop && *desktop)
            variables.push_back(std::string(each.variable) + "=" + desktop);
    }
    return variables;
}
