#pragma once
// While it lives, this thread's registry calls on the user's store run in
// one write transaction: another process sees all of them or none, and no
// change of another process comes between a read and the write that depends
// on it. Commit keeps them; a batch that goes uncommitted undoes them. Inside
// another batch of this thread it adds nothing and the outer one serves.
// When the store cannot be opened, the calls run as ever, each reporting the
// failure itself.
class CRegWriteBatch
{
public:
    CRegWriteBatch();
    ~CRegWriteBatch();
    CRegWriteBatch(const CRegWriteBatch&) = delete;
    CRegWriteBatch& operator=(const CRegWriteBatch&) = delete;

    // False when the changes could not be kept. Joined to an outer batch, or
    // without a batch, the calls have already answered for themselves.
    bool Commit();

private:
    bool m_bOwner = false;
};
