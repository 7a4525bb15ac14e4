#pragma once
// While it lives, this thread's registry calls on the user's store run in
// one read transaction instead of one each: a caller that reads many values
// in a row (a command reading its profile) pays for one transaction and one
// look at the file. The transaction takes its view of the store at its first
// read, so whatever was committed before is seen, and ends with the batch, so
// the calls after it see later changes again. Inside another batch of this
// thread it adds nothing and the outer one serves. When the store cannot be
// opened, the calls run as ever, each reporting the failure itself.
//
// Meant for reads: a change made inside is kept when the batch ends, and
// fails when another process has changed the store since the batch's view.
class CRegReadBatch
{
public:
    CRegReadBatch();
    ~CRegReadBatch();
    CRegReadBatch(const CRegReadBatch&) = delete;
    CRegReadBatch& operator=(const CRegReadBatch&) = delete;

    // Whether this batch holds the transaction (false when joined or failed).
    bool IsOwner() const { return m_bOwner; }

private:
    bool m_bOwner = false;
};
