/*
 * Binds the shared text-edit job to the text profile kText.
 */
#include <jobs/CEditTextJob.h>

CEditTextJob::CEditTextJob() : CTextEditJob(kText)
{
}
