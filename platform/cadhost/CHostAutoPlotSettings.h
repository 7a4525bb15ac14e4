#pragma once
#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectId.h>
#include <automation/CAutoException.h>
#include <cadhost/CHostAutoObject.h>

#include <memory>

class CHostAutoDocument;

// A page setup of an open drawing, named by its id in the drawing's
// database; the base of a layout, which is plot settings with a tab. The
// object is opened for each call and closed again, so commands that run
// between calls see it closed; once its drawing is closed every call is a
// bad-handle error.
class CHostAutoPlotSettings : public CHostAutoObject
{
public:
    CHostAutoPlotSettings(std::weak_ptr<CHostAutoDocument> document, AcDbObjectId id);

protected:
    void CheckAlive() const override;

    // Runs use on the object opened as T in mode; a failed open is an error of the call.
    template <class T, class Use>
    auto With(AcDb::OpenMode mode, Use use) const
    {
        CheckAlive();
        if (mode == AcDb::kForWrite)
            MarkModified();
        T* object = nullptr;
        if (acdbOpenObject(object, m_id, mode) != Acad::eOk)
            throw CAutoException(CAutoException::kFailed, L"无法打开图形中的对象");
        struct Closer
        {
            T* m_pObject;
            ~Closer() { m_pObject->close(); }
        } closer{object};
        return use(*object);
    }
    void MarkModified() const;
    // A setter's status as the call's outcome.
    static void Check(Acad::ErrorStatus status);

private:
    std::weak_ptr<CHostAutoDocument> m_document;
    AcDbObjectId m_id;
};
