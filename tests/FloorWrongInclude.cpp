// Compiled as a source of a library of a lower floor is: it must not
// compile, because the header it names belongs to a floor above, or beside,
// what that library links. The test that builds it passes only on the
// missing header.
#include RUNVALE_WRONG_INCLUDE

int FloorWrongInclude()
{
    return 0;
}
