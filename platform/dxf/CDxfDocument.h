#pragma once
#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfHandleIndex.h>
#include <dxf/CDxfHeader.h>
#include <dxf/CDxfJournal.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfScan.h>
#include <dxf/CDxfSection.h>
#include <dxf/CDxfTag.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A DXF drawing as its tags: the file's bytes in one buffer that the tags
// point into, sections in the file's order, header variables, an index of
// handles and owners. What the file held before its first tag (a binary
// sentinel, a byte order mark), before its first section (comments) and after
// EOF is kept and written back, so a drawing nobody changed is written as the
// same bytes, and a changed one differs only in the changed values.
//
// A document adopts what CDxfReader scanned; CDxfWriter saves it. A document
// is neither copied nor moved, because its objects point back at it.
class CDxfDocument
{
public:
    CDxfDocument();
    ~CDxfDocument();
    CDxfDocument(const CDxfDocument&) = delete;
    CDxfDocument& operator=(const CDxfDocument&) = delete;

    const std::wstring& GetPath() const { return m_strPath; }
    // A whole drawing was read (up to its EOF); only such a document is saved.
    bool IsComplete() const { return m_pEof != nullptr; }
    bool IsBinary() const { return m_bBinary; }
    // $ACADVER ("AC1015"), "" without a header; the number (1015) counts a
    // drawing without a header as AC1009.
    const std::string& GetVersion() const { return m_strVersion; }
    int GetVersionNumber() const { return m_nVersion; }
    // $DWGCODEPAGE as written ("" when absent, which means ANSI_1252).
    const std::string& GetCodePageName() const { return m_strCodePage; }
    const CDxfCodePage& GetCodePage() const { return m_codePage; }
    // The line ending of changed and new lines: the one most of the file's
    // lines end with ("" in binary DXF).
    const std::string& GetLineEnding() const { return m_strEol; }
    bool IsModified() const { return m_bModified; }
    // Grows with every change of a tag, an object or a section, so what is
    // worked out from the drawing can be kept while the count stays.
    uint64_t GetChangeCount() const { return m_nChanges; }

    // $HANDSEED is written into the header when the header is asked for or
    // the drawing written, not with every new handle.
    CDxfHeader& GetHeader()
    {
        SyncSeed();
        return m_header;
    }
    const CDxfHeader& GetHeader() const
    {
        SyncSeed();
        return m_header;
    }

    size_t GetSectionCount() const { return m_sections.size(); }
    size_t GetObjectCount() const { return m_objects.size(); }
    CDxfSection& GetSection(size_t i) const { return *m_sections[i]; }
    CDxfSection* FindSection(std::string_view name) const;

    // Objects of TABLES, BLOCKS, ENTITIES, OBJECTS (and any other section but
    // the header) that are in a section now.
    CDxfObject* FindObject(uint64_t handle) const;
    // Objects in sections whose owner is that handle, in file order. The list
    // is valid until the next change of an owner or of a section's objects.
    const std::vector<CDxfObject*>& GetOwned(uint64_t owner) const;

    // The next free handle: $HANDSEED, or past the largest handle in the
    // drawing when the seed lags behind; $HANDSEED moves on past it.
    uint64_t NewHandle();
    // A new object holding only its (0, type) tag, in no section yet; room
    // for that many tags spares an object built tag by tag copies as it
    // grows.
    CDxfObject* CreateObject(std::string_view type, size_t room = 0);
    // For a document of tags made in memory, for no file: texts are held as
    // UTF-8, so any character is kept as it is, without escapes to decode.
    // A new object's texts are checked against a value's size when they
    // reach their drawing, not here.
    void HoldTextsAsUtf8()
    {
        m_codePage.Select("", 1021);
        m_bHoldsNewTexts = true;
    }
    // The bytes one text value can hold in this drawing: 255 up to R12,
    // 2049 later, as AutoCAD and ezdxf read them.
    size_t GetMaxTextBytes() const;

    // Line of an offset in an ASCII file (1-based), for messages.
    size_t LineOf(size_t offset) const;

private:
    friend class CDxfObject;
    friend class CDxfSection;
    friend class CDxfHeader;
    friend class CDxfReader;
    friend class CDxfWriter;
    friend class CDxfJournal;

    void Clear();
    // Takes the scan's bytes and tags and places its objects; throws
    // CDxfError (with its line or offset) for an unknown code page.
    void Adopt(CDxfScan&& scan, const std::wstring& path);
    CDxfSection* Place(CDxfObject& obj, CDxfScan::Role role, CDxfSection* section);
    void TakeHeaderValues();
    const char* TagData(const CDxfTag& tag) const;
    std::string_view TagBytes(const CDxfTag& tag) const;
    std::string_view ValueBytes(const CDxfTag& tag) const;
    CDxfTag MakeTag(int code, std::string_view value);
    CDxfTag ReplaceValue(const CDxfTag& tag, std::string_view value);
    std::string BinaryHead(int code, size_t valueLen) const;
    uint32_t StoreEdit(std::string_view head, std::string_view value, std::string_view trailer);
    // Room for size bytes in the edit store, at pos.
    char* StoreRoom(size_t size, uint32_t& pos);
    // The tag's bytes are the last stored.
    bool IsLastEdit(const CDxfTag& tag) const;
    CDxfObject* NewObject(size_t firstTag, size_t count);

    bool Attach(CDxfObject& obj, CDxfSection& section);
    void Detach(CDxfObject& obj);
    bool IsHandleFree(uint64_t handle, const CDxfObject* except) const;
    void Index(CDxfObject& obj);
    void Reindex(CDxfObject& obj, uint64_t oldHandle);
    void KeepSeedAhead(uint64_t handle);
    void WriteSeed();
    // Writes a seed that moved since it was last written. Const: the seed
    // already holds that value, only its written form catches up.
    void SyncSeed() const
    {
        if (m_bSeedPending)
            const_cast<CDxfDocument*>(this)->WriteSeed();
    }
    void OwnersChanged() { m_bOwnersValid = false; }
    void Touch()
    {
        m_bModified = true;
        ++m_nChanges;
    }

    std::wstring m_strPath;
    std::string m_strData;                   // the file's bytes, never changed
    std::vector<CDxfTag> m_readTags;         // the file's tags, never moved
    // A block of changed and new tags: bytes that never move, filled up to
    // size.
    struct EditBlock
    {
        std::unique_ptr<char[]> bytes;
        uint32_t size = 0;
        uint32_t capacity = 0;
    };
    std::vector<EditBlock> m_edits;
    static constexpr unsigned kEditOffsetBits = 20;
    static constexpr uint32_t kEditOffsetMask = (uint32_t(1) << kEditOffsetBits) - 1;
    std::deque<CDxfObject> m_objects;        // every object, stable addresses
    std::vector<std::unique_ptr<CDxfSection>> m_sections;
    CDxfObject* m_pPreamble = nullptr;       // tags before the first (0, ...) tag
    CDxfObject* m_pEof = nullptr;
    size_t m_nPrefixLen = 0;                 // binary sentinel, byte order mark
    size_t m_nTailPos = 0;                   // bytes after EOF

    bool m_bBinary = false;
    bool m_bTwoByteCodes = false;            // binary DXF from R13 on
    std::string m_strVersion;
    int m_nVersion = 1009;
    bool m_bHoldsNewTexts = false;
    std::string m_strCodePage;
    CDxfCodePage m_codePage;
    std::string m_strEol = "\r\n";
    CDxfHeader m_header;

    CDxfHandleIndex m_handles;
    mutable std::unordered_map<uint64_t, std::vector<CDxfObject*>> m_owners;
    mutable bool m_bOwnersValid = false;
    std::vector<CDxfObject*> m_noObjects;
    uint64_t m_nHandSeed = 1;
    size_t m_nSeedTag = 0;                   // where $HANDSEED's value was last found
    bool m_bSeedPending = false;             // m_nHandSeed moved on since WriteSeed
    uint64_t m_nMaxHandle = 0;
    bool m_bModified = false;
    uint64_t m_nChanges = 0;
    CDxfJournal* m_pJournal = nullptr;     // recording changes while set
};
