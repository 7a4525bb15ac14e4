/* A shared library without a version note. */
int PlainLibraryFixture(void)
{
    return 2;
}
