/* A shared object without a plug-in's entry points whose start ends the
   process it is mapped into: the host must refuse it before mapping it. */
#include <stdlib.h>

__attribute__((constructor)) static void rv_test_end_on_start(void)
{
    abort();
}
