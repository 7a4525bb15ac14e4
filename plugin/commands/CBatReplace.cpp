/*
 * Reads the replacement settings from the profile, upper-casing what is compared without regard to
 * case, then walks the drawing's block table. Each block the space and block options select is
 * scanned entity by entity, and every ticked kind of text is tried on each entity. A text is
 * rewritten only when it passes the filters and a pair changed it. Matching uses a per-position
 * table of formatting codes so that no replacement splits a code.
 */
#include <commands/CBatReplace.h>

#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDimension.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbText.h>
#include <cadhost/AcEdApi.h>
#include <base/CStrUtil.h>
#include <shared/ReplaceProfile.h>

#include <memory>

CBatReplace::CBatReplace()
{
    SetCommandKey(kReplaceProfile);
    ReadParameters();
}

CBatReplace::~CBatReplace()
{
    WriteResult(kReplaceProfile.Field(L"Count"), m_nCount);
}

std::span<const CProfileBinding<CBatReplace>> CBatReplace::Bindings()
{
    static constexpr CProfileBinding<CBatReplace> bindings[] = {
        {kReplaceProfile.Field(L"HASTEXT"), &CBatReplace::m_nHasText},
        {kReplaceProfile.Field(L"HASMTEXT"), &CBatReplace::m_nHasMText},
        {kReplaceProfile.Field(L"HASDIMS"), &CBatReplace::m_nHasDims},
        {kReplaceProfile.Field(L"HASATTRIBUTE"), &CBatReplace::m_nHasAttribute},
        {kReplaceProfile.Field(L"OSTR1"), &CBatReplace::m_strOld1},
        {kReplaceProfile.Field(L"NSTR1"), &CBatReplace::m_strNew1},
        {kReplaceProfile.Field(L"OSTR2"), &CBatReplace::m_strOld2},
        {kReplaceProfile.Field(L"NSTR2"), &CBatReplace::m_strNew2},
        {kReplaceProfile.Field(L"OSTR3"), &CBatReplace::m_strOld3},
        {kReplaceProfile.Field(L"NSTR3"), &CBatReplace::m_strNew3},
        {kReplaceProfile.Field(L"Alpha"), &CBatReplace::m_nAlpha},
        {kReplaceProfile.Field(L"Case"), &CBatReplace::m_nCase},
        {kReplaceProfile.Field(L"Block"), &CBatReplace::m_nBlock},
        {kReplaceProfile.Field(L"HasColor"), &CBatReplace::m_nHasColor},
        {kReplaceProfile.Field(L"HasLayer"), &CBatReplace::m_nHasLayer},
        {kReplaceProfile.Field(L"ColorIndex"), &CBatReplace::m_nColorIndex},
        {kReplaceProfile.Field(L"Layer"), &CBatReplace::m_strLayer},
        {kReplaceProfile.Field(L"HasTextHeigh"), &CBatReplace::m_nHasTextHeigh},
        {kReplaceProfile.Field(L"HasTextStyle"), &CBatReplace::m_nHasTextStyle},
        {kReplaceProfile.Field(L"TextStyle"), &CBatReplace::m_strTextStyle},
        {kReplaceProfile.Field(L"TextHeigh"), &CBatReplace::m_dTextHeigh},
        {kReplaceProfile.Field(L"ModeSpace"), &CBatReplace::m_nModeSpace},
    };
    static_assert(CProfileBinding<CBatReplace>::Covers(kReplaceProfile, bindings));
    return bindings;
}

std::wstring& CBatReplace::Old(int pair)
{
    static constexpr std::wstring CBatReplace::*olds[3] = {&CBatReplace::m_strOld1, &CBatReplace::m_strOld2,
                                                          &CBatReplace::m_strOld3};
    return this->*olds[pair];
}

const std::wstring& CBatReplace::Old(int pair) const
{
    return const_cast<CBatReplace*>(this)->Old(pair);
}

const std::wstring& CBatReplace::New(int pair) const
{
    static constexpr std::wstring CBatReplace::*news[3] = {&CBatReplace::m_strNew1, &CBatReplace::m_strNew2,
                                                          &CBatReplace::m_strNew3};
    return this->*news[pair];
}

void CBatReplace::ReadParameters()
{
    ReadProfileBindings(*this, Bindings());
    // A pair whose replacement cannot be read is disabled by emptying its search text, which
    // ReplaceOneString skips.
    for (int pair = 0; pair < 3; ++pair)
        if (IsUnreadable(CStrUtil::Format(L"NSTR%d", pair + 1), CStrUtil::Format(L"第%d组替换不执行", pair + 1)))
            Old(pair).clear();
    // Upper-cased once so that the style filter, which upper-cases the entity's style name,
    // compares like with like; the layer is compared with what GetEntityLayer returns.
    CStrUtil::MakeUpper(m_strLayer);
    CStrUtil::MakeUpper(m_strTextStyle);
    // Without Alpha the search ignores case: search texts are upper-cased once here and each text
    // before searching, while replacements keep their case.
    if (!m_nAlpha)
        for (int pair = 0; pair < 3; ++pair)
            CStrUtil::MakeUpper(Old(pair));
}

int CBatReplace::DoCommand()
{
    ReplaceInDatabase();
    return TRUE;
}

void CBatReplace::ReplaceInDatabase()
{
    AcDbSymbolTable* table = nullptr;
    // Without a database or a readable block table nothing is searched and the count stays 0.
    if (!m_pDb || m_pDb->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbSymbolTableIterator> it = table->newIterator();
    // The iterator is taken before the table is closed and keeps walking it; each record is then
    // opened on its own.
    table->close();
    const AcDbObjectId modelSpace = m_pDb->modelSpaceId();
    for (it->start(); !it->done(); it->step())
    {
        const AcDbObjectId id = it->objectId();
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const bool searched = IsSearched(block, id == modelSpace);
        block->close();
        if (searched)
            ReplaceInBlock(id);
    }
}

// Model space is found by its id, since R13 and R14 files spell its name
// "*MODEL_SPACE". The blocks dimensions draw with are reached through their
// dimensions, so walking them would count their texts twice.
bool CBatReplace::IsSearched(const AcDbBlockTableRecord* block, bool modelSpace) const
{
    // ModeSpace 0 searches neither space, 1 model space only, 2 layouts only, any other value
    // both: with 1, model space passes (1 is neither 0 nor 2) and layouts fail.
    if (modelSpace)
        return m_nModeSpace != 0 && m_nModeSpace != 2;
    if (block->isLayout())
        return m_nModeSpace != 0 && m_nModeSpace != 1;
    if (block->isAnonymous() && CStrUtil::Upper(block->getName()).starts_with(L"*D"))
        return false;
    // Any other block is searched only with Block ticked, and never when it comes from an external
    // reference.
    return m_nBlock && !block->isFromExternalReference();
}

std::unique_ptr<AcDbBlockTableRecordIterator> CBatReplace::BlockEntities(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    std::unique_ptr<AcDbBlockTableRecordIterator> it = block->newIterator();
    block->close();
    return it;
}

template <class T>
bool CBatReplace::Rewrite(T* entity, std::wstring value, AcDbTextCode::Kind kind,
                          Acad::ErrorStatus (T::*set)(const std::wstring&)) const
{
    // The setter runs only after a pair changed the copy, so an unchanged text is never written
    // back; true needs both.
    return ReplaceString(value, kind) && (entity->*set)(value) == Acad::eOk;
}

void CBatReplace::ReplaceInBlock(AcDbObjectId blockId)
{
    std::unique_ptr<AcDbBlockTableRecordIterator> it = BlockEntities(blockId);
    if (!it)
        return;
    for (it->start(); !it->done(); it->step())
    {
        // Each entity is tried as every ticked kind; opening it as the wrong type fails and that
        // call returns without effect.
        const AcDbObjectId id = it->objectId();
        if (m_nHasText)
            ReplaceText(id);
        if (m_nHasMText)
            ReplaceMText(id);
        if (m_nHasAttribute)
            ReplaceAttribute(id);
        if (m_nHasDims)
            ReplaceDimension(id);
    }
}

void CBatReplace::ReplaceText(AcDbObjectId id)
{
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk)
        return;
    ReplaceSingleLine(text);
    text->close();
}

void CBatReplace::ReplaceSingleLine(AcDbText* text)
{
    // Counted only when every filter passes and the changed text was written.
    if (PassesFilters(text, text->textStyle(), text->height()) &&
        Rewrite(text, text->textString(), AcDbTextCode::kText, &AcDbText::setTextString))
        ++m_nCount;
}

void CBatReplace::ReplaceMText(AcDbObjectId id)
{
    AcDbMText* mtext = nullptr;
    if (acdbOpenObject(mtext, id, AcDb::kForWrite) != Acad::eOk)
        return;
    if (PassesFilters(mtext, mtext->textStyle(), mtext->textHeight()) &&
        Rewrite(mtext, mtext->contents(), AcDbTextCode::kMText, &AcDbMText::setContents))
        ++m_nCount;
    mtext->close();
}

// An attribute that fails a filter is only passed over; the ones after it
// are still searched.
void CBatReplace::ReplaceAttribute(AcDbObjectId id)
{
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbObjectIterator> it = reference->attributeIterator();
    reference->close();
    for (it->start(); !it->done(); it->step())
    {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, it->objectId(), AcDb::kForWrite) != Acad::eOk)
            continue;
        ReplaceSingleLine(attribute);
        attribute->close();
    }
}

void CBatReplace::ReplaceDimension(AcDbObjectId id)
{
    AcDbDimension* dimension = nullptr;
    if (acdbOpenObject(dimension, id, AcDb::kForWrite) != Acad::eOk)
        return;
    // An empty override is passed over: the dimension shows its measured value and there is no
    // text to search.
    const std::wstring value = dimension->dimensionText();
    AcDbObjectId blockId;
    if (!value.empty() && PassesFilters(dimension, dimension->textStyle(), dimension->textHeight()) &&
        Rewrite(dimension, value, AcDbTextCode::kOverride, &AcDbDimension::setDimensionText))
    {
        ++m_nCount;
        // The drawn block is taken only when the override changed, and walked only after the
        // dimension is closed.
        blockId = dimension->dimBlockId();
    }
    dimension->close();
    if (!blockId.isNull())
        ReplaceDimensionBlock(blockId);
}

void CBatReplace::ReplaceDimensionBlock(AcDbObjectId blockId)
{
    std::unique_ptr<AcDbBlockTableRecordIterator> it = BlockEntities(blockId);
    if (!it)
        return;
    for (it->start(); !it->done(); it->step())
    {
        AcDbMText* mtext = nullptr;
        AcDbText* text = nullptr;
        // Tried as multiline text first, then as single-line text; those that did not decode
        // cleanly are left alone.
        if (acdbOpenObject(mtext, it->objectId(), AcDb::kForWrite) == Acad::eOk)
        {
            if (mtext->decodesCleanly())
                Rewrite(mtext, mtext->contents(), AcDbTextCode::kMText, &AcDbMText::setContents);
            mtext->close();
        }
        else if (acdbOpenObject(text, it->objectId(), AcDb::kForWrite) == Acad::eOk)
        {
            if (text->decodesCleanly())
                Rewrite(text, text->textString(), AcDbTextCode::kText, &AcDbText::setTextString);
            text->close();
        }
    }
}

// A text whose bytes did not decode is never written back: its bad bytes
// would be lost.
bool CBatReplace::PassesFilters(const AcDbEntity* entity, AcDbObjectId styleId, double height)
{
    if (!entity->decodesCleanly())
        return false;
    // Colour, and height below, must match exactly: with the height filter at 2.5, a text of
    // 2.5001 fails.
    if (m_nHasColor && entity->colorIndex() != m_nColorIndex)
        return false;
    if (m_nHasLayer && GetEntityLayer(entity, true) != m_strLayer)
        return false;
    if (m_nHasTextStyle)
    {
        std::wstring style;
        m_Draw.GetTextStyleName(styleId, style);
        if (CStrUtil::Upper(style) != m_strTextStyle)
            return false;
    }
    return !m_nHasTextHeigh || height == m_dTextHeigh;
}

BOOL CBatReplace::ReplaceString(std::wstring& text, AcDbTextCode::Kind kind) const
{
    BOOL changed = FALSE;
    // The pairs run in turn on the text as the previous one left it: with pairs A to B and B to C,
    // text A becomes C. The call stands before || so no pair is skipped once one has changed the
    // text.
    for (int pair = 0; pair < 3; ++pair)
        changed = ReplaceOneString(text, pair, kind) || changed;
    return changed;
}

BOOL CBatReplace::ReplaceOneString(std::wstring& text, int pair, AcDbTextCode::Kind kind) const
{
    const std::wstring& old = Old(pair);
    // An empty search text, unset or disabled at reading, changes nothing.
    if (old.empty())
        return FALSE;
    // Occurrences are found in this copy, but the original text is what is cut and kept, so its
    // case survives outside them.
    const std::wstring searched = m_nAlpha ? text : CStrUtil::Upper(text);
    if (m_nCase)
    {
        // Whole-text mode: search AB turns text AB into the replacement but leaves ABC alone, and
        // code positions are not checked.
        if (searched != old)
            return FALSE;
        text = New(pair);
        return TRUE;
    }
    const std::vector<size_t> owners = CodeOwners(text, kind);
    std::wstring result;
    size_t copied = 0;
    // Occurrences do not overlap: text AAA, search AA, replacement X matches at 0, resumes at 2
    // and gives XA.
    for (size_t at = searched.find(old); at != std::wstring::npos; at = searched.find(old, at))
    {
        if (!KeepsCodesWhole(text, owners, at, old.size()))
        {
            ++at;
            continue;
        }
        result.append(text, copied, at - copied).append(New(pair));
        at += old.size();
        copied = at;
    }
    result.append(text, copied, std::wstring::npos);
    // Equal when nothing was replaced or the replacement equals the search text; no change is then
    // reported, so nothing is written or counted.
    if (result == text)
        return FALSE;
    text = std::move(result);
    return TRUE;
}

std::vector<size_t> CBatReplace::CodeOwners(const std::wstring& text, AcDbTextCode::Kind kind)
{
    // One entry past the end, so KeepsCodesWhole can look up the position just after an occurrence
    // that ends the text.
    std::vector<size_t> owners(text.size() + 1, std::wstring::npos);
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = AcDbTextCode::Length(text, i, kind);
        for (size_t k = 0; k < length; ++k)
            owners[i + k] = i;
        // A length of 0 means no code starts here: the position keeps npos and the scan moves one
        // on. A code of length 3 at 5 gives positions 5, 6 and 7 the owner 5.
        i += length ? length : 1;
    }
    return owners;
}

bool CBatReplace::KeepsCodesWhole(const std::wstring& text, const std::vector<size_t>& owners, size_t at,
                                  size_t length)
{
    const size_t end = at + length;
    // True for a position inside a code that began before it, not for a code's first character.
    const auto inside = [&](size_t i) { return owners[i] != std::wstring::npos && owners[i] < i; };
    // With a code at 5 to 7, an occurrence from 6 starts inside it, and one from 3 to 5 ends with
    // 6 inside it; one from 3 to 7 holds the whole code and passes.
    if (inside(at) || inside(end))
        return false;
    for (size_t i = at; i < end; ++i)
        if (owners[i] == i && (text[i] == L'{' || text[i] == L'}'))
            return false;
    return true;
}
