#include <kit/CProgramLanguage.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

extern char** environ;

void CProgramLanguage::BeforeToolkit()
{
    // The first value is the desktop's; a second start in this process keeps it.
    const char* desktop = std::getenv("LANGUAGE");
    ::setenv(kDesktopLanguage, desktop ? desktop : "", 0);
    ::setenv("LANGUAGE", kLanguage, 1);
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && std::strcmp(messages, "C") != 0 && std::strcmp(messages, "POSIX") != 0)
        return;
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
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
    const char* desktop = std::getenv(kDesktopLanguage);
    const std::string language = std::string("LANGUAGE=");
    const std::string marker = std::string(kDesktopLanguage) + "=";
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable)
    {
        const std::string entry = *variable;
        if (desktop && (entry.starts_with(language) || entry.starts_with(marker)))
            continue;
        variables.push_back(entry);
    }
    if (desktop && *desktop)
        variables.push_back(language + desktop);
    return variables;
}
