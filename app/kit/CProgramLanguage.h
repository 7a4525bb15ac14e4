#pragma once
#include <string>

// The program speaks Simplified Chinese whatever the desktop's language:
// the toolkits' own words (the buttons of message boxes, the file chooser,
// the colour picker) come from their catalogs, wxWidgets' from wx3.2-i18n
// and GTK's from its own, in Chinese. Numbers keep the locale they had.
class CProgramLanguage
{
public:
    // Before the toolkit starts. gettext (GTK's catalogs) reads LANGUAGE but
    // ignores it while the messages locale is "C"; C.UTF-8, which every
    // glibc since 2.35 holds, lets it through without a Chinese locale
    // being generated on the machine. The character type becomes UTF-8
    // when it was another (the C locale's ASCII): the catalogs' Chinese, the
    // C library's and GLib's texts included, would reach the person and the
    // terminal as "?" otherwise. Fontconfig is told the language too, since
    // with none from the locale it draws Chinese with Japanese shapes.
    static void BeforeToolkit();
    // Once wxWidgets is up: its own catalog in Chinese. false when the
    // catalog is not installed (the words then stay wxWidgets' own).
    static bool LoadToolkitCatalog();

    // The language gettext is told to use.
    static constexpr const char* kLanguage = "zh_CN";
    // The language fontconfig is told to prefer faces for.
    static constexpr const char* kFontLanguage = "zh-cn";
    // Hold the desktop's LANGUAGE and FC_LANG ("" when it had none) once
    // they are replaced, for the programs CProcessStarter starts.
    static constexpr const char* kDesktopLanguage = "RUNVALE_DESKTOP_LANGUAGE";
    static constexpr const char* kDesktopFontLanguage = "RUNVALE_DESKTOP_FC_LANG";

private:
    // Whether the process's locale of category is the C or POSIX locale.
    static bool IsPlain(int category);
};
