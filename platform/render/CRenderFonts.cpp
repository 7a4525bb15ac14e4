/*
 * Chooses the installed font family names that draw text. The face AcDbTextMetrics reports picks
 * the serif or the sans family and its fallback. FamilyHaving asks fontconfig, as a last resort,
 * which family it would use for one character.
 */
#include <render/CRenderFonts.h>

#include <acdb/AcDbTextMetrics.h>

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace
{
struct PatternFree
{
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree
{
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetFree
{
    void operator()(FcCharSet* s) const { FcCharSetDestroy(s); }
};

const char* FamilyOfFace(AcDbTextMetrics::Face face)
{
    // Any face but serif draws in the sans family.
    return face == AcDbTextMetrics::kSerif ? CRenderFonts::kSerif : CRenderFonts::kSans;
}
}

const char* CRenderFonts::FamilyOf(const std::wstring& typeface, const std::wstring& fileName)
{
    return FamilyOfFace(AcDbTextMetrics::FaceOf(typeface, fileName));
}

const char* CRenderFonts::FamilyOfStyle(AcDbObjectId style)
{
    return FamilyOfFace(AcDbTextMetrics::FaceOfStyle(style));
}

const char* CRenderFonts::FallbackOf(const char* family)
{
    // Compares by contents, so only kSerif, or an equal string, gets the serif fallback.
    return std::strcmp(family, kSerif) == 0 ? kSerifFallback : kSansFallback;
}

std::string CRenderFonts::FamilyHaving(wchar_t c, const char* family)
{
    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    std::unique_ptr<FcCharSet, CharSetFree> chars(FcCharSetCreate());
    if (!pattern || !chars || !FcCharSetAddChar(chars.get(), static_cast<FcChar32>(c)))
        return "";
    // The generic family name lets fontconfig's substitution rules rank families of that kind.
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::strcmp(family, kSerif) == 0 ? "serif" : "sans-serif"));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFontSort returns fonts in order of preference, so the first that truly holds c is the best
    // offer.
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
    if (!fonts)
        return "";
    for (int k = 0; k < fonts->nfont; ++k)
    {
        FcCharSet* has = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[k], FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, static_cast<FcChar32>(c)) &&
            FcPatternGetString(fonts->fonts[k], FC_FAMILY, 0, &name) == FcResultMatch)
            return reinterpret_cast<const char*>(name);
    }
    return "";
}
