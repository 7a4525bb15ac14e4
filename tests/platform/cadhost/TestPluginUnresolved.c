/* A plug-in that needs a function nobody gives: the loader refuses it at
   dlopen, and the host must say so in the user's language. */
extern int rv_test_given_by_nobody(void);

__attribute__((visibility("default"))) int acrxGetApiVersion(void)
{
    return rv_test_given_by_nobody();
}

__attribute__((visibility("default"))) int acrxEntryPoint(int message, void* app)
{
    (void)app;
    return message + rv_test_given_by_nobody();
}
