/*
 * Binds the shared text-edit job to the style profile kStyle.
 */
#include <jobs/CEditStyleJob.h>

CEditStyleJob::CEditStyleJob() : CTextEditJob(kStyle)
{
}
