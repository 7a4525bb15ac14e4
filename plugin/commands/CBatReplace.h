#pragma once
#include <acdb/Acad.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/AcDbTextCode.h>
#include <framework/CKVWBaseDraw.h>
#include <framework/CMOTCmdBase.h>
#include <shared/ReplaceProfile.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

class AcDbBlockTableRecord;
class AcDbEntity;
class AcDbObjectIterator;
class AcDbText;

// QUT_THWBNR: up to three search texts replaced by their replacements in the
// single-line texts, multiline texts, dimension overrides and attributes of
// the open drawing, in the spaces and blocks asked for, optionally only in
// entities of one colour, layer, text style or height. Count: the texts
// written with a change, each once however many pairs changed it.
class CBatReplace : public CMOTCmdBase
{
public:
    CBatReplace();
    ~CBatReplace() override;

    // Always TRUE.
    int DoCommand();

    // The three pairs on one text in turn; TRUE when one of them changed it.
    BOOL ReplaceString(std::wstring& text, AcDbTextCode::Kind kind) const;
    // One pair (0..2). An occurrence that begins or ends inside a code, or
    // holds a brace that groups, would break the text's formatting: it is
    // passed over and the search goes on one character later.
    BOOL ReplaceOneString(std::wstring& text, int pair, AcDbTextCode::Kind kind) const;

    int Count() const { return m_nCount; }

    static std::span<const CProfileBinding<CBatReplace>> Bindings();

private:
    void ReadParameters();
    // The find and replacement texts of a pair (0..2).
    std::wstring& Old(int pair);
    const std::wstring& Old(int pair) const;
    const std::wstring& New(int pair) const;
    void ReplaceInDatabase();
    bool IsSearched(const AcDbBlockTableRecord* block, bool modelSpace) const;
    // The block's entities, null when it cannot be opened.
    static std::unique_ptr<AcDbObjectIterator> BlockEntities(AcDbObjectId blockId);
    void ReplaceInBlock(AcDbObjectId blockId);
    void ReplaceText(AcDbObjectId id);
    // A single-line text, an attribute definition or an attribute.
    void ReplaceSingleLine(AcDbText* text);
    void ReplaceMText(AcDbObjectId id);
    void ReplaceAttribute(AcDbObjectId id);
    void ReplaceDimension(AcDbObjectId id);
    // The texts a dimension draws its override with follow the override,
    // uncounted: they are the dimension's, not texts of their own.
    void ReplaceDimensionBlock(AcDbObjectId blockId);
    // The pairs on one value of the entity, written back with set; true when
    // a change was written.
    template <class T>
    bool Rewrite(T* entity, std::wstring value, AcDbTextCode::Kind kind,
                 Acad::ErrorStatus (T::*set)(const std::wstring&)) const;
    bool PassesFilters(const AcDbEntity* entity, AcDbObjectId styleId, double height);
    // For each position, where the code holding it starts (npos: none).
    static std::vector<size_t> CodeOwners(const std::wstring& text, AcDbTextCode::Kind kind);
    static bool KeepsCodesWhole(const std::wstring& text, const std::vector<size_t>& owners, size_t at,
                                size_t length);

    int m_nHasText = 0;
    int m_nHasMText = 0;
    int m_nHasDims = 0;
    int m_nHasAttribute = 0;
    std::wstring m_strOld1;
    std::wstring m_strNew1;
    std::wstring m_strOld2;
    std::wstring m_strNew2;
    std::wstring m_strOld3;
    std::wstring m_strNew3;
    int m_nAlpha = 0;
    int m_nCase = 0;
    int m_nBlock = 0;
    int m_nHasColor = 0;
    int m_nHasLayer = 0;
    int m_nColorIndex = 0;
    std::wstring m_strLayer;
    int m_nHasTextHeigh = 0;
    int m_nHasTextStyle = 0;
    std::wstring m_strTextStyle;
    double m_dTextHeigh = 0.0;
    int m_nModeSpace = 0;
    int m_nCount = 0;
    CKVWBaseDraw m_Draw;
};
