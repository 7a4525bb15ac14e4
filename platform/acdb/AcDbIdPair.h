#pragma once
#include <acdb/AcDbObjectId.h>

// One entry of an id map: an object of the source drawing and what stands
// for it in the destination, either its copy (cloned) or an object that was
// there already (a layer of the same name). Primary objects are the ones the
// caller asked for; the others came along.
class AcDbIdPair
{
public:
    AcDbIdPair() = default;
    AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false)
        : m_key(key), m_value(value), m_bCloned(isCloned), m_bPrimary(isPrimary)
    {
    }

    AcDbObjectId key() const { return m_key; }
    AcDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_bCloned; }
    bool isPrimary() const { return m_bPrimary; }
    void setValue(AcDbObjectId value) { m_value = value; }

private:
    AcDbObjectId m_key;
    AcDbObjectId m_value;
    bool m_bCloned = false;
    bool m_bPrimary = false;
};
