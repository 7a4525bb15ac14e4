/* An add-in that needs a library the loader cannot find: it is built
   without a search path to the one it links. */
int PlainLibraryFixture(void);

int AddinMissingLibraryFixture(void)
{
    return PlainLibraryFixture();
}
