#pragma once
#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectIterator.h>

#include <cstddef>
#include <memory>
#include <string>

class CDxfObject;

// A dictionary: names mapped to objects, in stored order. Names are looked
// up without regard to case. An entry whose object is gone is not listed.
class AcDbDictionary : public AcDbObject
{
public:
    int numEntries() const;
    Acad::ErrorStatus getAt(const std::wstring& name, AcDbObjectId& id) const;
    bool has(const std::wstring& name) const;
    // A new object under a new name; the dictionary must be open for writing
    // and owns the object, which is open for writing until closed.
    Acad::ErrorStatus setAt(const std::wstring& name, AcDbObject* object, AcDbObjectId& id);
    // The entry goes; its object stays in the drawing.
    Acad::ErrorStatus remove(const std::wstring& name);

    Acad::ErrorStatus newIterator(AcDbDictionaryIterator*& iterator) const;
    std::unique_ptr<AcDbDictionaryIterator> newIterator() const;

    // A dictionary's tags; one with a default (the plot style names) lists
    // its entries as a plain one does.
    static bool IsDictionary(const CDxfObject& tags);
    // Whether an entry's name stands at i, its object's pointer right after.
    static bool IsEntryAt(const CDxfObject& tags, size_t i);

protected:
    void newTags(NewTags& tags) const override;

private:
    // Index of the name tag of an entry, or npos.
    size_t FindEntry(const std::wstring& name) const;
};
