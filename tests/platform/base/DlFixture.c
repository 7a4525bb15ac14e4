/* The libraries the loader refuses, each in its own way; which one is built
   is chosen by its definitions. */
#ifdef DL_FIXTURE_NEEDS
/* Calls what another library gives (or, unlinked, what nothing gives). */
int rv_fixture_needed(void);
int rv_fixture_entry(void) { return rv_fixture_needed(); }
#else
/* Gives rv_fixture_needed, in the version its version script names; with
   DL_FIXTURE_WITHOUT it gives another symbol only. */
#ifdef DL_FIXTURE_WITHOUT
int rv_fixture_other(void) { return 2; }
#else
int rv_fixture_needed(void) { return 1; }
#endif
#endif
