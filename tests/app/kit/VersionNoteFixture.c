/* An add-in as the version tests need it: a shared library whose only
   content of interest is the version note that the add-in header writes. */
#define RUNVALE_VERSION_TEXT                                                    \
    "ProductName=紫檀木批量处理系统\n"                                          \
    "ProductVersion=2.22\n"                                                     \
    "CompanyName=紫檀木工作室\n"                                                \
    "LegalCopyright=(C) Runvale\n"                                              \
    "Comments=test add-in\n"                                                    \
    "FileDescription=版本说明测试\n"                                            \
    "FileVersion=2.22.1.0\n"                                                    \
    "InternalName=VersionNote\n"                                                \
    "LegalTrademarks=none\n"                                                    \
    "PrivateBuild=private=yes\n"                                                \
    "SpecialBuild=\n"

/* Laid out as an ELF note: name size, descriptor size and type, then the name and the descriptor;
   name holds the seven characters and their terminator in eight bytes. */
struct VersionNote
{
    unsigned int nameSize;
    unsigned int descSize;
    unsigned int type;
    char name[8];
    /* Rounds the text's size, terminator included, up to a multiple of four: a 41-byte text would
       take 44. */
    char desc[(sizeof RUNVALE_VERSION_TEXT + 3) / 4 * 4];
};

/* used keeps the unreferenced note in the library, and the section name is where a reader finds
   it. */
__attribute__((section(".note.runvale"), used, aligned(4)))
static const struct VersionNote note = {8, sizeof RUNVALE_VERSION_TEXT, 1, "Runvale", RUNVALE_VERSION_TEXT};

int VersionNoteFixture(void)
{
    return 1;
}
