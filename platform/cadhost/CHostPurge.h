#pragma once
#include <acdb/AcDbObjectStore.h>
#include <acdb/Acad.h>
#include <dxf/CDxfGroupType.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbStub;
class CDxfObject;

// What -PURGE removes from one drawing, chosen before anything changes: the
// named objects of a kind that nothing names (entities, layers, blocks'
// headers, the header's current layer, linetype and styles) and that no
// object they do not own points at. Kinds are chosen one after the other,
// each seeing the drawing as the ones before leave it; within a kind an
// object used only inside another unused one stays until a later choice, as
// one purge reaches only one level of nesting.
class CHostPurge
{
public:
    enum Kind
    {
        kBlocks,
        kDimStyles,
        kLayers,
        kLinetypes,
        kPlotStyles,
        kShapes,
        kTextStyles,
        kMlineStyles,
        kKindCount
    };

    // One object: the name the command line shows and patterns match, and
    // the name others use it by.
    struct Item
    {
        AcDbStub* stub;
        std::wstring name;
        std::wstring key;
    };

    // Whether the name shown should go; asked for each unused object.
    using Confirm = std::function<bool(Kind kind, const std::wstring& name)>;

    explicit CHostPurge(AcDbDatabase& db);
    CHostPurge(const CHostPurge&) = delete;
    CHostPurge& operator=(const CHostPurge&) = delete;
    virtual ~CHostPurge() = default;

    // Chooses the unused objects of the kind whose names match one of the
    // patterns (AutoCAD's wildcards, case aside) and that confirm accepts (all when
    // it is empty); answers them in the drawing's order.
    std::vector<Item> Choose(Kind kind, const std::vector<std::wstring>& patterns, const Confirm& confirm = {});
    // Erases everything chosen; every object is opened first, so that a
    // refusal leaves the drawing as it was.
    Acad::ErrorStatus Apply();

private:
    // Name keys: a symbol table's kind, or the multiline styles.
    using NameKey = std::pair<int, std::wstring>;
    using References = std::vector<const AcDbObjectStore::NameReference*>;

    // What names an object of a type besides what names every entity: the
    // database's references for it, and which of the further names (a bit
    // each).
    struct TypeNames
    {
        const References* references;
        unsigned more;
    };
    // The last name a tag gave for a table, as the tag holds it, and who
    // names it (null: an empty name, which names nothing).
    struct LastName
    {
        bool known = false;
        int code = 0;
        std::string raw;
        std::vector<const AcDbStub*>* namedBy = nullptr;
    };

    // The last pointer looked up while indexing.
    struct LastPointer
    {
        uint64_t handle = 0;
        AcDbStub* target = nullptr;
    };

    void GroupReferences();
    AcDbStub* StubOfHandle(uint64_t handle);
    const TypeNames& NamesOfType(std::string_view type);
    void IndexReferences(const References& refs, AcDbStub& stub);

    void IndexObject(AcDbStub& stub);
    void IndexPointers(AcDbStub& stub);
    void IndexNames(AcDbStub& stub);
    void IndexHeader();
    void AddName(int table, const CDxfObject& tags, size_t i, AcDbStub* by);
    void AddName(int table, const std::wstring& name, AcDbStub* by);
    std::vector<const AcDbStub*>& NamedBy(int table, const std::wstring& name);
    std::vector<Item> Candidates(Kind kind) const;
    void TableCandidates(Kind kind, std::vector<Item>& items) const;
    void DictionaryCandidates(const wchar_t* dictionary, std::vector<Item>& items) const;
    bool IsUsed(Kind kind, const Item& item) const;
    bool Counts(const AcDbStub* by, const AcDbStub* candidate) const;
    bool IsGone(const AcDbStub* stub) const;
    bool Owns(const AcDbStub* owner, const AcDbStub* stub) const;
    const AcDbStub* Parent(const AcDbStub* stub) const;
    bool HasShapes() const;
    static int NameTable(Kind kind);
    static bool Matches(const std::wstring& name, const std::vector<std::wstring>& patterns);

    AcDbDatabase& m_db;
    // The database's name references by the type they apply to, so that an
    // object visits only its own; those of every entity apart.
    References m_entityReferences;
    std::unordered_map<std::string_view, References> m_typeReferences;
    // No type names anything by an empty type: the first lookup is right.
    std::string m_strLastType;
    TypeNames m_lastType{nullptr, 0};
    // Who names what (null: the header), and who points at what.
    std::map<NameKey, std::vector<const AcDbStub*>> m_namedBy;
    std::array<LastName, AcDb::kTableCount + 1> m_lastNames;
    LastPointer m_lastPointer;
    std::unordered_map<const AcDbStub*, std::vector<const AcDbStub*>> m_pointedBy;
    // The codes the object being indexed holds before its extended data, as
    // its pointers are indexed: a name whose code it lacks is not looked for.
    std::bitset<CDxfGroupType::kMaxCode + 1> m_codes;
    std::vector<const AcDbStub*> m_shapes;
    std::set<const AcDbStub*> m_chosen;
    std::vector<AcDbStub*> m_order;
};
