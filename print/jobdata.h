#pragma once

#include "jobrequest.h"

#include <QString>

// The data file of a job: found where the request or the template names it, opened, and the job
// numbered for its rows, before the sheets are chosen and the preflight looks at them.

// The path of the template's data file: as the template holds it, a relative one from the folder
// of the template's file (`templatePath`; the working folder without one). Empty without a file.
QString DataFilePath(const Template &doc, const QString &templatePath);

// Opens the job's data file (the request's dataFile, else the template's) into request.doc.rows
// and numbers request.doc for it: one number a row, Total Pages and a layout's tickets from the
// row count, only request.rows when given. A template without a data file, and a request without
// one, are left as they are. On failure the request is unchanged and the message names the file
// and why (the reader's line and reason).
QString PrepareJobData(JobRequest &request);
