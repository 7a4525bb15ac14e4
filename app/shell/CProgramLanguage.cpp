/*
 * Sets the process language before the toolkit starts, then installs wxWidgets' own Simplified
 * Chinese catalog.
 */
#include <shell/CProgramLanguage.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

void CProgramLanguage::BeforeToolkit()
{
    ::setenv("LANGUAGE", kLanguage, 1);
    // Passing nullptr only queries the category. A real locale the user chose is kept; only an
    // unset, "C" or "POSIX" one is replaced.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && std::strcmp(messages, "C") != 0 && std::strcmp(messages, "POSIX") != 0)
        return;
    // C.UTF-8 is tried first, and zh_CN.UTF-8 only when that is not available.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
        std::setlocale(LC_MESSAGES, "zh_CN.UTF-8");
}

bool CProgramLanguage::LoadToolkitCatalog()
{
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_CHINESE_SIMPLIFIED);
    const bool loaded = translations->AddStdCatalog();
    // wxTranslations::Set takes ownership, and the object is installed even when no catalog
    // loaded; the result only reports that.
    wxTranslations::Set(translations);
    return loaded;
}
