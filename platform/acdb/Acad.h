#pragma once

// Status codes of the drawing database. Every call the plug-in makes into the
// database answers with one of these instead of throwing, because exceptions
// must never cross the plug-in boundary.
class Acad
{
public:
    enum ErrorStatus
    {
        eOk = 0,
        eNotImplemented,
        eInvalidInput,
        eNullObjectId,
        eNoDatabase,
        eNotInDatabase,
        eAlreadyInDb,
        eWrongDatabase,
        eWasErased,
        eWasOpenedForRead,
        eWasOpenedForWrite,
        eHadMultipleReaders,
        eNotOpenForWrite,
        eNotThatKindOfClass,
        eOnLockedLayer,
        eKeyNotFound,
        eDuplicateKey,
        eDuplicateRecordName,
        eInvalidSymbolTableName,
        eCannotBeErasedByCaller,
        eInvalidIndex,
        eNullExtents,
        eCannotScaleNonUniformly,
        eFileAccessErr,
        eBadDxfFile,
        eFileWriteError,
        eFileSharingViolation,
        eSelfReference,
        eNestingTooDeep,   // blocks nested deeper than the bound
        eTooComplex,       // more work than the bound, e.g. references multiplying at every level
    };
};
