/*
 * Before the toolkit starts, sets up the process's language environment and locale for Chinese.
 * After wxWidgets starts, loads wxWidgets' own catalog in Simplified Chinese.
 */
#include <kit/CProgramLanguage.h>

#include <base/CProcessStarter.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

bool CProgramLanguage::IsPlain(int category)
{
    const char* locale = std::setlocale(category, nullptr);
    return !locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

void CProgramLanguage::BeforeToolkit()
{
    CProcessStarter::ReplaceForProgram("LANGUAGE", kLanguage);
    CProcessStarter::ReplaceForProgram("FC_LANG", kFontLanguage);
    // The C.UTF-8 locale is tried first. zh_CN.UTF-8 is used only when the machine lacks it.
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
    // This is set even when the catalog failed to load, so the language choice stays in effect.
    wxTranslations::Set(translations);
    return loaded;
}
