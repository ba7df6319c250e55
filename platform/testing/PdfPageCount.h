#pragma once
// The number of pages of a PDF file written by Qt (its page objects); -1 when the file
// cannot be read.
#include <QString>

int PdfPageCount(const QString& file);
