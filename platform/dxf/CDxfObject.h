#pragma once
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfTag.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDxfDocument;
class CDxfSection;

// One object of a drawing: its tags from its (0, type) tag on, in the file's
// order, with the file's bytes. Values are decoded when asked for; a setter
// writes the new value in DXF's usual form and leaves every other tag as it
// was, so an object nobody changed is written back byte for byte.
//
// Positions are tag indexes; npos means "not found". A view returned by
// GetRaw stays valid until that tag is changed or removed.
//
// Structure, as AutoCAD lays it out: the base tags up to the first subclass
// marker (100); subclasses behind their (100, name) markers, which may repeat
// (TEXT has AcDbText twice); application data groups (102, "{NAME") ...
// (102, "}"); extended data at the end, one group per (1001, application).
class CDxfObject
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Tags read from a file stay in the document's tag store (tags points
    // there); the object takes a copy of its own on its first edit.
    CDxfObject(CDxfDocument& doc, const CDxfTag* tags, size_t count);
    // A new object: its type tag, with room for room tags in all.
    CDxfObject(CDxfDocument& doc, const CDxfTag& typeTag, size_t room);
    ~CDxfObject();
    CDxfObject(const CDxfObject&) = delete;
    CDxfObject& operator=(const CDxfObject&) = delete;

    CDxfDocument& GetDocument() const { return *m_pDoc; }
    CDxfSection* GetSection() const { return m_pSection; }   // nullptr while detached
    // Value of the (0, type) tag without blanks; "" for the tags that some
    // files carry before their first section.
    std::string_view GetType() const;
    bool IsType(std::string_view type) const { return GetType() == type; }
    bool IsModified() const { return m_bModified; }

    size_t GetCount() const { return m_nCount; }
    int GetCode(size_t i) const { return m_pTags[i].GetCode(); }
    // The code's kind, but for a dimension style's 5: its own handle is
    // 105, and its 5 names an arrow block (DIMBLK), a text.
    CDxfGroupType::Kind GetKind(size_t i) const;
    // The value's bytes as stored: the text of the value line in ASCII DXF
    // (blanks included), the encoded value in binary DXF (a text without its
    // terminating zero, a chunk without its length byte).
    std::string_view GetRaw(size_t i) const;
    // Texts decoded from the drawing's code page with its escapes. False when
    // some bytes are not valid in the code page (value holds U+FFFD there).
    // A number gives its text.
    bool GetString(size_t i, std::wstring& value) const;
    std::wstring GetString(size_t i) const;
    // Whether the text equals text with ASCII letters compared without
    // case, as CStrUtil::EqualNoCase compares; a value in plain ASCII (the
    // usual name) is compared without being decoded.
    bool EqualsNoCase(size_t i, const std::wstring& text) const;
    // 0 when the tag holds no number of that kind (an integer reads as a real).
    double GetReal(size_t i) const;
    long long GetInt(size_t i) const;
    // 0 when the tag holds no hexadecimal handle.
    uint64_t GetHandle(size_t i) const;
    bool GetBinary(size_t i, std::string& bytes) const;

    // Each setter accepts only a value that the tag's group code holds and the
    // file can store; else it returns false and changes nothing: a text with
    // a line break or a zero character, a real that is inf or nan, an integer
    // out of its code's range, a chunk over 255 bytes in binary DXF.
    bool SetString(size_t i, const std::wstring& value);
    // Whether a text can be a value at all (no line break, no zero); the
    // drawing's limit on its length is checked where it is stored.
    static bool IsTextStorable(const std::wstring& value);
    bool SetReal(size_t i, double value);
    bool SetInt(size_t i, long long value);
    bool SetHandle(size_t i, uint64_t handle);
    bool SetBinary(size_t i, std::string_view bytes);

    // A new tag holds its code's empty value ("", 0, handle 0) until set.
    // False for a group code outside 0..1071, or a second (0, type) tag.
    bool InsertTag(size_t i, int code);
    bool AppendTag(int code) { return InsertTag(GetCount(), code); }
    // Appends a tag with its value given as DXF text, as a template of a new
    // object holds it (a number or a handle as written in ASCII DXF, a text
    // as it reads), in one step. False, with nothing appended, where
    // AppendTag or the setters would refuse; a chunk has no text form here.
    bool AppendValue(int code, const std::wstring& text);
    // The same for a value a new object holds as it is, spared the text:
    // a real or an integer for a code of that kind, a plain ASCII text (the
    // caller checks it is ASCII). False where AppendValue would refuse, and
    // for a code of another kind.
    bool AppendReal(int code, double value);
    bool AppendInt(int code, long long value);
    bool AppendAscii(int code, std::string_view text);
    // A handle for a code that holds one; false, with nothing appended, for
    // one that would become the object's own handle while another object
    // of the drawing has it.
    bool AppendHandle(int code, uint64_t handle);
    // Appends a copy of tag i of another object, of this or another drawing,
    // with the same value. Its bytes are taken as they are where both
    // drawings write the value alike (ASCII DXF, and for a text the same
    // encoding), so a copy costs no decoding; else the value is decoded and
    // written again. False as InsertTag and the setters are.
    bool AppendCopy(const CDxfObject& from, size_t i);
    // Copies of tags [first, last) of another object, each as AppendCopy
    // makes it (a tag it refuses is left out); one whose bytes are already
    // what the copy would be is stored as it stands, without being read.
    void AppendCopies(const CDxfObject& from, size_t first, size_t last);
    // Removes [first, last); the (0, type) tag stays.
    void RemoveTags(size_t first, size_t last);
    void RemoveTag(size_t i) { RemoveTags(i, i + 1); }

    size_t Find(int code, size_t from = 0, size_t to = npos) const;
    // A tag whose value, without surrounding blanks, is exactly value.
    size_t FindValue(int code, std::string_view value, size_t from = 0, size_t to = npos) const;

    // End of the base tags: the first subclass marker or extended data.
    size_t GetBaseEnd() const;
    size_t FindSubclass(std::string_view name, size_t from = 0) const;
    // The next subclass marker or extended data after marker.
    size_t GetSubclassEnd(size_t marker) const;
    // The subclass markers before extended data, in order: how many, and
    // the position of each.
    size_t GetMarkerCount() const { return Parts()[1]; }
    size_t GetMarker(size_t k) const { return Parts()[2 + k]; }
    // (102, "{name") and its closing (102, "}").
    size_t FindAppData(std::string_view name, size_t from = 0) const;
    size_t GetAppDataEnd(size_t start) const;
    size_t GetXDataStart() const;
    size_t FindXData(std::string_view application) const;
    size_t GetXDataEnd(size_t start) const;

    // The object's own handle (5; 105 in DIMSTYLE), 0 when it has none.
    uint64_t GetObjectHandle() const { return m_nHandle; }
    // The owner (330 among the base tags, outside application data), or 0.
    uint64_t GetOwnerHandle() const;
    // Sets the handle tag, adding one after the type tag when there is none.
    // False when another object of the drawing has that handle.
    bool SetObjectHandle(uint64_t handle);

private:
    friend class CDxfDocument;
    friend class CDxfSection;
    friend class CDxfWriter;
    friend class CDxfJournal;

    const CDxfTag& Tag(size_t i) const { return m_pTags[i]; }
    const CDxfTag* begin() const { return m_pTags; }
    const CDxfTag* end() const { return m_pTags + m_nCount; }
    CDxfTag* OwnTags(size_t extra);
    void InsertAt(size_t i, const CDxfTag& tag);
    // A new tag holding bytes, as stored, at i.
    void InsertValue(size_t i, int code, std::string_view bytes);
    void EraseRange(size_t first, size_t last);
    size_t FindHandleTag() const;
    bool SetValue(size_t i, std::string_view bytes);
    bool SetText(size_t i, std::string_view bytes);
    // Whether texts of from's drawing are stored as this drawing stores them.
    bool SameTextAs(const CDxfObject& from) const;
    // Whether a copy of from's tag i keeps its value's bytes.
    bool KeepsBytes(const CDxfObject& from, size_t i, bool sameText) const;
    bool TextBytes(const std::wstring& value, std::string& bytes) const;
    bool RealBytes(double value, std::string& bytes) const;
    bool IntBytes(CDxfGroupType::Kind kind, long long value, std::string& bytes) const;
    bool BinaryBytes(std::string_view value, std::string& bytes) const;
    bool TemplateBytes(int code, const std::wstring& text, std::string& bytes) const;
    // Appends a new object's value, as stored, in one step.
    void AppendBytes(int code, std::string_view bytes);
    // The same, refused when it would give the object a handle another
    // object of the drawing has.
    bool AppendChecked(int code, std::string_view bytes);
    // appended: the tag was added last, where a marker cannot end the
    // search for the handle.
    void AfterEdit(int code, bool appended = false);
    const uint32_t* Parts() const;
    size_t NextMarker(size_t from, size_t to) const;
    void UpdateHandle();
    // Every change of the tags passes here first.
    void BeforeEdit();
    void RestoreTags(const std::vector<CDxfTag>& tags, bool modified);

    CDxfDocument* m_pDoc;
    CDxfSection* m_pSection = nullptr;
    CDxfObject* m_pPrev = nullptr;      // neighbours in the section
    CDxfObject* m_pNext = nullptr;
    uint64_t m_nHandle = 0;
    CDxfTag* m_pTags = nullptr;
    uint32_t m_nCount = 0;
    uint32_t m_nCapacity = 0;   // 0 while the tags are the document's
    uint32_t m_nIndex = 0;      // position while the section's order list is valid
    bool m_bModified = false;
    mutable bool m_bPartsFound = false;
    // The object's parts, found once and found again after tags are
    // inserted or removed (null until first asked): the room the array has,
    // where extended data starts, how many subclass markers stand before it,
    // then their positions. A value set in place moves no tag. Held apart,
    // so an object nobody asks costs nothing; found again in the same room
    // while it suffices, so an object built tag by tag is not reallocated.
    mutable std::unique_ptr<uint32_t[]> m_pParts;
};
