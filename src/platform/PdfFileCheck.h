// Whether a PDF file was written to its end. A writer that meets a full disk may go on as if
// its writes had worked and leave a file cut short, or with a piece missing: the file then no
// longer agrees with its own cross-reference table, which gives the offset of every object.
#pragma once
#include <QString>

// True when the file starts as a PDF, ends with "%%EOF", and "startxref" leads to its
// cross-reference table, whose every object stands at the offset the table gives.
bool IsWholePdf(const QString &path);
